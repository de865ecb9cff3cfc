/*
 * Drives the send dialog from its buttons: print, save a copy, open the upload window, leave. Save
 * and send follow a mark held in storage, read at construction and again after the print dialogs
 * close. Saving runs in a fixed order: optional version check, sender's address, file creation,
 * copy. The address and the file's name travel through the shared Stato, so the order matters.
 * inCorso_ is true while the server is being asked, and reject() consults it before closing.
 */
#include "Trasmis.h"
#include "ui_Trasmis.h"

#include "Aiuto.h"
#include "AttesaVisibile.h"
#include "CopiaTrasmissione.h"
#include "DomandaStampata.h"
#include "ErroreImprevisto.h"
#include "ErroreVB.h"
#include "FinestreMenu.h"
#include "Immagini.h"
#include "Inet.h"
#include "IntestazioneDomanda.h"
#include "MsgBox.h"
#include "Programma.h"
#include "PulsantiFermi.h"
#include "Puntatore.h"
#include "RichiestaServer.h"
#include "SelBozza.h"
#include "Stato.h"
#include "VersioneProgramma.h"
#include "frmInet.h"
#include "mdCreaFileTrasm.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

const QString TitoloControlloVersione = QStringLiteral("Controllo Versione");
const QString TitoloErrore = QStringLiteral("Errore");

// A stored mark that cannot be read counts as clear: saving and sending stay disabled.
bool segnoMemorizzato()
{
    try {
        return TrasDoma();
    } catch (const ErroreVB& e) {
        MostraErroreImprevisto(e, TitoloErrore);
        return false;
    }
}

} // namespace

// inet_ is declared before richiesta_ in the class and so is built first; richiesta_ takes a
// reference to *inet_, and the opposite order would read a pointer not yet set.
Trasmis::Trasmis(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Trasmis>()), inet_(new Inet(this)),
      richiesta_(new RichiestaServer(*inet_, this))
{
    ui->setupUi(this);
    inet_->setObjectName(QStringLiteral("Inet"));
    MostraDomandaSelezionata({*ui->lblProposta, *ui->lblGrOpePres, *ui->lblOpePres, *ui->lblDenOpePres}, *ui->lblProv);
    Immagini::ApplicaSfondo(*this);
    AiutoConF1(*this, ContestoAiutoInvio);
    ui->cmdAiuto->setIcon(QIcon(Immagini::imgHelp()));
    ui->cmdStampa->setIcon(QIcon(Immagini::imgStampa()));
    ui->cmdEsci->setIcon(QIcon(Immagini::imgExit()));
    ui->cmdSend->setIcon(Immagini::IconaPulsante(Immagini::imgSend(), Immagini::imgSendD()));
    ui->cmdSalva->setIcon(Immagini::IconaPulsante(Immagini::imgSalva(), Immagini::imgSalvaD()));
    connect(ui->cmdStampa, &QPushButton::clicked, this, &Trasmis::cmdStampa_Click);
    connect(ui->cmdSalva, &QPushButton::clicked, this, &Trasmis::cmdSalva_Click);
    connect(ui->cmdSend, &QPushButton::clicked, this, &Trasmis::cmdSend_Click);
    // Connected to the override, which Escape also reaches through QDialog, so both ways out pass
    // the same test.
    connect(ui->cmdEsci, &QPushButton::clicked, this, &Trasmis::reject);
    connect(ui->cmdAiuto, &QPushButton::clicked, this, [] { MostraAiuto(ContestoAiutoInvio); });
    connect(richiesta_, &RichiestaServer::StatoCambiato, this, &Trasmis::Inet_StateChanged);
    AbilitaInvio(segnoMemorizzato());
    Puntatore::Normale();
}

// Defined here because the header only declares Ui::Trasmis, and unique_ptr needs the complete
// type to delete it.
Trasmis::~Trasmis() = default;

// While the version check waits on the server, leaving gives it up at once.
void Trasmis::reject()
{
    if (richiesta_->LasciaChiudere(inCorso_))
        QDialog::reject();
}

void Trasmis::AbilitaInvio(bool stampata)
{
    for (QPushButton* sempre : {ui->cmdStampa, ui->cmdEsci, ui->cmdAiuto})
        sempre->setEnabled(true);
    ui->cmdSend->setEnabled(stampata);
    ui->cmdSalva->setEnabled(stampata);
    ui->lblEsci->setText(stampata ? QStringLiteral("Esci") : QStringLiteral("Annulla Invio Proposta"));
}

// A final print whose PDF was made has marked the application by then (see
// StampaInCorso); the buttons follow the stored mark, which another workstation's print
// may have set while the print dialogs were open or closed without printing.
void Trasmis::cmdStampa_Click()
{
    Stato::TitoloStampa = QStringLiteral("Stampa Definitivo");
    MostraSelBozza();
    AbilitaInvio(segnoMemorizzato());
}

// Any failure of the copy closes the dialog.
void Trasmis::cmdSalva_Click()
{
    try {
        salvaCopia();
    } catch (const ErroreVB& e) {
        // The error may come while the hourglass shows, so the pointer is restored before the box
        // waits for an answer.
        Puntatore::Normale();
        MostraErroreImprevisto(e, TitoloErrore, vbExclamation);
        // Calls the base directly, past the override's test: the guard in
        // controlloVersioneAccettato has already cleared inCorso_.
        QDialog::reject();
    }
}

void Trasmis::salvaCopia()
{
    // Answering No skips the check and goes straight on to the address; after Yes, the copy stops
    // here only if controlloVersioneAccettato returns false.
    if (MsgBox("E' possibile controllare se questa versione dell'applicativo è aggiornata e quindi abilitata alla "
               "trasmissione.\r\nQualunque sia l'esito del controllo, sarà comunque possibile effettuare la copia dei "
               "dati.\r\nE' necessario che sia attiva la connessione ad Internet. Procedere?",
               vbYesNo + vbInformation, TitoloControlloVersione)
            == vbYes
        && !controlloVersioneAccettato())
        return;

    // Cleared first because the flag is shared: a true left by an earlier address would otherwise
    // pass the test below.
    Stato::EmailValida = false;
    ChiediIndirizzoEmail(this);
    if (!Stato::EmailValida) {
        MsgBox(QStringLiteral("E' necessario specificare un indirizzo di posta\r\nelettronica per poter procedere al "
                              "salvataggio dei dati."),
               vbExclamation, QStringLiteral("Salvataggio dati"));
        return;
    }
    // Must precede CreaFile, whose A record takes the sender from Stato.
    Stato::EmailMittente = LeggiEmailUtente();
    // From here each return puts the normal pointer back, and an ErroreVB leaves that to
    // cmdSalva_Click.
    Puntatore::Clessidra();
    if (!CreaFile(Stato::NumDomaCorrente)) {
        Puntatore::Normale();
        MsgBox(QStringLiteral("Creazione file di trasmissione fallita."), vbCritical,
               QStringLiteral("Crea File di Trasmissione"));
        return;
    }

    const CartellaTenuta copie = CreaCartellaCopie();
    const QString cartella = CartellaCopieTrasmissione();
    // A reference to the name CreaFile has just set. It is built from the application's number,
    // group and operator, so a second copy of the same application normally meets the first.
    const QString& nome = Stato::NomeFileTrasmissione;
    if (CopiaPresente(copie)
        && MsgBox("Nella cartella \r\n" + cartella + "\r\nE' già presente un file \r\n" + nome + "\r\nSovrascriverlo?",
                  vbYesNo, QStringLiteral("File di trasmissione già esistente"))
            != vbYes) {
        Puntatore::Normale();
        return;
    }
    CopiaFileTrasmissione(copie);
    Puntatore::Normale();
    MsgBox("\r\nIl file " + nome + "\r\nè stato salvato nella cartella\r\n" + cartella, vbInformation,
           QStringLiteral("Copia dei dati effettuata."));
}

// A version the region does not accept still allows a copy, when the user wants it.
bool Trasmis::controlloVersioneAccettato()
{
    bool ammessa = false;
    {
        // The block ends the waiting state before the boxes below open. cmdEsci is left out of the
        // list so that the user can still leave during the check.
        const PulsantiFermi fermi{ui->cmdStampa, ui->cmdSalva, ui->cmdSend, ui->cmdAiuto};
        AttesaVisibile attesa(*ui->lblAttesa, *ui->cmdAnnulla, *richiesta_);
        attesa.mostra(TestoControlloVersione);
        inCorso_ = true;
        // Clears the flag even when ControllaVersione throws; left true, it would tell reject()
        // that a check is still running.
        const auto fine = qScopeGuard([this] { inCorso_ = false; });
        ammessa = richiesta_->ControllaVersione(RichiestaServer::Credenziale::Inserita, VersioneProgramma());
    }
    // Tested before the answer: a check given up says nothing about the version, and the box about
    // a version not enabled would mislead.
    if (richiesta_->Annullata())
        return false;
    if (ammessa) {
        MsgBox(QStringLiteral("La presente versione dell'applicativo è abilitata alla trasmissione."), vbInformation,
               TitoloControlloVersione);
        return true;
    }
    return MsgBox(QStringLiteral("La presente versione dell'applicativo non è abilitata alla trasmissione. Scaricare ed "
                                 "installare il più presto possibile la versione più recente. Continuare l'operazione "
                                 "di copia su dischetto?"),
                  vbYesNo + vbCritical, TitoloControlloVersione)
        == vbYes;
}

void Trasmis::cmdSend_Click()
{
    if (MsgBox(QStringLiteral("Attivazione collegamento con Internet\r\nProcedere solo dopo aver aperto la "
                              "connessione \r\ncon il vostro Provider"),
               vbOKCancel + vbInformation, QStringLiteral("Trasmissione dati"))
        != vbOK)
        return;
    frmInet invio(this);
    invio.exec();
}

void Trasmis::Inet_StateChanged(int stato)
{
    if (stato == Inet::icError)
        richiesta_->MostraErroreTrasmissione(RichiestaServer::AvvisoCertificato::Pagina);
}
