#include "FinestraModale.h"

#include <QApplication>
#include <QTimer>

#include <memory>

void quandoModale(const std::function<bool(QWidget&)>& cercata, const std::function<void(QWidget&)>& azione,
                  const QString& descrizione)
{
    auto* attesa = new QTimer;
    auto tentativi = std::make_shared<int>(0);
    QObject::connect(attesa, &QTimer::timeout, [=] {
        QWidget* finestra = QApplication::activeModalWidget();
        if (finestra && finestra->isVisible() && cercata(*finestra)) {
            attesa->stop();
            attesa->deleteLater();
            azione(*finestra);
        } else if (++*tentativi > 1000) {
            qFatal("finestra mai apparsa: %s", qPrintable(descrizione));
        }
    });
    attesa->start(5);
}
