/*
 * Lets the user pick a subject from the registry and hands it to the section window. The section's
 * GrupOpeToAdd and OperatoreToAdd carry the result: cmdConferma_Click fills them,
 * VerificaPromotore clears them again when the subject is refused, and done clears them on any
 * outcome but acceptance. Form_Load opens the registry's shared cursor, ControllaRegistro counts
 * its rows and so must come second, and done closes the cursor.
 */
#include "frmElencoOperatori.h"
#include "ui_frmElencoOperatori.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "DataEnvironment.h"
#include "EseguiEvento.h"
#include "GrigliaOperatori.h"
#include "Immagini.h"
#include "LegameGriglia.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "SegnalaErrore.h"
#include "SoggettiPromotori.h"
#include "frmSoggettiPromotori.h"

namespace {

constexpr int ContestoAiuto = 2000;
const QString Titolo = QStringLiteral("Elenco Operatori");

Recordset& rsPromotoriSostenitori_Oper()
{
    return DE().rs(QStringLiteral("PromotoriSostenitori_Oper"));
}

} // namespace

frmElencoOperatori::frmElencoOperatori(frmSoggettiPromotori& sezione, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmElencoOperatori>()), sezione_(sezione)
{
    ui->setupUi(this);
    setFixedSize(size());
    elenco_ = new GrigliaOperatori(*this,
                                   {*ui->grdOper, *ui->txtRicOper, *ui->cmdCerca, *ui->txtRicCod, *ui->cmdCercaCod,
                                    *ui->optA, *ui->optB, *ui->optC, *ui->optD, *ui->optF, *ui->optTutti},
                                   [this](const ErroreVB& e) {
                                       // The error is shown before the rows are read again, so a
                                       // second failure in Rileggi can stay silent.
                                       SegnalaErrore(e, Titolo);
                                       Rileggi();
                                   });
    elenco_->colonneAlContenuto();
    elenco_->collegaConferma(*ui->cmdConferma, [this] { cmdConferma_Click(); });
    CollegaClic(*ui->cmdAnnulla, [this] { reject(); });
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
    ControllaRegistro();
}

frmElencoOperatori::~frmElencoOperatori() = default;

void frmElencoOperatori::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    ui->optTutti->setChecked(true);
    EseguiConRiprova([this] { elenco_->apriRegistro(rsPromotoriSostenitori_Oper()); });
    ui->cmdConferma->setIcon(QIcon(Immagini::imgConferma()));
    ui->cmdAnnulla->setIcon(QIcon(Immagini::imgAnnulla()));
    Puntatore::Normale();
}

// Nothing can be chosen from an empty registry: the window is not shown.
void frmElencoOperatori::ControllaRegistro()
{
    if (rsPromotoriSostenitori_Oper().RecordCount() > 0)
        return;
    MsgBox(QStringLiteral("NESSUNA AZIENDA DISPONIBILE in base dati.\r\nNessun Operatore selezionabile. E' necessario "
                          "uscire dalla compilazione della Sezione 2 BIS ed acquisire una o più aziende committenti "
                          "con la funzione AGGIORNA BASE DATI dalla schermata principale."),
           vbCritical, QStringLiteral("Soggetti Promotori/Attuatori"));
    // Set for the opener, since exec() has not started yet; done still runs here, to clear the
    // handover and close the cursor.
    ChiudiSubito_ = true;
    done(QDialog::Rejected);
}

void frmElencoOperatori::cmdConferma_Click()
{
    const LegameGriglia& griglia = elenco_->griglia();
    // An empty group in the first column counts as no row chosen.
    if (griglia.testoCorrente(0).isEmpty()) {
        MsgBox(QStringLiteral("Selezionare un Operatore oppure Uscire"), vbExclamation, QString());
        return;
    }
    // Written before the check, because VerificaPromotore reads the subject from these two fields.
    sezione_.GrupOpeToAdd = griglia.testoCorrente(0);
    sezione_.OperatoreToAdd = std::int32_t(griglia.testoCorrente(1).toLongLong());
    if (VerificaPromotore())
        accept();
}

// A subject that the application already has, or that cannot be checked, is not
// handed over.
bool frmElencoOperatori::VerificaPromotore()
{
    // Starts as true, so that only a query that ran through can let the subject pass.
    bool presente = true;
    if (!EseguiSegnalando(
            [this, &presente] { presente = SoggettoGiaSelezionato(sezione_.GrupOpeToAdd, sezione_.OperatoreToAdd); },
            Titolo)) {
        SvuotaConsegna();
        return false;
    }
    if (!presente)
        return true;
    MsgBox(QStringLiteral("L'operatore è già stata selezionato per la domanda in compilazione."), vbCritical,
           QStringLiteral("Selezione operatore"));
    SvuotaConsegna();
    return false;
}

void frmElencoOperatori::SvuotaConsegna()
{
    sezione_.GrupOpeToAdd.clear();
    sezione_.OperatoreToAdd = 0;
}

// After a failed filter or search: the registry read again under its filter. When that
// fails too, the grid keeps the rows it shows; the error has been reported once.
void frmElencoOperatori::Rileggi()
{
    // Rileggi runs inside the grid's error callback, so a second error is stopped here rather than
    // thrown out of it.
    try {
        elenco_->rileggi();
    } catch (const ErroreVB&) {
        // Reported already, by the step that failed first.
    }
}

// Accepting, rejecting and the close box all end here, which gives the cleanup one place. On
// acceptance the two fields stay as cmdConferma_Click set them.
void frmElencoOperatori::done(int esito)
{
    if (esito != QDialog::Accepted)
        SvuotaConsegna();
    Recordset& rs = rsPromotoriSostenitori_Oper();
    if (rs.aperto())
        rs.Close();
    QDialog::done(esito);
}
