/*
 * Shows the help file at a topic, on request or on F1, and a message box when it cannot be shown.
 * AiutoConF1() records the topic on the window and attaches a key filter, which looks the topic up
 * at each press.
 */
#include "Aiuto.h"

#include "ArgomentoGuida.h"
#include "LetturaLimitata.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// Owned by the window it watches, which has its topic.
class TastoAiuto : public QObject {
public:
    explicit TastoAiuto(QWidget& finestra) : QObject(&finestra), finestra_(finestra)
    {
        finestra.installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
            MostraAiuto(ArgomentoDi(finestra_).value_or(ContestoIndiceAiuto));
            // Returning true consumes the key, so F1 goes no further once the help has been asked
            // for.
            return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    const QWidget& finestra_;
};

} // namespace

bool FileAiutoPresente()
{
    return LetturaLimitata::Leggibile(Stato::FileAiuto, LetturaLimitata::MassimoGuida);
}

void MostraAiuto(int contesto, const QWidget* finestra)
{
    // MostraGuida() is tried only on a readable file, and its own failure ends in the same box.
    if (!FileAiutoPresente() || !MostraGuida(Stato::FileAiuto, contesto, finestra))
        MsgBox(QStringLiteral("File di Aiuto non presente"), vbInformation, QStringLiteral("Aiuto"));
}

void AiutoConF1(QWidget& finestra, int contesto)
{
    DaiArgomento(finestra, contesto);
    new TastoAiuto(finestra);
}
