// The tests' count of flushes holds the database's own beside the program's: without
// them a test that bounds the flushes of a save would pass whatever the save commits.
#include "Connessione.h"
#include "ScarichiSuDisco.h"

#include <QTemporaryDir>
#include <QtTest>

class TestScarichiSqlite : public QObject {
    Q_OBJECT
private slots:
    void scarichiDiUnaConferma_data();
    void scarichiDiUnaConferma();
};

void TestScarichiSqlite::scarichiDiUnaConferma_data()
{
    QTest::addColumn<QString>("sincronia");
    QTest::addColumn<quint64>("scarichi");
    // The journal's two, its folder's and the database's.
    QTest::newRow("FULL, the program's") << "FULL" << quint64(4);
    QTest::newRow("OFF: nothing flushed, nothing counted") << "OFF" << quint64(0);
}

void TestScarichiSqlite::scarichiDiUnaConferma()
{
    QFETCH(QString, sincronia);
    QFETCH(quint64, scarichi);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("QZ41VMK.db"));
    CreaBaseDati(percorso, SchemaBaseDati());
    Connessione c;
    c.Open(percorso, ModoApertura::LetturaScrittura);
    c.Execute("PRAGMA synchronous = " + sincronia);
    const quint64 prima = ScarichiEseguiti();

    c.Execute(QStringLiteral("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'prima')"));

    QCOMPARE(ScarichiEseguiti() - prima, scarichi);
    c.Close();
}

QTEST_GUILESS_MAIN(TestScarichiSqlite)
#include "tst_scarichisqlite.moc"
