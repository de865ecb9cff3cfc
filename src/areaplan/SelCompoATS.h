#pragma once
// The picker of a member's seat ("Selezione SEDE INTERESSATA"): the member's seats in
// the application's territorial area (the applicant's legal seat wherever it lies),
// its delivery type and, for the applicant alone, the lead-partner mark. The member and
// its row's seat, type and mark come in Stato's …ATS values; Conferma hands back
// ComponenteATS, TipoErogazioneATS and CapofilaATS; Annulla, the close box and Escape
// leave ComponenteATS "0". Each activation sets the type and the mark again from what
// the caller gave. Modal; writes nothing.
#include <QDialog>
#include <memory>

namespace Ui {
class SelCompoATS;
}

class SelCompoATS : public QDialog {
    Q_OBJECT
public:
    explicit SelCompoATS(QWidget* parent = nullptr);
    ~SelCompoATS() override;

    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void CaricaTipoErogazione();
    void cmdConfer_Click();

    std::unique_ptr<Ui::SelCompoATS> ui;
};
