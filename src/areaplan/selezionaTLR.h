#pragma once
// The plan selector ("Selezione del TLR"): which of the application's two plans the
// courses are to be associated with. A plan is accepted only when its sheet is filled
// in: then Stato::TLRCorrente and Stato::TLRSelezionato take its code and the window
// closes. A refused plan and Annulla leave Stato::TLRCorrente "". Modal; writes nothing.
#include <QDialog>
#include <memory>

namespace Ui {
class selezionaTLR;
}

class selezionaTLR : public QDialog {
    Q_OBJECT
public:
    explicit selezionaTLR(QWidget* parent = nullptr);
    ~selezionaTLR() override;

    // The close box and Escape do what Annulla does.
    void reject() override;

private:
    void cmdConfer_Click();

    std::unique_ptr<Ui::selezionaTLR> ui;
};
