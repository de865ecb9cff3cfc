#pragma once
// The program's one database connection (`CorsiDB`), over an encrypted SQLite file
// whose password is in its key file. The two opening modes are real: the lock file
// beside the database (BloccoBaseDati) is held shared for read/write and exclusive for
// share-exclusive.
//
// SQLite's notices (a journal left by a crash and rolled back, ...) belong to the
// connection whose call raised them and reach its handler once the call is over.
#include "BloccoBaseDati.h"
#include "ChiaveBaseDati.h"
#include "ErroreVB.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <sys/types.h>

class FileSostitutivo;
struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

// What tells one state of a database from a later one, as a connection sees it: the
// commits of other connections (PRAGMA data_version), the rows changed through this one
// and its opening. Two equal marks: nothing was written in between.
struct VersioneDati {
    quint64 apertura = 0;
    qint64 altrui = 0;
    qint64 proprie = 0;
    friend bool operator==(const VersioneDati&, const VersioneDati&) = default;
};

struct RisultatoQuery {
    QStringList colonne;
    QStringList tabelleOrigine; // the table each column comes from; empty for expressions
    QStringList colonneOrigine; // the column of that table it shows
    QList<QVariantList> righe;
};

// What must learn how a transaction level it worked in ended: the recordsets, whose
// rows must not keep showing writes that a rollback undid. Levels are those of
// Connessione::livelloTransazione; when told, the connection is already back at the
// level around the one that ended.
class SeguitoTransazione {
public:
    // Level `livello` was rolled back.
    virtual void livelloAnnullato(int livello) = 0;
    // Level `livello` was kept: released into the level around it, or (level 1)
    // committed.
    virtual void livelloConfermato(int livello) = 0;

protected:
    ~SeguitoTransazione() = default;
};

class Connessione {
public:
    Connessione() = default;
    ~Connessione();
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    // Opens the database with the password of its key file. Throws ErroreVB; a file
    // that is empty, or that does not open with the key, is "not a database".
    void Open(const QString& percorsoDB, ModoApertura modo);
    void Close();
    // Closes the connection but keeps its lock, in its mode, for as long as the result
    // lives (see BloccoBaseDati). The connection must be open.
    BloccoBaseDati ChiudiCustodendo();
    bool aperta() const { return db_ != nullptr; }
    ModoApertura modo() const { return modo_; }
    QString percorso() const { return percorso_; }

    // Runs a statement that returns no rows; returns the rows it changed.
    qint64 Execute(const QString& sql, const QVariantList& parametri = {});
    RisultatoQuery Seleziona(const QString& sql, const QVariantList& parametri = {});
    // The first column of the first row, or a null value when there is none.
    QVariant Scalare(const QString& sql, const QVariantList& parametri = {});
    qint64 UltimoRowid() const;

    // Columns of a table, in order, and its primary-key columns in key order. The keys
    // are read once per table while the connection stays open: every recordset opened on
    // a table asks for them, and only a statement that changes the schema changes them.
    QStringList ColonneTabella(const QString& tabella);
    QStringList ChiaviPrimarie(const QString& tabella);

    // The mark of the state the database holds now. Inside a transaction that writes,
    // the state it began on. Throws ErroreVB.
    VersioneDati versioneDati();

    // Transactions: BeginTrans / CommitTrans / RollbackTrans, as ADO named them.
    // RollbackTrans outside a transaction does nothing.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransazione() const;
    // 0 outside a transaction, 1 inside it, one more inside each savepoint of it
    // (a Transazione opened inside another).
    int livelloTransazione() const;

    // Who is told how each level ends, from the first time it works inside one until
    // it stops following (at the latest before it is destroyed).
    void seguiTransazione(SeguitoTransazione* s);
    void smettiDiSeguire(SeguitoTransazione* s);

    // Makes a consistent copy of the open database as the new file `nome` of the folder
    // held by `cartella`, written relative to it: the database file's bytes (encrypted
    // with its key), read through the connection's own file under a read transaction,
    // which no writer passes meanwhile, so that they are a consistent database (outside a
    // write transaction of this connection, whose pages may not all be in the file yet).
    // The new file takes the group's access when `diGruppo`, never wider than the
    // database's (AccessoInstallazione::TieniModi). The copy made, still open for reading
    // and writing, handed to the caller (who closes it): what reads or removes it later
    // goes through it, never through its name, which another account may exchange.
    [[nodiscard]] int CopiaNellaCartella(int cartella, const QByteArray& nome, bool diGruppo);
    // The same copy into the new file `copia` (opened here with the database's modes,
    // as FileSostitutivo::apri takes them), which the caller then puts in place with
    // FileSostitutivo::conferma.
    void CopiaNelFile(FileSostitutivo& copia);

    // Called after the connection closes (the data environment unbinds its
    // recordsets), and with the notices of each call that raised any (set it before
    // Open to have those of the opening too); without a handler they are dropped.
    void allaChiusura(std::function<void()> azione) { allaChiusura_ = std::move(azione); }
    void suMessaggioInformativo(std::function<void(const QList<ErroreVB>&)> gestore)
    {
        messaggioInformativo_ = std::move(gestore);
    }

    sqlite3* handle() const { return db_; }

private:
    friend class IstruzionePreparata;
    friend class Transazione;

    RisultatoQuery InfoTabella(const QString& tabella);
    void richiediAperta() const;
    // Runs `copia` on the database's own open file under a read transaction (its own,
    // outside one of the caller's); an SQLite code other than SQLITE_OK from it, or from
    // the transaction, is thrown with its description.
    void copiaInLettura(const std::function<int(sqlite3_file* file)>& copia);
    // The modes a copy of the database takes (AccessoInstallazione::ModiDaCopiare).
    mode_t ModiDellaBaseDati() const;
    [[noreturn]] void lanciaErrore(int codice, const QString& contesto = QString()) const;
    // A statement for `sql` with its parameters bound: the one kept from an earlier call
    // of the same text (then `tenuta` is true: the caller resets it, never finalizes it),
    // or a new one, kept while fewer than IstruzioniTenute are.
    sqlite3_stmt* prepara(const QString& sql, const QVariantList& parametri, bool& tenuta);
    sqlite3_stmt* istruzioneTenuta(const QString& sql, bool& tenuta);
    void finalizzaIstruzioniTenute();
    void consegnaMessaggiInformativi();
    void apriPuntoSalvataggio();
    void chiudiPuntoSalvataggio(bool confermato);
    void fineTransazione(bool confermata);
    void annunciaFineLivello(int livello, bool confermato);

    // Statements are prepared once per text: preparing costs as much as running the
    // small reads of a form. The set of texts is bounded (values are always bound).
    static constexpr int IstruzioniTenute = 512;
    QHash<QString, sqlite3_stmt*> istruzioni_;
    QHash<QString, QStringList> chiaviPrimarie_; // by the table's name in lower case
    quint64 generazioneIstruzioni_ = 0; // counts the times the kept statements were let go
    sqlite3* db_ = nullptr;
    std::optional<BloccoBaseDati> blocco_;
    QList<ErroreVB> avvisi_;
    ModoApertura modo_ = ModoApertura::LetturaScrittura;
    QString percorso_;
    QByteArray chiave_;
    std::function<void()> allaChiusura_;
    bool transazioneAperta_ = false; // begun here and not yet ended here
    quint64 transazioniIniziate_ = 0;
    quint64 apertura_ = 0;           // which opening of any connection this one is
    int puntiSalvataggio_ = 0;       // savepoints open inside it
    std::vector<SeguitoTransazione*> seguiti_;
    std::function<void(const QList<ErroreVB>&)> messaggioInformativo_;
};

// RAII transaction: rolls back unless committed. Inside a transaction already open it
// is a savepoint of it, so that a routine that writes as a whole can also run as one
// step of a larger whole: its commit then only releases the savepoint, and its
// rollback undoes its own writes alone. After a rollback the recordsets that read or
// wrote inside it show what the database holds again (see Recordset), so a retry
// starts from the stored rows. Once the transaction around it has ended, it does
// nothing more.
class Transazione {
public:
    explicit Transazione(Connessione& c);
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    void conferma();
    bool annidata() const { return livello_ > 1; }

private:
    bool ancoraAperta() const;

    Connessione& c_;
    int livello_ = 0;
    quint64 transazione_ = 0;
    bool confermata_ = false;
};

// A statement prepared once and run again and again with new parameters, for the
// loaders that write a file's rows one by one. It belongs to the connection open when
// it was made: once that connection closes, running it raises error 3709.
class IstruzionePreparata {
public:
    IstruzionePreparata(Connessione& c, const QString& sql);
    ~IstruzionePreparata();
    IstruzionePreparata(const IstruzionePreparata&) = delete;
    IstruzionePreparata& operator=(const IstruzionePreparata&) = delete;

    // As Connessione::Execute.
    qint64 Execute(const QVariantList& parametri);
    // The values of the first row, or an empty list when there is none.
    QVariantList PrimaRiga(const QVariantList& parametri);

private:
    void associaParametri(const QVariantList& parametri);
    [[noreturn]] void lanciaErrore(int codice);

    Connessione& c_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
};

// A table or column name checked as a plain identifier and quoted for SQL;
// throws ErroreVB for anything else.
QString QuotaNome(const QString& nome);

enum class EsitoVerifica { Valida, NonApribile, SchemaEstraneo };

// Whether the file is a database of this program: it opens read-only with the key,
// passes SQLite's quick check (else NonApribile) and holds every table of the
// program's schema (else SchemaEstraneo, with the missing ones in `mancanti`).
EsitoVerifica VerificaBaseDati(const QString& percorso, const QByteArray& chiave, QStringList* mancanti = nullptr);

// Makes a new encrypted database with a new key file and runs the schema script in it.
// Refuses to overwrite an existing database. Throws ErroreVB.
void CreaBaseDati(const QString& percorsoDB, const QString& schemaSql);

// A failure that the program describes in Italian carries that description alone; the
// engine's own text (in English) goes to `registro` with it, the program's log of the
// database. Unset, the engine's text is dropped.
void RegistraTestiMotore(std::function<void(const QString& descrizione, const QString& motore)> registro);

// The schema of the program's database (data/schema.sql, built into the program).
QString SchemaBaseDati();
