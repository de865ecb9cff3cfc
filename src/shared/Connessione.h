#pragma once
// The program's one database connection (`CorsiDB`), over an encrypted SQLite file.
// The two opening modes are real: a lock file beside the database is held shared for
// read/write and exclusive for share-exclusive, so a share-exclusive opening fails at
// once while any other connection holds the file, and nothing opens while one holds
// it share-exclusive.
#include "ErroreVB.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

enum class ModoApertura { LetturaScrittura = 3, CondivisioneEsclusiva = 12 };

// The key file beside a database: same folder and base name, extension ".key".
QString PercorsoFileChiave(const QString& percorsoDB);
// The lock file beside a database.
QString PercorsoFileBlocco(const QString& percorsoDB);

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

    // Opens the database with the password of its key file. Throws ErroreVB.
    void Open(const QString& percorsoDB, ModoApertura modo);
    void Close();
    bool aperta() const { return db_ != nullptr; }
    ModoApertura modo() const { return modo_; }
    QString percorso() const { return percorso_; }

    // Runs a statement that returns no rows; returns the rows it changed.
    qint64 Execute(const QString& sql, const QVariantList& parametri = {});
    RisultatoQuery Seleziona(const QString& sql, const QVariantList& parametri = {});
    // The first column of the first row, or a null value when there is none.
    QVariant Scalare(const QString& sql, const QVariantList& parametri = {});
    qint64 UltimoRowid() const;

    // Columns of a table, in order, and its primary-key columns in key order.
    QStringList ColonneTabella(const QString& tabella);
    QStringList ChiaviPrimarie(const QString& tabella);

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

    // Makes a consistent copy of the open database into a new encrypted file with the
    // same key (SQLite's online backup).
    void CopiaSu(const QString& percorsoDestinazione);

    // Called after the connection closes (the data environment unbinds its
    // recordsets), and when the database reports an informational message.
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
    [[noreturn]] void lanciaErrore(int codice, const QString& contesto = QString()) const;
    sqlite3_stmt* prepara(const QString& sql, const QVariantList& parametri);
    void consegnaMessaggiInformativi();
    void apriPuntoSalvataggio();
    void chiudiPuntoSalvataggio(bool confermato);
    void fineTransazione(bool confermata);
    void annunciaFineLivello(int livello, bool confermato);

    sqlite3* db_ = nullptr;
    int fdBlocco_ = -1;
    ModoApertura modo_ = ModoApertura::LetturaScrittura;
    QString percorso_;
    QByteArray chiave_;
    std::function<void()> allaChiusura_;
    bool transazioneAperta_ = false; // begun here and not yet ended here
    quint64 transazioniIniziate_ = 0;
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

// Reads the password of a database from its key file. Throws ErroreVB when missing.
QByteArray LeggiChiaveDB(const QString& percorsoDB);
// Writes a new random password into the key file (mode 0600) and returns it.
QByteArray CreaChiaveDB(const QString& percorsoDB);

// Whether the file is a database that opens read-only with the key and passes
// SQLite's quick check.
bool BaseDatiIntegra(const QString& percorso, const QByteArray& chiave);

// Makes a new encrypted database with a new key file and runs the schema script in it.
// Refuses to overwrite an existing database. Throws ErroreVB.
void CreaBaseDati(const QString& percorsoDB, const QString& schemaSql);

// The schema of the program's database (data/schema.sql, built into the program).
QString SchemaBaseDati();
