/*
 * Sends a support request from a form: sender, telephone, contact person and problem, together
 * with the system facts gathered at load. Sending checks the address, stores it, checks the other
 * boxes, then posts the form through RichiestaServer and shows the answer or the matching error.
 * The window still handles events during the exchange, so inCorso_ tells reject() that a request
 * is open. The rest draws a rectangle behind the button under the mouse.
 */
#include "frmEmail.h"
#include "ui_frmEmail.h"

#include "Aiuto.h"
#include "ControlloEmail.h"
#include "EseguiEvento.h"
#include "FuocoControlli.h"
#include "Immagini.h"
#include "InfoSistema.h"
#include "Inet.h"
#include "MsgBox.h"
#include "Programma.h"
#include "PulsantiFermi.h"
#include "Puntatore.h"
#include "RichiestaAssistenza.h"
#include "RichiestaServer.h"
#include "RiepilogoAssistenza.h"

#include <QMouseEvent>

namespace {

constexpr int ContestoAiuto = 18500;
const QString TitoloAssistenza = QStringLiteral("Contatta l'Assistenza");
const QColor Grigio(0xE0, 0xE0, 0xE0);
const QColor ColoreRiquadro(0x80, 0x80, 0x80);

// A multi-line box's text with its line breaks as the service reads them.
QString conACapo(const QPlainTextEdit& casella)
{
    // Qt gives the text with a bare line feed at each break, so "a" and "b" on two lines leave
    // here with a carriage return and a line feed between them.
    return casella.toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

// Both palette roles are set, so the colour does not depend on which of them the style paints the
// widget with.
void coloraSfondo(QWidget& w, const QColor& colore)
{
    QPalette tavolozza = w.palette();
    tavolozza.setColor(QPalette::Button, colore);
    tavolozza.setColor(QPalette::Window, colore);
    w.setPalette(tavolozza);
}

// A rectangle behind a button: drawn, or not.
void mostraRiquadro(QFrame& riquadro, bool mostrato)
{
    riquadro.setFrameShape(mostrato ? QFrame::Box : QFrame::NoFrame);
}

} // namespace

frmEmail::frmEmail(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmEmail>()), inet_(new Inet(this)),
      richiesta_(new RichiestaServer(*inet_, this))
{
    ui->setupUi(this);
    inet_->setObjectName(QStringLiteral("Inet"));
    for (QFrame* riquadro : {ui->ShpInvia, ui->ShpEsci}) {
        riquadro->setLineWidth(2);
        QPalette tavolozza = riquadro->palette();
        tavolozza.setColor(QPalette::WindowText, ColoreRiquadro);
        riquadro->setPalette(tavolozza);
    }
    // The buttons receive their own mouse events, which the window sees only through this filter.
    for (QPushButton* pulsante : {ui->InviaMail, ui->cmdEsci}) {
        coloraSfondo(*pulsante, Grigio);
        pulsante->installEventFilter(this);
    }
    // Without tracking, Qt reports moves only while a mouse button is held down, and the
    // rectangles would stay drawn after the pointer left.
    setMouseTracking(true);
    CollegaClic(*ui->InviaMail, [this] { InviaMail_Click(); });
    CollegaClic(*ui->cmdEsci, [this] { cmdEsci_Click(); });
    connect(richiesta_, &RichiestaServer::StatoCambiato, this,
            [this](int stato) { EseguiEvento([&] { Inet_StateChanged(stato); }); });
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

frmEmail::~frmEmail() = default;

// None of the load's steps can fail here: the system facts, the subject and the
// per-user setting are read without errors.
void frmEmail::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    evidenzia(nullptr);
    // Kept in members because invia() sends these same texts, so the service gets the system and
    // browser shown in the summary.
    TestoSistemaOperativo = SistemaOperativo();
    TestoVersioneIE = VersioneBrowser();
    ui->TxtMessaggioFX->setPlainText(RiepilogoAssistenza(TestoSistemaOperativo, TestoVersioneIE, InfoMemoria()));
    ui->txtOggetto->setText(OggettoAssistenza());
    ui->txtMittente->setText(LeggiEmailUtente(EmailDaCompilare));
}

// The address is stored once it passes, even when a box is still to be filled in; a
// box of blanks counts as filled in.
void frmEmail::InviaMail_Click()
{
    mostraRiquadro(*ui->ShpInvia, false);
    const QString mittente = ui->txtMittente->text();
    // A rule is returned only when it is broken, with its message and the position used to put the
    // cursor where the correction is needed.
    if (const std::optional<RegolaEmailViolata> violata = RegolaEmail(mittente)) {
        MsgBox(violata->messaggio, vbCritical, QStringLiteral("Controllo Email"));
        FuocoPerCorreggere(*ui->txtMittente, violata->carattere);
        return;
    }
    SalvaEmailUtente(mittente);
    if (!ControllaCampi())
        return;
    // Lives until the end of the handler and so covers the whole exchange, keeping a second click
    // from starting another request.
    const PulsantiFermi fermi{ui->InviaMail};
    // Must be true exactly while invia() runs, because reject() may be called from inside it and
    // acts on this flag.
    inCorso_ = true;
    invia();
    inCorso_ = false;
}

bool frmEmail::ControllaCampi()
{
    const std::pair<QWidget*, QString> campi[] = {
        {ui->txtNumTel, QStringLiteral("Indicare un numero di telefono.")},
        {ui->TxtRif, QStringLiteral("Indicare una persona di riferimento.")},
        {ui->TxtProb, QStringLiteral("Indicare il problema riscontrato.")}};
    // In the same order as campi, since the loop pairs the two by index. A box added to one must
    // be added to the other.
    const bool vuoti[] = {ui->txtNumTel->text().isEmpty(), ui->TxtRif->text().isEmpty(),
                          ui->TxtProb->toPlainText().isEmpty()};
    // Stops at the first empty box: with telephone and problem both missing, the telephone alone
    // is reported and gets the focus.
    for (std::size_t i = 0; i < std::size(campi); ++i) {
        if (!vuoti[i])
            continue;
        MsgBox(campi[i].second, vbCritical, TitoloAssistenza);
        FuocoPerCorreggere(*campi[i].first);
        return false;
    }
    return true;
}

// The body is form-encoded: every value reaches the service as typed, "&" and "=" too.
void frmEmail::invia()
{
    Puntatore::Clessidra();
    inet_->setRequestTimeout(0);
    richiesta_->ImpostaServizio(QStringLiteral("ASSISTENZA"), RichiestaServer::Credenziale::Nessuna);
    // The values go in the order CoppieAssistenza expects. The call returns when the exchange is
    // over, as the code below reads its outcome straight away.
    richiesta_->InviaModulo(CoppieAssistenza({ui->txtMittente->text(), ui->txtOggetto->text(), TestoSistemaOperativo,
                                              TestoVersioneIE, ui->txtNumTel->text(), ui->TxtRif->text(),
                                              conACapo(*ui->TxtProb)}));
    Puntatore::Normale();
    // A request given up by the user ends without a message, and the answer is not looked at.
    if (richiesta_->Annullata())
        return;
    // Three outcomes: an accepted answer is shown as it is, an HTML page counts as a server error,
    // and other text is shown as a refusal.
    if (richiesta_->RispostaAccolta(RichiestaServer::Regola::SenzaErroreNePagina))
        MsgBox(richiesta_->RispostaServer(), vbInformation, QStringLiteral("Contatta l'assistenza"));
    else if (PaginaHtml(richiesta_->RispostaServer()))
        richiesta_->MostraErroreServer(RichiestaServer::Dicitura::Servizio);
    else
        richiesta_->MostraRispostaRifiutata(RichiestaServer::Dicitura::Servizio);
}

void frmEmail::Inet_StateChanged(int stato)
{
    // The other states need nothing here, as invia() deals with the answer itself.
    if (stato == Inet::icError)
        richiesta_->MostraErroreTrasmissione(RichiestaServer::AvvisoCertificato::FileRegione);
}

void frmEmail::cmdEsci_Click()
{
    mostraRiquadro(*ui->ShpEsci, false);
    reject();
}

// While the window waits on the service, leaving gives the request up at once.
void frmEmail::reject()
{
    // The window closes only if the request object allows it, which depends on whether a send is
    // in progress.
    if (richiesta_->LasciaChiudere(inCorso_))
        QDialog::reject();
}

// The rectangle of the button under the mouse is drawn, the other one not; a button
// pressed takes the rectangle's colour until it is released.
bool frmEmail::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Null for other watched objects, whose events go straight to the base class.
    QPushButton* pulsante = oggetto == ui->InviaMail ? ui->InviaMail : oggetto == ui->cmdEsci ? ui->cmdEsci : nullptr;
    if (pulsante) {
        QFrame* riquadro = pulsante == ui->InviaMail ? ui->ShpInvia : ui->ShpEsci;
        switch (evento->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            evidenzia(riquadro);
            break;
        case QEvent::MouseButtonPress:
            coloraSfondo(*pulsante, ColoreRiquadro);
            break;
        case QEvent::MouseButtonRelease:
            coloraSfondo(*pulsante, Grigio);
            break;
        default:
            break;
        }
    }
    // The buttons' events are passed on too, so they still react to the mouse and emit their
    // clicks.
    return QDialog::eventFilter(oggetto, evento);
}

// Reached when the pointer is over the window itself and not a button, so neither rectangle is
// left drawn.
void frmEmail::mouseMoveEvent(QMouseEvent* evento)
{
    evidenzia(nullptr);
    QDialog::mouseMoveEvent(evento);
}

// Each frame is compared with the argument, so at most one is drawn and a null pointer clears
// both.
void frmEmail::evidenzia(QFrame* riquadro)
{
    mostraRiquadro(*ui->ShpInvia, riquadro == ui->ShpInvia);
    mostraRiquadro(*ui->ShpEsci, riquadro == ui->ShpEsci);
}
