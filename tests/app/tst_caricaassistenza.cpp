// The help-desk command as the program runs it: the program starts without the web
// engine's libraries, and the command loads the window's library from beside the
// program, which takes the program's symbols from it and opens the window with its
// browser on the blank page.
#include "Ambiente.h"
#include "FinestreMenu.h"
#include "FinestreProgramma.h"
#include "Stato.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

namespace {

bool motoreWebCaricato()
{
    QFile mappe(QStringLiteral("/proc/self/maps"));
    return mappe.open(QIODevice::ReadOnly) && mappe.readAll().contains("libQt6WebEngineCore");
}

QWidget* finestraAssistenza()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Richiesta Assistenza"))
            return w;
    }
    return nullptr;
}

} // namespace

class TestCaricaAssistenza : public QObject {
    Q_OBJECT
private slots:
    void finestraDallaSuaLibreria();
};

void TestCaricaAssistenza::finestraDallaSuaLibreria()
{
    Ambiente a;
    a.apriDB();
    RegistraFinestreProgramma();
    QVERIFY(!motoreWebCaricato());
    QVERIFY(ApriFinestraMenu(PulsanteMenu::cmdMailHelp));
    const QPointer<QWidget> finestra = finestraAssistenza();
    QVERIFY(finestra);
    QCOMPARE(QByteArray(finestra->metaObject()->className()), QByteArray("Browser"));
    QVERIFY(motoreWebCaricato());
    QTRY_COMPARE_WITH_TIMEOUT(finestra->findChild<QWidget*>(QStringLiteral("WebBrowser1"))->property("url").toUrl(),
                              QUrl(QStringLiteral("about:blank")), 30000);
    finestra->close();
    QTRY_VERIFY(!finestra);
}

QTEST_MAIN(TestCaricaAssistenza)
#include "tst_caricaassistenza.moc"
