#pragma once
// The print dialog of the draft and final prints: the application about to be printed,
// the pause between printed pages (showing the one in use), the printer set-up, and the
// print button, which can be pressed any number of times while the dialog stays open.
#include <QDialog>
#include <memory>

namespace Ui {
class StBozza;
}

class StBozza : public QDialog {
    Q_OBJECT
public:
    explicit StBozza(QWidget* parent = nullptr);
    ~StBozza() override;

    // Sets the pause when an interval above 0 is typed (an earlier one stays otherwise),
    // shows the pause in use in the interval box, then prints "BOZZA" or "ORIGINALE" by
    // TitoloStampa.
    void cmdSt_Click();

private:
    // The pause in use, in seconds, in the interval box; 0 when there is none.
    void mostraPausa();

    std::unique_ptr<Ui::StBozza> ui;
    int contestoAiuto_ = 0;
};
