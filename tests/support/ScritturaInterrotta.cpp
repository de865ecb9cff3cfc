#include "ScritturaInterrotta.h"

#include "Connessione.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The files are copied while the transaction runs, with a cache small enough to have
// sent changed pages to the file already, then put back once the connection is gone.
void LasciaScritturaInterrotta(const QString& percorsoDB)
{
    const QString giornale = percorsoDB + "-journal";
    QTemporaryDir durante;
    {
        Connessione c;
        c.Open(percorsoDB, ModoApertura::CondivisioneEsclusiva);
        c.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                  "INSERT INTO TipoCompo SELECT i, 'prima' || printf('%01000d', 0) FROM n");
        c.Execute("PRAGMA cache_size = 5");
        c.Execute("BEGIN");
        c.Execute("UPDATE TipoCompo SET Descrizione = 'dopo'");
        QVERIFY(QFile::exists(giornale));
        QVERIFY(QFile::copy(percorsoDB, durante.filePath("db")));
        QVERIFY(QFile::copy(giornale, durante.filePath("giornale")));
        c.Execute("ROLLBACK");
    }
    for (const auto& [copia, file] : {std::pair{durante.filePath("db"), percorsoDB}, {durante.filePath("giornale"), giornale}}) {
        QFile::remove(file);
        QVERIFY(QFile::copy(copia, file));
    }
}
