#include "frmInet.h"
#include "ui_frmInet.h"

#include "Aiuto.h"
#include "ControlloEmail.h"
#include "ErroreImprevisto.h"
#include "ErroreVB.h"
#include "FiltriTasti.h"
#include "FuocoControlli.h"
#include "Immagini.h"
#include "Inet.h"
#include "InvioDomanda.h"
#include "MsgBox.h"
#include "Programma.h"
#include "PulsantiFermi.h"
#include "Puntatore.h"
#include "RichiestaServer.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "VersioneProgramma.h"
#include "mdCreaFileTrasm.h"

#include <QTimer>

namespace {

constexpr int ContestoAiuto = 9100;
// This window's default, in capitals unlike the e-mail prompt's.
const QString EmailPredefinita = QStringLiteral("Indirizzo E-Mail...");

} // namespace

frmInet::frmInet(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmInet>()), inet_(new Inet(this)),
      richiesta_(new RichiestaServer(*inet_, this))
{
    ui->setupUi(this);
    inet_->setObjectName(QStringLiteral("Inet"));
    Immagini::ApplicaSfondo(*this);
    AiutoConF1(*this, ContestoAiuto);
    ui->cmdAiuto->setIcon(QIcon(Immagini::imgHelp()));
    ui->Cmd_Esci->setIcon(QIcon(Immagini::imgExit()));
    AllIngressoNellaCasella(*ui->txFrom, [this] { txFrom_GotFocus(); });
    InstallaFiltro(ui->txFrom, Filtro::VerificaCancelletto);
    connect(ui->Cmd_Send, &QPushButton::clicked, this, &frmInet::Cmd_Send_Click);
    connect(ui->Cmd_Esci, &QPushButton::clicked, this, &frmInet::reject);
    connect(ui->cmdAiuto, &QPushButton::clicked, this, [] { MostraAiuto(ContestoAiuto); });
    connect(richiesta_, &RichiestaServer::StatoCambiato, this, &frmInet::Inet_StateChanged);
}

frmInet::~frmInet() = default;

// While the window waits on the server, leaving gives the request up at once.
void frmInet::reject()
{
    if (richiesta_->LasciaChiudere(inCorso_))
        QDialog::reject();
}

// The window opens with the focus in the box, which is the box's first getting it.
void frmInet::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    ui->txFrom->setFocus();
    txFrom_GotFocus();
}

// Whenever the user enters the box it shows the stored address again, selected; the
// window taking the focus back, from a message box or another window, and a refused
// address leave what was typed. The selection is made again once the focus has settled,
// as a click would place the cursor.
void frmInet::txFrom_GotFocus()
{
    ui->txFrom->setText(LeggiEmailUtente(EmailPredefinita));
    ui->txFrom->selectAll();
    QTimer::singleShot(0, ui->txFrom, &QLineEdit::selectAll);
}

// A refused address gives the keys back to the box, where the user mends what he typed.
void frmInet::Cmd_Send_Click()
{
    ControllaEmailCampo(ui->txFrom);
    if (!Stato::EmailValida)
        return;
    Esito esito = Esito::Resta;
    {
        const PulsantiFermi fermi{ui->Cmd_Send, ui->cmdAiuto};
        inCorso_ = true;
        try {
            esito = invia();
        } catch (const ErroreVB& e) {
            Puntatore::Normale();
            MostraErroreImprevisto(e, QStringLiteral("Errore"));
        }
        inCorso_ = false;
    }
    if (esito == Esito::Trasmessa)
        accept();
    else if (esito == Esito::Interrotta)
        QDialog::reject();
}

frmInet::Esito frmInet::invia()
{
    inet_->setRequestTimeout(0);
    const QString mittente = ui->txFrom->text();
    SalvaEmailUtente(mittente);
    Puntatore::Clessidra();
    if (!richiesta_->ControllaVersione(RichiestaServer::Credenziale::Nessuna, VersioneProgramma()))
        return richiesta_->Annullata() ? Esito::Annullata : Esito::Resta;
    Stato::EmailMittente = mittente;
    if (!CreaFile(Stato::NumDomaCorrente)) {
        Puntatore::Normale();
        MsgBox(QStringLiteral("Creazione file di trasmissione fallita."), vbCritical,
               QStringLiteral("Crea File di Trasmissione"));
        return Esito::Resta;
    }
    Stato::ContenutoTrasmissione = CorpoInvio();
    ImpostaServizioUpload();
    richiesta_->InviaCorpo(Win1252::codifica(Stato::ContenutoTrasmissione));
    // A send given up leaves no transmission file behind the closed window.
    if (richiesta_->Annullata()) {
        Puntatore::Normale();
        EliminaFileTrasmissione();
        return Esito::Annullata;
    }
    if (richiesta_->RispostaConTesto(ConfermaTrasmissione))
        return accogliConferma();
    Puntatore::Normale();
    // The certificate's message has said what to do; the file is not left for a retry.
    if (richiesta_->CodiceErroreInet() == Inet::ErrCertificato) {
        EliminaFileTrasmissione();
        return Esito::Interrotta;
    }
    richiesta_->MostraFallimento(RichiestaServer::Dicitura::ServerDestinazione);
    Puntatore::Normale();
    return Esito::Resta;
}

// The mark is stored before anything is said or deleted: a failed mark keeps the file.
frmInet::Esito frmInet::accogliConferma()
{
    SegnaDomandaTrasmessa();
    MsgBox(ConfermaTrasmissione, vbInformation, QStringLiteral("TRASMISSIONE TERMINATA"));
    Puntatore::Normale();
    EliminaFileTrasmissione();
    return Esito::Trasmessa;
}

void frmInet::Inet_StateChanged(int stato)
{
    if (stato == Inet::icError)
        richiesta_->MostraErroreTrasmissione(RichiestaServer::AvvisoCertificato::Pagina);
}
