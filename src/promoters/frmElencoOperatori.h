#pragma once
// The picker of promoting and supporting subjects ("Elenco Operatori") of section
// 1.1.6: the registry PromotoriSostenitori_Oper by group and number, narrowed by group
// and searched by name or tax code (GrigliaOperatori). "Conferma", or a double click,
// hands the current row to the section window's GrupOpeToAdd and OperatoreToAdd,
// unless the application already has that subject; any other way out leaves "" and 0
// there. Closing the window closes the registry's cursor.
//
// Modal: the section shows it with exec(), unless ChiudiSubito() says that the
// registry is empty (its message already shown, nothing handed over).
#include <QDialog>
#include <memory>

namespace Ui {
class frmElencoOperatori;
}
class GrigliaOperatori;
class frmSoggettiPromotori;

class frmElencoOperatori : public QDialog {
    Q_OBJECT
public:
    frmElencoOperatori(frmSoggettiPromotori& sezione, QWidget* parent = nullptr);
    ~frmElencoOperatori() override;

    bool ChiudiSubito() const { return ChiudiSubito_; }

    void done(int esito) override;

private:
    void Form_Load();
    void ControllaRegistro();
    void cmdConferma_Click();
    bool VerificaPromotore();
    void SvuotaConsegna();
    void Rileggi();

    std::unique_ptr<Ui::frmElencoOperatori> ui;
    frmSoggettiPromotori& sezione_;
    GrigliaOperatori* elenco_;
    bool ChiudiSubito_ = false;
};
