// An operator's whole path through the program on a fresh installation, against the
// stand-in for the region's services: the first start installs operators of group D,
// the selector gets a new application numbered by the registration service, sections
// 1.1, 1.4 and 2, the attachments and a promoting subject are filled in through their
// windows (some boxes by pastes of several lines, with a tab, an accent as a separate
// mark, characters Windows-1252 cannot hold), two courses are entered and stored with
// the course form's own buttons, the completeness check lets the draft print through,
// the final print locks the application and the send delivers it. At the end the
// stored rows, the text of both PDFs and the body the upload service received are
// checked.
//
// The program runs in this process with its own wiring of windows and start-up, the
// windows driven through their buttons from the event loop; every message box is
// answered by script, in the order the program shows them.
#include "Ambiente.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FinestreMostrate.h"
#include "FinestreProgramma.h"
#include "Inizializza.h"
#include "LetturaPDF.h"
#include "MDI_Main.h"
#include "Main.h"
#include "MsgBox.h"
#include "ServiziRegione.h"
#include "ServizioAggiornaDB.h"
#include "ServizioUpload.h"
#include "ServizioVersione.h"
#include "SplashScreen.h"
#include "StampaInCorso.h"
#include "Avvio.h"
#include "Stato.h"
#include "TastoInvio.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

const QString Email = QStringLiteral("segreteria@istituto.example");
const QString OperatoreScelto = QStringLiteral("1203");
const QString SoggettoPromotore = QStringLiteral("1457");
const QString ContoUpload = QStringLiteral("demo:zeltaro2018");

QString cartellaDati()
{
    return qEnvironmentVariable("QZ_DATA_DIR");
}

// The demo installation's INI, pointed at the stand-in's services.
QString iniDemo(const QString& servizi)
{
    QString testo = QString::fromUtf8(leggiFile(cartellaDati() + "/demo/QZ41VMK.INI.in"));
    testo.remove(u'\r');
    testo.replace("@CARTELLA@/", "@CARTELLA@").replace("@SERVIZI@", servizi);
    return testo.trimmed();
}

void copia(const QString& da, const QString& a)
{
    QFile::remove(a);
    if (!QFile::copy(da, a))
        qFatal("copia non riuscita: %s", qPrintable(da));
}

// A new installation as the demo's is made: the database with its seed, the reference
// files with the flag that loads them at the first start, the help file.
void preparaInstallazione(Ambiente& a)
{
    QProcess creadb;
    creadb.start(qEnvironmentVariable("QZ_BIN_DIR") + "/creadb", {a.cartella(), cartellaDati() + "/seed"});
    if (!creadb.waitForFinished(30000) || creadb.exitCode() != 0)
        qFatal("creadb: %s", creadb.readAllStandardError().constData());
    const QDir riferimento(cartellaDati() + "/reference");
    for (const QString& f : riferimento.entryList({"*.txt", "installa.tab"}, QDir::Files))
        copia(riferimento.filePath(f), a.percorso(f));
    copia(cartellaDati() + "/../resources/QZ41VMK.html", a.percorso("QZ41VMK.html"));
    a.copiaModelliStampa();
}

// Drives the program's windows in order. A step waits until its window is the one the
// user has in front, and until the program has shown every message box answered so far;
// then it acts. A click that opens a modal window is posted (premi), so that the driver
// is never held inside it.
class Percorso : public QObject {
public:
    using Trova = std::function<QWidget*()>;
    using Azione = std::function<void(QWidget&)>;

    Percorso()
    {
        connect(&timer_, &QTimer::timeout, this, &Percorso::controlla);
    }

    Percorso& poi(const QString& descrizione, Trova trova, Azione azione)
    {
        passi_.append({descrizione, std::move(trova), std::move(azione)});
        return *this;
    }

    void avvia()
    {
        attesa_.start();
        timer_.start(5);
    }
    bool finito() const { return passi_.isEmpty(); }
    QString inAttesa() const { return passi_.isEmpty() ? QString() : passi_.first().descrizione; }

private:
    struct Passo {
        QString descrizione;
        Trova trova;
        Azione azione;
    };

    void controlla()
    {
        if (passi_.isEmpty()) {
            timer_.stop();
            return;
        }
        QWidget* finestra = DialoghiScriptati::inCoda() == 0 ? passi_.first().trova() : nullptr;
        // A window found once may be coming back while the window over it is closing,
        // before the code that opened that one has gone on: it has to be there at the
        // next look too.
        const bool ferma = finestra && finestra == vista_;
        vista_ = finestra;
        if (!ferma) {
            if (attesa_.elapsed() > 20000)
                qFatal("passo mai raggiunto: %s (finestra attiva: %s, risposte in coda: %d, ultime finestre: %s)",
                       qPrintable(passi_.first().descrizione), qPrintable(nomeAttiva()), DialoghiScriptati::inCoda(),
                       qPrintable(descrivi(DialoghiScriptati::mostrate()).mid(-3).join(" / ")));
            return;
        }
        const Passo passo = passi_.takeFirst();
        vista_ = nullptr;
        attesa_.restart();
        passo.azione(*finestra);
    }

    static QString nomeAttiva()
    {
        const QWidget* w = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                             : QApplication::activeWindow();
        return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nessuna");
    }

    QList<Passo> passi_;
    QPointer<QWidget> vista_;
    QTimer timer_;
    QElapsedTimer attesa_;
};

// The modal window of that class the user has in front.
Percorso::Trova modale(const char* classe)
{
    return [classe]() -> QWidget* {
        QWidget* w = QApplication::activeModalWidget();
        return w && w->isVisible() && w->inherits(classe) ? w : nullptr;
    };
}

// The main menu, once no modal window is open; the user brings it to the front when
// the window system has not (its activation refreshes its header).
Percorso::Trova menu()
{
    return []() -> QWidget* {
        if (QApplication::activeModalWidget() || !MainCaricato())
            return nullptr;
        Main& m = FormMain();
        if (!m.isVisible() || m.PrimaAttivazione())
            return nullptr;
        if (!m.isActiveWindow()) {
            m.activateWindow();
            return nullptr;
        }
        return &m;
    };
}

void premi(QWidget& finestra, const QString& nome)
{
    QAbstractButton* b = controllo<QAbstractButton>(finestra, nome);
    QTimer::singleShot(0, b, &QAbstractButton::click);
}

void rispondi(std::initializer_list<int> risposte)
{
    for (int r : risposte)
        DialoghiScriptati::accoda(r);
}

void scrivi(QWidget& finestra, const QString& nome, const QString& testo)
{
    QLineEdit* c = casella(finestra, nome);
    c->setFocus();
    c->clear();
    QTest::keyClicks(c, testo);
}

// A text pasted with Ctrl+V into a box that the user has emptied: what the box then
// holds, and the character it refuses by name (one box, answered OK).
struct Incollato {
    QString casella;
    QString testo;
    QString memorizzato;
    QString rifiutato;
};

void incolla(QWidget& finestra, const Incollato& incollato)
{
    QLineEdit* c = casella(finestra, incollato.casella);
    c->setFocus();
    c->clear();
    QGuiApplication::clipboard()->setText(incollato.testo);
    if (!incollato.rifiutato.isEmpty())
        rispondi({vbOK});
    QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
}

// Each line break becomes one blank, whatever its form, and so does a tab; a letter and
// its separate accent are the accented letter; a character the files cannot carry is
// left out, the rest kept.
const Incollato LegNome{"txtLegNome", "ROSSI\r\nNICOLO\u0300", "ROSSI NICOL\u00D2", {}};
const Incollato Riferimento{"txtRiferimento", "rossi\tpaola", "ROSSI PAOLA", {}};
const Incollato DenomVKR{"txtDenVKR", "PIANO\r\nFORMATIVO\r\nROSSI\r\nMARIO\u0151\r\n2018",
                         "PIANO FORMATIVO ROSSI MARIO 2018", "\u0151"};
const Incollato PrimoCorso{"txtDenCorso", "contabilita'\rdi \U0001F600base", "CONTABILITA' DI BASE", "\U0001F600"};
const Incollato SecondoCorso{"txtDenCorso", "MANUTENZIONE\nDEGLI\nIMPIANTI\u0150", "MANUTENZIONE DEGLI IMPIANTI",
                             "\u0150"};

void scegli(QWidget& finestra, const QString& nome, const QString& voce)
{
    auto* lista = controllo<QComboBox>(finestra, nome);
    const int indice = lista->findText(voce, Qt::MatchStartsWith);
    if (indice < 0)
        qFatal("voce assente in %s: %s", qPrintable(nome), qPrintable(voce));
    lista->setCurrentIndex(indice);
}

void apriScheda(QWidget& finestra, int scheda)
{
    QTabBar* barra = controllo<QTabWidget>(finestra, "SSTab1")->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(scheda).center());
}

// Selects the grid's row whose column holds `testo`.
void selezionaRiga(QWidget& finestra, const QString& griglia, int colonna, const QString& testo)
{
    auto* g = controllo<QTableView>(finestra, griglia);
    const QAbstractItemModel* m = g->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, colonna).data().toString().trimmed() == testo) {
            g->setCurrentIndex(m->index(r, colonna));
            return;
        }
    qFatal("riga assente in %s: %s", qPrintable(griglia), qPrintable(testo));
}

struct Corso {
    Incollato titolo;
    QString ore;
    QString allievi;
};

const QList<Corso> Corsi = {{PrimoCorso, "40", "10"}, {SecondoCorso, "60", "8"}};

const QList<Incollato> Incollati = {LegNome, Riferimento, DenomVKR, PrimoCorso, SecondoCorso};

// The first page and the second of the course form, as a user fills them; the page of
// the estimate is never opened.
void compilaCorso(QWidget& f, const Corso& corso)
{
    incolla(f, corso.titolo);
    scegli(f, "cmbDest", "101");
    scegli(f, "cmbScol", "4");
    apriScheda(f, 1);
    scegli(f, "cmbArea", "1");
    scegli(f, "cmbSottoArea", "1");
    scegli(f, "cmbCert", "1");
    scrivi(f, "txtDurataOre", corso.ore);
    scrivi(f, "txtNumAll", corso.allievi);
}

const QString CorsoInserito = QStringLiteral("VERIFICHE OK\r\nCorso inserito");

// "Salva Corso", and once more when the first press only brought the estimate's page
// forward, as the user does after reading why.
void salvaCorso(QWidget& f)
{
    const auto inserito = [] { return DialoghiScriptati::ultima().testo == CorsoInserito; };
    rispondi({vbOK});
    pulsante(f, "cmdSalva")->click();
    if (!inserito()) {
        rispondi({vbOK});
        pulsante(f, "cmdSalva")->click();
    }
    if (!inserito())
        qFatal("corso non memorizzato: %s", qPrintable(DialoghiScriptati::ultima().testo));
}

void esciDaiCorsi(QWidget& f)
{
    premi(f, "cmdEsci");
}

QStringList testoPDF(const QString& pdf)
{
    QStringList righe;
    for (int p = 1; p <= pagineDi(pdf); ++p)
        righe << righePagina(pdf, p);
    return righe;
}

bool contiene(const QStringList& righe, const QString& testo)
{
    return std::any_of(righe.begin(), righe.end(), [&](const QString& r) { return r.contains(testo); });
}

} // namespace

class TestPercorsoOperatore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void dallInstallazioneAllInvio();

private:
    void descriviPercorso(Percorso& p);
    void verificaRighe() const;
    void verificaStampa(const QStringList& righe, const QString& tipo) const;
    void verificaInvio() const;
    static void verificaRifiuti();

    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> a_;
    QStringList bozza_;
};

void TestPercorsoOperatore::initTestCase()
{
    InvioPremeIlPulsante();
    ImpostaTitoloProgramma(QStringLiteral("Corvalde ZELTARO 2018"));
    RegistraFinestreProgramma();
}

void TestPercorsoOperatore::cleanup()
{
    ScaricaMain();
    ScaricaMDI_Main();
    ScaricaSplash();
    ScaricaAvvio();
    a_.reset();
    servizi_.reset();
}

void TestPercorsoOperatore::descriviPercorso(Percorso& p)
{
    p.poi("scelta degli operatori", modale("frmInstOper"),
          [](QWidget& f) {
              for (const QString& numero : {OperatoreScelto, SoggettoPromotore}) {
                  scrivi(f, "TxtGrup", "D");
                  scrivi(f, "TxtOper", numero);
                  pulsante(f, "CmdIns")->click();
              }
              premi(f, "cmdConferma");
          })
        .poi("verifica degli operatori scaricati", modale("frmConferma"),
             [](QWidget& f) {
                 scrivi(f, "txtEMail", Email);
                 premi(f, "cmdConferma");
             })
        .poi("selettore: nuova domanda", modale("Seldoma"),
             [](QWidget& f) {
                 auto* operatori = controllo<QComboBox>(f, "cmbOpe");
                 operatori->setCurrentIndex(operatori->findText(OperatoreScelto, Qt::MatchContains));
                 premi(f, "cmdInserisci");
             })
        .poi("registrazione", modale("FrmnReg"), [](QWidget& f) { premi(f, "CmdnReg"); })
        .poi("indirizzo di chi registra", modale("frmMailAggInst"),
             [](QWidget& f) {
                 rispondi({vbOK}); // the new application made current
                 scrivi(f, "txtEMail", Email);
                 premi(f, "imgConferma");
             })
        .poi("selettore: conferma", modale("Seldoma"), [](QWidget& f) { premi(f, "cmdConfer"); })

        .poi("menu: sezione 1.1", menu(), [](QWidget& m) { premi(m, "cmdOpe"); })
        .poi("sezione 1.1", modale("Operator"),
             [](QWidget& f) {
                 incolla(f, LegNome);
                 scrivi(f, "txtGGLeg", "12");
                 scrivi(f, "txtMMLeg", "04");
                 scrivi(f, "txtAAAALeg", "1968");
                 premi(f, "cmdComuNasc");
             })
        .poi("comune di nascita", modale("TabComu"),
             [](QWidget& f) {
                 scrivi(f, "txtRicComu", "ROCCA");
                 pulsante(f, "cmdCerca2")->click();
                 premi(f, "cmdSele2");
             })
        .poi("sezione 1.1: salva", modale("Operator"),
             [](QWidget& f) {
                 pulsante(f, "cmdSalva")->click();
                 premi(f, "cmdSedeLeg");
             })
        .poi("sezione 1.4", modale("Componen"),
             [](QWidget& f) {
                 scrivi(f, "txtTel", "0385123456");
                 incolla(f, Riferimento);
                 scrivi(f, "txtPostaElettronica", "info@istituto.example");
                 scrivi(f, "txtPEC", "istituto@pec.example");
                 pulsante(f, "cmdSalva")->click();
                 premi(f, "cmdEsci");
             })
        .poi("sezione 1.1: esci", modale("Operator"), [](QWidget& f) { premi(f, "cmdEsci"); })

        .poi("menu: sezione 2", menu(), [](QWidget& m) { premi(m, "cmdPianoArea"); })
        .poi("sezione 2", modale("frmAziendeInteressate"),
             [](QWidget& f) {
                 incolla(f, DenomVKR);
                 scrivi(f, "txNumAddetti", "35");
                 opzione(f, "optMedia")->click();
                 spunta(f, "chkFINvmk1")->click();
                 rispondi({vbOK});
                 controllo<QAction>(f, "Salva")->trigger();
                 QTimer::singleShot(0, controllo<QAction>(f, "Esci"), &QAction::trigger);
             })

        .poi("menu: allegati", menu(), [](QWidget& m) { premi(m, "cmdAllega"); })
        .poi("allegati", modale("frmRiepDomanda"),
             [](QWidget& f) {
                 spunta(f, "chk1")->click();
                 spunta(f, "chk3")->click();
                 premi(f, "cmdConferma");
             })

        .poi("menu: soggetti promotori", menu(), [](QWidget& m) { premi(m, "cmdSoggPromotori"); })
        .poi("sezione 1.1.6: aggiungi", modale("frmSoggettiPromotori"),
             [](QWidget& f) { premi(f, "cmdAggiungi"); })
        .poi("elenco dei soggetti", modale("frmElencoOperatori"),
             [](QWidget& f) {
                 selezionaRiga(f, "grdOper", 1, SoggettoPromotore);
                 premi(f, "cmdConferma");
             })
        .poi("sezione 1.1.6: ok", modale("frmSoggettiPromotori"), [](QWidget& f) { premi(f, "cmdOk"); })

        .poi("menu: corsi", menu(),
             [](QWidget& m) {
                 premi(m, "cmdCorsi");
             })
        .poi("scelta della sede", modale("SelComp"),
             [](QWidget& f) {
                 rispondi({vbYes}); // no course yet: one is offered
                 premi(f, "cmdConfer");
             })
        .poi("primo corso", modale("Corsi"),
             [](QWidget& f) {
                 compilaCorso(f, Corsi.at(0));
                 salvaCorso(f);
                 esciDaiCorsi(f);
             })
        .poi("menu: corsi, di nuovo", menu(), [](QWidget& m) { premi(m, "cmdCorsi"); })
        .poi("scelta della sede, di nuovo", modale("SelComp"), [](QWidget& f) { premi(f, "cmdConfer"); })
        .poi("secondo corso", modale("Corsi"),
             [](QWidget& f) {
                 pulsante(f, "cmdInserisci")->click();
                 compilaCorso(f, Corsi.at(1));
                 salvaCorso(f);
                 esciDaiCorsi(f);
             })

        .poi("menu: bozza", menu(), [](QWidget& m) { premi(m, "cmdStBozza"); })
        .poi("stampa della bozza", modale("StBozza"),
             [](QWidget& f) {
                 rispondi({vbOK}); // the PDF made
                 pulsante(f, "cmdSt")->click();
                 premi(f, "cmdAnnSt");
             })
        .poi("menu: invio", menu(),
             [this](QWidget& m) {
                 bozza_ = testoPDF(FileDomandaPDF());
                 premi(m, "cmdInvia1");
             })
        .poi("avviso dell'invio", modale("Invia"), [](QWidget& f) { premi(f, "cmdConf"); })
        .poi("invio: stampa definitiva", modale("Trasmis"), [](QWidget& f) { premi(f, "cmdStampa"); })
        .poi("stampa definitiva", modale("StBozza"),
             [](QWidget& f) {
                 rispondi({vbOK});
                 pulsante(f, "cmdSt")->click();
                 premi(f, "cmdAnnSt");
             })
        .poi("invio: trasmetti", modale("Trasmis"),
             [](QWidget& f) {
                 rispondi({vbOK}); // the connection is open
                 premi(f, "cmdSend");
             })
        .poi("trasmissione", modale("frmInet"),
             [](QWidget& f) {
                 rispondi({vbOK}); // delivered
                 scrivi(f, "txFrom", Email);
                 premi(f, "Cmd_Send");
             })
        .poi("invio: esci", modale("Trasmis"), [](QWidget& f) { premi(f, "cmdEsci"); })
        .poi("menu, alla fine", menu(), [](QWidget&) {});
}

// The application as the sections stored it, printed, sent and locked.
void TestPercorsoOperatore::verificaRighe() const
{
    QCOMPARE(Stato::NumDomaCorrente, servizi_->prossimoNumero() - 1);
    const RisultatoQuery domanda =
        CorsiDB().Seleziona("SELECT GrupOpe, Operatore, DenominazioneOp, LegNome, LegComNasc, LegProvNasc, LegGGNasc, "
                            "LegMMNasc, LegAAAANasc, Tel, Riferimento, EMail, PECSL, DenomVKR, NumAddetti, DimAzienda, "
                            "FINvmk1, Allega_1, Allega_2, Allega_3, DomandaStampata, DomandaTrasmessa FROM Domande "
                            "WHERE NumDoma = ?",
                            {Stato::NumDomaCorrente});
    QCOMPARE(domanda.righe,
             (QList<QVariantList>{{"D", 1203, "ISTITUTO DI FORMAZIONE VALDESSANA S.C.R.L.", LegNome.memorizzato,
                                   "ROCCA TESSANO", "SW", "12", "04", "1968", "0385123456", Riferimento.memorizzato,
                                   "info@istituto.example", "istituto@pec.example", DenomVKR.memorizzato, 35, "M", 1,
                                   1, 0, 1, 1, 1}}));
    QCOMPARE(CorsiDB()
                 .Seleziona("SELECT Corso, DenCorso, DurataAnnOre, NumAll FROM CorsiProp WHERE NumDoma = ? ORDER BY Corso",
                            {Stato::NumDomaCorrente})
                 .righe,
             (QList<QVariantList>{
                 {"0001", Corsi.at(0).titolo.memorizzato, Corsi.at(0).ore.toInt(), Corsi.at(0).allievi.toInt()},
                 {"0002", Corsi.at(1).titolo.memorizzato, Corsi.at(1).ore.toInt(), Corsi.at(1).allievi.toInt()}}));
    QCOMPARE(CorsiDB()
                 .Seleziona("SELECT GrupOpe, Operatore FROM SchedePromotoriSostenitori WHERE NumDoma = ?",
                            {Stato::NumDomaCorrente})
                 .righe,
             (QList<QVariantList>{{"D", SoggettoPromotore.toInt()}}));
}

// Every page filled from the application, none with a placeholder of its template left.
void TestPercorsoOperatore::verificaStampa(const QStringList& righe, const QString& tipo) const
{
    const QString intestazione = "Corvalde ZELTARO 2018 - Domanda n. " + QString::number(Stato::NumDomaCorrente) + " - ";
    QCOMPARE(righe.value(0), intestazione + tipo);
    QCOMPARE(righe.filter(intestazione).size(), righe.filter(intestazione + tipo).size());
    const QRegularExpression segnaposto(QStringLiteral("<[A-Za-z_0-9 ]+>"));
    QCOMPARE(righe.filter(segnaposto), QStringList());
    QStringList attese = {"Il soggetto attuatore ISTITUTO DI FORMAZIONE VALDESSANA S.C.R.L. trasmette",
                          "Legale rappresentante: " + LegNome.memorizzato, "Comune di nascita: ROCCA TESSANO",
                          "Telefono: 0385123456", "PEC: istituto@pec.example",
                          "2.1.1 Denominazione del V.M.K.: " + DenomVKR.memorizzato, "Numero di corsi: 2"};
    for (const Corso& c : Corsi)
        attese << "Denominazione del corso: " + c.titolo.memorizzato;
    for (const QString& attesa : attese)
        QVERIFY2(contiene(righe, attesa), qPrintable(tipo + ": " + attesa));
}

// The upload service took the transmission file whole, with the account it wants.
void TestPercorsoOperatore::verificaInvio() const
{
    QList<RichiestaRicevuta> caricate;
    for (const RichiestaRicevuta& r : servizi_->richieste())
        if (r.servizio == "allegati_qn_upload" && !r.intestazione("Authorization").isEmpty())
            caricate << r;
    QCOMPARE(caricate.size(), 1);
    const QString corpo = QString::fromLatin1(caricate.first().corpo);
    const QString numero = QString::number(Stato::NumDomaCorrente);
    QVERIFY(corpo.startsWith("QZ41VMK_" + numero + ".D1203\n"));
    QVERIFY(corpo.endsWith("#Z#,#EOF#\n"));
    for (const QString& record :
         QStringList{"#A#,#" + numero + "#", "#" + LegNome.memorizzato + "#,#ROCCA TESSANO#,#SW#,#19680412#",
                     "#" + Riferimento.memorizzato + "#,#istituto@pec.example#", "#" + DenomVKR.memorizzato + "#",
                     "#" + Corsi.at(0).titolo.memorizzato + "#", "#" + Corsi.at(1).titolo.memorizzato + "#"})
        QVERIFY2(corpo.contains(record), qPrintable(record));
    QVERIFY(!QFileInfo::exists(a_->percorso("QZ41VMK_" + numero + ".D1203")));
}

// Each paste with a character the files cannot carry showed one box naming it.
void TestPercorsoOperatore::verificaRifiuti()
{
    QList<DialoghiScriptati::Finestra> attese;
    for (const Incollato& i : Incollati)
        if (!i.rifiutato.isEmpty())
            attese.append({"MsgBox", "Non è possibile inserire il carattere " + i.rifiutato + ".",
                           "Verifica carattere", vbInformation});
    QList<DialoghiScriptati::Finestra> rifiuti;
    for (const DialoghiScriptati::Finestra& f : DialoghiScriptati::mostrate())
        if (f.testo.startsWith("Non è possibile inserire"))
            rifiuti.append(f);
    QCOMPARE(descrivi(rifiuti), descrivi(attese));
}

void TestPercorsoOperatore::dallInstallazioneAllInvio()
{
    QElapsedTimer durata;
    durata.start();
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttp(), qPrintable(servizi_->errore()));
    RegistraAggiornaDB(*servizi_);
    RegistraVersione(*servizi_);
    RegistraUpload(*servizi_, ContoUpload.section(u':', 0, 0), ContoUpload.section(u':', 1));
    a_ = std::make_unique<Ambiente>(iniDemo(servizi_->indirizzoHttp() + "/servizi"), false);
    preparaInstallazione(*a_);
    Ambiente::azzeraImpostazioniUtente();

    Percorso percorso;
    descriviPercorso(percorso);
    percorso.avvia();
    AvviaProgramma();
    QTRY_VERIFY2_WITH_TIMEOUT(percorso.finito(), qPrintable(percorso.inAttesa()), 50000);
    QCOMPARE(DialoghiScriptati::inCoda(), 0);

    QVERIFY2(durata.elapsed() < 30000, qPrintable(QString::number(durata.elapsed())));
    const QStringList finale = testoPDF(FileDomandaPDF());
    verificaRighe();
    verificaStampa(bozza_, "BOZZA");
    verificaStampa(finale, "ORIGINALE");
    verificaInvio();
    verificaRifiuti();
}

QTEST_MAIN(TestPercorsoOperatore)
#include "tst_percorsooperatore.moc"
