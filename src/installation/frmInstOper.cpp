#include "frmInstOper.h"
#include "ui_frmInstOper.h"

#include "Aiuto.h"
#include "CartellaAperta.h"
#include "FileAnagrafici.h"
#include "FileTesto.h"
#include "FiltriTasti.h"
#include "General.h"
#include "Immagini.h"
#include "Inet.h"
#include "MsgBox.h"
#include "PacchettoScarico.h"
#include "Puntatore.h"
#include "RichiestaServer.h"
#include "Stato.h"
#include "TabelleDecodifica.h"
#include "TestoWin1252.h"
#include "VoceOperatore.h"
#include "frmConferma.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>

namespace {

constexpr int ContestoAiutoInstallazione = 15000;
constexpr int ContestoAiutoAggiornamento = 18000;
const QString GruppoAbilitato = QStringLiteral("D");
const QString ServizioAggiornaDB = QStringLiteral("AGGIORNADB");
const QString FileRisposta = QStringLiteral("$tmpDenOp.tx1");
// What the server sends with the operators: their registry files, and the decoding
// tables with a flag file for the load that follows. Any other name, the program's own
// files among them, is not written.
QStringList fileScaricati()
{
    return NomiFileAnagrafici() + FileCaricamentoTabelle();
}

// One "g" and one "c" per entry, in list order; the number without its aligning blanks.
CampiModulo campiRichiesta(const QStringList& voci)
{
    CampiModulo campi;
    for (const QString& voce : voci) {
        campi.append({QStringLiteral("g"), voce.left(1)});
        campi.append({QStringLiteral("c"), DescrizioneDopoTrattino(voce)});
    }
    return campi;
}

// The member files that splitting the answer has written into the program folder.
QStringList membriScritti(const QString& percorsoRisposta, const QStringList& ammessi)
{
    QStringList membri;
    for (const MembroPacchetto& membro : DividiPacchetto(LeggiRigheFile(percorsoRisposta), ammessi)) {
        if (!membri.contains(membro.nome) && QFileInfo::exists(PercorsoNelProgramma(membro.nome)))
            membri << membro.nome;
    }
    return membri;
}

} // namespace

int ContestoAiutoSceltaOperatori()
{
    return Stato::InstallazioneInCorso ? ContestoAiutoInstallazione : ContestoAiutoAggiornamento;
}

frmInstOper::frmInstOper(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmInstOper>()), inet_(new Inet(this)),
      richiesta_(new RichiestaServer(*inet_, this))
{
    ui->setupUi(this);
    inet_->setObjectName(QStringLiteral("Inet"));
    Immagini::ApplicaSfondo(*this);
    AiutoConF1(*this, ContestoAiutoSceltaOperatori());

    InstallaFiltro(ui->TxtGrup, Filtro::ConvertiMaiuscolo);
    // The number box takes any key; the server judges the number it receives.
    ui->TxtOper->installEventFilter(this);

    connect(ui->CmdIns, &QPushButton::clicked, this, &frmInstOper::CmdIns_Click);
    connect(ui->CmdCanc, &QPushButton::clicked, this, &frmInstOper::CmdCanc_Click);
    connect(ui->LstElenco, &QListWidget::itemClicked, this, &frmInstOper::LstElenco_Click);
    connect(ui->cmdConferma, &QPushButton::clicked, this, &frmInstOper::cmdConferma_Click);
    connect(ui->cmdAnnulla, &QPushButton::clicked, this, &frmInstOper::cmdAnnulla_Click);
    connect(richiesta_, &RichiestaServer::StatoCambiato, this, &frmInstOper::Inet_StateChanged);
}

frmInstOper::~frmInstOper() = default;

bool frmInstOper::TrovaDoppi(const QString& ExtElemento) const
{
    return Voci().contains(ExtElemento);
}

QStringList frmInstOper::Voci() const
{
    QStringList voci;
    for (int i = 0; i < ui->LstElenco->count(); ++i)
        voci << ui->LstElenco->item(i)->text();
    return voci;
}

void frmInstOper::SvuotaElenco()
{
    ui->LstElenco->clear();
}

void frmInstOper::AggiungiVoce(const QString& voce)
{
    if (!TrovaDoppi(voce))
        ui->LstElenco->addItem(voce);
}

void frmInstOper::ImpostaIstruzione(const QString& testo)
{
    ui->Label1->setText(testo);
}

// The keys go back to the group box, where the next operator begins.
void frmInstOper::CmdIns_Click()
{
    ui->TxtGrup->setFocus();
    if (ui->TxtGrup->text().isEmpty())
        return;
    if (ui->LstElenco->count() >= MassimoVoci) {
        MsgBox(QStringLiteral("E' stato raggiunto il limite massimo di aziende scaricabili da Internet"),
               vbInformation, QStringLiteral("Attenzione"));
        return;
    }
    AggiungiVoce(VoceOperatore(ui->TxtGrup->text(), ui->TxtOper->text()));
    ui->TxtGrup->clear();
    ui->TxtOper->clear();
}

void frmInstOper::CmdCanc_Click()
{
    QListWidgetItem* scelta = ui->LstElenco->currentItem();
    if (!scelta || !scelta->isSelected())
        return;
    ui->TxtGrup->clear();
    ui->TxtOper->clear();
    delete scelta;
    ui->LstElenco->setCurrentRow(-1);
}

// The number box receives the number with its aligning blanks.
void frmInstOper::LstElenco_Click()
{
    const QString voce = ui->LstElenco->currentItem() ? ui->LstElenco->currentItem()->text() : QString();
    ui->TxtGrup->setText(voce.left(1));
    ui->TxtOper->setText(NumeroInVoce(voce));
}

bool frmInstOper::ElencoInviabile() const
{
    const QStringList voci = Voci();
    for (const QString& voce : voci) {
        if (!voce.startsWith(GruppoAbilitato)) {
            MsgBox(QStringLiteral("Gruppo operatore non valido\nGli operatori che possono utilizzare questo "
                                  "applicativo appartengono al gruppo D."),
                   vbInformation, QStringLiteral("Gruppo non abilitato"));
            return false;
        }
    }
    if (voci.isEmpty()) {
        MsgBox(QStringLiteral("E' necessario imputare almeno un Operatore."), vbCritical);
        return false;
    }
    return true;
}

void frmInstOper::cmdConferma_Click()
{
    if (!ElencoInviabile())
        return;
    Puntatore::Clessidra();
    ui->cmdConferma->setEnabled(false);
    richiesta_->ImpostaServizio(ServizioAggiornaDB, RichiestaServer::Credenziale::Inserita);
    richiesta_->InviaModulo(campiRichiesta(Voci()));
    if (richiesta_->Annullata())
        Puntatore::Normale();
    else if (richiesta_->RispostaAccolta())
        AccogliRisposta();
    else
        RifiutaRisposta();
}

// The answer is a bundle: its members go into the program folder, and the review decides
// whether they stay.
void frmInstOper::AccogliRisposta()
{
    const QString percorso = PercorsoNelProgramma(FileRisposta);
    ScriviRigheFile(percorso, {richiesta_->RispostaServer()});
    const QStringList ammessi = fileScaricati();
    EsplodiFileScaricato(FileRisposta, ammessi);
    const QStringList membri = membriScritti(percorso, ammessi);
    RimuoviNonCartella(percorso);
    Puntatore::Normale();
    ui->cmdConferma->setEnabled(true);

    frmConferma verifica(membri, this);
    if (verifica.exec() == QDialog::Accepted)
        accept();
}

void frmInstOper::RifiutaRisposta()
{
    richiesta_->MostraRifiuto();
    Puntatore::Normale();
    QCoreApplication::processEvents();
    ui->cmdConferma->setEnabled(true);
}

void frmInstOper::Inet_StateChanged(int stato)
{
    if (stato != Inet::icError)
        return;
    richiesta_->MostraErroreTrasmissione(RichiestaServer::AvvisoCertificato::FileRegione);
}

// ANNULLA stays enabled during the request and ends it at once: nothing is written.
void frmInstOper::cmdAnnulla_Click()
{
    richiesta_->Annulla();
    Stato::SceltaAggiornamento = QStringLiteral("annulla");
    QDialog::reject();
}

void frmInstOper::reject()
{
    cmdAnnulla_Click();
}

void frmInstOper::showEvent(QShowEvent* evento)
{
    Puntatore::Normale();
    QDialog::showEvent(evento);
}

// Enter in the number box presses Inserisci.
bool frmInstOper::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == ui->TxtOper && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            ui->CmdIns->click();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}
