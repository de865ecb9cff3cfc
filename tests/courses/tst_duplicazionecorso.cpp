// "Duplica Corso": the copy's code, its row, answers and copied iter and tools rows in
// their order, the buffers left empty, a refused copy, a source that breaks a rule, and
// a failure in the middle of the copy, which leaves nothing of it behind.
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DuplicazioneCorso.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Stato.h"

#include <QtTest>

namespace {

// Reads the tables straight from the database, so the checks do not depend on what the form's
// recordsets hold.
QList<QVariantList> righe(const QString& sql, const QVariantList& parametri = {})
{
    return CorsiDB().Seleziona(sql, parametri).righe;
}

// Progre sets the order but is not returned, and neither is the course code. Two courses therefore
// compare equal when their rows match in content and sequence, whatever their numbers.
QList<QVariantList> iter(const QString& corso)
{
    return righe("SELECT TLR, GrupOpe, Operatore, Argomento, Ore_Teo, Ore_Pra, Ore_FAD FROM CorsiIter "
                 "WHERE Corso = ? ORDER BY Progre",
                 {corso});
}

QList<QVariantList> strumenti(const QString& corso)
{
    return righe("SELECT TLR, GrupOpe, Operatore, Descrizione, Quant FROM CorsiStrum WHERE Corso = ? ORDER BY Progre",
                 {corso});
}

// Counts both buffer tables whole, not just one course's rows, so a leftover under any code shows
// up.
qint64 righeInAppoggio()
{
    return FixtureCorsi::conta("SELECT (SELECT COUNT(*) FROM CorsiIter_App) + (SELECT COUNT(*) FROM CorsiStrum_App)");
}

// The source course 0001 with three iter rows (100 hours, as its duration), three
// tools rows and two answers.
void sorgente(FixtureCorsi& fx)
{
    fx.questionario({{"C", "VOCE UNO", 1, 1}, {"C", "VOCE DUE", 2, 2}});
    fx.inserisciCorso("0001");
    // Theory and practice add up to 50 + 30 + 20 = 100 hours, the duration of the fixture's
    // course. Change one row and the sum no longer matches it.
    for (const auto& [argomento, teoria, pratica] :
         {std::tuple{"PRIMO", 30, 20}, std::tuple{"SECONDO", 20, 10}, std::tuple{"TERZO", 10, 10}})
        fx.ambiente.esegui("INSERT INTO CorsiIter (NumDoma, TLR, SedeInteressata, Corso, GrupOpe, Operatore, "
                           "Argomento, Ore_Teo, Ore_Pra, Ore_FAD) VALUES (1, '0001', 7, '0001', 'D', 1203, ?, ?, ?, 0)",
                           {argomento, teoria, pratica});
    fx.inserisciStrumento("0001", "PC", 1);
    // A fractional quantity, so that a copy which rounded it would be noticed.
    fx.inserisciStrumento("0001", "PROIETTORE", 0.5);
    fx.inserisciStrumento("0001", "DISPENSE", 2);
    fx.inserisciRisposta("0001", 1, true);
    fx.inserisciRisposta("0001", 2, false);
}

const QString Duplicato = "MsgBox|Duplica Corso|Verifiche OK.\r\nCorso duplicato|64";
const QString NonDuplicato = "MsgBox|Duplicazione Corso|Corso non duplicato!|16";

} // namespace

class TestDuplicazioneCorso : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void prossimoProgre_data();
    void prossimoProgre();
    void codiceDellaCopia_data();
    void codiceDellaCopia();
    void copia();
    void sorgenteNonValida();
    void copiaRifiutataOltre9999();
    void guastoDuranteLaCopia();
};

// QtTest runs this after each data row as well, which keeps the boxes of one case out of the next
// one's checks.
void TestDuplicazioneCorso::cleanup()
{
    DialoghiScriptati::pulisci();
}

void TestDuplicazioneCorso::prossimoProgre_data()
{
    QTest::addColumn<QList<QVariantList>>("appoggio");  // Corso, TLR, SedeInteressata, Progre
    QTest::addColumn<qint64>("atteso");

    QTest::newRow("none: 1") << QList<QVariantList>() << qint64(1);
    QTest::newRow("after 1 and 2: 3") << QList<QVariantList>{{"0002", "0001", 7, 1}, {"0002", "0001", 7, 2}}
                                      << qint64(3);
    // The plan is not part of the key: a row of plan 0009 with number 4 still leads to 5.
    QTest::newRow("whatever the plan") << QList<QVariantList>{{"0002", "0009", 7, 4}} << qint64(5);
    // The 8 belongs to another course and the 9 to another seat, so neither counts and numbering
    // starts at 1.
    QTest::newRow("other courses and seats apart")
        << QList<QVariantList>{{"0003", "0001", 7, 8}, {"0002", "0001", 12, 9}} << qint64(1);
}

void TestDuplicazioneCorso::prossimoProgre()
{
    QFETCH(QList<QVariantList>, appoggio);
    QFETCH(qint64, atteso);
    FixtureCorsi fx;
    for (const QVariantList& r : appoggio)
        fx.ambiente.esegui("INSERT INTO CorsiStrum_App (NumDoma, Corso, TLR, SedeInteressata, Progre) "
                           "VALUES (1, ?, ?, ?, ?)",
                           r);

    // Only table and course are passed. The seat is not an argument, yet the rows of seat 12 must
    // be left out.
    QCOMPARE(ProssimoProgre("CorsiStrum_App", "0002"), atteso);
}

void TestDuplicazioneCorso::codiceDellaCopia_data()
{
    QTest::addColumn<int>("corsi");
    QTest::addColumn<QString>("copiato");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("one course") << 1 << "0001" << "0002";
    // The new code follows the highest one in use, not the one copied: copying 0003 among nine
    // courses gives 0010.
    QTest::newRow("after 0009, whatever is copied") << 9 << "0003" << "0010";
}

void TestDuplicazioneCorso::codiceDellaCopia()
{
    QFETCH(int, corsi);
    QFETCH(QString, copiato);
    QFETCH(QString, atteso);
    FixtureCorsi fx;
    for (int i = 1; i <= corsi; ++i)
        fx.inserisciCorso(codiceCorso(i));
    auto f = fx.apri();
    // The search starts from the first row, so the source is found wherever the form had placed
    // the recordset.
    f->rsQryCorsi().MoveFirst();
    QVERIFY(f->rsQryCorsi().Find("Corso", "=", copiato));
    // Moving the recordset does not by itself fill the form. The found course has to be shown
    // first, because the button copies the course on display.
    f->AggControl();

    const QStringList scatole = scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdDuplica")->click(); });

    QCOMPARE(scatole, QStringList{Duplicato});
    QCOMPARE(etichetta(*f, "lblCorso")->text(), atteso);
    QCOMPARE(fx.riga(atteso).value("DenCorso").toString(), "CORSO " + copiato);
    // A source without iter or tools rows is a valid case and gives a copy without them.
    QVERIFY(iter(atteso).isEmpty());
    QVERIFY(strumenti(atteso).isEmpty());
    QCOMPARE(righeInAppoggio(), 0);
}

// Every field as the form shows it, the answers, and the rows in their order; stale
// buffer rows under the new code are not copied.
void TestDuplicazioneCorso::copia()
{
    FixtureCorsi fx;
    sorgente(fx);
    // The leftover sits under 0002, the code the copy is about to receive. Had it been kept, the
    // iter rows of the two courses would differ below.
    fx.ambiente.esegui("INSERT INTO CorsiIter_App (NumDoma, TLR, SedeInteressata, Corso, Progre, Argomento) "
                       "VALUES (1, '0001', 7, '0002', 1, 'RIMASTO DA UNA COPIA INTERROTTA')");
    auto f = fx.apri();
    // The title is changed but not saved. Duplicating has to store it in the source as well, which
    // is why both rows are expected to carry it.
    box(*f, "txtDenCorso")->setText("DA COPIARE");

    const QStringList scatole = scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdDuplica")->click(); });

    QCOMPARE(scatole, QStringList{Duplicato});
    QVariantMap originale = fx.riga("0001");
    QVariantMap copia = fx.riga("0002");
    QCOMPARE(originale.value("DenCorso").toString(), QString("DA COPIARE"));
    // The code is the one column allowed to differ, so it is taken out and the rest of the two
    // rows must be equal.
    originale.remove("Corso");
    copia.remove("Corso");
    QCOMPARE(copia, originale);
    QCOMPARE(iter("0002"), iter("0001"));
    QCOMPARE(iter("0002").size(), 3);
    QCOMPARE(strumenti("0002"), strumenti("0001"));
    QCOMPARE(strumenti("0002").size(), 3);
    QCOMPARE(fx.risposte("0002"), (QMap<int, bool>{{1, true}, {2, false}}));
    QCOMPARE(righeInAppoggio(), 0);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0002"));
    QCOMPARE(Stato::CorsoCorrente, QString("0002"));
    QVERIFY(!f->InInserimento);
    // The copy is the last of two courses, so cmdNext and cmdLast are missing from the list.
    QCOMPARE(comandiAbilitati(*f), QStringList({"cmdInserisci", "cmdSalva", "cmdElimina", "cmdDuplica", "cmdStampa",
                                                "cmdAiuto", "cmdEsci", "cmdFirst", "cmdPrevious", "cmdVai"}));
    // The form's own recordsets must have moved to the copy too, with three rows each.
    QCOMPARE(DE().rs("CorsiIter").RecordCount(), 3);
    QCOMPARE(DE().rs("CorsiStrum").RecordCount(), 3);
}

void TestDuplicazioneCorso::sorgenteNonValida()
{
    FixtureCorsi fx;
    sorgente(fx);
    auto f = fx.apri();
    // The rule is broken in the form only, while the stored row stays valid: the check must work
    // on what is shown, and it must stop before a second course is written.
    box(*f, "txtDenCorso")->clear();

    const QStringList scatole = scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdDuplica")->click(); });

    QCOMPARE(scatole, QStringList({"MsgBox|Verifica dati|Inserire la DENOMINAZIONE del corso|16"}));
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    QVERIFY(!f->InInserimento);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0001"));
}

// The seat's last code is taken: nothing is written, the form stays in insert mode with
// the source's values.
void TestDuplicazioneCorso::copiaRifiutataOltre9999()
{
    FixtureCorsi fx;
    fx.inserisciCorso("9999");
    // 60 + 40 hours match the fixture's duration of 100, so the source passes the checks and the
    // refusal comes from the code alone.
    fx.inserisciIter("9999", 60, 40, 0);
    auto f = fx.apri();

    const QStringList scatole = scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdDuplica")->click(); });

    QCOMPARE(scatole, QStringList{NonDuplicato});
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiIter"), 1);
    QCOMPARE(righeInAppoggio(), 0);
    // Unlike a source that breaks a rule, a refused code leaves the form in insert mode, with no
    // code in the label and only Save, Help and Exit enabled.
    QVERIFY(f->InInserimento);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString(" ---- "));
    QCOMPARE(box(*f, "txtDenCorso")->text(), QString("CORSO 9999"));
    QCOMPARE(comandiAbilitati(*f), QStringList({"cmdSalva", "cmdAiuto", "cmdEsci"}));
}

void TestDuplicazioneCorso::guastoDuranteLaCopia()
{
    FixtureCorsi fx;
    sorgente(fx);
    // The trigger aborts the third tools row of a course, when two are already in. RAISE(ABORT)
    // undoes that one statement only, so the rows copied before it disappear only if the
    // surrounding transaction is rolled back. It is created after sorgente, whose own three
    // inserts would otherwise fail.
    fx.ambiente.esegui("CREATE TEMP TRIGGER TerzoStrumento BEFORE INSERT ON CorsiStrum "
                       "WHEN (SELECT COUNT(*) FROM CorsiStrum WHERE Corso = NEW.Corso) = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'guasto di prova'); END");
    auto f = fx.apri();
    const QVariantMap prima = fx.riga("0001");

    const QStringList scatole = scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdDuplica")->click(); });

    QCOMPARE(scatole.size(), 1);
    // Only the start and the end of the message are compared, so the error number in between is
    // left open.
    QVERIFY2(scatole.first().startsWith("MsgBox|cmdDuplica_Click - Duplicazione Corso|Errore "), qPrintable(scatole.first()));
    QVERIFY2(scatole.first().endsWith("(un valore già presente, obbligatorio o non ammesso).\n\ndurante la duplicazione "
                                      "del corso|16"),
             qPrintable(scatole.first()));
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    QCOMPARE(fx.riga("0001"), prima);
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiIter WHERE Corso <> '0001'"), 0);
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiStrum WHERE Corso <> '0001'"), 0);
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM ValoriChk WHERE Corso <> '0001'"), 0);
    QCOMPARE(righeInAppoggio(), 0);
    // A failed copy must leave no transaction open, and the course recordset is expected to be
    // closed afterwards.
    QVERIFY(!CorsiDB().inTransazione());
    QVERIFY(!DE().rs("QryCorsi").aperto());
}

QTEST_MAIN(TestDuplicazioneCorso)
#include "tst_duplicazionecorso.moc"
