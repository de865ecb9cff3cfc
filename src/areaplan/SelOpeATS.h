#pragma once
// The picker of a new member of the temporary association ("Selezionare componente
// ATS"): the operators of the registry, by group and number. Conferma accepts an
// operator with a seat in the application's territorial area (the applicant with its
// legal seat wherever it lies) and hands it over in Stato::GrupOpeATS and
// Stato::OperatoreATS; the caller empties GrupOpeATS first and reads it as the sign of a
// pick. Modal; writes nothing.
#include <QDialog>
#include <memory>

namespace Ui {
class SelOpeATS;
}

class SelOpeATS : public QDialog {
    Q_OBJECT
public:
    explicit SelOpeATS(QWidget* parent = nullptr);
    ~SelOpeATS() override;

private:
    void Form_Load();
    void cmdConfer_Click();

    std::unique_ptr<Ui::SelOpeATS> ui;
};
