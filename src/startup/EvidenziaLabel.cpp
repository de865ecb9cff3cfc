#include "EvidenziaLabel.h"

#include "OpzioniMenu.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>

namespace {

const QColor ColoreNormale(0, 0, 255);
const QColor ColoreEvidenziato(255, 0, 0);

// A button of the menu, its caption label and what the status bar says while the mouse
// is over either; no text: the label's own caption.
struct VoceMenu {
    const char* pulsante;
    const char* etichetta;
    const char* testoStato;
};

const VoceMenu VociMenu[] = {
    {"cmdSelDoma", "Label8", "Inserimento/Cancellazione/Selezione Domanda da compilare"},
    {"cmdOpe", "Label9", "Compilazione Sezione 1.2 - Scheda Soggetto Attuatore"},
    {"cmdSoggPromotori", "Label10", "Compilazione Sezione 1 - Scheda Operatore (dati anagrafici Sede Legale)"},
    {"cmdPianoArea", "Label1", "Compilazione Sezione 2 - Ombrisa"},
    {"cmdCorsi", "Label11", "Compilazione schede Caratteristiche dei Corsi"},
    {"cmdAllega", "Label18", "Riepilogo Dati Domanda"},
    {"cmdStBozza", "Label12", "Stampa Bozza della Domanda in compilazione"},
    {"cmdInvia1", "Label13", "Stampa del modulo di Domanda in forma definitiva e invio dati alla Regione"},
    {"cmdAggInst", "lblAggiorna",
     "Aggiorna dati anagrafici operatori proponenti e sedi legali / aziende committenti dei corsi"},
    {"cmdBackup", "Label16", nullptr},
    {"cmdOpzioni", "Label21", "Impostazioni grafiche schermata principale"},
    {"cmdMailHelp", "Label20", "Avvia il programma di Posta Elettronica  per contattare l'Assistenza K.V.R."},
    {"cmdHelp", "Label14", "Aiuto contestuale in linea"},
    {"cmdEsci", "Label15", "Esci a Windows"},
};

// Over these the highlight is taken away and the status text stays.
const char* const ControlliNeutri[] = {"Label3", "Label4", "Label5", "SSPanel1", "SSPanel2", "SSPanel3", "calendario"};

// The title texts, the calendar's arrow and the header keep their own look.
const QStringList EtichetteIntoccabili = {"Label3",   "Label4",    "Label5",    "lblCalendario", "lblGrOpe",
                                          "lblCodOpe", "lblDenOpe", "lblDenProv", "LblNumDoma"};

const QString NessunaEtichetta = QStringLiteral("XX");

template <typename T>
T& controllo(const QWidget& menu, const char* nome)
{
    T* trovato = menu.findChild<T*>(QLatin1String(nome));
    Q_ASSERT_X(trovato, "AiutoPassaggio", nome);
    return *trovato;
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
    if (OpzioniMenu::OptCambia)
        impostaColore(etichetta, evidenziata ? ColoreEvidenziato : ColoreNormale);
    QFont carattere = etichetta.font();
    if (OpzioniMenu::OptAumenta)
        carattere.setBold(evidenziata);
    if (OpzioniMenu::OptSottolinea)
        carattere.setUnderline(evidenziata);
    etichetta.setFont(carattere);
}

// While the update is not offered its label keeps the look it had.
bool aggiornaBloccato(const QWidget& menu, const QLabel& etichetta)
{
    return etichetta.objectName() == QLatin1String("lblAggiorna")
           && !controllo<QAbstractButton>(menu, "cmdAggInst").isEnabledTo(&menu);
}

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
        if (mouse.button() != Qt::LeftButton || !etichetta.isEnabled())
            return false;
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

void EvidenziaLabel(QWidget& menu, const QString& nome)
{
    if (!OpzioniMenu::OptSottolinea && !OpzioniMenu::OptAumenta && !OpzioniMenu::OptCambia)
        return;
    for (QLabel* etichetta : menu.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (EtichetteIntoccabili.contains(etichetta->objectName()))
            continue;
        if (etichetta->objectName() == nome)
            applicaEffetti(*etichetta, true);
        else if (!aggiornaBloccato(menu, *etichetta))
            applicaEffetti(*etichetta, false);
    }
}

void AlClic(QLabel& etichetta, std::function<void()> azione)
{
    new FiltroClic(etichetta, std::move(azione));
}

AiutoPassaggio::AiutoPassaggio(QWidget& menu, QLabel& testoStato)
    : QObject(&menu), menu_(menu), testoStato_(testoStato)
{
    for (const VoceMenu& voce : VociMenu) {
        auto& pulsante = controllo<QAbstractButton>(menu, voce.pulsante);
        auto& etichetta = controllo<QLabel>(menu, voce.etichetta);
        const auto passaggio = [this, &etichetta, testo = voce.testoStato] {
            EvidenziaLabel(menu_, etichetta.objectName());
            testoStato_.setText(testo ? QString::fromUtf8(testo) : etichetta.text());
        };
        alPassaggio(pulsante, passaggio);
        alPassaggio(etichetta, passaggio);
        AlClic(etichetta, [&pulsante] { pulsante.click(); });
    }
    for (const char* nome : ControlliNeutri)
        alPassaggio(controllo<QWidget>(menu, nome), [this] { EvidenziaLabel(menu_, NessunaEtichetta); });
    menu.setMouseTracking(true);
    menu.installEventFilter(this);
}

void AiutoPassaggio::alPassaggio(QWidget& controllo, std::function<void()> azione)
{
    passaggi_[&controllo] = std::move(azione);
    controllo.installEventFilter(this);
}

bool AiutoPassaggio::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == &menu_) {
        if (sulloSfondo(evento)) {
            testoStato_.clear();
            EvidenziaLabel(menu_, NessunaEtichetta);
        }
    } else if (evento->type() == QEvent::Enter) {
        const auto passaggio = passaggi_.find(oggetto);
        if (passaggio != passaggi_.end())
            passaggio->second();
    }
    return false;
}

// A move of the mouse over the menu's own background, not over one of its controls.
bool AiutoPassaggio::sulloSfondo(QEvent* evento) const
{
    if (evento->type() != QEvent::MouseMove)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(*evento);
    return menu_.childAt(mouse.position().toPoint()) == nullptr;
}
