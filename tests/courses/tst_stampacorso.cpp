// "Stampa Bozza del Corso": without a printing registered the function is not available
// and nothing is stored; with one, it gets the course shown, the list's order and the
// form's own routines to validate, store and show the course again. With the program's
// printing, a store that stores nothing prints nothing, and the course printed is the
// one the user chose, shown again with the boxes the user ticked.
#include "AggancioStampaCorso.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "ScatoleAccesso.h"
#include "ScritturaAltrui.h"
#include "StampaCorsoDelForm.h"
#include "StampaInCorso.h"
#include "Stato.h"

#include <QDir>
#include <QtTest>

namespace {

const QString Effettuata = "MsgBox|Stampa Corso|Stampa Bozza del Corso effettuata.|64";
const QString Reinserito = "MsgBox|Accesso concorrente|Corso reinserito.|64";
const QString Reinserire = "MsgBox|Accesso concorrente|Il record che si sta cercando di aggiornare è stato "
                           "cancellato da un altro operatore.\nReinserire il record?|52";

QString creato(const QString& corso)
{
    Stato::CorsoCorrente = corso;
    return "MsgBox|stampa in PDF|E' stato creato il file " + FileCorsoPDF() + ".|64";
}

// The draft PDFs in the program folder.
QStringList pdfDeiCorsi()
{
    return QDir(Stato::CartellaProgramma).entryList({"*-Corso*.pdf"}, QDir::Files);
}

// The seat's courses 0001, 0002 and 0003 with the form on 0002, its title typed over,
// and the program's printing in place.
std::unique_ptr<Corsi> suSecondoCorso(FixtureCorsi& fx)
{
    fx.ambiente.copiaModelliStampa();
    for (const char* codice : {"0001", "0002", "0003"})
        fx.inserisciCorso(codice);
    auto f = fx.apri();
    rendiAttivo(*f);
    pulsante(*f, "cmdNext")->click();
    box(*f, "txtDenCorso")->setText("TITOLO DI QUESTA POSTAZIONE");
    RegistraStampaBozzaCorso(StampaBozzaDelCorso);
    return f;
}

} // namespace

class TestStampaCorso : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void nonDisponibile();
    void stampaRegistrata_data();
    void stampaRegistrata();
    void corsoEliminatoAltrove_data();
    void corsoEliminatoAltrove();
    void eliminatoDuranteLaStampa();
    void baseDatiOccupata();
    void spuntaConservata();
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
        ricevuto = {corso.Corso(), corso.Ordine};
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

void TestStampaCorso::corsoEliminatoAltrove_data()
{
    QTest::addColumn<int>("risposta");
    QTest::addColumn<QString>("mostrato");
    QTest::newRow("No: the first course shown, nothing printed") << vbNo << "0001";
    QTest::newRow("Yes: stored again and printed") << vbYes << "0002";
}

// Another workstation deletes the course shown before the button is pressed: the
// question of the store decides, and no other course is printed or offered for deletion.
void TestStampaCorso::corsoEliminatoAltrove()
{
    QFETCH(int, risposta);
    QFETCH(QString, mostrato);
    const bool reinserito = risposta == vbYes;
    FixtureCorsi fx;
    auto f = suSecondoCorso(fx);
    const QVariantMap primo = fx.riga("0001");
    CorsiDB().Execute("DELETE FROM CorsiProp WHERE Corso = '0002'");
    const QStringList scatole =
        reinserito ? QStringList{Reinserire, Reinserito, creato("0002"), Effettuata} : QStringList{Reinserire};
    DialoghiScriptati::accoda(risposta);
    for (int i = 1; i < scatole.size(); ++i)
        DialoghiScriptati::accoda(vbOK);

    pulsante(*f, "cmdStampa")->click();

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
    QCOMPARE(pdfDeiCorsi(), reinserito ? QStringList{QFileInfo(FileCorsoPDF()).fileName()} : QStringList());
    QVERIFY(f->isVisible());
    QCOMPARE(etichetta(*f, "lblCorso")->text(), mostrato);
    QCOMPARE(fx.riga("0001"), primo);
    QCOMPARE(fx.riga("0002").value("DenCorso").toString(),
             reinserito ? QString("TITOLO DI QUESTA POSTAZIONE") : QString());
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiProp"), reinserito ? 3 : 2);
}

// Gone once it was printed: the seat's first course is shown in its place.
void TestStampaCorso::eliminatoDuranteLaStampa()
{
    FixtureCorsi fx;
    auto f = suSecondoCorso(fx);
    const QVariantMap primo = fx.riga("0001");
    DialoghiScriptati::accoda(vbOK, [] { CorsiDB().Execute("DELETE FROM CorsiProp WHERE Corso = '0002'"); });
    DialoghiScriptati::accoda(vbOK);

    pulsante(*f, "cmdStampa")->click();

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), (QStringList{creato("0002"), Effettuata}));
    QVERIFY(f->isVisible());
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0001"));
    QCOMPARE(box(*f, "txtDenCorso")->text(), QString("CORSO 0001"));
    QCOMPARE(fx.riga("0001"), primo);
}

// The store meets the database held by another workstation and is cancelled: nothing
// stored, nothing printed, no word of a print, and the title typed stays.
void TestStampaCorso::baseDatiOccupata()
{
    FixtureCorsi fx;
    fx.ambiente.apriDBCondiviso();
    auto f = suSecondoCorso(fx);
    const QVariantMap prima = fx.riga("0002");
    ScritturaAltrui altra;
    DialoghiScriptati::accoda(vbCancel);

    pulsante(*f, "cmdStampa")->click();

    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QVERIFY2(BoxBaseDatiOccupata(DialoghiScriptati::ultima()), qPrintable(DialoghiScriptati::ultima().testo));
    QCOMPARE(pdfDeiCorsi(), QStringList());
    QVERIFY(f->isVisible());
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0002"));
    QCOMPARE(box(*f, "txtDenCorso")->text(), QString("TITOLO DI QUESTA POSTAZIONE"));
    QCOMPARE(fx.riga("0002"), prima);
}

// The print stores the course, not its answers: the box ticked before it stays ticked,
// and the answer is still to be stored.
void TestStampaCorso::spuntaConservata()
{
    FixtureCorsi fx;
    fx.questionario({{"C", "PRIMA DOMANDA", "1", 11}, {"C", "SECONDA DOMANDA", "2", 12}});
    auto f = suSecondoCorso(fx);
    spunta(*f, "ChkTipoC_0")->click();
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);

    pulsante(*f, "cmdStampa")->click();

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), (QStringList{creato("0002"), Effettuata}));
    QVERIFY(spunta(*f, "ChkTipoC_0")->isChecked());
    QVERIFY(!spunta(*f, "ChkTipoC_1")->isChecked());
    QCOMPARE(fx.risposte("0002"), (QMap<int, bool>{}));
    QCOMPARE(fx.riga("0002").value("DenCorso").toString(), QString("TITOLO DI QUESTA POSTAZIONE"));
}

QTEST_MAIN(TestStampaCorso)
#include "tst_stampacorso.moc"
