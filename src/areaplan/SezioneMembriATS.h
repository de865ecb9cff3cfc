#pragma once
// The members part of the area-plan sheet (frmPianoArea, tab "Sezione 1.1.5"): the grid
// of the application's temporary-association members and its four buttons (add a
// member, delete a row, set a row's seat, delivery type and lead mark, take its seat
// away), and the check of the association's structure. Members belong to the
// application: the grid does not follow the plan on screen. Every change is written
// at once and reloads the grid, lead first.
#include <QObject>
#include <QString>
#include <functional>

namespace Ui {
class frmPianoArea;
}
class LegameGriglia;
class QDialog;

class SezioneMembriATS : public QObject {
    Q_OBJECT
public:
    // `chiudiPannelli` runs on a click in the grid.
    SezioneMembriATS(Ui::frmPianoArea& ui, QDialog& finestra, std::function<void()> chiudiPannelli);

    // The members by group and number, or lead first (after a change); a failure leaves
    // the grid as far as it got, without a message.
    void CaricaGrigliaATS();
    void RicaricaGrigliaATS();

    // The association's rules, with a box for each broken one. An association only
    // gets warnings and passes; members without a declared association fail, with the
    // members' tab brought to the front.
    bool ControllaStrutturaATS();

    void SolaLettura();

private:
    void collegaControlli();
    void carica(const QString& ordine);
    void cmdAggiungiEnte_Click();
    void cmdCancellaEnte_Click();
    void cmdSedeAccreditata_Click();
    void cmdRimuoviSede_Click();
    bool SalvaSedeComponente(const QString& nuovaSede, const QString& sedeCorrente, const QString& tipo);
    QString SedeRiga() const;
    bool passo(const std::function<void()>& p);

    Ui::frmPianoArea& ui;
    QDialog& finestra_;
    LegameGriglia* griglia_;
};
