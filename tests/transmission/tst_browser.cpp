// The help-desk window: refused while another workstation is connected, the zip of the
// database with its key (which opens on another installation), the form's address with
// every parameter as the browser receives it, and the failures that stop the request.
#include "AltraPostazione.h"
#include "Ambiente.h"
#include "Browser.h"
#include "Connessione.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DomandaDaTrasmettere.h"
#include "FileDiProva.h"
#include "FinestreMostrate.h"
#include "IndirizzoWeb.h"
#include "InfoSistema.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RichiestaAssistenza.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "clsFileINI.h"
#include "clsUnzip.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using DialoghiScriptati::Finestra;

namespace {

const QString Modulo = QStringLiteral("https://assistenza.example/cgi-bin/qn/upload/form_allegato_bin_upload.cgi");
const QString MailAssistenza = QStringLiteral("assistenza@kalvor.example");

QList<QUrl>& indirizziAperti()
{
    static QList<QUrl> aperti;
    return aperti;
}

bool browserAccetta = true;

bool registraIndirizzo(const QUrl& indirizzo)
{
    indirizziAperti() << indirizzo;
    return browserAccetta;
}

// The query's values as the form reads them: percent-decoded from Windows-1252.
QList<QPair<QString, QString>> parametri(const QUrl& indirizzo)
{
    QList<QPair<QString, QString>> coppie;
    for (const QByteArray& coppia : indirizzo.query(QUrl::FullyEncoded).toLatin1().split('&')) {
        const qsizetype uguale = coppia.indexOf('=');
        coppie.append({QString::fromLatin1(coppia.left(uguale)),
                       Win1252::decodifica(QByteArray::fromPercentEncoding(coppia.mid(uguale + 1)))});
    }
    return coppie;
}

} // namespace

class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void altraPostazioneConnessa();
    void richiestaAccolta();
    void nomeDelloZip_data();
    void nomeDelloZip();
    void moduloNonAperto_data();
    void moduloNonAperto();
    void zipNonRiuscitoFermaLaRichiesta();

private:
    void apri();
    void accedi(const QList<Finestra>& attese);
    QString nomeZipDiOggi() const { return NomeZipAssistenza(QDate::currentDate()); }

    std::unique_ptr<Ambiente> a_;
    QPointer<Browser> finestra_;
    bool (*apriIndirizzoDelSistema_)(const QUrl&) = ApriIndirizzoWeb;
};

void TestBrowser::init()
{
    a_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nFORMASSISTENZA=" + Modulo
                                    + "\nMAILASSISTENZA=" + MailAssistenza);
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    a_->apriDB();
    InserisciDomandaDaTrasmettere();
    Ambiente::azzeraImpostazioniUtente();
    indirizziAperti().clear();
    browserAccetta = true;
    ApriIndirizzoWeb = registraIndirizzo;
}

void TestBrowser::cleanup()
{
    delete finestra_.data();
    ApriIndirizzoWeb = apriIndirizzoDelSistema_;
    a_.reset();
}

void TestBrowser::apri()
{
    MostraBrowser();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = qobject_cast<Browser*>(w))
            finestra_ = b;
    }
    QVERIFY(finestra_ && finestra_->isVisible());
    QCOMPARE(finestra_->windowTitle(), QStringLiteral("Richiesta Assistenza"));
}

void TestBrowser::accedi(const QList<Finestra>& attese)
{
    QCOMPARE(scatoleDi(attese, [&] { pulsante(*finestra_, "Command2")->click(); }), descrivi(attese));
}

// Nothing is copied, and the database is open for normal work again.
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
    QVERIFY(indirizziAperti().isEmpty());
    QVERIFY(finestra_->isVisible());
}

// The zip holds the database and its key, and opens elsewhere; the browser gets the
// form's address with the pairs in their order, each value percent-encoded.
void TestBrowser::richiestaAccolta()
{
    SalvaEmailUtente("mario.rossi@example.it");
    Stato::DenominazioneOPDomanda = QString::fromUtf8("ROSSI & C. = #1 è");
    apri();
    accedi({});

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

    QCOMPARE(indirizziAperti().size(), 1);
    const QUrl aperto = indirizziAperti().first();
    QCOMPARE(aperto.toString(QUrl::RemoveQuery), Modulo);
    const QString query = aperto.query(QUrl::FullyEncoded);
    QVERIFY2(query.startsWith("fr=mario.rossi%40example.it&su=QZ41VMK%20%28ver.%201.0.0%29&g=D&c=56&"
                              "d=ROSSI%20%26%20C.%20%3D%20%231%20%E8&cp=&so="),
             qPrintable(query));
    const QList<QPair<QString, QString>> coppie = parametri(aperto);
    QStringList chiavi;
    for (const auto& c : coppie)
        chiavi << c.first;
    QCOMPARE(chiavi, (QStringList{"fr", "su", "g", "c", "d", "cp", "so", "h", "ie", "mem", "tel", "rif", "prb", "ap",
                                  "file"}));
    QCOMPARE(coppie[6].second, SistemaOperativo());
    QCOMPARE(coppie[7].second, MailAssistenza);
    QCOMPARE(coppie[8].second, QStringLiteral("     Internet Explorer non trovato"));
    QVERIFY2(coppie[9].second.startsWith("     Total RAM = "), qPrintable(coppie[9].second));
    QCOMPARE(coppie[13].second, QStringLiteral("QZ41VMK"));
    QCOMPARE(coppie[14].second, zip);
    QCOMPARE(Stato::ParametriRichiesta, query);
    QCOMPARE(controllo<QLabel>(*finestra_, "Label1")->text(), QStringLiteral("Collegamento effettuato"));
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

void TestBrowser::moduloNonAperto_data()
{
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<bool>("accetta"); // what the browser answers
    QTest::addColumn<int>("aperti");
    QTest::newRow("il browser non lo apre") << Modulo << false << 1;
    QTest::newRow("indirizzo non web") << "file:///etc/passwd" << true << 0;
    QTest::newRow("nessun indirizzo") << "" << true << 0;
}

void TestBrowser::moduloNonAperto()
{
    QFETCH(QString, modulo);
    QFETCH(bool, accetta);
    QFETCH(int, aperti);
    FileINI().setSezione("CONNESSIONE");
    FileINI().Scrivi("FORMASSISTENZA", modulo);
    browserAccetta = accetta;
    apri();
    accedi({{"MsgBox", "Impossibile aprire il modulo di assistenza nel browser di sistema.", TitoloProgramma(),
             vbCritical}});
    QCOMPARE(indirizziAperti().size(), aperti);
    QVERIFY(controllo<QLabel>(*finestra_, "Label1")->text() != QStringLiteral("Collegamento effettuato"));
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
    QVERIFY(indirizziAperti().isEmpty());
    QVERIFY(CorsiDB().aperta());
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    QTRY_VERIFY(!finestra_);
}

MAIN_CON_ALTRA_POSTAZIONE(TestBrowser)
#include "tst_browser.moc"
