#include "GuidaSopra.h"

#include "FileDiProva.h"
#include "FinestraGuida.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>
#include <QWindow>

void scriviGuidaLunga(const QString& percorso, const QList<int>& contesti)
{
    QByteArray pagina = "<html><body><h1>Argomenti</h1>";
    for (int contesto : contesti) {
        pagina += "<a name=\"" + QByteArray::number(contesto) + "\"></a><h2>Argomento</h2>";
        for (int i = 0; i < 100; ++i)
            pagina += "<p>Riga della guida</p>";
    }
    scriviFile(percorso, pagina + "</body></html>");
}

QStringList ostacoliAllaGuida(const QWidget& finestra)
{
    FinestraGuida* guida = FinestraGuida::istanza();
    if (!guida->isVisible())
        return {QStringLiteral("la guida non è mostrata")};
    QStringList ostacoli;
    const QWindow* sotto = guida->windowHandle()->transientParent();
    if (sotto != finestra.windowHandle())
        ostacoli << QStringLiteral("la guida sta su %1 invece che su %2")
                        .arg(sotto ? sotto->objectName() : QStringLiteral("nessuna finestra"),
                             finestra.windowHandle()->objectName());
    QScrollBar* barra = guida->findChild<QTextBrowser*>()->verticalScrollBar();
    barra->setValue(0);
    QTest::keyClick(guida->windowHandle(), Qt::Key_PageDown);
    if (barra->value() == 0)
        ostacoli << QStringLiteral("Pag giù non scorre la guida");
    return ostacoli;
}
