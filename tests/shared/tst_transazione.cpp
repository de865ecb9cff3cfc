// A transaction opened inside another is a savepoint of it: its commit keeps its
// writes for the outer commit, its rollback undoes only its own writes.
#include "Ambiente.h"
#include "Connessione.h"
#include "DataEnvironment.h"

#include <QtTest>

namespace {

void inserisciTipo(const QString& tipo)
{
    CorsiDB().Execute("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES (?, ?)", {tipo, tipo});
}

// Sorted, so the expected lists need not follow insertion order. They hold only the types a test
// adds, which relies on the table being empty after apriDB.
QStringList tipi()
{
    QStringList t;
    for (const QVariantList& r : CorsiDB().Seleziona("SELECT TipoCompo FROM TipoCompo ORDER BY TipoCompo").righe)
        t << r.at(0).toString();
    return t;
}

} // namespace

class TestTransazione : public QObject {
    Q_OBJECT
private slots:
    void init() { a_ = std::make_unique<Ambiente>(); a_->apriDB(); }
    void cleanup() { a_.reset(); }
    void passoAnnidatoConfermatoResta_data();
    void passoAnnidatoConfermatoResta();
    void passoAnnidatoAnnullatoTogliSoloIlSuo();

private:
    std::unique_ptr<Ambiente> a_;
};

// The inner step is confirmed in both rows; the outer outcome alone decides whether AA and BB stay
// or both go.
void TestTransazione::passoAnnidatoConfermatoResta_data()
{
    QTest::addColumn<bool>("esternaConfermata");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("esterna confermata") << true << QStringList{"AA", "BB"};
    QTest::newRow("esterna annullata") << false << QStringList{};
}

// The braces set when each transaction ends: one destroyed without conferma is rolled back.
void TestTransazione::passoAnnidatoConfermatoResta()
{
    QFETCH(bool, esternaConfermata);
    QFETCH(QStringList, attesi);
    {
        Transazione esterna(CorsiDB());
        QVERIFY(!esterna.annidata());
        inserisciTipo("AA");
        {
            Transazione passo(CorsiDB());
            QVERIFY(passo.annidata());
            inserisciTipo("BB");
            passo.conferma();
        }
        // Confirming the inner step must leave the outer transaction open.
        QVERIFY(CorsiDB().inTransazione());
        if (esternaConfermata)
            esterna.conferma();
    }
    QVERIFY(!CorsiDB().inTransazione());
    QCOMPARE(tipi(), attesi);
}

void TestTransazione::passoAnnidatoAnnullatoTogliSoloIlSuo()
{
    {
        Transazione esterna(CorsiDB());
        inserisciTipo("AA");
        {
            // Left unconfirmed on purpose, so the closing brace undoes BB alone.
            Transazione passo(CorsiDB());
            inserisciTipo("BB");
        }
        QCOMPARE(tipi(), QStringList{"AA"});
        // Written after the inner rollback, to show that the outer transaction can still take
        // writes and commit them.
        inserisciTipo("CC");
        esterna.conferma();
    }
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(tipi(), (QStringList{"AA", "CC"}));
}

QTEST_MAIN(TestTransazione)
#include "tst_transazione.moc"
