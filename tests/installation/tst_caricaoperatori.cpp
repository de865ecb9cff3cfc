// The loaders of oper.tx1 and compo.tx1: the rule of every field, the rows they write in
// the operators' tables and in the registry of promoting subjects, the progress labels,
// and the failures that end the program leaving no operator behind.
#include "Ambiente.h"
#include "Avvio.h"
#include "CaricaOperatori.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RegoleAnagrafiche.h"
#include "TestoWin1252.h"

#include <QLabel>
#include <QtTest>

using DialoghiScriptati::Finestra;

namespace {

// Picks which loader a data row drives: carica() maps it to a file name, a loader and a target
// table, and the tests below also use it to choose the base record and the expected message
// ending.
enum class FileAnagrafico { Operatori, Componenti };

const QString TitoloCaricamento = QStringLiteral("Installazione Base Dati");

// A valid oper.tx1 record of 13 fields, indexed 0 to 12. The data tables refer to fields by these
// positions: 1 is the operator's number, 8 the birth date as ddmmyyyy, 12 the economic activity.
// Inserting a field here shifts the index used by the rows below.
QStringList recordOperatore()
{
    return {"D",           "1203",           "ISTITUTO VALDESSANA", "01", "80412350936", "BRENTANI MARCO",
            "CASTELMORENA", "CQ",            "14031962",            "CQ", "0112233",     "1998",
            "101"};
}

// A valid compo.tx1 record of 16 fields, indexed 0 to 15, for seat 1 of the same operator D 1203.
// Telephone (9) and fax (11) carry the prefix before a slash, while fields 8 and 10 hold the
// prefix alone.
QStringList recordComponente()
{
    return {"D",         "1203", "1",           "SL",   "SEDE LEGALE", "903001", "38510", "VIA DEI TIGLI 12",
            "0462",      "0462/510234", "0462", "0462/510235", "3",    "",       "",      "101"};
}

// Builds one line in the files' format: {"D", "1203"} becomes #D#,#1203#, and an empty field
// becomes ##. Nothing is escaped, so a value holding #,# would read as two fields.
QString riga(const QStringList& campi)
{
    return "#" + campi.join("#,#") + "#";
}

// Takes the list by value, so the base record stays intact for the next data row. The index must
// already exist in the list, because assigning through it does not make the list grow.
QString conCampo(QStringList campi, int k, const QString& testo)
{
    campi[k] = testo;
    return riga(campi);
}

// There is no WHERE clause, so the result is meaningful just when the table holds a single row;
// regoleDeiCampi() checks that count before calling it. The names are joined into the SQL because
// identifiers cannot be bound as parameters.
QVariant valore(const QString& tabella, const QString& colonna)
{
    return CorsiDB().Scalare("SELECT " + colonna + " FROM " + tabella);
}

qint64 righe(const QString& tabella)
{
    return CorsiDB().Scalare("SELECT COUNT(*) FROM " + tabella).toLongLong();
}

} // namespace

// QtTest keeps the column values of its data tables by meta-type, so the enum is declared to that
// system. The macro specialises a Qt template and therefore stands at global scope, after the
// unnamed namespace is closed.
Q_DECLARE_METATYPE(FileAnagrafico)

class TestCaricaOperatori : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // QtTest pairs a slot with the one of the same name ending in _data and runs it once for each
    // row that one adds, with init() and cleanup() around each run.
    void regoleDeiCampi_data();
    void regoleDeiCampi();
    void righeComplete();
    void registroEsistenteConservaLeAltreColonne();
    void estraiDopoBarra_data();
    void estraiDopoBarra();
    void recordNonValidoFermaIlProgramma_data();
    void recordNonValidoFermaIlProgramma();
    void fileVuotoFermaIlProgramma_data();
    void fileVuotoFermaIlProgramma();
    void righeVuoteNonSonoRecord();
    void nellaTransazioneDelChiamante();

private:
    QString scrivi(const QString& nome, const QStringList& righe);
    void carica(FileAnagrafico file, const QStringList& righe);

    std::unique_ptr<Ambiente> ambiente_;
};

// Gives each test function, and each data row of it, a newly made environment with its database
// open. The exact row counts below rely on starting without operators or seats.
void TestCaricaOperatori::init()
{
    ambiente_ = std::make_unique<Ambiente>();
    ambiente_->apriDB();
}

// Also runs after a failed check. ScaricaAvvio() comes first so that it runs while the environment
// still exists; the next test then starts without label texts left by this one.
void TestCaricaOperatori::cleanup()
{
    ScaricaAvvio();
    ambiente_.reset();
}

// Returns the full path because the loaders take a path, and righeComplete() compares that same
// path with the file label.
QString TestCaricaOperatori::scrivi(const QString& nome, const QStringList& righe)
{
    const QString percorso = ambiente_->percorso(nome);
    ScriviRigheFile(percorso, righe);
    return percorso;
}

// The second argument of each loader is the table name, which also appears in the progress label.
// The registry table is not passed: the loaders write to it as well, as the checks on
// PromotoriSostenitori_Oper and PromotoriSostenitori_Compo show.
void TestCaricaOperatori::carica(FileAnagrafico file, const QStringList& righe)
{
    if (file == FileAnagrafico::Operatori)
        CaricaOperatori(scrivi("oper.tx1", righe), "CorsiOper");
    else
        CaricaComponenti(scrivi("compo.tx1", righe), "CorsiCompo");
}

// Each row replaces one field of a valid record and names the table and column where the result
// must appear. Values are streamed in the order of the columns and with their exact types, or
// QtTest aborts the run.
void TestCaricaOperatori::regoleDeiCampi_data()
{
    QTest::addColumn<FileAnagrafico>("file");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<QString>("colonna");
    QTest::addColumn<QVariant>("atteso");
    const auto op = FileAnagrafico::Operatori;
    const auto se = FileAnagrafico::Componenti;
    // Two spaces, 99 A and a B make 102 characters. Cutting to 100 leaves the two spaces and 98 A,
    // and trimming gives 98 A. Trimming first would have kept 99 A and the B, so the expected
    // value proves the order.
    const QString lungo = "  " + QString(99, 'A') + "B";

    // Widths: the cut comes first, so leading spaces count against the width.
    QTest::newRow("nome: taglio a 100, poi spazi") << op << 2 << lungo << "CorsiOper" << "Denominazione"
                                                   << QVariant(QString(98, 'A'));
    QTest::newRow("nome nel registro") << op << 2 << lungo << "PromotoriSostenitori_Oper" << "Denominazione"
                                       << QVariant(QString(98, 'A'));
    // A space and 16 letters are 17 characters: the cut to 16 drops the P, then the space goes,
    // leaving the 15 letters A to O.
    QTest::newRow("codice fiscale: 16") << op << 4 << " ABCDEFGHIJKLMNOP" << "CorsiOper" << "CodFisc"
                                        << QVariant("ABCDEFGHIJKLMNO");
    QTest::newRow("gruppo: 1") << op << 0 << "DX" << "CorsiOper" << "GrupOpe" << QVariant("D");
    QTest::newRow("tipo: 2 nel registro") << op << 3 << "012" << "PromotoriSostenitori_Oper" << "TipoOper"
                                          << QVariant("01");
    QTest::newRow("rappresentante: spazi tolti") << op << 5 << "  BRENTANI  " << "CorsiOper" << "LegNome"
                                                 << QVariant("BRENTANI");
    QTest::newRow("anno camera: 4") << op << 11 << "19981" << "CorsiOper" << "AnnoCCIAA" << QVariant("1998");
    // The birth date: characters 1-2, 3-4 and 5-8, each without its spaces.
    QTest::newRow("nascita: giorno") << op << 8 << " 1 31962" << "CorsiOper" << "LegGGNasc" << QVariant("1");
    // In " 1 31962" the pieces are " 1", " 3" and "1962", stored as 1, 3 and 1962 once their
    // spaces are removed.
    QTest::newRow("nascita: mese") << op << 8 << " 1 31962" << "CorsiOper" << "LegMMNasc" << QVariant("3");
    QTest::newRow("nascita: anno") << op << 8 << " 1 31962" << "CorsiOper" << "LegAAAANasc" << QVariant("1962");
    // A date that is too short is no error: "140" splits into "14", "0" and nothing, so the month
    // is 0 and the year an empty string.
    QTest::newRow("nascita corta: mese") << op << 8 << "140" << "CorsiOper" << "LegMMNasc" << QVariant("0");
    QTest::newRow("nascita corta: anno") << op << 8 << "140" << "CorsiOper" << "LegAAAANasc" << QVariant("");
    // Strict numbers, read the Italian way.
    QTest::newRow("operatore con spazi") << op << 1 << " 1457 " << "CorsiOper" << "Operatore" << QVariant(1457);
    QTest::newRow("operatore nel registro") << op << 1 << "1457" << "PromotoriSostenitori_Oper" << "Operatore"
                                            << QVariant(1457);
    // The dot is a thousands separator here, so 1.205 is read as 1205. The ATECO code further down
    // treats it differently.
    QTest::newRow("attività con migliaia") << op << 12 << "1.205" << "CorsiOper" << "AttEcono" << QVariant(1205);
    QTest::newRow("sede: numero") << se << 2 << "32767" << "CorsiCompo" << "Componente" << QVariant(32767);
    QTest::newRow("sede nel registro") << se << 2 << "7" << "PromotoriSostenitori_Compo" << "Componente"
                                       << QVariant(7);

    // Telephone and fax: the number after the last "/", 20 characters in the seats, 10 in the registry.
    const QString telefonoLungo = "0462 / 51023456789012345678901";
    // The text after the slash is " 510234 ", whose spaces are removed. Without a slash the whole
    // text is kept and trimmed, with its inner space left in place, as the next row shows.
    QTest::newRow("telefono dopo la barra") << se << 9 << "0462/ 510234 " << "CorsiCompo" << "Tel"
                                            << QVariant("510234");
    QTest::newRow("telefono senza barra") << se << 9 << " 0462 510234 " << "CorsiCompo" << "Tel"
                                          << QVariant("0462 510234");
    QTest::newRow("telefono: ultima barra") << se << 9 << "04/62/ 99" << "CorsiCompo" << "Tel" << QVariant("99");
    // After the slash come a space and 23 digits, and 20 digits are expected. The space is
    // therefore removed before the cut, the opposite of the name's order: cutting first would
    // leave 19 digits.
    QTest::newRow("telefono: 20 nelle sedi") << se << 9 << telefonoLungo << "CorsiCompo" << "Tel"
                                             << QVariant("51023456789012345678");
    QTest::newRow("telefono: 10 nel registro") << se << 9 << telefonoLungo << "PromotoriSostenitori_Compo"
                                               << "Tel" << QVariant("5102345678");
    QTest::newRow("fax: 20 nelle sedi") << se << 11 << telefonoLungo << "CorsiCompo" << "Fax"
                                        << QVariant("51023456789012345678");
    QTest::newRow("fax: 10 nel registro") << se << 11 << "0462/ 510235" << "PromotoriSostenitori_Compo" << "Fax"
                                          << QVariant("510235");
    QTest::newRow("prefisso: solo nel registro") << se << 8 << "04621" << "PromotoriSostenitori_Compo" << "Pref"
                                                 << QVariant("0462");
    // The seats table has a Pref column too, but the loader leaves it as an empty string although
    // the file carries the prefix. The value goes to the registry instead.
    QTest::newRow("prefisso: non nelle sedi") << se << 8 << "0462" << "CorsiCompo" << "Pref" << QVariant("");
    QTest::newRow("prefisso fax: 10") << se << 10 << "0462" << "PromotoriSostenitori_Compo" << "PrefFax"
                                      << QVariant("0462");
    // Leading values: never an error.
    QTest::newRow("quartiere: cifre e lettera") << se << 12 << "12A" << "CorsiCompo" << "Cod_Quartiere"
                                                << QVariant(12);
    QTest::newRow("quartiere vuoto") << se << 12 << "" << "CorsiCompo" << "Cod_Quartiere" << QVariant(0);
    QTest::newRow("quartiere senza cifre") << se << 12 << "XY" << "CorsiCompo" << "Cod_Quartiere" << QVariant(0);
    // The lenient reading takes the dot as a decimal point: 101.6 rounds to 102. The strict
    // reading of the operator's activity would see a thousands separator in the same place.
    QTest::newRow("ateco arrotondato") << se << 15 << " 101.6 " << "CorsiCompo" << "ID_ATECO_2007"
                                       << QVariant(102);
    QTest::newRow("ateco vuoto nel registro") << se << 15 << "" << "PromotoriSostenitori_Compo" << "ID_ATECO_2007"
                                              << QVariant(0);
    QTest::newRow("città estera nelle sedi") << se << 14 << "NOVAGRAD" << "CorsiCompo" << "CittaEstero"
                                             << QVariant("NOVAGRAD");
    QTest::newRow("città estera nel registro") << se << 14 << "NOVAGRAD" << "PromotoriSostenitori_Compo"
                                               << "CittaEstero" << QVariant("NOVAGRAD");
    QTest::newRow("stato estero: 30") << se << 13 << QString(31, 'S') << "CorsiCompo" << "StatoEstero"
                                      << QVariant(QString(30, 'S'));
    // A space and 50 V are 51 characters; the cut to 50 loses one V and trimming loses the space,
    // so 49 remain.
    QTest::newRow("indirizzo: 50") << se << 7 << " " + QString(50, 'V') << "PromotoriSostenitori_Compo"
                                   << "Indirizzo" << QVariant(QString(49, 'V'));
    QTest::newRow("cap: 5") << se << 6 << "385101" << "CorsiCompo" << "Cap" << QVariant("38510");
    QTest::newRow("comune: 6") << se << 5 << "9030011" << "CorsiCompo" << "CodComune" << QVariant("903001");
}

// Loads a file of one record. For the seats no operator is loaded beforehand, so this also shows
// that a seat can be written without its operator's row.
void TestCaricaOperatori::regoleDeiCampi()
{
    QFETCH(FileAnagrafico, file);
    QFETCH(int, campo);
    QFETCH(QString, testo);
    QFETCH(QString, tabella);
    QFETCH(QString, colonna);
    QFETCH(QVariant, atteso);
    const QStringList record = file == FileAnagrafico::Operatori ? recordOperatore() : recordComponente();
    carica(file, {conCampo(record, campo, testo)});

    QCOMPARE(righe(tabella), 1);
    const QVariant letto = valore(tabella, colonna);
    // The type of the expected value selects the comparison: integers by number, the rest as text.
    if (atteso.typeId() == QMetaType::Int)
        QCOMPARE(letto.toLongLong(), atteso.toLongLong());
    else
        QCOMPARE(letto.toString(), atteso.toString());
    // A null converts to an empty text and would pass the comparison above, so this separate check
    // is what requires an empty field to be stored as an empty value.
    QVERIFY(!letto.isNull());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The columns the files do not carry, every line a row, and the progress labels.
void TestCaricaOperatori::righeComplete()
{
    QStringList secondo = recordOperatore();
    // A different number is needed: the same group and operator twice in one file is an error, as
    // the row "operatore già presente" shows.
    secondo[1] = "1457";
    // The second line has spaces around it, which must not disturb the reading of its first and
    // last fields.
    CaricaOperatori(scrivi("oper.tx1", {riga(recordOperatore()), "  " + riga(secondo) + "  "}), "CorsiOper");
    const RisultatoQuery operatore = CorsiDB().Seleziona("SELECT * FROM CorsiOper WHERE Operatore = 1203");
    QCOMPARE(operatore.righe.size(), 1);
    // The 13 fields fill 15 columns, because the birth date is split into day, month and year. The
    // month stays "03", so it is kept as text. The last seven values, a zero and six empty
    // strings, do not come from the file. The comparison goes by position and depends on the
    // table's column order.
    const QVariantList attesi = {"D",  "1203", "ISTITUTO VALDESSANA", "01", "80412350936", "BRENTANI MARCO",
                                 "CASTELMORENA", "CQ", "14", "03", "1962", "CQ", "0112233", "1998", "101", "0",
                                 "",   "",     "",   "",   "",   ""};
    for (int i = 0; i < attesi.size(); ++i) {
        QCOMPARE(operatore.righe[0][i].toString(), attesi[i].toString());
        QVERIFY2(!operatore.righe[0][i].isNull(), qPrintable(operatore.colonne[i]));
    }
    QCOMPARE(righe("CorsiOper"), 2);
    QCOMPARE(righe("PromotoriSostenitori_Oper"), 2);
    QCOMPARE(FormAvvio().lblTabe()->text(), QStringLiteral("CorsiOper"));

    CaricaComponenti(scrivi("compo.tx1", {riga(recordComponente())}), "CorsiCompo");
    const RisultatoQuery sede = CorsiDB().Seleziona(
        "SELECT Email, Riferimento, PEC, Pref, PrefFax, Cod_Quartiere, Denominazione FROM CorsiCompo");
    QCOMPARE(sede.righe.size(), 1);
    // Pref and PrefFax are empty here even though the record carries 0462 in both fields; the
    // registry row checked below holds the prefix.
    QCOMPARE(sede.righe[0], (QVariantList{"", "", "", "", "", 3, "SEDE LEGALE"}));
    const RisultatoQuery registro =
        CorsiDB().Seleziona("SELECT Email, Riferimento, Pref, PrefFax FROM PromotoriSostenitori_Compo");
    QCOMPARE(registro.righe.size(), 1);
    // On a new registry row the loader leaves Email null but writes Riferimento. The same
    // difference decides what survives in registroEsistenteConservaLeAltreColonne().
    QVERIFY(registro.righe[0][0].isNull());
    QCOMPARE(registro.righe[0][1].toString(), QString());
    QCOMPARE(registro.righe[0][2].toString(), QStringLiteral("0462"));

    QCOMPARE(FormAvvio().lblFile()->text(), ambiente_->percorso("compo.tx1"));
    QCOMPARE(FormAvvio().lblTabe()->text(), QStringLiteral("CorsiCompo"));
    // The counter belongs to the file being loaded: it shows 1, not 3, after the two operators
    // loaded before.
    QCOMPARE(FormAvvio().lblNRec()->text(), QStringLiteral("1"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// A subject the registry holds already keeps the columns the files do not carry.
void TestCaricaOperatori::registroEsistenteConservaLeAltreColonne()
{
    ambiente_->esegui("INSERT INTO PromotoriSostenitori_Oper VALUES ('D', 1203, 'VECCHIO', 'XX', 'CF', 7, 3)");
    ambiente_->esegui("INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, Denominazione, Tel, "
                      "Email, Riferimento) VALUES ('D', 1203, 1, 'VECCHIA', '1', 'sede@esempio.it', 'ROSSI')");
    carica(FileAnagrafico::Operatori, {riga(recordOperatore())});
    carica(FileAnagrafico::Componenti, {riga(recordComponente())});

    // Name, type and tax code are replaced by the file's values, while the 7 and the 3 inserted
    // above remain.
    QCOMPARE(CorsiDB().Seleziona("SELECT * FROM PromotoriSostenitori_Oper").righe,
             (QList<QVariantList>{{"D", 1203, "ISTITUTO VALDESSANA", "01", "80412350936", 7, 3}}));
    const RisultatoQuery sede = CorsiDB().Seleziona(
        "SELECT Denominazione, Tel, Email, Riferimento FROM PromotoriSostenitori_Compo");
    // Riferimento is the exception to the rule of kept columns: ROSSI is overwritten with an empty
    // string, while the e-mail address stays.
    QCOMPARE(sede.righe, (QList<QVariantList>{{"SEDE LEGALE", "510234", "sede@esempio.it", ""}}));
}

void TestCaricaOperatori::estraiDopoBarra_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso"); // null: error 6
    QTest::newRow("vuoto") << "" << "";
    QTest::newRow("barra finale") << "0462/ " << "";
    // After 254 letters the slash is character 255, the last position accepted. One letter more
    // puts it at 256 and the call fails with an overflow.
    QTest::newRow("barra al 255° carattere") << QString(254, 'x') + "/ 12" << "12";
    QTest::newRow("barra oltre il 255°") << QString(255, 'x') + "/12" << QString();
}

void TestCaricaOperatori::estraiDopoBarra()
{
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    // The test must be for null, not for empty: an empty string is a valid expected result, as in
    // the first two rows, and a null one stands for the error.
    if (!atteso.isNull()) {
        QCOMPARE(EstraiDopoBarra(testo), atteso);
        return;
    }
    try {
        EstraiDopoBarra(testo);
        // Reached when no error was thrown. QFAIL records the failure and returns, so a missing
        // exception cannot pass unnoticed.
        QFAIL("nessun errore");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrOverflow);
    }
}

// Each row gives one bad line and the beginning of the message it must cause, after the word
// "Errore". Where the text stops at the arrow, the description that follows is not checked.
void TestCaricaOperatori::recordNonValidoFermaIlProgramma_data()
{
    QTest::addColumn<FileAnagrafico>("file");
    QTest::addColumn<QString>("rigaErrata");
    QTest::addColumn<QString>("errore");
    const auto op = FileAnagrafico::Operatori;
    const auto se = FileAnagrafico::Componenti;
    const QString tipo = "13 --> Tipo non corrispondente";
    QTest::newRow("operatore vuoto") << op << conCampo(recordOperatore(), 1, "") << tipo;
    // The strict reading refuses the whole value for one letter, whereas the district code accepts
    // 12A as 12.
    QTest::newRow("operatore non numerico") << op << conCampo(recordOperatore(), 1, "12a") << tipo;
    QTest::newRow("attività vuota") << op << conCampo(recordOperatore(), 12, " ") << tipo;
    // The bad line is the same as the valid one the test puts before it, so it is the second
    // insertion that collides.
    QTest::newRow("operatore già presente") << op << riga(recordOperatore())
                                            << "-2147467259 --> Errore definito dall'applicazione o dall'oggetto\n";
    // The 13 valid fields and 39 more make 52, which gives error 9.
    QTest::newRow("52 campi") << op << riga(recordOperatore() + QStringList(39, "X")) << "9 --> ";
    QTest::newRow("sede vuota") << se << conCampo(recordComponente(), 2, "") << tipo;
    QTest::newRow("operatore della sede vuoto") << se << conCampo(recordComponente(), 1, "") << tipo;
    // 2147483648 is one more than the largest signed 32-bit number, so the result is error 6 and
    // not a type mismatch.
    QTest::newRow("sede oltre 32 bit") << se << conCampo(recordComponente(), 2, "2147483648") << "6 --> ";
    QTest::newRow("barra oltre il 255°") << se << conCampo(recordComponente(), 9, QString(260, '1') + "/1")
                                         << "6 --> Overflow";
}

// The message, and nothing of the file stays: its rows are rolled back and the operators go.
void TestCaricaOperatori::recordNonValidoFermaIlProgramma()
{
    QFETCH(FileAnagrafico, file);
    QFETCH(QString, rigaErrata);
    QFETCH(QString, errore);
    QStringList altro = recordOperatore();
    altro[1] = "1457";
    // An operator loaded earlier, successfully and from another file, shows how far the clean-up
    // goes: the later failure removes it from CorsiOper too, but not from the registry.
    CaricaOperatori(scrivi("operatori.tx1", {riga(altro)}), "CorsiOper");
    // A valid line precedes the bad one so that something has already been written when the load
    // fails and the rollback has a row to undo.
    const QStringList valida = {riga(file == FileAnagrafico::Operatori ? recordOperatore() : recordComponente())};

    // The answer is queued before the load because the loader shows its message box before it
    // throws FineProgramma.
    DialoghiScriptati::accoda(vbOK);
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, carica(file, valida + QStringList{rigaErrata}));

    const Finestra f = DialoghiScriptati::ultima();
    QCOMPARE(f.titolo, TitoloCaricamento);
    QCOMPARE(f.stile, vbCritical);
    QVERIFY2(f.testo.startsWith("Errore " + errore), qPrintable(f.testo));
    QVERIFY2(f.testo.endsWith(file == FileAnagrafico::Operatori
                                  ? "\n\rdurante il caricamento dei dati anagrafici dell' OPERATORE/I"
                                  : "\n\rdurante il caricamento dei dati anagrafici dei COMPONENTI"),
             qPrintable(f.testo));
    // The tables are read after the program's end, so the database is reopened if the failure left
    // it closed.
    if (!CorsiDB().aperta())
        ambiente_->apriDB();
    QCOMPARE(righe("CorsiOper"), 0);
    QCOMPARE(righe("CorsiCompo"), 0);
    QCOMPARE(righe("PromotoriSostenitori_Compo"), 0);
    QCOMPARE(righe("PromotoriSostenitori_Oper"), 1); // the operator of the earlier load
}

// An empty operators file leaves the operator already present, while an empty seats file removes
// it: hence 1 and 0 in operatoriDopo. The counts are written as qint64(1) because a plain 1 would
// be an int and would not match the column's type. Lines of spaces count as no record at all.
void TestCaricaOperatori::fileVuotoFermaIlProgramma_data()
{
    QTest::addColumn<FileAnagrafico>("file");
    QTest::addColumn<QString>("soggetto");
    QTest::addColumn<qint64>("operatoriDopo");
    QTest::addColumn<QStringList>("righeFile");
    QTest::newRow("operatori") << FileAnagrafico::Operatori << "OPERATORE" << qint64(1) << QStringList{};
    QTest::newRow("sedi") << FileAnagrafico::Componenti << "COMPONENTE" << qint64(0) << QStringList{};
    QTest::newRow("operatori, solo righe vuote") << FileAnagrafico::Operatori << "OPERATORE" << qint64(1)
                                                 << QStringList{"", "   ", ""};
}

void TestCaricaOperatori::fileVuotoFermaIlProgramma()
{
    QFETCH(FileAnagrafico, file);
    QFETCH(QString, soggetto);
    QFETCH(qint64, operatoriDopo);
    QFETCH(QStringList, righeFile);
    // This operator is there before the load; whether it survives is what tells the two loaders
    // apart.
    ambiente_->esegui("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('D', 1)");
    DialoghiScriptati::accoda(vbOK);
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, carica(file, righeFile));

    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const Finestra f = DialoghiScriptati::ultima();
    QCOMPARE(f.testo, "ATTENZIONE: non è presente alcun " + soggetto
                          + " da caricare nella base dati.\n\rImpossibile utilizzare il programma.");
    QCOMPARE(f.titolo, TitoloCaricamento);
    QCOMPARE(f.stile, vbCritical);
    // Here the database must be closed when the program ends, so it is reopened before counting.
    QVERIFY(!CorsiDB().aperta());
    ambiente_->apriDB();
    QCOMPARE(righe("CorsiOper"), operatoriDopo);
}

// Blank lines, a last one included, are passed over and not counted.
void TestCaricaOperatori::righeVuoteNonSonoRecord()
{
    QStringList secondo = recordOperatore();
    secondo[1] = "1457";
    // Five lines, three of them blank, give two rows and a counter of 2.
    carica(FileAnagrafico::Operatori, {"", riga(recordOperatore()), "   ", riga(secondo), ""});
    QCOMPARE(righe("CorsiOper"), 2);
    QCOMPARE(FormAvvio().lblNRec()->text(), QStringLiteral("2"));
    carica(FileAnagrafico::Componenti, {riga(recordComponente()), "\t"});
    QCOMPARE(righe("CorsiCompo"), 1);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// Inside the caller's transaction a failed load undoes its own rows only, and the
// transaction stays the caller's to end.
void TestCaricaOperatori::nellaTransazioneDelChiamante()
{
    // Never confirmed, so its destructor undoes everything when the test ends, before cleanup()
    // removes the environment.
    Transazione delChiamante(CorsiDB());
    ambiente_->esegui("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('D', 1)");
    DialoghiScriptati::accoda(vbOK);
    // The first line is valid and gets written; the second has two fields and an operator that is
    // not a number, so the load fails with one row to undo.
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma,
                             carica(FileAnagrafico::Operatori, {riga(recordOperatore()), "#D#,#x#"}));

    QVERIFY(CorsiDB().inTransazione());
    // The caller's operator D 1 is still there and 1203 is gone. Without an outer transaction a
    // failed load empties CorsiOper, as recordNonValidoFermaIlProgramma() checks; here the
    // operators written by the caller are left to it.
    QCOMPARE(CorsiDB().Seleziona("SELECT GrupOpe, Operatore FROM CorsiOper").righe,
             (QList<QVariantList>{{"D", 1}}));
    QCOMPARE(righe("PromotoriSostenitori_Oper"), 0);
}

// Supplies main(). The .moc file is included after it because the class with Q_OBJECT is declared
// in this .cpp and not in a header.
QTEST_MAIN(TestCaricaOperatori)
#include "tst_caricaoperatori.moc"
