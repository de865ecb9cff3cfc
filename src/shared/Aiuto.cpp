#include "Aiuto.h"

#include "LetturaLimitata.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// Owned by the window it watches.
class TastoAiuto : public QObject {
public:
    TastoAiuto(QWidget& finestra, int contesto) : QObject(&finestra), contesto_(contesto)
    {
        finestra.installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
            MostraAiuto(contesto_);
            return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    int contesto_;
};

} // namespace

bool FileAiutoPresente()
{
    return LetturaLimitata::Leggibile(Stato::FileAiuto, LetturaLimitata::MassimoGuida);
}

void MostraAiuto(int contesto, const QWidget* finestra)
{
    if (!FileAiutoPresente() || !MostraGuida(Stato::FileAiuto, contesto, finestra))
        MsgBox(QStringLiteral("File di Aiuto non presente"), vbInformation, QStringLiteral("Aiuto"));
}

void AiutoConF1(QWidget& finestra, int contesto)
{
    new TastoAiuto(finestra, contesto);
}
