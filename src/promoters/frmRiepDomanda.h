#pragma once
// The checklist of the documents attached to the current application ("Riepilogo dati
// della domanda (schede allegate)"): ten boxes, attachments A to J. "Ok" stores them and
// closes; the close box closes storing nothing. A printed application shows its boxes
// disabled, and "Ok" writes them back unchanged.
//
// Modal: the main menu shows its wait panel before opening it; every activation hides
// the panel and the progress bar again.
#include "Allegati.h"

#include <QDialog>
#include <array>
#include <memory>

namespace Ui {
class frmRiepDomanda;
}
class QCheckBox;

class frmRiepDomanda : public QDialog {
    Q_OBJECT
public:
    explicit frmRiepDomanda(QWidget* parent = nullptr);
    ~frmRiepDomanda() override;

    // Whatever closes the window closes rsQryDomande and clears its filter.
    void done(int esito) override;

protected:
    bool event(QEvent* evento) override;

private:
    void Form_Load();
    void Form_Activate();
    void CaricaAllegati();
    void AbilitaAllegati(bool abilitati);
    // The warning of a printed application, then the boxes disabled.
    void ModalitaSolaLettura();
    // Another workstation printed the application after the window read it: nothing
    // was stored, and the boxes show the stored flags read-only, as the window opens on
    // a printed application.
    void StampataAltrove();
    void cmdConferma_Click();
    void RileggiAllegati();
    std::array<QCheckBox*, NumeroAllegati> caselle() const;

    std::unique_ptr<Ui::frmRiepDomanda> ui;
};
