// The attachment checklist: its ten flags shown and stored, the close box storing
// nothing, the printed application, a failed store, and the menu's wait panel that
// the window hides.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "FinestraModale.h"
#include "FinestrePromotori.h"
#include "Main.h"
#include "MsgBox.h"
#include "Sezione11Prova.h"
#include "frmRiepDomanda.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace Sezione11Prova;

namespace {

const QVariantMap Spuntati = {{"Allega_2", 1}, {"Allega_7", 1}, {"Allega_10", 1}};

QList<bool> caselle(const QWidget& f)
{
    QList<bool> spuntate;
    for (int i = 1; i <= 10; ++i)
        spuntate << spunta(f, "chk" + QString::number(i))->isChecked();
    return spuntate;
}

QList<qlonglong> memorizzati()
{
    const QVariantMap riga = domanda();
    QList<qlonglong> valori;
    for (int i = 1; i <= 10; ++i)
        valori << riga["Allega_" + QString::number(i)].toLongLong();
    return valori;
}

const QList<bool> SpuntatiMostrati = {false, true, false, false, false, false, true, false, false, true};

} // namespace

class TestAllegati : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void giroCompleto();
    void chiusuraSenzaSalvare();
    void domandaStampata();
    void salvataggioFallito();
    void dalMenuPannelliNascosti_data();
    void dalMenuPannelliNascosti();

private:
    frmRiepDomanda& apri(bool stampata = false);

    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmRiepDomanda> f_;
};

void TestAllegati::init()
{
    a_ = std::make_unique<Ambiente>();
}

void TestAllegati::cleanup()
{
    f_.reset();
    ScaricaMain();
    for (PulsanteMenu p : {PulsanteMenu::cmdPianoArea, PulsanteMenu::cmdAllega, PulsanteMenu::cmdSoggPromotori})
        RegistraFinestraMenu(p, {});
    a_.reset();
}

frmRiepDomanda& TestAllegati::apri(bool stampata)
{
    prepara(*a_, Spuntati);
    rendiCorrente(NumDoma, stampata);
    if (stampata)
        DialoghiScriptati::accoda(vbOK);
    f_ = mostra<frmRiepDomanda>();
    return *f_;
}

// "Ok" stores a ticked box as true and any other as false, and closes; only the ten
// flags change.
void TestAllegati::giroCompleto()
{
    frmRiepDomanda& f = apri();
    QCOMPARE(caselle(f), SpuntatiMostrati);
    QCOMPARE(controllo<QLabel>(f, "lblProposta")->text(), QStringLiteral("900"));
    QVariantMap prima = domanda();
    spunta(f, "chk1")->setChecked(true);
    spunta(f, "chk2")->setChecked(false);
    spunta(f, "chk10")->setCheckState(Qt::PartiallyChecked);
    pulsante(f, "cmdConferma")->click();
    QVERIFY(!f.isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(memorizzati(), (QList<qlonglong>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    QVariantMap dopo = domanda();
    for (int i = 1; i <= 10; ++i) {
        prima.remove("Allega_" + QString::number(i));
        dopo.remove("Allega_" + QString::number(i));
    }
    QCOMPARE(dopo, prima);
    QVERIFY(!DE().rs("QryDomande").aperto());
    QVERIFY(DE().rs("QryDomande").Filter().isEmpty());
}

void TestAllegati::chiusuraSenzaSalvare()
{
    frmRiepDomanda& f = apri();
    const QVariantMap prima = domanda();
    spunta(f, "chk1")->setChecked(true);
    spunta(f, "chk2")->setChecked(false);
    f.close();
    QVERIFY(!f.isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(domanda(), prima);
    QVERIFY(!DE().rs("QryDomande").aperto());
}

// The warning, ten disabled boxes with the stored flags; "Ok" writes them back as
// they were and closes.
void TestAllegati::domandaStampata()
{
    frmRiepDomanda& f = apri(true);
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati",
                               "Riepilogo dati della Proposta", vbExclamation}}));
    QCOMPARE(caselle(f), SpuntatiMostrati);
    for (int i = 1; i <= 10; ++i)
        QVERIFY(!spunta(f, "chk" + QString::number(i))->isEnabled());
    const QVariantMap prima = domanda();
    pulsante(f, "cmdConferma")->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(domanda(), prima);
}

// The row deleted elsewhere: the error under the window's title, nothing inserted, and
// the window stays open for another try or the close box.
void TestAllegati::salvataggioFallito()
{
    frmRiepDomanda& f = apri();
    CorsiDB().Execute("DELETE FROM Domande");
    spunta(f, "chk1")->setChecked(true);
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdConferma")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox",
                               "Errore " + QString::number(ErrRigaNonTrovata) + "\n"
                                   + ErroreStandard(ErrRigaNonTrovata).Description(),
                               "Riepilogo dati della domanda (schede allegate)", vbCritical}}));
    QVERIFY(f.isVisible());
    QCOMPARE(CorsiDB().Scalare("SELECT COUNT(*) FROM Domande").toInt(), 0);
    f.close();
    QVERIFY(!DE().rs("QryDomande").aperto());
}

void TestAllegati::dalMenuPannelliNascosti_data()
{
    QTest::addColumn<bool>("conOk");
    QTest::newRow("Ok") << true;
    QTest::newRow("chiusura della finestra") << false;
}

// The menu shows its wait panel before it opens the window modally; the window hides
// it and the progress bar, and they stay hidden after it closes.
void TestAllegati::dalMenuPannelliNascosti()
{
    QFETCH(bool, conOk);
    prepara(*a_, Spuntati);
    SalvaVarINI();
    RegistraFinestrePromotori();
    Main& menu = FormMain();
    menu.Form_Activate();
    controllo<QProgressBar>(menu, "PB1")->show();
    DialoghiScriptati::pulisci();
    bool nascosti = false;
    quandoAppare<frmRiepDomanda>([&](frmRiepDomanda& f) {
        nascosti = QTest::qWaitForWindowActive(&f) && f.isModal()
                   && controllo<QFrame>(menu, "panel_Attesa")->isHidden()
                   && controllo<QProgressBar>(menu, "PB1")->isHidden();
        if (conOk)
            pulsante(f, "cmdConferma")->click();
        else
            f.close();
    });
    controllo<QAbstractButton>(menu, "cmdAllega")->click();
    QVERIFY(nascosti);
    QVERIFY(controllo<QFrame>(menu, "panel_Attesa")->isHidden());
    QVERIFY(controllo<QProgressBar>(menu, "PB1")->isHidden());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

QTEST_MAIN(TestAllegati)
#include "tst_allegati.moc"
