#pragma once
// The registry update's choice: the operators' registry ("Aggiorna base dati / Componenti
// RT", preset) or the promoting subjects ("Aggiorna Soggetti Promotori", whose download
// list opens from OK). It leaves the choice in Stato::SceltaAggiornamento:
// "aggiornamento", "aziende" (the list confirmed) or "annulla" (its own Annulla or the
// list's). No title bar: only its two buttons close it.
#include <QDialog>
#include <memory>

namespace Ui {
class frmFlagAgg;
}

class frmFlagAgg : public QDialog {
    Q_OBJECT
public:
    explicit frmFlagAgg(QWidget* parent = nullptr);
    ~frmFlagAgg() override;

    // Escape does not close it.
    void reject() override;

private:
    void cmdOk_Click();
    void cmdAnnulla_Click();

    std::unique_ptr<Ui::frmFlagAgg> ui;
};
