/*
 * Runs the area part of the plan window: three exclusive options, each with its own panel and
 * data, of which one kind is meant to be filled in. Choosing an option, by hand or from
 * MostraArea, reaches its handler, which asks CambiaArea whether the kind may be shown and then
 * lets ImpostaArea arrange the controls. Municipalities and sectors are written to the database at
 * once and their lists read again, while the professional text stays in its box until the window
 * takes it through Descrizione. The plan is the one in Stato::TLRCorrente, which must be set
 * before these methods run.
 */
#include "SezioneAreaTLR.h"
#include "ui_frmPianoArea.h"

#include "AccessoConcorrente.h"
#include "AreaPiano.h"
#include "ClicControlli.h"
#include "ElenchiPiano.h"
#include "EseguiEvento.h"
#include "FiltriTasti.h"
#include "LunghezzaMassima.h"
#include "MsgBox.h"
#include "SchedaTLR.h"
#include "Stato.h"
#include "TabAEco.h"
#include "TestiPianoArea.h"
#include "frmTerritoriale.h"

namespace {

constexpr int MaxDescrizione = 255;
const QColor PannelloAttivo(224, 224, 224);
const QColor PannelloSpento(128, 128, 128);

void colora(QWidget& pannello, const QColor& colore)
{
    QPalette tavolozza = pannello.palette();
    tavolozza.setColor(QPalette::Window, colore);
    pannello.setPalette(tavolozza);
}

// The lines into the list and their keys, in the same order, into its hidden twin.
void riempi(QListWidget& righe, QListWidget& chiavi, const QList<VoceElenco>& voci)
{
    righe.clear();
    chiavi.clear();
    for (const VoceElenco& v : voci) {
        righe.addItem(v.testo);
        chiavi.addItem(v.chiave);
    }
}

// The key of the line selected in the list; "" when none is.
QString chiaveScelta(const QListWidget& righe, const QListWidget& chiavi)
{
    const QList<QListWidgetItem*> scelte = righe.selectedItems();
    if (scelte.isEmpty())
        return QString();
    // The two lists are matched by row number alone, so neither may be sorted or changed without
    // the other. A row with no twin gives an empty key, which the delete steps take as nothing
    // selected.
    const QListWidgetItem* chiave = chiavi.item(righe.row(scelte.first()));
    return chiave ? chiave->text() : QString();
}

// A list is filled as far as its rows are read; a failure ends it without a message.
template <typename Carica>
void caricaInSilenzio(Carica carica)
{
    // Only ErroreVB is swallowed; any other exception goes on to the caller.
    try {
        carica();
    } catch (const ErroreVB&) {
    }
}

// Retry runs the step again from its start, so what is passed here must bear being repeated.
template <typename Passo>
void passo(Passo p)
{
    EseguiConRiprova(p, TitoloPianoArea);
}

} // namespace

// The window is the QObject parent, so it deletes this object; nobody else should.
SezioneAreaTLR::SezioneAreaTLR(Ui::frmPianoArea& ui, QDialog& finestra)
    : QObject(&finestra), ui(ui), finestra_(finestra)
{
    InstallaFiltro(ui.txtProfessionale, Filtro::ConvertiMaiuscolo);
    LimitaLunghezza(*ui.txtProfessionale, MaxDescrizione);
    collegaControlli();
}

void SezioneAreaTLR::collegaControlli()
{
    // Choosing one option of the group also toggles the previous one off, and Pulisci toggles
    // options off as well. Only the change to chosen runs the handler, or the kind being left
    // would be set up again.
    const auto scelta = [this](QRadioButton* opzione, void (SezioneAreaTLR::*gestore)()) {
        connect(opzione, &QRadioButton::toggled, this, [this, gestore](bool scelta) {
            if (scelta)
                EseguiEvento([&] { (this->*gestore)(); });
        });
    };
    scelta(ui.optTerritoriale, &SezioneAreaTLR::optTerritoriale_Click);
    scelta(ui.optSettoriale, &SezioneAreaTLR::optSettoriale_Click);
    scelta(ui.optProfessionale, &SezioneAreaTLR::optProfessionale_Click);

    CollegaClic(*ui.cmdComu, [this] { MostraONascondi(*ui.frmTerr, *ui.cmdComu); });
    CollegaClic(*ui.cmdsett, [this] { MostraONascondi(*ui.frmSett, *ui.cmdsett); });
    CollegaClic(*ui.cmdAggCom, [this] { cmdAggCom_Click(); });
    CollegaClic(*ui.cmdEliminaCom, [this] { cmdEliminaCom_Click(); });
    CollegaClic(*ui.cmdAggSett, [this] { cmdAggSett_Click(); });
    CollegaClic(*ui.cmdCancSett, [this] { cmdCancSett_Click(); });
    // Mouse events of an item view arrive at its viewport, not at the list widget itself.
    AlDoppioClic(*ui.lstSettoriale->viewport(), [this] { lstSettoriale_DblClick(); });
    AlClic(*ui.lblChiudi, [this] { ui.frmDesc->hide(); });
}

// Clearing an option of an exclusive group takes the group's exclusivity away for a
// moment: Qt keeps one option of such a group chosen.
void SezioneAreaTLR::Pulisci()
{
    // Brings the section back to no kind chosen, touching the screen only and no stored data. It
    // is needed before MostraArea shows another plan of the same kind, because an option already
    // chosen sends no toggled signal and its handler would not run.
    ui.frmDesc->hide();
    ChiudiElenchi();
    ui.cmdComu->hide();
    ui.cmdsett->hide();
    for (QRadioButton* opzione : {ui.optTerritoriale, ui.optSettoriale, ui.optProfessionale}) {
        opzione->setAutoExclusive(false);
        opzione->setChecked(false);
        opzione->setAutoExclusive(true);
    }
    ui.txtProfessionale->clear();
    // The list type is spelled out because the widgets are of different classes and the compiler
    // cannot deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.txtProfessionale, ui.txtProfessionaleIstruzioni, ui.ombraTxt})
        w->hide();
    for (QWidget* pannello : {ui.panTerritoriale, ui.panSettoriale, ui.panProfessionale})
        colora(*pannello, PannelloSpento);
}

// Choosing the option runs its handler before the next line here, so the panels are already
// arranged when the data is loaded. A code that is none of the three kinds changes nothing.
void SezioneAreaTLR::MostraArea(int codArea, const QString& descrizione)
{
    switch (codArea) {
    case AreaTerritoriale:
        ui.optTerritoriale->setChecked(true);
        CaricaComuniTLR();
        break;
    case AreaSettoriale:
        ui.optSettoriale->setChecked(true);
        CaricaSettoriTLR();
        break;
    case AreaProfessionale:
        ui.optProfessionale->setChecked(true);
        // Set after the option, since the handler may empty this box on a change of area.
        ui.txtProfessionale->setPlainText(descrizione);
        break;
    default:
        break;
    }
}

int SezioneAreaTLR::AreaScelta() const
{
    if (ui.optTerritoriale->isChecked())
        return AreaTerritoriale;
    if (ui.optSettoriale->isChecked())
        return AreaSettoriale;
    if (ui.optProfessionale->isChecked())
        return AreaProfessionale;
    return AreaNessuna;
}

QString SezioneAreaTLR::Descrizione() const
{
    return ui.txtProfessionale->toPlainText();
}

void SezioneAreaTLR::CaricaComuniTLR()
{
    // ComuniPiano is evaluated before riempi clears anything, so if it throws, both lists keep the
    // lines they had.
    caricaInSilenzio([this] { riempi(*ui.lstTerritoriale, *ui.lstIDCom, ComuniPiano(Stato::TLRCorrente)); });
}

void SezioneAreaTLR::CaricaSettoriTLR()
{
    caricaInSilenzio([this] { riempi(*ui.lstSettoriale, *ui.lstIDSett, SettoriPiano(Stato::TLRCorrente)); });
}

// Hides both lists and puts back the captions that offer to show them; the lists keep their lines.
void SezioneAreaTLR::ChiudiElenchi()
{
    ui.frmTerr->hide();
    ui.cmdComu->setText(VisualizzaElenco);
    ui.frmSett->hide();
    ui.cmdsett->setText(VisualizzaElenco);
}

// Whether the chosen kind may be shown at once. Another kind holding data asks: Yes
// deletes that data and shows the chosen kind, No chooses again the kinds holding data.
bool SezioneAreaTLR::CambiaArea(QChar tipo)
{
    DatiArea dati;
    passo([&] { dati = DatiPresenti(Stato::TLRCorrente); });
    // A kind that holds data itself is shown without asking, even if another kind holds data too.
    // That is also what lets MostraArea show a saved kind without a question.
    if (dati.nessuno() || (tipo == u'T' && dati.territoriale) || (tipo == u'S' && dati.settoriale)
        || (tipo == u'P' && dati.professionale))
        return true;
    // When several kinds hold data the question names just one: professional before sectoral
    // before territorial.
    const QString area = dati.professionale ? QStringLiteral("Professionale")
        : dati.settoriale                   ? QStringLiteral("Settoriale")
                                            : QStringLiteral("Territoriale");
    if (MsgBox("Il cambio di area comporterà la perdita dei dati precedentemente inseriti sull'area " + area
                   + ".\nSi desidera continuare?",
               vbYesNo + vbExclamation, QStringLiteral("Cambio area"))
        == vbYes) {
        for (QListWidget* elenco : {ui.lstTerritoriale, ui.lstIDCom, ui.lstSettoriale, ui.lstIDSett})
            elenco->clear();
        ui.txtProfessionale->clear();
        passo([&] { CancellaDatiArea(Stato::TLRCorrente, dati); });
        // The handler is called directly because the option is already chosen and would send no
        // signal. It comes back through CambiaArea, which now finds the data gone and lets
        // ImpostaArea run.
        if (tipo == u'T')
            optTerritoriale_Click();
        else if (tipo == u'S')
            optSettoriale_Click();
        else
            optProfessionale_Click();
        // The nested handler has already arranged the controls, so the outer one must not do it
        // again.
        return false;
    }
    // Each setChecked runs that option's handler, which finds its own data and shows the kind.
    // With more than one kind holding data the last one chosen here stays: sectoral and
    // professional together end on professional.
    if (dati.territoriale)
        ui.optTerritoriale->setChecked(true);
    if (dati.settoriale)
        ui.optSettoriale->setChecked(true);
    if (dati.professionale)
        ui.optProfessionale->setChecked(true);
    return false;
}

void SezioneAreaTLR::optTerritoriale_Click()
{
    if (CambiaArea(u'T'))
        ImpostaArea(u'T');
}

void SezioneAreaTLR::optSettoriale_Click()
{
    if (CambiaArea(u'S'))
        ImpostaArea(u'S');
}

void SezioneAreaTLR::optProfessionale_Click()
{
    if (CambiaArea(u'P'))
        ImpostaArea(u'P');
}

// The chosen kind's controls on screen, the others' hidden.
void SezioneAreaTLR::ImpostaArea(QChar tipo)
{
    const bool territoriale = tipo == u'T';
    const bool settoriale = tipo == u'S';
    const bool professionale = tipo == u'P';
    colora(*ui.panTerritoriale, territoriale ? PannelloAttivo : PannelloSpento);
    colora(*ui.panSettoriale, settoriale ? PannelloAttivo : PannelloSpento);
    colora(*ui.panProfessionale, professionale ? PannelloAttivo : PannelloSpento);
    ui.cmdComu->setVisible(territoriale);
    ui.cmdsett->setVisible(settoriale);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.txtProfessionale, ui.txtProfessionaleIstruzioni, ui.ombraTxt})
        w->setVisible(professionale);
    // Leaving the professional kind drops the text, so Descrizione gives none for the other kinds.
    if (!professionale)
        ui.txtProfessionale->clear();
    if (!territoriale) {
        // Panel and caption change together; otherwise the button would offer to hide a list that
        // is already hidden.
        ui.frmTerr->hide();
        ui.cmdComu->setText(VisualizzaElenco);
    }
    if (!settoriale) {
        ui.frmSett->hide();
        ui.cmdsett->setText(VisualizzaElenco);
    }
    if (professionale) {
        ui.frmDatiComp->hide();
        ui.cmdSez23->setText(VisualizzaDatiComplessivi);
    }
    // Only the municipalities are read here. The sector list is filled by MostraArea and after a
    // sector is added or deleted.
    if (territoriale)
        CaricaComuniTLR();
    // SolaLettura disables the box, and then it must not take the focus. isVisibleTo also answers
    // true before the window itself is on screen, when isVisible would still be false.
    if (professionale && ui.txtProfessionale->isEnabled() && ui.txtProfessionale->isVisibleTo(&finestra_))
        ui.txtProfessionale->setFocus();
}

void SezioneAreaTLR::cmdAggCom_Click()
{
    // Emptied first, so that an empty code after exec means nothing was picked and an earlier
    // choice is not added again.
    Stato::ComuneScelto = {};
    frmTerritoriale(&finestra_).exec();
    if (Stato::ComuneScelto.Codice.isEmpty())
        return;
    passo([] { AggiungiComune(Stato::TLRCorrente, Stato::ComuneScelto.Codice); });
    CaricaComuniTLR();
}

void SezioneAreaTLR::cmdEliminaCom_Click()
{
    const QString codice = chiaveScelta(*ui.lstTerritoriale, *ui.lstIDCom);
    if (codice.isEmpty())
        return;
    passo([&] { EliminaComune(Stato::TLRCorrente, codice); });
    CaricaComuniTLR();
}

void SezioneAreaTLR::cmdAggSett_Click()
{
    // Only this field is emptied because it is the one tested after the picker closes; the section
    // code is read only after a pick.
    Stato::AttivitaScelta.ID_ATECO.clear();
    TabAEco(&finestra_).exec();
    if (Stato::AttivitaScelta.ID_ATECO.isEmpty())
        return;
    passo([] {
        AggiungiSettore(Stato::TLRCorrente, Stato::AttivitaScelta.ID_ATECO, Stato::AttivitaScelta.COD_SEZIONE);
    });
    CaricaSettoriTLR();
}

void SezioneAreaTLR::cmdCancSett_Click()
{
    const QString id = chiaveScelta(*ui.lstSettoriale, *ui.lstIDSett);
    if (id.isEmpty())
        return;
    passo([&] { EliminaSettore(Stato::TLRCorrente, id); });
    CaricaSettoriTLR();
}

void SezioneAreaTLR::lstSettoriale_DblClick()
{
    const QList<QListWidgetItem*> scelte = ui.lstSettoriale->selectedItems();
    // With no line selected the panel still opens, with an empty text.
    ui.txtDesc->setPlainText(scelte.isEmpty() ? QString() : scelte.first()->text());
    ui.frmDesc->show();
}

void SezioneAreaTLR::MostraONascondi(QWidget& elenco, QAbstractButton& pulsante)
{
    // isHidden looks at the panel's own flag, so the answer does not depend on whether its window
    // is shown. The caption names what the next click will do.
    const bool mostrato = !elenco.isHidden();
    pulsante.setText(mostrato ? VisualizzaElenco : NascondiElenco);
    elenco.setVisible(!mostrato);
}

// Returns the message of the rule that the chosen area breaks, or an empty string. The lists are
// counted in the database and not on screen, while the professional text is taken from its box.
QString SezioneAreaTLR::RegolaViolata(QWidget*& fuoco) const
{
    // Stays null unless the professional text is what is wanting and its box can take the focus;
    // the caller must test it before use.
    fuoco = nullptr;
    QString messaggio;
    passo([&] {
        switch (AreaScelta()) {
        case AreaNessuna:
            messaggio = QStringLiteral("Indicare l' Area del T.L.R.");
            break;
        case AreaTerritoriale:
            if (ContaComuniPiano(Stato::TLRCorrente) == 0)
                messaggio = QStringLiteral("Indicare un elenco per l'area Territoriale.");
            break;
        case AreaSettoriale: {
            const qint64 settori = ContaSettoriPiano(Stato::TLRCorrente);
            // No sector or four sectors fail on the count alone; two sectors pass only if they
            // share their section.
            if (settori < 1 || settori > 3 || !SettoriStessaSezione(Stato::TLRCorrente))
                messaggio = QStringLiteral("Indicare da 1 a 3 Settori che presentano lo stesso codice sezione.");
            break;
        }
        // AreaScelta returns one of four values, so only the professional kind arrives here. A
        // text of blanks alone counts as missing.
        default:
            if (Descrizione().trimmed().isEmpty())
                messaggio = QStringLiteral("Indicare una descrizione per l'area Professionale.");
            break;
        }
    });
    if (AreaScelta() == AreaProfessionale && !messaggio.isEmpty() && ui.txtProfessionale->isEnabled()
        && ui.txtProfessionale->isVisibleTo(&finestra_))
        fuoco = ui.txtProfessionale;
    return messaggio;
}

// The buttons that show and hide the two lists stay enabled, so the data can still be looked at.
// MostraArea keeps working, because setChecked acts on a disabled option too. Nothing in this
// class enables the controls again.
void SezioneAreaTLR::SolaLettura()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui.optTerritoriale, ui.optSettoriale, ui.optProfessionale,
                                                      ui.cmdAggCom, ui.cmdEliminaCom, ui.cmdAggSett, ui.cmdCancSett,
                                                      ui.txtProfessionale})
        w->setEnabled(false);
}
