#pragma once
// The economic-activity picker of an area plan ("Elenco Attività Economiche"): the
// activity groups of DB_T_ATECO_2007 in the table's order. Conferma hands the activity's
// identifier and section over in Stato::AttivitaScelta, whose identifier the caller
// empties first, unless the plan lists it already.
#include "SceltaPerPiano.h"

#include <memory>

namespace Ui {
class TabAEco;
}

class TabAEco : public SceltaPerPiano {
    Q_OBJECT
public:
    explicit TabAEco(QWidget* parent = nullptr);
    ~TabAEco() override;

private:
    std::unique_ptr<Ui::TabAEco> ui;
};
