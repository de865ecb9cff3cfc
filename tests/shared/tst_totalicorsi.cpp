// Figures of the current application over its courses, and the questions on the
// application and its grouping.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "NumeroErrore.h"
#include "Stato.h"
#include "TotaliCorsi.h"

#include <QtTest>
#include <functional>

using Totale = std::function<double()>;
// Lets a test data column carry a Totale through Qt's metatype system. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Totale)

namespace {

// The application that init makes current; the expected figures are those of its courses alone.
constexpr int Domanda = 77;
using Membri = QList<std::pair<int, QString>>; // (Capofila, TipoErogazione); "null" leaves it null
// A second application whose rows must never reach a figure of the first.
constexpr int AltraDomanda = 78;

// The number serves as both NumDoma and Domanda. ATS is 0 unless given, which is the state
// domandaConATS starts from.
void inserisciDomanda(int numero, int ats = 0)
{
    CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, ATS) VALUES (?, 'D', 42, ?, ?)",
                      {numero, numero, ats});
}

// One course; a null QVariant leaves the column null.
struct Corso {
    // Figures default to 0, not null, so a test names just the fields it needs. Designated
    // initialisers must follow the order of declaration, so moving a field breaks the calls below.
    QString tlr = "0001";
    QString codice;
    QVariant allievi = 0, durata = 0, parametroA = 0, ore = 0, allieviStima = 0, spesa = 0, costo = 0;
    int domanda = Domanda;
};

// Axis, measure and action are the same for every course, which is where the "A.M.3" of
// primaAzioneDomanda comes from.
void inserisci(const Corso& c)
{
    CorsiDB().Execute("INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso, NumAll, DurataAnnOre, "
                      "a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro, CostoTotale, CodAsse, CodMisura, CodAzione) "
                      "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 'A', 'M', '3')",
                      {c.domanda, c.tlr, c.codice, c.allievi, c.durata, c.parametroA, c.ore, c.allieviStima,
                       c.spesa, c.costo});
}

// Every figure by name, as a double so that one table holds them all.
QList<std::pair<const char*, Totale>> tuttiITotali()
{
    // Both order and names matter: dueDomandeEDuePiani_data pairs the entries with its values by
    // position, and colonnaNull finds them by name. The TLR variants are tied to plan 0001. An
    // entry added here needs a value at the same place in attesi.
    return {
        {"ContaCorsi", [] { return double(ContaCorsi()); }},
        {"ContaCorsiTLR", [] { return double(ContaCorsiTLR("0001")); }},
        {"ContaCorsiBis", [] { return double(ContaCorsiBis()); }},
        {"TotaleAllievi", [] { return double(TotaleAllievi()); }},
        {"TotaleAllieviTLR", [] { return double(TotaleAllieviTLR("0001")); }},
        {"TotaleAllieviBis", [] { return double(TotaleAllieviBis()); }},
        {"TotaleOreAllievo", [] { return double(TotaleOreAllievo()); }},
        {"TotaleOreAllievoTLR", [] { return double(TotaleOreAllievoTLR("0001")); }},
        {"TotaleOreAllievoBis", [] { return double(TotaleOreAllievoBis()); }},
        {"CalcolaCostoDomanda", [] { return CalcolaCostoDomanda(); }},
        {"CalcolaCostoTLR", [] { return CalcolaCostoTLR("0001"); }},
        {"CalcolaCostoDomandaBis", [] { return CalcolaCostoDomandaBis(); }},
        {"CalcolaCostoParametrico", [] { return CalcolaCostoParametrico(); }},
        {"CalcolaCostoParametricoTLR", [] { return CalcolaCostoParametricoTLR("0001"); }},
        {"TotaleSpesa110", [] { return TotaleSpesa110(); }},
        {"TotaleSpesa110TLR", [] { return TotaleSpesa110TLR("0001"); }},
        {"TotaleCostoCorsi", [] { return TotaleCostoCorsi(); }},
    };
}

} // namespace

class TestTotaliCorsi : public QObject {
    Q_OBJECT
private slots:
    // The figures take no application number and read it from Stato, which is global. It is set
    // again before every row because domandaConATS changes it. The database has to be open before
    // the two applications are inserted.
    void init()
    {
        a_ = std::make_unique<Ambiente>();
        a_->apriDB();
        inserisciDomanda(Domanda);
        inserisciDomanda(AltraDomanda);
        Stato::NumDomaCorrente = Domanda;
    }
    void cleanup() { a_.reset(); }

    void domandaSenzaCorsi_data();
    void domandaSenzaCorsi();
    void dueDomandeEDuePiani_data();
    void dueDomandeEDuePiani();
    void arrotondamentoAdOgniCorso_data();
    void arrotondamentoAdOgniCorso();
    void colonnaNull_data();
    void colonnaNull();
    void primaAzioneDomanda();
    void domandaConATS();
    void componentiATS_data();
    void componentiATS();

private:
    std::unique_ptr<Ambiente> a_;
};

void TestTotaliCorsi::domandaSenzaCorsi_data()
{
    QTest::addColumn<Totale>("totale");
    for (const auto& [nome, totale] : tuttiITotali())
        QTest::newRow(nome) << totale;
}

// The only course belongs to the other application and has 9 in every figure, so a total that
// missed the application would not be 0. With no course of its own, a total must return 0 and not
// raise an error.
void TestTotaliCorsi::domandaSenzaCorsi()
{
    QFETCH(Totale, totale);
    inserisci({.codice = "0001", .allievi = 9, .durata = 9, .parametroA = 9, .ore = 9, .allieviStima = 9,
               .spesa = 9, .costo = 9, .domanda = AltraDomanda});
    QCOMPARE(totale(), 0.0);
}

// The values follow the order of tuttiITotali, one for each entry, because the loop is bounded by
// that list and indexes attesi. The parametric part is 126 + 0 + 20 = 146, with 126 for plan 0001;
// travel is 20.25 + 7.5 + 1 = 28.75, with 27.75 for plan 0001; the stored totals are 1000.5 + 300
// + 50.25 = 1350.75.
void TestTotaliCorsi::dueDomandeEDuePiani_data()
{
    QTest::addColumn<Totale>("totale");
    QTest::addColumn<double>("atteso");
    // Plan 0001: courses 1 and 2 (course 2 has no estimate hours); plan 0002: course 3.
    const QList<double> attesi = {
        3, 2, 3,             // courses
        35, 15, 35,          // trainees
        1550, 550, 1550,     // trainee-hours: 10*40 + 5*30 + 20*50
        174.75, 153.75, 174.75, // estimate: 10.5*4*3 + 20.25, 0 + 7.5, 2*10*1 + 1
        146, 126,            // parametric part
        28.75, 27.75,        // travel
        1350.75,             // stored totals
    };
    const auto totali = tuttiITotali();
    for (int i = 0; i < totali.size(); ++i)
        QTest::newRow(totali[i].first) << totali[i].second << attesi[i];
}

void TestTotaliCorsi::dueDomandeEDuePiani()
{
    QFETCH(Totale, totale);
    QFETCH(double, atteso);
    inserisci({.codice = "0001", .allievi = 10, .durata = 40, .parametroA = 10.5, .ore = 4, .allieviStima = 3,
               .spesa = 20.25, .costo = 1000.5});
    // Zero hours cancel the parametric part, 10.5 * 0 * 3, but the travel cost of 7.5 still counts
    // in the estimate.
    inserisci({.codice = "0002", .allievi = 5, .durata = 30, .parametroA = 10.5, .ore = 0, .allieviStima = 3,
               .spesa = 7.5, .costo = 300});
    // Repeats course code 0001 under another plan; it must count as a course of its own, giving 3
    // and not 2.
    inserisci({.tlr = "0002", .codice = "0001", .allievi = 20, .durata = 50, .parametroA = 2, .ore = 10,
               .allieviStima = 1, .spesa = 1, .costo = 50.25});
    inserisci({.codice = "0003", .allievi = 99, .durata = 99, .parametroA = 99, .ore = 99, .allieviStima = 99,
               .spesa = 99, .costo = 99, .domanda = AltraDomanda});
    QCOMPARE(totale(), atteso);
}

// The running sum is rounded after each course, with halves going to the even number. Rounding
// once at the end would give 5 for the first row, 3 for the second and 1 for the third (1.2), so
// each of them tells the two methods apart. The last row passes 32767, the limit of a signed
// 16-bit integer.
void TestTotaliCorsi::arrotondamentoAdOgniCorso_data()
{
    QTest::addColumn<QList<double>>("allievi");
    QTest::addColumn<qint64>("totale");
    QTest::newRow("due mezzi") << QList<double>{2.5, 2.5} << qint64(4);  // 2, then 4.5 -> 4
    QTest::newRow("mezzo dispari") << QList<double>{1.5, 1.5} << qint64(4); // 2, then 3.5 -> 4
    QTest::newRow("frazioni") << QList<double>{0.4, 0.4, 0.4} << qint64(0);
    QTest::newRow("oltre i 16 bit") << QList<double>{30000, 30000} << qint64(60000);
}

void TestTotaliCorsi::arrotondamentoAdOgniCorso()
{
    QFETCH(QList<double>, allievi);
    QFETCH(qint64, totale);
    // A duration of 1 makes trainee-hours equal to trainees, so one expected value serves both
    // totals. The code is padded to four digits: 0001, 0002 and so on.
    for (int i = 0; i < allievi.size(); ++i)
        inserisci({.codice = QString("%1").arg(i + 1, 4, 10, QChar('0')), .allievi = allievi[i], .durata = 1});
    QCOMPARE(TotaleAllievi(), totale);
    QCOMPARE(TotaleOreAllievo(), totale);
}

// Each row names the column set to null and the totals that must then fail; the totals left out
// must still work. A null travel cost, for example, stops the whole estimate but not its
// parametric part.
void TestTotaliCorsi::colonnaNull_data()
{
    QTest::addColumn<QString>("colonna");
    QTest::addColumn<QStringList>("falliscono");
    QTest::newRow("allievi") << "allievi"
                             << QStringList{"TotaleAllievi", "TotaleAllieviTLR", "TotaleAllieviBis",
                                            "TotaleOreAllievo", "TotaleOreAllievoTLR", "TotaleOreAllievoBis"};
    QTest::newRow("ore della stima")
        << "ore"
        << QStringList{"CalcolaCostoDomanda", "CalcolaCostoTLR", "CalcolaCostoDomandaBis", "CalcolaCostoParametrico",
                       "CalcolaCostoParametricoTLR"};
    QTest::newRow("spesa di viaggio")
        << "spesa"
        << QStringList{"CalcolaCostoDomanda", "CalcolaCostoTLR", "CalcolaCostoDomandaBis", "TotaleSpesa110",
                       "TotaleSpesa110TLR"};
    QTest::newRow("costo totale") << "costo" << QStringList{"TotaleCostoCorsi"};
}

void TestTotaliCorsi::colonnaNull()
{
    QFETCH(QString, colonna);
    QFETCH(QStringList, falliscono);
    Corso c{.codice = "0001", .allievi = 1, .durata = 1, .parametroA = 1, .ore = 1, .allieviStima = 1,
            .spesa = 1, .costo = 1};
    // Any name other than the first three falls through to costo, so a new column in the data
    // needs its own branch here.
    QVariant* const campo = colonna == "allievi" ? &c.allievi
                            : colonna == "ore"   ? &c.ore
                            : colonna == "spesa" ? &c.spesa
                                                 : &c.costo;
    *campo = QVariant();
    inserisci(c);
    // numeroErrore gives 0 when nothing is raised, so this one comparison checks both the totals
    // that must fail and those that must not. The name is the message shown on failure.
    for (const auto& [nome, totale] : tuttiITotali())
        QVERIFY2(numeroErrore(totale) == (falliscono.contains(nome) ? ErrUsoNonValidoNull : 0), nome);
}

// With no course the answer is empty. Both courses carry the same codes, so the result does not
// depend on which one is read.
void TestTotaliCorsi::primaAzioneDomanda()
{
    QCOMPARE(PrimaAzioneDomanda(), QString());
    inserisci({.codice = "0001"});
    inserisci({.tlr = "0002", .codice = "0002"});
    QCOMPARE(PrimaAzioneDomanda(), QStringLiteral("A.M.3"));
    // A null part becomes empty text and keeps its dots, hence "A..3"; it does not raise the null
    // error that the totals do.
    a_->esegui("UPDATE CorsiProp SET CodMisura = NULL");
    QCOMPARE(PrimaAzioneDomanda(), QStringLiteral("A..3"));
}

void TestTotaliCorsi::domandaConATS()
{
    QVERIFY(!DomandaConATS());
    a_->esegui("UPDATE Domande SET ATS = 1 WHERE NumDoma = ?", {Domanda});
    QVERIFY(DomandaConATS());
    // No application has number 5. That must raise an error and not pass for an application
    // without ATS.
    Stato::NumDomaCorrente = 5;
    QCOMPARE(numeroErrore([] { return double(DomandaConATS()); }), ErrNessunRecordCorrente);
}

// unCapofila means exactly one leader, so two leaders give false just as none does.
// tuttiConErogazione is true when no member lacks a type, and therefore also when there are no
// members; empty text and null both count as lacking.
void TestTotaliCorsi::componentiATS_data()
{
    QTest::addColumn<Membri>("membri");
    QTest::addColumn<bool>("unCapofila");
    QTest::addColumn<bool>("nonCapofila");
    QTest::addColumn<bool>("componenti");
    QTest::addColumn<bool>("tuttiConErogazione");
    using M = Membri;
    QTest::newRow("nessuno") << M{} << false << false << false << true;
    QTest::newRow("solo capofila") << M{{1, "A"}} << true << false << true << true;
    QTest::newRow("capofila e membro") << M{{1, "A"}, {0, "B"}} << true << true << true << true;
    QTest::newRow("due capofila") << M{{1, "A"}, {1, "B"}} << false << false << true << true;
    QTest::newRow("senza capofila") << M{{0, "A"}} << false << true << true << true;
    QTest::newRow("erogazione vuota") << M{{1, "A"}, {0, ""}} << true << true << true << false;
    QTest::newRow("erogazione null") << M{{1, "null"}, {0, "B"}} << true << true << true << false;
}

void TestTotaliCorsi::componentiATS()
{
    QFETCH(Membri, membri);
    QFETCH(bool, unCapofila);
    QFETCH(bool, nonCapofila);
    QFETCH(bool, componenti);
    QFETCH(bool, tuttiConErogazione);
    // Operators are numbered from 1 by position, and the text "null" is turned into a real null on
    // binding.
    for (int i = 0; i < membri.size(); ++i)
        a_->esegui("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Capofila, TipoErogazione) "
                   "VALUES (?, 'D', ?, ?, ?)",
                   {Domanda, i + 1, membri[i].first, membri[i].second == "null" ? QVariant() : membri[i].second});
    // This member of the other application is no leader and has an empty type. If it leaked in,
    // the row with no members would report a non-leader and a component.
    a_->esegui("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Capofila, TipoErogazione) "
               "VALUES (?, 'D', 1, 0, '')",
               {AltraDomanda});

    QCOMPARE(ContaCapofila(), unCapofila);
    QCOMPARE(ContaNonCapofila(), nonCapofila);
    QCOMPARE(ContaComponentiATS(), componenti);
    // Despite its name, the function returns true when nobody lacks a type. It takes the
    // application as an argument, so the next check can ask about the other one without changing
    // Stato.
    QCOMPARE(ContaSenzaErogazione(Domanda), tuttiConErogazione);
    QVERIFY(!ContaSenzaErogazione(AltraDomanda));
}

QTEST_MAIN(TestTotaliCorsi)
#include "tst_totalicorsi.moc"
