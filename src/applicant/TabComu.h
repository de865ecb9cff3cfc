#pragma once
// The municipality picker ("Tabella Comuni") of section 1.1's birthplace: the
// municipalities of rsQryComuniProv with their province, by name. Modal; "Conferma"
// hands the chosen municipality over in Stato::ComuneScelto, which the caller empties
// first. Every opening reads the cursor afresh; closing the window closes it.
#include <QDialog>
#include <memory>

namespace Ui {
class TabComu;
}
class LegameGriglia;
class SceltaDaTabella;

// The municipality of the grid's current row into Stato::ComuneScelto, from a grid
// whose columns are code, name, postcode and province abbreviation.
void ConsegnaComune(const LegameGriglia& griglia);

class TabComu : public QDialog {
    Q_OBJECT
public:
    explicit TabComu(QWidget* parent = nullptr);
    ~TabComu() override;

    // Every way of closing the window closes the cursor and clears its filter.
    void done(int esito) override;

private:
    std::unique_ptr<Ui::TabComu> ui;
    SceltaDaTabella* scelta_;
};
