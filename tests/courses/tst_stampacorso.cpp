// "Stampa Bozza del Corso": without a printing registered the function is not available
// and nothing is stored; with one, it gets the course shown, the list's order and the
// form's own routines to validate, store and show the course again.
#include "AggancioStampaCorso.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Recordset.h"

#include <QtTest>

class TestStampaCorso : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void nonDisponibile();
    void stampaRegistrata_data();
    void stampaRegistrata();
};

void TestStampaCorso::cleanup()
{
    RegistraStampaBozzaCorso({});
    DialoghiScriptati::pulisci();
}

void TestStampaCorso::nonDisponibile()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    const QVariantMap prima = fx.riga("0001");
    box(*f, "txtDenCorso")->setText("CAMBIATO");

    const QStringList scatole = scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdStampa")->click(); });

    QCOMPARE(scatole, QStringList("MsgBox|" + TitoloProgramma()
                                  + "|Funzione non disponibile in questa versione del programma.|64"));
    QCOMPARE(fx.riga("0001"), prima);
}

void TestStampaCorso::stampaRegistrata_data()
{
    QTest::addColumn<QString>("denominazione");
    QTest::addColumn<QStringList>("scatole");
    QTest::addColumn<QString>("memorizzata");

    QTest::newRow("valid: stored") << "CAMBIATO" << QStringList() << "CAMBIATO";
    QTest::newRow("invalid: its message, nothing stored")
        << "" << QStringList("MsgBox|Verifica dati|Inserire la DENOMINAZIONE del corso|16") << "CORSO 0002";
}

// The hook does what the printing does: validate, store, then show the list's current
// row (here the seat's first course) again.
void TestStampaCorso::stampaRegistrata()
{
    QFETCH(QString, denominazione);
    QFETCH(QStringList, scatole);
    QFETCH(QString, memorizzata);
    FixtureCorsi fx;
    for (const char* codice : {"0001", "0002", "0003"})
        fx.inserisciCorso(codice);
    auto f = fx.apri();
    pulsante(*f, "cmdNext")->click();
    box(*f, "txtDenCorso")->setText(denominazione);
    QStringList ricevuto;
    RegistraStampaBozzaCorso([&](const CorsoDaStampare& corso) {
        ricevuto = {corso.Corso, corso.Ordine};
        if (!corso.VerifCorso())
            return;
        corso.AggQuery();
        DE().rs("QryCorsi").MoveFirst();
        corso.AggControl();
    });

    QCOMPARE(scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdStampa")->click(); }), scatole);

    QCOMPARE(ricevuto, QStringList({"0002", "NumDoma,SedeInteressata,Corso"}));
    QCOMPARE(fx.riga("0002").value("DenCorso").toString(), memorizzata);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString(scatole.isEmpty() ? "0001" : "0002"));
}

QTEST_MAIN(TestStampaCorso)
#include "tst_stampacorso.moc"
