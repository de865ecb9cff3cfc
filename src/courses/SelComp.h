#pragma once
// The seat picker "Selezione Componente", the way into the course editor: the seats of
// the current application's operator, one of which the user confirms. Conferma hands
// the seat to the course form (ComponenteSelezionato, FiltroCorsi) and shows the form
// modally; when the form closes, the picker closes too. An operator without seats gets
// one message and the picker does not open.
#include <QDialog>
#include <memory>

namespace Ui {
class SelComp;
}

class SelComp : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 6000;

    explicit SelComp(QWidget* parent = nullptr);
    ~SelComp() override;

    // Does not show a picker whose operator has no seat.
    int exec() override;

private:
    void Form_Load();
    void caricaSedi();
    void sceltaPredefinita();
    void cmdConfer_Click();

    std::unique_ptr<Ui::SelComp> ui;
    bool senzaSedi_ = false;
};

// Makes the seat picker the opener of the main menu's course button. Called once by
// main().
void RegistraFinestreCorsi();
