#pragma once
// The main menu's hover help: while the mouse is over a button or its caption label,
// that label is highlighted with the user's effects (OpzioniMenu: underline, bold,
// colour) and the status bar names the function; a click on a caption label runs its
// button, gate included.
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QEvent;
class QLabel;
class QWidget;

// The menu's normal look of a label: blue, 9 points, neither bold nor underlined.
void AspettoNormale(QLabel& etichetta);

// Highlights the label `nome` of the menu with the effects that are on (red, bold,
// underlined) and puts every other label back to normal for those same effects; a name
// that matches no label ("XX") resets them all. With all three effects off it changes
// nothing. Only the labels placed on the menu itself take part, except the titles and
// the calendar's arrow; lblAggiorna keeps its look while the update button is disabled.
void EvidenziaLabel(QWidget& menu, const QString& nome);

// Runs `azione` at every left click on the label while the label is enabled.
void AlClic(QLabel& etichetta, std::function<void()> azione);

// Watches the menu's buttons, their caption labels, the background, the titles, the
// header panels and the calendar, and shows the hover help in `testoStato` (status
// panel 2). Owned by the menu.
class AiutoPassaggio : public QObject {
public:
    AiutoPassaggio(QWidget& menu, QLabel& testoStato);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void alPassaggio(QWidget& controllo, std::function<void()> azione);
    bool sulloSfondo(QEvent* evento) const;

    QWidget& menu_;
    QLabel& testoStato_;
    std::map<QObject*, std::function<void()>> passaggi_;
};
