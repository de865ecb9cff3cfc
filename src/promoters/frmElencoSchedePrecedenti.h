#pragma once
// The import offered before section 1.1.6 ("Elenco Schede Precedenti per il
// Soggetto: <group> <number>"): when the current application may still change (it is
// not printed in final form), has no subject yet and other applications of its
// operator have some, the user may copy the subjects of one of them. The list offers those applications by number, the grid shows the subjects
// of the selected one. "Seleziona scheda" copies them (all or none) and "Annulla"
// copies nothing; both go on to section 1.1.6, the close box goes back to the menu.
//
// Whether there is anything to offer is decided while the window loads (the user's No
// to the question included): when there is not, NienteDaOffrire() is true, the window
// is not to be shown, and section 1.1.6 follows.
#include <QDialog>
#include <QList>
#include <cstdint>
#include <memory>

namespace Ui {
class frmElencoSchedePrecedenti;
}
class LegameGriglia;

class frmElencoSchedePrecedenti : public QDialog {
    Q_OBJECT
public:
    explicit frmElencoSchedePrecedenti(QWidget* parent = nullptr);
    ~frmElencoSchedePrecedenti() override;

    bool NienteDaOffrire() const { return NienteDaOffrire_; }

private:
    void Form_Load();
    bool CaricaDomandePrecedenti();
    void MostraPromotori();
    void cmdSeleziona_Click();

    std::unique_ptr<Ui::frmElencoSchedePrecedenti> ui;
    LegameGriglia* griglia_;
    QList<std::int32_t> domande_;
    bool NienteDaOffrire_ = true;
};
