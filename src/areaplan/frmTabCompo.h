#pragma once
// The accredited-seat picker of an area plan ("Elenco Sedi"): every seat of the
// registry (CorsiCompo) by operator and seat. Conferma hands the seat over in
// Stato::SedeAccreditataScelta and its filter text in Stato::FiltroCorsi, which the
// caller empties first and reads as the sign of a pick, unless the plan lists it already.
#include "SceltaPerPiano.h"

#include <memory>

namespace Ui {
class frmTabCompo;
}

class frmTabCompo : public SceltaPerPiano {
    Q_OBJECT
public:
    explicit frmTabCompo(QWidget* parent = nullptr);
    ~frmTabCompo() override;

private:
    std::unique_ptr<Ui::frmTabCompo> ui;
};
