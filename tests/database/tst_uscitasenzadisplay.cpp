// The program whose display goes away: the X platform plugin then ends the process
// with exit(1) from inside the event loop, so the shared objects are destroyed while
// the database is open. The program must end with that code, not crash, and leave
// its database closed and whole.
#include "Ambiente.h"
#include "Connessione.h"
#include "DataEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether another process holds the database's lock file.
bool bloccataAltrove(const QString& percorsoDB)
{
    const int fd = ::open(QFile::encodeName(PercorsoFileBlocco(percorsoDB)).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool libera = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !libera;
}

// A virtual X display; its number is what Xvfb writes on its standard output.
class DisplayVirtuale {
public:
    DisplayVirtuale()
    {
        p_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (p_.waitForStarted(5000) && p_.waitForReadyRead(10000))
            nome_ = ":" + QString::fromLatin1(p_.readLine().trimmed());
    }
    ~DisplayVirtuale() { spegni(); }

    QString nome() const { return nome_; }
    void spegni()
    {
        p_.terminate();
        p_.waitForFinished(5000);
    }

private:
    QProcess p_;
    QString nome_;
};

} // namespace

class TestUscitaSenzaDisplay : public QObject {
    Q_OBJECT
private slots:
    void displayScomparsoUscitaPulita();
};

void TestUscitaSenzaDisplay::displayScomparsoUscitaPulita()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(), "Xvfb (scripts/setup)");
    Ambiente a;
    a.apriDB();
    a.esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('D', 1203, 'OPERATORE')");
    CorsiDB().Close();

    DisplayVirtuale display;
    QVERIFY2(!display.nome().isEmpty(), "Xvfb non avviato");
    QProcess programma;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QZ41VMK_CARTELLA", a.cartella());
    ambiente.insert("DISPLAY", display.nome());
    ambiente.insert("QT_QPA_PLATFORM", "xcb");
    programma.setProcessEnvironment(ambiente);
    programma.start(qEnvironmentVariable("QZ_BIN_DIR") + "/qz41vmk", QStringList());
    QVERIFY(programma.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(bloccataAltrove(a.percorsoDB()) || programma.state() == QProcess::NotRunning, 20000);
    QVERIFY2(programma.state() == QProcess::Running, programma.readAllStandardError().constData());

    display.spegni();
    QVERIFY(programma.waitForFinished(20000));
    const QByteArray errori = programma.readAllStandardError();
    QCOMPARE(programma.exitStatus(), QProcess::NormalExit);
    QVERIFY2(programma.exitCode() == 1, errori.constData());
    QVERIFY(!bloccataAltrove(a.percorsoDB()));
    QCOMPARE(VerificaBaseDati(a.percorsoDB(), LeggiChiaveDB(a.percorsoDB())), EsitoVerifica::Valida);
}

QTEST_MAIN(TestUscitaSenzaDisplay)
#include "tst_uscitasenzadisplay.moc"
