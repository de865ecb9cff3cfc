// The seat picker, the way from the main menu into the course form: the operator's
// seats and the default one, a seat without a course form, the seat handed over, and
// the way back to the menu when the course form closes.
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "SelComp.h"
#include "Stato.h"

#include <QApplication>
#include <QtTest>

class TestSelComp : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void sediDellOperatore();
    void sedeConsegnataAlModulo();
    void operatoreSenzaSedi();
    void pianiDiversi();
};

void TestSelComp::cleanup()
{
    DialoghiScriptati::pulisci();
}

// The seats of the application's operator by code, the lowest first, whatever order
// the table holds them in; a long name cut to 35 characters.
void TestSelComp::sediDellOperatore()
{
    FixtureCorsi fx;
    fx.ambiente.esegui("UPDATE CorsiCompo SET Denominazione = ? WHERE Componente = 12",
                       {"SEDE OPERATIVA DI UN NOME MOLTO LUNGO, 40"});
    SelComp picker;

    QCOMPARE(voci(lista(picker, "cmbCompo")),
             QStringList({"7 - SEDE LEGALE - SL - VIA ROMA 1", "12 - SEDE OPERATIVA DI UN NOME MOLTO LUN - SO - VIA VERDI 3"}));
    QCOMPARE(lista(picker, "cmbCompo")->currentText(), QString("7 - SEDE LEGALE - SL - VIA ROMA 1"));
    QVERIFY(lista(picker, "cmbCompo")->isEnabled());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// Confirming a seat hands it to the course form; closing the course form closes the
// picker too, and the menu has control again.
void TestSelComp::sedeConsegnataAlModulo()
{
    FixtureCorsi fx;
    QString sede;
    QString filtro;
    // The seat has no course: the form offers one, answered No.
    DialoghiScriptati::accoda(vbNo);
    fx.dalMenu("12", [&](Corsi& f) {
        sede = Stato::ComponenteSelezionato;
        filtro = Stato::FiltroCorsi;
        pulsante(f, "cmdEsci")->click();
    });

    QCOMPARE(sede, QString("12"));
    QCOMPARE(filtro, QString("NumDoma=1 AND SedeInteressata=12"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<SelComp*>(w) && !qobject_cast<Corsi*>(w), w->metaObject()->className());
}

void TestSelComp::operatoreSenzaSedi()
{
    FixtureCorsi fx;
    fx.ambiente.esegui("DELETE FROM CorsiCompo WHERE GrupOpe = 'D' AND Operatore = 1203");
    fx.inserisciCorso("0001");
    RegistraFinestreCorsi();
    Main menu;
    menu.Form_Load();
    menu.Form_Activate();

    const QStringList scatole =
        scatoleDi({{"MsgBox", "", "", 0}}, [&] { c<QAbstractButton>(menu, "cmdCorsi")->click(); });

    QCOMPARE(scatole,
             QStringList({"MsgBox|Selezione componente|ANOMALIA: Non è presente la sede legale dell'operatore|16"}));
    QVERIFY(!DE().rs("QryCorsi").aperto());
    RegistraFinestraMenu(PulsanteMenu::cmdCorsi, {});
}

// The course rows and their child rows must share one plan code.
void TestSelComp::pianiDiversi()
{
    FixtureCorsi fx;
    Stato::TLRSelezionato = "0002";
    DialoghiScriptati::accoda(vbCancel);

    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, SelComp());

    QCOMPARE(DialoghiScriptati::ultima().titolo, QString("Form_Load"));
    QVERIFY(DialoghiScriptati::ultima().testo.startsWith("Errore 5\n"));
}

QTEST_MAIN(TestSelComp)
#include "tst_selcomp.moc"
