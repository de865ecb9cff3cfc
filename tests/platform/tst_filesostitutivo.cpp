// A copy is the file as it stood when it was opened: a writer that keeps it growing
// meanwhile cannot lengthen it, and one that cuts it short fails it, leaving the copy
// made before in place and nothing beside it. A rewritten file keeps the modes of the
// file it replaces only when that file is the user's.
#include "AccessoInstallazione.h"
#include "CartellaAperta.h"
#include "FileDiProva.h"
#include "FileSostitutivo.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// More than one block of the copy, so that the change falls between two reads.
constexpr qsizetype DimensioneSorgente = 200 * 1024;

// An account that is not the test's, to own what a member of the group left.
constexpr uid_t AltroAccount = 12345;
constexpr mode_t MascheraUtente = 077;

int modoDi(const QString& percorso)
{
    struct stat st{};
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestFileSostitutivo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ImpostaTraDuePassi({}); }
    void copiaDellaDimensioneAllApertura_data();
    void copiaDellaDimensioneAllApertura();
    void modiDelFileSostituito_data();
    void modiDelFileSostituito();
};

void TestFileSostitutivo::copiaDellaDimensioneAllApertura_data()
{
    QTest::addColumn<qsizetype>("nuovaDimensione");
    QTest::addColumn<bool>("copiato");
    QTest::newRow("sorgente che cresce") << DimensioneSorgente * 2 << true;
    QTest::newRow("sorgente che si accorcia") << DimensioneSorgente / 2 << false;
    QTest::newRow("sorgente svuotata") << qsizetype(0) << false;
}

void TestFileSostitutivo::copiaDellaDimensioneAllApertura()
{
    QFETCH(qsizetype, nuovaDimensione);
    QFETCH(bool, copiato);
    QTemporaryDir cartella;
    const QString sorgente = cartella.filePath("QZ41VMK.db");
    const QString copia = cartella.filePath("copia.db");
    const QByteArray byte = byteCasuali(DimensioneSorgente);
    scriviFile(sorgente, byte);
    scriviFile(copia, "copia precedente");
    // Another writer changes the source once the copy has opened it.
    ImpostaTraDuePassi([&](const QByteArray& nome) {
        if (nome == "QZ41VMK.db")
            QVERIFY(QFile::resize(sorgente, nuovaDimensione));
    });

    QCOMPARE(CopiaSostituendo(sorgente, copia), copiato);

    QCOMPARE(leggiFile(copia), copiato ? byte : QByteArray("copia precedente"));
    QCOMPARE(contenutoCartella(cartella.path()), (QStringList{"QZ41VMK.db", "copia.db"}));
}

void TestFileSostitutivo::modiDelFileSostituito_data()
{
    QTest::addColumn<bool>("altrui"); // the replaced file is another account's
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("programmaDiGruppo"); // the group folder is a Multiutenza program folder
    QTest::addColumn<int>("atteso");
    QTest::newRow("file proprio") << false << 0640 << false << 0640;
    QTest::newRow("file altrui 0666") << true << 0666 << false << 0600;
    QTest::newRow("file proprio nella cartella del programma") << false << 0600 << true << 0600;
    QTest::newRow("file altrui 0600 nella cartella del programma") << true << 0600 << true << 0660;
}

// The user (umask 077) writes a draft through a link of the user's own, in a private
// folder, into a folder of the group, over a file that stands there: the user's own
// file keeps its modes; over a member's file the new file is made as any new file
// there, by the umask, or by the group's access in a Multiutenza program folder.
void TestFileSostitutivo::modiDelFileSostituito()
{
    QFETCH(bool, altrui);
    QFETCH(int, modo);
    QFETCH(bool, programmaDiGruppo);
    QFETCH(int, atteso);
    if (altrui && ::geteuid() != 0)
        QSKIP("only root gives a file to another account");
    QTemporaryDir propria;
    QTemporaryDir gruppo;
    QVERIFY(rendiCondivisa(gruppo.path(), true));
    const QString sostituito = gruppo.filePath("bozza.pdf");
    scriviFile(sostituito, "del membro");
    QCOMPARE(::chmod(QFile::encodeName(sostituito).constData(), mode_t(modo)), 0);
    if (altrui)
        QCOMPARE(::chown(QFile::encodeName(sostituito).constData(), AltroAccount, gid_t(-1)), 0);
    const QString collegamento = propria.filePath("bozza.pdf");
    QVERIFY(QFile::link(sostituito, collegamento));
    AccessoInstallazione::ImpostaCartellaCondivisa([&] { return programmaDiGruppo ? gruppo.path() : QString(); });
    AccessoInstallazione::ImpostaAccessoDiGruppo([&] { return programmaDiGruppo; });
    const auto ripristina = qScopeGuard([] {
        AccessoInstallazione::ImpostaCartellaCondivisa({});
        AccessoInstallazione::ImpostaAccessoDiGruppo({});
    });
    const mode_t maschera = ::umask(MascheraUtente);

    const bool scritto = ScriviSostituendo(collegamento, "bozza");

    ::umask(maschera);
    QVERIFY(scritto);
    QCOMPARE(leggiFile(sostituito), QByteArray("bozza"));
    QCOMPARE(modoDi(sostituito), atteso);
}

QTEST_GUILESS_MAIN(TestFileSostitutivo)
#include "tst_filesostitutivo.moc"
