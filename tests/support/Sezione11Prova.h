/*
 * Fills a new test database through CorsiDB() and sets the Stato fields that name the current
 * application. prepara() runs the whole sequence: open the database, insert the lookup tables, the
 * operator and the application, then make that application current. The insert functions can also
 * be called one by one, once the database is open, for a test that needs a second application or
 * other values. After a window has been shown with mostra() and used, domanda() and registro()
 * read the stored rows back for comparison.
 */
#pragma once
// A small installation for the section windows: the region's provinces and one of
// another region, a few municipalities and foreign states, the operator types, two
// economic-activity groups, the operator D 123 with its registry row and two seats,
// and its application 900, made current.
#include "Ambiente.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "Stato.h"

#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace Sezione11Prova {

constexpr int NumDoma = 900;

// `righe` is one flat list cut into slices of `colonne` values, one statement run for each slice:
// 12 values with 4 columns insert three rows. The length must be a multiple of `colonne`, or the
// last slice has too few values for the placeholders.
inline void esegui(const QString& sql, const QVariantList& righe, int colonne)
{
    for (qsizetype i = 0; i < righe.size(); i += colonne)
        CorsiDB().Execute(sql, righe.mid(i, colonne));
}

inline void inserisciTabelle()
{
    // The values are bound, so names with an apostrophe, such as SANT'ANGELO below, need no
    // doubling. Several tables are filled out of code order (operator type 02 before 01, activity
    // 7 before 3), so insertion order and sorted order differ.
    esegui("INSERT INTO Province (Prov, DesProv, SigProv, REGIONE) VALUES (?, ?, ?, ?)",
           {"026", "TREVISO", "TV", "01", "028", "PADOVA", "PD", "01", "099", "LONTANA", "LO", "02"}, 4);
    esegui("INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap) VALUES (?, ?, ?, ?)",
           {"L407", "TREVISO", "026", "31100", "H829", "SAN ZENONE", "026", "31020", "H781", "SAN POLO", "026",
            "31020", "I275", "SANT'ANGELO", "028", "35020", "I221", "SANTA LUCIA", "028", "35030", "G224",
            "PADOVA", "028", "35100"},
           4);
    esegui("INSERT INTO StatiEsteri (CodStato, DenomStato) VALUES (?, ?)",
           {"Z110", "FRANCIA", "Z112", "GERMANIA", "Z313", "COSTA D'AVORIO"}, 2);
    esegui("INSERT INTO TipoOper (GrupOpe, TipoOper, Descrizione) VALUES (?, ?, ?)",
           {"D", "02", "UNIVERSITA", "D", "01", "ENTE DI FORMAZIONE", "E", "03", "DI UN ALTRO GRUPPO"}, 3);
    esegui("INSERT INTO DB_T_ATECO_2007 (ID_ATECO, COD_GRUPPO, DESCR_GRUPPO) VALUES (?, ?, ?)",
           {7, "85.5", "ALTRI SERVIZI DI ISTRUZIONE", 3, "01.1", "COLTIVAZIONI AGRICOLE"}, 3);
}

// The operator's registry row, its legal seat 1 and its seat 2.
inline void inserisciOperatore()
{
    // The registry row differs on purpose-visible points from the application row of
    // inserisciDomanda: ENTE IN ANAGRAFICA against ENTE DI PROVA, VERDI ANNA against ROSSI MARIO,
    // activity 3 against 7. A value found in a window or a row therefore tells which of the two it
    // came from.
    CorsiDB().Execute("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, LegNome, "
                      "AttEcono, Corrispondenza) VALUES ('D', 123, 'ENTE IN ANAGRAFICA', '01', '01234567890', "
                      "'VERDI ANNA', 3, 1)");
    // Group and operator are fixed in the statement, so each row takes four values: the seat's
    // number, type, name and address.
    esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo) "
           "VALUES ('D', 123, ?, ?, ?, ?)",
           {1, "SL", "SEDE CENTRALE DELL'ENTE DI FORMAZIONE PROFESSIONALE", "VIA ROMA 1", 2, "SO", "SEDE DI PADOVA",
            "VIA VERDI 2"},
           4);
}

// The application row: the creation's columns, a filled section 1.1, then `colonne`
// over it (a null QVariant stores null).
inline void inserisciDomanda(const QVariantMap& colonne = {}, int numero = NumDoma)
{
    QVariantMap riga = {{"NumDoma", numero},          {"GrupOpe", "D"},
                        {"Operatore", 123},           {"PROV", "0"},
                        {"Domanda", 4},               {"DenominazioneOp", "ENTE DI PROVA"},
                        {"TipoOper", "01"},           {"CodFisc", "01234567890"},
                        {"Corrispondenza", 1},        {"LegNome", "ROSSI MARIO"},
                        {"LegComNasc", "TREVISO"},    {"LegProvNasc", "TV"},
                        {"LegGGNasc", "05"},          {"LegMMNasc", "03"},
                        {"LegAAAANasc", "1970"},      {"ContIBAN", "IT60X0542811101000000123456"},
                        {"ContDesBanca", "BANCA"},    {"ContAge", "12"},
                        {"ContIndirAge", "VIA BANCA"}, {"ContNumCC", "000123"},
                        {"ContIntCC", "ENTE"},        {"ProvCCIAA", "TV"},
                        {"CodCCIAA", "1234567"},      {"AnnoCCIAA", "1999"},
                        {"AttEcono", 7},              {"ATS", 0},
                        {"A_DomPrece", ""},           {"A_GGPrece", ""},
                        {"A_MMPrece", ""},            {"A_AAAAPrece", ""},
                        {"A_DomPROV", ""},            {"A_Direttiva", ""},
                        {"A_AnnoDirettiva", ""},      {"Componente", 1},
                        {"TipoCompo", "SL"},          {"DenominazioneSL", "SEDE CENTRALE"}};
    // Applied after the defaults, so the caller's value wins: {"ATS", 1} replaces the 0 above. A
    // key that is not among the defaults adds its column to the INSERT, and must exist in Domande.
    for (auto i = colonne.begin(); i != colonne.end(); ++i)
        riga[i.key()] = i.value();
    QStringList segnaposto;
    for (qsizetype i = 0; i < riga.size(); ++i)
        segnaposto << "?";
    // keys() and values() of a QVariantMap both follow the order of the keys, so each value meets
    // its own column, whatever the caller added.
    CorsiDB().Execute("INSERT INTO Domande (" + riga.keys().join(", ") + ") VALUES (" + segnaposto.join(", ") + ")",
                      riga.values());
}

// Sets only the program's state and reads nothing from the database. Group D and operator 123 are
// fixed here, so a row inserted with another operator through `colonne` would not agree with it.
inline void rendiCorrente(int numero = NumDoma, bool stampata = false)
{
    Stato::NumDomaCorrente = numero;
    Stato::GrupOpeDomanda = "D";
    Stato::OperatoreDomanda = "123";
    Stato::DomandaStampataCorrente = stampata;
}

// The whole fixture in a new temporary installation.
inline void prepara(Ambiente& a, const QVariantMap& colonne = {})
{
    // Has to come first: the inserts below all go through CorsiDB().
    a.apriDB();
    inserisciTabelle();
    inserisciOperatore();
    inserisciDomanda(colonne);
    rendiCorrente();
}

// A window shown and active, as the user has it.
template <class Finestra>
std::unique_ptr<Finestra> mostra()
{
    auto f = std::make_unique<Finestra>();
    f->show();
    // QVERIFY cannot be used in a function that returns a value, so a window that never becomes
    // active ends the run through qFatal. The caller owns the window, which closes when the
    // pointer is destroyed.
    if (!QTest::qWaitForWindowActive(f.get()))
        qFatal("la finestra non si attiva");
    return f;
}

// A row of a table as column -> value.
inline QVariantMap riga(const QString& sql, const QVariantList& parametri = {})
{
    const RisultatoQuery r = CorsiDB().Seleziona(sql, parametri);
    QVariantMap valori;
    // No row gives an empty map, and looking up a column in it yields an invalid QVariant. When
    // several rows match, only the first is returned.
    if (r.righe.isEmpty())
        return valori;
    for (qsizetype i = 0; i < r.colonne.size(); ++i)
        valori[r.colonne.at(i)] = r.righe.first().at(i);
    return valori;
}

// Queries the table at each call, so a map taken before an action can be compared with one taken
// after it.
inline QVariantMap domanda(int numero = NumDoma)
{
    return riga("SELECT * FROM Domande WHERE NumDoma = ?", {numero});
}

inline QVariantMap registro()
{
    return riga("SELECT * FROM CorsiOper WHERE GrupOpe = 'D' AND Operatore = 123");
}

} // namespace Sezione11Prova
