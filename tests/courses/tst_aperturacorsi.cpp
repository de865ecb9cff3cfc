// The course form from the main menu: what it shows and offers when it opens (no
// course, one, three, an application printed in final form), and its ways out, which
// leave the course list closed and unfiltered.
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {

const QString Nessuno = "MsgBox|Corsi proposti| Nessun corso \r\n Vuoi inserirne uno ? |68";
const QString Stampata =
    "MsgBox|Sezione 3 - Corsi|Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati|48";
const QString Modificati = "MsgBox|Corsi proposti|Sono stati modificati uno o più dati del corso\r\nSalvare le modifiche ?|67";

enum class Uscita { Esci, Escape, Chiusura };

} // namespace

Q_DECLARE_METATYPE(Uscita)

class TestAperturaCorsi : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void apertura_data();
    void apertura();
    void uscita_data();
    void uscita();
    void chiusuraDaCodiceChiudeIlCursore();
    void domandaStampataEsceSenzaScrivere();
};

void TestAperturaCorsi::cleanup()
{
    Stato::DomandaStampataCorrente = false;
    DialoghiScriptati::pulisci();
}

void TestAperturaCorsi::apertura_data()
{
    QTest::addColumn<int>("corsi");
    QTest::addColumn<bool>("stampata");
    QTest::addColumn<QStringList>("scatole");
    QTest::addColumn<QString>("corso");
    QTest::addColumn<QStringList>("comandi");
    QTest::addColumn<bool>("campi");

    QTest::newRow("no course: the offer, answered No")
        << 0 << false << QStringList{Nessuno} << " ---- " << QStringList{"cmdInserisci", "cmdAiuto", "cmdEsci"} << false;
    QTest::newRow("one course: no move")
        << 1 << false << QStringList() << "0001"
        << QStringList{"cmdInserisci", "cmdSalva", "cmdElimina", "cmdDuplica", "cmdStampa", "cmdAiuto", "cmdEsci"}
        << true;
    QTest::newRow("three courses: on the first")
        << 3 << false << QStringList() << "0001"
        << QStringList{"cmdInserisci", "cmdSalva", "cmdElimina", "cmdDuplica", "cmdStampa", "cmdAiuto", "cmdEsci",
                       "cmdNext", "cmdLast", "cmdVai"}
        << true;
    QTest::newRow("printed, two courses: read-only")
        << 2 << true << QStringList{Stampata} << "0001"
        << QStringList{"cmdStampa", "cmdAiuto", "cmdEsci", "cmdNext", "cmdLast", "cmdVai"} << false;
    QTest::newRow("printed, no course: no offer, no print")
        << 0 << true << QStringList{Stampata} << " ---- " << QStringList{"cmdAiuto", "cmdEsci"} << false;
}

void TestAperturaCorsi::apertura()
{
    QFETCH(int, corsi);
    QFETCH(bool, stampata);
    QFETCH(QStringList, scatole);
    QFETCH(QString, corso);
    QFETCH(QStringList, comandi);
    QFETCH(bool, campi);
    FixtureCorsi fx;
    fx.questionario({{"C", "VOCE DEL QUESTIONARIO", 1, 2}});
    for (int i = 1; i <= corsi; ++i)
        fx.inserisciCorso(codiceCorso(i));
    Stato::DomandaStampataCorrente = stampata;
    for (int i = 0; i < scatole.size(); ++i)
        DialoghiScriptati::accoda(scatole.at(i) == Nessuno ? vbNo : vbOK);

    bool visto = false;
    fx.dalMenu("7", [&](Corsi& f) {
        visto = true;
        QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
        QCOMPARE(etichetta(f, "lblCorso")->text(), corso);
        QCOMPARE(comandiAbilitati(f), comandi);
        QCOMPARE(schede(f)->currentIndex(), 0);
        // The pages built later take the state the opening set.
        portaAvanti(f, SchedaTesti);
        portaAvanti(f, SchedaRighe);
        for (const char* campo : {"txtDenCorso", "chkIF_1", "cmbDest", "cmbArea", "cmbSottoArea", "cmbFinalita",
                                  "txtDurataOre", "GrdIter", "cmdInsIter", "ChkTipoC_0"})
            QVERIFY2(c<QWidget>(f, campo)->isEnabled() == campi, campo);
        QVERIFY(!lista(f, "cmbAsse")->isEnabled());
        // On a printed application the long texts are read through their buttons.
        for (const char* vedi : {"cmdViewA", "cmdViewB", "cmdViewC"}) {
            QCOMPARE(!pulsante(f, vedi)->isHidden(), stampata);
            QCOMPARE(pulsante(f, vedi)->isEnabled(), stampata);
        }
        pulsante(f, "cmdEsci")->click();
        QVERIFY(!f.isVisible());
    });
    QVERIFY(visto);
    QVERIFY(!DE().rs("QryCorsi").aperto());
}

void TestAperturaCorsi::uscita_data()
{
    QTest::addColumn<QVariantMap>("memorizzato");
    QTest::addColumn<QString>("titolo");  // typed into the course name; "" for none
    QTest::addColumn<Uscita>("uscita");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QStringList>("scatole");
    QTest::addColumn<bool>("chiuso");
    QTest::addColumn<QString>("denominazione");  // the stored name afterwards

    const QVariantMap valido;
    QTest::newRow("unchanged and valid: closes") << valido << "" << Uscita::Esci << QList<int>() << QStringList()
                                                  << true << "CORSO 0001";
    QTest::newRow("unchanged, breaking a rule: stays")
        << QVariantMap{{"DenCorso", ""}} << "" << Uscita::Esci << QList<int>{vbOK}
        << QStringList{"MsgBox|Verifica dati|Inserire la DENOMINAZIONE del corso|16"} << false << "";
    QTest::newRow("changed, Yes: stored") << valido << "NUOVO TITOLO" << Uscita::Esci << QList<int>{vbYes}
                                          << QStringList{Modificati} << true << "NUOVO TITOLO";
    QTest::newRow("changed, No: not stored") << valido << "NUOVO TITOLO" << Uscita::Esci << QList<int>{vbNo}
                                             << QStringList{Modificati} << true << "CORSO 0001";
    QTest::newRow("changed, Cancel: stays") << valido << "NUOVO TITOLO" << Uscita::Esci << QList<int>{vbCancel}
                                            << QStringList{Modificati} << false << "CORSO 0001";
    QTest::newRow("Escape asks as Esci") << valido << "NUOVO TITOLO" << Uscita::Escape << QList<int>{vbCancel}
                                         << QStringList{Modificati} << false << "CORSO 0001";
    QTest::newRow("the close box asks as Esci") << valido << "NUOVO TITOLO" << Uscita::Chiusura << QList<int>{vbNo}
                                                << QStringList{Modificati} << true << "CORSO 0001";
    QTest::newRow("Escape on an unchanged course closes") << valido << "" << Uscita::Escape << QList<int>()
                                                          << QStringList() << true << "CORSO 0001";
}

void TestAperturaCorsi::uscita()
{
    QFETCH(QVariantMap, memorizzato);
    QFETCH(QString, titolo);
    QFETCH(Uscita, uscita);
    QFETCH(QList<int>, risposte);
    QFETCH(QStringList, scatole);
    QFETCH(bool, chiuso);
    QFETCH(QString, denominazione);
    FixtureCorsi fx;
    fx.inserisciCorso("0001", memorizzato);

    fx.dalMenu("7", [&](Corsi& f) {
        if (!titolo.isEmpty())
            box(f, "txtDenCorso")->setText(titolo);
        for (int r : risposte)
            DialoghiScriptati::accoda(r);
        switch (uscita) {
        case Uscita::Esci: pulsante(f, "cmdEsci")->click(); break;
        case Uscita::Escape: QTest::keyClick(&f, Qt::Key_Escape); break;
        case Uscita::Chiusura: f.close(); break;
        }
        QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
        QCOMPARE(f.isVisible(), !chiuso);
        if (!chiuso && !titolo.isEmpty())
            QCOMPARE(box(f, "txtDenCorso")->text(), titolo);
    });

    QCOMPARE(fx.riga("0001").value("DenCorso").toString(), denominazione);
    if (chiuso) {
        QVERIFY(!DE().rs("QryCorsi").aperto());
        QVERIFY(DE().rs("QryCorsi").Filter().isEmpty());
        QVERIFY(!DE().rs("CorsiIter").aperto());
        QVERIFY(DE().rs("CorsiStrum").Filter().isEmpty());
    }
}

// However the form is closed, the course list does not stay open and filtered on the seat.
void TestAperturaCorsi::chiusuraDaCodiceChiudeIlCursore()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    QVERIFY(DE().rs("QryCorsi").aperto());

    f->done(QDialog::Accepted);

    QVERIFY(!DE().rs("QryCorsi").aperto());
    QVERIFY(DE().rs("QryCorsi").Filter().isEmpty());
}

// A printed application's form writes nothing: "Esci" after a change leaves at once.
void TestAperturaCorsi::domandaStampataEsceSenzaScrivere()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    Stato::DomandaStampataCorrente = true;
    DialoghiScriptati::accoda(vbOK);
    const QVariantMap prima = fx.riga("0001");

    fx.dalMenu("7", [&](Corsi& f) {
        box(f, "txtDenCorso")->setText("CAMBIATO SENZA POTERLO SALVARE");
        pulsante(f, "cmdEsci")->click();
        QVERIFY(!f.isVisible());
    });

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), QStringList{Stampata});
    QCOMPARE(fx.riga("0001"), prima);
}

QTEST_MAIN(TestAperturaCorsi)
#include "tst_aperturacorsi.moc"
