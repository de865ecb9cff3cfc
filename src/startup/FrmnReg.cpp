/*
 * Obtains a registration number from the server and creates the application's row with it.
 * CmdnReg_Click runs the whole procedure: ask for the e-mail address, send the form, judge the
 * answer, write the row, and then publish the number in Stato. Events still run while the request
 * waits, so Command2_Click and the progress updates can come in the middle of
 * RegistraNuovaDomanda. inCorso_ marks that the procedure is running and annullata_ that the user
 * gave up; the failure and cancel exits go through chiudi().
 */
#include "FrmnReg.h"
#include "ui_FrmnReg.h"

#include "Aiuto.h"
#include "ErroreVB.h"
#include "Immagini.h"
#include "Inet.h"
#include "MsgBox.h"
#include "NuovaDomanda.h"
#include "Programma.h"
#include "Puntatore.h"
#include "RichiestaServer.h"
#include "Stato.h"
#include "frmMailAggInst.h"

#include <QRegularExpression>
#include <limits>
#include <optional>

namespace {

constexpr int ContestoAiuto = 15000;
const QString TitoloProgrammaFisso = QStringLiteral("QZ41VMK");

// The progress bar: each intermediate state adds to the fill up to a ceiling, the
// completed answer adds a last step.
constexpr int PassoAvanzamento = 8;
constexpr int LimiteAvanzamento = 74;
constexpr int PassoCompletamento = 9;

// A whole number from 1 on, in 32 bits, with blanks around it allowed.
std::optional<std::int32_t> numeroRegistrazione(const QString& risposta)
{
    // At most ten digits fit easily in 64 bits, so the conversion cannot overflow and the range
    // test below does the rest: "2147483647" is accepted, "2147483648" matches the pattern but is
    // refused, and so is "0".
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,10}$"));
    const QString testo = risposta.trimmed();
    if (!cifre.match(testo).hasMatch())
        return std::nullopt;
    const qint64 numero = testo.toLongLong();
    if (numero < 1 || numero > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(numero);
}

QString testoNumeroAssegnato(std::int32_t numero)
{
    return "Il server ha assegnato alla nuova proposta il numero di registrazione " + QString::number(numero);
}

// The number has arrived and the row is written on this workstation. A number the
// database already holds is the server's fault and the box says so; any other failure
// here is the local database's, and the box says so with its error.
bool scriviNuovaDomanda(std::int32_t numero)
{
    try {
        // A false result means the number is already taken, while a database failure arrives as an
        // ErroreVB; the two lead to different advice for the user.
        if (CreaNuovaDomanda(numero, Stato::GrupOpeDomanda, Stato::OperatoreDomanda.toLongLong(), Stato::ProvCodice))
            return true;
        Puntatore::Normale();
        MsgBox(testoNumeroAssegnato(numero)
                   + ": numero già presente nella base dati del programma, la domanda non è stata "
                     "inserita.\n\nInserire di nuovo la domanda per ricevere un altro numero; se il problema si "
                     "ripete, contattare il servizio di assistenza Kalvor riportando questo messaggio.",
               vbCritical, TitoloProgrammaFisso);
        return false;
    } catch (const ErroreVB& e) {
        Puntatore::Normale();
        MsgBox(testoNumeroAssegnato(numero)
                   + ", ma non è stato possibile registrarla nella base dati del programma.\n" + TestoErrore(e)
                   + "\n\nVerificare che la cartella del programma e la base dati siano accessibili in scrittura, "
                     "poi inserire di nuovo la domanda.",
               vbCritical, TitoloProgrammaFisso);
        return false;
    }
}

CampiModulo corpoRichiesta(const QString& email)
{
    return {{QStringLiteral("gruppo"), Stato::GrupOpeDomanda},
            {QStringLiteral("codice"), Stato::OperatoreDomanda},
            {QStringLiteral("compo"), QString()},
            {QStringLiteral("applicativo"), QStringLiteral("QZ41VMK")},
            {QStringLiteral("email"), email}};
}

QString testoAutorizzazioneMancante()
{
    const QString& server = Stato::IndirizzoServer;
    return "L'errore che si è verificato potrebbe essere causato dalla mancanza di autorizzazione per accedere al "
           "server " + server + ". Per avere l'autorizzazione è necessario: \n"
           "  - avere installato Microsoft Internet Explorer 4.01 o superiore \n"
           "  - avere installato il certificato di autorizzazione per l'accesso al server " + server + ".\n"
           "Se è necessario reinstallare il certificato di autorizzazione, riscaricarlo da Internet "
           "dall'indirizzo: \n\n" + IndirizzoPaginaCertificato() + "\n\n"
           "Per ulteriori chiarimenti, contattare il servizio di assistenza K.V.R."
           "Impossibile continuare con l'esecuzione dell'applicativo, il programma verrà terminato.";
}

} // namespace

// inet_ must exist before richiesta_, which is built on it; the members are declared in that order
// in the class. Both are children of the window and are destroyed with it.
FrmnReg::FrmnReg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::FrmnReg>()), inet_(new Inet(this)),
      richiesta_(new RichiestaServer(*inet_, this))
{
    ui->setupUi(this);
    AiutoConF1(*this, ContestoAiuto);
    inet_->setObjectName(QStringLiteral("Inet"));
    Immagini::ApplicaSfondo(*this);
    connect(ui->CmdnReg, &QPushButton::clicked, this, &FrmnReg::CmdnReg_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &FrmnReg::Command2_Click);
    connect(richiesta_, &RichiestaServer::StatoCambiato, this, &FrmnReg::Inet_StateChanged);
}

FrmnReg::~FrmnReg() = default;

void FrmnReg::CmdnReg_Click()
{
    // Set for the whole procedure, so that reject() can tell a close request made during it from
    // one made while the window is idle.
    inCorso_ = true;
    try {
        RegistraNuovaDomanda();
    } catch (const ErroreVB&) {
        // Errors that no inner step has handled arrive here, possibly with the hourglass still on,
        // so the pointer is restored before the box appears.
        Puntatore::Normale();
        MsgBox("Numero registrazione Nuova Proposta non valido, o impossibile da recuperare. Si è verificato un "
               "errore sul server " + Stato::IndirizzoServer + " in fase di acquisizione del numero di "
               "registrazione per la nuova proposta (servizio:" + Stato::NomeServizio + "). Contattare il "
               "servizio di assistenza Kalvor riportando questo messaggio",
               vbCritical, TitoloProgrammaFisso);
        Stato::NuovaDomandaOK = false;
        chiudi();
    }
}

// A connection that does not complete may be tried again, from the e-mail address on,
// as often as the user asks.
void FrmnReg::RegistraNuovaDomanda()
{
    for (;;) {
        if (!ChiediEmail()) {
            MsgBox(QStringLiteral("E' impossibile continuare.\nTrasmissione interrotta."), vbCritical,
                   QStringLiteral("ERRORE"));
            // The user's own choice, which nothing of the server had a part in.
            annullata_ = true;
            chiudi();
            return;
        }
        MostraAttesa();
        richiesta_->ImpostaServizio(QStringLiteral("NREG"), RichiestaServer::Credenziale::Inserita);
        richiesta_->InviaModulo(corpoRichiesta(LeggiEmailUtente()));
        Puntatore::Normale();
        // The cancel button has already closed the window while InviaModulo was waiting: there is
        // nothing left to report or close.
        if (richiesta_->Annullata())
            return;
        // A complete answer ends the loop even if it carries a refusal; its content is judged
        // after the loop.
        if (richiesta_->RicezioneCompletata())
            break;
        // OK starts the next round from the e-mail question. Any other reply goes to
        // AbbandonaConnessione, which does not return, so the loop cannot go on by mistake.
        if (MsgBox("Si è verificato un errore in fase di connessione con il server " + Stato::IndirizzoServer
                       + " (servizio: " + Stato::NomeServizio
                       + "), è probabile che si tratti di un errore temporaneo, Riprovare?",
                   vbOKCancel + vbCritical, QStringLiteral("ERRORE"))
            != vbOK)
            AbbandonaConnessione();
    }

    const std::optional<std::int32_t> numero = numeroRegistrazione(richiesta_->RispostaServer());
    // Both conditions are needed: an accepted answer whose text is not a valid number, such as
    // "12a", is treated as a server error too.
    if (!richiesta_->RispostaAccolta() || !numero) {
        richiesta_->MostraErroreServer();
        chiudi();
        return;
    }
    ui->lblAttesa->hide();
    // The row is written before Stato changes, so a failed write does not leave NumDomaCorrente
    // pointing to a number that has no row.
    if (!scriviNuovaDomanda(*numero)) {
        chiudi();
        return;
    }
    Stato::NumDomaCorrente = *numero;
    Stato::NuovaDomandaOK = true;
    inCorso_ = false;
    accept();
}

bool FrmnReg::ChiediEmail()
{
    for (;;) {
        // Cleared before each round, so an address confirmed earlier cannot count for this one;
        // the flag, not the result of exec(), tells whether an address was given.
        Stato::EmailValida = false;
        frmMailAggInst(this).exec();
        if (Stato::EmailValida)
            return true;
        if (MsgBox(QStringLiteral("E' necessario specificare un indirizzo e-mail per procedere.\nSpecificarlo ora?"),
                   vbYesNo + vbInformation, QStringLiteral("E-Mail"))
            != vbYes)
            return false;
    }
}

// "Annulla" stays enabled: it gives the wait up.
void FrmnReg::MostraAttesa()
{
    Puntatore::Clessidra();
    // Events run during the wait, and a second click on OK would start the procedure again inside
    // the first.
    ui->CmdnReg->setEnabled(false);
    ui->lblAttesa->show();
    ui->PgrBar->show();
    // Painted at once, without waiting for the event loop to get round to it.
    ui->lblAttesa->repaint();
    ui->PgrBar->setValue(0);
}

// From 0 the bar grows by 8 while it is below 74: at 72 one more step still counts and takes it to
// 80, where it stops. Completion then makes it 89, if the bar's maximum allows.
void FrmnReg::Inet_StateChanged(int stato)
{
    QProgressBar& barra = *ui->PgrBar;
    if (stato == Inet::icError)
        MsgBox("Si è verificato un errore: " + QString::number(inet_->ResponseCode()) + " : " + inet_->ResponseInfo(),
               vbCritical, QStringLiteral("Errore"));
    else if (stato == Inet::icResponseCompleted)
        barra.setValue(qMin(barra.maximum(), barra.value() + PassoCompletamento));
    else if (stato > Inet::icNone && stato < Inet::icError && barra.value() < LimiteAvanzamento)
        barra.setValue(barra.value() + PassoAvanzamento);
}

[[noreturn]] void FrmnReg::AbbandonaConnessione()
{
    MsgBox(testoAutorizzazioneMancante(), vbCritical, QStringLiteral("ERRORE"));
    Programma::Fine();
}

// During the wait on the number the request ends at once: no number, no row.
void FrmnReg::Command2_Click()
{
    // The flag and the request are settled before the window closes. If the procedure is waiting
    // in InviaModulo, it resumes afterwards, sees Annullata() and returns without a message.
    annullata_ = true;
    richiesta_->Annulla();
    Stato::NuovaDomandaOK = false;
    chiudi();
}

void FrmnReg::reject()
{
    // LasciaChiudere decides whether closing is allowed at this point of the procedure; when it
    // refuses, the key or the close button has no effect.
    if (richiesta_->LasciaChiudere(inCorso_))
        Command2_Click();
}

void FrmnReg::chiudi()
{
    inCorso_ = false;
    // The base class is called by name: this class's own reject() would lead back to
    // Command2_Click and from there to chiudi() again.
    QDialog::reject();
}
