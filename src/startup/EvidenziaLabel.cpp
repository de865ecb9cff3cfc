/*
 * Drives the main menu's hover help. The constructor ties a button and its caption label to one
 * action kept in passaggi_; eventFilter looks that action up when the mouse enters a widget, and
 * the action highlights the label and fills the status bar. Mouse moves over the menu's bare
 * background clear both again. Clicks on a label take a separate path, through a FiltroClic that
 * presses the paired button.
 */
#include "EvidenziaLabel.h"
#include "ui_Main.h"

#include "OpzioniMenu.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>

namespace {

const QColor ColoreNormale(0, 0, 255);
const QColor ColoreEvidenziato(255, 0, 0);

// A button of the menu, its caption label and what the status bar says while the mouse
// is over either; no text: the label's own caption.
struct VoceMenu {
    QAbstractButton* pulsante;
    QLabel* etichetta;
    const char* testoStato;
};

QList<VoceMenu> vociMenu(const Ui::Main& ui)
{
    return {
        {ui.cmdSelDoma, ui.Label8, "Inserimento/Cancellazione/Selezione Domanda da compilare"},
        {ui.cmdOpe, ui.Label9, "Compilazione Sezione 1.2 - Scheda Soggetto Attuatore"},
        {ui.cmdSoggPromotori, ui.Label10, "Compilazione Sezione 1 - Scheda Operatore (dati anagrafici Sede Legale)"},
        {ui.cmdPianoArea, ui.Label1, "Compilazione Sezione 2 - Ombrisa"},
        {ui.cmdCorsi, ui.Label11, "Compilazione schede Caratteristiche dei Corsi"},
        {ui.cmdAllega, ui.Label18, "Riepilogo Dati Domanda"},
        {ui.cmdStBozza, ui.Label12, "Stampa Bozza della Domanda in compilazione"},
        {ui.cmdInvia1, ui.Label13, "Stampa del modulo di Domanda in forma definitiva e invio dati alla Regione"},
        {ui.cmdAggInst, ui.lblAggiorna,
         "Aggiorna dati anagrafici operatori proponenti e sedi legali / aziende committenti dei corsi"},
        {ui.cmdBackup, ui.Label16, nullptr},
        {ui.cmdOpzioni, ui.Label21, "Impostazioni grafiche schermata principale"},
        {ui.cmdMailHelp, ui.Label20, "Avvia il programma di Posta Elettronica  per contattare l'Assistenza K.V.R."},
        {ui.cmdHelp, ui.Label14, "Aiuto contestuale in linea"},
        {ui.cmdEsci, ui.Label15, "Esci a Windows"},
    };
}

// Over these the highlight is taken away and the status text stays.
QList<QWidget*> controlliNeutri(const Ui::Main& ui)
{
    return {ui.Label3, ui.Label4, ui.Label5, ui.SSPanel1, ui.SSPanel2, ui.SSPanel3, ui.calendario};
}

// The title texts, the calendar's arrow and the header keep their own look.
QList<const QLabel*> etichetteIntoccabili(const Ui::Main& ui)
{
    return {ui.Label3,    ui.Label4,    ui.Label5,     ui.lblCalendario, ui.lblGrOpe,
            ui.lblCodOpe, ui.lblDenOpe, ui.lblDenProv, ui.LblNumDoma};
}

void impostaColore(QLabel& etichetta, const QColor& colore)
{
    QPalette tavolozza = etichetta.palette();
    tavolozza.setColor(QPalette::WindowText, colore);
    etichetta.setPalette(tavolozza);
}

// The effects that are on, each set to `evidenziata` or back to normal.
void applicaEffetti(QLabel& etichetta, bool evidenziata)
{
    // An effect that is off leaves its attribute alone in both directions: with OptAumenta alone,
    // hovering switches bold on and off while colour and underline stay as they were.
    if (OpzioniMenu::OptCambia)
        impostaColore(etichetta, evidenziata ? ColoreEvidenziato : ColoreNormale);
    QFont carattere = etichetta.font();
    if (OpzioniMenu::OptAumenta)
        carattere.setBold(evidenziata);
    if (OpzioniMenu::OptSottolinea)
        carattere.setUnderline(evidenziata);
    etichetta.setFont(carattere);
}

// Turns a plain label into something clickable by watching its mouse events. The label is the
// filter's parent, so the filter is destroyed with it and nobody else has to keep a pointer.
class FiltroClic : public QObject {
public:
    FiltroClic(QLabel& etichetta, std::function<void()> azione) : QObject(&etichetta), azione_(std::move(azione))
    {
        etichetta.installEventFilter(this);
    }

protected:
    // The press is taken too, so that the click does not reach the window behind.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease)
            return false;
        auto& etichetta = static_cast<QLabel&>(*oggetto);
        const auto& mouse = static_cast<const QMouseEvent&>(*evento);
        // Other buttons and disabled labels are passed on untouched, so the event goes its normal
        // way.
        if (mouse.button() != Qt::LeftButton || !etichetta.isEnabled())
            return false;
        // Qt sends the release to the widget that took the press, even when the mouse has left it.
        // On a label 100 wide, a release at x = 120 is outside the rectangle: the action does not
        // run, but the event is still consumed.
        if (tipo == QEvent::MouseButtonRelease && etichetta.rect().contains(mouse.position().toPoint()))
            azione_();
        return true;
    }

private:
    std::function<void()> azione_;
};

} // namespace

void AspettoNormale(QLabel& etichetta)
{
    QFont carattere = etichetta.font();
    carattere.setUnderline(false);
    carattere.setBold(false);
    carattere.setPointSize(9);
    etichetta.setFont(carattere);
    impostaColore(etichetta, ColoreNormale);
}

void AlClic(QLabel& etichetta, std::function<void()> azione)
{
    // A second call for the same label replaces the first in effect: Qt runs the filter installed
    // last first, and its true answer keeps the click from the earlier one.
    new FiltroClic(etichetta, std::move(azione));
}

// The lists copy the widget pointers out of `ui`, so setupUi must have run on it before this
// constructor.
AiutoPassaggio::AiutoPassaggio(QWidget& menu, const Ui::Main& ui, QLabel& testoStato)
    : QObject(&menu), menu_(menu), ui_(ui), testoStato_(testoStato), intoccabili_(etichetteIntoccabili(ui))
{
    for (const VoceMenu& voce : vociMenu(ui)) {
        QAbstractButton& pulsante = *voce.pulsante;
        QLabel& etichetta = *voce.etichetta;
        // The lambda outlives the loop and the temporary list: it refers to the label itself,
        // which belongs to the form, and copies the text pointer, which points to a string
        // literal.
        const auto passaggio = [this, &etichetta, testo = voce.testoStato] {
            EvidenziaLabel(&etichetta);
            testoStato_.setText(testo ? QString::fromUtf8(testo) : etichetta.text());
        };
        alPassaggio(pulsante, passaggio);
        alPassaggio(etichetta, passaggio);
        // Going through click() keeps the button's own rules: a disabled button ignores it.
        AlClic(etichetta, [&pulsante] { pulsante.click(); });
    }
    for (QWidget* controllo : controlliNeutri(ui))
        alPassaggio(*controllo, [this] { EvidenziaLabel(nullptr); });
    // Without tracking, Qt reports moves just while a mouse button is held, and the background
    // would not be noticed.
    menu.setMouseTracking(true);
    menu.installEventFilter(this);
}

void AiutoPassaggio::EvidenziaLabel(const QLabel* evidenziata)
{
    if (!OpzioniMenu::OptSottolinea && !OpzioniMenu::OptAumenta && !OpzioniMenu::OptCambia)
        return;
    for (QLabel* etichetta : menu_.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (intoccabili_.contains(etichetta))
            continue;
        // With nullptr no label matches, so the labels all fall to the reset branch.
        if (etichetta == evidenziata)
            applicaEffetti(*etichetta, true);
        else if (!aggiornaBloccato(*etichetta))
            applicaEffetti(*etichetta, false);
    }
}

// While the update is not offered its label keeps the look it had.
bool AiutoPassaggio::aggiornaBloccato(const QLabel& etichetta) const
{
    // isEnabledTo looks at the button and its parents below the menu. A menu window that is itself
    // disabled does not count as the update being withheld.
    return &etichetta == ui_.lblAggiorna && !ui_.cmdAggInst->isEnabledTo(&menu_);
}

void AiutoPassaggio::alPassaggio(QWidget& controllo, std::function<void()> azione)
{
    // One action is kept per widget; registering the same widget again overwrites it.
    passaggi_[&controllo] = std::move(azione);
    controllo.installEventFilter(this);
}

bool AiutoPassaggio::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == &menu_) {
        if (sulloSfondo(evento)) {
            testoStato_.clear();
            EvidenziaLabel(nullptr);
        }
    } else if (evento->type() == QEvent::Enter) {
        const auto passaggio = passaggi_.find(oggetto);
        if (passaggio != passaggi_.end())
            passaggio->second();
    }
    // The events are watched, not taken: buttons and labels still handle them as usual.
    return false;
}

// A move of the mouse over the menu's own background, not over one of its controls.
bool AiutoPassaggio::sulloSfondo(QEvent* evento) const
{
    if (evento->type() != QEvent::MouseMove)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(*evento);
    // A move that a child does not accept is passed up to the menu in the menu's coordinates, so
    // the position has to be checked against the children here.
    return menu_.childAt(mouse.position().toPoint()) == nullptr;
}
