// When SQLite does not take the hook that keeps the files it makes beside a database
// from being opened through a link, no database is made or opened: going on without it
// would let a link planted at a journal's name receive the database's pages.
#include "Connessione.h"
#include "ErroreVB.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlcipher/sqlite3.h>

namespace {

int rifiutaChiamata(sqlite3_vfs*, const char*, sqlite3_syscall_ptr)
{
    return SQLITE_NOTFOUND;
}

// The system's file layer as it is, but for the replacement of its calls.
sqlite3_vfs senzaSostituzioni;

} // namespace

class TestAperturaSenzaProtezione : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nessunaBaseDatiSenzaProtezione();
};

// Before any database of this process is opened: the hook is looked for only once.
void TestAperturaSenzaProtezione::initTestCase()
{
    senzaSostituzioni = *sqlite3_vfs_find("unix");
    senzaSostituzioni.zName = "senza-sostituzioni";
    senzaSostituzioni.xSetSystemCall = rifiutaChiamata;
    QCOMPARE(sqlite3_vfs_register(&senzaSostituzioni, 1), SQLITE_OK);
}

void TestAperturaSenzaProtezione::nessunaBaseDatiSenzaProtezione()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("QZ41VMK.db"));
    QVERIFY_THROWS_EXCEPTION(ErroreVB, CreaBaseDati(percorso, SchemaBaseDati()));
    QVERIFY(!QFileInfo::exists(percorso));
}

QTEST_GUILESS_MAIN(TestAperturaSenzaProtezione)
#include "tst_aperturasenzaprotezione.moc"
