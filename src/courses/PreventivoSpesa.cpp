/*
 * Keeps the estimate current through a chain of change signals. A changed box runs its handler,
 * which writes the row's total into a label; that label's own signal then runs TotPreventivo,
 * which adds the two row labels. The flags ModificaA1 and ModificaSpesa, raised when an amount box
 * gains the focus and lowered when it loses it, decide whether a change may also rewrite the text.
 */
#include "PreventivoSpesa.h"

#include "ui_Corsi.h"

#include "EventiCasella.h"
#include "FiltriTasti.h"
#include "FuocoControlli.h"
#include "GestoreEventi.h"
#include "LunghezzaMassima.h"
#include "MsgBox.h"
#include "NumeriCorso.h"
#include "Validatori.h"

using namespace NumeriCorso;

namespace {

const QString Zero = QStringLiteral("0");
const QString ZeroImporto = QStringLiteral("0,00");

void zeroSeVuota(QLineEdit& casella)
{
    if (casella.text().isEmpty())
        casella.setText(Zero);
}

} // namespace

PreventivoSpesa::PreventivoSpesa(Ui::Corsi& ui, GestoreEventi& eventi, QObject* parent)
    : QObject(parent), ui(ui), eventi_(eventi)
{
    InstallaFiltro(ui.txt11A1, Filtro::SoloNumeri);
    // The focus handlers set the same flag that the change handler below reads, which is why it is
    // passed by reference.
    fuocoImporto(*ui.txt11A1, ModificaA1);
    connect(ui.txt11A1, &QLineEdit::textChanged, this, [this] {
        eventi_.evento([this] {
            importoCambiato(*this->ui.txt11A1, ModificaA1, LimiteParametroA, [this] { TotFormazioneDiretta(); });
        });
    });

    LimitaLunghezza(*ui.txtSpesa1_10euro, 9);
    InstallaFiltro(ui.txtSpesa1_10euro, Filtro::SoloNumeri);
    fuocoImporto(*ui.txtSpesa1_10euro, ModificaSpesa);
    connect(ui.txtSpesa1_10euro, &QLineEdit::textChanged, this, [this] {
        // The travel amount has no upper limit, hence the nullopt.
        eventi_.evento(
            [this] { importoCambiato(*this->ui.txtSpesa1_10euro, ModificaSpesa, std::nullopt, [this] { Tot_1_10(); }); });
    });

    LimitaLunghezza(*ui.txtSpesa1_10NumAll, 4);
    InstallaFiltro(ui.txtSpesa1_10NumAll, Filtro::SoloNumeri);

    RifiutaTasti(*ui.txt11Ore, [] { return true; });
    SuFuoco(*ui.txt11Ore, nullptr, [this] { eventi_.evento([this] { zeroSeVuota(*this->ui.txt11Ore); }); });
    connect(ui.txt11Ore, &QLineEdit::textChanged, this, [this] {
        eventi_.evento([this] {
            FormattaNumero(this->ui.txt11Ore, FormatoOre);
            TotFormazioneDiretta();
        });
    });

    RifiutaTasti(*ui.txt11C1, [] { return true; });
    SuFuoco(
        *ui.txt11C1,
        [this] {
            eventi_.evento([this] {
                // An optional without a value is not equal to 0.0, so a text that is not a number
                // stays; "0" and "0,00" are cleared.
                if (Numero(this->ui.txt11C1->text()) == 0.0)
                    this->ui.txt11C1->clear();
            });
        },
        [this] { eventi_.evento([this] { zeroSeVuota(*this->ui.txt11C1); }); });
    connect(ui.txt11C1, &QLineEdit::textChanged, this, [this] { eventi_.evento([this] { TotFormazioneDiretta(); }); });

    connect(ui.lbl11Tot, &EtichettaCambio::cambiata, this, [this] { eventi_.evento([this] { TotPreventivo(); }); });
    connect(ui.lblSpesa1_10Tot, &EtichettaCambio::cambiata, this,
            [this] { eventi_.evento([this] { TotPreventivo(); }); });
}

void PreventivoSpesa::ImpostaParametroA()
{
    ui.txt11A1->setText(ParametroA);
}

void PreventivoSpesa::TotFormazioneDiretta()
{
    ui.lbl11Tot->ImpostaDidascalia(
        Importo(TotaleFormazione(ui.txt11A1->text(), ui.txt11Ore->text(), ui.txt11C1->text())));
}

void PreventivoSpesa::Tot_1_10()
{
    ui.lblSpesa1_10Tot->ImpostaDidascalia(Importo(Reale(ui.txtSpesa1_10euro->text())));
}

void PreventivoSpesa::TotPreventivo()
{
    // The rows are read back from their labels, so the total adds the amounts as shown, already
    // rounded to two decimals: "1.064,00" and "50,00" give "1.114,00".
    ui.lblTot->ImpostaDidascalia(Importo(TotalePreventivo(ui.lbl11Tot->text(), ui.lblSpesa1_10Tot->text())));
}

void PreventivoSpesa::importoCambiato(QLineEdit& casella, const bool& inModifica, std::optional<double> limite,
                                      const std::function<void()>& totale)
{
    const std::optional<double> valore = Numero(casella.text());
    // "13,30" passes a limit of 13.3 and "13,31" does not; a text that is not a number counts as 0
    // and passes. A refused value stays in the box as typed, and the row keeps its earlier total.
    if (limite && valore.value_or(0) > *limite) {
        MsgBox(MessaggioParametroA, vbCritical, QStringLiteral("Preventivo spesa di Corso"));
        FuocoPerCorreggere(casella);
        return;
    }
    // The rewrite can raise textChanged again. It settles because "5,00" formats to itself and
    // QLineEdit sends the signal only for a text that differs. During an edit the text is left
    // alone, or the typed digits would be reformatted at each key.
    if (!inModifica)
        casella.setText(valore ? Importo(*valore) : ZeroImporto);
    totale();
}

// The handlers hold casella and inModifica by reference after this call returns, so the flag must
// be a member such as ModificaA1, not a local variable of the caller.
void PreventivoSpesa::fuocoImporto(QLineEdit& casella, bool& inModifica)
{
    SuFuoco(
        casella,
        [this, &casella, &inModifica] {
            eventi_.evento([&] {
                // Raised before the box is cleared; otherwise the change to an empty text would be
                // turned straight back into "0,00".
                inModifica = true;
                if (casella.text() == ZeroImporto || casella.text() == Zero)
                    casella.clear();
            });
        },
        [this, &casella, &inModifica] {
            eventi_.evento([&] {
                // Lowered before setText, so that the change it raises finds the edit over and
                // importoCambiato may format the text. A typed "1234,5" is shown as "1.234,50".
                inModifica = false;
                const std::optional<double> valore = Numero(casella.text());
                casella.setText(valore ? Importo(*valore) : Zero);
            });
        });
}
