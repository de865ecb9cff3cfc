#pragma once
// The print window: shown modally once the caller has set TipoStampaCorrente, it runs
// the whole print as soon as it is on screen and then closes itself. "Annulla", like
// closing the window, stops the print when its next page starts. The print itself is
// StampaInCorso.
#include "StampaInCorso.h"

#include <QDialog>
#include <memory>

namespace Ui {
class ViewStam;
}

class ViewStam : public QDialog, private AvanzamentoStampa {
    Q_OBJECT
public:
    explicit ViewStam(QWidget* parent = nullptr);
    ~ViewStam() override;

    bool PDFCreato() const { return stampa_.PDFCreato(); }

    // The cancel: the word processor quits and the window closes.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Runs the print (once) and closes the window.
    void Form_Activate();
    void MostraPagina(const QString& numero) override;
    void MostraCreazionePDF(bool centrato) override;

    std::unique_ptr<Ui::ViewStam> ui;
    StampaInCorso stampa_;
    bool attivata_ = false;
    bool inStampa_ = false;
};

// Shows the print window for TipoStampaCorrente and waits for it to close: true only
// when the print's PDF is in place.
bool MostraViewStam();
