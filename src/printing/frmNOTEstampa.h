#pragma once
// The advice window of the print test: why prints usually fail (no write permission in
// the program's folder) and what to do, with the button that prints the empty templates.
#include <QDialog>
#include <memory>

namespace Ui {
class frmNOTEstampa;
}

class frmNOTEstampa : public QDialog {
    Q_OBJECT
public:
    explicit frmNOTEstampa(QWidget* parent = nullptr);
    ~frmNOTEstampa() override;

    // The empty-template test print; the window stays open.
    void cmdProvaStampa_Click();

private:
    std::unique_ptr<Ui::frmNOTEstampa> ui;
};
