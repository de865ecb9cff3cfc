// The help-desk window: refused while another workstation is connected, the zip of the
// database with its key (which opens on another installation), the form that the
// embedded browser opens on the stand-in with every parameter as the help desk receives
// it, the engine's own page for a form that cannot be reached, the engine that cannot
// start, and the failures that stop the request. The web engine starts once for the
// whole run, with the first window.
#include "AltraPostazione.h"
#include "Ambiente.h"
#include "Browser.h"
#include "Connessione.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DomandaDaTrasmettere.h"
#include "FileDiProva.h"
#include "FinestreMostrate.h"
#include "InfoSistema.h"
#include "LinguaItaliana.h"
#include "MsgBox.h"
#include "PagineDemo.h"
#include "Programma.h"
#include "RichiestaAssistenza.h"
#include "ServiziRegione.h"
#include "Stato.h"
#include "clsFileINI.h"
#include "clsUnzip.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using DialoghiScriptati::Finestra;

namespace {

const QString PercorsoModulo = QStringLiteral("/cgi-bin/qn/upload/form_allegato_bin_upload.cgi");
const QString ServizioModulo = QStringLiteral("form_allegato_bin_upload.cgi");
const QString MailAssistenza = QStringLiteral("assistenza@kalvor.example");
const QString TitoloErroreMotore = QStringLiteral("Errore durante l'invio della posta");
constexpr int AttesaPagina = 30000;

// The texts a label showed, in order, each as it was painted for the operator to see.
class TestiMostrati : public QObject {
public:
    explicit TestiMostrati(QLabel& etichetta) : etichetta_(etichetta), testi_{etichetta.text()}
    {
        etichetta.installEventFilter(this);
    }
    QStringList testi() const { return testi_; }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && etichetta_.text() != testi_.constLast())
            testi_ << etichetta_.text();
        return false;
    }

private:
    QLabel& etichetta_;
    QStringList testi_;
};

// The text of the page the browser shows; empty while it is being read.
QString testoPagina(QWebEngineView& browser)
{
    auto testo = std::make_shared<std::optional<QString>>();
    browser.page()->toPlainText([testo](const QString& t) { *testo = t; });
    static_cast<void>(QTest::qWaitFor([&] { return testo->has_value(); }, 2000));
    return testo->value_or(QString());
}

// The help-desk window on the screen, if any.
Browser* finestraAperta()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = qobject_cast<Browser*>(w))
            return b;
    }
    return nullptr;
}

// A port of 127.0.0.1 on which nothing listens.
quint16 portaChiusa()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void misure();
    void altraPostazioneConnessa();
    void richiestaAccolta();
    void ogniAccessoRipeteLaRichiesta();
    void nomeDelloZip_data();
    void nomeDelloZip();
    void moduloNonWeb_data();
    void moduloNonWeb();
    void moduloIrraggiungibile();
    void motoreNonAvviabile();
    void zipNonRiuscitoFermaLaRichiesta();
    void baseDatiCifrataDopoPaginaHttps();

private:
    void impostaModulo(const QString& indirizzo);
    void apri();
    void accedi(const QList<Finestra>& attese);
    QWebEngineView& browser() const { return *controllo<QWebEngineView>(*finestra_, "WebBrowser1"); }
    QLabel& etichetta() const { return *controllo<QLabel>(*finestra_, "Label1"); }
    QList<RichiestaRicevuta> richiesteDelModulo() const;
    QString nomeZipDiOggi() const { return NomeZipAssistenza(QDate::currentDate()); }

    QTemporaryDir casa_;
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<ServiziRegione> servizi_;
    QPointer<Browser> finestra_;
};

// The engine speaks the program's language from its start, and keeps its certificate
// store (NSS's, in the home folder) in a temporary home.
void TestBrowser::initTestCase()
{
    QVERIFY(ImpostaLinguaItaliana());
    QVERIFY(casa_.isValid());
    qputenv("HOME", QFile::encodeName(casa_.path()));
}

void TestBrowser::init()
{
    servizi_ = std::make_unique<ServiziRegione>();
    RegistraPagineDemo(*servizi_);
    QVERIFY(servizi_->avviaHttp());
    a_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nMAILASSISTENZA=" + MailAssistenza);
    impostaModulo(servizi_->indirizzoHttp() + PercorsoModulo);
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    a_->apriDB();
    InserisciDomandaDaTrasmettere();
    Ambiente::azzeraImpostazioniUtente();
}

void TestBrowser::cleanup()
{
    delete finestra_.data();
    qunsetenv("QTWEBENGINEPROCESS_PATH");
    a_.reset();
    servizi_.reset();
}

void TestBrowser::impostaModulo(const QString& indirizzo)
{
    FileINI().setSezione("CONNESSIONE");
    FileINI().Scrivi("FORMASSISTENZA", indirizzo);
}

// The window as the menu's command shows it: its browser on the blank page.
void TestBrowser::apri()
{
    MostraBrowser();
    finestra_ = finestraAperta();
    QVERIFY(finestra_ && finestra_->isVisible());
    QCOMPARE(finestra_->windowTitle(), QStringLiteral("Richiesta Assistenza"));
    QTRY_COMPARE_WITH_TIMEOUT(browser().url(), QUrl("about:blank"), AttesaPagina);
}

void TestBrowser::accedi(const QList<Finestra>& attese)
{
    QCOMPARE(scatoleDi(attese, [&] { pulsante(*finestra_, "Command2")->click(); }), descrivi(attese));
}

QList<RichiestaRicevuta> TestBrowser::richiesteDelModulo() const
{
    QList<RichiestaRicevuta> delModulo;
    for (const RichiestaRicevuta& r : servizi_->richieste()) {
        if (r.servizio == ServizioModulo)
            delModulo << r;
    }
    return delModulo;
}

// A client area of 10410 x 8505 twips that the user cannot resize, the band 2370 twips
// high across the top, the browser from 2400 twips to the bottom (15 twips a pixel).
void TestBrowser::misure()
{
    apri();
    QCOMPARE(finestra_->size(), QSize(694, 567));
    QCOMPARE(finestra_->minimumSize(), finestra_->maximumSize());
    QVERIFY(!(finestra_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(controllo<QWidget>(*finestra_, "Shape1")->geometry(), QRect(0, 0, 694, 158));
    QCOMPARE(browser().geometry(), QRect(0, 160, 694, 407));
}

// Nothing is copied or navigated, and the database is open for normal work again.
void TestBrowser::altraPostazioneConnessa()
{
    apri();
    const AltraPostazione altra(a_->percorsoDB(), "condiviso");
    QCOMPARE(altra.esito(), QStringLiteral("APERTO"));
    accedi({{"MsgBox",
             "Qualche client potrebbe ancora essere connesso alla base dati. \r\n\r\nL'operazione non è consentita.",
             "Contatta l'assistenza", vbCritical}});
    QVERIFY(!QFileInfo::exists(a_->percorso(nomeZipDiOggi())));
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QCOMPARE(browser().url(), QUrl("about:blank"));
    QVERIFY(richiesteDelModulo().isEmpty());
    QVERIFY(finestra_->isVisible());
}

// The zip holds the database and its key, and opens elsewhere; the embedded browser shows
// the form, which received the pairs in their order, each value percent-encoded.
void TestBrowser::richiestaAccolta()
{
    SalvaEmailUtente("mario.rossi@example.it");
    Stato::DenominazioneOPDomanda = QString::fromUtf8("ROSSI & C. = #1 è");
    apri();
    const TestiMostrati stato(etichetta());
    accedi({});
    QCOMPARE(etichetta().text(), QStringLiteral("Collegamento in corso........"));
    QTRY_COMPARE_WITH_TIMEOUT(etichetta().text(), QStringLiteral("Collegamento effettuato"), AttesaPagina);
    QTRY_COMPARE(stato.testi(), (QStringList{"Verifica che la connessione a internet sia attiva e premi il pulsante LogIn",
                                             "Creazione Backup base dati in corso........",
                                             "Collegamento in corso........", "Collegamento effettuato"}));

    const QString zip = a_->percorso(nomeZipDiOggi());
    QCOMPARE(Stato::FileZipAssistenza, zip);
    QCOMPARE(vociArchivio(zip), (QStringList{"QZ41VMK.db", "QZ41VMK.key"}));
    QTemporaryDir altraInstallazione;
    clsUnzip unzip;
    unzip.NomeDelloZIP = QFileInfo(zip).fileName();
    unzip.PercorsoDelloZIP = QFileInfo(zip).path();
    unzip.PercorsoDiDestinazione = altraInstallazione.path();
    QVERIFY2(unzip.UnZip(), qPrintable(unzip.DescrizioneErrore()));
    {
        Connessione copia;
        copia.Open(QDir(altraInstallazione.path()).filePath("QZ41VMK.db"), ModoApertura::LetturaScrittura);
        QCOMPARE(copia.Scalare("SELECT DenominazioneOp FROM Domande WHERE NumDoma = ?", {NumeroDomandaDaTrasmettere})
                     .toString(),
                 QStringLiteral("ENTE DI FORMAZIONE"));
    }
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);

    QTRY_VERIFY_WITH_TIMEOUT(testoPagina(browser()).contains("Richiesta di assistenza"), AttesaPagina);
    QVERIFY(testoPagina(browser()).contains(QString::fromUtf8("ROSSI & C. = #1 è")));
    QCOMPARE(richiesteDelModulo().size(), 1);
    const RichiestaRicevuta ricevuta = richiesteDelModulo().first();
    QCOMPARE(ricevuta.metodo, QStringLiteral("GET"));
    QCOMPARE(ricevuta.percorso, PercorsoModulo);
    QCOMPARE(ricevuta.query, Stato::ParametriRichiesta.toLatin1());
    QVERIFY2(ricevuta.query.startsWith("fr=mario.rossi%40example.it&su=QZ41VMK%20%28ver.%201.0.0%29&g=D&c=56&"
                                       "d=ROSSI%20%26%20C.%20%3D%20%231%20%E8&cp=&so="),
             ricevuta.query.constData());
    QStringList chiavi;
    for (const auto& c : ricevuta.parametri)
        chiavi << c.first;
    QCOMPARE(chiavi, (QStringList{"fr", "su", "g", "c", "d", "cp", "so", "h", "ie", "mem", "tel", "rif", "prb", "ap",
                                  "file"}));
    const auto& valori = ricevuta.parametri;
    QCOMPARE(valori[4].second, QString::fromUtf8("ROSSI & C. = #1 è"));
    QCOMPARE(valori[6].second, SistemaOperativo());
    QCOMPARE(valori[7].second, MailAssistenza);
    QCOMPARE(valori[8].second, QStringLiteral("     Internet Explorer non trovato"));
    QVERIFY2(valori[9].second.startsWith("     Total RAM = "), qPrintable(valori[9].second));
    QCOMPARE(valori[13].second, QStringLiteral("QZ41VMK"));
    QCOMPARE(valori[14].second, zip);
}

// A second "Accedi" makes the zip again and sends the browser to the form again.
void TestBrowser::ogniAccessoRipeteLaRichiesta()
{
    apri();
    accedi({});
    QTRY_COMPARE_WITH_TIMEOUT(richiesteDelModulo().size(), 1, AttesaPagina);
    QVERIFY(QFile::remove(a_->percorso(nomeZipDiOggi())));
    accedi({});
    QVERIFY(QFileInfo::exists(a_->percorso(nomeZipDiOggi())));
    QTRY_COMPARE_WITH_TIMEOUT(richiesteDelModulo().size(), 2, AttesaPagina);
    QTRY_COMPARE_WITH_TIMEOUT(etichetta().text(), QStringLiteral("Collegamento effettuato"), AttesaPagina);
}

void TestBrowser::nomeDelloZip_data()
{
    QTest::addColumn<int>("progressivo");
    QTest::addColumn<QString>("nome");
    QTest::newRow("7") << 7 << "QZ41VMK_05-03-2018_D56-0007.zip";
    QTest::newRow("quattro cifre") << 1234 << "QZ41VMK_05-03-2018_D56-1234.zip";
    QTest::newRow("oltre quattro cifre") << 12345 << "QZ41VMK_05-03-2018_D56-12345.zip";
}

void TestBrowser::nomeDelloZip()
{
    QFETCH(int, progressivo);
    QFETCH(QString, nome);
    Stato::NumeroDomanda = progressivo;
    QCOMPARE(NomeZipAssistenza(QDate(2018, 3, 5)), nome);
}

void TestBrowser::moduloNonWeb_data()
{
    QTest::addColumn<QString>("modulo");
    QTest::newRow("indirizzo non web") << "file:///etc/passwd";
    QTest::newRow("nessun indirizzo") << "";
}

// Only a web address is opened: the browser stays on the blank page.
void TestBrowser::moduloNonWeb()
{
    QFETCH(QString, modulo);
    impostaModulo(modulo);
    apri();
    accedi({{"MsgBox", "Impossibile aprire il modulo di assistenza.", TitoloProgramma(), vbCritical}});
    QCOMPARE(browser().url(), QUrl("about:blank"));
    QVERIFY(etichetta().text() != QStringLiteral("Collegamento effettuato"));
}

// The engine's own page says so, in Italian, inside the window, which goes on working;
// the label never says that the connection was made.
void TestBrowser::moduloIrraggiungibile()
{
    impostaModulo(QStringLiteral("http://127.0.0.1:%1").arg(portaChiusa()) + PercorsoModulo);
    apri();
    const TestiMostrati stato(etichetta());
    accedi({});
    QTRY_VERIFY_WITH_TIMEOUT(testoPagina(browser()).contains("Impossibile raggiungere il sito"), AttesaPagina);
    QTRY_COMPARE(etichetta().text(),
                 QStringLiteral("Collegamento non riuscito, verificare la connessione a internet e riprovare"));
    QVERIFY(!stato.testi().contains(QStringLiteral("Collegamento effettuato")));
    QVERIFY(finestra_->isVisible());
    pulsante(*finestra_, "Command1")->click();
    QTRY_VERIFY(!finestra_);
}

// Without the engine's helper program the window opens with the box, and each "Accedi"
// gives it again after the zip; "Esci" closes the window.
void TestBrowser::motoreNonAvviabile()
{
    const QString mancante = a_->percorso("QtWebEngineProcess");
    qputenv("QTWEBENGINEPROCESS_PATH", mancante.toLocal8Bit());
    const Finestra errore{"MsgBox", "Errore 53\r\nImpossibile trovare il file (" + mancante + ")", TitoloErroreMotore,
                          vbCritical};
    QCOMPARE(scatoleDi({errore}, [&] { MostraBrowser(); }), descrivi({errore}));
    finestra_ = finestraAperta();
    QVERIFY(finestra_ && finestra_->isVisible());
    QCOMPARE(etichetta().text(),
             QStringLiteral("Verifica che la connessione a internet sia attiva e premi il pulsante LogIn"));
    accedi({errore});
    QVERIFY(QFileInfo::exists(a_->percorso(nomeZipDiOggi())));
    QCOMPARE(etichetta().text(), QStringLiteral("Collegamento in corso........"));
    QVERIFY(richiesteDelModulo().isEmpty());
    pulsante(*finestra_, "Command1")->click();
    QTRY_VERIFY(!finestra_);
}

// Without a zip nothing is asked of the browser; the database is open for normal work.
void TestBrowser::zipNonRiuscitoFermaLaRichiesta()
{
    QVERIFY(QDir().mkpath(a_->percorso(nomeZipDiOggi()) + "/occupato"));
    apri();
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbOK);
    pulsante(*finestra_, "Command2")->click();
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const Finestra errore = DialoghiScriptati::mostrate().first();
    QCOMPARE(errore.titolo, QStringLiteral("Errore"));
    QCOMPARE(errore.stile, vbCritical);
    QVERIFY2(errore.testo.startsWith("Errore 75\r\n"), qPrintable(errore.testo));
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QTRY_VERIFY(!finestra_);
    QVERIFY(richiesteDelModulo().isEmpty());
}

// Once the engine has loaded an https page, NSS has brought the system's SQLite into the
// process beside SQLCipher. The program's encrypted database still stores a row and
// gives it back, checks whole page by page (SQLCipher verifies each page's HMAC as it
// reads it), and opens again with its key.
void TestBrowser::baseDatiCifrataDopoPaginaHttps()
{
    QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
    impostaModulo(servizi_->indirizzoHttps() + PercorsoModulo);
    apri();
    // The stand-in's certificate is made for this run: only this test's page trusts it.
    const QSslCertificate certificato = servizi_->certificato();
    connect(browser().page(), &QWebEnginePage::certificateError, this,
            [certificato](QWebEngineCertificateError errore) {
                if (errore.certificateChain().value(0) == certificato)
                    errore.acceptCertificate();
            });
    accedi({});
    QTRY_VERIFY_WITH_TIMEOUT(testoPagina(browser()).contains("Richiesta di assistenza"), AttesaPagina);
    const QByteArray mappe = leggiFile(QStringLiteral("/proc/self/maps"));
    QVERIFY2(mappe.contains("libsoftokn3") && mappe.contains("libsqlite3") && mappe.contains("libsqlcipher"),
             "le due librerie SQLite non sono entrambe nel processo");

    CorsiDB().Execute("INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('099', 'PROVA CIFRATA', 'PC')");
    QCOMPARE(CorsiDB().Scalare("SELECT DesProv FROM Province WHERE Prov = '099'").toString(),
             QStringLiteral("PROVA CIFRATA"));
    QVERIFY(!CorsiDB().Scalare("PRAGMA cipher_version").toString().isEmpty());
    QCOMPARE(CorsiDB().Scalare("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    CorsiDB().Close();
    a_->apriDB();
    QCOMPARE(CorsiDB().Scalare("SELECT DesProv FROM Province WHERE Prov = '099'").toString(),
             QStringLiteral("PROVA CIFRATA"));
}

MAIN_CON_ALTRA_POSTAZIONE(TestBrowser)
#include "tst_browser.moc"
