// The client-side recordset over tables and views: filter, sort, find, movement,
// writes by key, and the errors the forms' handlers rely on.
#include "Ambiente.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "NumeroErrore.h"

#include <QtTest>

#include <functional>
#include <map>
#include <type_traits>
#include <vector>

// A recordset is shared by reference: `auto rs = DE().rs("X")` must not compile.
static_assert(!std::is_copy_constructible_v<Recordset> && !std::is_copy_assignable_v<Recordset>);

namespace {

// Leaves the other columns to the defaults of the table, which aggiuntaLeggeContatoreEPredefiniti
// reads back. The name follows the operator: 5 gives "OPERATORE 5".
void inserisciDomanda(int numero, const QString& grup, int oper, int domanda)
{
    CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp) "
                      "VALUES (?, ?, ?, ?, ?)",
                      {numero, grup, oper, domanda, QString("OPERATORE %1").arg(oper)});
}

// The rows go in out of key order on purpose for the tests that sort: by TipoCompo they become AA,
// SL, SO, ZZ, at positions 1 to 4.
void inserisciTipi()
{
    for (const auto& [k, d] : {std::pair{"SL", "Sede legale"}, {"SO", "Sede operativa"}, {"AA", "Altro"},
                               {"ZZ", "Ultima"}})
        CorsiDB().Execute("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES (?, ?)", {k, d});
}

// Reads through the connection and not through a recordset, so a test can tell a stored value from
// one that is still pending in the row.
QString descrizioneSalvata(const QString& tipo)
{
    return CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo WHERE TipoCompo = ?", {tipo}).toString();
}

} // namespace

// Each test runs on a new database, made in init() and dropped in cleanup(), and fills it with the
// helpers above. Most tests then take a recordset from DE(), act on it and compare two views of
// the data: what the recordset shows and what a direct query on CorsiDB() finds. Errors are
// compared by number through numeroErrore, where 0 means that none was raised.
class TestRecordset : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and before each row of a data-driven one, so rows
    // inserted by one case are not there for the next.
    void init() { a_ = std::make_unique<Ambiente>(); a_->apriDB(); }
    void cleanup() { a_.reset(); }

    void filtroConParametriEOrdinamento();
    void ordinamentoRifiutaCioCheNonENome();
    void movimentoAiDueEstremi();
    void spostamentoOltreGliEstremi_data();
    void spostamentoOltreGliEstremi();
    void chiusuraEAperturaComeAdo();
    void modificaInSospesoMaiPersa_data();
    void modificaInSospesoMaiPersa();
    void trova_data();
    void trova();
    void aggiuntaModificaEliminazionePerChiave();
    void aggiuntaLeggeContatoreEPredefiniti();
    void vistaScriveNellaTabellaBase();
    void sqlLiberoScriveNellaSuaTabella();
    void nuovaSorgenteScriveNellaSuaTabella();
    void nienteDoveScrivere_data();
    void nienteDoveScrivere();
    void aggiornamentoDiRigaCancellataAltrove();
    void eliminazioneDiRigaCancellataAltrove();
    void connessioneChiusa();
    void solaLetturaRifiutaScritture();

private:
    // A pointer, so that cleanup() can destroy the environment before the next init() builds
    // another; connessioneChiusa also needs its path to reopen the database.
    std::unique_ptr<Ambiente> a_;
};

void TestRecordset::filtroConParametriEOrdinamento()
{
    inserisciDomanda(10, "D", 5, 1);
    inserisciDomanda(11, "D", 7, 1);
    inserisciDomanda(12, "E", 5, 1);
    Recordset& rs = DE().rs("Domande");
    rs.Open();
    QCOMPARE(rs.RecordCount(), 3);
    // The lower-case "d" must match the stored "D". Of the three rows, 11 fails on the operator
    // and 12 on the group, which leaves 10.
    rs.setFilter("GrupOpe = ? AND Operatore = ?", {"d", 5});
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Value("NumDoma").toInt(), 10);
    // The value is bound as a parameter and compared as plain text, quotes included, so no row
    // matches. Pasted into the condition it would select all the rows.
    rs.setFilter("GrupOpe = ?", {"x' OR '1'='1"});
    QVERIFY(rs.Eof() && rs.Bof());
    QCOMPARE(numeroErrore([&] { rs.setFilter("NonEsiste = ?", {1}); }), ErrBaseDati);
    // A filter that the database rejects must not replace the one in force.
    QCOMPARE(rs.Filter(), QStringLiteral("GrupOpe = ?"));
    rs.clearFilter();
    rs.setSort("Operatore DESC, NumDoma");
    QList<int> ordine;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        ordine << rs.Value("numdoma").toInt();
    // Operator 7 comes first, giving 11; rows 10 and 12 tie on 5 and are ordered by NumDoma. The
    // loop also reads the column in lower case, so the lookup of names ignores case.
    QCOMPARE(ordine, (QList<int>{11, 10, 12}));
}

void TestRecordset::ordinamentoRifiutaCioCheNonENome()
{
    Recordset& rs = DE().rs("Domande");
    rs.Open();
    // A column name cannot be bound as a parameter, so the sort text itself is checked: it must
    // consist of names, optionally in brackets and with a direction.
    QCOMPARE(numeroErrore([&] { rs.setSort("NumDoma; DROP TABLE Domande"); }), ErrArgomentoNonValido);
    QCOMPARE(numeroErrore([&] { rs.setSort("[NumDoma] DESC"); }), 0L);
}

void TestRecordset::movimentoAiDueEstremi()
{
    inserisciTipi();
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    rs.setSort("TipoCompo");
    QCOMPARE(rs.AbsolutePosition(), 1);
    QVERIFY(!rs.Bof());
    // Stepping off the first row is allowed and ends at BOF, position -1; just the next step back
    // is an error. The end behaves the same way with MoveNext.
    rs.MovePrevious();
    QVERIFY(rs.Bof());
    QCOMPARE(rs.AbsolutePosition(), -1);
    QCOMPARE(numeroErrore([&] { rs.Value("TipoCompo"); }), ErrNessunRecordCorrente);
    QCOMPARE(numeroErrore([&] { rs.MovePrevious(); }), ErrNessunRecordCorrente);
    rs.MoveLast();
    QCOMPARE(rs.Value("TipoCompo").toString(), QStringLiteral("ZZ"));
    QCOMPARE(rs.AbsolutePosition(), 4);
    rs.MoveNext();
    QVERIFY(rs.Eof());
    QCOMPARE(numeroErrore([&] { rs.MoveNext(); }), ErrNessunRecordCorrente);
    // An absolute position can be set from EOF as well; position 2 of AA, SL, SO, ZZ is SL, and
    // one step back is AA.
    rs.setAbsolutePosition(2);
    QCOMPARE(rs.Value(0).toString(), QStringLiteral("SL"));
    rs.Move(-1);
    QCOMPARE(rs.Value(0).toString(), QStringLiteral("AA"));

    rs.setFilter("TipoCompo = ?", {"nessuno"});
    // With no rows both ends are true at once, which is how callers recognise an empty result.
    QVERIFY(rs.Bof() && rs.Eof());
    QCOMPARE(rs.RecordCount(), 0);
}

void TestRecordset::spostamentoOltreGliEstremi_data()
{
    QTest::addColumn<qint64>("da"); // an AbsolutePosition: 1..4, -1 BOF, -3 EOF
    QTest::addColumn<qint64>("righe");
    QTest::addColumn<qint64>("a");  // 0: error 3021, the position unchanged
    QTest::newRow("oltre l'ultima") << 2LL << 10LL << -3LL;
    QTest::newRow("fino all'ultima") << 2LL << 2LL << 4LL;
    QTest::newRow("prima della prima") << 2LL << -10LL << -1LL;
    // BOF counts as position 0 and EOF as one past the last row, here 5. So 0 + 2 lands on 2, 5 -
    // 1 on 4, and 5 - 9 falls before the first row and ends at BOF.
    QTest::newRow("da BOF in avanti") << -1LL << 2LL << 2LL;
    QTest::newRow("da EOF indietro") << -3LL << -1LL << 4LL;
    QTest::newRow("da EOF oltre la prima") << -3LL << -9LL << -1LL;
    QTest::newRow("fermo") << 3LL << 0LL << 3LL;
    // Overshooting from a row is no error, it stops at the end. The error is for a move that
    // starts at an end and goes further out.
    QTest::newRow("da EOF ancora avanti") << -3LL << 1LL << 0LL;
    QTest::newRow("da BOF ancora indietro") << -1LL << -3LL << 0LL;
}

void TestRecordset::spostamentoOltreGliEstremi()
{
    QFETCH(qint64, da);
    QFETCH(qint64, righe);
    QFETCH(qint64, a);
    inserisciTipi();
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    // Brings the cursor to the starting point. After Open it is on row 1, so Move(4) reaches 5,
    // one past the four rows, which is EOF.
    if (da == -1)
        rs.MovePrevious();
    else if (da == -3)
        rs.Move(4);
    else
        rs.setAbsolutePosition(da);
    QCOMPARE(numeroErrore([&] { rs.Move(righe); }), a == 0 ? ErrNessunRecordCorrente : 0L);
    // After an error the cursor must be where it was, so the expected position is the starting
    // one.
    QCOMPARE(rs.AbsolutePosition(), a == 0 ? da : a);
    QCOMPARE(rs.Bof(), rs.AbsolutePosition() == -1);
    QCOMPARE(rs.Eof(), rs.AbsolutePosition() == -3);
}

void TestRecordset::chiusuraEAperturaComeAdo()
{
    inserisciTipi();
    Recordset& rs = DE().rs("TipoCompo");
    // Filter and sort are set while the recordset is closed, take effect at Open and survive
    // Close. Without AA three rows remain, and the descending order starts at ZZ.
    rs.setFilter("TipoCompo <> ?", {"AA"});
    rs.setSort("TipoCompo DESC");
    rs.Open();
    rs.Close();
    QCOMPARE(rs.Filter(), QStringLiteral("TipoCompo <> ?"));
    QCOMPARE(rs.Sort(), QStringLiteral("TipoCompo DESC"));
    rs.Open();
    QCOMPARE(rs.RecordCount(), 3);
    QCOMPARE(rs.Value("TipoCompo").toString(), QStringLiteral("ZZ"));

    // Both steps need a closed recordset. The exception is caught here, and not through
    // numeroErrore, because the text is compared as well as the number.
    for (const auto& passo : std::vector<std::function<void()>>{[&] { rs.Open(); }, [&] { rs.setSource("Asse"); }}) {
        try {
            passo();
            QFAIL("nessun errore su un recordset aperto");
        } catch (const ErroreVB& e) {
            QCOMPARE(e.Number(), ErrOggettoAperto);
            QCOMPARE(e.Description(), QStringLiteral("Operazione non consentita se l'oggetto è aperto."));
        }
    }
    // The refused calls must leave the open rows as they were.
    QCOMPARE(rs.RecordCount(), 3);
}

// A change not yet stored is stored before the rows are read through a new filter or
// sort (as a move stores it) or, for Requery and Close, refused; never dropped.
void TestRecordset::modificaInSospesoMaiPersa_data()
{
    QTest::addColumn<QString>("azione");
    QTest::addColumn<bool>("cancellataAltrove");
    QTest::addColumn<long>("errore");
    QTest::newRow("filtro") << "filtro" << false << 0L;
    QTest::newRow("ordinamento") << "ordinamento" << false << 0L;
    QTest::newRow("rilettura") << "rilettura" << false << ErrOperazioneNonConsentita;
    QTest::newRow("chiusura") << "chiusura" << false << ErrOperazioneNonConsentita;
    // The filter first stores the change, and that fails because the row is gone; the error must
    // come out of setFilter itself.
    QTest::newRow("filtro, riga cancellata altrove") << "filtro" << true << ErrRigaNonTrovata;
}

void TestRecordset::modificaInSospesoMaiPersa()
{
    QFETCH(QString, azione);
    QFETCH(bool, cancellataAltrove);
    QFETCH(long, errore);
    inserisciTipi();
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    rs.Find("TipoCompo", "=", "SO");
    rs.SetValue("Descrizione", "Cambiata");
    // Deletes the row behind the recordset after the edit has begun, so the later write finds no
    // row with that key.
    if (cancellataAltrove)
        CorsiDB().Execute("DELETE FROM TipoCompo WHERE TipoCompo = 'SO'");
    // The keys must match the "azione" strings of the data rows, since at() throws on an unknown
    // one.
    const std::map<QString, std::function<void()>> azioni{
        {"filtro", [&] { rs.setFilter("TipoCompo IN (?, ?)", {"SO", "AA"}); }},
        {"ordinamento", [&] { rs.setSort("Descrizione"); }},
        {"rilettura", [&] { rs.Requery(); }},
        {"chiusura", [&] { rs.Close(); }},
    };
    QCOMPARE(numeroErrore(azioni.at(azione)), errore);
    if (errore == 0) {
        // No Update was called, so the new filter or sort must have stored the change itself.
        QCOMPARE(descrizioneSalvata("SO"), QStringLiteral("Cambiata"));
        QCOMPARE(rs.editMode(), EditMode::Nessuna);
        // The rows were read again and the cursor may be elsewhere: sorted by Descrizione the
        // order is Altro, Cambiata, Sede legale, Ultima, so SO is second.
        QVERIFY(rs.Find("TipoCompo", "=", "SO"));
        QCOMPARE(rs.Value("Descrizione").toString(), QStringLiteral("Cambiata"));
        return;
    }
    QVERIFY(rs.aperto());
    // Still empty even where setFilter failed: the new filter is not taken over when the pending
    // change cannot be stored.
    QCOMPARE(rs.Filter(), QString());
    QCOMPARE(rs.editMode(), EditMode::Modifica);
    QCOMPARE(rs.Value("Descrizione").toString(), QStringLiteral("Cambiata"));
    if (!cancellataAltrove) {
        // The refusal wrote nothing and kept the edit, so a plain Update can still store it. With
        // the row deleted elsewhere there is nothing left to update, hence the condition.
        QCOMPARE(descrizioneSalvata("SO"), QStringLiteral("Sede operativa"));
        rs.Update();
        QCOMPARE(descrizioneSalvata("SO"), QStringLiteral("Cambiata"));
    }
}

void TestRecordset::trova_data()
{
    QTest::addColumn<QString>("colonna");
    QTest::addColumn<QString>("operatore");
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<int>("salta");
    QTest::addColumn<QString>("trovato"); // "" = EOF
    // The search runs over AA, SL, SO, TT, ZZ and starts on SL, with that row included unless
    // "salta" skips it.
    QTest::newRow("uguale senza maiuscole") << "TipoCompo" << "=" << QVariant("so") << 0 << "SO";
    QTest::newRow("LIKE con asterisco") << "Descrizione" << "LIKE" << QVariant("sede*") << 0 << "SL";
    // SL matches too, but one row is skipped, so the next match is SO.
    QTest::newRow("dalla riga dopo") << "Descrizione" << "LIKE" << QVariant("*sede*") << 1 << "SO";
    QTest::newRow("maggiore") << "TipoCompo" << ">" << QVariant("TT") << 0 << "ZZ";
    QTest::newRow("non trovato") << "TipoCompo" << "=" << QVariant("XX") << 0 << "";
    // The underscore stands for itself: as a wildcard it would match the space in "Sede legale"
    // and stop at SL.
    QTest::newRow("LIKE: _ non e' un jolly") << "Descrizione" << "LIKE" << QVariant("sede_*") << 0 << "TT";
    // With LIKE the percent sign does act as a wildcard, like the asterisk, so "sede %" matches
    // "Sede legale".
    QTest::newRow("LIKE con %") << "Descrizione" << "LIKE" << QVariant("sede %") << 0 << "SL";
    QTest::newRow("inizia con, letterale") << "Descrizione" << Recordset::IniziaCon << QVariant("sede_") << 0 << "TT";
    QTest::newRow("inizia con, senza maiuscole") << "Descrizione" << Recordset::IniziaCon << QVariant("SEDE L") << 0
                                                 << "SL";
    // Here the asterisk is an ordinary character: "Sede legale" contains an "a" but not "a*", so
    // the search goes on to TT.
    QTest::newRow("contiene, letterale") << "Descrizione" << Recordset::Contiene << QVariant("a*") << 0 << "TT";
    QTest::newRow("contiene, % letterale") << "Descrizione" << Recordset::Contiene << QVariant("%") << 0 << "";
}

void TestRecordset::trova()
{
    QFETCH(QString, colonna);
    QFETCH(QString, operatore);
    QFETCH(QVariant, valore);
    QFETCH(int, salta);
    QFETCH(QString, trovato);
    inserisciTipi();
    // The description holds both an underscore and an asterisk, so the literal searches have
    // something to find that a wildcard search would confuse.
    CorsiDB().Execute("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('TT', 'Sede_a*')");
    Recordset& rs = DE().rs("TipoCompo");
    rs.setSort("TipoCompo");
    rs.Open();
    rs.MoveNext(); // from "SL"
    // Find returns whether a row matched; without a match the cursor is left at EOF, not on the
    // starting row.
    QCOMPARE(rs.Find(colonna, operatore, valore, salta), !trovato.isEmpty());
    if (trovato.isEmpty())
        QVERIFY(rs.Eof());
    else
        QCOMPARE(rs.Value("TipoCompo").toString(), trovato);
}

void TestRecordset::aggiuntaModificaEliminazionePerChiave()
{
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    rs.AddNew();
    rs.SetValue("TipoCompo", "SL");
    rs.SetValue("Descrizione", "Sede legale");
    rs.Update();
    // The new row is counted, and stays current for the edits below, without a Requery.
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo WHERE TipoCompo = 'SL'").toString(),
             QStringLiteral("Sede legale"));

    rs.SetValue("Descrizione", "Modificata");
    rs.CancelUpdate();
    QCOMPARE(rs.Value("Descrizione").toString(), QStringLiteral("Sede legale"));

    // Changes the key itself. The update must look for the old key SL, and from then on the row
    // must be known by SX, or the second Update would find nothing.
    rs.SetValue("TipoCompo", "SX");
    rs.Update();
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM TipoCompo WHERE TipoCompo = 'SX'").toInt(), 1);
    rs.SetValue("Descrizione", "Di nuovo");
    rs.Update();
    QCOMPARE(CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo WHERE TipoCompo = 'SX'").toString(),
             QStringLiteral("Di nuovo"));

    rs.Delete();
    QCOMPARE(rs.RecordCount(), 0);
    // After Delete the cursor stays on the deleted row: the count is already 0, but reading fails
    // with an error of its own until the cursor moves.
    QCOMPARE(numeroErrore([&] { rs.Value("TipoCompo"); }), ErrRigaEliminata);
    rs.MoveNext();
    QVERIFY(rs.Eof());
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM TipoCompo").toInt(), 0);
}

void TestRecordset::aggiuntaLeggeContatoreEPredefiniti()
{
    inserisciDomanda(10, "D", 5, 1);
    CorsiDB().Execute("INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso) VALUES (10, '0001', 1, '0001')");
    Recordset& rs = DE().rs("CorsiIter");
    rs.Open();
    // Progre is not set in the loop: the database assigns it, and Update must bring it back into
    // the row.
    for (const char* argomento : {"PRIMO", "SECONDO"}) {
        rs.AddNew();
        rs.SetValue("NumDoma", 10);
        rs.SetValue("TLR", "0001");
        rs.SetValue("SedeInteressata", 1);
        rs.SetValue("Corso", "0001");
        rs.SetValue("Argomento", argomento);
        rs.Update();
    }
    QVERIFY(rs.Value("Progre").toLongLong() > 0);
    const qint64 secondo = rs.Value("Progre").toLongLong();
    rs.MoveFirst();
    // The first row has the lower number, so each row received its own value and the numbers grow
    // with the insertions.
    QVERIFY(rs.Value("Progre").toLongLong() < secondo);

    Recordset& dom = DE().rs("Domande");
    dom.Open();
    // inserisciDomanda does not set PROV or ATS, so these values come from the table's defaults.
    QCOMPARE(dom.Value("PROV").toString(), QStringLiteral("0"));
    QCOMPARE(dom.Value("ATS").toInt(), 0);
}

void TestRecordset::vistaScriveNellaTabellaBase()
{
    inserisciDomanda(10, "D", 5, 1);
    Recordset& rs = DE().rs("QryDomande");
    rs.Open();
    rs.setFilter("NumDoma = ?", {10});
    rs.SetValue("DenominazioneOp", "NUOVO NOME");
    // This column of the view does not belong to Domande. It is refused while another edit is
    // pending, and that edit must survive for the Update below.
    QCOMPARE(numeroErrore([&] { rs.SetValue("ComuneDenominazione", "non è della tabella"); }), ErrNonSupportata);
    rs.Update();
    QVERIFY(rs.Value("ComuneDenominazione").isNull());
    QCOMPARE(CorsiDB().Scalare("SELECT DenominazioneOp FROM Domande WHERE NumDoma = 10").toString(),
             QStringLiteral("NUOVO NOME"));
    rs.AddNew();
    rs.SetValue("NumDoma", 11);
    rs.SetValue("GrupOpe", "D");
    rs.SetValue("Operatore", 5);
    rs.SetValue("Domanda", 2);
    rs.Update();
    // Row 11 lies outside the filter NumDoma = 10, yet it stays current after Update, and the
    // default of the base table can be read through the view.
    QCOMPARE(rs.Value("PROV").toString(), QStringLiteral("0"));
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM Domande").toInt(), 2);
}

void TestRecordset::sqlLiberoScriveNellaSuaTabella()
{
    inserisciTipi();
    // Query returns a recordset that is already open; the table to write to is worked out from the
    // SQL text.
    Recordset& q = DE().Query("SELECT * FROM TipoCompo WHERE TipoCompo = ?", {"SO"});
    QCOMPARE(q.RecordCount(), 1);
    q.SetValue("Descrizione", "Cambiata");
    q.Update();
    QCOMPARE(CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo WHERE TipoCompo = 'SO'").toString(),
             QStringLiteral("Cambiata"));
}

// The shared recordset, once opened on one table, writes to the table of each new
// source, and to none when the new source has no single table.
void TestRecordset::nuovaSorgenteScriveNellaSuaTabella()
{
    inserisciDomanda(10, "D", 5, 1);
    CorsiDB().Execute("INSERT INTO CorsiOper (GrupOpe, Operatore, CodFisc) VALUES ('D', 5, 'OPER')");
    // CodFisc exists in both tables with different contents, so a write that goes to the wrong one
    // is visible.
    CorsiDB().Execute("UPDATE Domande SET CodFisc = 'DOMANDA'");
    // Joins without a condition, which yields a single row because each table holds one; the
    // result reads "operator/request", such as "O1/D1".
    const auto codici = [] {
        return CorsiDB().Scalare("SELECT o.CodFisc || '/' || d.CodFisc FROM CorsiOper o, Domande d").toString();
    };
    Recordset& rs = DE().RsCondiviso();
    rs.Open("SELECT * FROM Domande");
    rs.SetValue("CodFisc", "D1");
    rs.Update();
    // Each new source needs a Close first, as Open on an open recordset is an error.
    rs.Close();
    // CodFisc comes from CorsiOper alone, but a join has no single table to write to, so the
    // target left from the first source must not be used.
    rs.Open("SELECT o.*, d.NumDoma FROM CorsiOper o JOIN Domande d ON d.GrupOpe = o.GrupOpe "
            "AND d.Operatore = o.Operatore");
    QCOMPARE(numeroErrore([&] { rs.SetValue("CodFisc", "X"); }), ErrNonSupportata);
    QCOMPARE(rs.editMode(), EditMode::Nessuna);
    rs.Close();
    rs.Open("SELECT * FROM CorsiOper");
    rs.SetValue("CodFisc", "O1");
    rs.Update();
    rs.Close();
    QCOMPARE(codici(), QStringLiteral("O1/D1"));

    Recordset& domande = DE().rs("Domande");
    // The recordset named after Domande now reads CorsiOper and must write there. GrupOpe and
    // Operatore are selected too, since a result that lacks its table's key takes no writes.
    domande.Open("SELECT CodFisc, GrupOpe, Operatore FROM CorsiOper");
    domande.SetValue("CodFisc", "O2");
    domande.Update();
    domande.Close();
    domande.Open("Domande");
    domande.SetValue("CodFisc", "D2");
    domande.Update();
    QCOMPARE(codici(), QStringLiteral("O2/D2"));
}

// Columns that come from no base table cannot be set: the row keeps its value and no
// edit begins. Only a column is refused when the rest of the row has its table.
void TestRecordset::nienteDoveScrivere_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("colonna");
    // True where the result still has a base table, so that its other columns can be set.
    QTest::addColumn<bool>("conTabella");
    QTest::newRow("aggregato") << "SELECT count(*) AS numRec FROM TipoCompo" << "numRec" << false;
    QTest::newRow("espressione") << "SELECT *, Descrizione || '!' AS Gridata FROM TipoCompo" << "Gridata" << true;
    QTest::newRow("due tabelle") << "SELECT t.*, c.Componente FROM TipoCompo t "
                                    "LEFT JOIN CorsiCompo c ON c.TipoCompo = t.TipoCompo"
                                 << "Descrizione" << false;
    // Without the key in the result there is no way to say which row to update, so even a genuine
    // column is refused.
    QTest::newRow("senza la chiave") << "SELECT Descrizione FROM TipoCompo" << "Descrizione" << false;
}

void TestRecordset::nienteDoveScrivere()
{
    QFETCH(QString, sql);
    QFETCH(QString, colonna);
    QFETCH(bool, conTabella);
    inserisciTipi();
    Recordset& q = DE().Query(sql);
    const QVariant prima = q.Value(colonna);
    QCOMPARE(numeroErrore([&] { q.SetValue(colonna, "X"); }), ErrNonSupportata);
    QCOMPARE(q.editMode(), EditMode::Nessuna);
    QCOMPARE(q.Value(colonna), prima);
    // Writes column 0 back with its own value: accepted in the expression case, where just the
    // computed column is barred, and refused in the other three.
    QCOMPARE(numeroErrore([&] { q.SetValue(0, q.Value(0)); }), conTabella ? 0L : ErrNonSupportata);
}

void TestRecordset::aggiornamentoDiRigaCancellataAltrove()
{
    inserisciTipi();
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    rs.Find("TipoCompo", "=", "SO");
    // The rows are held by the client, so the recordset still shows SO and lets it be edited; the
    // loss comes to light at Update.
    CorsiDB().Execute("DELETE FROM TipoCompo WHERE TipoCompo = 'SO'");
    rs.SetValue("Descrizione", "Persa");
    QCOMPARE(numeroErrore([&] { rs.Update(); }), ErrRigaNonTrovata);
    QCOMPARE(rs.editMode(), EditMode::Modifica);
    // The failed Update leaves the edit pending, and Requery is refused in that state, so the edit
    // must be cancelled first.
    rs.CancelUpdate();
    rs.Requery();
    QCOMPARE(rs.RecordCount(), 3);
}

void TestRecordset::eliminazioneDiRigaCancellataAltrove()
{
    inserisciTipi();
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    rs.Find("TipoCompo", "=", "AA");
    CorsiDB().Execute("DELETE FROM TipoCompo WHERE TipoCompo = 'AA'");
    // Delete reports a missing row with a different number than Update does, and callers must tell
    // the two apart.
    QCOMPARE(numeroErrore([&] { rs.Delete(); }), ErrNessunRecordCorrente);
    // The row leaves the recordset in spite of the error: four were read and three remain.
    QCOMPARE(rs.RecordCount(), 3);
}

void TestRecordset::connessioneChiusa()
{
    inserisciTipi();
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    CorsiDB().Close();
    // Closing the connection also closes the recordsets of the data environment bound to it.
    QVERIFY(!rs.aperto());
    QCOMPARE(numeroErrore([&] { rs.MoveFirst(); }), ErrOggettoChiuso);
    QCOMPARE(numeroErrore([&] { rs.Open(); }), ErrConnessioneChiusa);

    // Built outside the data environment, so it has no connection until setActiveConnection gives
    // it one.
    Recordset locale("TipoCompo", "TipoCompo", {"TipoCompo"}, false);
    CorsiDB().Open(a_->percorsoDB(), ModoApertura::CondivisioneEsclusiva);
    // Opening the database again is not enough: the recordset stays unbound until
    // RicollegaComandiDE runs, further down.
    QCOMPARE(numeroErrore([&] { rs.Open(); }), ErrConnessioneChiusa);
    locale.setActiveConnection(&CorsiDB());
    locale.Open();
    CorsiDB().Close();
    // This recordset keeps its rows when the connection closes, so the edit is accepted and the
    // error is raised when Update needs the database.
    locale.SetValue("Descrizione", "X");
    QCOMPARE(numeroErrore([&] { locale.Update(); }), ErrConnessioneChiusa);

    CorsiDB().Open(a_->percorsoDB(), ModoApertura::CondivisioneEsclusiva);
    RicollegaComandiDE();
    rs.Open();
    // All four rows are back, read through the renewed binding.
    QCOMPARE(rs.RecordCount(), 4);
}

void TestRecordset::solaLetturaRifiutaScritture()
{
    Recordset& rs = DE().rs("QryMetadati");
    rs.Open();
    // The refusal comes from AddNew itself, before a value is set or an Update is tried.
    QCOMPARE(numeroErrore([&] { rs.AddNew(); }), ErrNonSupportata);
}

QTEST_MAIN(TestRecordset)
#include "tst_recordset.moc"
