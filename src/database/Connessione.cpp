/*
 * Runs an encrypted SQLite database for the program: the connection, its statements, nested
 * transactions, whole-file copies, and the creation and checking of database files. Open reads the
 * key, takes the lock and then opens the file; SQL can run only after that. It passes through
 * Execute or Seleziona, which borrow a kept statement, or through an IstruzionePreparata that owns
 * one. Notices that SQLite logs meanwhile gather in avvisi_ and are handed out at the end of the
 * call. Transazione turns nesting into savepoints, and followers are told how a level ended.
 */
#include "Connessione.h"

#include "AccessoInstallazione.h"
#include "CartellaAperta.h"
#include "FileSostitutivo.h"
#include "FileSqliteSenzaCollegamenti.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

// SQLite reports notices through one process-wide log, without saying which connection
// raised them: each call of a connection makes its own list the one they go to.
QList<ErroreVB>* avvisiDellaChiamata = nullptr;

// Calls can nest, as when a notice's handler queries another connection. The former list is put
// back at the end, so the outer call goes on collecting its own notices; this holds because the
// objects live on the stack and end in reverse order.
class ChiamataInCorso {
public:
    explicit ChiamataInCorso(QList<ErroreVB>& avvisi) : prima_(avvisiDellaChiamata) { avvisiDellaChiamata = &avvisi; }
    ~ChiamataInCorso() { avvisiDellaChiamata = prima_; }
    ChiamataInCorso(const ChiamataInCorso&) = delete;
    ChiamataInCorso& operator=(const ChiamataInCorso&) = delete;

private:
    QList<ErroreVB>* prima_;
};

// SQLite forbids its log function to call SQLite again, so a notice is only stored here and handed
// out later by consegnaMessaggiInformativi. The low byte is the primary code: a journal rolled
// back at opening is logged as 539, and 539 & 0xff = 27, SQLITE_NOTICE. Other log entries, and
// notices outside a call, are dropped.
void registraAvviso(void*, int codice, const char* messaggio)
{
    if ((codice & 0xff) == SQLITE_NOTICE && avvisiDellaChiamata)
        avvisiDellaChiamata->append(ErroreVB(codice, QString::fromUtf8(messaggio)));
}

// The log can be set only before SQLite's first use in the process, so it is set
// while the program loads, before main() runs.
[[maybe_unused]] const int logImpostato = sqlite3_config(SQLITE_CONFIG_LOG, registraAvviso, nullptr);

// Every database file is opened here, so that the files SQLite makes beside it are made
// at their own names; without that protection no database is opened.
int apriFileSqlite(const QString& percorso, sqlite3** db, int modi)
{
    // Returns without touching *db, so callers must start it at nullptr: they then pass it to
    // testoSqlite and sqlite3_close_v2, which both accept null.
    if (!FileSqliteSenzaCollegamenti())
        return SQLITE_CANTOPEN;
    return sqlite3_open_v2(QFile::encodeName(percorso).constData(), db, modi, nullptr);
}

// Without a handle the text comes from the code alone. With one it is the message of the latest
// failed call, so it must be read before another SQLite call replaces it.
QString testoSqlite(sqlite3* db, int codice)
{
    const char* testo = db ? sqlite3_errmsg(db) : sqlite3_errstr(codice);
    return QString::fromUtf8(testo);
}

// A static inside the function is built at first use, so it is ready whatever the order in which
// the program's globals are set up.
std::function<void(const QString&, const QString&)>& registroTestiMotore()
{
    static std::function<void(const QString&, const QString&)> registro;
    return registro;
}

// The failures that users meet get a text of ours, and none else.
QString descrizioneItaliana(int codice)
{
    // Extended codes fall under their primary one: SQLITE_IOERR_WRITE is 778, and 778 & 0xff = 10,
    // SQLITE_IOERR. An empty result tells descrizioneSqlite to use the engine's text.
    switch (codice & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("La base dati è occupata da un'altra postazione: riprovare tra qualche istante.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("I dati violano un vincolo della base dati (un valore già presente, "
                              "obbligatorio o non ammesso).");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Il file della base dati è danneggiato.");
    case SQLITE_FULL:
        return QStringLiteral("Spazio su disco esaurito: impossibile scrivere nella base dati.");
    case SQLITE_READONLY:
        return QStringLiteral("La base dati è in sola lettura: verificare i permessi del file e della "
                              "sua cartella.");
    case SQLITE_IOERR:
        return QStringLiteral("Errore di lettura o scrittura del file della base dati.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Impossibile aprire il file della base dati o un suo file di appoggio.");
    default:
        return QString();
    }
}

// Our text when there is one, SQLite's (in English) going to the log; SQLite's otherwise.
QString descrizioneSqlite(sqlite3* db, int codice)
{
    const QString motore = testoSqlite(db, codice);
    const QString italiano = descrizioneItaliana(codice);
    if (italiano.isEmpty())
        return motore;
    if (registroTestiMotore())
        registroTestiMotore()(italiano, motore);
    return italiano;
}

// Binds by the variant's own type, not by the column's. An empty QByteArray becomes an empty blob
// and a null QString empty text, not NULL, since in Qt 6 neither makes the variant null. Types
// without a case of their own, such as dates, go in as their string form.
void associa(sqlite3_stmt* st, int indice, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, indice);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(st, indice, v.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(st, indice, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, indice, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; `b` is gone before the
        // statement runs.
        sqlite3_bind_blob64(st, indice, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text64(st, indice, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
    }
}

// A statement that may change a table's key.
bool cambiaSchema(const QString& sql)
{
    // Matches the first word only, in either case: "  create table X" does, "CREATED" does not
    // because of the word boundary.
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|DROP|ALTER)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

// Integers come back as qlonglong whatever was bound, so a bool stored as 1 returns as the number
// 1. NULL gives an invalid QVariant. Text and blobs are copied, as SQLite's pointers last only
// until the next step.
QVariant colonna(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                   sqlite3_column_bytes(st, i)));
    default:
        return QVariant();
    }
}

// A statement in use by one call: a kept one goes back reset and unbound, unless the
// connection let its kept statements go meanwhile (a notice's handler may close it).
struct Istruzione {
    // `generazione` refers to the connection's live counter and `presa` is its value at the start.
    // When finalizzaIstruzioniTenute raises the counter, the two differ and the destructor leaves
    // `st` alone, which by then has been finalized.
    explicit Istruzione(const quint64& generazione) : generazione(generazione), presa(generazione) {}
    ~Istruzione()
    {
        if (!tenuta) {
            sqlite3_finalize(st);
            return;
        }
        if (generazione != presa)
            return;
        // Resetting ends the statement's read and with it the shared lock it may hold; clearing
        // the bindings frees the copied values while the statement waits in the cache.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    const quint64& generazione;
    const quint64 presa;
    sqlite3_stmt* st = nullptr;
    bool tenuta = false;
};

// Must run before anything reads the file. It succeeds with a wrong key too, since nothing is
// decrypted yet; that is why Open follows it with verificaLeggibile.
int applicaChiave(sqlite3* db, const QByteArray& chiave)
{
    const QByteArray grezza = "x'" + chiave + "'";
    return sqlite3_key(db, grezza.constData(), int(grezza.size()));
}

// The level makes the name unique among the open savepoints: the first one inside a transaction is
// at level 2 and is called qz_passo_2.
QString nomePuntoSalvataggio(int livello)
{
    return QStringLiteral("qz_passo_%1").arg(livello);
}

// Any read fails with "file is encrypted or is not a database" under a wrong key.
int verificaLeggibile(sqlite3* db)
{
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

} // namespace

Connessione::~Connessione()
{
    Close();
}

// The members that describe the open connection are set only once the file has proved readable, so
// a failed opening leaves the object closed. The lock is held by a local until then and is
// released when an exception leaves the function.
void Connessione::Open(const QString& percorsoDB, ModoApertura modo)
{
    if (aperta())
        throw ErroreVB(ErrBaseDati, QStringLiteral("L'operazione non è consentita se l'oggetto è aperto."));

    const QFileInfo file(percorsoDB);
    if (!file.exists())
        throw ErroreVB(ErrBaseDati, QStringLiteral("Impossibile trovare il file '%1'.").arg(percorsoDB));
    // SQLite would take an empty file for a new, empty database.
    if (file.size() == 0)
        throw ErroreVB(ErrBaseDati, QStringLiteral("File non riconosciuto come base dati: '%1' è vuoto.").arg(percorsoDB));

    const QByteArray chiave = LeggiChiaveDB(percorsoDB);
    BloccoBaseDati blocco = BloccoBaseDati::Prendi(percorsoDB, modo);

    avvisi_.clear();
    const ChiamataInCorso chiamata(avvisi_);
    sqlite3* db = nullptr;
    int rc = apriFileSqlite(percorsoDB, &db, SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK)
        rc = applicaChiave(db, chiave);
    if (rc == SQLITE_OK)
        rc = verificaLeggibile(db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = DELETE;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The key is wrong or the file is no database: SQLite gives the same code for both, so the
        // message names both.
        const QString descrizione = rc == SQLITE_NOTADB
            ? QStringLiteral("Password non valida o file non riconosciuto come base dati: '%1'.").arg(percorsoDB)
            : descrizioneSqlite(db, rc);
        // sqlite3_open_v2 can return a handle even when it fails, and it has to be closed. The
        // description was read above because it comes from that handle.
        sqlite3_close_v2(db);
        // Notices of an opening that failed must not be delivered by a later call.
        avvisi_.clear();
        throw ErroreVB(ErrBaseDati, descrizione);
    }
    // From here on a statement that finds the file locked retries for up to 5 seconds before it
    // fails with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);

    // Counts the openings of the whole process, so no two share a number, not even two of the same
    // object; versioneDati relies on it.
    static quint64 aperture = 0;
    apertura_ = ++aperture;
    db_ = db;
    blocco_.emplace(std::move(blocco));
    modo_ = modo;
    percorso_ = percorsoDB;
    chiave_ = chiave;
    consegnaMessaggiInformativi();
}

// Does nothing on a closed connection, so it can be called twice. The lock goes after the SQLite
// handle. Followers and then allaChiusura_ are called last, when db_ is already null and the
// object is closed for whatever they ask of it.
void Connessione::Close()
{
    if (!db_)
        return;
    finalizzaIstruzioniTenute();
    chiaviPrimarie_.clear();
    // The _v2 form accepts statements still alive, such as those of an IstruzionePreparata: SQLite
    // frees the handle when the last of them is finalized.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    blocco_.reset();
    chiave_.fill('\0');
    chiave_.clear();
    if (transazioneAperta_)
        fineTransazione(false); // closing rolled it back
    if (allaChiusura_)
        allaChiusura_();
}

BloccoBaseDati Connessione::ChiudiCustodendo()
{
    richiediAperta();
    // Taken before Close, which drops blocco_: from one to the other the lock is never free.
    BloccoBaseDati custodia = blocco_->Custodia();
    Close();
    return custodia;
}

void Connessione::richiediAperta() const
{
    if (!db_)
        throw ErroreVB(ErrConnessioneChiusa,
                       QStringLiteral("Impossibile utilizzare una connessione chiusa o non valida in questo contesto."));
}

// Does not return. Call it right after the failure, since the text is read from the connection's
// last error. Both busy and locked become ErrBaseDatiBloccata, which lets a caller tell a passing
// obstacle from other failures.
void Connessione::lanciaErrore(int codice, const QString& contesto) const
{
    QString descrizione = descrizioneSqlite(db_, codice);
    if (!contesto.isEmpty())
        descrizione += " (" + contesto + ")";
    const int primario = codice & 0xff;
    const long numero = primario == SQLITE_BUSY || primario == SQLITE_LOCKED ? ErrBaseDatiBloccata : ErrBaseDati;
    throw ErroreVB(numero, descrizione);
}

// The cache is keyed by the exact SQL text, so callers gain from it by passing values as
// parameters instead of writing them into the text. `tenuta` tells the caller who owns the result:
// when true the connection does, when false the caller must finalize it. Only the first statement
// of the text is prepared; what follows it is not run.
sqlite3_stmt* Connessione::istruzioneTenuta(const QString& sql, bool& tenuta)
{
    if (sqlite3_stmt* st = istruzioni_.value(sql)) {
        // A handler of the notices may run the same text while a caller still holds it.
        sqlite3_reset(st);
        tenuta = true;
        return st;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray testo = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, testo.constData(), int(testo.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        lanciaErrore(rc);
    }
    // Once the cache holds IstruzioniTenute statements, new texts are prepared for one use only;
    // nothing is evicted.
    tenuta = istruzioni_.size() < IstruzioniTenute;
    if (tenuta)
        istruzioni_.insert(sql, st);
    return st;
}

sqlite3_stmt* Connessione::prepara(const QString& sql, const QVariantList& parametri, bool& tenuta)
{
    richiediAperta();
    sqlite3_stmt* st = istruzioneTenuta(sql, tenuta);
    if (sqlite3_bind_parameter_count(st) != parametri.size()) {
        if (!tenuta)
            sqlite3_finalize(st);
        throw ErroreVB(ErrArgomentoNonValido,
                       QStringLiteral("Numero di parametri errato per l'istruzione SQL."));
    }
    // SQLite numbers its parameters from 1, the list from 0.
    for (int i = 0; i < parametri.size(); ++i)
        associa(st, i + 1, parametri.at(i));
    return st;
}

void Connessione::finalizzaIstruzioniTenute()
{
    for (sqlite3_stmt* st : std::as_const(istruzioni_))
        sqlite3_finalize(st);
    istruzioni_.clear();
    // Tells every Istruzione still alive that its kept statement no longer exists.
    ++generazioneIstruzioni_;
}

void Connessione::consegnaMessaggiInformativi()
{
    if (avvisi_.isEmpty())
        return;
    // The list is emptied before the handler runs, so a handler that queries this connection does
    // not receive the same notices again. Without a handler they are discarded.
    const QList<ErroreVB> avvisi = std::exchange(avvisi_, {});
    if (messaggioInformativo_)
        messaggioInformativo_(avvisi);
}

// Runs the statement to its end, skipping rows it may return. The result is SQLite's count for the
// latest INSERT, UPDATE or DELETE, so after a BEGIN or a CREATE it still shows the earlier one. If
// the statement fails, its notices wait in avvisi_ for the next call that succeeds.
qint64 Connessione::Execute(const QString& sql, const QVariantList& parametri)
{
    const ChiamataInCorso chiamata(avvisi_);
    Istruzione i(generazioneIstruzioni_);
    i.st = prepara(sql, parametri, i.tenuta);
    int rc;
    while ((rc = sqlite3_step(i.st)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE)
        lanciaErrore(rc);
    if (cambiaSchema(sql))
        chiaviPrimarie_.clear();
    // Read before the notices go out, since their handler may run other statements or close the
    // connection.
    const qint64 cambiate = sqlite3_changes(db_);
    consegnaMessaggiInformativi();
    return cambiate;
}

// Loads all the rows into memory, so no cursor stays open afterwards. The column lists are filled
// even when there are no rows; a column computed by an expression has an empty origin table and
// column.
RisultatoQuery Connessione::Seleziona(const QString& sql, const QVariantList& parametri)
{
    const ChiamataInCorso chiamata(avvisi_);
    Istruzione i(generazioneIstruzioni_);
    i.st = prepara(sql, parametri, i.tenuta);
    // The columns are read after the first step: a kept statement is prepared again
    // there when its tables changed, and only then names the columns it returns.
    int rc = sqlite3_step(i.st);
    RisultatoQuery r;
    const int n = sqlite3_column_count(i.st);
    for (int c = 0; c < n; ++c) {
        r.colonne << QString::fromUtf8(sqlite3_column_name(i.st, c));
        r.tabelleOrigine << QString::fromUtf8(sqlite3_column_table_name(i.st, c));
        r.colonneOrigine << QString::fromUtf8(sqlite3_column_origin_name(i.st, c));
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(i.st)) {
        QVariantList riga;
        riga.reserve(n);
        for (int c = 0; c < n; ++c)
            riga << colonna(i.st, c);
        r.righe << riga;
    }
    if (rc != SQLITE_DONE)
        lanciaErrore(rc);
    consegnaMessaggiInformativi();
    return r;
}

// An invalid QVariant means either no row or a NULL value; the two cannot be told apart here.
QVariant Connessione::Scalare(const QString& sql, const QVariantList& parametri)
{
    const RisultatoQuery r = Seleziona(sql, parametri);
    if (r.righe.isEmpty() || r.righe.first().isEmpty())
        return QVariant();
    return r.righe.first().first();
}

qint64 Connessione::UltimoRowid() const
{
    richiediAperta();
    return sqlite3_last_insert_rowid(db_);
}

// Outside the connection's cache: the statement belongs to this object, which keeps a reference to
// the connection and must not be used after that is destroyed.
IstruzionePreparata::IstruzionePreparata(Connessione& c, const QString& sql) : c_(c)
{
    c_.richiediAperta();
    const ChiamataInCorso chiamata(c_.avvisi_);
    const QByteArray testo = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(c_.db_, testo.constData(), int(testo.size()), &st_, nullptr);
    if (rc != SQLITE_OK)
        c_.lanciaErrore(rc);
    db_ = c_.db_;
}

IstruzionePreparata::~IstruzionePreparata()
{
    sqlite3_finalize(st_);
}

void IstruzionePreparata::associaParametri(const QVariantList& parametri)
{
    c_.richiediAperta();
    // The connection was closed and opened again since. Comparing addresses is enough: this
    // unfinalized statement keeps the old handle allocated, so the new one cannot have the same
    // address.
    if (c_.db_ != db_)
        throw ErroreStandard(ErrConnessioneChiusa);
    sqlite3_clear_bindings(st_);
    if (sqlite3_bind_parameter_count(st_) != parametri.size())
        throw ErroreVB(ErrArgomentoNonValido, QStringLiteral("Numero di parametri errato per l'istruzione SQL."));
    for (int i = 0; i < parametri.size(); ++i)
        associa(st_, i + 1, parametri.at(i));
}

// The statement is reset before the error is raised, so that it holds no lock and
// runs again next time.
void IstruzionePreparata::lanciaErrore(int codice)
{
    sqlite3_reset(st_);
    c_.lanciaErrore(codice);
}

qint64 IstruzionePreparata::Execute(const QVariantList& parametri)
{
    const ChiamataInCorso chiamata(c_.avvisi_);
    associaParametri(parametri);
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE)
        lanciaErrore(rc);
    // Reset at once, not at the next use, so the statement holds no lock between two runs.
    sqlite3_reset(st_);
    const qint64 cambiate = sqlite3_changes(db_);
    c_.consegnaMessaggiInformativi();
    return cambiate;
}

// Returns an empty list when there is no row. Only one step is made, so a statement that would
// return more rows is cut short by the reset.
QVariantList IstruzionePreparata::PrimaRiga(const QVariantList& parametri)
{
    const ChiamataInCorso chiamata(c_.avvisi_);
    associaParametri(parametri);
    const int rc = sqlite3_step(st_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        lanciaErrore(rc);
    QVariantList riga;
    if (rc == SQLITE_ROW) {
        const int n = sqlite3_column_count(st_);
        riga.reserve(n);
        for (int c = 0; c < n; ++c)
            riga << colonna(st_, c);
    }
    sqlite3_reset(st_);
    c_.consegnaMessaggiInformativi();
    return riga;
}

// Names cannot be bound as parameters, so they are checked before entering the SQL text: Prov_Asse
// comes back in double quotes, while "1abc" or a name with a space throws.
QString QuotaNome(const QString& nome)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(nome).hasMatch())
        throw ErroreVB(ErrArgomentoNonValido, QStringLiteral("Nome non valido: '%1'.").arg(nome));
    return '"' + nome + '"';
}

RisultatoQuery Connessione::InfoTabella(const QString& tabella)
{
    // PRAGMA table_info: cid, name, type, notnull, dflt_value, pk.
    return Seleziona(QStringLiteral("PRAGMA table_info(%1)").arg(QuotaNome(tabella)));
}

QStringList Connessione::ColonneTabella(const QString& tabella)
{
    QStringList colonne;
    for (const auto& riga : InfoTabella(tabella).righe)
        colonne << riga.at(1).toString();
    return colonne;
}

// Kept under the lower-case name, since SQLite ignores case in table names. Execute empties the
// cache after a schema statement, and Close does too.
QStringList Connessione::ChiaviPrimarie(const QString& tabella)
{
    const QString nome = tabella.toLower();
    const auto letta = chiaviPrimarie_.constFind(nome);
    if (letta != chiaviPrimarie_.cend())
        return *letta;
    QList<QPair<int, QString>> chiavi;
    for (const auto& riga : InfoTabella(tabella).righe)
        if (riga.at(5).toInt() > 0)
            chiavi << qMakePair(riga.at(5).toInt(), riga.at(1).toString());
    // The pk value is the column's place in the key, from 1, and 0 outside it. For columns Prov,
    // CodAsse with key (CodAsse, Prov) the pairs are (2, Prov) and (1, CodAsse), and sorting gives
    // CodAsse, Prov.
    std::sort(chiavi.begin(), chiavi.end());
    QStringList nomi;
    for (const auto& c : chiavi)
        nomi << c.second;
    chiaviPrimarie_.insert(nome, nomi);
    return nomi;
}

// Two equal results mean that no change was seen between them. data_version moves when another
// connection commits, but not for this one's own changes, which sqlite3_total_changes counts. Both
// numbers mean something only within one opening, hence apertura_. Own changes later rolled back
// still count, so a difference does not prove that the data differ.
VersioneDati Connessione::versioneDati()
{
    const qint64 altrui = Scalare(QStringLiteral("PRAGMA data_version")).toLongLong();
    return {apertura_, altrui, sqlite3_total_changes(db_)};
}

void Connessione::BeginTrans()
{
    // IMMEDIATE takes the write lock now, so a busy database is met here and not halfway through
    // the work.
    Execute(QStringLiteral("BEGIN IMMEDIATE"));
    transazioneAperta_ = true;
    ++transazioniIniziate_;
    puntiSalvataggio_ = 0;
}

void Connessione::CommitTrans()
{
    // If COMMIT fails the exception skips fineTransazione: nobody is told of an end, and the
    // transaction can still be rolled back.
    Execute(QStringLiteral("COMMIT"));
    fineTransazione(true);
}

// The database may already have rolled the transaction back by itself (a full disk,
// an I/O error): what followed it is still told.
void Connessione::RollbackTrans()
{
    if (inTransazione())
        Execute(QStringLiteral("ROLLBACK"));
    if (transazioneAperta_)
        fineTransazione(false);
}

bool Connessione::inTransazione() const
{
    // Asks SQLite itself, which leaves the transaction when it rolls back on its own.
    // transazioneAperta_ may then still be true: it says that the end has yet to be announced.
    return db_ && !sqlite3_get_autocommit(db_);
}

int Connessione::livelloTransazione() const
{
    // 0 outside a transaction, 1 in a plain one, 3 with two savepoints open.
    return inTransazione() ? 1 + puntiSalvataggio_ : 0;
}

// The pointers are not owned, and a follower already listed is not added twice. It must call
// smettiDiSeguire before it is destroyed.
void Connessione::seguiTransazione(SeguitoTransazione* s)
{
    if (std::find(seguiti_.begin(), seguiti_.end(), s) == seguiti_.end())
        seguiti_.push_back(s);
}

void Connessione::smettiDiSeguire(SeguitoTransazione* s)
{
    seguiti_.erase(std::remove(seguiti_.begin(), seguiti_.end(), s), seguiti_.end());
}

// The state is cleared first, so followers see the transaction as ended. Savepoints still open end
// with it and get no announcement of their own: level 1 stands for them all.
void Connessione::fineTransazione(bool confermata)
{
    transazioneAperta_ = false;
    puntiSalvataggio_ = 0;
    annunciaFineLivello(1, confermata);
}

// A follower may stop following while it is told; the list is walked as it stood.
void Connessione::annunciaFineLivello(int livello, bool confermato)
{
    const std::vector<SeguitoTransazione*> seguiti = seguiti_;
    for (SeguitoTransazione* s : seguiti) {
        if (confermato)
            s->livelloConfermato(livello);
        else
            s->livelloAnnullato(livello);
    }
}

void Connessione::apriPuntoSalvataggio()
{
    // With one transaction and no savepoint the level is 1, so this opens qz_passo_2; after the
    // increment livelloTransazione gives 2, the number from which chiudiPuntoSalvataggio rebuilds
    // the same name.
    Execute("SAVEPOINT " + nomePuntoSalvataggio(livelloTransazione() + 1));
    ++puntiSalvataggio_;
}

void Connessione::chiudiPuntoSalvataggio(bool confermato)
{
    const int livello = livelloTransazione();
    const QString nome = nomePuntoSalvataggio(livello);
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE is needed in both
    // cases.
    if (!confermato)
        Execute("ROLLBACK TO " + nome);
    Execute("RELEASE " + nome);
    --puntiSalvataggio_;
    annunciaFineLivello(livello, confermato);
}

// The same code can therefore run alone or inside a caller's transaction. The level and the
// transaction's number are noted so that ancoraAperta can later recognise this very one.
Transazione::Transazione(Connessione& c) : c_(c)
{
    if (c_.inTransazione())
        c_.apriPuntoSalvataggio();
    else
        c_.BeginTrans();
    livello_ = c_.livelloTransazione();
    transazione_ = c_.transazioniIniziate_;
}

// Its own transaction, with its own savepoint still the innermost one.
bool Transazione::ancoraAperta() const
{
    // The counter differs when the original transaction ended and another began, which this object
    // must not close.
    if (c_.transazioniIniziate_ != transazione_ || !c_.transazioneAperta_)
        return false;
    return !annidata() || c_.livelloTransazione() == livello_;
}

Transazione::~Transazione()
{
    // Leaving the scope without conferma undoes the work. Errors are swallowed below because a
    // destructor may run while another exception is on its way.
    if (confermata_ || !ancoraAperta())
        return;
    try {
        if (annidata())
            c_.chiudiPuntoSalvataggio(false);
        else
            c_.RollbackTrans();
    } catch (...) {
    }
}

void Transazione::conferma()
{
    if (confermata_ || !ancoraAperta())
        throw ErroreVB(ErrBaseDati, QStringLiteral("Nessuna transazione attiva da confermare."));
    if (annidata())
        c_.chiudiPuntoSalvataggio(true);
    else
        c_.CommitTrans();
    // Set only after success: if the commit throws, the destructor still rolls back.
    confermata_ = true;
}

namespace {

constexpr sqlite3_int64 BloccoCopia = 64 * 1024;

// Every byte of the database file, read through SQLite's own open file, given to `scrivi`
// for the copy `nome`. Between two blocks another workstation may write the database
// (tests stand in for it, TraDuePassi).
int copiaByte(sqlite3_file* file, const QByteArray& nome, const std::function<bool(const QByteArray& blocco)>& scrivi)
{
    sqlite3_int64 dimensione = 0;
    int rc = file->pMethods->xFileSize(file, &dimensione);
    QByteArray blocco(BloccoCopia, Qt::Uninitialized);
    for (sqlite3_int64 letti = 0; rc == SQLITE_OK && letti < dimensione;) {
        const int n = int(std::min(BloccoCopia, dimensione - letti));
        rc = file->pMethods->xRead(file, blocco.data(), n, letti);
        if (rc == SQLITE_OK && !scrivi(blocco.first(n)))
            rc = SQLITE_IOERR_WRITE;
        letti += n;
        TraDuePassi(nome);
    }
    return rc;
}

} // namespace

// Hands `copia` the file SQLite already has open. Opening and closing it a second time in this
// process would drop SQLite's POSIX locks on it. Inside a transaction the caller's one is used and
// left open.
void Connessione::copiaInLettura(const std::function<int(sqlite3_file* file)>& copia)
{
    richiediAperta();
    const bool letturaPropria = sqlite3_get_autocommit(db_) != 0;
    // A plain BEGIN takes no lock by itself; the SELECT that follows does.
    int rc = letturaPropria ? sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) : SQLITE_OK;
    // The first read takes the shared lock, kept to the end of the transaction.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_file* file = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if (rc == SQLITE_OK && (!file || !file->pMethods))
        rc = SQLITE_CANTOPEN;
    if (rc == SQLITE_OK)
        rc = copia(file);
    // Read before the ROLLBACK, which would replace the connection's error text.
    const QString descrizione = rc == SQLITE_OK ? QString() : descrizioneSqlite(db_, rc);
    if (letturaPropria)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw ErroreVB(ErrBaseDati, descrizione);
}

// Returns the open descriptor of the copy, which the caller must close. The file is created only
// once the database can be read, and `fd` stays -1 until then, so the handler below knows whether
// there is anything to remove.
int Connessione::CopiaNellaCartella(int cartella, const QByteArray& nome, bool diGruppo)
{
    int fd = -1;
    try {
        copiaInLettura([&](sqlite3_file* file) {
            fd = AccessoInstallazione::CreaFile(cartella, nome, diGruppo, O_RDWR, 0600);
            if (fd < 0)
                return SQLITE_CANTOPEN;
            AccessoInstallazione::TieniModi(fd, diGruppo, ModiDellaBaseDati());
            return copiaByte(file, nome, [fd](const QByteArray& blocco) {
                // A short write counts as a failure and ends the copy.
                return ::write(fd, blocco.constData(), size_t(blocco.size())) == blocco.size();
            });
        });
    } catch (const ErroreVB&) {
        if (fd >= 0) {
            // Comes before the close because the removal needs the descriptor.
            RimuoviTenuto(cartella, nome, fd);
            ::close(fd);
        }
        throw;
    }
    return fd;
}

// Opens and fills the replacement file but does not call its conferma(): that is left to the
// caller.
void Connessione::CopiaNelFile(FileSostitutivo& copia)
{
    copiaInLettura([&](sqlite3_file* file) {
        if (!copia.apri(ModiDellaBaseDati()))
            return SQLITE_CANTOPEN;
        return copiaByte(file, copia.nome(), [&](const QByteArray& blocco) { return copia.scrivi(blocco); });
    });
}

mode_t Connessione::ModiDellaBaseDati() const
{
    return AccessoInstallazione::ModiDaCopiare(QString::fromUtf8(sqlite3_db_filename(db_, "main")));
}

void CreaBaseDati(const QString& percorsoDB, const QString& schemaSql)
{
    // Checked before the key is made: CreaChiaveDB replaces the key file, and without its key an
    // existing database could no longer be read.
    if (QFileInfo::exists(percorsoDB))
        throw ErroreVB(ErrBaseDati, QStringLiteral("La base dati '%1' esiste già.").arg(percorsoDB));
    const QByteArray chiave = CreaChiaveDB(percorsoDB);

    sqlite3* db = nullptr;
    int rc = apriFileSqlite(percorsoDB, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK)
        rc = applicaChiave(db, chiave);
    char* messaggio = nullptr;
    // The schema runs in one transaction, so an error in it leaves no half-made tables.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, ("BEGIN;\n" + schemaSql + "\nCOMMIT;").toUtf8().constData(), nullptr, nullptr,
                          &messaggio);
    const QString descrizione = messaggio ? QString::fromUtf8(messaggio) : descrizioneSqlite(db, rc);
    sqlite3_free(messaggio);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        // Both files go, so that a new attempt does not stop at the check for an existing
        // database.
        RimuoviNonCartella(percorsoDB);
        RimuoviNonCartella(PercorsoFileChiave(percorsoDB));
        throw ErroreVB(ErrBaseDati, descrizione);
    }
}

void RegistraTestiMotore(std::function<void(const QString& descrizione, const QString& motore)> registro)
{
    registroTestiMotore() = std::move(registro);
}

QString SchemaBaseDati()
{
    QFile f(QStringLiteral(":/dati/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw ErroreVB(ErrFileNonTrovato, QStringLiteral("Schema della base dati non disponibile."));
    return QString::fromUtf8(f.readAll());
}

namespace {

// Called by sqlite3_exec for each row; returning 0 lets it continue.
int aggiungiNome(void* nomi, int, char** valori, char**)
{
    static_cast<QStringList*>(nomi)->append(QString::fromUtf8(valori[0]));
    return 0;
}

// Rows are joined without a separator, so the result equals "ok" only when the check reports
// nothing else.
int unisciTesto(void* testo, int, char** valori, char**)
{
    *static_cast<QByteArray*>(testo) += valori[0] ? valori[0] : "";
    return 0;
}

const char* const SqlTabelle = "SELECT name FROM sqlite_master WHERE type = 'table'";

// The tables of the program's schema, as an empty database made from it holds them.
const QStringList& tabelleDelloSchema()
{
    // Worked out once, on first use. The in-memory database has no file beside it, so it does not
    // go through apriFileSqlite.
    static const QStringList tabelle = [] {
        QStringList nomi;
        sqlite3* db = nullptr;
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, SchemaBaseDati().toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, SqlTabelle, aggiungiNome, &nomi, nullptr);
        sqlite3_close_v2(db);
        return nomi;
    }();
    return tabelle;
}

} // namespace

// Opens read-only and stops at the first step that fails. A wrong key shows up at quick_check, the
// first read. `mancanti` may be null and is written only with SchemaEstraneo; tables beyond those
// of the schema are accepted.
EsitoVerifica VerificaBaseDati(const QString& percorso, const QByteArray& chiave, QStringList* mancanti)
{
    sqlite3* db = nullptr;
    QByteArray controllo;
    QStringList tabelle;
    const bool apre =
        QFileInfo(percorso).size() > 0
        && apriFileSqlite(percorso, &db, SQLITE_OPEN_READONLY) == SQLITE_OK
        && applicaChiave(db, chiave) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA quick_check", unisciTesto, &controllo, nullptr) == SQLITE_OK
        && sqlite3_exec(db, SqlTabelle, aggiungiNome, &tabelle, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    if (!apre || controllo != "ok")
        return EsitoVerifica::NonApribile;
    QStringList assenti;
    for (const QString& t : tabelleDelloSchema())
        if (!tabelle.contains(t, Qt::CaseInsensitive))
            assenti << t;
    if (assenti.isEmpty())
        return EsitoVerifica::Valida;
    if (mancanti)
        *mancanti = assenti;
    return EsitoVerifica::SchemaEstraneo;
}
