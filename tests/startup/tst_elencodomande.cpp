// The selector's rows without the selector: the deletion of an application.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "ElencoDomande.h"

#include <QtTest>

namespace {

// Counts through the shared CorsiDB() connection; the queries passed in return a single number.
qint64 righe(const QString& sql)
{
    return CorsiDB().Scalare(sql).toLongLong();
}

} // namespace

// Two applications, 110 and 120, are set up for each case. Comparing row counts in three tables
// shows both that the deletion reaches the dependent rows and that it stops at the number given.
class TestElencoDomande : public QObject {
    Q_OBJECT
private slots:
    void eliminaDomanda_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("eliminata");
        QTest::addColumn<QList<qint64>>("restano");   // applications, courses, training-path rows
        // Deleting 110 takes the totals from 2, 2, 1 to 1, 1, 0.
        QTest::newRow("con i suoi corsi") << 110 << true << QList<qint64>{1, 1, 0};
        // No application 150 exists, so the result is false and the counts stay as inserted.
        QTest::newRow("già cancellata altrove") << 150 << false << QList<qint64>{2, 2, 1};
    }

    // Only the one application goes, with the rows kept under its number.
    void eliminaDomanda()
    {
        QFETCH(int, numero);
        QFETCH(bool, eliminata);
        QFETCH(QList<qint64>, restano);
        Ambiente a;
        a.apriDB();
        for (int domanda : {110, 120}) {
            a.esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda) VALUES (?, 'A', 1, ?)",
                     {domanda, domanda / 10});
            a.esegui("INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso) VALUES (?, '0001', 1, '0001')",
                     {domanda});
        }
        // Only 110 gets a training-path row, so its deletion must bring that table to zero.
        a.esegui("INSERT INTO CorsiIter (NumDoma, TLR, SedeInteressata, Corso, Argomento) "
                 "VALUES (110, '0001', 1, '0001', 'Sicurezza')");

        QCOMPARE(EliminaDomanda(numero), eliminata);
        QCOMPARE((QList<qint64>{righe("SELECT COUNT(*) FROM Domande"), righe("SELECT COUNT(*) FROM CorsiProp"),
                                righe("SELECT COUNT(*) FROM CorsiIter")}),
                 restano);
        // The totals alone would not tell which application survived.
        QCOMPARE(righe("SELECT COUNT(*) FROM Domande WHERE NumDoma = 120"), 1);
    }
};

QTEST_MAIN(TestElencoDomande)
#include "tst_elencodomande.moc"
