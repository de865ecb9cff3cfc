/*
 * Fills a test database for the area-plan sheet and reads it back as plain strings. prepara()
 * comes first: it opens the database, writes the fixed tables, the registry and the application,
 * and then sets the globals in Stato that make this application current. The other insert helpers
 * add a plan's own rows afterwards, tied to the application by NumDoma. They all work on the
 * CorsiDB() connection, so none can run before the database is open. The reading helpers turn
 * query results, lists and grids into string lists that a test can compare in one go.
 */
#pragma once
// A small installation for the area-plan sheet: municipalities of the territorial
// areas "4" and "5" with their provinces and the areas' texts, a few economic-activity
// groups, the classification tables of province "001", the spending range of "4", the
// registry (the applicant D 123 and the operators A 10, B 1234, C 20, D 300 with their
// seats) and the application 900 of D 123, made current with the territorial area "4".
#include "Ambiente.h"
#include "Connessione.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "FinestraAttiva.h"
#include "DialoghiScriptati.h"
#include "Stato.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <memory>

namespace PianoAreaProva {

// The number ties everything together: it is the key of the application's row, of the rows added
// for its plans and of the current application in Stato.
constexpr int NumDoma = 900;
// Both the description of area "4" in AreeTerritoriali and the default scope of a plan's sheet, so
// the two agree unless a test passes another text.
inline const QString AmbitoQuattro = QStringLiteral("TERRITORIO DELLE PROVINCE DI TREVISO E BELLUNO");

// Runs the statement once for each group of `colonne` values in the flat list: six values with
// three columns give two rows, from positions 0 and 3. The list's length must be a multiple of
// `colonne`, or the last row gets too few parameters, and `colonne` must be above 0, or the loop
// never ends.
inline void esegui(const QString& sql, const QVariantList& righe, int colonne)
{
    for (qsizetype i = 0; i < righe.size(); i += colonne)
        CorsiDB().Execute(sql, righe.mid(i, colonne));
}

inline void inserisciTabelle()
{
    esegui("INSERT INTO Province (Prov, DesProv, SigProv) VALUES (?, ?, ?)",
           {"026", "TREVISO", "TV", "028", "PADOVA", "PD"}, 3);
    // The fifth value is the territorial area: four municipalities lie in "4" and the two of
    // Padova's province in "5".
    esegui("INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap, codAreaTerr) VALUES (?, ?, ?, ?, ?)",
           {"L407", "TREVISO",    "026", "31100", "4", "H829", "SAN ZENONE", "026", "31020", "4",
            "I103", "SANT'ANNA",  "026", "31030", "4", "A471", "ASOLO",      "026", "31011", "4",
            "G224", "PADOVA",     "028", "35100", "5", "A001", "ABANO",      "028", "35031", "5"},
           5);
    esegui("INSERT INTO AreeTerritoriali (CodAreaTerr, Descrizione) VALUES (?, ?)",
           {"4", AmbitoQuattro, "5", "TERRITORIO DELLA PROVINCIA DI PADOVA"}, 2);
    // The section code keeps its case: 12 to 15 have "A" and 16 has "a", so an exact comparison
    // with "A" finds four groups and one blind to case finds five.
    esegui("INSERT INTO DB_T_ATECO_2007 (ID_ATECO, COD_GRUPPO, DESCR_GRUPPO, COD_SEZIONE) VALUES (?, ?, ?, ?)",
           {7,  "85.5", "ALTRI SERVIZI DI ISTRUZIONE", "P", 12, "01.1", "COLTIVAZIONI AGRICOLE", "A",
            13, "01.2", "COLTIVAZIONI PERMANENTI",   "A", 14, "01.3", "RIPRODUZIONE DELLE PIANTE", "A",
            15, "01.4", "ALLEVAMENTO",               "A", 16, "01.5", "COLTIVAZIONI MISTE",        "a"},
           4);
    // A0 is not allowed in "001": its measure and action come first only without the
    // restriction to the axis offered.
    esegui("INSERT INTO Asse (CodAsse, DesAsse) VALUES (?, ?)",
           {"A0", "ASSE ZERO", "B1", "ASSE B", "A1", "ASSE UNO"}, 2);
    // "001" is allowed B1 and A1, in that order of insertion, which is not the alphabetical one.
    esegui("INSERT INTO Prov_Asse (Prov, CodAsse) VALUES (?, ?)", {"001", "B1", "001", "A1", "002", "A0"}, 2);
    // A1 has two measures, but only M3 gets a row for "001" below; B1 has none.
    esegui("INSERT INTO Misura (CodAsse, CodMisura, DesMisura) VALUES (?, ?, ?)",
           {"A0", "M1", "MISURA ZERO", "A1", "M2", "MISURA NON AMMESSA", "A1", "M3", "MISURA TRE"}, 3);
    esegui("INSERT INTO Prov_Misura (Prov, CodAsse, CodMisura) VALUES (?, ?, ?)",
           {"001", "A0", "M1", "001", "A1", "M3"}, 3);
    esegui("INSERT INTO Azione (CodAsse, CodMisura, CodAzione, DesAzione) VALUES (?, ?, ?, ?)",
           {"A0", "M1", "Z0", "AZIONE ZERO", "A1", "M3", "Z1", "AZIONE NON AMMESSA", "A1", "M3", "Z2", "AZIONE DUE"},
           4);
    // Z1 has no row here, so A1, M3, Z2 is the only chain allowed to "001" at all three levels.
    esegui("INSERT INTO Prov_Azione (Prov, CodAsse, CodMisura, CodAzione) VALUES (?, ?, ?, ?)",
           {"001", "A0", "M1", "Z0", "001", "A1", "M3", "Z2"}, 4);
    // SIGPROV holds the territorial area here, the same "4" that rendiCorrente() puts in
    // ProvCodice.
    CorsiDB().Execute("INSERT INTO ParamTLR (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('4', 1000, 50000)");
}

// The applicant's legal seat lies in area "5", its seat 2 in area "4". A 10 has two
// seats in "4"; B 1234 only one in "5"; C 20 one in "4"; D 300 one in "4".
inline void inserisciRegistro()
{
    // Values are bound and not written into the statement, so the apostrophe of "L'ARTE DEL FARE"
    // needs no doubling.
    esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, CodFisc) VALUES (?, ?, ?, ?)",
           {"D", 123, "ENTE DI PROVA",  "01234567890", "A", 10, "ALFA FORMAZIONE", "10000000001",
            "B", 1234, "BETA SERVIZI",  "20000000002", "C", 20, "L'ARTE DEL FARE", "30000000003",
            "D", 300, "DELTA",          "40000000004"},
           4);
    // A seat's area is not stored here: it follows from CodComune through Comuni, where G224 leads
    // to "5" and L407, H829 and A471 lead to "4". Moving a municipality to another area therefore
    // moves these seats too.
    esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, Indirizzo) "
           "VALUES (?, ?, ?, ?, ?, ?, ?)",
           {"D", 123, 1,  "SL", "SEDE CENTRALE DELL'ENTE DI PROVA", "G224", "VIA ROMA 1",
            "D", 123, 2,  "SO", "SEDE DI TREVISO",                  "L407", "VIA VERDI 2",
            "A", 10,  1,  "SL", "ALFA SEDE LEGALE",                 "L407", "PIAZZA UNO",
            "A", 10,  2,  "SO", "ALFA DUE",                         "H829", "VIA DUE",
            "B", 1234, 1, "SL", "BETA SEDE",                        "G224", "VIA BETA",
            "C", 20,  1,  "SL", "CIVETTA",                          "A471", "VIA C",
            "D", 300, 1,  "SL", "DELTA SEDE",                       "L407", "VIA D"},
           7);
}

inline void inserisciDomanda(bool ats = false)
{
    CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp, ATS) "
                      "VALUES (?, 'D', 123, '0', 1, 'ENTE DI PROVA', ?)",
                      {NumDoma, ats ? 1 : 0});
}

// Sets only globals and writes nothing to the database. The values must match the row of
// inserisciDomanda(); the operator is the text "123" here and the number 123 there.
inline void rendiCorrente(bool stampata = false)
{
    Stato::NumDomaCorrente = NumDoma;
    Stato::GrupOpeDomanda = "D";
    Stato::OperatoreDomanda = "123";
    Stato::DenominazioneOPDomanda = "ENTE DI PROVA";
    Stato::ProvCodice = "4";
    Stato::ProvDomanda = "4";
    Stato::DomandaStampataCorrente = stampata;
}

// The rows go in in one transaction: a commit each would make every test slow.
inline void prepara(Ambiente& a, bool ats = false)
{
    // Has to come first: the transaction and the inserts need the open connection.
    a.apriDB();
    Transazione t(CorsiDB());
    inserisciTabelle();
    inserisciRegistro();
    inserisciDomanda(ats);
    t.conferma();
    rendiCorrente();
}

// A plan's sheet row as the save leaves it, with its kind.
inline void inserisciScheda(const QString& piano, int area, const QString& nome = "PIANO",
                            const QString& descrizione = QStringLiteral(""), const QString& ambito = AmbitoQuattro)
{
    // The kind is stored as given and not checked against the plan's data, so a test can build a
    // sheet whose kind and data disagree. The two check boxes are fixed at 1 and 0.
    CorsiDB().Execute("INSERT INTO SchedeTLR (NumDoma, TLR, DenTLR, COD_AREA, Professionale_Descr, AmbitoTerr, "
                      "chkPOC, chkPOC2) VALUES (?, ?, ?, ?, ?, ?, 1, 0)",
                      {NumDoma, piano, nome, area, descrizione, ambito});
}

inline void inserisciComuni(const QString& piano, const QStringList& codici)
{
    for (const QString& c : codici)
        CorsiDB().Execute("INSERT INTO SchedeTLR_Comuni (NumDoma, TLR, CodComune) VALUES (?, ?, ?)",
                          {NumDoma, piano, c});
}

// A flat list of pairs, the identifier followed by its section, such as {7, "P"}. The length must
// be even, because each step also reads the element after i.
inline void inserisciSettori(const QString& piano, const QVariantList& idSezione)
{
    for (qsizetype i = 0; i < idSezione.size(); i += 2)
        CorsiDB().Execute("INSERT INTO SchedeTLR_ATECO (NumDoma, TLR, ID_ATECO, COD_SEZIONE) VALUES (?, ?, ?, ?)",
                          {NumDoma, piano, idSezione.at(i), idSezione.at(i + 1)});
}

// The operator and seat should be those of inserisciRegistro(): "A", 10, 2 is the seat ALFA DUE.
inline void inserisciSede(const QString& piano, const QString& gruppo, int operatore, int sede)
{
    CorsiDB().Execute("INSERT INTO SchedeTLR_SediAccreditate (NumDoma, TLR, GrupOpe, Operatore, Componente) "
                      "VALUES (?, ?, ?, ?, ?)",
                      {NumDoma, piano, gruppo, operatore, sede});
}

// Members belong to the application and not to one plan, so there is no plan among the parameters.
// Without `tipo` the invalid QVariant leaves the kind of delivery null.
inline void inserisciMembro(const QString& gruppo, int operatore, int sede, bool capofila = false,
                            const QVariant& tipo = QVariant())
{
    CorsiDB().Execute("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {NumDoma, gruppo, operatore, sede, capofila ? 1 : 0, tipo});
}

// The expense is stored as passed and not worked out from hours and parameters, so the caller must
// give a figure that fits them, or one that deliberately does not.
inline void inserisciCorso(const QString& piano, const QString& corso, int allievi, double durata, double parametroA,
                           double ore, double parametroC, double spesa)
{
    CorsiDB().Execute("INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso, NumAll, DurataAnnOre, "
                      "a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
                      {NumDoma, piano, corso, allievi, durata, parametroA, ore, parametroC, spesa});
}

// The rows of a statement, each as its values joined by "|" (a null as "NULL").
inline QStringList righe(const QString& sql, const QVariantList& parametri = {})
{
    QStringList r;
    // The rows come in the statement's order, so a test expecting several of them needs an ORDER
    // BY.
    for (const QVariantList& riga : CorsiDB().Seleziona(sql, parametri).righe) {
        QStringList valori;
        // Keeps a null apart from an empty text: 3 with an empty text gives "3|", and with a null
        // "3|NULL".
        for (const QVariant& v : riga)
            valori << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        r << valori.join('|');
    }
    return r;
}

inline qint64 conta(const QString& sql, const QVariantList& parametri = {})
{
    return CorsiDB().Scalare(sql, parametri).toLongLong();
}

inline QStringList voci(const QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

inline QStringList voci(const QListWidget* l)
{
    QStringList v;
    for (int i = 0; i < l->count(); ++i)
        v << l->item(i)->text();
    return v;
}

// The cells of a grid's rows as shown, joined by "|", hidden columns included.
inline QStringList celle(const QTableView* g)
{
    QStringList r;
    // Reads the model and not the view, so the width, scrolling or visibility of columns does not
    // change the result.
    for (int i = 0; i < g->model()->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < g->model()->columnCount(); ++j)
            c << g->model()->index(i, j).data().toString();
        r << c.join('|');
    }
    return r;
}

} // namespace PianoAreaProva
