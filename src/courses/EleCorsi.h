#pragma once
// The course pick-list "Elenco Corsi inseriti": the courses of the seat shown in the
// course form, by code, the course shown (CorsoCorrente) chosen. Modal; Conferma (or a
// double click) hands the chosen course over in Stato::CorsoScelto, Annulla leaves it
// as it was.
#include <QDialog>
#include <memory>

namespace Ui {
class EleCorsi;
}

class EleCorsi : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 6000;

    explicit EleCorsi(QWidget* parent = nullptr);
    ~EleCorsi() override;

private:
    void Form_Load();
    void cmdSele2_Click();

    std::unique_ptr<Ui::EleCorsi> ui;
};
