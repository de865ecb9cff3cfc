// The operator's legal seat and the correspondence seat set from it.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "NumeroErrore.h"
#include "Programma.h"
#include "SedeLegale.h"

#include <QtTest>

namespace {

using Sedi = QList<std::pair<int, QString>>; // (Componente, TipoCompo)

// Writes the operator with Corrispondenza 0. The row in PromotoriSostenitori_Oper leaves that
// column out, and the tests count on it reading null until an update fills it. Passing false for
// conRegistro gives an operator with no such row at all.
void inserisciOperatore(const QString& gruppo, int operatore, bool conRegistro = true)
{
    CorsiDB().Execute("INSERT INTO CorsiOper (GrupOpe, Operatore, Corrispondenza) VALUES (?, ?, 0)",
                      {gruppo, operatore});
    if (conRegistro)
        CorsiDB().Execute("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore) VALUES (?, ?)",
                          {gruppo, operatore});
}

// Rows go in as the list orders them, so a list such as 5, 2 puts the higher number first. An
// empty list writes nothing.
void inserisciSedi(const QString& gruppo, int operatore, const Sedi& sedi)
{
    for (const auto& [componente, tipo] : sedi)
        CorsiDB().Execute("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES (?, ?, ?, ?)",
                          {gruppo, operatore, componente, tipo});
}

qint64 conta(const QString& sql)
{
    return CorsiDB().Scalare(sql).toLongLong();
}

// The table name is pasted into the text because an SQL placeholder can stand only for a value;
// the key itself is bound.
QVariant corrispondenza(const QString& tabella, const QString& gruppo, int operatore)
{
    return CorsiDB().Scalare(
        QString("SELECT Corrispondenza FROM %1 WHERE GrupOpe = ? AND Operatore = ?").arg(tabella),
        {gruppo, operatore});
}

} // namespace

// Qt Test runs init and cleanup around every data row, so each row starts on a new Ambiente and no
// seats or recorded boxes need clearing by hand.
class TestSedeLegale : public QObject {
    Q_OBJECT
private slots:
    void init() { a_ = std::make_unique<Ambiente>(); a_->apriDB(); }
    void cleanup() { a_.reset(); }

    void trovaSedeLegale_data();
    void trovaSedeLegale();
    void sedeMancanteInInstallazione_data();
    void sedeMancanteInInstallazione();
    void aggiornaCorrispondenza();
    void registroMancanteNonCambiaNulla();

private:
    std::unique_ptr<Ambiente> a_;
};

void TestSedeLegale::trovaSedeLegale_data()
{
    QTest::addColumn<Sedi>("sedi");
    QTest::addColumn<Sedi>("sediAltroOperatore");
    QTest::addColumn<QString>("contesto");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("una sede legale") << Sedi{{1, "SO"}, {3, "SL"}} << Sedi{} << "Aggiornamento" << "3";
    QTest::newRow("una sede legale, installazione") << Sedi{{3, "SL"}} << Sedi{} << "Installazione" << "3";
    QTest::newRow("nessuna sede legale") << Sedi{{1, "SO"}, {2, "SA"}} << Sedi{} << "Aggiornamento" << "0";
    // With no legal seat, "Installazione" ends the programme, but the lower-case spelling must
    // give plain "0": the context is matched by case.
    QTest::newRow("contesto in minuscolo") << Sedi{{1, "SO"}} << Sedi{} << "installazione" << "0";
    QTest::newRow("senza sedi") << Sedi{} << Sedi{} << "" << "0";
    // Both operators own a seat numbered 1 and only the other one's is SL, so a search that
    // ignored the operator would answer 1 instead of 0.
    QTest::newRow("sede legale di un altro") << Sedi{{1, "SO"}} << Sedi{{1, "SL"}} << "Aggiornamento" << "0";
    QTest::newRow("due sedi legali: la più bassa") << Sedi{{5, "SL"}, {2, "SL"}} << Sedi{} << "Aggiornamento" << "2";
}

void TestSedeLegale::trovaSedeLegale()
{
    QFETCH(Sedi, sedi);
    QFETCH(Sedi, sediAltroOperatore);
    QFETCH(QString, contesto);
    QFETCH(QString, atteso);
    inserisciSedi("D", 42, sedi);
    inserisciSedi("D", 43, sediAltroOperatore);
    // The shared recordset is left open and filtered on operator 43 before the call. The search
    // for 42 must not be narrowed by that filter, and must hand the recordset back closed and
    // unfiltered.
    Recordset& rs = DE().rs("CorsiCompo");
    rs.setFilter("Operatore = ?", {43});
    rs.Open();

    QCOMPARE(TrovaSedeLegale("D", 42, contesto), atteso);
    QVERIFY(!rs.aperto());
    QVERIFY(rs.Filter().isEmpty());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestSedeLegale::sedeMancanteInInstallazione_data()
{
    QTest::addColumn<QString>("chiamata");
    QTest::newRow("diretta") << "diretta";
    QTest::newRow("nella transazione del caricamento") << "transazione";
    QTest::newRow("da AggiornaCorrispondenza") << "AggiornaCorrispondenza";
}

// Three routes lead to the same fatal box. The seats are written first, outside any transaction of
// the test, while the operators are written by carica within the chosen route. On the direct route
// no transaction of the test covers them, so a rollback here cannot explain the empty CorsiOper
// expected at the end.
void TestSedeLegale::sedeMancanteInInstallazione()
{
    QFETCH(QString, chiamata);
    inserisciSedi("D", 42, {{1, "SL"}});
    inserisciSedi("E", 7, {{2, "SO"}});
    // Kept as a lambda so that the second route can run it after its transaction has opened.
    const auto carica = [] {
        inserisciOperatore("D", 42);
        inserisciOperatore("E", 7);
    };
    // The answer must be queued before the call, since the box is shown from inside it.
    DialoghiScriptati::accoda(vbOK);

    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, [&] {
        if (chiamata == "diretta") {
            carica();
            TrovaSedeLegale("E", 7, "Installazione");
        } else if (chiamata == "transazione") {
            // Never confirmed: the exception unwinds through this block and destroys t while the
            // operators are still pending.
            Transazione t(CorsiDB());
            carica();
            TrovaSedeLegale("E", 7, "Installazione");
        } else {
            carica();
            AggiornaCorrispondenza("Installazione");
        }
    }());

    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Manca la sede legale dell'Operatore E - 7. Impossibile utilizzare il programma."));
    QCOMPARE(box.titolo, QStringLiteral("Installazione/Aggiornamento Base Dati"));
    QCOMPARE(box.stile, vbCritical);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);

    // Closing and opening again makes the counts below read what was stored, not what the old
    // connection still held.
    CorsiDB().Close();
    a_->apriDB();
    QCOMPARE(conta("SELECT COUNT(*) FROM CorsiOper"), 0);
    // Both seats survive, which shows that the database itself was kept and only the operators
    // went.
    QCOMPARE(conta("SELECT COUNT(*) FROM CorsiCompo"), 2);
    // D has a legal seat and could have been given its value before E failed; no such value may
    // remain.
    QCOMPARE(conta("SELECT COUNT(*) FROM PromotoriSostenitori_Oper WHERE Corrispondenza IS NOT NULL"), 0);
}

void TestSedeLegale::aggiornaCorrispondenza()
{
    inserisciOperatore("D", 42);
    inserisciOperatore("E", 7);
    inserisciSedi("D", 42, {{1, "SO"}, {3, "SL"}});
    inserisciSedi("E", 7, {{2, "SL"}});
    // An entry with no operator in CorsiOper. The update must pass over it, so its Corrispondenza
    // is still null at the end.
    a_->esegui("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore) VALUES ('F', 1)");

    AggiornaCorrispondenza("Installazione");

    QCOMPARE(corrispondenza("CorsiOper", "D", 42), QVariant(qint64(3)));
    QCOMPARE(corrispondenza("PromotoriSostenitori_Oper", "D", 42), QVariant(qint64(3)));
    QCOMPARE(corrispondenza("CorsiOper", "E", 7), QVariant(qint64(2)));
    QCOMPARE(corrispondenza("PromotoriSostenitori_Oper", "E", 7), QVariant(qint64(2)));
    QVERIFY(corrispondenza("PromotoriSostenitori_Oper", "F", 1).isNull());
    QVERIFY(!CorsiDB().inTransazione());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// D is complete, while E has a legal seat but no row in PromotoriSostenitori_Oper. The error
// raised for E must undo whatever was written for D in both tables, so D goes back to 0 in one and
// null in the other.
void TestSedeLegale::registroMancanteNonCambiaNulla()
{
    inserisciOperatore("D", 42);
    inserisciOperatore("E", 7, false);
    inserisciSedi("D", 42, {{3, "SL"}});
    inserisciSedi("E", 7, {{2, "SL"}});

    QCOMPARE(numeroErrore([] { AggiornaCorrispondenza("Installazione"); }), ErrNessunRecordCorrente);
    QVERIFY(!CorsiDB().inTransazione());
    QCOMPARE(conta("SELECT COUNT(*) FROM CorsiOper WHERE Corrispondenza <> 0"), 0);
    QVERIFY(corrispondenza("PromotoriSostenitori_Oper", "D", 42).isNull());
}

QTEST_MAIN(TestSedeLegale)
#include "tst_sedelegale.moc"
