/*
 * Turns the clicks and key presses of an operator picker into filters and searches on one borrowed
 * cursor, and keeps the grid in step with it. The constructor wires the controls; their signals
 * run inside EseguiEvento and reach filtraGruppo or Cerca, which do their database work through
 * gestisci, so that the window's own error handler, if given, gets the error first. Until collega
 * has stored a cursor in rs_, filters and searches return without doing anything.
 */
#include "GrigliaOperatori.h"

#include "EseguiEvento.h"
#include "FiltriTasti.h"
#include "LarghezzeColonne.h"
#include "LegameGriglia.h"
#include "ModelloRecordset.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "Recordset.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

constexpr int LunghezzaCodiceFiscale = 16;
// The position of "Denominazione" in the list built by colonneOperatori, counted from 0; it must
// follow if the columns are reordered.
constexpr int ColonnaDenominazione = 2;

QList<ColonnaGriglia> colonneOperatori(const QString& campoSedeLegale)
{
    return {{QStringLiteral("Gr"), QStringLiteral("GrupOpe"), {}},
            {QStringLiteral("Op"), QStringLiteral("Operatore"), {}},
            {QStringLiteral("Denominazione"), QStringLiteral("Denominazione"), {}},
            {QStringLiteral("Tipo"), QStringLiteral("TipoOper"), {}},
            {QStringLiteral("Codice Fiscale"), QStringLiteral("CodFisc"), {}},
            {QStringLiteral("SL"), campoSedeLegale, {}}};
}

} // namespace

// The struct of references is copied, so the controls must live as long as this object is in use.
GrigliaOperatori::GrigliaOperatori(QObject& proprietario, const Controlli& controlli,
                                   std::function<void(const ErroreVB&)> errore, const QString& campoSedeLegale)
    : QObject(&proprietario), c_(controlli),
      legame_(new LegameGriglia(controlli.grdOper, colonneOperatori(campoSedeLegale))),
      errore_(std::move(errore))
{
    c_.grdOper.horizontalHeader()->setSectionResizeMode(ColonnaDenominazione, QHeaderView::Stretch);
    c_.txtRicCod.setMaxLength(LunghezzaCodiceFiscale);
    InstallaFiltro(&c_.txtRicOper, Filtro::ConvertiMaiuscolo);
    InstallaFiltro(&c_.txtRicCod, Filtro::ConvertiMaiuscolo);

    const std::pair<QRadioButton*, QString> gruppi[] = {
        {&c_.optA, QStringLiteral("A")}, {&c_.optB, QStringLiteral("B")}, {&c_.optC, QStringLiteral("C")},
        {&c_.optD, QStringLiteral("D")}, {&c_.optF, QStringLiteral("F")}, {&c_.optTutti, QString()}};
    for (const auto& [opzione, gruppo] : gruppi)
        connect(opzione, &QRadioButton::toggled, this, [this, gruppo](bool scelta) {
            // A change of option emits toggled twice, once for the button switched off and once
            // for the one switched on; the test lets just the second filter, so the cursor is not
            // filtered again for the group being left.
            if (scelta)
                EseguiEvento([&] { filtraGruppo(gruppo); });
        });
    CollegaClic(c_.cmdCerca, [this] { cercaNome(); });
    connect(&c_.txtRicOper, &QLineEdit::returnPressed, this, [this] { EseguiEvento([this] { cercaNome(); }); });
    CollegaClic(c_.cmdCercaCod, [this] { cercaCodiceContenuto(); });
    connect(&c_.txtRicCod, &QLineEdit::returnPressed, this,
            [this] { EseguiEvento([this] { cercaCodiceUguale(); }); });
}

void GrigliaOperatori::colonneAlContenuto()
{
    // The object makes itself a child of the grid, which deletes it, so no pointer is kept. It
    // replaces the stretch mode set in the constructor.
    new LarghezzeColonne(c_.grdOper, ColonnaDenominazione);
}

void GrigliaOperatori::collega(Recordset& rs)
{
    // Just the address is kept: the cursor stays the caller's and must outlive its use here.
    rs_ = &rs;
    legame_->collega(rs);
}

void GrigliaOperatori::apriRegistro(Recordset& rs)
{
    rs.setSort(QStringLiteral("GrupOpe,Operatore"));
    if (rs.aperto())
        rs.Close();
    // Drops the restriction left by an earlier group choice before the rows are read.
    rs.clearFilter();
    rs.Open();
    collega(rs);
}

void GrigliaOperatori::rileggi()
{
    if (!rs_)
        return;
    if (rs_->aperto())
        rs_->Close();
    // Unlike apriRegistro, the sort and the filter are left as they are.
    rs_->Open();
    collega(*rs_);
}

void GrigliaOperatori::ricercheMuteSenzaRighe()
{
    avvisoSenzaRighe_ = false;
}

void GrigliaOperatori::collegaConferma(QAbstractButton& conferma, std::function<void()> gestore)
{
    // The handler is passed on here first and moved into the second connection afterwards; in the
    // other order the button would get an empty one.
    CollegaClic(conferma, gestore);
    connect(&c_.grdOper, &QAbstractItemView::doubleClicked, this,
            [gestore = std::move(gestore)] { EseguiEvento(gestore); });
}

void GrigliaOperatori::gestisci(const std::function<void()>& passo)
{
    // Without a handler the step runs unguarded and its exception goes on to the caller.
    if (!errore_) {
        passo();
        return;
    }
    try {
        passo();
    } catch (const ErroreVB& e) {
        // Cerca may have set the hourglass; it is taken away before the window's handler runs.
        Puntatore::Normale();
        errore_(e);
    }
}

void GrigliaOperatori::filtraGruppo(const QString& gruppo)
{
    if (!rs_)
        return;
    gestisci([&] {
        if (gruppo.isEmpty())
            rs_->clearFilter();
        else
            rs_->setFilter(QStringLiteral("GrupOpe = ?"), {gruppo});
        legame_->collega(*rs_);
    });
}

void GrigliaOperatori::cercaNome()
{
    // Trimming just decides whether to search: " ROSSI" is looked for with its leading space.
    const QString testo = c_.txtRicOper.text();
    if (!testo.trimmed().isEmpty())
        Cerca(QStringLiteral("Denominazione"), Recordset::Contiene, testo);
}

void GrigliaOperatori::cercaCodiceContenuto()
{
    const QString testo = c_.txtRicCod.text();
    if (!testo.trimmed().isEmpty())
        Cerca(QStringLiteral("CodFisc"), Recordset::Contiene, testo);
}

void GrigliaOperatori::cercaCodiceUguale()
{
    Cerca(QStringLiteral("CodFisc"), QStringLiteral("="), c_.txtRicCod.text());
}

void GrigliaOperatori::Cerca(const QString& colonna, const QString& operatore, const QString& testo)
{
    if (!rs_)
        return;
    Puntatore::Clessidra();
    gestisci([&] {
        // This return leaves the lambda, not Cerca, so the pointer is still restored at the end.
        if (rs_->RecordCount() == 0 && !avvisoSenzaRighe_)
            return;
        // Remembered because a search that finds nothing may leave the cursor away from the row it
        // started on.
        const qint64 posizione = rs_->AbsolutePosition();
        // The count is tested first, so Find is not called on an empty list; the final 1 skips the
        // current row, so that repeating a search moves on to the next match.
        if (rs_->RecordCount() > 0 && rs_->Find(colonna, operatore, testo, 1)) {
            legame_->seguiRecordset();
        } else {
            RiportaAPosizione(*rs_, posizione);
            legame_->seguiRecordset();
            // The message box waits for the user, so the hourglass must go before it opens.
            Puntatore::Normale();
            MsgBox(QStringLiteral("Nessun Operatore trovato."), vbExclamation, QStringLiteral("Ricerca Operatore"));
        }
    });
    Puntatore::Normale();
}
