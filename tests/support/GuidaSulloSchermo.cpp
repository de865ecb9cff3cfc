#include "GuidaSulloSchermo.h"

#include "CorniciX11.h"
#include "FinestraGuida.h"
#include "GuidaSopra.h"
#include "SchermoX.h"
#include "Stato.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTextBrowser>
#include <QTextCursor>
#include <QtTest>

#include <algorithm>

bool prendeLaTastiera(const QWidget& finestra)
{
    return QTest::qWaitFor([&finestra] { return QGuiApplication::focusWindow() == finestra.windowHandle(); }, AttesaX);
}

bool sopra(const QWidget& alta, const QWidget& bassa)
{
    const QList<WId> pila = PilaX();
    return pila.indexOf(alta.winId()) > pila.indexOf(bassa.winId());
}

QString descrivi(const QRect& r)
{
    return QStringLiteral("%1x%2 in %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QRect postoDellaGuida(const FinestraGuida& guida)
{
    QRect posto;
    const auto alPosto = [&] {
        return (posto = CorniceX(guida.winId())) == guida.geometry().marginsAdded(CorniceDi(*guida.windowHandle()));
    };
    return QTest::qWaitFor(alPosto, AttesaX) ? posto : QRect();
}

QTextBrowser& paginaDi(const FinestraGuida& guida)
{
    return *guida.findChild<QTextBrowser*>();
}

int inCima(const FinestraGuida& guida)
{
    return paginaDi(guida).cursorForPosition(QPoint(0, 0)).position();
}

bool restaInCima(const FinestraGuida& guida, int posizione)
{
    QTextCursor riga = paginaDi(guida).cursorForPosition(QPoint(0, 0));
    const int inizio = riga.position();
    riga.movePosition(QTextCursor::EndOfLine);
    return inizio <= posizione && posizione <= riga.position();
}

QPoint fuoriDa(const QRect& finestra, const QRect& sopra)
{
    const QRect c = finestra.adjusted(10, 30, -10, -10);
    const QList<QRect> parti = {QRect(c.topLeft(), QPoint(std::min(c.right(), sopra.left() - 1), c.bottom())),
                                QRect(QPoint(std::max(c.left(), sopra.right() + 1), c.top()), c.bottomRight()),
                                QRect(c.topLeft(), QPoint(c.right(), std::min(c.bottom(), sopra.top() - 1))),
                                QRect(QPoint(c.left(), std::max(c.top(), sopra.bottom() + 1)), c.bottomRight())};
    const auto area = [](const QRect& r) { return r.isValid() ? qint64(r.width()) * r.height() : 0; };
    return std::ranges::max(parti, {}, area).center();
}

bool cliccaSullaGuida(const FinestraGuida& guida, const QWidget& finestra)
{
    CliccaX(fuoriDa(CorniceX(guida.winId()), CorniceX(finestra.winId())));
    return QTest::qWaitFor([&guida] { return guida.isActiveWindow(); }, AttesaX);
}

bool spazioAccanto(const QWidget& finestra)
{
    const FinestraGuida& guida = *FinestraGuida::istanza();
    const QSize terzo = DimensioneGuida.grownBy(CorniceDi(*guida.windowHandle())) / 3;
    const QRect cornice = CorniceX(finestra.winId());
    const QRect schermo = guida.screen()->availableGeometry();
    return std::max(cornice.left() - schermo.left(), schermo.right() - cornice.right()) >= terzo.width()
           || std::max(cornice.top() - schermo.top(), schermo.bottom() - cornice.bottom()) >= terzo.height();
}

QList<const QWidget*> comandiDi(const QWidget& finestra)
{
    QList<const QWidget*> comandi;
    for (const QAbstractButton* b : finestra.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->window() == &finestra)
            comandi << b;
    for (const QLabel* etichetta : finestra.findChildren<QLabel*>())
        if (etichetta->isVisible() && etichetta->window() == &finestra && comandi.contains(etichetta->buddy()))
            comandi << etichetta;
    return comandi;
}

QStringList comandiCoperti(const QWidget& finestra)
{
    QStringList coperti;
    for (const QWidget* comando : comandiDi(finestra)) {
        if (CopertoDa(*comando).contains(QStringLiteral("FinestraGuida")))
            coperti << comando->objectName();
    }
    return coperti;
}

QStringList ostacoliDiPosto(const QWidget& guida, const QWidget& finestra, const QWidget& campo)
{
    const QRect schermo = guida.screen()->geometry();
    const QRect posto = CorniceX(guida.winId());
    const QRect cornice = CorniceX(finestra.winId());
    QStringList ostacoli;
    if (!schermo.contains(posto))
        ostacoli << QStringLiteral("la guida (%1) esce dallo schermo").arg(descrivi(posto));
    if (!schermo.contains(cornice))
        ostacoli << QStringLiteral("la finestra (%1) esce dallo schermo").arg(descrivi(cornice));
    const QSize intera = DimensioneGuida.grownBy(CorniceDi(*guida.windowHandle()));
    if (cornice.width() + intera.width() <= schermo.width() && posto.intersects(cornice))
        ostacoli << QStringLiteral("la guida (%1) copre la finestra (%2), e lo schermo le tiene affiancate")
                        .arg(descrivi(posto), descrivi(cornice));
    const QStringList copertura = CopertoDa(campo);
    if (!copertura.isEmpty())
        ostacoli << QStringLiteral("%1 copre %2").arg(copertura.join(QStringLiteral(", ")), campo.objectName());
    const QStringList comandi = comandiCoperti(finestra);
    if (!comandi.isEmpty() && spazioAccanto(finestra))
        ostacoli << QStringLiteral("la guida copre %1, e lo schermo ha spazio accanto")
                        .arg(comandi.join(QStringLiteral(", ")));
    if (!sopra(guida, finestra))
        ostacoli << QStringLiteral("la guida è sotto la finestra");
    return ostacoli;
}

void ProvaDellaGuida::initTestCase()
{
    QVERIFY(SuServerX());
    Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
    scriviGuidaLunga(Stato::FileAiuto, {ContestoProva - 1, ContestoProva});
}

void ProvaDellaGuida::cleanup()
{
    FinestraGuida::istanza()->hide();
}
