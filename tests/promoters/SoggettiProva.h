#pragma once
// The registry of promoting and supporting subjects of the section 1.1.6 tests, in
// group-then-number order, and the subject rows of applications.
#include "Connessione.h"
#include "DataEnvironment.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

namespace SoggettiProva {

// Group, number, name, type, tax code; B 2 has an apostrophe, D 3 and D 4 differ in
// "_" alone, D 5 has an empty tax code, F 6 none, and two names contain "ROSSI".
inline void inserisciRegistro()
{
    const QVariantList righe = {"A", 1, "ALFA SRL",        "01", "11111111111",
                                "B", 2, "L'ARTE DEL FARE", "02", "22222222222",
                                "D", 3, "DELTAXUNO",       "03", "33333333333",
                                "D", 4, "DELTA_UNO",       "03", "44444444444",
                                "D", 5, "ROSSI E ROSSI",   "03", "",
                                "F", 6, "ROSSI SPA",       "04", QVariant()};
    for (qsizetype i = 0; i < righe.size(); i += 5)
        CorsiDB().Execute("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc) "
                          "VALUES (?, ?, ?, ?, ?)",
                          righe.mid(i, 5));
    CorsiDB().Execute("UPDATE PromotoriSostenitori_Oper SET ProgrSedeLeg = 9 WHERE GrupOpe = 'A'");
}

// A subject row of an application, with the columns only a copy fills.
inline void inserisciSoggetto(int numDoma, const QString& gruppo, int operatore, int promotore = 0,
                              const QVariant& corrispondenza = {}, const QVariant& email = {},
                              const QVariant& riferimento = {})
{
    CorsiDB().Execute("INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore, Promotore, Corrispondenza, "
                      "Email, Riferimento) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {numDoma, gruppo, operatore, promotore, corrispondenza, email, riferimento});
}

// The application's rows: "group number promoter seat e-mail reference", by group and
// number.
inline QStringList righeSoggetti(int numDoma)
{
    const RisultatoQuery r = CorsiDB().Seleziona(
        "SELECT GrupOpe, Operatore, Promotore, Corrispondenza, Email, Riferimento FROM SchedePromotoriSostenitori "
        "WHERE NumDoma = ? ORDER BY GrupOpe, Operatore",
        {numDoma});
    QStringList righe;
    for (const QVariantList& riga : r.righe) {
        QStringList campi;
        for (const QVariant& v : riga)
            campi << v.toString();
        righe << campi.join(' ').trimmed();
    }
    return righe;
}

// A grid's rows, the cells of its first columns joined by a blank.
inline QStringList righeGriglia(const QTableView& griglia, int colonne = 2)
{
    const QAbstractItemModel* m = griglia.model();
    QStringList righe;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < colonne; ++c)
            celle << m->index(r, c).data().toString();
        righe << celle.join(' ');
    }
    return righe;
}

inline QString rigaCorrente(const QTableView& griglia, int colonne = 2)
{
    const int r = griglia.currentIndex().isValid() ? griglia.currentIndex().row() : -1;
    return r < 0 ? QString() : righeGriglia(griglia, colonne).at(r);
}

} // namespace SoggettiProva
