#pragma once
// The main menu's hover help: while the mouse is over a button or its caption label,
// that label is highlighted with the user's effects (OpzioniMenu: underline, bold,
// colour) and the status bar names the function; a click on a caption label runs its
// button, gate included.
#include <QList>
#include <QObject>
#include <functional>
#include <map>

class QEvent;
class QLabel;
class QWidget;

namespace Ui {
class Main;
}

// The menu's normal look of a label: blue, 9 points, neither bold nor underlined.
void AspettoNormale(QLabel& etichetta);

// Runs `azione` at every left click on the label while the label is enabled.
void AlClic(QLabel& etichetta, std::function<void()> azione);

// Watches the menu's buttons, their caption labels, the background, the titles, the
// header panels and the calendar, and shows the hover help in `testoStato` (status
// panel 2). Owned by the menu.
class AiutoPassaggio : public QObject {
public:
    AiutoPassaggio(QWidget& menu, const Ui::Main& ui, QLabel& testoStato);

    // Highlights `etichetta` with the effects that are on (red, bold, underlined) and
    // puts every other label of the menu back to normal for those same effects; none
    // (nullptr) resets them all. With all three effects off it changes nothing. Only the
    // labels placed on the menu itself take part (the web links too), except the titles,
    // the header and the calendar's arrow; lblAggiorna keeps its look while the update
    // button is disabled.
    void EvidenziaLabel(const QLabel* etichetta);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void alPassaggio(QWidget& controllo, std::function<void()> azione);
    bool sulloSfondo(QEvent* evento) const;
    bool aggiornaBloccato(const QLabel& etichetta) const;

    QWidget& menu_;
    const Ui::Main& ui_;
    QLabel& testoStato_;
    QList<const QLabel*> intoccabili_;
    std::map<QObject*, std::function<void()>> passaggi_;
};
