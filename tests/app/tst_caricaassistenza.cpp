// The help-desk command as the program runs it: the program starts without the web
// engine's libraries, and the command loads the window's library from beside the
// program, which takes the program's symbols from it and opens the window with its
// browser on the blank page. The terminal shows nothing of the engine's start, unless
// the user asks Qt's log for it.
#include "Ambiente.h"
#include "FinestreMenu.h"
#include "FinestreProgramma.h"
#include "Stato.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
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
    void terminaleDellaPrimaApertura_data();
    void terminaleDellaPrimaApertura();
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
    // What the program writes to the terminal after the opening reaches it again.
    QTest::ignoreMessage(QtWarningMsg, "dopo l'apertura");
    qWarning("dopo l'apertura");
    QTRY_COMPARE_WITH_TIMEOUT(finestra->findChild<QWidget*>(QStringLiteral("WebBrowser1"))->property("url").toUrl(),
                              QUrl(QStringLiteral("about:blank")), 30000);
    finestra->close();
    QTRY_VERIFY(!finestra);
}

void TestCaricaAssistenza::terminaleDellaPrimaApertura_data()
{
    QTest::addColumn<QString>("regole");
    QTest::addColumn<bool>("registroDelMotore");
    QTest::newRow("senza regole dell'utente") << QString() << false;
    QTest::newRow("l'utente chiede il registro del motore") << QStringLiteral("qt.webenginecontext.info=true") << true;
}

// The first opening, in a program of its own (the engine starts once in a process):
// what it writes to the terminal, where the test framework prints each message.
void TestCaricaAssistenza::terminaleDellaPrimaApertura()
{
    QFETCH(QString, regole);
    QFETCH(bool, registroDelMotore);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!regole.isEmpty())
        ambiente.insert(QStringLiteral("QT_LOGGING_RULES"), regole);
    QProcess programma;
    programma.setProcessEnvironment(ambiente);
    programma.setProcessChannelMode(QProcess::MergedChannels);
    programma.start(QCoreApplication::applicationFilePath(), {QStringLiteral("finestraDallaSuaLibreria")});
    QVERIFY(programma.waitForFinished(60000));
    const QString terminale = QString::fromLocal8Bit(programma.readAll());
    QVERIFY2(programma.exitCode() == 0, qPrintable(terminale));
    QCOMPARE(terminale.contains(QStringLiteral("qt.webenginecontext")), registroDelMotore);
    if (!registroDelMotore) {
        for (const char* tipo : {"QWARN", "QINFO", "QDEBUG"})
            QVERIFY2(!terminale.contains(QLatin1String(tipo)), qPrintable(terminale));
    }
}

QTEST_MAIN(TestCaricaAssistenza)
#include "tst_caricaassistenza.moc"
