#pragma once
// The course's spending estimate: the direct-training row (Parametro A times hours
// times trainees), the travel row and the total, kept current on every change of
// the values behind them; the fixed Parametro A and its limit.
#include <QObject>

#include <functional>
#include <optional>

namespace Ui {
class Corsi;
}
class GestoreEventi;
class QLineEdit;

class PreventivoSpesa : public QObject {
public:
    PreventivoSpesa(Ui::Corsi& ui, GestoreEventi& eventi, QObject* parent);

    // Writes the fixed Parametro A into its box; its change recomputes the totals.
    void ImpostaParametroA();
    void TotFormazioneDiretta();
    void Tot_1_10();
    void TotPreventivo();

    // True while Parametro A (the travel amount) has the focus: its text is then left
    // as typed at each change.
    bool ModificaA1 = false;
    bool ModificaSpesa = false;

private:
    // An amount box's change: a value above `limite` is refused with a box and the
    // focus back in it; otherwise, unless it is being edited, the text is shown with
    // two decimals ("0,00" when it is not a number) and `totale` recomputes its row.
    void importoCambiato(QLineEdit& casella, const bool& inModifica, std::optional<double> limite,
                         const std::function<void()>& totale);
    // Gaining the focus empties a zero amount for typing; losing it shows the amount
    // with two decimals, "0" in place of an empty text or one that is not a number.
    void fuocoImporto(QLineEdit& casella, bool& inModifica);

    Ui::Corsi& ui;
    GestoreEventi& eventi_;
};
