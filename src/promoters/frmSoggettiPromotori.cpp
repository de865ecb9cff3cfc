/*
 * Edits the subjects of the current application directly in the database, with no pending state of
 * its own. Each change runs only while the application is unprinted and is followed by Rileggi(),
 * which opens the recordset again and binds the grid to it. Grid and removal share that recordset,
 * so the key to delete comes from its current record. The picker hands its choice over through the
 * two public fields, which start out empty.
 */
#include "frmSoggettiPromotori.h"
#include "ui_frmSoggettiPromotori.h"

#include "Aiuto.h"
#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "EseguiEvento.h"
#include "General.h"
#include "Immagini.h"
#include "LarghezzeColonne.h"
#include "LegameGriglia.h"
#include "MostraFinestra.h"
#include "MsgBox.h"
#include "SegnalaErrore.h"
#include "SoggettiPromotori.h"
#include "Stato.h"
#include "frmElencoOperatori.h"

namespace {

constexpr int ContestoAiuto = 2000;
const QString Titolo = QStringLiteral("Sezione 1.1.6 - Soggetti Promotori");
// Titles the removal question and the printed-application warning; the error boxes take Titolo.
const QString TitoloDomande = QStringLiteral("Sezione 1.1 - Soggetti Promotori");

Recordset& rsQrySchedePromotoriSostenitori()
{
    return DE().rs(QStringLiteral("QrySchedePromotoriSostenitori"));
}

} // namespace

frmSoggettiPromotori::frmSoggettiPromotori(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmSoggettiPromotori>())
{
    ui->setupUi(this);
    griglia_ = new LegameGriglia(*ui->grdSoggetti, ColonneSoggetti(false));
    new LarghezzeColonne(*ui->grdSoggetti, ColonnaDenominazioneSoggetto);
    CollegaClic(*ui->cmdAggiungi, [this] { cmdAggiungi_Click(); });
    CollegaClic(*ui->cmdRimuovi, [this] { cmdRimuovi_Click(); });
    CollegaClic(*ui->cmdOk, [this] { accept(); });
    CollegaClic(*ui->cmdAiuto, [] { MostraAiuto(ContestoAiuto); });
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

frmSoggettiPromotori::~frmSoggettiPromotori() = default;

void frmSoggettiPromotori::Form_Load()
{
    ui->cmdOk->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdAiuto->setIcon(QIcon(Immagini::imgHelp()));
    GrupOpeToAdd.clear();
    OperatoreToAdd = 0;
    Rileggi();
    AbilitaModifica(true);
    if (Stato::DomandaStampataCorrente)
        ModalitaSolaLettura();
}

void frmSoggettiPromotori::ModalitaSolaLettura()
{
    MsgBox(QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"), vbExclamation,
           TitoloDomande);
    AbilitaModifica(false);
}

void frmSoggettiPromotori::CollegaGriglia()
{
    // Dropping the binding first lets a repeated Rileggi() start from an unbound grid.
    griglia_->scollega();
    griglia_->collega(rsQrySchedePromotoriSostenitori());
}

void frmSoggettiPromotori::AbilitaModifica(bool abilitata)
{
    // The Ok and help buttons are left out, so the window of a printed application can still be
    // closed.
    for (QWidget* controllo : std::initializer_list<QWidget*>{ui->grdSoggetti, ui->cmdAggiungi, ui->cmdRimuovi})
        controllo->setEnabled(abilitata);
}

// The list read from the database, at the opening and after every change or failure;
// a failure to read it leaves it empty.
void frmSoggettiPromotori::Rileggi()
{
    if (!EseguiSegnalando(
            [this] {
                ApriSoggetti(Stato::NumDomaCorrente);
                CollegaGriglia();
            },
            Titolo))
        griglia_->scollega();
}

void frmSoggettiPromotori::cmdAggiungi_Click()
{
    // AggiungiSoggetto() reads the hand-over straight after this call, so the picker must have
    // filled both fields by the time it returns.
    MostraSeCaricata<frmElencoOperatori>(*this);
    AggiungiSoggetto();
}

// A subject that another workstation added meanwhile is refused by the table's key:
// the box says so and nothing is added.
void frmSoggettiPromotori::AggiungiSoggetto()
{
    // Both halves are needed: a group with number 0 is dropped just like a number with an empty
    // group.
    if (GrupOpeToAdd.isEmpty() || OperatoreToAdd == 0)
        return;
    // The outer call checks for a print made meanwhile, the inner one reports a database error.
    // Rileggi() follows either way, so the list shows what the database holds and not what was
    // attempted.
    EseguiSeNonStampata(
        [this] { EseguiSegnalando([this] { AggiungiSoggettoDomanda(GrupOpeToAdd, OperatoreToAdd); }, Titolo); },
        [this] { ModalitaSolaLettura(); });
    Rileggi();
}

void frmSoggettiPromotori::cmdRimuovi_Click()
{
    const Recordset& rs = rsQrySchedePromotoriSostenitori();
    // The recordset may be closed after a failed Rileggi(), so it is asked for its count only when
    // open.
    if (rs.aperto() && rs.RecordCount() > 0)
        RimuoviSoggetto();
}

// The key of the selected row, read by column name.
void frmSoggettiPromotori::RimuoviSoggetto()
{
    if (griglia_->rigaCorrente() < 0)
        return;
    if (MsgBox(QStringLiteral("Sei sicuro di voler rimuovere il Soggetto selezionato?"), vbInformation + vbYesNo,
               TitoloDomande)
        != vbYes)
        return;
    const Recordset& rs = rsQrySchedePromotoriSostenitori();
    const QVariant numDoma = rs.Value(QStringLiteral("NumDoma"));
    // An empty application number means there is no key to delete by, and nothing is removed.
    if (NonNull_Str(numDoma).isEmpty())
        return;
    // The key is copied out before the delete runs, so the delete does not depend on where the
    // recordset stands by then.
    const QVariant gruppo = rs.Value(QStringLiteral("SogGrupOpe"));
    const QVariant operatore = rs.Value(QStringLiteral("SogOperatore"));
    EseguiSeNonStampata([&] { EseguiSegnalando([&] { RimuoviSoggettoDomanda(numDoma, gruppo, operatore); }, Titolo); },
                        [this] { ModalitaSolaLettura(); });
    Rileggi();
}
