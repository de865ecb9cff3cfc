#pragma once
// The picker of a member operator of the temporary association ("Elenco Operatori"):
// the registry CorsiOper by group and number, narrowed by group and searched by name
// or tax code (GrigliaOperatori; in a group without operators a search does nothing).
// "Conferma", or a double click, hands the current
// operator over in Stato::GrupOpeATS and Stato::OperatoreATS, unless it is of group D or
// the association already holds it with the seat Stato::ComponenteATS (none: seat 0);
// a refused choice leaves "" and "0" and the window open. Annulla, the close box and
// Escape leave "" and "0". An empty registry is told at the first activation and the
// window closes touching nothing. Whatever closes it closes rsCorsiOper and clears its
// filter. Modal; writes nothing. Nothing of the program opens it.
#include <QDialog>
#include <memory>

namespace Ui {
class frmElencoAziende;
}
class GrigliaOperatori;

class frmElencoAziende : public QDialog {
    Q_OBJECT
public:
    explicit frmElencoAziende(QWidget* parent = nullptr);
    ~frmElencoAziende() override;

    void reject() override;
    void done(int esito) override;

protected:
    bool event(QEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void cmdConferma_Click();
    bool GiaSelezionato();

    std::unique_ptr<Ui::frmElencoAziende> ui;
    GrigliaOperatori* elenco_;
    bool attivata_ = false;
};
