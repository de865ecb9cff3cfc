// The print dialogs: the seat choice that is never seen, and the print dialog with its
// captions, pause, printer set-up and print button.
#include "Ambiente.h"
#include "Connessione.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaDiProva.h"
#include "DomandaStampata.h"
#include "FileDiProva.h"
#include "FineDelProgramma.h"
#include "FinestraModale.h"
#include "FinestreMostrate.h"
#include "MsgBox.h"
#include "PassiPagina.h"
#include "PausaStampa.h"
#include "SelBozza.h"
#include "StBozza.h"
#include "StampaInCorso.h"
#include "Stato.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <sqlcipher/sqlite3.h>

namespace {

using DialoghiScriptati::Finestra;

Finestra pdfCreato()
{
    return {"MsgBox", "E' stato creato il file " + FileDomandaPDF() + ".", "Compilazione File di stampa", vbInformation};
}

QString testoDi(const QWidget& f, const QString& nome)
{
    return controllo<QLabel>(f, nome)->text();
}

} // namespace

class TestDialoghiStampa : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void senzaCorsi();
    void sceltaDiTutteLeSedi();
    void sediOccupateNellaBozza();
    void didascalie_data();
    void didascalie();
    void intervallo_data();
    void intervallo();
    void pausaDiUnaStampaPrecedente();
    void intervalloNumerico();
    void invioNellIntervallo();
    void dueStampe();
    void definitiva_data();
    void definitiva();
    void impostaStampante();

private:
    std::unique_ptr<Ambiente> amb_;
};

void TestDialoghiStampa::init()
{
    amb_ = std::make_unique<Ambiente>();
    preparaDomanda(*amb_);
    Stato::TitoloStampa = "Stampa Bozza";
    Stato::DenominazioneOPDomanda = "Ente di prova";
}

void TestDialoghiStampa::cleanup()
{
    SostituisciPausaStampa({});
    amb_.reset();
}

// No seat with courses: the message, and no print dialog.
void TestDialoghiStampa::senzaCorsi()
{
    const Finestra nessuno{"MsgBox", "Nessun corso nella domanda selezionata: impossibile effettuare la stampa!",
                           "Stampa Modulo di Domanda", vbCritical};
    QCOMPARE(scatoleDi({nessuno}, [] { MostraSelBozza(); }), descrivi({nessuno}));
    QVERIFY(Stato::NessunCorsoDaStampare);
    QVERIFY(!QFile::exists(FileDomandaPDF()));
}

// The first window on screen is the print dialog, with every seat chosen; it closes and
// so does the seat choice.
void TestDialoghiStampa::sceltaDiTutteLeSedi()
{
    inserisciSede(*amb_, 1);
    inserisciCorso(*amb_, 1, "0001");
    Stato::ComponenteSelezionato = "7";
    Stato::FiltroCorsi = "filtro di prima";
    bool visto = false;
    quandoAppare<StBozza>([&](StBozza& d) {
        visto = true;
        QCOMPARE(Stato::ComponenteSelezionato, "");
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<SelBozza*>(w) || !w->isVisible());
        pulsante(d, "cmdAnnSt")->click();
    });
    MostraSelBozza();
    QVERIFY(visto);
    QVERIFY(!Stato::NessunCorsoDaStampare);
    QCOMPARE(Stato::FiltroCorsi, "filtro di prima");
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The seats of the draft print read while another workstation holds the database for
// writing: Cancel on the busy box ends the program, as for any step of the draft (only
// the final print gives itself up instead).
void TestDialoghiStampa::sediOccupateNellaBozza()
{
    inserisciSede(*amb_, 1);
    inserisciCorso(*amb_, 1, "0001");
    amb_->apriDBCondiviso();
    Connessione altra;
    altra.Open(amb_->percorsoDB(), ModoApertura::LetturaScrittura);
    sqlite3_busy_handler(CorsiDB().handle(), [](void*, int) { return 0; }, nullptr);
    altra.Execute("BEGIN EXCLUSIVE");
    DialoghiScriptati::accoda(vbCancel);
    QVERIFY(terminaIlProgramma([] { MostraSelBozza(); }));
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(DialoghiScriptati::ultima().stile, vbRetryCancel + vbExclamation);
}

void TestDialoghiStampa::didascalie_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("contesto");
    QTest::newRow("bozza") << "Stampa Bozza" << "Stampa Bozza" << "STAMPA DELLA BOZZA DELLA DOMANDA." << 8000;
    QTest::newRow("definitivo") << "Stampa Definitivo" << "Stampa Originale, Copia"
                                << "STAMPA DEL MODULO DI DOMANDA ORIGINALE E IN COPIA." << 9000;
    QTest::newRow("altro titolo") << "stampa bozza" << "Stampa" << "" << 0;
}

void TestDialoghiStampa::didascalie()
{
    QFETCH(QString, titolo);
    QFETCH(QString, caption);
    QFETCH(QString, tipo);
    QFETCH(int, contesto);
    Stato::TitoloStampa = titolo;
    Stato::FileAiuto = amb_->percorso("QZ41VMK.html");
    scriviFile(Stato::FileAiuto, "<html></html>");
    StBozza d;
    QCOMPARE(d.windowTitle(), caption);
    QCOMPARE(testoDi(d, "lblTipoStampa"), tipo);
    QCOMPARE(testoDi(d, "lblGrOpePres"), "A");
    QCOMPARE(testoDi(d, "lblOpePres"), "123");
    QCOMPARE(testoDi(d, "lblDenOpePres"), "Ente di prova");
    QCOMPARE(testoDi(d, "lblProposta"), "45");
    QCOMPARE(testoDi(d, "lblProv"), "XY");
    pulsante(d, "cmdAiuto")->click();
    QCOMPARE(DialoghiScriptati::ultima().stile, contesto);
}

void TestDialoghiStampa::intervallo_data()
{
    QTest::addColumn<int>("prima");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<int>("pausa");
    QTest::newRow("0, senza pausa") << 0 << "0" << 0;
    QTest::newRow("5 secondi") << 0 << "5" << 5000;
    QTest::newRow("99 secondi") << 0 << "99" << 99000;
    QTest::newRow("le cifre iniziali") << 0 << "3," << 3000;
    QTest::newRow("0 lascia la pausa di prima") << 4000 << "0" << 4000;
    QTest::newRow("vuoto lascia la pausa di prima") << 4000 << "" << 4000;
}

// The pause is set only by an interval above 0; an earlier one stays otherwise. The box
// shows the pause in use, in seconds, when the dialog opens and once the print button
// has set it.
void TestDialoghiStampa::intervallo()
{
    QFETCH(int, prima);
    QFETCH(QString, digitato);
    QFETCH(int, pausa);
    Stato::PausaStampa = prima;
    Stato::TitoloStampa = "titolo che non stampa";
    StBozza d;
    QLineEdit* intervallo = casella(d, "txtIntervallo");
    QCOMPARE(intervallo->text(), QString::number(prima / 1000));
    intervallo->clear();
    QTest::keyClicks(intervallo, digitato);
    QCOMPARE(intervallo->text(), digitato);
    d.cmdSt_Click();
    QCOMPARE(Stato::PausaStampa, pausa);
    QCOMPARE(intervallo->text(), QString::number(pausa / 1000));
    QVERIFY(!QFile::exists(FileDomandaPDF()));
}

// The print dialog opened again in the same run shows the pause an earlier print set,
// and the print it starts waits that long after every page.
void TestDialoghiStampa::pausaDiUnaStampaPrecedente()
{
    inserisciSede(*amb_, 1);
    inserisciCorso(*amb_, 1, "0001");
    QList<qint64> pause;
    SostituisciPausaStampa([&](qint64 ms) { pause << ms; });
    const auto stampaConIntervallo = [](const QString& digitato, QString& mostrato) {
        quandoAppare<StBozza>([&digitato, &mostrato](StBozza& d) {
            QLineEdit* intervallo = casella(d, "txtIntervallo");
            mostrato = intervallo->text();
            if (!digitato.isEmpty()) {
                intervallo->setFocus();
                intervallo->selectAll();
                QTest::keyClicks(intervallo, digitato);
            }
            DialoghiScriptati::accoda(vbOK);
            pulsante(d, "cmdSt")->click();
            pulsante(d, "cmdAnnSt")->click();
        });
        MostraSelBozza();
    };
    QString allaPrima;
    stampaConIntervallo("2", allaPrima);
    const qsizetype pagine = pause.size();
    pause.clear();
    QString allaSeconda;
    stampaConIntervallo({}, allaSeconda);

    QCOMPARE(allaPrima, "0");
    QCOMPARE(allaSeconda, "2");
    QCOMPARE(pause, QList<qint64>(pagine, allaSeconda.toInt() * 1000));
    QCOMPARE(pagine, 7);
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>(2, pdfCreato()));
}

// The interval takes digits only.
void TestDialoghiStampa::intervalloNumerico()
{
    StBozza d;
    QLineEdit* intervallo = casella(d, "txtIntervallo");
    const Finestra rifiuto{"MsgBox", "Carattere non numerico", "Campo Numerico", vbInformation};
    QCOMPARE(scatoleDi({rifiuto}, [&] { QTest::keyClicks(intervallo, "a"); }), descrivi({rifiuto}));
    QCOMPARE(intervallo->text(), "0");
}

// Return in the interval box, where the user has just typed the pause, presses Conferma:
// the print runs with that pause and the dialog stays open.
void TestDialoghiStampa::invioNellIntervallo()
{
    inserisciSede(*amb_, 1);
    inserisciCorso(*amb_, 1, "0001");
    SostituisciPausaStampa([](qint64) {});
    bool aperta = false;
    quandoAppare<StBozza>([&aperta](StBozza& d) {
        QLineEdit* intervallo = casella(d, "txtIntervallo");
        QTest::mouseClick(intervallo, Qt::LeftButton);
        intervallo->selectAll();
        QTest::keyClicks(intervallo, "3");
        DialoghiScriptati::accoda(vbOK);
        QTest::keyClick(intervallo, Qt::Key_Return);
        aperta = d.isVisible();
        pulsante(d, "cmdAnnSt")->click();
    });
    MostraSelBozza();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{pdfCreato()});
    QCOMPARE(Stato::PausaStampa, 3000);
    QVERIFY(aperta);
}

// The dialog stays open: each press is a whole print.
void TestDialoghiStampa::dueStampe()
{
    StBozza d;
    d.show();
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    pulsante(d, "cmdSt")->click();
    QVERIFY(QFile::remove(FileDomandaPDF()));
    pulsante(d, "cmdSt")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>(2, pdfCreato()));
    QVERIFY(QFile::exists(FileDomandaPDF()));
    QVERIFY(d.isVisible());
    QCOMPARE(Stato::TipoStampaCorrente, "BOZZA");
    QVERIFY(!TrasDoma());
}

void TestDialoghiStampa::definitiva_data()
{
    QTest::addColumn<bool>("conModelli");
    QTest::newRow("PDF creato") << true;
    QTest::newRow("stampa fallita") << false;
}

// A final print marks the application only once its PDF is in place.
void TestDialoghiStampa::definitiva()
{
    QFETCH(bool, conModelli);
    if (!conModelli)
        QVERIFY(QFile::remove(FileModello(PaginaStampa::Allegati)));
    Stato::TitoloStampa = "Stampa Definitivo";
    StBozza d;
    DialoghiScriptati::accoda(vbOK);
    d.cmdSt_Click();
    QCOMPARE(Stato::TipoStampaCorrente, "ORIGINALE");
    QCOMPARE(TrasDoma(), conModelli);
    QCOMPARE(Stato::DomandaStampataCorrente, conModelli);
    QCOMPARE(QFile::exists(FileDomandaPDF()), conModelli);
}

// The printer set-up opens; the print reads nothing from it.
void TestDialoghiStampa::impostaStampante()
{
    StBozza d;
    pulsante(d, "CmdImpStamp")->click();
    QCOMPARE(DialoghiScriptati::ultima().tipo, "ImpostaStampante");
}

QTEST_MAIN(TestDialoghiStampa)
#include "tst_dialoghistampa.moc"
