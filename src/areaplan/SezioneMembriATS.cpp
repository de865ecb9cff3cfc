/*
 * Runs the members' tab of the sheet: a grid bound to the member rows and the buttons that change
 * them. A button handler reads the selected row, exchanges values with the picker dialogs through
 * the ATS fields of Stato, has the change stored and, if that succeeds, reloads the grid lead
 * first. The Stato fields are shared, so they must be set for the row in hand before a dialog or a
 * save reads them. The structure check stands apart: it reads a StrutturaATS afresh and takes
 * nothing from the grid.
 */
#include "SezioneMembriATS.h"
#include "ui_frmPianoArea.h"

#include "AccessoConcorrente.h"
#include "ClicControlli.h"
#include "EseguiConBox.h"
#include "EseguiEvento.h"
#include "LarghezzeColonne.h"
#include "LegameGriglia.h"
#include "MembriATS.h"
#include "MsgBox.h"
#include "PassiPianoArea.h"
#include "SelCompoATS.h"
#include "SelOpeATS.h"
#include "Stato.h"
#include "TestiPianoArea.h"
#include "TotaliCorsi.h"

namespace {

// Grid column indexes, in the same order as the list in colonne(). A column added or moved in one
// must be added or moved in the other, or the handlers read the wrong cell.
enum Colonna { cNumDoma, cGrupOpe, cOperatore, cDenominazione, cCapofila, cComponente, cTipoErogazione };

const QString TitoloStruttura = QStringLiteral("Sezione 1.1.5 - Area del T.L.R.");
// Both written and read back: the grid shows it for a non-zero Capofila, and
// cmdSedeAccreditata_Click compares the cell with it to know the lead.
const QString Segnato = QStringLiteral("x");

QList<ColonnaGriglia> colonne()
{
    // The texts made here are what the handlers get back from the cells. A stored seat of 0 or
    // null becomes an empty cell, which SedeRiga turns into "0" again.
    return {{QStringLiteral("NumDoma"), QStringLiteral("NumDoma"), {}},
            {QStringLiteral("Gruppo operatore"), QStringLiteral("GrupOpe"), {}},
            {QStringLiteral("Codice operatore"), QStringLiteral("Operatore"), {}},
            {QStringLiteral("Denominazione operatore"), QStringLiteral("OperDenominazione"), {}},
            {QStringLiteral("Capofila"), QStringLiteral("Capofila"),
             [](const QVariant& v) { return v.toInt() != 0 ? Segnato : QString(); }},
            // A member without a seat shows none.
            {QStringLiteral("Sede interessata"), QStringLiteral("Componente"),
             [](const QVariant& v) { return v.isNull() || v.toLongLong() == 0 ? QString() : v.toString(); }},
            {QStringLiteral("Eroga Formazione"), QStringLiteral("TipoErogazione"), {}}};
}

// Group and number must both match, since the two together identify an operator.
bool eRichiedente(const QString& gruppo, const QString& operatore)
{
    return gruppo == Stato::GrupOpeDomanda && operatore == Stato::OperatoreDomanda;
}

} // namespace

// Qt deletes this object with the sheet, its parent. The form and the window are held by
// reference, so both must stay valid for as long as a handler can run.
SezioneMembriATS::SezioneMembriATS(Ui::frmPianoArea& ui, QDialog& finestra, std::function<void()> chiudiPannelli)
    : QObject(&finestra), ui(ui), finestra_(finestra), griglia_(new LegameGriglia(*ui.grdATSAtt, colonne()))
{
    // Hidden, not left out, so the column indexes of Colonna still hold.
    ui.grdATSAtt->setColumnHidden(cNumDoma, true);
    new LarghezzeColonne(*ui.grdATSAtt, cDenominazione);
    // Clicks on the cells reach the table's viewport and not the table itself, so the viewport is
    // the one watched.
    AlClic(*ui.grdATSAtt->viewport(), std::move(chiudiPannelli));
    collegaControlli();
}

void SezioneMembriATS::collegaControlli()
{
    CollegaClic(*ui.cmdAggiungiEnte, [this] { cmdAggiungiEnte_Click(); });
    CollegaClic(*ui.cmdCancellaEnte, [this] { cmdCancellaEnte_Click(); });
    CollegaClic(*ui.cmdSedeAccreditata, [this] { cmdSedeAccreditata_Click(); });
    CollegaClic(*ui.cmdRimuoviSede, [this] { cmdRimuoviSede_Click(); });
}

void SezioneMembriATS::CaricaGrigliaATS()
{
    carica(OrdineMembri);
}

void SezioneMembriATS::RicaricaGrigliaATS()
{
    carica(OrdineMembriCapofila);
}

void SezioneMembriATS::carica(const QString& ordine)
{
    // The records are opened inside the callback, so that a failure to open them is handled like
    // one while the grid is being filled.
    CollegaInSilenzio(*griglia_, [&]() -> Recordset& { return ApriMembriATS(ordine); });
}

// A step of the members' changes: a failure is told and changes nothing.
bool SezioneMembriATS::passo(const std::function<void()>& p)
{
    // False tells the caller that the step failed, so that it leaves without going on to the
    // reload.
    return EseguiConBox(p, BoxAvviso(TitoloVerificaSede));
}

// The seat of the selected row, "0" when its cell is empty.
QString SezioneMembriATS::SedeRiga() const
{
    const QString sede = griglia_->testoCorrente(cComponente);
    return sede.isEmpty() ? QStringLiteral("0") : sede;
}

void SezioneMembriATS::cmdAggiungiEnte_Click()
{
    // Emptied first, so that a group found after the dialog can only come from this choice. A
    // value left by an earlier one would add that operator again.
    Stato::GrupOpeATS.clear();
    SelOpeATS(&finestra_).exec();
    if (Stato::GrupOpeATS.isEmpty())
        return;
    if (passo([] { AggiungiMembro(Stato::GrupOpeATS, Stato::OperatoreATS); }))
        RicaricaGrigliaATS();
}

// Only the selected row goes: a member with several seats keeps the others.
void SezioneMembriATS::cmdCancellaEnte_Click()
{
    if (griglia_->rigaCorrente() < 0)
        return;
    if (MsgBox(QStringLiteral("Confermi la cancellazione?"), vbYesNo, QStringLiteral("Cancellazione")) == vbNo)
        return;
    // The seat is part of what identifies the row, with "0" standing for an empty cell. A failure
    // returns before the reload and the grid stays as it is.
    try {
        CancellaMembro(griglia_->testoCorrente(cGrupOpe), griglia_->testoCorrente(cOperatore), SedeRiga());
    } catch (const ErroreVB&) {
        return;
    }
    RicaricaGrigliaATS();
}

void SezioneMembriATS::cmdSedeAccreditata_Click()
{
    if (griglia_->rigaCorrente() < 0)
        return;
    // The row is copied to Stato before the dialog opens. ComponenteGrigliaATS keeps the seat the
    // row has now, while the dialog's choice is read from ComponenteATS: the save needs both, the
    // old and the new.
    Stato::GrupOpeATS = griglia_->testoCorrente(cGrupOpe);
    Stato::OperatoreATS = griglia_->testoCorrente(cOperatore);
    Stato::ComponenteGrigliaATS = SedeRiga();
    Stato::TipoErogazioneGrigliaATS = griglia_->testoCorrente(cTipoErogazione);
    Stato::CapofilaATS = griglia_->testoCorrente(cCapofila) == Segnato;
    SelCompoATS(&finestra_).exec();
    // Seat "0" after the dialog means there is none to store. Taking a seat away is the work of
    // cmdRimuoviSede_Click.
    if (Stato::ComponenteATS == QLatin1String("0"))
        return;
    if (SalvaSedeComponente(Stato::ComponenteATS, Stato::ComponenteGrigliaATS, Stato::TipoErogazioneATS))
        RicaricaGrigliaATS();
}

// The member's row moves to the new seat; a seat the member has already is refused
// and nothing is stored.
bool SezioneMembriATS::SalvaSedeComponente(const QString& nuovaSede, const QString& sedeCorrente, const QString& tipo)
{
    // Declared outside the step because a refused seat is not an error: passo returns true for it,
    // and this flag tells it from a real save.
    bool giaPresente = false;
    const bool salvata = passo([&] {
        // The seats are compared as numbers, and an unchanged one skips the search, or the row
        // would be found as its own duplicate. From 5 to 5 the delivery type can still be saved;
        // from 5 to 7 the save is refused if the member already has a row with 7.
        giaPresente = nuovaSede.toLongLong() != sedeCorrente.toLongLong()
            && MembroHaSede(Stato::GrupOpeATS, Stato::OperatoreATS, nuovaSede);
        if (!giaPresente)
            SalvaSedeComponenteATS(Stato::GrupOpeATS, Stato::OperatoreATS, nuovaSede, Stato::CapofilaATS,
                                   sedeCorrente, tipo);
    });
    if (giaPresente)
        MsgBox(QStringLiteral("Sede già presente, modifica annullata"), vbInformation, TitoloVerificaSede);
    return salvata && !giaPresente;
}

// The member's only row keeps its place with seat 0; one of several rows goes. The
// applicant's row is the lead's.
void SezioneMembriATS::cmdRimuoviSede_Click()
{
    // A failed count and an association without members both end here, the first after its
    // message.
    bool conMembri = false;
    if (!passo([&] { conMembri = ContaComponentiATS(); }) || !conMembri)
        return;
    if (griglia_->testoCorrente(cComponente).isEmpty()) {
        MsgBox(QStringLiteral("Per la Componente ATS non è stata specificata la sede accreditata."));
        return;
    }
    if (MsgBox(QStringLiteral("Confermando l'operazione la sede specificata verrà rimossa. Procedere?"), vbYesNo,
               QStringLiteral("Cancellazione sede accreditata."))
        == vbNo)
        return;
    // SalvaSedeComponente and the deletion below take the member from Stato, so the selected row
    // is copied there first.
    Stato::GrupOpeATS = griglia_->testoCorrente(cGrupOpe);
    Stato::OperatoreATS = griglia_->testoCorrente(cOperatore);
    Stato::ComponenteGrigliaATS = SedeRiga();
    Stato::CapofilaATS = eRichiedente(Stato::GrupOpeATS, Stato::OperatoreATS);
    const QString tipo = griglia_->testoCorrente(cTipoErogazione);
    qint64 righe = 0;
    if (!passo([&] { righe = ContaSediComponenteATS(Stato::NumDomaCorrente, Stato::GrupOpeATS, Stato::OperatoreATS); }))
        return;
    // With the single row 12, the seat is saved as 0 and the operator stays a member. With rows 12
    // and 15, removing 12 deletes that row and 15 keeps the member in the association.
    if (righe <= 1) {
        Stato::ComponenteATS = QStringLiteral("0");
        if (!SalvaSedeComponente(Stato::ComponenteATS, Stato::ComponenteGrigliaATS, tipo))
            return;
    } else if (!passo([] { CancellaMembro(Stato::GrupOpeATS, Stato::OperatoreATS, Stato::ComponenteGrigliaATS); })) {
        return;
    }
    RicaricaGrigliaATS();
}

bool SezioneMembriATS::ControllaStrutturaATS()
{
    StrutturaATS s;
    EseguiConRiprova([&] { s = LeggiStrutturaATS(); }, TitoloPianoArea);
    if (s.dichiarata) {
        bool avvisi = false;
        // The first argument is true when the rule is kept, and then nothing is shown. Each rule
        // is tested whatever the others gave, so several boxes can follow one another.
        const auto avvisa = [&](bool regola, const QString& testo, int icona, const QString& titolo) {
            if (regola)
                return;
            MsgBox(testo, icona, titolo);
            avvisi = true;
        };
        avvisa(s.unCapofila, QStringLiteral("E' necessario indicare UNO e UNO SOLO soggetto Capofila"), vbCritical,
               TitoloStruttura);
        avvisa(s.altriEnti, QStringLiteral("E' necessario indicare almeno un Ente oltre la Capofila"), vbCritical,
               TitoloStruttura);
        avvisa(s.sediCoerenti,
               QStringLiteral("Non è possibile indicare, per uno stesso soggetto, una sede accreditata e una no."),
               vbCritical, TitoloStruttura);
        avvisa(s.erogazioneIndicata,
               QStringLiteral("per ogni componente il R.T. deve essere indicata la tipologia di Erogazione ."),
               vbInformation, QStringLiteral("Verifica struttura R.T."));
        // Shown once after the warnings, however many there were. The result is still true, so
        // they do not stop the caller.
        if (avvisi)
            MsgBox(QStringLiteral("Fino a quando la situazione non verrà corretta non sarà possibile stampare la "
                                  "domanda "));
        return true;
    }
    if (!s.conMembri)
        return true;
    MsgBox(QStringLiteral("Per questa domanda, nella sezione 1.1.4, non è stata indicata la costituzione di "
                          "Raggruppamento Temporaneo. Non possono essere presenti Soggetti formanti R.T  "),
           vbCritical, TitoloStruttura);
    // Tab indexes start at 0, so this is the second tab.
    ui.SSTab1->setCurrentIndex(1);
    return false;
}

// The grid itself stays enabled, so the members can still be looked through. Nothing in this class
// enables the buttons again.
void SezioneMembriATS::SolaLettura()
{
    for (QWidget* w : {ui.cmdAggiungiEnte, ui.cmdCancellaEnte, ui.cmdSedeAccreditata, ui.cmdRimuoviSede})
        w->setEnabled(false);
}
