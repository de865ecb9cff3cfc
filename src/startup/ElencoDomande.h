#pragma once
// The rows behind the application selector: the operators it offers, and the deletion
// of an application. No widgets: the selector shows and asks; these read and write.
#include <QString>
#include <QStringList>
#include <cstdint>

// What stands between the group letter, the number and the name of an operator's item.
inline const QString SeparatoreOperatore = QStringLiteral("  ");

// The operators of CorsiOper by group letter and number, each as its group letter, the
// separator, its number, the separator and its name; `corrente` is the position (from
// 0) of the current application's operator, or 0 when it is not among them.
struct OperatoriSelezionabili {
    QStringList voci;
    int corrente = 0;
};
// Reads them through rsCorsiOper, which it leaves closed and without a filter.
OperatoriSelezionabili LeggiOperatori();

// Deletes the application's row in one statement; the rows that other tables keep under
// its number go with it through the database's relationships. False when there was no
// such row: another workstation deleted it meanwhile. An application printed in final
// form, also by another workstation since the list was read, raises DomandaGiaStampata
// and stays.
bool EliminaDomanda(std::int32_t numero);
