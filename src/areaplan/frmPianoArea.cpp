/*
 * Edits one area-plan sheet at a time, the one chosen in cmbTLR. The constructor builds the helper
 * sections and connects the controls, then Form_Load fills the combos and selects the first plan,
 * which loads its sheet. Queries and writes take the plan from Stato::TLRCorrente, so it has to be
 * set before PreparaScheda, PulisciScheda or a save runs. Typed values reach the database only
 * through ValoriScheda and cmdSalva_Click, while seats added or removed are written at once. Every
 * way of leaving ends in cmdEsci_Click, which may have to save first.
 */
#include "frmPianoArea.h"
#include "ui_frmPianoArea.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "AreaPiano.h"
#include "CaselleSuUnaRiga.h"
#include "ClassificazionePiano.h"
#include "ClicControlli.h"
#include "EseguiConBox.h"
#include "EseguiEvento.h"
#include "FiltriTasti.h"
#include "FuocoControlli.h"
#include "General.h"
#include "Immagini.h"
#include "LarghezzeColonne.h"
#include "LegameGriglia.h"
#include "MsgBox.h"
#include "NumeriItaliani.h"
#include "PassiPianoArea.h"
#include "Puntatore.h"
#include "Reinserimento.h"
#include "SchedaTLR.h"
#include "SchedeDaTastiera.h"
#include "SediPiano.h"
#include "SezioneAreaTLR.h"
#include "SezioneMembriATS.h"
#include "Stato.h"
#include "TestiPianoArea.h"
#include "TotaliCorsi.h"
#include "frmTabCompo.h"

#include <QEvent>

namespace {

// Shared by the help button and the F1 key, so both open the same help context.
constexpr int ContestoAiuto = 4000;
const QString FormatoEuro = QStringLiteral("##,##0.00");
// Marker held in OrigineSalvataggio while cmdEsci_Click saves; cmdSalva_Click compares against it
// to leave out its confirmation message.
const QString UscitaInCorso = QStringLiteral("Esci");
const QString TitoloElimina = QStringLiteral("Elimina Scheda T.L.R.");

// Positions in colonneSedi(), counted from 0. The two must keep the same order, because columns
// are hidden and the key of a seat is read by these numbers.
enum ColonnaSede { sNumDoma, sTLR, sGrupOpe, sOperatore, sComponente, sDenominazione };

// Each entry pairs a caption with the field shown under it. A column inserted before Denominazione
// shifts the values of ColonnaSede; one added at the end does not.
QList<ColonnaGriglia> colonneSedi()
{
    return {{QStringLiteral("NumDoma"), QStringLiteral("NumDoma"), {}},
            {QStringLiteral("TLR"), QStringLiteral("TLR"), {}},
            {QStringLiteral("GrupOpe"), QStringLiteral("GrupOpe"), {}},
            {QStringLiteral("Operatore"), QStringLiteral("Operatore"), {}},
            {QStringLiteral("Cod Componente"), QStringLiteral("Componente"), {}},
            {QStringLiteral("Denominazione componente"), QStringLiteral("Denominazione"), {}},
            {QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"), {}},
            {QStringLiteral("Comune componente"), QStringLiteral("ComuneDenominazione"), {}}};
}

// The sheet's database steps: a failure asks Retry (the step again, from what is
// stored) or Cancel (the program ends).
void passo(const std::function<void()>& p)
{
    EseguiConRiprova(p, TitoloPianoArea);
}

// A classification combo holds the one entry its loader finds.
void unaVoce(QComboBox& lista, const QString& voce)
{
    // An empty voce still adds one blank entry, so index 0 exists in either case.
    lista.clear();
    lista.addItem(voce);
    lista.setCurrentIndex(0);
}

} // namespace

frmPianoArea::frmPianoArea(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmPianoArea>())
{
    ui->setupUi(this);
    CtrlTabDaOgniControllo(*ui->SSTab1);
    area_ = new SezioneAreaTLR(*ui, *this);
    membri_ = new SezioneMembriATS(*ui, *this, [this] { ChiudiPannelli(); });
    sedi_ = new LegameGriglia(*ui->grdSedi, colonneSedi());
    // Hidden rather than left out: cmdCancella_Click reads GrupOpe and Operatore from the current
    // row to know which seat to delete.
    for (int colonna : {sNumDoma, sTLR, sGrupOpe, sOperatore})
        ui->grdSedi->setColumnHidden(colonna, true);
    new LarghezzeColonne(*ui->grdSedi, sDenominazione);
    InstallaFiltro(ui->txtDenTLR, Filtro::ConvertiMaiuscolo);
    collegaControlli();
    // Has to come last: selecting the first plan runs cmbTLR_Click, which already uses area_,
    // membri_ and sedi_.
    Form_Load();
}

// Defined here because unique_ptr needs the complete Ui::frmPianoArea to delete it, and the header
// only declares that type.
frmPianoArea::~frmPianoArea() = default;

void frmPianoArea::collegaControlli()
{
    CollegaClic(*ui->cmdEsci, [this] { cmdEsci_Click(); });
    CollegaClic(*ui->cmdSalva, [this] { cmdSalva_Click(); });
    CollegaClic(*ui->cmdElimina, [this] { cmdElimina_Click(); });
    CollegaClic(*ui->cmdAiuto, [] { MostraAiuto(ContestoAiuto); });
    CollegaClic(*ui->cmdSez23, [this] { cmdSez23_Click(); });
    CollegaClic(*ui->cmdAggiungi, [this] { cmdAggiungi_Click(); });
    CollegaClic(*ui->cmdCancella, [this] { cmdCancella_Click(); });
    // Already connected when Form_Load selects tab 0, but the signal is emitted only if that
    // really changes the tab.
    connect(ui->SSTab1, &QTabWidget::currentChanged, this, [this] { EseguiEvento([this] { ChiudiPannelli(); }); });
    // The grid is watched through its viewport, since that is the widget that receives mouse
    // clicks in a Qt item view.
    for (QWidget* zona : std::initializer_list<QWidget*>{ui->Frame2, ui->Frame4, ui->grdSedi->viewport()})
        AlClic(*zona, [this] { ChiudiPannelli(); });
}

bool frmPianoArea::event(QEvent* e)
{
    // Activation also happens when a message box or the seat picker in front of this window
    // closes, so the focus returns to the plan combo then too.
    if (e->type() == QEvent::WindowActivate)
        ui->cmbTLR->setFocus();
    // The event is passed on, not consumed, because QDialog still has to do its own handling.
    return QDialog::event(e);
}

// The plan combo takes its entries before its handler is connected, so that the
// handler first runs for "0001" chosen by the load.
void frmPianoArea::Form_Load()
{
    AiutoConF1(*this, ContestoAiuto);
    QPalette sfondo = palette();
    sfondo.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(sfondo);
    ui->lblGrOpePres->setText(Stato::GrupOpeDomanda);
    ui->lblOpePres->setText(Stato::OperatoreDomanda.trimmed());
    MostraSuUnaRiga(*ui->lblDenOpePres, Stato::DenominazioneOPDomanda);
    ui->lblProposta->setText(QString::number(Stato::NumDomaCorrente));
    ui->lblProvincia->setText(Stato::ProvCodice);
    ui->cmdEsci->setIcon(QIcon(Immagini::imgExit()));
    ui->cmdSalva->setIcon(Immagini::IconaPulsante(Immagini::imgSalva(), Immagini::imgSalvaD()));
    ui->cmdElimina->setIcon(Immagini::IconaPulsante(Immagini::imgCance(), Immagini::imgCanceD()));
    ui->cmdAiuto->setIcon(QIcon(Immagini::imgHelp()));

    // The order counts: CaricaMisura reads the text of cmbAsse, and CaricaAzione reads those of
    // cmbAsse and cmbMisura.
    CaricaAsse();
    CaricaMisura();
    CaricaAzione();
    CaricaAmbitoTerr();

    ui->cmbTLR->addItems({PrimoPiano, SecondoPiano});
    // Adding entries to an empty combo selects the first one by itself. Going back to -1 makes the
    // later setCurrentIndex(0) a real change; without it currentIndexChanged would not be emitted
    // and no sheet would be loaded.
    ui->cmbTLR->setCurrentIndex(-1);
    connect(ui->cmbTLR, &QComboBox::currentIndexChanged, this, [this] { EseguiEvento([this] { cmbTLR_Click(); }); });
    ui->cmbTLR->setCurrentIndex(0);
    Stato::TLRCorrente = PrimoPiano;
    ui->SSTab1->setCurrentIndex(0);
    // The lock is applied once, after the first sheet is loaded; a later change of plan refills
    // the controls without coming back here.
    if (Stato::DomandaStampataCorrente)
        ImpostaSolaLettura();
}

void frmPianoArea::CaricaAsse()
{
    QString voce;
    // The step fills only a local string and the combo is touched afterwards, so a retry never
    // meets a half-filled list. The other loaders work the same way.
    EseguiConRiprova([&] { voce = PrimoAsse(); }, QStringLiteral("IniAsse"));
    unaVoce(*ui->cmbAsse, voce);
}

void frmPianoArea::CaricaMisura()
{
    QString voce;
    EseguiConRiprova([&] { voce = PrimaMisura(ui->cmbAsse->currentText()); }, QStringLiteral("IniMisura"));
    unaVoce(*ui->cmbMisura, voce);
}

void frmPianoArea::CaricaAzione()
{
    QString voce;
    EseguiConRiprova([&] { voce = PrimaAzione(ui->cmbAsse->currentText(), ui->cmbMisura->currentText()); },
                     QStringLiteral("IniAzione"));
    unaVoce(*ui->cmbAzione, voce);
}

void frmPianoArea::CaricaAmbitoTerr()
{
    QString ambito;
    passo([&] { ambito = AmbitoTerritoriale(Stato::ProvCodice); });
    ui->cmbAmbitoTerr->clear();
    // No area found leaves the combo without entries, where unaVoce would have added a blank one.
    if (ambito.isEmpty())
        return;
    ui->cmbAmbitoTerr->addItem(ambito);
    ui->cmbAmbitoTerr->setCurrentIndex(0);
}

// The second plan only once a sheet is filled in; otherwise the first comes back,
// prepared again.
void frmPianoArea::cmbTLR_Click()
{
    if (ui->cmbTLR->currentText() == PrimoPiano) {
        Stato::TLRCorrente = PrimoPiano;
        PreparaScheda();
        return;
    }
    // The count is taken afresh at each choice of the second plan, so a first sheet saved in this
    // same window opens the way to it.
    qint64 compilati = 0;
    passo([&] { compilati = ContaPianiCompilati(); });
    if (compilati != 0) {
        // Set before the call, because PreparaScheda and all it runs take the plan from here.
        Stato::TLRCorrente = SecondoPiano;
        PreparaScheda();
        return;
    }
    MsgBox(QStringLiteral("Compilare prima i dati del TLR 0001"));
    // Moving the index from 1 to 0 emits the signal again, so this handler runs nested for the
    // first plan and reloads its sheet before the next line is reached.
    ui->cmbTLR->setCurrentIndex(0);
    Stato::TLRCorrente = PrimoPiano;
}

void frmPianoArea::PreparaScheda()
{
    Puntatore::Clessidra();
    std::optional<SchedaPiano> scheda;
    // The leading :: picks the free function that works on the database; without it the name would
    // find this method.
    passo([&] { scheda = ::PreparaScheda(Stato::TLRCorrente, Stato::DomandaStampataCorrente); });
    // Comes after the database step because it also reloads the lists, which have to be read as
    // the preparation left them. When no sheet is returned, the window stays as this call leaves
    // it.
    PulisciScheda();
    if (scheda)
        CaricaSchedaTLR(*scheda);
    MostraTotali();
    Puntatore::Normale();
}

// The plan combo and the territorial area keep their text.
void frmPianoArea::PulisciScheda()
{
    // Empties the fields and also reloads municipalities, seats, sectors and members for
    // Stato::TLRCorrente. Deletion relies on this too, to show the lists that remain.
    ui->txtDenTLR->clear();
    area_->Pulisci();
    ui->frmDatiComp->hide();
    ui->cmdSez23->setText(VisualizzaDatiComplessivi);
    ui->chkPOC->setChecked(false);
    ui->chkPOC2->setChecked(false);
    // Puts each classification combo back on its first entry; -1 covers a list with no entries,
    // where index 0 would not exist.
    for (QComboBox* lista : {ui->cmbAsse, ui->cmbMisura, ui->cmbAzione})
        lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
    area_->CaricaComuniTLR();
    CaricaSediAccreditate();
    area_->CaricaSettoriTLR();
    membri_->CaricaGrigliaATS();
}

// A territorial area that the combo does not hold leaves it without a choice. The
// classification combos keep their entry.
void frmPianoArea::CaricaSchedaTLR(const SchedaPiano& scheda)
{
    MostraSuUnaRiga(*ui->txtDenTLR, scheda.DenTLR);
    // MatchFixedString alone ignores case; MatchCaseSensitive makes the stored text match only an
    // identical entry.
    const int ambito = ui->cmbAmbitoTerr->findText(scheda.AmbitoTerr, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // findText gives -1 for a text that is not in the list. An empty area is forced to -1 as well,
    // so it can never select a blank entry.
    ui->cmbAmbitoTerr->setCurrentIndex(scheda.AmbitoTerr.isEmpty() ? -1 : ambito);
    ui->chkPOC->setChecked(scheda.chkPOC);
    ui->chkPOC2->setChecked(scheda.chkPOC2);
    area_->MostraArea(scheda.COD_AREA, scheda.Professionale_Descr);
}

void frmPianoArea::MostraTotali()
{
    const QString& piano = Stato::TLRCorrente;
    // All six figures belong to one step. If the fourth calculation fails, the first three labels
    // are already new, and Retry computes and writes all six again.
    passo([&] {
        ui->lblTotC->setText(QString::number(ContaCorsiTLR(piano)));
        ui->lblTotA->setText(QString::number(TotaleAllieviTLR(piano)));
        ui->lblMonte->setText(QString::number(TotaleOreAllievoTLR(piano)));
        ui->lblFrontale->setText(NumeriIt::Formatta(CalcolaCostoParametricoTLR(piano), FormatoEuro));
        ui->lblTrasferte->setText(NumeriIt::Formatta(TotaleSpesa110TLR(piano), FormatoEuro));
        ui->lblTotale->setText(NumeriIt::Formatta(CalcolaCostoTLR(piano), FormatoEuro));
    });
}

// The spending range is not shown: only whether the province has a positive maximum.
void frmPianoArea::cmdSez23_Click()
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false whenever
    // the tab or window around it is not on screen.
    if (!ui->frmDatiComp->isHidden()) {
        ui->cmdSez23->setText(VisualizzaDatiComplessivi);
        ui->frmDatiComp->hide();
        return;
    }
    ui->cmdSez23->setText(NascondiDatiComplessivi);
    ui->frmDatiComp->show();
    double massimo = 0;
    passo([&] { massimo = MassimoSpesaCorsi(Stato::ProvCodice); });
    // A maximum of 0 or less brings up the warning; any positive one, such as 0.5, hides a warning
    // left by an earlier opening.
    if (massimo > 0) {
        ui->lblWarning->hide();
        return;
    }
    ui->lblWarning->setText(QStringLiteral("ATTENZIONE: non sono presenti i parametri si spesa (minimo e massimo)."));
    ui->lblWarning->show();
}

// Can be called with everything closed already, as the clicks and tab changes do. The caption is
// reset together with the panel, so the button keeps naming what its next click will do.
void frmPianoArea::ChiudiPannelli()
{
    area_->ChiudiElenchi();
    ui->frmDatiComp->hide();
    ui->cmdSez23->setText(VisualizzaDatiComplessivi);
}

// Both plans can still be viewed.
void frmPianoArea::ImpostaSolaLettura()
{
    MsgBox(QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"),
           vbExclamation, TitoloPianoArea);
    area_->SolaLettura();
    membri_->SolaLettura();
    // cmbTLR, cmdSez23, cmdAiuto and cmdEsci are left out, so changing plan, the overall data,
    // help and leaving keep working.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtDenTLR, ui->cmbAmbitoTerr, ui->cmdAggiungi,
                                                      ui->cmdCancella, ui->cmdElimina, ui->cmdSalva, ui->cmbAsse,
                                                      ui->cmbAzione, ui->cmbMisura, ui->chkPOC, ui->chkPOC2})
        w->setEnabled(false);
}

// The first broken rule of the sheet is told with the sheet's tab in front, then its
// control takes the focus; the association's rules come last.
bool frmPianoArea::VerificaDati()
{
    QWidget* fuoco = nullptr;
    QString messaggio;
    // A name made only of blanks counts as missing. While it is missing the area rules are not
    // examined, so a single message appears at a time.
    if (ui->txtDenTLR->text().trimmed().isEmpty()) {
        messaggio = QStringLiteral("Indicare la Denominazione del T.L.R.");
        if (ui->txtDenTLR->isEnabled())
            fuoco = ui->txtDenTLR;
    } else {
        messaggio = area_->RegolaViolata(fuoco);
    }
    // An empty text means that no rule of the sheet is broken; only then does the association's
    // check decide the result.
    if (messaggio.isEmpty())
        return membri_->ControllaStrutturaATS();
    MsgBox(messaggio, vbCritical, QStringLiteral("Verifica dati"));
    // The tab is switched before the focus is set, because a control on a hidden page cannot
    // receive it. Switching also closes the open panels through currentChanged.
    ui->SSTab1->setCurrentIndex(0);
    if (fuoco)
        FuocoPerCorreggere(*fuoco);
    return false;
}

SchedaPiano frmPianoArea::ValoriScheda() const
{
    SchedaPiano s;
    // Stored as typed; VerificaDati trims the name only for its own test.
    s.DenTLR = ui->txtDenTLR->text();
    s.COD_AREA = area_->AreaScelta();
    s.Professionale_Descr = area_->Descrizione().trimmed();
    s.AmbitoTerr = ui->cmbAmbitoTerr->currentText();
    // Only the first blank-separated element is stored, so the entries of these three combos have
    // to begin with their code followed by a space.
    s.CodAsse = EstraiElemento(ui->cmbAsse->currentText(), QStringLiteral(" "), 0);
    s.CodMisura = EstraiElemento(ui->cmbMisura->currentText(), QStringLiteral(" "), 0);
    s.CodAzione = EstraiElemento(ui->cmbAzione->currentText(), QStringLiteral(" "), 0);
    s.chkPOC = ui->chkPOC->isChecked();
    s.chkPOC2 = ui->chkPOC2->isChecked();
    return s;
}

// True once the sheet is stored. A save given up stores nothing and says nothing.
bool frmPianoArea::cmdSalva_Click()
{
    if (!VerificaDati())
        return false;
    // Taken once, so that a save and a second writing of the row store the same values.
    const SchedaPiano valori = ValoriScheda();
    // Passed twice below: the same step serves for the normal save and for writing the row again.
    const auto salva = [&] { SalvaScheda(Stato::TLRCorrente, valori); };
    // A row deleted meanwhile and not written again: the window stays as it is.
    const EsitoSalvataggio esito = SalvaOReinserisci(salva, salva, [] {}, AnnullaSalvataggioScheda);
    // Both outcomes mean that the row is stored. Any other returns false, which keeps the window
    // open when the call came from cmdEsci_Click.
    if (esito != EsitoSalvataggio::Salvato && esito != EsitoSalvataggio::Reinserito)
        return false;
    if (OrigineSalvataggio != UscitaInCorso)
        MsgBox(QStringLiteral("Salvataggio della scheda T.L.R. effettuato."), vbInformation, TitoloPianoArea);
    return true;
}

// A plan with courses keeps its sheet. The deletion leaves an empty sheet on screen.
void frmPianoArea::cmdElimina_Click()
{
    // Courses are counted before anything is asked, so the user is never asked to confirm a
    // deletion that would then be refused.
    qint64 corsi = 0;
    passo([&] { corsi = ContaCorsiTLR(Stato::TLRCorrente); });
    if (corsi >= 1) {
        MsgBox("ATTENZIONE: " + QString::number(corsi) + " corsi sono collegati alla presente scheda T.L.R.\r\n"
                   + "E' pertanto impossibile cancellarla. Per procedere all'eliminaizone, è necessario"
                   + " cancellare i corsi ad essa associata. Questa operazione può essere effettuata dalla finestra di"
                   + " gestione dei Corsi.",
               vbCritical, TitoloElimina);
        return;
    }
    bool esiste = false;
    passo([&] { esiste = EsisteScheda(Stato::TLRCorrente); });
    // The question is put only when the row exists; without one the method ends silently.
    if (!esiste
        || MsgBox("Sei sicuro di voler eliminare la scheda " + Stato::TLRCorrente + "?", vbYesNo + vbInformation,
                  TitoloElimina)
            != vbYes)
        return;
    passo([] { EliminaScheda(Stato::TLRCorrente); });
    // Stato::TLRCorrente is unchanged, so the lists are read again for the same plan.
    PulisciScheda();
}

// Nothing is asked: a sheet without an area kind, without a row or of a printed
// application closes unsaved; any other is checked and stored, and the window stays
// open when either fails.
void frmPianoArea::cmdEsci_Click()
{
    bool esiste = false;
    // Without an area kind the database is not asked: esiste stays false and the window closes by
    // the branch below.
    if (area_->AreaScelta() != AreaNessuna)
        passo([&] { esiste = EsisteScheda(Stato::TLRCorrente); });
    if (!esiste || Stato::DomandaStampataCorrente) {
        // Calls done directly because reject is overridden to come back to this method.
        QDialog::done(QDialog::Accepted);
        return;
    }
    // Checked here so that the marker is set only for a sheet that passes; cmdSalva_Click repeats
    // the check before it stores.
    if (!VerificaDati())
        return;
    OrigineSalvataggio = UscitaInCorso;
    if (cmdSalva_Click()) {
        QDialog::done(QDialog::Accepted);
        return;
    }
    // Reached only when the save failed. Cleared so that a later click on Salva shows its
    // confirmation again.
    OrigineSalvataggio.clear();
}

// Does not call QDialog::reject, so the window closes only if cmdEsci_Click gets as far as done; a
// failed check leaves it open.
void frmPianoArea::reject()
{
    EseguiEvento([this] { cmdEsci_Click(); });
}

void frmPianoArea::CaricaSediAccreditate()
{
    // The return type is written out because a deduced one would drop the reference and return the
    // Recordset by value.
    CollegaInSilenzio(*sedi_, [] () -> Recordset& { return ApriSediAccreditate(Stato::TLRCorrente); });
}

// A seat the plan lists already, or a failure, stores nothing and leaves the list.
void frmPianoArea::cmdAggiungi_Click()
{
    ChiudiPannelli();
    // Emptied before the picker opens: a text left from an earlier choice would look like a new
    // pick when the picker is closed without one.
    Stato::FiltroCorsi.clear();
    frmTabCompo(this).exec();
    if (Stato::FiltroCorsi.isEmpty())
        return;
    // Together with riuscito it tells three endings apart: already listed gives the message, a
    // failure gives no reload, and a seat just added reloads the list.
    bool inElenco = false;
    const bool riuscito = EseguiConBox(
        [&] {
            inElenco = SedeAccreditataInElenco(Stato::TLRCorrente, Stato::SedeAccreditataScelta);
            if (!inElenco)
                AggiungiSedeAccreditata(Stato::TLRCorrente, Stato::SedeAccreditataScelta);
        },
        BoxAvviso(TitoloVerificaSede));
    if (inElenco)
        MsgBox(QStringLiteral("Sede Accreditata già presente in elenco!"), vbCritical,
               QStringLiteral("Sedi accreditate"));
    if (riuscito && !inElenco)
        CaricaSediAccreditate();
}

// Without a selected row nothing happens; a failure ends it without a message.
void frmPianoArea::cmdCancella_Click()
{
    ChiudiPannelli();
    // A negative row means that none is selected, so there is no key to read.
    if (sedi_->rigaCorrente() < 0)
        return;
    // The key is copied out of the grid before the deletion; the plan code completes it.
    const Stato::SedeAccreditata sede{sedi_->testoCorrente(sGrupOpe), sedi_->testoCorrente(sOperatore),
                                      sedi_->testoCorrente(sComponente)};
    try {
        EliminaSedeAccreditata(Stato::TLRCorrente, sede);
    } catch (const ErroreVB&) {
        return;
    }
    CaricaSediAccreditate();
}
