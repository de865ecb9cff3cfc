// Section 1.4's window: what it shows of the legal seat, the moves among the legal
// seats with their button states, an operator without a legal seat, the printed
// application, a seat abroad, the seat picker's ways back, and the window opened from
// section 1.1.
#include "Controlli.h"
#include "Componen.h"
#include "DialoghiScriptati.h"
#include "FinestraModale.h"
#include "FinestreSoggettoProponente.h"
#include "FrmEleSedi.h"
#include "Main.h"
#include "MsgBox.h"
#include "Operator.h"
#include "SediProva.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace SediProva;

namespace {

// cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdVai: "1" enabled, "0" disabled.
QString pulsanti(const QWidget& f)
{
    QString stato;
    for (const char* nome : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"})
        stato += pulsante(f, nome)->isEnabled() ? '1' : '0';
    return stato;
}

const QString Primo = "00111";
const QString Ultimo = "11001";
const QString Mezzo = "11111";
const QString Spenti = "00000";

QString testo(const QWidget& f, const char* nome)
{
    if (auto* etichetta = f.findChild<QLabel*>(nome))
        return etichetta->text();
    return casella(f, nome)->text();
}

QStringList contatti(const QWidget& f)
{
    QStringList valori;
    for (const char* nome : {"txtCap", "txtTel", "txtFax", "txtPostaElettronica", "txtRiferimento", "txtPEC"})
        valori << testo(f, nome);
    return valori;
}

const QStringList ContattiDellaDomanda = {"31100", "0422111", "0422112", "domanda@ente.it", "ROSSI", "domanda@pec.it"};

void aggiungiSedeLegale(int componente)
{
    CorsiDB().Execute("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, "
                      "Riferimento, PEC) VALUES ('D', 123, ?, 'SL', ?, 'L407', 'ALTRO', 'altra@pec.it')",
                      {componente, "SEDE LEGALE " + QString::number(componente)});
}

} // namespace

class TestComponen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sedeLegale();
    void sediLegaliInSequenza();
    void nessunaSedeLegale();
    void erroreDiCaricamento();
    void domandaStampata();
    void sedeEstera_data();
    void sedeEstera();
    void dalSelettore_data();
    void dalSelettore();
    void dallaSezione11();

private:
    Componen& apri();

    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<Componen> f_;
};

void TestComponen::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
}

void TestComponen::cleanup()
{
    f_.reset();
    RegistraSezioneSedeLegale({});
    a_.reset();
}

Componen& TestComponen::apri()
{
    f_ = Sezione11Prova::mostra<Componen>();
    return *f_;
}

// The seat's registry data, the application row's contacts; one legal seat leaves
// every move and the picker off. Leaving unchanged asks nothing.
void TestComponen::sedeLegale()
{
    Componen& f = apri();
    QVERIFY(!f.ChiudiSubito());
    QCOMPARE((QStringList{testo(f, "lblProposta"), testo(f, "lblGrOpePres"), testo(f, "lblOpePres"),
                          testo(f, "lblProvincia"), testo(f, "lblComponente"), testo(f, "txtDenominazione"),
                          controllo<QComboBox>(f, "cmbTipoCompo")->currentText(), testo(f, "txtComDes"),
                          testo(f, "lblCodComune"), testo(f, "lblProv"), testo(f, "txtIndirizzo")}),
             (QStringList{"900", "D", "123", "TV", "1", "SEDE CENTRALE DELL'ENTE DI FORMAZIONE PROFESSIONALE",
                          "SL  SEDE LEGALE", "TREVISO", "L407", "TV", "VIA ROMA 1"}));
    QCOMPARE(contatti(f), ContattiDellaDomanda);
    QCOMPARE(pulsanti(f), Spenti);
    for (const char* attivo : {"cmdSalva", "cmdEsci", "cmdAiuto"})
        QVERIFY2(pulsante(f, attivo)->isEnabled(), attivo);
    QVERIFY(casella(f, "txtDenominazione")->isReadOnly());
    QVERIFY(!casella(f, "txtCap")->isReadOnly());
    QCOMPARE(Stato::ComponenteSelezionato, QStringLiteral("1"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());

    pulsante(f, "cmdEsci")->click();
    QVERIFY(!f.isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(!DE().rs("QryCompo").aperto());
    QVERIFY(!DE().rs("QryDomande").aperto());
}

// The legal seats by code, the states found by probing two rows ahead or back.
void TestComponen::sediLegaliInSequenza()
{
    aggiungiSedeLegale(7);
    aggiungiSedeLegale(5);
    Componen& f = apri();
    QCOMPARE(testo(f, "lblComponente") + " " + pulsanti(f), "1 " + Primo);
    const QList<std::pair<const char*, QString>> passi = {
        {"cmdNext", "5 " + Mezzo},  {"cmdNext", "7 " + Ultimo},     {"cmdPrevious", "5 " + Mezzo},
        {"cmdPrevious", "1 " + Primo}, {"cmdLast", "7 " + Ultimo}, {"cmdFirst", "1 " + Primo}};
    for (const auto& [premuto, atteso] : passi) {
        pulsante(f, premuto)->click();
        QCOMPARE(testo(f, "lblComponente") + " " + pulsanti(f), atteso);
    }
    QCOMPARE(contatti(f), ContattiDellaDomanda);
    pulsante(f, "cmdNext")->click();
    QCOMPARE(testo(f, "txtRiferimento"), QStringLiteral("ROSSI"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestComponen::nessunaSedeLegale()
{
    CorsiDB().Execute("UPDATE CorsiCompo SET TipoCompo = 'SO'");
    DialoghiScriptati::accoda(vbOK);
    Componen f;
    QVERIFY(f.ChiudiSubito());
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Nessuna Sede Legale per l'Operatore selezionato.\nImpossibile gestire la corvalde",
                               "Sede Legale", vbCritical}}));
    QVERIFY(!DE().rs("QryCompo").aperto());
    QCOMPARE(DE().rs("QryCompo").Filter(), QString());
}

// A loading that fails says why, and the window is not shown.
void TestComponen::erroreDiCaricamento()
{
    CorsiDB().Execute("DROP VIEW QryCompo");
    DialoghiScriptati::accoda(vbOK);
    Componen f;
    QVERIFY(f.ChiudiSubito());
    const Finestra errore = DialoghiScriptati::ultima();
    QVERIFY2(errore.testo.startsWith("Errore in Componen.Load - "), qPrintable(errore.testo));
    QCOMPARE(errore.titolo, TitoloProgramma());
    QCOMPARE(errore.stile, vbCritical);
}

// Read-only: the warning, no save, the contacts off, the moves forward and the picker
// on even with one seat; a move shows the same seat in the last-seat state. Neither the
// move nor the exit stores anything: the registry keeps its own contacts.
void TestComponen::domandaStampata()
{
    Sezione11Prova::rendiCorrente(Sezione11Prova::NumDoma, true);
    DialoghiScriptati::accoda(vbOK);
    Componen& f = apri();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati",
                               "Sezione 1.4 - Sede Legale", vbExclamation}}));
    QVERIFY(!pulsante(f, "cmdSalva")->isEnabled());
    QCOMPARE(pulsanti(f), Primo);
    for (const char* spenta : {"txtCap", "txtTel", "txtFax", "txtRiferimento", "txtPostaElettronica", "txtPEC"})
        QVERIFY2(!casella(f, spenta)->isEnabled(), spenta);
    const QVariantMap prima = Sezione11Prova::domanda();
    const QVariantMap sedePrima = sede(1);
    pulsante(f, "cmdNext")->click();
    QCOMPARE(testo(f, "lblComponente"), QStringLiteral("1"));
    QCOMPARE(pulsanti(f), Ultimo);
    pulsante(f, "cmdEsci")->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(Sezione11Prova::domanda(), prima);
    QCOMPARE(sede(1), sedePrima);
}

void TestComponen::sedeEstera_data()
{
    QTest::addColumn<bool>("stampata");
    QTest::addColumn<QStringList>("comune");  // txtComDes, lblCodComune, lblProv, txtCap
    QTest::newRow("modificabile") << false << QStringList{"", "", "", "31100"};
    QTest::newRow("in sola lettura") << true << QStringList{"TREVISO", "L407", "TV", "31100"};
}

// A foreign state or city clears the municipality, its code and province and the CAP;
// the legal seat's CAP then comes from the application row. A printed application
// shows the seat as stored.
void TestComponen::sedeEstera()
{
    QFETCH(bool, stampata);
    QFETCH(QStringList, comune);
    CorsiDB().Execute("UPDATE CorsiCompo SET StatoEstero = 'FRANCIA', CittaEstero = 'PARIGI' WHERE Componente = 1");
    Sezione11Prova::rendiCorrente(Sezione11Prova::NumDoma, stampata);
    if (stampata)
        DialoghiScriptati::accoda(vbOK);
    Componen& f = apri();
    QCOMPARE((QStringList{testo(f, "txtComDes"), testo(f, "lblCodComune"), testo(f, "lblProv"), testo(f, "txtCap")}),
             comune);
    QCOMPARE(testo(f, "txtStatoEstero") + " " + testo(f, "txtCittaEstero"), QStringLiteral("FRANCIA PARIGI"));
}

void TestComponen::dalSelettore_data()
{
    QTest::addColumn<int>("riga");          // the line selected, -1 none
    QTest::addColumn<QString>("azione");    // "cmdSele2", "doppio clic", "cmdEsci2"
    QTest::addColumn<QString>("sede");
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("Conferma della seconda") << 1 << "cmdSele2" << "2" << Mezzo << "SO  SEDE OPERATIVA";
    QTest::newRow("doppio clic sulla seconda") << 1 << "doppio clic" << "2" << Mezzo << "SO  SEDE OPERATIVA";
    QTest::newRow("Annulla") << 1 << "cmdEsci2" << "1" << Primo << "SL  SEDE LEGALE";
    QTest::newRow("Conferma senza riga") << -1 << "cmdSele2" << "1" << Primo << "SL  SEDE LEGALE";
}

// With a second legal seat the picker is at hand. After it the cursor holds every seat
// of the operator, whatever its type, and the buttons follow the seat's place among
// them; a code that matches none shows the seat shown before. Another seat shows its
// own contacts.
void TestComponen::dalSelettore()
{
    QFETCH(int, riga);
    QFETCH(QString, azione);
    QFETCH(QString, sede);
    QFETCH(QString, stato);
    QFETCH(QString, tipo);
    aggiungiSedeLegale(7);
    Componen& f = apri();
    bool preselezionata = false;
    quandoAppare<FrmEleSedi>([&](FrmEleSedi& p) {
        QListWidget* elenco = controllo<QListWidget>(p, "lstSedi");
        preselezionata = elenco->count() == 3 && elenco->currentRow() == 0;
        elenco->setCurrentRow(riga);
        if (azione == "doppio clic") {
            const QRect r = elenco->visualItemRect(elenco->item(riga));
            QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(elenco->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            pulsante(p, azione)->click();
        }
    });
    pulsante(f, "cmdVai")->click();
    QVERIFY(preselezionata);
    QCOMPARE(testo(f, "lblComponente"), sede);
    QCOMPARE(pulsanti(f), stato);
    QCOMPARE(controllo<QComboBox>(f, "cmbTipoCompo")->currentText(), tipo);
    const QStringList ContattiSede2 = {"31020", "0438", "0439", "due@ente.it", "VERDI", "due@pec.it"};
    QCOMPARE(contatti(f), sede == "1" ? ContattiDellaDomanda : ContattiSede2);
    QCOMPARE(Stato::ComponenteSelezionato, sede);
    pulsante(f, "cmdLast")->click();
    QCOMPARE(testo(f, "lblComponente"), QStringLiteral("7"));
}

// Section 1.1's "Sede Legale" opens the window modally.
void TestComponen::dallaSezione11()
{
    RegistraFinestreSoggettoProponente();
    auto sezione11 = Sezione11Prova::mostra<Operator>();
    bool mostrata = false;
    quandoAppare<Componen>([&mostrata](Componen& f) {
        mostrata = f.isModal() && f.windowTitle() == "Sede Legale";
        pulsante(f, "cmdEsci")->click();
    });
    pulsante(*sezione11, "cmdSedeLeg")->click();
    QVERIFY(mostrata);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    RegistraFinestraMenu(PulsanteMenu::cmdOpe, {});
}

QTEST_MAIN(TestComponen)
#include "tst_componen.moc"
