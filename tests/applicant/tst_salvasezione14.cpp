// Section 1.4's store: the check before "Salva", the legal seat's two rows in one
// transaction and another seat's own row, the unchecked store before a move, the
// exit's question, a seat code beyond 16 bits, a seat without a type description, a
// seat abroad, rows deleted by another workstation, and a database that another
// workstation holds.
#include "Componen.h"
#include "Controlli.h"
#include "ControlloEmail.h"
#include "DialoghiScriptati.h"
#include "FinestraModale.h"
#include "FrmEleSedi.h"
#include "MsgBox.h"
#include "ScatoleAccesso.h"
#include "ScritturaAltrui.h"
#include "SediProva.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include <optional>

using DialoghiScriptati::Finestra;
using namespace SediProva;

// Texts given to the contact boxes, in order.
using Caselle = QList<std::pair<QString, QString>>;
Q_DECLARE_METATYPE(Caselle)

namespace {

const QStringList ColonneDomanda = {"GrupOpe", "Operatore", "Componente", "Cap", "Tel",
                                    "Fax",     "EMail",     "Riferimento", "PECSL"};
const QStringList ColonneSede = {"GrupOpe", "Operatore", "Componente", "TipoCompo", "Cap",
                                 "Tel",     "Fax",       "Email",      "Riferimento", "PEC"};
const Finestra DomandaUscita{"MsgBox", "Sono stati modificati uno o più dati del COMPONENTE\nSalvare le modifiche ?",
                             "Anagrafica Componenti", vbInformation + vbYesNoCancel};

const Caselle NuoviContatti = {{"txtCap", "31010"},      {"txtTel", "0422999"},        {"txtFax", "0422998"},
                               {"txtRiferimento", " VERDE "}, {"txtPostaElettronica", "nuova@ente.it"},
                               {"txtPEC", "nuova@pec.it"}};

void scrivi(QWidget& f, const Caselle& caselle)
{
    for (const auto& [nome, testo] : caselle)
        casella(f, nome)->setText(testo);
}

QStringList valori(const QVariantMap& riga, const QStringList& colonne)
{
    QStringList v;
    for (const QString& c : colonne)
        v << riga.value(c).toString();
    return v;
}

QVariantMap senza(QVariantMap riga, const QStringList& colonne)
{
    for (const QString& c : colonne)
        riga.remove(c);
    return riga;
}

// Through the picker to the seat of the line, with a second legal seat so that the
// picker is at hand.
void vaiAllaSede(Componen& f, int riga)
{
    quandoAppare<FrmEleSedi>([riga](FrmEleSedi& p) {
        controllo<QListWidget>(p, "lstSedi")->setCurrentRow(riga);
        pulsante(p, "cmdSele2")->click();
    });
    pulsante(f, "cmdVai")->click();
}

void aggiungiSecondaSedeLegale()
{
    CorsiDB().Execute("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, "
                      "Riferimento, PEC) VALUES ('D', 123, 7, 'SL', 'SEDE LEGALE 7', 'L407', 'ALTRO', 'altra@pec.it')");
}

} // namespace

class TestSalvaSezione14 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sedeLegaleDueRighe();
    void altraSedeSoloLaPropria();
    void controlli_data();
    void controlli();
    void spostamentoSenzaControlli();
    void uscita_data();
    void uscita();
    void sedeOltre16Bit();
    void tipoSenzaDescrizione();
    void sedeEsteraSenzaCap();
    void sedeCancellata_data();
    void sedeCancellata();
    void sedeCancellataNonReinserita_data();
    void sedeCancellataNonReinserita();
    void domandaCancellata();
    void baseDatiOccupata_data();
    void baseDatiOccupata();

private:
    Componen& apri();

    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<Componen> f_;
};

void TestSalvaSezione14::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
}

void TestSalvaSezione14::cleanup()
{
    f_.reset();
    a_.reset();
}

Componen& TestSalvaSezione14::apri()
{
    f_ = Sezione11Prova::mostra<Componen>();
    return *f_;
}

// The nine columns of the application row and the ten of the seat row, the boxes as
// typed; nothing else, and no message.
void TestSalvaSezione14::sedeLegaleDueRighe()
{
    Componen& f = apri();
    const QVariantMap domandaPrima = Sezione11Prova::domanda();
    const QVariantMap sedePrima = sede(1);
    scrivi(f, NuoviContatti);
    pulsante(f, "cmdSalva")->click();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(f.isVisible());
    const QStringList contatti = {"31010", "0422999", "0422998", "nuova@ente.it", " VERDE ", "nuova@pec.it"};
    QCOMPARE(valori(Sezione11Prova::domanda(), ColonneDomanda), QStringList({"D", "123", "1"}) + contatti);
    QCOMPARE(valori(sede(1), ColonneSede),
             (QStringList{"D", "123", "1", "SL", "31010", "0422999", "0422998", "nuova@ente.it", " VERDE ",
                          "nuova@pec.it"}));
    QCOMPARE(senza(Sezione11Prova::domanda(), ColonneDomanda), senza(domandaPrima, ColonneDomanda));
    QCOMPARE(senza(sede(1), ColonneSede), senza(sedePrima, ColonneSede));
    QVERIFY(!DE().rs("QryDomande").aperto());
}

// Another seat: its own row alone, with the type's first two characters; leaving it
// always asks.
void TestSalvaSezione14::altraSedeSoloLaPropria()
{
    aggiungiSecondaSedeLegale();
    Componen& f = apri();
    vaiAllaSede(f, 1);
    QCOMPARE(casella(f, "txtRiferimento")->text(), QStringLiteral("VERDI"));
    const QVariantMap domandaPrima = Sezione11Prova::domanda();
    casella(f, "txtTel")->setText("0438123");
    pulsante(f, "cmdSalva")->click();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(valori(sede(2), ColonneSede),
             (QStringList{"D", "123", "2", "SO", "31020", "0438123", "0439", "due@ente.it", "VERDI", "due@pec.it"}));
    QCOMPARE(Sezione11Prova::domanda(), domandaPrima);

    DialoghiScriptati::accoda(vbNo);
    pulsante(f, "cmdEsci")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{DomandaUscita});
    QVERIFY(!f.isVisible());
}

void TestSalvaSezione14::controlli_data()
{
    QTest::addColumn<Caselle>("caselle");
    QTest::addColumn<QString>("messaggio");  // "": stored
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("fuoco");      // "": the focus stays in txtTel

    const QString controllo = "Controllo dati";
    const QString email = "Indirizzo e-mail";
    const QString senzaAt = MessaggioRegolaEmail("sede.pec.it");
    QTest::newRow("PEC vuota") << Caselle{{"txtPEC", ""}} << "Inserire l'indirizzo di posta certificata." << controllo
                               << "txtPEC";
    QTest::newRow("PEC di soli spazi") << Caselle{{"txtPEC", "   "}} << "" << "" << "";
    QTest::newRow("PEC errata") << Caselle{{"txtPEC", "sede.pec.it"}} << senzaAt << email << "txtPEC";
    QTest::newRow("persona di riferimento vuota")
        << Caselle{{"txtRiferimento", ""}} << "Inserire la persona di riferimento." << controllo << "txtRiferimento";
    QTest::newRow("posta errata, prima di tutto")
        << Caselle{{"txtPostaElettronica", "sede.pec.it"}, {"txtPEC", ""}, {"txtRiferimento", ""}} << senzaAt << email
        << "txtPostaElettronica";
    QTest::newRow("posta vuota") << Caselle{{"txtPostaElettronica", ""}} << "" << "" << "";
    QTest::newRow("posta di soli spazi") << Caselle{{"txtPostaElettronica", "  "}} << "" << "" << "";
}

// The first broken rule alone and nothing stored; a passing seat stored as typed.
void TestSalvaSezione14::controlli()
{
    QFETCH(Caselle, caselle);
    QFETCH(QString, messaggio);
    QFETCH(QString, titolo);
    QFETCH(QString, fuoco);
    Componen& f = apri();
    const QVariantMap prima = Sezione11Prova::domanda();
    scrivi(f, caselle);
    casella(f, "txtTel")->setFocus();
    if (!messaggio.isEmpty())
        DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSalva")->click();
    if (messaggio.isEmpty()) {
        QVERIFY(DialoghiScriptati::mostrate().isEmpty());
        QCOMPARE(valori(Sezione11Prova::domanda(), {"EMail", "PECSL"}),
                 (QStringList{casella(f, "txtPostaElettronica")->text(), casella(f, "txtPEC")->text()}));
        return;
    }
    const int icona = titolo == "Controllo dati" ? vbCritical : vbInformation;
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{{"MsgBox", messaggio, titolo, icona}}));
    QCOMPARE(QApplication::focusWidget()->objectName(), fuoco.isEmpty() ? QStringLiteral("txtTel") : fuoco);
    QCOMPARE(Sezione11Prova::domanda(), prima);
    QVERIFY(f.isVisible());
}

// A move stores the seat without any check.
void TestSalvaSezione14::spostamentoSenzaControlli()
{
    aggiungiSecondaSedeLegale();
    Componen& f = apri();
    scrivi(f, {{"txtRiferimento", ""}, {"txtPEC", ""}, {"txtPostaElettronica", "non valida"}});
    pulsante(f, "cmdNext")->click();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(controllo<QLabel>(f, "lblComponente")->text(), QStringLiteral("7"));
    QCOMPARE(valori(Sezione11Prova::domanda(), {"Riferimento", "PECSL", "EMail"}),
             (QStringList{"", "", "non valida"}));
    QCOMPARE(valori(sede(1), {"Riferimento", "PEC", "Email"}), (QStringList{"", "", "non valida"}));
}

void TestSalvaSezione14::uscita_data()
{
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("riferimento");
    QTest::addColumn<int>("risposta");     // 0: no question
    QTest::addColumn<bool>("occupata");    // another workstation holds the database; its box: Annulla
    QTest::addColumn<bool>("aperta");
    QTest::addColumn<QString>("memorizzato");
    QTest::newRow("nessuna modifica") << "31100" << "ROSSI" << 0 << false << false << "31100";
    QTest::newRow("solo il CAP, Sì") << "31999" << "ROSSI" << vbYes << false << false << "31999";
    QTest::newRow("solo il CAP, No") << "31999" << "ROSSI" << vbNo << false << false << "31100";
    QTest::newRow("solo il CAP, Annulla") << "31999" << "ROSSI" << vbCancel << false << true << "31100";
    QTest::newRow("Sì, la verifica rifiuta") << "31999" << "" << vbYes << false << true << "31100";
    QTest::newRow("Sì, base dati occupata") << "31999" << "ROSSI" << vbYes << true << true << "31100";
}

void TestSalvaSezione14::uscita()
{
    QFETCH(QString, cap);
    QFETCH(QString, riferimento);
    QFETCH(int, risposta);
    QFETCH(bool, occupata);
    QFETCH(bool, aperta);
    QFETCH(QString, memorizzato);
    if (occupata)
        a_->apriDBCondiviso();
    Componen& f = apri();
    scrivi(f, {{"txtCap", cap}, {"txtRiferimento", riferimento}});
    std::optional<ScritturaAltrui> altra;
    if (occupata)
        altra.emplace();
    if (risposta)
        DialoghiScriptati::accoda(risposta);
    if (riferimento.isEmpty() || occupata)
        DialoghiScriptati::accoda(occupata ? vbCancel : vbOK);
    pulsante(f, "cmdEsci")->click();
    QCOMPARE(DialoghiScriptati::mostrate().size(),
             (risposta ? 1 : 0) + (riferimento.isEmpty() || occupata ? 1 : 0));
    if (risposta)
        QCOMPARE(DialoghiScriptati::mostrate().first(), DomandaUscita);
    QVERIFY(!occupata || BoxBaseDatiOccupata(DialoghiScriptati::ultima()));
    QCOMPARE(f.isVisible(), aperta);
    QCOMPARE(casella(f, "txtCap")->text(), cap);
    QCOMPARE(Sezione11Prova::domanda()["Cap"].toString(), memorizzato);
    QCOMPARE(DE().rs("QryCompo").aperto(), aperta);
}

// A seat code that 16 bits cannot hold is stored whole in both rows.
void TestSalvaSezione14::sedeOltre16Bit()
{
    CorsiDB().Execute("UPDATE CorsiCompo SET Componente = 40000 WHERE Componente = 1");
    CorsiDB().Execute("UPDATE Domande SET Componente = 40000");
    Componen& f = apri();
    casella(f, "txtTel")->setText("0422000");
    pulsante(f, "cmdSalva")->click();
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(valori(Sezione11Prova::domanda(), {"Componente", "Tel"}), (QStringList{"40000", "0422000"}));
    QCOMPARE(valori(sede(40000), {"Componente", "Tel"}), (QStringList{"40000", "0422000"}));
}

// The legal seat whose type has no description shows no type, keeps "SL" and is still
// stored as the legal seat.
void TestSalvaSezione14::tipoSenzaDescrizione()
{
    CorsiDB().Execute("DELETE FROM TipoCompo WHERE TipoCompo = 'SL'");
    Componen& f = apri();
    QCOMPARE(controllo<QComboBox>(f, "cmbTipoCompo")->currentText(), QString());
    QCOMPARE(casella(f, "txtRiferimento")->text(), QStringLiteral("ROSSI"));
    casella(f, "txtRiferimento")->setText("VERDE");
    pulsante(f, "cmdSalva")->click();
    QCOMPARE(valori(sede(1), {"TipoCompo", "Riferimento"}), (QStringList{"SL", "VERDE"}));
    QCOMPARE(Sezione11Prova::domanda()["Riferimento"].toString(), QStringLiteral("VERDE"));
}

// Another seat abroad shows no CAP, and a move stores it so.
void TestSalvaSezione14::sedeEsteraSenzaCap()
{
    aggiungiSecondaSedeLegale();
    CorsiDB().Execute("UPDATE CorsiCompo SET StatoEstero = 'FRANCIA' WHERE Componente = 3");
    Componen& f = apri();
    vaiAllaSede(f, 1);
    pulsante(f, "cmdNext")->click();
    QCOMPARE(controllo<QLabel>(f, "lblComponente")->text(), QStringLiteral("3"));
    QCOMPARE(casella(f, "txtComDes")->text(), QString());
    QCOMPARE(casella(f, "txtCap")->text(), QString());
    pulsante(f, "cmdPrevious")->click();
    QCOMPARE(valori(sede(3), {"Cap", "CodComune", "StatoEstero"}), (QStringList{"", "G224", "FRANCIA"}));
}

void TestSalvaSezione14::sedeCancellata_data()
{
    QTest::addColumn<int>("risposta");
    QTest::newRow("Sì") << vbYes;
    QTest::newRow("No") << vbNo;
}

// The seat row deleted elsewhere: Yes inserts it again with the ten columns alone (and
// writes the application row), "Componente reinserito." after the commit; No writes
// nothing and shows the first seat again.
void TestSalvaSezione14::sedeCancellata()
{
    QFETCH(int, risposta);
    aggiungiSecondaSedeLegale();
    Componen& f = apri();
    CorsiDB().Execute("DELETE FROM CorsiCompo WHERE Componente = 1");
    scrivi(f, NuoviContatti);
    DialoghiScriptati::accoda(risposta);
    if (risposta == vbYes)
        DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSalva")->click();
    QVERIFY(f.isVisible());
    if (risposta == vbNo) {
        QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{DomandaReinserimento});
        QVERIFY(sede(1).isEmpty());
        QCOMPARE(Sezione11Prova::domanda()["Cap"].toString(), QStringLiteral("31100"));
        QCOMPARE(casella(f, "txtRiferimento")->text(), QStringLiteral("ROSSI"));
        QCOMPARE(controllo<QLabel>(f, "lblComponente")->text(), QStringLiteral("7"));
        return;
    }
    const Finestra reinserito{"MsgBox", "Componente reinserito.", "Accesso concorrente", vbInformation};
    QCOMPARE(DialoghiScriptati::mostrate(), (QList<Finestra>{DomandaReinserimento, reinserito}));
    const QVariantMap riga = sede(1);
    QCOMPARE(valori(riga, ColonneSede), (QStringList{"D", "123", "1", "SL", "31010", "0422999", "0422998",
                                                     "nuova@ente.it", " VERDE ", "nuova@pec.it"}));
    QCOMPARE(valori(riga, {"Denominazione", "CodComune", "Indirizzo"}), (QStringList{"", "", ""}));
    QCOMPARE(Sezione11Prova::domanda()["Cap"].toString(), QStringLiteral("31010"));
    pulsante(f, "cmdNext")->click();
    QCOMPARE(controllo<QLabel>(f, "lblComponente")->text(), QStringLiteral("7"));
}

// The application row deleted elsewhere: Retry and Cancel, never the re-insert; the
// seat row stays as it was and Cancel closes the window.
void TestSalvaSezione14::sedeCancellataNonReinserita_data()
{
    QTest::addColumn<QString>("premuto");
    QTest::addColumn<QList<int>>("risposte");
    QTest::newRow("a move") << "cmdNext" << QList<int>{vbNo};
    QTest::newRow("the exit's Yes") << "cmdEsci" << QList<int>{vbYes, vbNo};
}

// The seat shown deleted elsewhere and not stored again before a move or the exit:
// the window stays, on the first seat the store showed, and nothing is written.
void TestSalvaSezione14::sedeCancellataNonReinserita()
{
    QFETCH(QString, premuto);
    QFETCH(QList<int>, risposte);
    aggiungiSecondaSedeLegale();
    CorsiDB().Execute("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, "
                      "Riferimento, PEC) VALUES ('D', 123, 9, 'SL', 'SEDE LEGALE 9', 'L407', 'NOVE', 'nove@pec.it')");
    Componen& f = apri();
    CorsiDB().Execute("DELETE FROM CorsiCompo WHERE Componente = 1");
    scrivi(f, NuoviContatti);
    for (int r : risposte)
        DialoghiScriptati::accoda(r);
    pulsante(f, qPrintable(premuto))->click();

    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    QCOMPARE(DialoghiScriptati::ultima(), DomandaReinserimento);
    QVERIFY(f.isVisible());
    QCOMPARE(controllo<QLabel>(f, "lblComponente")->text(), QStringLiteral("7"));
    QVERIFY(sede(1).isEmpty());
    QCOMPARE(Sezione11Prova::domanda()["Cap"].toString(), QStringLiteral("31100"));
}

void TestSalvaSezione14::domandaCancellata()
{
    Componen& f = apri();
    const QVariantMap sedePrima = sede(1);
    CorsiDB().Execute("DELETE FROM Domande");
    scrivi(f, NuoviContatti);
    DialoghiScriptati::accoda(vbRetry);
    DialoghiScriptati::accoda(vbCancel);
    pulsante(f, "cmdSalva")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             QList<Finestra>(2, RiprovaOAnnulla(ErrNessunRecordCorrente)));
    QCOMPARE(sede(1), sedePrima);
    QCOMPARE(CorsiDB().Scalare("SELECT COUNT(*) FROM Domande").toInt(), 0);
    QVERIFY(!f.isVisible());
    QVERIFY(!DE().rs("QryCompo").aperto());
}

void TestSalvaSezione14::baseDatiOccupata_data()
{
    QTest::addColumn<QString>("premuto");
    QTest::addColumn<QString>("sedeDopo");  // the seat shown once the store went through
    QTest::newRow("Salva") << "cmdSalva" << "1";
    QTest::newRow("a move, which stores first") << "cmdNext" << "7";
}

// A store while another workstation holds the database for writing: Cancel on its box
// keeps the window on its seat with the contact typed, nothing written; once the lock
// is free the same button stores it.
void TestSalvaSezione14::baseDatiOccupata()
{
    QFETCH(QString, premuto);
    QFETCH(QString, sedeDopo);
    aggiungiSecondaSedeLegale();
    a_->apriDBCondiviso();
    Componen& f = apri();
    const QVariantMap domandaPrima = Sezione11Prova::domanda();
    const QVariantMap sedePrima = sede(1);
    casella(f, "txtTel")->setText("0422999");
    ScritturaAltrui altra;
    DialoghiScriptati::accoda(vbCancel);
    pulsante(f, qPrintable(premuto))->click();

    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 1);
    QVERIFY2(BoxBaseDatiOccupata(mostrate.first()), qPrintable(mostrate.first().testo));
    QVERIFY(f.isVisible());
    QCOMPARE(controllo<QLabel>(f, "lblComponente")->text(), QStringLiteral("1"));
    QCOMPARE(casella(f, "txtTel")->text(), QStringLiteral("0422999"));
    QCOMPARE(Sezione11Prova::domanda(), domandaPrima);
    QCOMPARE(sede(1), sedePrima);

    altra.rilascia();
    pulsante(f, qPrintable(premuto))->click();
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(Sezione11Prova::domanda()["Tel"].toString(), QStringLiteral("0422999"));
    QVERIFY(f.isVisible());
    QCOMPARE(controllo<QLabel>(f, "lblComponente")->text(), sedeDopo);
}

QTEST_MAIN(TestSalvaSezione14)
#include "tst_salvasezione14.moc"
