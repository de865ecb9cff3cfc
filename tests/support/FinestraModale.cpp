#include "FinestraModale.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

constexpr int IntervalloMs = 5;
constexpr int TentativiApparizione = 1000; // about five seconds
constexpr int TentativiChiusura = 2000;    // about ten seconds

// Asks `avvenuto` every few milliseconds until it answers true, then stops asking and
// runs `poi` (which may run a window's exec() of its own); ends the test run with
// `messaggio` when `avvenuto` has not answered true after `tentativi` questions. The
// application holds the timer, which goes with it when the test ends before the event
// loop has deleted it.
void attendi(const std::function<bool()>& avvenuto, const std::function<void()>& poi, int tentativi,
             const QString& messaggio)
{
    auto* attesa = new QTimer(qApp);
    auto fatti = std::make_shared<int>(0);
    QObject::connect(attesa, &QTimer::timeout, [=] {
        if (avvenuto()) {
            attesa->stop();
            attesa->deleteLater();
            poi();
        } else if (++*fatti > tentativi) {
            qFatal("%s", qPrintable(messaggio));
        }
    });
    attesa->start(IntervalloMs);
}

// The exec() that shows a window returns only when it closes: one that the test's
// action left open would hold the test until its time-out.
void attendiChiusura(const QPointer<QWidget>& finestra, const QString& descrizione)
{
    attendi([finestra] { return !finestra || !finestra->isVisible(); }, [] {}, TentativiChiusura,
            QStringLiteral("finestra rimasta aperta dopo l'azione del test: ") + descrizione);
}

// Runs `azione` on the first window that `trova` gives and `cercata` accepts.
void quandoTrovata(QWidget* (*trova)(), const std::function<bool(QWidget&)>& cercata,
                   const std::function<void(QWidget&)>& azione, const QString& descrizione)
{
    auto trovata = std::make_shared<QPointer<QWidget>>();
    attendi(
        [=] {
            QWidget* finestra = trova();
            if (finestra && finestra->isVisible() && cercata(*finestra))
                *trovata = finestra;
            return !trovata->isNull();
        },
        [=] {
            const QPointer<QWidget> finestra = *trovata;
            azione(*finestra);
            attendiChiusura(finestra, descrizione);
        },
        TentativiApparizione, QStringLiteral("finestra mai apparsa: ") + descrizione);
}

} // namespace

void quandoModale(const std::function<bool(QWidget&)>& cercata, const std::function<void(QWidget&)>& azione,
                  const QString& descrizione)
{
    quandoTrovata(&QApplication::activeModalWidget, cercata, azione, descrizione);
}

void quandoAttiva(const std::function<bool(QWidget&)>& cercata, const std::function<void(QWidget&)>& azione,
                  const QString& descrizione)
{
    const auto attiva = []() -> QWidget* {
        QWidget* modale = QApplication::activeModalWidget();
        return modale ? modale : QApplication::activeWindow();
    };
    quandoTrovata(attiva, cercata, azione, descrizione);
}
