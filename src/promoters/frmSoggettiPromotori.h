#pragma once
// Section 1.1.6 of the current application ("Sezione 1.1.6 - Soggetti Promotori"): its
// promoting and supporting subjects, by group and number. "Aggiungi soggetto" adds the
// subject chosen in the picker frmElencoOperatori, "Rimuovi soggetto" removes the
// selected one after a question; each change is stored at once, so "Ok" only closes.
// A printed application shows the list disabled. A database error is reported and the
// list read again. The rows go through SoggettiPromotori.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

namespace Ui {
class frmSoggettiPromotori;
}
class LegameGriglia;

class frmSoggettiPromotori : public QDialog {
    Q_OBJECT
public:
    explicit frmSoggettiPromotori(QWidget* parent = nullptr);
    ~frmSoggettiPromotori() override;

    // The picker's hand-over: the subject to add; "" and 0 when there is none.
    QString GrupOpeToAdd;
    std::int32_t OperatoreToAdd = 0;

private:
    void Form_Load();
    void CollegaGriglia();
    void AbilitaModifica(bool abilitata);
    // The warning of a printed application, then the list's commands disabled: at the
    // opening, and when a change finds the application printed meanwhile at another
    // workstation (nothing is then written).
    void ModalitaSolaLettura();
    void cmdAggiungi_Click();
    void AggiungiSoggetto();
    void cmdRimuovi_Click();
    void RimuoviSoggetto();
    void Rileggi();

    std::unique_ptr<Ui::frmSoggettiPromotori> ui;
    LegameGriglia* griglia_;
};
