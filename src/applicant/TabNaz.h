#pragma once
// The foreign-state picker ("Tabella Stati esteri") of section 1.1's birthplace: the
// states of rsStatiEsteri by name. Modal; "Conferma" hands the chosen state over in
// Stato::StatoEsteroCodice and Stato::StatoEsteroNome, which the caller empties first.
// The cursor stays open after the window, on the row last selected.
#include <QDialog>
#include <memory>

namespace Ui {
class TabNaz;
}
class SceltaDaTabella;

class TabNaz : public QDialog {
    Q_OBJECT
public:
    explicit TabNaz(QWidget* parent = nullptr);
    ~TabNaz() override;

private:
    std::unique_ptr<Ui::TabNaz> ui;
    SceltaDaTabella* scelta_;
};
