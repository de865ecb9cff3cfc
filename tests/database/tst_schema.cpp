// The database schema: the column orders that code relies on, defaults, constraints,
// cascades, case-insensitive text, and its agreement with the data environment's
// commands.
#include "DataEnvironment.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <sqlcipher/sqlite3.h>

namespace {

struct Colonna {
    QString nome;
    QString tipo;
    bool nonNulla;
    int chiave; // position in the primary key from 1; 0 = not a key column
};

// A fresh database file built from the schema, driven through the C API.
class Db {
public:
    explicit Db(const QString& percorso)
    {
        sqlite3_open(QFile::encodeName(percorso).constData(), &db_);
        esegui(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA synchronous = OFF"));
    }
    // sqlite3_close refuses to close while a statement is still open. righe() therefore finalizes
    // its statement before returning, and no other method here leaves one behind.
    ~Db() { sqlite3_close(db_); }
    // The object owns the handle. A copy would close the same connection twice.
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Runs one or more statements; returns the SQLite result code.
    int esegui(const QString& sql)
    {
        // sqlite3_exec leaves the message null on success, so errore_ is emptied by a run that
        // works. On failure the text is allocated by SQLite and has to go back through
        // sqlite3_free, which accepts null. Execution stops at the first failing statement, and
        // those before it keep their effect unless a transaction encloses them.
        char* messaggio = nullptr;
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &messaggio);
        errore_ = QString::fromUtf8(messaggio ? messaggio : "");
        sqlite3_free(messaggio);
        return rc;
    }
    QString errore() const { return errore_; }

    // Every row of a query, each value as text (null as a null QString).
    QList<QStringList> righe(const QString& sql)
    {
        QList<QStringList> risultato;
        sqlite3_stmt* st = nullptr;
        // Only the first statement of the text is compiled. A query that does not compile gives an
        // empty list, which callers see just like a query without rows: valore() then returns a
        // null string and conta() returns 0. The reason is left in errore_.
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            errore_ = QString::fromUtf8(sqlite3_errmsg(db_));
            return risultato;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList riga;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // The pointer belongs to SQLite and lasts only until the next step or finalize, so
                // the text is copied into a QString at once.
                const auto* testo = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                riga << (testo ? QString::fromUtf8(testo) : QString());
            }
            risultato << riga;
        }
        sqlite3_finalize(st);
        return risultato;
    }
    // First column of the first row, or a null string when there is no row. Queries that can
    // return several rows need their own ordering if the choice matters.
    QString valore(const QString& sql)
    {
        const auto r = righe(sql);
        return r.isEmpty() ? QString() : r.first().value(0);
    }
    int conta(const QString& sql) { return valore(sql).toInt(); }

    // table_info returns cid, name, type, notnull, default and pk, hence the indexes 1, 2, 3 and
    // 5. It also describes views, whose columns have pk 0. An unknown name gives an empty list
    // rather than an error.
    QList<Colonna> colonne(const QString& oggetto)
    {
        QList<Colonna> risultato;
        for (const QStringList& r : righe(QStringLiteral("PRAGMA table_info('%1')").arg(oggetto)))
            risultato << Colonna{r[1], r[2], r[3] == QLatin1String("1"), r[5].toInt()};
        return risultato;
    }
    QStringList nomiColonne(const QString& oggetto)
    {
        QStringList nomi;
        for (const Colonna& c : colonne(oggetto))
            nomi << c.nome;
        return nomi;
    }
    // table_info lists columns in the order they are declared, which need not be the order of the
    // key. With columns A, B and PRIMARY KEY (B, A), A has position 2 and B position 1, so the
    // sort returns B, A.
    QStringList chiavePrimaria(const QString& tabella)
    {
        QList<Colonna> chiave;
        for (const Colonna& c : colonne(tabella))
            if (c.chiave > 0)
                chiave << c;
        std::sort(chiave.begin(), chiave.end(),
                  [](const Colonna& a, const Colonna& b) { return a.chiave < b.chiave; });
        QStringList nomi;
        for (const Colonna& c : chiave)
            nomi << c.nome;
        return nomi;
    }
    // Reads the collation declared on a column, which table_info does not report. A column with no
    // COLLATE clause gives "BINARY", and an unknown table or column gives an empty string, so
    // neither can pass for NOCASE. The returned pointers belong to SQLite and must not be freed.
    QString collazione(const QString& tabella, const QString& colonna)
    {
        const char* tipo = nullptr;
        const char* collazione = nullptr;
        int nonNulla = 0, chiave = 0, autoincremento = 0;
        sqlite3_table_column_metadata(db_, "main", tabella.toUtf8().constData(),
                                      colonna.toUtf8().constData(), &tipo, &collazione, &nonNulla,
                                      &chiave, &autoincremento);
        return QString::fromUtf8(collazione ? collazione : "");
    }
    // Tables or views ("table", "view") of the schema, without SQLite's own.
    QSet<QString> oggetti(const QString& tipo)
    {
        QSet<QString> nomi;
        // SQLite keeps internal tables such as sqlite_sequence in the same catalogue, and they
        // would upset the counts and set comparisons. In LIKE the underscore matches any one
        // character, so a schema object whose name starts with "sqlite" and goes on would be left
        // out too.
        for (const QStringList& r : righe(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = '%1' AND name NOT LIKE 'sqlite_%'")
                                              .arg(tipo)))
            nomi << r[0];
        return nomi;
    }

private:
    sqlite3* db_ = nullptr;
    QString errore_;
};

using Conteggi = QMap<QString, int>;

// Splits the comma-separated key list of a command, keeping its order. An empty list gives no
// names instead of one empty name. Spaces are not trimmed, so "A, B" would not match the schema's
// "B".
QStringList chiaviDi(const ComandoDE& c)
{
    return QString::fromLatin1(c.chiavi).split(u',', Qt::SkipEmptyParts);
}

// The smallest application the dependent rows can refer to. It ends with a semicolon so that other
// statements can be appended directly.
const QString UnaDomanda =
    QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda) VALUES (1, 'D', 10, 1);");

// Must stay below UnaDomanda: globals built at run time in one source file are initialised in
// order of definition, and this one copies the other.
const QString UnCorso = UnaDomanda + QStringLiteral(
    "INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso) VALUES (1, '0001', 1, '0001');");

// Application %1 with every kind of dependent row. Course 0001 has two iter, tools
// and answer rows, course 0002 one, so the survivors show which course went.
const QString DomandaCompleta = QStringLiteral(R"(
INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda) VALUES (%1, 'D', 10, %1);
INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso)
    VALUES (%1, '0001', 1, '0001'), (%1, '0001', 1, '0002');
INSERT INTO CorsiIter (NumDoma, TLR, SedeInteressata, Corso, Argomento)
    VALUES (%1, '0001', 1, '0001', 'A'), (%1, '0001', 1, '0001', 'B'), (%1, '0001', 1, '0002', 'C');
INSERT INTO CorsiStrum (NumDoma, TLR, SedeInteressata, Corso, Descrizione)
    VALUES (%1, '0001', 1, '0001', 'A'), (%1, '0001', 1, '0001', 'B'), (%1, '0001', 1, '0002', 'C');
INSERT INTO ValoriChk (NumDoma, TLR, SedeInteressata, Corso, Prov, ID, Valore)
    VALUES (%1, '0001', 1, '0001', '0', 1, 1), (%1, '0001', 1, '0001', '0', 2, 0),
           (%1, '0001', 1, '0002', '0', 1, 1);
INSERT INTO CorsiIter_App (NumDoma, TLR, SedeInteressata, Corso, Progre) VALUES (%1, '0001', 1, '0003', 1);
INSERT INTO CorsiStrum_App (NumDoma, TLR, SedeInteressata, Corso, Progre) VALUES (%1, '0001', 1, '0003', 1);
INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore) VALUES (%1, 'A', 5);
INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore) VALUES (%1, 'B', 7);
INSERT INTO SchedeTLR (NumDoma, TLR) VALUES (%1, '0001');
INSERT INTO SchedeTLR_Comuni (NumDoma, TLR, CodComune) VALUES (%1, '0001', 'A001');
INSERT INTO SchedeTLR_ATECO (NumDoma, TLR, ID_ATECO) VALUES (%1, '0001', 7);
INSERT INTO SchedeTLR_SediAccreditate (NumDoma, TLR, GrupOpe, Operatore, Componente)
    VALUES (%1, '0001', 'D', 10, 1);
)");

// Rows of one application in the fixture above.
const Conteggi RigheDiUnaDomanda{
    {"Domande", 1},        {"CorsiProp", 2},      {"CorsiIter", 3},
    {"CorsiStrum", 3},     {"ValoriChk", 3},      {"CorsiIter_App", 1},
    {"CorsiStrum_App", 1}, {"SchedePromotoriSostenitori", 1},
    {"CorsiOperAtt", 1},   {"SchedeTLR", 1},      {"SchedeTLR_Comuni", 1},
    {"SchedeTLR_ATECO", 1}, {"SchedeTLR_SediAccreditate", 1},
};

} // namespace

// The schema text is read once, while init() and cleanup() run around every data row as well as
// every plain test. Each row therefore starts from an empty database, and no row may count on data
// left by another.
class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oggettiCreati();
    void ordineColonne_data();
    void ordineColonne();
    void bloccoOperatoreDiDomande();
    void testiSenzaMaiuscoleEChiaviObbligatorie();
    void valoriPredefiniti_data();
    void valoriPredefiniti();
    void vincoliRifiutano_data();
    void vincoliRifiutano();
    void confrontoSenzaMaiuscole_data();
    void confrontoSenzaMaiuscole();
    void cancellazioniACascata_data();
    void cancellazioniACascata();
    void comandiNellOrdine();
    void comandiCorrispondonoAlloSchema();

private:
    // Kept out of the private slots section, because Qt Test would otherwise run a slot without
    // parameters as a test.
    void prepara(const QString& sql);

    QString schema_;
    // Declared before db_ so that it is destroyed after it: the connection is closed before the
    // folder and its files are removed.
    QTemporaryDir cartella_;
    int numeroDb_ = 0;
    std::unique_ptr<Db> db_;
};

// The path of the schema script comes from the environment. If the variable is unset or the file
// cannot be read, this check fails and Qt Test runs none of the test functions.
void TestSchema::initTestCase()
{
    const QString percorso = qEnvironmentVariable("QZ_SCHEMA_SQL");
    QFile file(percorso);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable("schema non leggibile: " + percorso));
    schema_ = QString::fromUtf8(file.readAll());
    QVERIFY(cartella_.isValid());
}

void TestSchema::init()
{
    // The counter gives a new file name at each call, db1.db, db2.db and so on, so the CREATE
    // statements never meet objects from an earlier row.
    db_ = std::make_unique<Db>(cartella_.filePath(QStringLiteral("db%1.db").arg(++numeroDb_)));
    // In one transaction, as the program makes a database: on a network file system
    // each statement of its own would wait for the server.
    QVERIFY2(db_->esegui("BEGIN;\n" + schema_ + "\nCOMMIT;") == SQLITE_OK, qPrintable(db_->errore()));
}

void TestSchema::cleanup()
{
    db_.reset();
}

void TestSchema::prepara(const QString& sql)
{
    // QVERIFY2 returns from this helper only. A fixture that fails marks the test as failed, but
    // the calling test carries on with its next statement.
    QVERIFY2(db_->esegui(sql) == SQLITE_OK, qPrintable(db_->errore()));
}

void TestSchema::oggettiCreati()
{
    // Adding or removing a table or view means changing these totals. A new object also needs a
    // present command, or comandiCorrispondonoAlloSchema() fails.
    QCOMPARE(db_->oggetti(QStringLiteral("table")).size(), 51);
    QCOMPARE(db_->oggetti(QStringLiteral("view")).size(), 13);
}

// Leading columns in order, and the primary key exactly on the first `chiavi` of them.
// The decoding tables are loaded by position (field j into column j, keys first).
void TestSchema::ordineColonne_data()
{
    QTest::addColumn<QString>("oggetto");
    QTest::addColumn<QStringList>("colonne");
    QTest::addColumn<int>("chiavi");
    // True when `colonne` is the whole list; false when it is just the beginning, so that further
    // columns may be added at the end of the table.
    QTest::addColumn<bool>("tutte");

    // The full list is required here because a new application copies this table's columns by
    // position. An extra column, even a last one, would fall outside the block checked by
    // bloccoOperatoreDiDomande().
    QTest::newRow("CorsiOper")
        << "CorsiOper"
        << QStringList{"GrupOpe",     "Operatore",   "Denominazione",  "TipoOper",     "CodFisc",
                       "LegNome",     "LegComNasc",  "LegProvNasc",    "LegGGNasc",    "LegMMNasc",
                       "LegAAAANasc", "ProvCCIAA",   "CodCCIAA",       "AnnoCCIAA",    "AttEcono",
                       "Corrispondenza", "ContIBAN", "ContDesBanca",   "ContAge",      "ContIndirAge",
                       "ContNumCC",   "ContIntCC"}
        << 2 << true;
    // These five leading columns decide where the copied operator block starts: it follows them,
    // from the sixth column on.
    QTest::newRow("Domande")
        << "Domande" << QStringList{"NumDoma", "GrupOpe", "Operatore", "PROV", "Domanda"} << 1
        << false;
    // A view has no primary key, so 0 here requires every column to report key position 0.
    QTest::newRow("QrySchedePromotoriSostenitori")
        << "QrySchedePromotoriSostenitori"
        << QStringList{"NumDoma",          "DomGrupOpe",  "DomOperatore",     "PROV",
                       "DESPROV",          "SIGPROV",     "Domanda",          "DenominazioneOp",
                       "SogGrupOpe",       "SogOperatore", "SogDenominazione", "TipoOper",
                       "CodFisc",          "Corrispondenza", "SedeTipoCompo",  "SedeDenominazione",
                       "Indirizzo",        "Email",       "Riferimento",      "Promotore"}
        << 0 << false;

    // Each entry becomes a data row with `tutte` false. The count says how many leading columns
    // form the key: for Comparto, 2 means CodSetto and CodComp at key positions 1 and 2, with
    // DesComp outside the key. Where the count equals the number of names, as in Prov_Asse, all
    // the listed columns are key.
    const struct {
        const char* tabella;
        QStringList campi;
        int chiavi;
    } decodifiche[] = {
        {"Asse", {"CodAsse", "DesAsse"}, 1},
        {"Prov_Asse", {"Prov", "CodAsse"}, 2},
        {"AttEcono", {"AttEcono", "Descrizione"}, 1},
        {"Azione", {"CodAsse", "CodMisura", "CodAzione", "DesAzione"}, 3},
        {"Prov_Azione", {"Prov", "CodAsse", "CodMisura", "CodAzione"}, 4},
        {"AzioneDestin", {"CodAsse", "CodMisura", "CodAzione", "CodDest"}, 4},
        {"AzioneScolari", {"CodAsse", "CodMisura", "CodAzione", "CodScol"}, 4},
        {"CentroCosto", {"CodCentro", "Descrizione"}, 1},
        {"CentroCostoSpesa", {"CodCentro", "CodSpesa", "Descrizione"}, 2},
        {"Certif", {"CodCert", "DesCert"}, 1},
        {"Comparto", {"CodSetto", "CodComp", "DesComp"}, 2},
        {"Comuni", {"CodComune", "Denominazione", "Prov", "Cap", "codAreaTerr", "Extra1"}, 1},
        {"Comuni_Quartieri", {"ComIstat", "Cod_Quartiere", "Descrizione"}, 2},
        {"Destin", {"CodDest", "DesDest"}, 1},
        {"Metadati", {"ID", "Tipo", "Etichetta"}, 1},
        {"Legami", {"PROV", "ID", "Numero", "Ordine", "Extra1"}, 2},
        {"Misura", {"CodAsse", "CodMisura", "DesMisura"}, 2},
        {"Prov_Misura", {"Prov", "CodAsse", "CodMisura"}, 3},
        {"Province", {"Prov", "DesProv", "SigProv", "REGIONE"}, 1},
        {"ProvinceLoghiIndir", {"Prov", "Extra1", "Extra2", "Extra3", "Extra4", "Extra5", "LOGO"}, 1},
        {"Qualifica", {"CodQualif", "DesQualif"}, 1},
        {"Regioni", {"Regione", "Descrizione"}, 1},
        {"Scolari", {"CodScol", "DesScol"}, 1},
        {"Settore", {"CodSetto", "DesSetto"}, 1},
        {"StatiEsteri", {"CodStato", "DenomStato", "Extra1"}, 1},
        {"TipoCompo", {"TipoCompo", "Descrizione"}, 1},
        {"TipoOper", {"GrupOpe", "TipoOper", "Descrizione"}, 2},
        {"ParamTLR", {"SIGPROV", "MinSpesaCorsi", "MaxSpesaCorsi"}, 1},
    };
    for (const auto& d : decodifiche)
        QTest::newRow(qPrintable(QStringLiteral("decodifica %1").arg(d.tabella)))
            << QString::fromLatin1(d.tabella) << d.campi << d.chiavi << false;
}

void TestSchema::ordineColonne()
{
    QFETCH(QString, oggetto);
    QFETCH(QStringList, colonne);
    QFETCH(int, chiavi);
    QFETCH(bool, tutte);

    const QList<Colonna> reali = db_->colonne(oggetto);
    QStringList nomi;
    for (const Colonna& c : reali)
        nomi << c.nome;
    // When the object is missing or has too few columns, mid() returns a shorter list and the
    // comparison fails, so no separate existence check is needed.
    QCOMPARE(tutte ? nomi : nomi.mid(0, colonne.size()), colonne);
    // Runs over every real column, not just the listed ones, so a key column further along fails
    // too. For Azione, with `chiavi` 3, indexes 0, 1 and 2 must have key positions 1, 2 and 3, and
    // all later ones 0.
    for (int i = 0; i < reali.size(); ++i)
        QVERIFY2(reali[i].chiave == (i < chiavi ? i + 1 : 0), qPrintable(reali[i].nome));
}

// A new application copies CorsiOper columns 3-22 into its columns 6-25.
void TestSchema::bloccoOperatoreDiDomande()
{
    const QList<Colonna> oper = db_->colonne(QStringLiteral("CorsiOper"));
    const QList<Colonna> domande = db_->colonne(QStringLiteral("Domande"));
    // Both sizes are checked before the loop because it indexes up to oper[21] and domande[24].
    QCOMPARE(oper.size(), 22);
    QVERIFY(domande.size() >= 25);
    // Indexes count from 0, so i = 2 compares CorsiOper's third column with Domande's sixth, and i
    // = 21 its twenty-second with the twenty-fifth. The types must match as well as the names,
    // since the copy goes by position.
    for (int i = 2; i < 22; ++i) {
        // The one column that bears a different name in the two tables; all the others must be
        // spelt the same.
        const QString atteso = oper[i].nome == QLatin1String("Denominazione")
                                   ? QStringLiteral("DenominazioneOp")
                                   : oper[i].nome;
        QCOMPARE(domande[i + 3].nome, atteso);
        QCOMPARE(domande[i + 3].tipo, oper[i].tipo);
    }
}

void TestSchema::testiSenzaMaiuscoleEChiaviObbligatorie()
{
    // SQLite compares text byte by byte unless told otherwise, so a TEXT column added without
    // COLLATE NOCASE would make 'd' and 'D' differ. NOCASE folds the ASCII letters alone. The test
    // covers columns whose declared type is exactly TEXT.
    for (const QString& tabella : db_->oggetti(QStringLiteral("table"))) {
        for (const Colonna& c : db_->colonne(tabella)) {
            const QString dove = tabella + '.' + c.nome;
            if (c.tipo == QLatin1String("TEXT"))
                QVERIFY2(db_->collazione(tabella, c.nome) == QLatin1String("NOCASE"), qPrintable(dove));
            // In an ordinary SQLite table a PRIMARY KEY does not by itself forbid nulls, and nulls
            // count as distinct, so two rows could share a partly null key. Key columns therefore
            // have to be declared NOT NULL explicitly.
            if (c.chiave > 0)
                QVERIFY2(c.nonNulla, qPrintable(dove));
        }
    }
}

// Columns that a writer leaves unset must not be null where a reader fails on null.
// `atteso` is the value as SQL's quote() shows it, so 0, '0', '' and NULL differ.
void TestSchema::valoriPredefiniti_data()
{
    QTest::addColumn<QString>("righe");
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<QStringList>("colonne");
    QTest::addColumn<QString>("atteso");

    // The columns under test are deliberately absent from these inserts; naming one of them in a
    // fixture would test the given value instead of the default. The application comes first
    // because a course needs one.
    const QString corsoDelModulo = UnaDomanda + QStringLiteral(R"(
INSERT INTO CorsiProp (NumDoma, TLR, GrupOpe, Operatore, SedeInteressata, Corso, CompoResp, IF_1,
    PresenzaMinimaOre, CodQualif, DenCorso, CodAsse, CodMisura, CodAzione, CodDest, CodScol, area,
    sottoarea, finalita, CodCert, GI, SL, NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1,
    a11_Ore, a11_ParamC1, Spesa1_10euro, Spesa1_10allievi, CostoTotale)
VALUES (1, '0001', 'D', 10, 1, '0001', NULL, 0, '', '', 'CORSO', 'A1', 'M1', 'Z1', 1, 1,
    '01  AREA', '02  SOTTOAREA', '', 1, 1, 0, 10, 100, 0, 13.3, 100, 10, 0, 0, 13300);
)");
    const QString domandaCreata = QStringLiteral(R"(
INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp, TipoOper, CodFisc,
    Componente, TipoCompo, DenominazioneSL, A_DomPrece)
VALUES (7, 'D', 10, 1, 'ENTE', 'EN', '01234567890', 1, 'SL', 'SEDE', '');
)");
    // No CorsiOper row is inserted beforehand, so this also requires that a site can be stored
    // without its operator being present.
    const QString sedeReinserita = QStringLiteral(R"(
INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Cap, Tel, Fax, Email,
    Riferimento, PEC)
VALUES ('D', 10, 1, 'SL', '00100', '123', '456', 'a@b.it', 'ROSSI', '');
)");

    QTest::newRow("priorità di un corso salvato") << corsoDelModulo << "CorsiProp"
        << QStringList{"chkPOC_0", "chkPOC_1", "chkPOC_2", "chkPOC_3", "chkPOC_4"} << "0";
    QTest::newRow("indicatori di una domanda creata") << domandaCreata << "Domande"
        << QStringList{"ATS",      "Allega_1", "Allega_2", "Allega_3",  "Allega_4", "Allega_5",
                       "Allega_6", "Allega_7", "Allega_8", "Allega_9",  "Allega_10", "FINvmk1",
                       "FINvmk2",  "FINvmk3",  "PRSvmk1",  "PRSvmk2",   "DomandaStampata",
                       "DomandaTrasmessa"}
        << "0";
    // The quotes are part of the expected value: the default has to be the text 0, not the number.
    QTest::newRow("provincia di una domanda creata")
        << domandaCreata << "Domande" << QStringList{"PROV"} << "'0'";
    QTest::newRow("testi di una sede reinserita") << sedeReinserita << "CorsiCompo"
        << QStringList{"Denominazione", "CodComune", "Indirizzo", "Pref", "PrefFax", "StatoEstero",
                       "CittaEstero"}
        << "''";
    QTest::newRow("numeri di una sede reinserita") << sedeReinserita << "CorsiCompo"
        << QStringList{"Cod_Quartiere", "ID_ATECO_2007"} << "0";
    QTest::newRow("nuovo componente dell'associazione")
        << UnaDomanda + "INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, denominazione)"
                        " VALUES (1, 'B', 7, 'SOCIO');"
        << "CorsiOperAtt" << QStringList{"Componente", "Capofila"} << "0";
    QTest::newRow("soggetto aggiunto")
        << UnaDomanda + "INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore)"
                        " VALUES (1, 'A', 5);"
        << "SchedePromotoriSostenitori" << QStringList{"Promotore"} << "0";
    // Shared by the two rows below, which read the same sheet but expect a number in some columns
    // and a text in another.
    const QString schedaVuota =
        UnaDomanda + "INSERT INTO SchedeTLR (NumDoma, TLR, DenTLR) VALUES (1, '0001', '');";
    QTest::newRow("indicatori di una scheda vuota") << schedaVuota << "SchedeTLR"
        << QStringList{"COD_AREA", "chkPOC", "chkPOC2"} << "0";
    QTest::newRow("ambito di una scheda vuota")
        << schedaVuota << "SchedeTLR" << QStringList{"AmbitoTerr"} << "''";
}

void TestSchema::valoriPredefiniti()
{
    QFETCH(QString, righe);
    QFETCH(QString, tabella);
    QFETCH(QStringList, colonne);
    QFETCH(QString, atteso);

    prepara(righe);
    // valore() reads the first row, which is the right one because every fixture puts a single row
    // in the table under test. A column missing from the schema makes the query fail and return a
    // null string, which does not equal the expected value.
    for (const QString& colonna : colonne)
        QVERIFY2(db_->valore(QStringLiteral("SELECT quote(%1) FROM %2").arg(colonna, tabella)) == atteso,
                 qPrintable(colonna));
}

void TestSchema::vincoliRifiutano_data()
{
    // `prima` has to succeed and `istruzione` has to be refused. All kinds of constraint give the
    // same result code, so a new row should break one rule only and let `prima` supply whatever
    // else the statement needs.
    QTest::addColumn<QString>("prima");
    QTest::addColumn<QString>("istruzione");

    // %1 is the plan and %2 the course. The malformed codes below are tried with an existing
    // application, so a missing parent cannot be what refuses them.
    const QString corso = QStringLiteral(
        "INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso) VALUES (1, '%1', 1, '%2')");

    QTest::newRow("vero del vecchio formato (-1)") << UnaDomanda << "UPDATE Domande SET ATS = -1";
    QTest::newRow("indicatore oltre 1") << UnCorso << "UPDATE CorsiProp SET chkPOC_3 = 2";
    QTest::newRow("corso di cinque cifre") << UnaDomanda << corso.arg("0001", "10000");
    QTest::newRow("corso di tre cifre") << UnaDomanda << corso.arg("0001", "001");
    QTest::newRow("corso non numerico") << UnaDomanda << corso.arg("0001", "00A1");
    QTest::newRow("piano di tre caratteri") << UnaDomanda << corso.arg("001", "0001");
    QTest::newRow("scheda di piano di cinque caratteri")
        << UnaDomanda << "INSERT INTO SchedeTLR (NumDoma, TLR) VALUES (1, '00001')";
    // NumDoma 2 is free, so the primary key is not what refuses this row. What repeats is group,
    // operator and application number, with 'd' equal to 'D'.
    QTest::newRow("progressivo di domanda ripetuto") << UnaDomanda
        << "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda) VALUES (2, 'd', 10, 1)";
    QTest::newRow("chiave diversa solo per le maiuscole")
        << "INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('D', 1)"
        << "INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('d', 1)";
    QTest::newRow("codice di testo diverso solo per le maiuscole")
        << "INSERT INTO TipoCompo (TipoCompo) VALUES ('SL')"
        << "INSERT INTO TipoCompo (TipoCompo) VALUES ('sl')";
    QTest::newRow("componente nullo di una chiave") << QString()
        << "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente) VALUES ('D', NULL, 1)";
    QTest::newRow("corso senza domanda") << QString() << corso.arg("0001", "0001");
    QTest::newRow("percorso senza corso") << UnaDomanda
        << "INSERT INTO CorsiIter (NumDoma, TLR, SedeInteressata, Corso) VALUES (1, '0001', 1, '0001')";
    // The course exists at SedeInteressata 1 and the answer names 2. The refusal shows that the
    // reference covers the site as well, not just application, plan and course code.
    QTest::newRow("risposta di un altro corso") << UnCorso
        << "INSERT INTO ValoriChk (NumDoma, TLR, SedeInteressata, Corso, Prov, ID)"
           " VALUES (1, '0001', 2, '0001', '0', 1)";
    QTest::newRow("comune di una scheda mancante") << UnaDomanda
        << "INSERT INTO SchedeTLR_Comuni (NumDoma, TLR, CodComune) VALUES (1, '0001', 'A001')";
}

void TestSchema::vincoliRifiutano()
{
    QFETCH(QString, prima);
    QFETCH(QString, istruzione);

    prepara(prima);
    // The connection does not turn on extended result codes, so CHECK, UNIQUE, NOT NULL and
    // foreign key failures all arrive as plain SQLITE_CONSTRAINT. No transaction is open here, so
    // even a deferred foreign key would be checked as the statement ends.
    QCOMPARE(db_->esegui(istruzione), SQLITE_CONSTRAINT);
}

void TestSchema::confrontoSenzaMaiuscole_data()
{
    QTest::addColumn<QString>("righe");
    QTest::addColumn<QString>("conteggio");

    QTest::newRow("filtro su un gruppo")
        << "INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('D', 1)"
        << "SELECT COUNT(*) FROM CorsiOper WHERE GrupOpe = 'd'";
    QTest::newRow("filtro attraverso una vista")
        << UnaDomanda << "SELECT COUNT(*) FROM QryDomande WHERE GrupOpe = 'd'";
    // Two comparisons are tested at once: the view has to join 'sl' to 'SL', and then its
    // description has to match in lower case. The insert into TipoCompo names no columns, so it
    // also stops working if that table gets a third one.
    QTest::newRow("unione su un codice")
        << "INSERT INTO TipoCompo VALUES ('SL', 'SEDE LEGALE');"
           "INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo) VALUES ('D', 1, 1, 'sl');"
        << "SELECT COUNT(*) FROM QryCompo WHERE DesTipoCompo = 'sede legale'";
    QTest::newRow("colonna calcolata di una vista")
        << UnaDomanda + "INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore, Email)"
                        " VALUES (1, 'A', 5, 'X@Y.IT');"
        << "SELECT COUNT(*) FROM QrySchedePromotoriSostenitori WHERE Email = 'x@y.it'";
}

void TestSchema::confrontoSenzaMaiuscole()
{
    QFETCH(QString, righe);
    QFETCH(QString, conteggio);

    prepara(righe);
    QCOMPARE(db_->conta(conteggio), 1);
}

// Two applications with every kind of dependent row; one delete must take exactly the
// dependent rows of the deleted row and nothing of the other application.
void TestSchema::cancellazioniACascata_data()
{
    QTest::addColumn<QString>("cancellazione");
    QTest::addColumn<Conteggi>("rimaste"); // rows left to application 1, where they change

    // Built from the fixture's own table list, so a table added there is automatically expected to
    // be emptied when its application is deleted.
    Conteggi nessuna;
    for (auto it = RigheDiUnaDomanda.cbegin(); it != RigheDiUnaDomanda.cend(); ++it)
        nessuna[it.key()] = 0;

    QTest::newRow("domanda") << "DELETE FROM Domande WHERE NumDoma = 1" << nessuna;
    // Course 0001 has two rows in each of three dependent tables and course 0002 one, so 3 - 2 = 1
    // is left. The two _App tables are not listed and must keep their row: it belongs to course
    // 0003, which has no CorsiProp row at all.
    QTest::newRow("corso")
        << "DELETE FROM CorsiProp WHERE NumDoma = 1 AND TLR = '0001' AND SedeInteressata = 1"
           " AND Corso = '0001'"
        << Conteggi{{"CorsiProp", 1}, {"CorsiIter", 1}, {"CorsiStrum", 1}, {"ValoriChk", 1}};
    // The courses carry the same plan code 0001 but are not listed, so deleting the sheet must
    // leave them in place.
    QTest::newRow("scheda di piano")
        << "DELETE FROM SchedeTLR WHERE NumDoma = 1 AND TLR = '0001'"
        << Conteggi{{"SchedeTLR", 0},
                    {"SchedeTLR_Comuni", 0},
                    {"SchedeTLR_ATECO", 0},
                    {"SchedeTLR_SediAccreditate", 0}};
}

void TestSchema::cancellazioniACascata()
{
    QFETCH(QString, cancellazione);
    QFETCH(Conteggi, rimaste);

    // The application number also fills the Domanda column, so the two applications of the same
    // operator do not clash on the uniqueness that vincoliRifiutano() checks.
    prepara(DomandaCompleta.arg(1) + DomandaCompleta.arg(2));
    prepara(cancellazione);
    for (auto it = RigheDiUnaDomanda.cbegin(); it != RigheDiUnaDomanda.cend(); ++it) {
        // arg() replaces the lowest-numbered marker, so the table name takes %1 and %2 stays for
        // the application number supplied below.
        const QString conta = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumDoma = %2").arg(it.key());
        // A table absent from `rimaste` falls back to its full fixture count, which means it must
        // be untouched.
        QVERIFY2(db_->conta(conta.arg(1)) == rimaste.value(it.key(), it.value()), qPrintable(it.key()));
        // Every fixture count is above zero, so a count query that fails and reads as 0 is caught
        // here, even where application 1 is expected to have no rows.
        QVERIFY2(db_->conta(conta.arg(2)) == it.value(), qPrintable(it.key()));
    }
}

void TestSchema::comandiNellOrdine()
{
    const auto& comandi = ComandiDE();
    // Fixes the size of the list and its first entry, the one command without a source, which the
    // schema comparison below passes over.
    QCOMPARE(comandi.size(), size_t(73));
    QCOMPARE(QString::fromLatin1(comandi.front().nome), QStringLiteral("Query"));
    QCOMPARE(QString::fromLatin1(comandi.front().sorgente), QString());

    QSet<QString> nomi;
    QSet<QString> solaLettura;
    for (const ComandoDE& c : comandi) {
        nomi << QString::fromLatin1(c.nome);
        if (c.solaLettura)
            solaLettura << QString::fromLatin1(c.nome);
    }
    // As many distinct names as commands, so no name is used twice.
    QCOMPARE(nomi.size(), 73);
    // The whole set is compared, so marking another command read-only, or making one of these
    // writable, has to be repeated here.
    QCOMPARE(solaLettura, (QSet<QString>{"QrySchedePromotoriSostenitori", "QryMetadati", "ValoriChk",
                                         "QryATSAtt"}));
}

// Every present command names a schema object; writes go to a table by its primary key,
// and the key can be read from the command's own rows. Every object but the one reached
// outside the data environment has a command.
void TestSchema::comandiCorrispondonoAlloSchema()
{
    const QSet<QString> tabelle = db_->oggetti(QStringLiteral("table"));
    const QSet<QString> viste = db_->oggetti(QStringLiteral("view"));
    // Starts with the one object allowed to have no command; each present command then adds its
    // own name.
    QSet<QString> conComando{QStringLiteral("T_AreaSottoarea")};

    for (const ComandoDE& c : ComandiDE()) {
        const QString nome = QString::fromLatin1(c.nome);
        const QString sorgente = QString::fromLatin1(c.sorgente);
        const QString base = QString::fromLatin1(c.tabellaBase);
        if (nome == QLatin1String("Query"))
            continue;
        QCOMPARE(sorgente, nome);
        // A command marked absent must have neither a table nor a view of its name. Creating that
        // object in the schema therefore requires marking the command present too.
        if (!c.presente) {
            QVERIFY2(!tabelle.contains(nome) && !viste.contains(nome), qPrintable(nome));
            continue;
        }
        QVERIFY2(tabelle.contains(nome) || viste.contains(nome), qPrintable(nome));
        conComando << nome;
        // Only a view may go without a base table. A command on a table that names none fails
        // here.
        if (base.isEmpty()) {
            QVERIFY2(viste.contains(nome), qPrintable(nome));
            continue;
        }
        QVERIFY2(tabelle.contains(base), qPrintable(nome));
        // Lists are compared, so the command has to give the key columns in key order and in the
        // schema's exact spelling.
        QCOMPARE(chiaviDi(c), db_->chiavePrimaria(base));
        // The source may be a view over the base table. Its own columns have to include the whole
        // key, or a row read through it could not be traced to the one to write.
        const QStringList colonne = db_->nomiColonne(sorgente);
        for (const QString& chiave : chiaviDi(c))
            QVERIFY2(colonne.contains(chiave), qPrintable(nome + ": " + chiave));
    }
    // Equality works both ways and catches an object without a command. With 51 tables and 13
    // views there are 64 names, one of them put in by hand, so at least 63 of the 72 commands
    // other than Query must be present.
    QCOMPARE(conComando, tabelle | viste);
}

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
