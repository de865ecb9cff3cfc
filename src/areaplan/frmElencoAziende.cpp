/*
 * Lets the user pick one operator from the CorsiOper records, with GrigliaOperatori running the
 * list and its searches. Confirming copies the current row to Stato, then tests the group and
 * looks for the same member and seat; a refusal empties Stato again and the window stays open.
 * Accepting and rejecting both end in done(), which releases the records.
 */
#include "frmElencoAziende.h"
#include "ui_frmElencoAziende.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "DataEnvironment.h"
#include "EseguiEvento.h"
#include "GrigliaOperatori.h"
#include "Immagini.h"
#include "LegameGriglia.h"
#include "MembriATS.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "Stato.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>

namespace {

constexpr int ContestoAiuto = 16000;
const QString TitoloSelezione = QStringLiteral("Selezione operatore");
const QString GruppoEscluso = QStringLiteral("D");
// The grid's columns but the name's, which takes the room left (pixels).
constexpr std::pair<int, int> Larghezze[] = {{0, 19}, {1, 22}, {3, 26}, {4, 118}, {5, 24}};
// The header's least section width, lowered to the narrowest of them.
constexpr int LarghezzaMinima =
    std::min_element(std::begin(Larghezze), std::end(Larghezze), [](const auto& a, const auto& b) {
        // Compares the widths, not the column numbers: with the table above the result is 19.
        return a.second < b.second;
    })->second;

Recordset& rsCorsiOper()
{
    return DE().rs(QStringLiteral("CorsiOper"));
}

// The pair that stands for no choice; callers can test the group for being empty.
void svuotaConsegna()
{
    Stato::GrupOpeATS.clear();
    Stato::OperatoreATS = QStringLiteral("0");
}

} // namespace

frmElencoAziende::frmElencoAziende(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmElencoAziende>())
{
    ui->setupUi(this);
    // The error handler reaches the list through elenco_, which is set only when this expression
    // is complete, so it must not run before then. It reads the list again after the error has
    // been dealt with.
    elenco_ = new GrigliaOperatori(*this,
                                   {*ui->grdOper, *ui->txtRicOper, *ui->cmdCerca, *ui->txtRicCod, *ui->cmdCercaCod,
                                    *ui->optA, *ui->optB, *ui->optC, *ui->optD, *ui->optF, *ui->optTutti},
                                   [this](const ErroreVB& e) {
                                       RiprovaOppureFine(e, windowTitle());
                                       EseguiConRiprova([this] { elenco_->rileggi(); }, windowTitle());
                                   },
                                   QString());
    // Must come before the widths are set, because Qt does not make a section narrower than the
    // header's minimum.
    ui->grdOper->horizontalHeader()->setMinimumSectionSize(LarghezzaMinima);
    for (const auto& [colonna, larghezza] : Larghezze)
        ui->grdOper->setColumnWidth(colonna, larghezza);
    elenco_->ricercheMuteSenzaRighe();
    elenco_->collegaConferma(*ui->cmdConferma, [this] { cmdConferma_Click(); });
    CollegaClic(*ui->cmdAnnulla, [this] { reject(); });
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

frmElencoAziende::~frmElencoAziende() = default;

// Called at the end of the constructor, since it needs elenco_ and the connections in place.
void frmElencoAziende::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    ui->optTutti->setChecked(true);
    EseguiConRiprova([this] { elenco_->apriRegistro(rsCorsiOper()); });
    ui->cmdConferma->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdAnnulla->setIcon(QIcon(Immagini::imgAnnulla()));
    ui->txtRicOper->setFocus();
    Puntatore::Normale();
}

bool frmElencoAziende::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !attivata_) {
        // Set before the call: the message box in Form_Activate gives the activation back while
        // that method is still running.
        attivata_ = true;
        EseguiEvento([this] { Form_Activate(); });
    }
    return QDialog::event(e);
}

// Only the first activation: a group without operators leaves the cursor without rows
// too, and the window would close when a message box gives the activation back.
void frmElencoAziende::Form_Activate()
{
    if (rsCorsiOper().RecordCount() > 0)
        return;
    MsgBox(QStringLiteral("NESSUN OPERATORE DISPONIBILE in base dati.\nNessun Operatore selezionabile. E' necessario "
                          "uscire dalla compilazione della Sezione 2 ed acquisire uno o più operatori con la funzione "
                          "AGGIORNA BASE DATI dalla schermata principale."),
           vbCritical, QString());
    // Calls done() and not reject(), which would empty the operator held in Stato.
    done(QDialog::Rejected);
}

void frmElencoAziende::cmdConferma_Click()
{
    if (rsCorsiOper().RecordCount() == 0)
        return;
    const LegameGriglia& griglia = elenco_->griglia();
    if (griglia.testoCorrente(0).isEmpty()) {
        MsgBox(QStringLiteral("Selezionare un Operatore oppure Uscire"), vbExclamation, QString());
        return;
    }
    // Stored before the tests because GiaSelezionato reads the operator from Stato. Each refusal
    // below therefore has to empty it again.
    Stato::GrupOpeATS = griglia.testoCorrente(0);
    Stato::OperatoreATS = griglia.testoCorrente(1);
    if (Stato::GrupOpeATS == GruppoEscluso) {
        MsgBox(QStringLiteral("Nella composizione di una ATS non sono ammessi operatori di gruppo D."), vbCritical,
               TitoloSelezione);
        svuotaConsegna();
        return;
    }
    if (GiaSelezionato())
        accept();
}

// True when the operator may be added: the association does not hold it with the seat
// being picked, no seat counting as seat 0.
bool frmElencoAziende::GiaSelezionato()
{
    const QString sede = Stato::ComponenteATS.isEmpty() ? QStringLiteral("0") : Stato::ComponenteATS;
    bool presente = false;
    EseguiConRiprova([&] { presente = MembroHaSede(Stato::GrupOpeATS, Stato::OperatoreATS, sede); }, windowTitle());
    if (!presente)
        return true;
    MsgBox(QStringLiteral("L'operatore è già stato selezionato per la domanda in compilazione."), vbCritical,
           TitoloSelezione);
    svuotaConsegna();
    return false;
}

// Annulla calls this directly, and Qt brings Escape and the close box here too. QDialog::reject
// then calls done(), so the records are released on this path as well.
void frmElencoAziende::reject()
{
    svuotaConsegna();
    QDialog::reject();
}

void frmElencoAziende::done(int esito)
{
    // The records belong to the data environment and outlive the window, so a filter left on them
    // would narrow the list for whoever opens them next. They may be closed already if the load
    // failed, hence the test.
    Recordset& rs = rsCorsiOper();
    if (rs.aperto())
        rs.Close();
    rs.clearFilter();
    QDialog::done(esito);
}
