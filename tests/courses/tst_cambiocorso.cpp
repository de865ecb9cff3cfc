// Whether the course shown still equals its stored row, and the navigation buttons
// set from its position among the seat's courses.
#include "ConfrontoCorso.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FixtureCorsi.h"
#include "Recordset.h"

#include <QtTest>

#include <functional>

// Test data columns travel through QVariant, so the function type has to be registered before
// addColumn and QFETCH can carry it. The alias Modifica used for the column names this same type.
Q_DECLARE_METATYPE(std::function<void(ValoriCorso&)>)

class TestCambioCorso : public QObject {
    Q_OBJECT
private slots:
    void confronto_data();
    void confronto();
    void corsoInvariatoSulModulo();
    void navigazione_data();
    void navigazione();
    void contaCorsiMemorizzati();
};

// A case can differ on either side: memorizzate holds column values stored after the form was
// read, modifica edits the values taken from the form, and invariato is the expected verdict.
void TestCambioCorso::confronto_data()
{
    using Modifica = std::function<void(ValoriCorso&)>;
    QTest::addColumn<QVariantMap>("memorizzate");
    QTest::addColumn<Modifica>("modifica");
    QTest::addColumn<bool>("invariato");

    const Modifica nulla = [](ValoriCorso&) {};
    QTest::newRow("as loaded") << QVariantMap{} << nulla << true;
    QTest::newRow("title in other letter case") << QVariantMap{}
                                                << Modifica([](ValoriCorso& v) { v.DenCorso = "corso 0001"; }) << false;
    QTest::newRow("null title: whatever the box shows")
        << QVariantMap{{"DenCorso", QVariant()}} << Modifica([](ValoriCorso& v) { v.DenCorso = "ALTRO"; }) << true;
    QTest::newRow("null target group, empty list")
        << QVariantMap{{"CodDest", QVariant()}} << Modifica([](ValoriCorso& v) { v.Dest.clear(); }) << true;
    // The edit is left out on purpose: the fixture's course loads with a target group chosen, and
    // a chosen entry against a stored null must count as a change.
    QTest::newRow("null target group, an entry chosen") << QVariantMap{{"CodDest", QVariant()}} << nulla << false;
    QTest::newRow("schooling code of one digit") << QVariantMap{{"CodScol", 5}}
                                                 << Modifica([](ValoriCorso& v) { v.Scol = "5  DIPLOMA"; }) << true;
    QTest::newRow("duration that is no number")
        << QVariantMap{} << Modifica([](ValoriCorso& v) { v.DurataOre = ","; }) << false;
    // Both columns are given so that the form loads 1200 in the course and in its estimate. The
    // boxes show it as 1.200, and the comparison has to read that back as 1200.
    QTest::newRow("duration with thousands point") << QVariantMap{{"DurataAnnOre", 1200}, {"a11_Ore", 1200}}
                                                   << nulla << true;
    // A null here differs from a null title: the hours shown by the form do not match it, so the
    // course counts as changed.
    QTest::newRow("null distance-learning hours") << QVariantMap{{"DurataAnnOreFAD", QVariant()}} << nulla << false;
    QTest::newRow("priority ticked") << QVariantMap{} << Modifica([](ValoriCorso& v) { v.POC[0] = true; }) << false;
    QTest::newRow("long text typed over a null") << QVariantMap{}
                                                 << Modifica([](ValoriCorso& v) { v.MotivCorso = "X"; }) << true;
    // Together with the case above this separates null from empty: a stored null accepts whatever
    // was typed, a stored empty string does not.
    QTest::newRow("long text typed over an empty text")
        << QVariantMap{{"Motivaz_Corso", ""}} << Modifica([](ValoriCorso& v) { v.MotivCorso = "X"; }) << false;
    QTest::newRow("travel amount as shown") << QVariantMap{{"Spesa1_10euro", 100.5}, {"Spesa1_10allievi", 1}}
                                            << nulla << true;
}

void TestCambioCorso::confronto()
{
    QFETCH(QVariantMap, memorizzate);
    QFETCH(std::function<void(ValoriCorso&)>, modifica);
    QFETCH(bool, invariato);
    FixtureCorsi fx;
    // These columns go in before the form opens, so that the form shows the case's value. The
    // other columns of memorizzate reach the row only through the UPDATE below, after the form's
    // values were read.
    fx.inserisciCorso("0001", {{"DurataAnnOre", memorizzate.value("DurataAnnOre", 100)},
                               {"a11_Ore", memorizzate.value("a11_Ore", 100)},
                               {"Spesa1_10euro", memorizzate.value("Spesa1_10euro", 0.0)},
                               {"Spesa1_10allievi", memorizzate.value("Spesa1_10allievi", 0)}});
    auto f = fx.apri();
    ValoriCorso v = f->LeggiValori();
    // The edit touches the copy in v, not the controls, so no change handler of the form takes
    // part.
    modifica(v);
    // The stored row as another workstation left it.
    for (auto it = memorizzate.begin(); it != memorizzate.end(); ++it)
        CorsiDB().Execute("UPDATE CorsiProp SET " + it.key() + " = ?", {it.value()});
    // The UPDATE went past this recordset, so it must be read again before it is compared.
    Recordset& rs = f->rsQryCorsi();
    rs.Requery();

    QCOMPARE(ValoriInvariati(v, rs), invariato);
}

void TestCambioCorso::corsoInvariatoSulModulo()
{
    FixtureCorsi fx;
    fx.questionario({{"C", "DOMANDA", QVariant(), 11}});
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    QVERIFY(f->CorsoInvariato());

    spunta(*f, "ChkTipoC_0")->setChecked(true);
    QVERIFY2(!f->CorsoInvariato(), "a ticks-only change is a change");
    // Saving stores the new tick, after which form and database agree again and the same check
    // turns true.
    QVERIFY(f->SalvaCorso());
    QVERIFY(f->CorsoInvariato());

    // Nothing was edited since the save, so the insert flag alone makes the course count as
    // changed.
    f->InInserimento = true;
    QVERIFY(!f->CorsoInvariato());
}

// Positions count from 1. On the first of several courses First and Previous are off, on the last
// one Next and Last are off, and cmdVai is on as soon as there are two courses.
void TestCambioCorso::navigazione_data()
{
    QTest::addColumn<int>("corsi");
    QTest::addColumn<int>("posizione");
    QTest::addColumn<QString>("pulsanti");  // cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdVai: 1 enabled

    QTest::newRow("one course") << 1 << 1 << "00000";
    QTest::newRow("two, first") << 2 << 1 << "00111";
    QTest::newRow("two, last") << 2 << 2 << "11001";
    QTest::newRow("three, first") << 3 << 1 << "00111";
    QTest::newRow("three, middle") << 3 << 2 << "11111";
    QTest::newRow("three, last") << 3 << 3 << "11001";
}

void TestCambioCorso::navigazione()
{
    QFETCH(int, corsi);
    QFETCH(int, posizione);
    QFETCH(QString, pulsanti);
    FixtureCorsi fx;
    // Codes are padded to four digits, so 1 becomes 0001 and the code order matches the insertion
    // order.
    for (int i = 1; i <= corsi; ++i)
        fx.inserisciCorso(QString("%1").arg(i, 4, 10, QChar('0')));
    auto f = fx.apri();
    Recordset& rs = f->rsQryCorsi();
    rs.setAbsolutePosition(posizione);
    f->AggControl();

    f->AggNavigazione();

    QString stato;
    for (const char* p : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"})
        stato += pulsante(*f, p)->isEnabled() ? '1' : '0';
    QCOMPARE(stato, pulsanti);
    // Working out the buttons must not move the recordset, or the form would show one course while
    // standing on another.
    QCOMPARE(rs.AbsolutePosition(), qint64(posizione));
    QCOMPARE(f->CountCorsi(), corsi > 1);
}

// Only the seat's courses in the plan count, those another workstation stores while the
// form is open included.
void TestCambioCorso::contaCorsiMemorizzati()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    // Course 0002 belongs to another seat and 0003 to another plan, so only 0001 counts and
    // CountCorsi, which asks for more than one, is false.
    fx.inserisciCorso("0002", {{"SedeInteressata", 8}});
    fx.inserisciCorso("0003", {{"TLR", "0002"}});
    auto f = fx.apri();
    QVERIFY(!f->CountCorsi());

    fx.inserisciCorso("0004");

    // The two checks belong together: CountCorsi sees the stored 0004, while the form's recordset
    // still has the single row it held at opening.
    QVERIFY(f->CountCorsi());
    QCOMPARE(f->rsQryCorsi().RecordCount(), 1);
}

QTEST_MAIN(TestCambioCorso)
#include "tst_cambiocorso.moc"
