// The registry update's stages: the operators, the seats (of compo.tx1 and of the
// downloaded subjects' Componenti.txt), the correspondence seats and the applications,
// each as rows before and after; their refusals and failures, which leave every row as
// it was; and the update log's lines.
#include "AggiornaComponenti.h"
#include "AggiornaDomande.h"
#include "AggiornaOperatori.h"
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "MsgBox.h"
#include "TestoWin1252.h"

#include <QtTest>

#include <functional>

using DialoghiScriptati::Finestra;

namespace {

using Righe = QList<QVariantList>;
using Stadio = std::function<bool(const Ambiente&)>;

// Each field is quoted with # and joined by commas, numbers included: {"D", "1203"} gives
// "#D#,#1203#". An empty field still takes its place as "##", so the positions after it don't
// shift.
QString riga(const QStringList& campi)
{
    return "#" + campi.join("#,#") + "#";
}

// The record with the fields of `cambi` replaced.
QString record(QStringList campi, const QMap<int, QString>& cambi = {})
{
    // `campi` is a copy, so the shared constants stay as they are for the next row. Each key must
    // be an index the record already has: this replaces fields and can't append one.
    for (auto c = cambi.begin(); c != cambi.end(); ++c)
        campi[c.key()] = c.value();
    return riga(campi);
}

// Thirteen fields, addressed by index in the rows below. Field 8 holds the whole birth date,
// "14031962", which the table keeps as day, month and year; that is how 13 fields fill 15 columns.
const QStringList Operatore = {"D",  "1203",    "ISTITUTO NUOVO", "01",   "80412350936", "BRENTANI MARCO", "CASTELMORENA",
                               "CQ", "14031962", "CQ",            "0112233", "1998",     "101"};
// Sixteen fields. 8 and 10 are the prefixes, while 9 and 11 repeat the prefix before a slash; 12
// is the quarter, 13 and 14 the foreign state and city, 15 the activity.
const QStringList Sede = {"D",           "1203", "1",           "SL", "SEDE NUOVA", "903001", "38510", "VIA NUOVA 1",
                          "0462",        "0462/510234", "0462", "0462/510235", "3",  "",       "",      "101"};
// Seventeen fields, equal to `Sede` up to 11 and different after it: there is no quarter, so state
// and city move to 12 and 13, followed by email, contact and, at 16, the activity.
const QStringList SedeSoggetto = {"A",    "101",         "1",    "SL",          "SEDE DEL SOGGETTO", "903001",
                                  "38510", "VIA DEGLI ARTIGIANI 4", "0462", "0462/511100", "0462",
                                  "0462/511101", "PORTOGALLO", "LISBONA", "a@esempio.it", "ROSSI ANNA", "104"};

// No column list, so the 22 values follow the table's own column order and a new column in
// CorsiOper would break this insert. The values differ from `Operatore` outside the key, which
// lets a row show whether a column was kept or rewritten.
const QString OperatoreVecchio = "INSERT INTO CorsiOper VALUES ('D', 1203, 'VECCHIO', '02', 'CFVECCHIO', 'ROSSI', "
                                 "'ROMA', 'RM', '01', '02', '1950', 'RM', '9999999', '1950', 55, 7, 'IT00X', "
                                 "'BANCA', 'AGENZIA', 'VIA BANCA', '123', 'INTESTATARIO')";
const QString TuttoCorsiOper = "SELECT * FROM CorsiOper";
const QString TuttoPromotori = "SELECT * FROM PromotoriSostenitori_Oper";
// All 19 columns in table order, with key D, 1203, 1 as in `Sede`. The email, contact and pec have
// no field in the compo.tx1 record, so they show what a rewrite must leave alone.
const QString SedeVecchia = "INSERT INTO CorsiCompo VALUES ('D', 1203, 1, 'SO', 'SEDE VECCHIA', '999999', '11111', "
                            "'VIA VECCHIA', 'P', '111', 'PF', '222', 9, 'STATO', 'CITTA', 'sede@esempio.it', "
                            "'BIANCHI', 'pec@esempio.it', 77)";
const QString TuttoCorsiCompo = "SELECT * FROM CorsiCompo";
const QString TuttoPromotoriSedi = "SELECT * FROM PromotoriSostenitori_Compo";

// Reads back through the connection the stages use, so it would also see changes not yet
// committed. Row order is whatever the query gives: queries expecting several rows need an ORDER
// BY.
QList<QVariantList> contenuto(const QString& query)
{
    return CorsiDB().Seleziona(query).righe;
}

// The tables photographed before a failing stage and compared after it. A table written by a new
// stage has to be added here, or its leftovers would go unnoticed.
const QStringList Tabelle = {"CorsiOper", "CorsiCompo", "PromotoriSostenitori_Oper", "PromotoriSostenitori_Compo",
                             "Domande"};

} // namespace

// A std::function is not a type QVariant knows by itself; this lets a data table carry a stage in
// a column. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Stadio)

class TestStadiAggiornamento : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void operatori_data();
    void operatori();
    void corrispondenza_data();
    void corrispondenza();
    void sedi_data();
    void sedi();
    void domande_data();
    void domande();
    void righeDelLog();
    void fallimentiLascianoTutto_data();
    void fallimentiLascianoTutto();
    void fileSenzaRecord_data();
    void fileSenzaRecord();

private:
    QString scrivi(const QString& nome, const QStringList& righe);
    void prepara(const QStringList& prima);

    std::unique_ptr<Ambiente> ambiente_;
};

// Qt Test calls this before each data row, not once per function, so every row starts from its own
// environment and a freshly opened database. The _data functions run earlier and can't use
// `ambiente_`.
void TestStadiAggiornamento::init()
{
    ambiente_ = std::make_unique<Ambiente>();
    ambiente_->apriDB();
}

// Destroys the environment at the end of the row, also when the row has failed, so nothing is
// carried into the next one.
void TestStadiAggiornamento::cleanup()
{
    ambiente_.reset();
}

QString TestStadiAggiornamento::scrivi(const QString& nome, const QStringList& righe)
{
    const QString percorso = ambiente_->percorso(nome);
    // QVERIFY returns without a value when it fails, which a function returning QString can't do;
    // the lambda gives it a void body. A failed write is recorded, but the caller still receives
    // the path and goes on.
    [&] { QVERIFY(ScriviRigheFile(percorso, righe)); }();
    return percorso;
}

// Statements run in the given order, before the file is written and the stage called.
void TestStadiAggiornamento::prepara(const QStringList& prima)
{
    for (const QString& sql : prima)
        ambiente_->esegui(sql);
}

void TestStadiAggiornamento::operatori_data()
{
    QTest::addColumn<QStringList>("prima");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("query");
    QTest::addColumn<Righe>("dopo");
    // The null value expected in columns the stage doesn't write. It is distinct from "", and
    // several rows depend on the difference.
    const QVariant n;
    const QVariantList nuovo = {"D",  1203, "ISTITUTO NUOVO", "01", "80412350936", "BRENTANI MARCO", "CASTELMORENA",
                                "CQ", "14",   "03",             "1962", "CQ",        "0112233",        "1998",
                                101,  n,      n,                n,      n,           n,                n,
                                n};

    // Birth date "14031962" ends up as "14", "03", "1962". The seven columns after the activity,
    // correspondence seat and payment data, have no field in the file and stay null.
    QTest::newRow("nuovo: le 15 colonne") << QStringList{} << QStringList{record(Operatore)} << TuttoCorsiOper
                                          << Righe{nuovo};
    // "1403" still supplies day 14 and month 03; the year becomes an empty string, not null.
    QVariantList annoVuoto = nuovo;
    annoVuoto[10] = "";
    QTest::newRow("nuovo: nascita di 4 caratteri") << QStringList{} << QStringList{record(Operatore, {{8, "1403"}})}
                                                   << TuttoCorsiOper << Righe{annoVuoto};
    // The cut comes before the trim: 2 spaces and 118 N make 120 characters, the first 100 are 2
    // spaces and 98 N, and trimming leaves 98. Trimming first would leave 100.
    QTest::newRow("nuovo: nome tagliato a 100, poi spazi")
        << QStringList{} << QStringList{record(Operatore, {{2, "  " + QString(118, 'N')}})}
        << "SELECT Denominazione FROM CorsiOper" << Righe{{QString(98, 'N')}};
    // The same call also writes the operator to the promoters' table, with the first five columns
    // alone; the last two remain null.
    QTest::newRow("nuovo: copia nei promotori")
        << QStringList{} << QStringList{record(Operatore)} << TuttoPromotori
        << Righe{{"D", 1203, "ISTITUTO NUOVO", "01", "80412350936", n, n}};

    const QVariantList vecchio = {"D",    1203,    "ISTITUTO NUOVO", "01", "80412350936", "ROSSI", "ROMA",
                                  "RM",   "01",      "02",             "1950", "RM",        "9999999", "1950",
                                  55,     7,         "IT00X",          "BANCA", "AGENZIA",  "VIA BANCA", "123",
                                  "INTESTATARIO"};
    // Fields 5 to 12 are blank, and a single space counts as blank too. Name, type and tax code
    // come from the file, while the rest, activity 55 included, keeps the old values.
    QTest::newRow("esistente: i campi vuoti non cancellano")
        << QStringList{OperatoreVecchio}
        << QStringList{record(Operatore, {{5, ""}, {6, " "}, {7, ""}, {8, ""}, {9, ""}, {10, ""}, {11, ""}, {12, " "}})}
        << TuttoCorsiOper << Righe{vecchio};
    // Columns 15 to 21 are the correspondence seat and the payment data: a full rewrite has to
    // carry them over from the old row.
    QVariantList riscritto = nuovo;
    for (int i = 15; i < 22; ++i)
        riscritto[i] = vecchio[i];
    QTest::newRow("esistente: riscritto, pagamento e corrispondenza conservati")
        << QStringList{OperatoreVecchio} << QStringList{record(Operatore)} << TuttoCorsiOper << Righe{riscritto};
    // With "1403" day and month are rewritten but the year stays "1950", where a new operator
    // would get an empty one.
    QVariantList annoConservato = riscritto;
    annoConservato[10] = "1950";
    QTest::newRow("esistente: nascita di 4 caratteri conserva l'anno")
        << QStringList{OperatoreVecchio} << QStringList{record(Operatore, {{8, "1403"}})} << TuttoCorsiOper
        << Righe{annoConservato};
    // The exception to the rule on blank fields: an empty tax code does replace the old one.
    QTest::newRow("esistente: codice fiscale vuoto scritto")
        << QStringList{OperatoreVecchio} << QStringList{record(Operatore, {{4, ""}})} << "SELECT CodFisc FROM CorsiOper"
        << Righe{{""}};
    // CorsiOper is empty here while the promoters' table already has the key, so the two tables
    // decide separately between inserting and updating. The last two columns keep 9 and 2.
    QTest::newRow("esistente nei promotori: le altre colonne restano")
        << QStringList{"INSERT INTO PromotoriSostenitori_Oper VALUES ('D', 1203, 'VECCHIO', 'XX', 'CF', 9, 2)"}
        << QStringList{record(Operatore)} << TuttoPromotori
        << Righe{{"D", 1203, "ISTITUTO NUOVO", "01", "80412350936", 9, 2}};
    // The second record finds the row inserted by the first and updates it: one row remains, with
    // the later name. The empty line and the one of a single space are no records and cause no
    // error.
    QTest::newRow("una chiave due volte, righe vuote saltate")
        << QStringList{} << QStringList{record(Operatore, {{2, "PRIMO"}}), "", record(Operatore, {{2, "SECONDO"}}), " "}
        << "SELECT Operatore, Denominazione FROM CorsiOper" << Righe{{1203, "SECONDO"}};
}

void TestStadiAggiornamento::operatori()
{
    QFETCH(QStringList, prima);
    QFETCH(QStringList, file);
    QFETCH(QString, query);
    QFETCH(Righe, dopo);
    prepara(prima);
    // One call covers both tables; the row's query chooses which of them is checked.
    QVERIFY(AggCorsiOper(scrivi("oper.tx1", file), "CorsiOper"));
    QCOMPARE(contenuto(query), dopo);
    // Success is silent: a box shown by a stage that still returns true would fail the row.
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestStadiAggiornamento::corrispondenza_data()
{
    // Text rather than a number because it is pasted into the INSERT, where "NULL" has to become
    // the SQL keyword.
    QTest::addColumn<QString>("corrispondenza");
    QTest::addColumn<QVariant>("dopo");
    // Seat 4 does not exist among the inserted ones, yet it stays: a value already set is not
    // checked against the seats.
    QTest::newRow("già impostata") << "4" << QVariant(4);
    // Zero counts as not set, just like null, and is replaced by the legal seat's number, 2.
    QTest::newRow("zero") << "0" << QVariant(2);
    QTest::newRow("mancante") << "NULL" << QVariant(2);
}

// The legal seat becomes the correspondence seat where none is set; the registry of
// promoting subjects is not written, and an operator without a legal seat gets 0.
void TestStadiAggiornamento::corrispondenza()
{
    QFETCH(QString, corrispondenza);
    QFETCH(QVariant, dopo);
    ambiente_->esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Corrispondenza) VALUES ('D', 1203, "
                      + corrispondenza + "), ('D', 1457, NULL)");
    // The legal seat is number 2 and comes after an 'SO' seat, so taking the first seat instead of
    // the one of type 'SL' would give 1 and fail. Operator 1457 gets no seats at all.
    ambiente_->esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES ('D', 1203, 1, "
                      "'SO'), ('D', 1203, 2, 'SL')");
    ambiente_->esegui("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore) VALUES ('D', 1203)");
    // The file says which operators are treated; both must already be in CorsiOper, since an
    // absent one is an error.
    const QString oper = scrivi("oper.tx1", {record(Operatore), record(Operatore, {{1, "1457"}})});

    QVERIFY(AggCorsiOperCorrisp(oper, "CorsiOper"));
    QCOMPARE(contenuto("SELECT Operatore, Corrispondenza FROM CorsiOper ORDER BY Operatore"),
             (Righe{{1203, dopo}, {1457, 0}}));
    // The promoters' row has the same key as the treated operator and still keeps its null.
    QCOMPARE(contenuto("SELECT Corrispondenza FROM PromotoriSostenitori_Oper"), Righe{{QVariant()}});
}

void TestStadiAggiornamento::sedi_data()
{
    // The destination table also decides how the records are read: `Sede` records go with
    // CorsiCompo, `SedeSoggetto` records with PromotoriSostenitori_Compo.
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<QStringList>("prima");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("query");
    QTest::addColumn<Righe>("dopo");
    const QVariant n;
    const QString compo = "CorsiCompo";
    const QString soggetti = "PromotoriSostenitori_Compo";

    // The part after the slash, "51023456789", has 11 digits and is cut to "5102345678". Both
    // prefix columns become empty although the file has "0462" in fields 8 and 10.
    QTest::newRow("nuova: email e riferimento vuoti, telefoni di 10")
        << compo << QStringList{} << QStringList{record(Sede, {{9, "0462/51023456789"}})} << TuttoCorsiCompo
        << Righe{{"D", 1203, 1, "SL", "SEDE NUOVA", "903001", "38510", "VIA NUOVA 1", "", "5102345678", "", "510235",
                  3, "", "", "", "", "", 101}};
    // These two columns are numeric, so in a new seat a blank field becomes 0, not null or an
    // empty string.
    QTest::newRow("nuova: quartiere e attività vuoti a 0")
        << compo << QStringList{} << QStringList{record(Sede, {{12, ""}, {15, ""}})}
        << "SELECT Cod_Quartiere, ID_ATECO_2007 FROM CorsiCompo" << Righe{{0, 0}};
    // Postcode, telephones, quarter, state and city are blank in the file and keep the old values.
    // The prefixes "P" and "PF" also stay, although the file does carry new ones.
    QTest::newRow("riscritta: i campi vuoti non cancellano, email, riferimento e pec restano")
        << compo << QStringList{SedeVecchia}
        << QStringList{record(Sede, {{6, ""}, {9, ""}, {11, " "}, {12, ""}, {13, ""}, {14, ""}})} << TuttoCorsiCompo
        << Righe{{"D", 1203, 1, "SL", "SEDE NUOVA", "903001", "11111", "VIA NUOVA 1", "P", "111", "PF", "222", 9,
                  "STATO", "CITTA", "sede@esempio.it", "BIANCHI", "pec@esempio.it", 101}};
    // On an existing seat the telephone is not cut: all 11 digits are written, where a new seat
    // would keep 10.
    QTest::newRow("riscritta: telefono intero, estero scritto")
        << compo << QStringList{SedeVecchia}
        << QStringList{record(Sede, {{9, "0462/51023456789"}, {13, "PORTOGALLO"}, {14, "LISBONA"}})}
        << "SELECT Tel, Fax, StatoEstero, CittaEstero FROM CorsiCompo"
        << Righe{{"51023456789", "510235", "PORTOGALLO", "LISBONA"}};
    // Blankness is judged on the whole field, before the prefix is removed. "0462/" is not blank,
    // so what follows the slash, nothing, replaces "111"; an empty field would have kept it.
    QTest::newRow("riscritta: prefisso e barra svuotano il telefono")
        << compo << QStringList{SedeVecchia} << QStringList{record(Sede, {{9, "0462/"}})}
        << "SELECT Tel FROM CorsiCompo" << Righe{{""}};
    // The text after the last slash is " 99", trimmed to "99"; splitting at the first slash would
    // give "62/ 99".
    QTest::newRow("telefono: due barre, l'ultima conta")
        << compo << QStringList{} << QStringList{record(Sede, {{9, "04/62/ 99"}})} << "SELECT Tel FROM CorsiCompo"
        << Righe{{"99"}};
    // Here the trim precedes the cut, the reverse of the operator's name: "0462 510234" is 11
    // characters and loses the last. Cutting first would give "0462 5102". The inner space is
    // kept.
    QTest::newRow("telefono senza barra, spazi tolti")
        << compo << QStringList{} << QStringList{record(Sede, {{9, " 0462 510234 "}})} << "SELECT Tel FROM CorsiCompo"
        << Righe{{"0462 51023"}};
    QTest::newRow("una chiave due volte")
        << compo << QStringList{} << QStringList{record(Sede, {{4, "PRIMA"}}), record(Sede, {{4, "SECONDA"}})}
        << "SELECT Componente, Denominazione FROM CorsiCompo" << Righe{{1, "SECONDA"}};
    // The copy follows rules of its own: prefixes are written, a blank postcode empties the
    // column, and the contact is emptied while the email survives. The quarter has no column in
    // this table.
    QTest::newRow("copia nei promotori: prefissi, email conservata, riferimento vuoto")
        << compo
        << QStringList{"INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, Email, Riferimento) "
                       "VALUES ('D', 1203, 1, 'sede@esempio.it', 'BIANCHI')"}
        << QStringList{record(Sede, {{6, ""}})} << TuttoPromotoriSedi
        << Righe{{"D", 1203, 1, "SL", "SEDE NUOVA", "903001", "", "VIA NUOVA 1", "0462", "510234", "0462", "510235", "",
                  "", "sede@esempio.it", "", 101}};

    // Written directly from Componenti.txt, the prefixes stay null, unlike in the copy made from
    // compo.tx1, which fills them.
    const Righe sedeSoggetto = {{"A", 101, 1, "SL", "SEDE DEL SOGGETTO", "903001", "38510", "VIA DEGLI ARTIGIANI 4", n,
                                 "511100", n, "511101", "PORTOGALLO", "LISBONA", "a@esempio.it", "ROSSI ANNA", 104}};
    QTest::newRow("soggetti: nuova") << soggetti << QStringList{} << QStringList{record(SedeSoggetto)}
                                     << TuttoPromotoriSedi << sedeSoggetto;
    // Blank state, city, email and contact leave the columns null, where a new row in CorsiCompo
    // gets empty strings.
    QTest::newRow("soggetti: vuoti mai scritti in una nuova")
        << soggetti << QStringList{} << QStringList{record(SedeSoggetto, {{12, ""}, {13, ""}, {14, ""}, {15, ""}})}
        << "SELECT StatoEstero, CittaEstero, Email, Riferimento FROM PromotoriSostenitori_Compo"
        << Righe{{n, n, n, n}};
    // The old values survive the blanks, the contact too, which the copy from compo.tx1 would
    // empty. The telephone keeps its 11 digits, as in any rewritten seat.
    QTest::newRow("soggetti: vuoti mai scritti in una riscritta")
        << soggetti
        << QStringList{"INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, Tel, StatoEstero, "
                       "CittaEstero, Email, Riferimento) VALUES ('A', 101, 1, '1', 'S', 'C', 'e@esempio.it', 'R')"}
        << QStringList{record(SedeSoggetto, {{9, "0462/51110000000"}, {12, ""}, {13, ""}, {14, ""}, {15, ""}})}
        << "SELECT Tel, StatoEstero, CittaEstero, Email, Riferimento FROM PromotoriSostenitori_Compo"
        << Righe{{"51110000000", "S", "C", "e@esempio.it", "R"}};
}

void TestStadiAggiornamento::sedi()
{
    QFETCH(QString, tabella);
    QFETCH(QStringList, prima);
    QFETCH(QStringList, file);
    QFETCH(QString, query);
    QFETCH(Righe, dopo);
    prepara(prima);
    QVERIFY(AggCorsiCompo(scrivi("sedi.txt", file), tabella));
    QCOMPARE(contenuto(query), dopo);
    // The subjects' seats must go to their own table alone; the copy works in one direction, from
    // CorsiCompo to the promoters.
    if (tabella == u"PromotoriSostenitori_Compo")
        QCOMPARE(contenuto(TuttoCorsiCompo), Righe{});
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestStadiAggiornamento::domande_data()
{
    QTest::addColumn<QString>("domanda");
    QTest::addColumn<QStringList>("oper");
    QTest::addColumn<QStringList>("compo");
    QTest::addColumn<QString>("query");
    QTest::addColumn<Righe>("dopo");
    // An application with just its keys: every other column is null, so whatever appears
    // afterwards came from the files.
    const QString vuota = "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, Componente) VALUES (5, 'D', "
                          "1203, 1, 1)";
    // Filled in except for LegComNasc and Fax, which are empty strings: they show that "" is
    // filled in like null.
    const QString compilata =
        "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp, TipoOper, CodFisc, LegNome, "
        "LegComNasc, AttEcono, Componente, TipoCompo, DenominazioneSL, CodComune, Cap, Indirizzo, Tel, Fax, "
        "Cod_Quartiere, StatoEstero, CittaEstero) VALUES (5, 'D', 1203, 1, 'VECCHIO', '02', 'CF', 'ROSSI', '', 55, 1, "
        "'SO', 'SEDE VECCHIA', '999999', '11111', 'VIA VECCHIA', '111', '', 9, 'STATO', 'CITTA')";
    const QString operatore = "SELECT DenominazioneOp, TipoOper, CodFisc, LegNome, LegComNasc, LegProvNasc, LegGGNasc, "
                              "LegMMNasc, LegAAAANasc, ProvCCIAA, CodCCIAA, AnnoCCIAA, AttEcono FROM Domande";
    const QString sede = "SELECT Componente, TipoCompo, DenominazioneSL, CodComune, Cap, Indirizzo, Tel, Fax, "
                         "Cod_Quartiere, StatoEstero, CittaEstero FROM Domande";

    QTest::newRow("operatore: nei vuoti") << vuota << QStringList{record(Operatore)} << QStringList{} << operatore
                                          << Righe{{"ISTITUTO NUOVO", "01", "80412350936", "BRENTANI MARCO",
                                                    "CASTELMORENA", "CQ", "14", "03", "1962", "CQ", "0112233", "1998",
                                                    101}};
    // Name, type and tax code are overwritten even when present. The other fields fill gaps alone:
    // "ROSSI" and activity 55 stay, while the empty birthplace becomes "CASTELMORENA".
    QTest::newRow("operatore: i compilati restano, l'attività presente resta")
        << compilata << QStringList{record(Operatore)} << QStringList{} << operatore
        << Righe{{"ISTITUTO NUOVO", "01", "80412350936", "ROSSI", "CASTELMORENA", "CQ", "14", "03", "1962", "CQ",
                  "0112233", "1998", 55}};
    // The prefix is not removed here: "0462/510234" is cut to 10 characters, "0462/51023". The fax
    // "0462/510235" differs in its last digit and so ends up equal. Blank state and city leave
    // null.
    QTest::newRow("sede legale: nei vuoti, telefono intero a 10")
        << vuota << QStringList{} << QStringList{record(Sede)} << sede
        << Righe{{1, "SL", "SEDE NUOVA", "903001", "38510", "VIA NUOVA 1", "0462/51023", "0462/51023", 3, QVariant(),
                  QVariant()}};
    // Type and name of the seat are replaced, the filled postcode "11111" and telephone "111"
    // resist the file's values, and the empty fax is filled.
    QTest::newRow("sede legale: i compilati restano, i vuoti del file non cancellano")
        << compilata << QStringList{} << QStringList{record(Sede, {{5, ""}, {7, ""}, {12, ""}, {13, ""}, {14, ""}})}
        << sede
        << Righe{{1, "SL", "SEDE NUOVA", "999999", "11111", "VIA VECCHIA", "111", "0462/51023", 9, "STATO", "CITTA"}};
    // State and city don't follow the rule of filling gaps alone: when the file has them, they
    // replace "STATO" and "CITTA".
    QTest::newRow("sede legale: estero scritto")
        << compilata << QStringList{} << QStringList{record(Sede, {{13, "PORTOGALLO"}, {14, "LISBONA"}})}
        << "SELECT StatoEstero, CittaEstero FROM Domande" << Righe{{"PORTOGALLO", "LISBONA"}};
    // The application refers to seat 1; a record for seat 2 of the same operator must not touch
    // it, even though it is a legal seat.
    QTest::newRow("un'altra sede dell'operatore: nulla cambia")
        << compilata << QStringList{} << QStringList{record(Sede, {{2, "2"}})} << sede
        << Righe{{1, "SO", "SEDE VECCHIA", "999999", "11111", "VIA VECCHIA", "111", "", 9, "STATO", "CITTA"}};
    QTest::newRow("un altro operatore: nulla cambia")
        << compilata << QStringList{record(Operatore, {{1, "1457"}})} << QStringList{record(Sede, {{1, "1457"}})}
        << "SELECT DenominazioneOp, DenominazioneSL FROM Domande" << Righe{{"VECCHIO", "SEDE VECCHIA"}};
}

void TestStadiAggiornamento::domande()
{
    QFETCH(QString, domanda);
    QFETCH(QStringList, oper);
    QFETCH(QStringList, compo);
    QFETCH(QString, query);
    QFETCH(Righe, dopo);
    ambiente_->esegui(domanda);
    // The stage receives the log's path and no other, so both files must be in place under these
    // names before the call. An empty list writes a file without records, which this stage
    // accepts, unlike the others.
    scrivi("oper.tx1", oper);
    scrivi("compo.tx1", compo);
    const QString log = ambiente_->percorso("AggiornaDB.LOG");

    QVERIFY(AggDomandeOper(log));
    QCOMPARE(contenuto(query), dopo);
    // With no blocked application there is nothing to report, and the log isn't even created.
    QVERIFY(!QFileInfo::exists(log));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// An application printed in final form keeps every column; one line per record that
// would have changed it, operators first, in the files' order and the applications'.
void TestStadiAggiornamento::righeDelLog()
{
    // Inserted out of order, so that the log shows 7 before 12 by sorting and not by order of
    // insertion. Number 30 is the one not printed in final form.
    for (const int numero : {12, 7, 30}) {
        ambiente_->esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, Componente, DenominazioneOp, "
                          "DomandaStampata) VALUES (?, 'D', 1203, ?, 1, 'VECCHIO', ?)",
                          {numero, numero, numero == 30 ? 0 : 1});
    }
    // The leading blank in " 1203" doesn't stop the match with operator 1203. Operator 1457 has no
    // application and so gives no line.
    scrivi("oper.tx1", {record(Operatore, {{1, " 1203"}}), record(Operatore, {{1, "1457"}})});
    scrivi("compo.tx1", {record(Sede)});
    const QString log = ambiente_->percorso("AggiornaDB.LOG");
    // Earlier content has to survive: the stage appends to the log.
    scriviFile(log, "riga di prima\r\n");

    QVERIFY(AggDomandeOper(log));

    // Compared as bytes, since the log is in Windows-1252: \xe8 is "è", one byte and not the two
    // of UTF-8. The space after it also ends the hex escape, which would otherwise take in
    // following hex digits.
    QCOMPARE(leggiFile(log),
             QByteArray("riga di prima\r\n"
                        "- Proposta N. 7 dell'Operatore D- 1203 non aggiornata perch\xe8 bloccata (stampata in "
                        "definitivo)\r\n"
                        "- Proposta N. 12 dell'Operatore D- 1203 non aggiornata perch\xe8 bloccata (stampata in "
                        "definitivo)\r\n"
                        "- Dati relativi alla sede legale della Proposta N. 7 dell'Operatore D-1203 non aggiornati "
                        "perch\xe8 bloccati (proposta sostituita o stampata in definitivo)\r\n"
                        "- Dati relativi alla sede legale della Proposta N. 12 dell'Operatore D-1203 non aggiornati "
                        "perch\xe8 bloccati (proposta sostituita o stampata in definitivo)\r\n"));
    // Number 30 was updated in the same run, so blocked applications don't stop the others.
    QCOMPARE(contenuto("SELECT NumDoma, DenominazioneOp, DenominazioneSL FROM Domande ORDER BY NumDoma"),
             (Righe{{7, "VECCHIO", QVariant()}, {12, "VECCHIO", QVariant()}, {30, "ISTITUTO NUOVO", "SEDE NUOVA"}}));
}

void TestStadiAggiornamento::fallimentiLascianoTutto_data()
{
    QTest::addColumn<Stadio>("stadio");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("titolo");
    // The texts are compared character by character, so the double space after "Errore" and the
    // order "\n\r" are part of what is expected.
    const QString operatori = "\n\rdurante il caricamento dei dati anagrafici dell' OPERATORE/I";
    const QString componenti = "\n\rdurante il caricamento dei dati anagrafici del COMPONENTE/I";
    const QString tipo = "Errore  13 --> Tipo non corrispondente";
    // The stage runs long after this function has returned, so the records are captured by value.
    // The file is written inside the stage because the environment that gives its path doesn't
    // exist before the row's init().
    const auto oper = [](const QStringList& righe) {
        return Stadio([righe](const Ambiente& a) {
            ScriviRigheFile(a.percorso("oper.tx1"), righe);
            return AggCorsiOper(a.percorso("oper.tx1"), "CorsiOper");
        });
    };
    const auto compo = [](const QString& tabella, const QStringList& righe) {
        return Stadio([tabella, righe](const Ambiente& a) {
            ScriviRigheFile(a.percorso("sedi.txt"), righe);
            return AggCorsiCompo(a.percorso("sedi.txt"), tabella);
        });
    };
    const auto domande = [](const QStringList& oper, const QStringList& compo) {
        return Stadio([oper, compo](const Ambiente& a) {
            ScriviRigheFile(a.percorso("oper.tx1"), oper);
            ScriviRigheFile(a.percorso("compo.tx1"), compo);
            return AggDomandeOper(a.percorso("AggiornaDB.LOG"));
        });
    };

    // 1203 is already in CorsiOper and is updated first; 1457 is new, and a new operator needs an
    // activity. The failure must also undo the update of 1203. On an existing operator the blank
    // would have been accepted.
    QTest::newRow("operatore nuovo senza attività")
        << oper({record(Operatore), record(Operatore, {{1, "1457"}, {12, ""}})}) << tipo + operatori
        << "Aggiornamento Base Dati - AggCorsiOper";
    QTest::newRow("numero di operatore non numerico") << oper({record(Operatore, {{1, "12a"}})}) << tipo + operatori
                                                     << "Aggiornamento Base Dati - AggCorsiOper";
    // A file that isn't there is an error with number and stage name, not the refusal given for a
    // file without records.
    QTest::newRow("file mancante") << Stadio([](const Ambiente& a) {
        return AggCorsiOperCorrisp(a.percorso("nessuno.tx1"), "CorsiOper");
    }) << "Errore  53 --> Impossibile trovare il file" + operatori
       << "Aggiornamento Base Dati - AggCorsiOperCorrisp";
    // Operator 77 is in the file but not in CorsiOper, so the search yields no row to read.
    QTest::newRow("corrispondenza di un operatore assente")
        << Stadio([](const Ambiente& a) {
               ScriviRigheFile(a.percorso("oper.tx1"), {record(Operatore, {{1, "77"}})});
               return AggCorsiOperCorrisp(a.percorso("oper.tx1"), "CorsiOper");
           })
        << "Errore  3021 --> BOF o EOF è True oppure il record corrente è stato eliminato. L'operazione richiesta "
           "richiede un record corrente." + operatori
        << "Aggiornamento Base Dati - AggCorsiOperCorrisp";
    // Seat 5 is valid and comes first: its insertion, in CorsiCompo and in the copy, has to
    // disappear when "x" fails.
    QTest::newRow("sede non numerica, dopo una buona")
        << compo("CorsiCompo", {record(Sede, {{2, "5"}}), record(Sede, {{2, "x"}})}) << tipo + componenti
        << "Aggiornamento Base Dati - AggCorsiCompo";
    // The slash follows 260 digits, so its position is 261, over the limit of 255. The stage stops
    // with an overflow instead of cutting the number.
    QTest::newRow("barra oltre il 255° carattere")
        << compo("PromotoriSostenitori_Compo", {record(SedeSoggetto, {{11, QString(260, '1') + "/1"}})})
        << "Errore  6 --> Overflow" + componenti << "Aggiornamento Base Dati - AggCorsiCompo";
    // The operator's record is good and would fill application 5; the blank seat number then
    // undoes that as well. The message speaks of operators even though the bad record is a seat.
    QTest::newRow("domande: sede non numerica")
        << domande({record(Operatore)}, {record(Sede, {{2, ""}})}) << tipo + operatori
        << "Aggiornamento Base Dati - AggDomandeOper";
    // Application 6 belongs to 1457 and has no activity, and the file's is blank, so there is no
    // number to write. With an activity already in the application the blank would do no harm.
    QTest::newRow("domande: attività mancante in domanda e file")
        << domande({record(Operatore, {{1, "1457"}, {12, ""}})}, {}) << tipo + operatori
        << "Aggiornamento Base Dati - AggDomandeOper";
    // The file is written first so that the closed connection is the sole cause of failure.
    QTest::newRow("connessione chiusa") << Stadio([](const Ambiente& a) {
        ScriviRigheFile(a.percorso("oper.tx1"), {record(Operatore)});
        CorsiDB().Close();
        return AggCorsiOper(a.percorso("oper.tx1"), "CorsiOper");
    }) << "Errore  3709 --> Impossibile utilizzare una connessione chiusa o non valida in questo contesto." + operatori
       << "Aggiornamento Base Dati - AggCorsiOper";
}

// One box, false, and not a row of the stage is left.
void TestStadiAggiornamento::fallimentiLascianoTutto()
{
    QFETCH(Stadio, stadio);
    QFETCH(QString, testo);
    QFETCH(QString, titolo);
    // Gives the stages an existing operator to modify and two applications, 5 and 6, to fill: with
    // empty tables, part of the rollback would have nothing to prove.
    ambiente_->esegui(OperatoreVecchio);
    ambiente_->esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, Componente) VALUES (5, 'D', 1203, "
                      "1, 1), (6, 'D', 1457, 1, 1)");
    QMap<QString, Righe> prima;
    for (const QString& tabella : Tabelle)
        prima[tabella] = contenuto("SELECT * FROM " + tabella);
    // The answer has to be queued before the stage runs, because the box appears during the call.
    DialoghiScriptati::accoda(vbOK);

    QVERIFY(!stadio(*ambiente_));

    // The whole list is compared, so a second box, or one with another text, title or icon, fails
    // the row.
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{{"MsgBox", testo, titolo, vbCritical}}));
    // The row with the closed connection leaves nothing to read from; reopening makes the
    // comparison below possible.
    if (!CorsiDB().aperta())
        ambiente_->apriDB();
    // Checked before the tables: on the same connection a transaction left open could show rows
    // that look right but aren't settled.
    QVERIFY(!CorsiDB().inTransazione());
    for (const QString& tabella : Tabelle)
        QCOMPARE(contenuto("SELECT * FROM " + tabella), prima[tabella]);
}

void TestStadiAggiornamento::fileSenzaRecord_data()
{
    QTest::addColumn<Stadio>("stadio");
    QTest::addColumn<QString>("testo");
    // Shared by the two stages that read oper.tx1. The text names Oper.TX1 whatever the file
    // passed is called, here vuoto.tx1.
    const QString operatori = "ATTENZIONE: il file Oper.TX1 contenente le anagrafiche degli Operatori da aggiornare "
                              "risulta vuoto. Impossibile continuare l'operazione di aggiornamento.";
    QTest::newRow("operatori") << Stadio([](const Ambiente& a) {
        return AggCorsiOper(a.percorso("vuoto.tx1"), "CorsiOper");
    }) << operatori;
    QTest::newRow("corrispondenza") << Stadio([](const Ambiente& a) {
        return AggCorsiOperCorrisp(a.percorso("vuoto.tx1"), "CorsiOper");
    }) << operatori;
    QTest::newRow("sedi") << Stadio([](const Ambiente& a) {
        return AggCorsiCompo(a.percorso("vuoto.tx1"), "CorsiCompo");
    }) << "ATTENZIONE: il file Compo.TX1 contenente le anagrafiche dei Componenti da aggiornare risulta vuoto. "
          "Impossibile continuare l'operazione di aggiornamento.";
    // The same function as the row above: the destination table alone selects the message, which
    // names Componenti.txt instead of Compo.TX1.
    QTest::newRow("sedi dei soggetti") << Stadio([](const Ambiente& a) {
        return AggCorsiCompo(a.percorso("vuoto.tx1"), "PromotoriSostenitori_Compo");
    }) << "ATTENZIONE: il file Componenti.txt contenente le anagrafiche dei Componenti dei soggetti Promotosi "
          "Sostenitori da aggiornare risulta vuoto. Impossibile continuare l'operazione di aggiornamento.";
}

// Blank lines are no records either.
void TestStadiAggiornamento::fileSenzaRecord()
{
    QFETCH(Stadio, stadio);
    QFETCH(QString, testo);
    // Two lines, one empty and one of two spaces: the file exists and isn't zero bytes long, so a
    // check on its size alone would let it through.
    scrivi("vuoto.tx1", {"", "  "});
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(!stadio(*ambiente_));
    // The title lacks the stage's name, which the errors carry after a dash: that is how a refusal
    // differs from a failure.
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", testo, "Aggiornamento Base Dati", vbCritical}}));
}

// Generates main(), which runs the private slots as tests. The .moc include after it is required
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestStadiAggiornamento)
#include "tst_stadiaggiornamento.moc"
