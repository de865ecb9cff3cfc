#pragma once
// The application selector: the applications of one operator at a time, from which the
// user makes one current, creates a new one or deletes one. Modal; on return
// Stato::NumDomaCorrente holds the chosen application (0 when there is none), and every
// change of the current application has gone through SalvaVarINI.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

namespace Ui {
class Seldoma;
}
class ModelloRecordset;
class QAbstractButton;

class Seldoma : public QDialog {
    Q_OBJECT
public:
    // Loads the window: the operators into cmbOpe (the current application's operator
    // chosen), the list of that operator's applications.
    explicit Seldoma(QWidget* parent = nullptr);
    ~Seldoma() override;

    // Escape and the window's close button cancel, as cmdAnnul does.
    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    struct DomandaCorrenteSalvata;

    void Form_Load();
    void CaricaOperatori();
    void cmbOpe_Click(int indice);
    void AggiornaGriglia();
    void MostraGriglia();

    void cmdConfer_Click();
    void cmdAnnul_Click();
    void cmdElimina_Click();
    void cmdInserisci_Click();

    void CancellaDomanda(std::int32_t numero, bool eraCorrente);
    void MostraNuovaDomanda();
    void ConsegnaOperatoreScelto();
    void MostraAttesa(bool visibile);

    int rigaGriglia() const;
    QString testoGriglia(int colonna) const;

    void collega(QAbstractButton* pulsante, void (Seldoma::*gestore)());

    std::unique_ptr<Ui::Seldoma> ui;
    ModelloRecordset* modello_ = nullptr;

    bool CaricamentoInCorso = false;
    QString GrupOpeScelto;
    std::int32_t OperatoreScelto = 0;
    QString DenominazioneScelta;
    QString FiltroOperatoreScelto;
};
