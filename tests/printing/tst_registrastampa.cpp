// The printing as the main menu reaches it: the draft-print button runs the completeness
// check and opens the print dialog; the print-test button opens the advice window.
#include "Ambiente.h"
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "DomandaDiProva.h"
#include "FinestraModale.h"
#include "Main.h"
#include "MsgBox.h"
#include "RegistraStampa.h"
#include "StBozza.h"
#include "Stato.h"
#include "frmNOTEstampa.h"

#include <QAbstractButton>
#include <QtTest>

class TestRegistraStampa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void bozzaDalMenu();
    void bozzaIncompleta();
    void provaDiStampaDalMenu();

private:
    // The name must be that of an existing button, as findChild gives null for an unknown one and
    // the result is used unchecked. click() runs the button's slots before it returns, so a test
    // prepares its answers first.
    void clicca(const QString& nome) { FormMain().findChild<QAbstractButton*>(nome)->click(); }

    std::unique_ptr<Ambiente> amb_;
};

void TestRegistraStampa::initTestCase()
{
    // Done once for the whole class: cleanup leaves the registration in place for the next test.
    RegistraStampa();
}

// A complete application of an operator with its legal seat.
void TestRegistraStampa::init()
{
    amb_ = std::make_unique<Ambiente>();
    preparaDomanda(*amb_);
    amb_->esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES ('A', 123, 9, 'SL')");
    amb_->esegui("UPDATE Domande SET Corrispondenza = 1, LegNome = 'M', LegComNasc = 'T', DenominazioneSL = 'S', "
                 "Riferimento = 'R', Tel = '1' WHERE NumDoma = 45");
    inserisciSede(*amb_, 1);
    inserisciCorso(*amb_, 1, "0001");
    // With no WHERE, this fills whatever courses exist, so it must follow inserisciCorso; run
    // earlier it would change no row.
    amb_->esegui("UPDATE CorsiProp SET a11_ParamA1 = 1, a11_Ore = 1, a11_ParamC1 = 1, Spesa1_10euro = 0");
    amb_->esegui("INSERT INTO ParamTLR (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('0', 0, 1000)");
}

void TestRegistraStampa::cleanup()
{
    // The main form goes while the environment still exists; amb_ is released last.
    ScaricaMain();
    amb_.reset();
}

void TestRegistraStampa::bozzaDalMenu()
{
    bool aperta = false;
    quandoAppare<StBozza>([&](StBozza& d) {
        // Set before the comparison, because a failing QCOMPARE leaves the lambda at once; the
        // flag then still tells that the dialog appeared.
        aperta = true;
        QCOMPARE(d.windowTitle(), "Stampa Bozza");
        pulsante(d, "cmdAnnSt")->click();
    });
    clicca("cmdStBozza");
    QVERIFY(aperta);
    QCOMPARE(Stato::TitoloStampa, "Stampa Bozza");
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The check refuses: no print dialog.
void TestRegistraStampa::bozzaIncompleta()
{
    // One missing value is enough: init filled Tel with '1', and the other fields stay complete.
    amb_->esegui("UPDATE Domande SET Tel = NULL");
    DialoghiScriptati::accoda(vbOK);
    clicca("cmdStBozza");
    QCOMPARE(DialoghiScriptati::ultima().titolo, "Stampa non disponibile");
    // An empty queue shows that the single prepared answer was used, so the refusal did show its
    // box.
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
}

void TestRegistraStampa::provaDiStampaDalMenu()
{
    bool aperta = false;
    quandoAppare<frmNOTEstampa>([&](frmNOTEstampa& f) {
        aperta = true;
        pulsante(f, "cmdEsci")->click();
    });
    clicca("cmdProvaStampa");
    // Without this check the test would pass even if the window never appeared, since the lambda
    // would simply not run.
    QVERIFY(aperta);
}

QTEST_MAIN(TestRegistraStampa)
#include "tst_registrastampa.moc"
