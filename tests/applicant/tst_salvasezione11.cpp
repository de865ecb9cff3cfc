// Section 1.1's save: the application row and then the operator's registry row with the
// values as the controls hold them; rows that another workstation deleted; a database
// that another workstation holds, from the start or from the registry step on; the exit's
// question; the DEBUG switch's bounded retries.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "Operator.h"
#include "RigaComando.h"
#include "ScatoleAccesso.h"
#include "ScritturaAltrui.h"
#include "Sezione11Prova.h"
#include "SoggettoProponente.h"
#include "Stato.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest>

#include <optional>
#include <sqlcipher/sqlite3.h>

using DialoghiScriptati::Finestra;
using namespace Sezione11Prova;

namespace {

// A complete previous application, with 028 for the province of Padova. Tests load it to see that
// a save or a re-insert carries these columns along untouched.
const QVariantMap BloccoPrecedente = {{"A_DomPrece", "12"}, {"A_GGPrece", "01"},     {"A_MMPrece", "02"},
                                      {"A_AAAAPrece", "2015"}, {"A_DomPROV", "028"}, {"A_Direttiva", "BANDO"},
                                      {"A_AnnoDirettiva", "2015"}};

// The notice that comes when the application row is gone and is not put back; the window closes
// after it.
const Finestra NessunOperatore{"MsgBox", "Nessun Operatore  \nImpossibile gestire la corvalde", "Sezione 1 - Operatore",
                               vbExclamation};

// The Retry/Cancel box for a missing current record, the form in which a lost registry row reaches
// the user.
const Finestra RegistroMancante = RiprovaOAnnulla(ErrNessunRecordCorrente);

// The values the window shows for every box it writes, each of its own.
void riempi(QWidget& f)
{
    // Outer blanks and lower-case letters are deliberate: a save that trimmed or changed the case
    // of what was typed would fail the comparison.
    const QList<std::pair<const char*, const char*>> caselle = {
        {"txtLegNome", " BIANCHI LUCA "}, {"txtcomleg", "PADOVA"},      {"txtProvLeg", "PD"},
        {"txtGGLeg", "07"},               {"txtMMLeg", "08"},           {"txtAAAALeg", "1981"},
        {"txtContIBAN", "it00a"},         {"txtDesBanca", "BANCA DUE"}, {"txtContAge", "9"},
        {"txtIndirAge", "VIA DUE"},       {"txtNumCC", "cc9"},          {"txtIntCC", "INTESTATARIO"},
        {"txtProvCC", "PD"},              {"txtCodCC", "765"},          {"txtAnnCC", "2001"}};
    for (const auto& [nome, testo] : caselle)
        casella(f, nome)->setText(testo);
    controllo<QPlainTextEdit>(f, "txtDenomi")->setPlainText("ENTE NUOVO ");
    // Indexes count the empty entry as 0, so 2 is type 02 and seat 2, while 1 in cmbAEco is the
    // entry shown as 01.1, whose stored code is 3.
    controllo<QComboBox>(f, "cmbTOper")->setCurrentIndex(2);
    controllo<QComboBox>(f, "cmbCorrispondenza")->setCurrentIndex(2);
    controllo<QComboBox>(f, "cmbAEco")->setCurrentIndex(1);
    spunta(f, "ChkATS")->setChecked(true);
}

// The 21 columns that have the same name in both tables; the denomination, named differently in
// each, makes 22. GrupOpe, Operatore and CodFisc are not touched by riempi(), so they must come
// through as loaded.
const QVariantMap ValoriRiempiti = {
    {"GrupOpe", "D"},          {"Operatore", 123},           {"TipoOper", "02"},          {"CodFisc", "01234567890"},
    {"Corrispondenza", 2},     {"LegNome", " BIANCHI LUCA "}, {"LegComNasc", "PADOVA"},   {"LegProvNasc", "PD"},
    {"LegGGNasc", "07"},       {"LegMMNasc", "08"},          {"LegAAAANasc", "1981"},     {"ContIBAN", "it00a"},
    {"ContDesBanca", "BANCA DUE"}, {"ContAge", "9"},         {"ContIndirAge", "VIA DUE"}, {"ContNumCC", "cc9"},
    {"ContIntCC", "INTESTATARIO"}, {"ProvCCIAA", "PD"},      {"CodCCIAA", "765"},         {"AnnoCCIAA", "2001"},
    {"AttEcono", 3}};

// The application row calls the denomination DenominazioneOp and also holds the tick and the
// previous application's block. The block is expected as in BloccoPrecedente, so this fits only
// tests that loaded that map and then called riempi().
QVariantMap attesoDomanda()
{
    QVariantMap atteso = ValoriRiempiti;
    atteso["DenominazioneOp"] = "ENTE NUOVO ";
    atteso.insert({{"ATS", 1}, {"A_GGPrece", "01"}, {"A_MMPrece", "02"}, {"A_AAAAPrece", "2015"}, {"A_DomPROV", "028"},
                   {"A_DomPrece", "12"}, {"A_Direttiva", "BANDO"}, {"A_AnnoDirettiva", "2015"}});
    return atteso;
}

// Here the denomination is called Denominazione, and neither the tick nor the previous
// application's block belongs to the row.
QVariantMap attesoRegistro()
{
    QVariantMap atteso = ValoriRiempiti;
    atteso["Denominazione"] = "ENTE NUOVO ";
    return atteso;
}

// Compares as the database gives the values back (numbers as 64-bit integers).
void verificaColonne(const QVariantMap& riga, const QVariantMap& atteso)
{
    // NULL is ruled out separately because it also turns into an empty string and would pass for
    // an expected "". Columns absent from atteso are not looked at. A failure returns only from
    // this helper: the test is marked as failed, but its remaining lines still run.
    for (auto i = atteso.begin(); i != atteso.end(); ++i)
        QVERIFY2(riga.value(i.key()).toString() == i.value().toString() && !riga.value(i.key()).isNull(),
                 qPrintable(i.key() + ": " + riga.value(i.key()).toString()));
}

// Another workstation that takes the database for writing once CorsiDB's first commit is
// over, before its next statement: a save meets it busy from its second step on.
class OccupataDopoIlCommit {
public:
    // SQLite calls the callback as each statement of this connection starts, and hands back this
    // pointer as its context.
    OccupataDopoIlCommit() { sqlite3_trace_v2(CorsiDB().handle(), SQLITE_TRACE_STMT, &istruzione, this); }
    // Removes the callback, which would otherwise be called with a pointer to a destroyed object
    // at the next statement.
    ~OccupataDopoIlCommit() { sqlite3_trace_v2(CorsiDB().handle(), 0, nullptr, nullptr); }
    // SQLite holds the address of this very object, so a copy would never be the one that is
    // called.
    OccupataDopoIlCommit(const OccupataDopoIlCommit&) = delete;
    OccupataDopoIlCommit& operator=(const OccupataDopoIlCommit&) = delete;

    // Fails if the database was never taken, that is, if no statement followed a commit. altra_
    // stays engaged after the release, so the callback does not take the database a second time.
    void rilascia()
    {
        QVERIFY(altra_);
        altra_->rilascia();
    }

private:
    // The last argument is the text of the statement about to run.
    static int istruzione(unsigned, void* contesto, void*, void* testo)
    {
        auto& self = *static_cast<OccupataDopoIlCommit*>(contesto);
        // The COMMIT is reported when it starts, not when it is over, so taking the database at
        // that moment would disturb the commit itself. It is only noted; the next statement to be
        // reported proves that it has ended, and the other writer steps in just before that
        // statement runs.
        if (self.commit_ && !self.altra_)
            self.altra_.emplace();
        else if (QByteArray(static_cast<const char*>(testo)).trimmed().toUpper() == "COMMIT")
            self.commit_ = true;
        return 0;
    }

    bool commit_ = false;
    // Empty until the first statement after the commit; from then on it is the other workstation.
    std::optional<ScritturaAltrui> altra_;
};

} // namespace

// Runs the save through the window's own buttons, except for one test that drives
// SoggettoProponente directly. Each test and each data row has its own environment, so rows
// deleted in one are there again in the next.
class TestSalvaSezione11 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dueRighe();
    void liste_data();
    void liste();
    void salvareDueVolte();
    void sedeOltre16Bit();
    void registroCancellato_data();
    void registroCancellato();
    void baseDatiOccupata();
    void ripetizioneDopoAnnullamentoRiscriveTutto();
    void domandaCancellata_data();
    void domandaCancellata();
    void reinserimentoSenzaRegistro();
    void uscita_data();
    void uscita();
    void uscitaDopoRegistroNonSalvato_data();
    void uscitaDopoRegistroNonSalvato();
    void debugRiprovaTreVolte();

private:
    // Prepares the row and opens the window in one call. A test that must change the database in
    // between calls prepara() and mostra() itself.
    Operator& apri(const QVariantMap& colonne = {});

    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<Operator> f_;
};

void TestSalvaSezione11::init()
{
    a_ = std::make_unique<Ambiente>();
}

// The window is destroyed while its environment still exists. The command line is emptied as well,
// or the DEBUG switch set by one test would change how saves fail in the others.
void TestSalvaSezione11::cleanup()
{
    f_.reset();
    RigaComando::imposta({});
    a_.reset();
}

Operator& TestSalvaSezione11::apri(const QVariantMap& colonne)
{
    prepara(*a_, colonne);
    f_ = mostra<Operator>();
    return *f_;
}

// Every written column with the value of its control, blanks kept; the registry row
// takes the first 22 and nothing of the application's own block.
void TestSalvaSezione11::dueRighe()
{
    Operator& f = apri(BloccoPrecedente);
    const QVariantMap prima = domanda();
    riempi(f);
    pulsante(f, "cmdSalva")->click();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(f.isVisible());

    const QVariantMap dopo = domanda();
    verificaColonne(dopo, attesoDomanda());
    // Columns the window does not edit must keep their earlier values, so the save may not rebuild
    // the row from its controls alone.
    for (const char* invariata : {"NumDoma", "PROV", "Domanda", "Componente", "DenominazioneSL", "DomandaStampata"})
        QCOMPARE(dopo[invariata], prima[invariata]);
    verificaColonne(registro(), attesoRegistro());
    QVERIFY(!DE().rs("CorsiOper").aperto());
}

void TestSalvaSezione11::liste_data()
{
    QTest::addColumn<QVariantMap>("colonne");
    QTest::addColumn<QString>("lista");
    // An index cannot be negative in a real choice, so -1 is free to mean that the test does not
    // touch the list.
    QTest::addColumn<int>("scelta");  // -1: left as loaded
    QTest::addColumn<QVariantMap>("attese");

    // Choosing the empty entry is a real choice and stores 0, not NULL.
    QTest::newRow("attività vuota") << QVariantMap{} << "cmbAEco" << 0 << QVariantMap{{"AttEcono", 0}};
    QTest::newRow("presentata alla regione") << BloccoPrecedente << "cmbDomProv" << 1
                                             << QVariantMap{{"A_DomPROV", "RVL"}};
    QTest::newRow("presentata a Treviso") << BloccoPrecedente << "cmbDomProv" << 2 << QVariantMap{{"A_DomPROV", "026"}};
    // With the list left on its empty entry, the NULL that was loaded is stored as an empty
    // string.
    QTest::newRow("nessun ente") << QVariantMap{{"A_DomPROV", QVariant()}} << "cmbDomProv" << -1
                                 << QVariantMap{{"A_DomPROV", ""}};
    // These lists look empty as well, but only because their codes have no entry. Saving without
    // touching them must keep 03, 55 and 099; storing what the lists show would wipe the codes.
    const QVariantMap senzaVoce = {{"TipoOper", "03"}, {"AttEcono", 55}, {"A_DomPROV", "099"}};
    QTest::newRow("codici senza voce conservati")
        << senzaVoce << "cmbAEco" << -1 << QVariantMap{{"TipoOper", "03"}, {"AttEcono", 55}, {"A_DomPROV", "099"}};
}

void TestSalvaSezione11::liste()
{
    QFETCH(QVariantMap, colonne);
    QFETCH(QString, lista);
    QFETCH(int, scelta);
    QFETCH(QVariantMap, attese);
    Operator& f = apri(colonne);
    if (scelta >= 0)
        controllo<QComboBox>(f, lista)->setCurrentIndex(scelta);
    pulsante(f, "cmdSalva")->click();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    verificaColonne(domanda(), attese);
    // Only these two of the tested columns exist in the registry too; A_DomPROV belongs to the
    // application row alone.
    for (const char* colonna : {"TipoOper", "AttEcono"})
        if (attese.contains(colonna))
            QCOMPARE(registro()[colonna].toString(), attese[colonna].toString());
}

void TestSalvaSezione11::salvareDueVolte()
{
    Operator& f = apri();
    casella(f, "txtLegNome")->setText("BIANCHI LUCA");
    pulsante(f, "cmdSalva")->click();
    const QVariantMap primaVolta = domanda();
    // Nothing has changed since the first save. The second one must still find its rows, and not
    // take an unchanged row for one deleted elsewhere.
    pulsante(f, "cmdSalva")->click();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(domanda(), primaVolta);
    QCOMPARE(primaVolta["LegNome"].toString(), QStringLiteral("BIANCHI LUCA"));
}

void TestSalvaSezione11::sedeOltre16Bit()
{
    prepara(*a_);
    // Seat 40000 is above 32767, the largest signed 16-bit number. It is inserted before the
    // window opens, because the list is filled during loading.
    CorsiDB().Execute("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione) "
                      "VALUES ('D', 123, 40000, 'SO', 'SEDE NUOVA')");
    f_ = mostra<Operator>();
    // The new seat is the fourth entry, after the empty one and seats 1 and 2.
    controllo<QComboBox>(*f_, "cmbCorrispondenza")->setCurrentIndex(3);
    pulsante(*f_, "cmdSalva")->click();
    QCOMPARE(domanda()["Corrispondenza"].toInt(), 40000);
    QCOMPARE(registro()["Corrispondenza"].toInt(), 40000);
}

void TestSalvaSezione11::registroCancellato_data()
{
    QTest::addColumn<QList<int>>("risposte");
    QTest::newRow("Annulla") << QList<int>{vbCancel};
    QTest::newRow("Riprova, poi Annulla") << QList<int>{vbRetry, vbCancel};
}

// A registry row gone since the loading: the application row is stored with what the
// user typed, the Retry/Cancel box comes (never the re-insert question) and Cancel
// closes the window, not the program, leaving the application row so.
void TestSalvaSezione11::registroCancellato()
{
    QFETCH(QList<int>, risposte);
    Operator& f = apri();
    // A copy of the whole row with one value changed, so the later comparison also shows that the
    // save altered no other column.
    QVariantMap attesa = domanda();
    attesa["LegNome"] = "BIANCHI LUCA";
    // Deleted after the window has loaded, so the loss comes to light only at the save.
    CorsiDB().Execute("DELETE FROM CorsiOper");
    casella(f, "txtLegNome")->setText("BIANCHI LUCA");
    for (int r : risposte)
        DialoghiScriptati::accoda(r);
    pulsante(f, "cmdSalva")->click();

    QList<Finestra> attese;
    // One box for each answer: Retry runs the save again, meets the same missing row and brings
    // the box back, so Retry then Cancel gives two.
    for (qsizetype i = 0; i < risposte.size(); ++i)
        attese << RegistroMancante;
    QCOMPARE(DialoghiScriptati::mostrate(), attese);
    QCOMPARE(domanda(), attesa);
    QCOMPARE(CorsiDB().Scalare("SELECT COUNT(*) FROM Domande").toInt(), 1);
    QCOMPARE(CorsiDB().Scalare("SELECT COUNT(*) FROM CorsiOper").toInt(), 0);
    QVERIFY(!f.isVisible());
    QVERIFY(!DE().rs("QryDomande").aperto());
}

// A save that meets the database held for writing by another workstation: Cancel on its
// Retry/Cancel box keeps the window and what was typed, nothing is written, and once
// the other workstation lets go the same window saves it.
void TestSalvaSezione11::baseDatiOccupata()
{
    // Set before the window opens, as in the other tests where a second workstation holds the
    // database.
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    Operator& f = apri();
    const QVariantMap prima = domanda();
    // Holds the database for writing from here until rilascia(). Reading still works meanwhile,
    // which lets the test check the row while it is held.
    ScritturaAltrui altra;
    casella(f, "txtLegNome")->setText("BIANCHI LUCA");
    DialoghiScriptati::accoda(vbCancel);
    pulsante(f, "cmdSalva")->click();

    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QVERIFY2(BoxBaseDatiOccupata(DialoghiScriptati::ultima()), qPrintable(DialoghiScriptati::ultima().testo));
    QVERIFY(f.isVisible());
    QCOMPARE(casella(f, "txtLegNome")->text(), QStringLiteral("BIANCHI LUCA"));
    QCOMPARE(domanda(), prima);

    altra.rilascia();
    pulsante(f, "cmdSalva")->click();
    // Still one: the second save showed no box of its own.
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(domanda()["LegNome"].toString(), QStringLiteral("BIANCHI LUCA"));
    QVERIFY(f.isVisible());
}

// A save that failed at the registry row: the application row keeps the new values;
// once the cursors are read again and the registry row is back, the next save writes
// both rows.
void TestSalvaSezione11::ripetizioneDopoAnnullamentoRiscriveTutto()
{
    prepara(*a_);
    SoggettoProponente dati;
    // The order the window follows as well: open the application, fill the lists, then read the
    // row. The values read here are the basis for the one that is changed.
    QVERIFY(dati.ApriDomanda());
    dati.CaricaListe();
    ValoriSezione11 valori = dati.LeggiRiga().valori;
    valori.txtLegNome = "BIANCHI LUCA";
    // Kept whole so that the same registry row can be put back after the failed save.
    const QVariantList registro = CorsiDB().Seleziona("SELECT * FROM CorsiOper").righe.first();
    CorsiDB().Execute("DELETE FROM CorsiOper");
    try {
        // Must throw: the application row is written first and the missing registry row is met
        // only afterwards. Reaching the next line means that the loss went unnoticed.
        dati.SalvaDati(valori);
        QFAIL("il salvataggio senza anagrafica riesce");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrNessunRecordCorrente);
    }
    // Reads the cursors again but does not take back the application row, which was already
    // committed when the registry step failed.
    dati.AnnullaModifiche();
    QCOMPARE(domanda()["LegNome"].toString(), QStringLiteral("BIANCHI LUCA"));

    // One placeholder for each column, in the order SELECT * returned them, so the row goes back
    // exactly as it was.
    CorsiDB().Execute("INSERT INTO CorsiOper VALUES (" + QStringList(registro.size(), "?").join(",") + ")", registro);
    // The application row already equals these values. The save must not conclude from this that
    // there is nothing to do, or the registry would keep the old name.
    dati.SalvaDati(valori);
    QCOMPARE(domanda()["LegNome"].toString(), QStringLiteral("BIANCHI LUCA"));
    // Qualified because the local list named registro hides the function.
    QCOMPARE(Sezione11Prova::registro()["LegNome"].toString(), QStringLiteral("BIANCHI LUCA"));
}

void TestSalvaSezione11::domandaCancellata_data()
{
    QTest::addColumn<int>("risposta");
    QTest::addColumn<bool>("modifica");
    QTest::newRow("Sì") << vbYes << true;
    QTest::newRow("Sì, senza modifiche") << vbYes << false;
    QTest::newRow("No") << vbNo << true;
}

// Yes writes the whole row again, with this application's number, progressive and
// province, the legal seat from the registry and the window's values; the notice only
// after the commit. No with the row gone closes the window.
void TestSalvaSezione11::domandaCancellata()
{
    QFETCH(int, risposta);
    QFETCH(bool, modifica);
    Operator& f = apri(BloccoPrecedente);
    CorsiDB().Execute("DELETE FROM Domande");
    if (modifica)
        riempi(f);
    DialoghiScriptati::accoda(risposta);
    // One OK serves both branches: after Sì it closes the notice of the re-insert, after No the
    // notice that there is no operator.
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSalva")->click();

    if (risposta == vbNo) {
        QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{DomandaReinserimento, NessunOperatore}));
        QVERIFY(domanda().isEmpty());
        QVERIFY(!f.isVisible());
        return;
    }
    const Finestra reinserito{"MsgBox", "Operatore reinserito.", "Accesso concorrente", vbInformation};
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{DomandaReinserimento, reinserito}));
    const QVariantMap riga = domanda();
    verificaColonne(riga, {{"NumDoma", NumDoma}, {"PROV", "0"}, {"Domanda", 4}, {"Componente", 1},
                           {"TipoCompo", "SL"}, {"DenominazioneSL", "SEDE CENTRALE DELL'ENTE DI FORMAZIONE PROFESSIONALE"},
                           {"Indirizzo", "VIA ROMA 1"}, {"DomandaStampata", 0}});
    if (modifica) {
        verificaColonne(riga, attesoDomanda());
        verificaColonne(registro(), attesoRegistro());
    } else {
        // With no edits the row is rebuilt from what the window loaded, and that includes the
        // previous application's block.
        verificaColonne(riga, {{"DenominazioneOp", "ENTE DI PROVA"}, {"LegNome", "ROSSI MARIO"}, {"AttEcono", 7},
                               {"A_DomPROV", "028"}, {"A_Direttiva", "BANDO"}});
    }
    QVERIFY(f.isVisible());
    DialoghiScriptati::pulisci();
    // After the re-insert the window compares itself with the new row, so leaving it asks nothing.
    pulsante(f, "cmdEsci")->click();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The re-insert needs the operator's registry row: without it nothing is inserted, and
// the Retry/Cancel box comes.
void TestSalvaSezione11::reinserimentoSenzaRegistro()
{
    Operator& f = apri();
    CorsiDB().Execute("DELETE FROM Domande");
    CorsiDB().Execute("DELETE FROM CorsiOper");
    DialoghiScriptati::accoda(vbYes);
    DialoghiScriptati::accoda(vbCancel);
    pulsante(f, "cmdSalva")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{DomandaReinserimento, RegistroMancante}));
    // The application row would have to be built from the registry row, so nothing half-filled may
    // be left behind.
    QCOMPARE(CorsiDB().Scalare("SELECT COUNT(*) FROM Domande").toInt(), 0);
    QVERIFY(!f.isVisible());
}

// aperta and memorizzato go together: the window closes when the save succeeds or is declined, and
// stays, with the old name stored, when the user cancels, the check refuses or the database is
// held.
void TestSalvaSezione11::uscita_data()
{
    QTest::addColumn<QString>("legale");
    QTest::addColumn<int>("risposta");
    QTest::addColumn<bool>("occupata");  // another workstation holds the database; its box: Annulla
    QTest::addColumn<bool>("aperta");
    QTest::addColumn<QString>("memorizzato");
    QTest::newRow("Sì") << "BIANCHI LUCA" << vbYes << false << false << "BIANCHI LUCA";
    QTest::newRow("No") << "BIANCHI LUCA" << vbNo << false << false << "ROSSI MARIO";
    QTest::newRow("Annulla") << "BIANCHI LUCA" << vbCancel << false << true << "ROSSI MARIO";
    // An empty name does not pass the window's check, so Sì saves nothing and a second box
    // explains why.
    QTest::newRow("Sì, la verifica rifiuta") << "" << vbYes << false << true << "ROSSI MARIO";
    QTest::newRow("Sì, base dati occupata") << "BIANCHI LUCA" << vbYes << true << true << "ROSSI MARIO";
}

void TestSalvaSezione11::uscita()
{
    QFETCH(QString, legale);
    QFETCH(int, risposta);
    QFETCH(bool, occupata);
    QFETCH(bool, aperta);
    QFETCH(QString, memorizzato);
    if (occupata)
        Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    Operator& f = apri();
    casella(f, "txtLegNome")->setText(legale);
    std::optional<ScritturaAltrui> altra;
    // Taken only after the window has loaded and the name has been typed, so the save is the first
    // step to meet it.
    if (occupata)
        altra.emplace();
    DialoghiScriptati::accoda(risposta);
    // A second box comes only in these two cases: an OK for the refused check, a Cancel for the
    // busy database. An unneeded answer is not queued.
    if (legale.isEmpty() || occupata)
        DialoghiScriptati::accoda(legale.isEmpty() ? vbOK : vbCancel);
    pulsante(f, "cmdEsci")->click();

    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.first(), (Finestra{"MsgBox",
                                         "Sono stati modificati uno o più dati dell' OPERATORE\nSalvare le modifiche ?",
                                         "Sezione 1 - Operatore", vbInformation + vbYesNoCancel}));
    QCOMPARE(mostrate.size(), legale.isEmpty() || occupata ? 2 : 1);
    QVERIFY(!occupata || BoxBaseDatiOccupata(mostrate.last()));
    QCOMPARE(f.isVisible(), aperta);
    // Whatever the answer, the box keeps what was typed; a cancelled or refused exit must not
    // bring back the stored name.
    QCOMPARE(casella(f, "txtLegNome")->text(), legale);
    QCOMPARE(domanda()["LegNome"].toString(), memorizzato);
    QCOMPARE(DE().rs("QryDomande").aperto(), aperta);
}

void TestSalvaSezione11::uscitaDopoRegistroNonSalvato_data()
{
    QTest::addColumn<int>("risposta");
    QTest::addColumn<bool>("aperta");
    QTest::addColumn<bool>("registrato");
    QTest::newRow("Sì") << vbYes << false << true;
    QTest::newRow("No") << vbNo << false << false;
    QTest::newRow("Annulla") << vbCancel << true << false;
}

// A save whose registry step met the database busy and was given up: the application row
// holds what was typed, the registry row does not yet, and the exit asks whether to save;
// Sì stores the registry row too.
void TestSalvaSezione11::uscitaDopoRegistroNonSalvato()
{
    QFETCH(int, risposta);
    QFETCH(bool, aperta);
    QFETCH(bool, registrato);
    // The row is loaded in the multi-user mode, so a busy database is met as between two
    // workstations.
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    Operator& f = apri();
    const QString prima = registro()["LegNome"].toString();
    casella(f, "txtLegNome")->setText("BIANCHI LUCA");
    {
        // The block ends the tracing before the exit's save. Otherwise that save would still be
        // watched, although the database has been released.
        OccupataDopoIlCommit occupata;
        DialoghiScriptati::accoda(vbCancel);
        pulsante(f, "cmdSalva")->click();
        QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
        QVERIFY2(BoxBaseDatiOccupata(DialoghiScriptati::ultima()), qPrintable(DialoghiScriptati::ultima().testo));
        // The two steps are separate commits: the first is already stored while the registry still
        // has the old name.
        QCOMPARE(domanda()["LegNome"].toString(), QStringLiteral("BIANCHI LUCA"));
        QCOMPARE(registro()["LegNome"].toString(), prima);
        occupata.rilascia();
    }
    QVERIFY(f.isVisible());
    DialoghiScriptati::pulisci();
    // Comparing with the application row alone would find no difference, since it already holds
    // the new name. The window must remember the unfinished registry step for this question to
    // come.
    DialoghiScriptati::accoda(risposta);

    pulsante(f, "cmdEsci")->click();

    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Sono stati modificati uno o più dati dell' OPERATORE\nSalvare le modifiche ?",
                               "Sezione 1 - Operatore", vbInformation + vbYesNoCancel}}));
    QCOMPARE(f.isVisible(), aperta);
    QCOMPARE(registro()["LegNome"].toString(), registrato ? QStringLiteral("BIANCHI LUCA") : prima);
}

// DEBUG: the raw description and another run, three runs in all; then the ordinary
// question.
void TestSalvaSezione11::debugRiprovaTreVolte()
{
    // Set before the window opens; cleanup() empties it again.
    RigaComando::imposta({"DEBUG"});
    Operator& f = apri();
    CorsiDB().Execute("DELETE FROM Domande");
    // Each of the first two runs shows the raw description, closed with OK. The third asks about
    // the re-insert: No is the answer, and the last OK closes the notice that there is no
    // operator.
    for (int r : {vbOK, vbOK, vbNo, vbOK})
        DialoghiScriptati::accoda(r);
    pulsante(f, "cmdSalva")->click();
    // The expected text is taken from the error itself, so the test follows the description if its
    // wording changes.
    const Finestra grezzo{"MsgBox", ErroreStandard(ErrRigaNonTrovata).Description(), TitoloProgramma(), vbOKOnly};
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{grezzo, grezzo, DomandaReinserimento, NessunOperatore}));
}

QTEST_MAIN(TestSalvaSezione11)
#include "tst_salvasezione11.moc"
