#include "frmInet.h"
#include "ui_frmInet.h"

#include "Aiuto.h"
#include "AttesaVisibile.h"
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
    AttesaVisibile attesa(*ui->lblIstruzione, *ui->Cmd_Annulla, *richiesta_);
    inet_->setRequestTimeout(0);
    const QString mittente = ui->txFrom->text();
    SalvaEmailUtente(mittente);
    Puntatore::Clessidra();
    attesa.mostra(TestoControlloVersione);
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
    attesa.mostra(QStringLiteral("Invio della domanda in corso, attendere..."));
    richiesta_->InviaCorpo(Win1252::codifica(Stato::ContenutoTrasmissione));
    // A send given up leaves no transmission file behind and the application unmarked.
    if (richiesta_->Annullata()) {
        Puntatore::Normale();
        EliminaFileTrasmissione();
        if (richiesta_->RichiestaInviata())
            avvisaInvioInterrotto();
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

// The service had the whole application when the wait was given up, and may have taken
// it: another send could deliver it twice.
void frmInet::avvisaInvioInterrotto()
{
    MsgBox(QStringLiteral("L'invio è stato interrotto quando la domanda era già stata spedita al server: la domanda "
                          "potrebbe essere già arrivata alla Regione.\r\nPrima di inviarla di nuovo, verificare se "
                          "all'indirizzo del mittente è arrivata la conferma di ricezione, oppure contattare il "
                          "servizio di assistenza Kalvor."),
           vbExclamation, QStringLiteral("Invio interrotto"));
}

void frmInet::Inet_StateChanged(int stato)
{
    if (stato == Inet::icError)
        richiesta_->MostraErroreTrasmissione(RichiestaServer::AvvisoCertificato::Pagina);
}
