// A transaction opened inside another is a savepoint of it: its commit keeps its
// writes for the outer commit, its rollback undoes only its own writes. After a
// rollback the recordsets show what the database holds.
#include "Ambiente.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "NumeroErrore.h"

#include <QtTest>

#include <optional>

namespace {

void inserisciTipo(const QString& tipo)
{
    CorsiDB().Execute("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES (?, ?)", {tipo, tipo});
}

QStringList tipi()
{
    QStringList t;
    for (const QVariantList& r : CorsiDB().Seleziona("SELECT TipoCompo FROM TipoCompo ORDER BY TipoCompo").righe)
        t << r.at(0).toString();
    return t;
}

QString descrizioneSalvata(const QString& tipo)
{
    return CorsiDB().Scalare("SELECT Descrizione FROM TipoCompo WHERE TipoCompo = ?", {tipo}).toString();
}

// "TIPO=Descrizione" for each row of the recordset, in its order, and the current row.
QString righe(Recordset& rs)
{
    const qint64 posizione = rs.AbsolutePosition();
    QStringList r;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        r << rs.Value("TipoCompo").toString() + "=" + rs.Value("Descrizione").toString();
    if (posizione > 0)
        rs.setAbsolutePosition(posizione);
    return r.join(' ');
}

void cambiaDescrizione(Recordset& rs, const QString& tipo, const QString& descrizione)
{
    QVERIFY(rs.Find("TipoCompo", "=", tipo));
    rs.SetValue("Descrizione", descrizione);
    rs.Update();
}

Recordset& tipiOrdinati()
{
    Recordset& rs = DE().rs("TipoCompo");
    rs.setSort("TipoCompo");
    rs.Open();
    return rs;
}

} // namespace

class TestTransazione : public QObject {
    Q_OBJECT
private slots:
    void init() { a_ = std::make_unique<Ambiente>(); a_->apriDB(); }
    void cleanup() { a_.reset(); }
    void passoAnnidatoConfermatoResta_data();
    void passoAnnidatoConfermatoResta();
    void passoAnnidatoAnnullatoTogliSoloIlSuo();
    void riprovaDopoAnnullamentoScrive_data();
    void riprovaDopoAnnullamentoScrive();
    void annullamentoRimetteLeRigheScritte();
    void righeLetteDentroSonoRilette();
    void transazioneGiaChiusaNonTocca();

private:
    std::unique_ptr<Ambiente> a_;
};

void TestTransazione::passoAnnidatoConfermatoResta_data()
{
    QTest::addColumn<bool>("esternaConfermata");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("esterna confermata") << true << QStringList{"AA", "BB"};
    QTest::newRow("esterna annullata") << false << QStringList{};
}

void TestTransazione::passoAnnidatoConfermatoResta()
{
    QFETCH(bool, esternaConfermata);
    QFETCH(QStringList, attesi);
    {
        Transazione esterna(CorsiDB());
        QVERIFY(!esterna.annidata());
        inserisciTipo("AA");
        {
            Transazione passo(CorsiDB());
            QVERIFY(passo.annidata());
            inserisciTipo("BB");
            passo.conferma();
        }
        QVERIFY(CorsiDB().inTransazione());
        if (esternaConfermata)
            esterna.conferma();
    }
    QVERIFY(!CorsiDB().inTransazione());
    QCOMPARE(tipi(), attesi);
}

void TestTransazione::passoAnnidatoAnnullatoTogliSoloIlSuo()
{
    {
        Transazione esterna(CorsiDB());
        inserisciTipo("AA");
        {
            Transazione passo(CorsiDB());
            inserisciTipo("BB");
        }
        QCOMPARE(tipi(), QStringList{"AA"});
        inserisciTipo("CC");
        esterna.conferma();
    }
    QCOMPARE(tipi(), (QStringList{"AA", "CC"}));
}

// A save of two rows in one transaction whose second step fails: the retry finds the
// first row as stored and writes it again.
void TestTransazione::riprovaDopoAnnullamentoScrive_data()
{
    QTest::addColumn<bool>("annidata");
    QTest::newRow("transazione") << false;
    QTest::newRow("passo di una transazione") << true;
}

void TestTransazione::riprovaDopoAnnullamentoScrive()
{
    QFETCH(bool, annidata);
    for (const char* t : {"AA", "BB"})
        inserisciTipo(t);
    Recordset& rs = tipiOrdinati();
    rs.Find("TipoCompo", "=", "BB");
    const auto salva = [&](bool secondoPassoFallisce) {
        Transazione t(CorsiDB());
        rs.SetValue("Descrizione", "Nuova");
        rs.Update();
        if (secondoPassoFallisce)
            throw ErroreVB(ErrBaseDati, "guasto");
        t.conferma();
    };
    std::optional<Transazione> esterna;
    if (annidata)
        esterna.emplace(CorsiDB());
    QCOMPARE(numeroErrore([&] { salva(true); }), ErrBaseDati);
    QCOMPARE(descrizioneSalvata("BB"), QStringLiteral("BB"));
    QCOMPARE(rs.Value("TipoCompo").toString(), QStringLiteral("BB"));
    QCOMPARE(rs.Value("Descrizione").toString(), QStringLiteral("BB"));
    salva(false);
    if (esterna)
        esterna->conferma();
    QCOMPARE(descrizioneSalvata("BB"), QStringLiteral("Nuova"));
    QCOMPARE(righe(rs), QStringLiteral("AA=AA BB=Nuova"));
}

// A change, an addition and a deletion undone by a savepoint's rollback: the rows as
// before it (the outer write stays), the current row the same row; the outer rollback
// then puts back the rows as they were before everything.
void TestTransazione::annullamentoRimetteLeRigheScritte()
{
    for (const char* t : {"AA", "BB", "CC"})
        inserisciTipo(t);
    Recordset& rs = tipiOrdinati();
    {
        Transazione esterna(CorsiDB());
        cambiaDescrizione(rs, "AA", "Esterna");
        {
            Transazione passo(CorsiDB());
            cambiaDescrizione(rs, "CC", "Interna");
            rs.AddNew();
            rs.SetValue("TipoCompo", "DD");
            rs.Update();
            rs.Find("TipoCompo", "=", "BB", 0, Direzione::Indietro);
            rs.Delete();
            QCOMPARE(rs.RecordCount(), 3);
            QCOMPARE(tipi(), (QStringList{"AA", "CC", "DD"}));
        }
        QCOMPARE(rs.Value("TipoCompo").toString(), QStringLiteral("BB"));
        QCOMPARE(righe(rs), QStringLiteral("AA=Esterna BB=BB CC=CC"));
        rs.SetValue("Descrizione", "In modifica");
    }
    QCOMPARE(rs.editMode(), EditMode::Modifica);
    QCOMPARE(rs.Value("Descrizione").toString(), QStringLiteral("In modifica"));
    rs.CancelUpdate();
    QCOMPARE(rs.Value("TipoCompo").toString(), QStringLiteral("BB"));
    QCOMPARE(righe(rs), QStringLiteral("AA=AA BB=BB CC=CC"));
    QCOMPARE(tipi(), (QStringList{"AA", "BB", "CC"}));
    QCOMPARE(descrizioneSalvata("AA"), QStringLiteral("AA"));
}

// Rows read inside a transaction after a write are read again after its rollback, on
// the same row; one that was closed inside it stays closed.
void TestTransazione::righeLetteDentroSonoRilette()
{
    for (const char* t : {"AA", "BB", "CC"})
        inserisciTipo(t);
    Recordset lettore("TipoCompo", "TipoCompo", {"TipoCompo"}, false);
    lettore.setActiveConnection(&CorsiDB());
    lettore.setSort("TipoCompo");
    Recordset& chiuso = DE().rs("Asse");
    chiuso.Open();
    {
        Transazione t(CorsiDB());
        CorsiDB().Execute("UPDATE TipoCompo SET Descrizione = 'Dentro'");
        CorsiDB().Execute("DELETE FROM TipoCompo WHERE TipoCompo = 'AA'");
        lettore.Open();
        lettore.Find("TipoCompo", "=", "CC");
        QCOMPARE(righe(lettore), QStringLiteral("BB=Dentro CC=Dentro"));
        chiuso.Close();
    }
    QCOMPARE(lettore.Value("TipoCompo").toString(), QStringLiteral("CC"));
    QCOMPARE(righe(lettore), QStringLiteral("AA=AA BB=BB CC=CC"));
    QVERIFY(!chiuso.aperto());
}

// A Transazione whose transaction was ended by someone else touches the next one
// neither at its end nor by confirming.
void TestTransazione::transazioneGiaChiusaNonTocca()
{
    {
        Transazione t(CorsiDB());
        inserisciTipo("AA");
        CorsiDB().RollbackTrans();
        CorsiDB().BeginTrans();
        inserisciTipo("BB");
        QCOMPARE(numeroErrore([&] { t.conferma(); }), ErrBaseDati);
    }
    QVERIFY(CorsiDB().inTransazione());
    CorsiDB().CommitTrans();
    QCOMPARE(tipi(), QStringList{"BB"});
}

QTEST_MAIN(TestTransazione)
#include "tst_transazione.moc"
