#pragma once
// The input rules of the course's descriptive, duration and participant fields and of
// its check boxes: the keys each box takes, what gaining and losing the focus does,
// what every change sets off (re-formatting, the copies into the spending estimate,
// the course name in the header), and the rules that tie the check boxes together.
// They run on every change, typed or written by the program.
#include <QObject>

#include <array>

namespace Ui {
class Corsi;
}
class GestoreEventi;
class QCheckBox;

class RegoleCampi : public QObject {
public:
    // `caricamentoInCorso`: the form's flag, true while a course is being loaded.
    RegoleCampi(Ui::Corsi& ui, GestoreEventi& eventi, const bool& caricamentoInCorso, QObject* parent);

    // The presence box takes input only while the constraint is ticked and the tick can
    // be changed. Run on every click of the tick and whenever the form enables or
    // disables its controls: clearing or loading a course may write the tick without
    // changing it, which sets off no click.
    void AbilitaPresenza();

private:
    void txtDurataOre_Change();
    void chkIF_1_Click();
    // A "NO" box ticked unticks the "SI" of its question.
    void NO_Click(bool spuntata, int domanda);
    // A "SI" box ticked while the other question's "SI" is ticked is refused; else it
    // unticks the "NO" of its question. Not while a course loads.
    void SI_Click(bool spuntata, int domanda);

    // The two questions: environmental management or innovation, safety at work.
    struct Domanda {
        QCheckBox* si;
        QCheckBox* no;
    };

    Ui::Corsi& ui;
    std::array<Domanda, 2> domande_;
    GestoreEventi& eventi_;
    const bool& caricamentoInCorso_;
};
