#pragma once
// The e-mail window of the registration: asks for the user's address. Confirming
// checks it (Stato::EmailValida) and, when it is valid, stores it in the per-user
// setting "E-Mail" and closes; cancelling closes and leaves EmailValida as it was.
// Enter in the box confirms; the two picture buttons are reached with Tab, so that the
// keyboard alone (Enter on the focused button) confirms or cancels; a click leaves the
// focus in the box. The
// window has no border and no title bar: its own raised frame shows its edge, and its
// buttons or Escape close it.
#include <QDialog>
#include <memory>

namespace Ui {
class frmMailAggInst;
}

class frmMailAggInst : public QDialog {
    Q_OBJECT
public:
    explicit frmMailAggInst(QWidget* parent = nullptr);
    ~frmMailAggInst() override;

private:
    void txtEMail_GotFocus();
    void imgConferma_Click();

    std::unique_ptr<Ui::frmMailAggInst> ui;
};
