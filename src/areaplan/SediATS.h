#pragma once
// What the association's member pickers offer: the operators of the registry, and an
// operator's seats that lie in the application's territorial area (the municipality's
// codAreaTerr equals Stato::ProvDomanda), the applicant's legal seat counting wherever
// it lies. Read-only; nothing here traps.
#include <QList>
#include <QString>

struct OperatoreRegistro {
    QString GrupOpe;
    QString Operatore;
    QString Denominazione;
};
// The registry through rsCorsiOper (opened with no filter, closed again), by group and
// number, each operator once.
QList<OperatoreRegistro> OperatoriRegistro();

struct SedeATS {
    QString Componente;
    QString Denominazione;
    QString Indirizzo;
    QString Comune;
};
// The qualifying seats of the operator, in order of seat code.
QList<SedeATS> SediQualificate(const QString& gruppo, const QString& operatore);
bool OperatoreHaSediArea(const QString& gruppo, const QString& operatore);

// The seat's line of the seat list, its four parts joined by " - ": the code padded to
// 5 characters (a longer code whole), the name's first 20 characters with the
// truncation mark padded to 21, the address, the municipality.
QString VoceSede(const SedeATS& sede);
