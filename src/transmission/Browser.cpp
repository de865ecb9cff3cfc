#include "Browser.h"
#include "ui_Browser.h"

#include "Aiuto.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "ErroreImprevisto.h"
#include "Immagini.h"
#include "InfoSistema.h"
#include "IstanzaUnica.h"
#include "MotoreWeb.h"
#include "MsgBox.h"
#include "Programma.h"
#include "PulsantiFermi.h"
#include "Puntatore.h"
#include "RichiestaAssistenza.h"

#include <QCoreApplication>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

namespace {

constexpr int ContestoAiuto = 7100;

IstanzaUnica<Browser> istanza;

} // namespace

Browser::Browser(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Browser>())
{
    PreparaMotoreWeb();
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    AiutoConF1(*this, ContestoAiuto);
    Immagini::ApplicaSfondo(*this);
    ui->Image1->setPixmap(Immagini::imgMailHelp());
    SistemaOperativo_ = SistemaOperativo();
    VersioneBrowser_ = VersioneBrowser();
    naviga(QUrl(QStringLiteral("about:blank")));
    ui->Label1->setText(QStringLiteral("Verifica che la connessione a internet sia attiva e premi il pulsante LogIn"));
    connect(ui->Command2, &QPushButton::clicked, this, &Browser::Command2_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &Browser::Command1_Click);
}

Browser::~Browser() = default;

// The copy is taken while no other workstation is connected; the database then goes
// back to the installation's mode before the embedded browser is sent to the form.
void Browser::Command2_Click()
{
    const PulsantiFermi fermi{ui->Command1, ui->Command2};
    if (!ApriDBEsclusivo(false)) {
        MsgBox(QStringLiteral("Qualche client potrebbe ancora essere connesso alla base dati. \r\n\r\nL'operazione non "
                              "è consentita."),
               vbCritical, QStringLiteral("Contatta l'assistenza"));
        riapriBaseDati();
        return;
    }
    mostraStato(QStringLiteral("Creazione Backup base dati in corso........"));
    const bool compresso = comprimiBaseDati();
    if (!riapriBaseDati())
        return;
    if (!compresso) {
        close();
        return;
    }
    mostraStato(QStringLiteral("Collegamento in corso........"));
    CreaParametriRichiesta({LeggiEmailUtente(EmailDaCompilare), OggettoAssistenza(), SistemaOperativo_,
                            VersioneBrowser_, QString(), QString(), QString()});
    ApriModulo();
}

void Browser::Command1_Click()
{
    close();
}

bool Browser::comprimiBaseDati()
{
    Puntatore::Clessidra();
    try {
        ComprimiBaseDati();
    } catch (const ErroreVB& e) {
        Puntatore::Normale();
        MostraErroreImprevisto(e, QStringLiteral("Errore"));
        return false;
    }
    Puntatore::Normale();
    return true;
}

bool Browser::riapriBaseDati()
{
    try {
        CorsiDB().Close();
        ApriDB();
    } catch (const ErroreVB& e) {
        MostraErroreImprevisto(e, QStringLiteral("Errore"));
        return false;
    }
    return true;
}

// The navigation is only started here; what the page shows and does afterwards is the
// help desk's, and a page that cannot be reached is the engine's own error page.
void Browser::ApriModulo()
{
    const QUrl indirizzo = IndirizzoModulo();
    if (!indirizzo.isValid()) {
        MsgBox(QStringLiteral("Impossibile aprire il modulo di assistenza."), vbCritical);
        return;
    }
    if (naviga(indirizzo))
        connect(ui->WebBrowser1->page(), &QWebEnginePage::loadingChanged, this, &Browser::WebBrowser1_LoadingChanged,
                Qt::UniqueConnection);
}

// The label follows the form's page, not the blank one the window opened with: connected
// once the page has arrived, or not, with the engine's page saying why.
void Browser::WebBrowser1_LoadingChanged(const QWebEngineLoadingInfo& caricamento)
{
    if (caricamento.url() == QUrl(QStringLiteral("about:blank")))
        return;
    if (caricamento.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !caricamento.isErrorPage())
        mostraStato(QStringLiteral("Collegamento effettuato"));
    else if (caricamento.status() != QWebEngineLoadingInfo::LoadStartedStatus)
        mostraStato(QStringLiteral("Collegamento non riuscito, verificare la connessione a internet e riprovare"));
}

bool Browser::naviga(const QUrl& indirizzo)
{
    try {
        VerificaMotoreWeb();
    } catch (const ErroreVB& e) {
        MostraErroreImprevisto(e, TitoloErroreBrowser);
        return false;
    }
    ui->WebBrowser1->load(indirizzo);
    return true;
}

void Browser::mostraStato(const QString& testo)
{
    ui->Label1->setText(testo);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MostraBrowser()
{
    Browser& finestra = istanza.ottieni();
    finestra.show();
    finestra.raise();
    finestra.activateWindow();
}
