/*
 * Writes a long help page and checks, on the live windows, whether the help can be read over a
 * window or stays below one opened later. Both checks stop at once when the help is hidden;
 * otherwise they gather one line of text for each obstacle, so a failing test shows them together.
 */
#include "GuidaSopra.h"

#include "FileDiProva.h"
#include "FinestraGuida.h"
#include "SchermoX.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>
#include <QWindow>

void scriviGuidaLunga(const QString& percorso, const QList<int>& contesti)
{
    QByteArray pagina = "<html><body><h1>Argomenti</h1>";
    for (int contesto : contesti) {
        // The anchor's name is the context's number: context 20000 gets the anchor "20000".
        pagina += "<a name=\"" + QByteArray::number(contesto) + "\"></a><h2>Argomento</h2>";
        // Paragraphs of several lines, which flow again when the help's width changes.
        for (int i = 0; i < 100; ++i)
            pagina += "<p>" + QByteArray::number(i) + ": " + QByteArray("Riga della guida che va a capo. ").repeated(6)
                      + "</p>";
    }
    scriviFile(percorso, pagina + "</body></html>");
}

namespace {

QString nome(const QWindow* finestra)
{
    return finestra ? finestra->objectName() : QStringLiteral("nessuna finestra");
}

} // namespace

QStringList ostacoliAllaGuida(const QWidget& finestra)
{
    FinestraGuida* guida = FinestraGuida::istanza();
    if (!guida->isVisible())
        return {QStringLiteral("la guida non è mostrata")};
    QStringList ostacoli;
    if (const QWidget* accanto = FinestraGuida::finestraAccanto(); accanto != &finestra)
        ostacoli << QStringLiteral("la guida è accanto a %1 invece che a %2")
                        .arg(nome(accanto ? accanto->windowHandle() : nullptr), nome(finestra.windowHandle()));
    const QWindow* sotto = guida->windowHandle()->transientParent();
    // For a window that is not modal the expected parent is null, so a help standing on any window
    // is reported.
    const QWindow* attesa = finestra.isModal() ? finestra.windowHandle() : nullptr;
    if (sotto != attesa)
        ostacoli << QStringLiteral("la guida sta su %1 invece che su %2").arg(nome(sotto), nome(attesa));
    // The window manager stacks a window it is shown a little later.
    QStringList sopra;
    // Each try refills sopra, so after a timeout it names the windows that covered the help at the
    // last look.
    if (SuServerX() && !QTest::qWaitFor([&] { return (sopra = CopertoDa(*guida)).isEmpty(); }, AttesaX))
        ostacoli << QStringLiteral("%1 copre la guida").arg(sopra.join(QStringLiteral(", ")));
    QScrollBar* barra = guida->findChild<QTextBrowser*>()->verticalScrollBar();
    // From the top, any value but 0 proves that the key scrolled the page. The help is left
    // scrolled.
    barra->setValue(0);
    QTest::keyClick(guida->windowHandle(), Qt::Key_PageDown);
    if (barra->value() == 0)
        ostacoli << QStringLiteral("Pag giù non scorre la guida");
    return ostacoli;
}

QStringList ostacoliSopraLaGuida(const QWidget& finestra)
{
    const FinestraGuida* guida = FinestraGuida::istanza();
    if (!guida->isVisible())
        return {QStringLiteral("la guida non è mostrata")};
    QStringList ostacoli;
    // Climbs the whole chain, since the help may stand on the window through others between them.
    for (const QWindow* sotto = guida->windowHandle()->transientParent(); sotto; sotto = sotto->transientParent()) {
        if (sotto == finestra.windowHandle())
            ostacoli << QStringLiteral("la guida sta su %1").arg(nome(sotto));
    }
    // The window system gives the keyboard to a window it shows a little later.
    if (!QTest::qWaitFor([&finestra] { return QGuiApplication::focusWindow() == finestra.windowHandle(); }))
        ostacoli << QStringLiteral("la tastiera va a %1 invece che a %2")
                        .arg(nome(QGuiApplication::focusWindow()), nome(finestra.windowHandle()));
    // Only the help's own name counts here; another window over this one is no obstacle.
    if (SuServerX() && !QTest::qWaitFor([&] { return !CopertoDa(finestra).contains(guida->objectName()); }, AttesaX))
        ostacoli << QStringLiteral("la guida copre %1").arg(nome(finestra.windowHandle()));
    return ostacoli;
}
