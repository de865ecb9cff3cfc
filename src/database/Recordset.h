#pragma once
// A client-side static snapshot of a SELECT, as ADO's client cursor was.
// Filter and Sort are rebuilt as WHERE / ORDER BY with bound parameters; Update and
// Delete write to the base table by its key columns alone (last writer wins).
#include "Connessione.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

enum class EditMode { Nessuna, Modifica, Aggiunta };
enum class Direzione { Avanti, Indietro };

// Every recordset is one object that its users share by reference (a command's
// recordset is DE().rs("Name")); it is neither copied nor moved.
//
// Where writes go: a command's own source writes to the command's base table; any other
// source (setSource, Open with a source) starts with no base table: the one that
// setTabellaBase names, or else, for a SELECT whose columns all come from one table,
// that table by its primary key. Only the columns that come from the base table can be
// set; anything else raises 3251 and leaves the row as it is.
//
// A pending edit (SetValue or AddNew not yet stored) is never dropped: moving, Filter
// and Sort store it first, as a move does; Requery and Close raise 3219 while it is
// pending. CancelUpdate drops it.
//
// After a rollback (the whole transaction, or a savepoint of it) the rows show what the
// database holds again: the rows this recordset wrote inside it come back as they
// were, with the same current row; rows it read inside it are read again.
class Recordset : private SeguitoTransazione {
public:
    Recordset() = default;
    // A command's recordset: `sorgente` is its table or view; writes go to
    // `tabellaBase` by `chiavi`.
    Recordset(QString sorgente, QString tabellaBase, QStringList chiavi, bool solaLettura);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void setActiveConnection(Connessione* c);
    Connessione* ActiveConnection() const { return conn_; }

    // The source: a table or view name, or a SELECT statement (ad-hoc SQL). Raises
    // 3705 on an open recordset.
    void setSource(const QString& sorgente, const QVariantList& parametri = {});
    QString Source() const { return sorgente_; }

    // Raises 3705 when already open. A Filter and Sort set while closed apply here.
    void Open();
    void Open(const QString& sorgente, const QVariantList& parametri = {});
    // Keeps Filter and Sort for the next Open.
    void Close();
    // After its connection closed: closed, a pending edit with it (nothing can store it
    // any more), and without a connection.
    void Scollega();
    bool aperto() const { return aperto_; }
    int State() const { return aperto_ ? 1 : 0; }

    // A WHERE clause with "?" for each value, e.g. Filter("NumDoma = ?", {n}).
    // An empty clause removes the filter. On an open recordset the rows are read again
    // and the first becomes current; a clause that fails leaves the filter as it was.
    void setFilter(const QString& clausola, const QVariantList& parametri = {});
    void clearFilter() { setFilter(QString()); }
    QString Filter() const { return filtro_; }

    // Column names with optional ASC/DESC, separated by ","; checked as names.
    void setSort(const QString& ordinamento);
    QString Sort() const { return ordine_; }

    // Reads the rows again; the first becomes current.
    void Requery();

    // The literal text operators of Find: every character of the value stands for
    // itself ("*", "%", "?", "_" too), letter case ignored.
    static inline const QString IniziaCon = QStringLiteral("INIZIA CON");
    static inline const QString Contiene = QStringLiteral("CONTIENE");

    // From the current row (after `salta` rows) in the given direction, the first row
    // whose column compares true with the value; the operators are =, <>, <, >, <=,
    // >=, LIKE (with * and % as the only wildcards), IniziaCon and Contiene. Text
    // compares without letter case. Not found: EOF (forward) or BOF (backward).
    bool Find(const QString& colonna, const QString& operatore, const QVariant& valore,
              int salta = 0, Direzione direzione = Direzione::Avanti);

    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveLast();
    // Past the last row: EOF; before the first: BOF. Error 3021 only when already at
    // the end they move towards.
    void MoveNext();
    void MovePrevious();
    void Move(qint64 righe);
    qint64 RecordCount() const;
    // 1-based position of the current row; -1 at BOF, -3 at EOF (ADO's values),
    // -2 when unknown.
    qint64 AbsolutePosition() const;
    void setAbsolutePosition(qint64 posizione);

    int FieldCount() const { return int(colonne_.size()); }
    QString FieldName(int indice) const;
    QStringList FieldNames() const { return colonne_; }
    bool haCampo(const QString& nome) const { return indiceCampo(nome) >= 0; }
    QVariant Value(const QString& campo) const;
    QVariant Value(int indice) const;
    void SetValue(const QString& campo, const QVariant& valore);
    void SetValue(int indice, const QVariant& valore);

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    EditMode editMode() const { return modo_; }

    // Where writes of the current source go, until the next setSource.
    void setTabellaBase(const QString& tabella, const QStringList& chiavi);

private:
    struct Riga {
        QVariantList valori;
        QVariantList originali; // values as read: the key of Update and Delete
        quint64 id = 0;         // the same row across a rollback
    };
    // What a rollback of one transaction level puts back.
    struct Ripristino {
        int livello = 0;
        bool rileggere = false;  // rows were read inside the level: read them again
        std::vector<Riga> righe; // else: the rows as they were before its first write
        qint64 corrente = 0;
        bool correnteEliminata = false;
        quint64 idEliminata = 0;
    };

    void richiediConnessione() const;
    void richiediAperto() const;
    void richiediRigaCorrente() const;
    void richiediScrivibile() const;
    void richiediNessunaModifica() const;
    int indiceCampo(const QString& nome) const;
    int indiceObbligatorio(const QString& nome) const;
    int indiceChiave(const QString& chiave) const;
    QString sqlSelezione(QVariantList& parametri) const;
    QString sqlSorgente() const;
    void leggiRighe();
    void rileggiConFiltro(QString filtro, QVariantList parametri, QString ordine);
    void deduciTabellaBase(const RisultatoQuery& r);
    void assegnaColonneBase(const RisultatoQuery& r);
    void scriviModifica();
    void scriviAggiunta();
    QVariantList valoriChiave(const QVariantList& valori) const;
    QString condizioneChiave(const QStringList& colonne) const;
    QVariantList rileggi(const QVariantList& chiave);
    void terminaModificaInCorso();
    void lasciaModifica();
    void chiudi();
    Riga& rigaCorrente();
    Riga nuovaRiga(const QVariantList& valori);

    void livelloAnnullato(int livello) override;
    void livelloConfermato(int livello) override;
    void ricordaPerAnnullamento(bool lettura);
    void smettiDiSeguire();
    void ripristinaRighe(Ripristino& r);
    void rileggiDopoAnnullamento();
    void aggiornaModificaDopoAnnullamento(bool rigaRitrovata);
    qint64 posizioneDi(quint64 id) const;
    qint64 posizioneDiChiave(const QVariantList& chiave) const;

    Connessione* conn_ = nullptr;
    QString sorgente_;
    QVariantList parametriSorgente_;
    QString sorgenteComando_;  // the command's own source, with its base table and keys
    QString tabellaComando_;
    QStringList chiaviComando_;
    QString tabellaBase_;
    QStringList chiavi_;
    bool solaLettura_ = false;

    bool aperto_ = false;
    QString filtro_;
    QVariantList parametriFiltro_;
    QString ordine_;
    QStringList colonne_;
    QStringList colonneBase_; // for each column, the base-table column it shows; "" if none
    std::vector<Riga> righe_;
    quint64 ultimoId_ = 0;
    qint64 corrente_ = 0;             // index into righe_; -1 BOF, righe_.size() EOF
    bool correnteEliminata_ = false;  // the current row was deleted: corrente_ is the row after it
    quint64 idEliminata_ = 0;         // and this was its id
    EditMode modo_ = EditMode::Nessuna;
    QVariantList inModifica_;
    std::vector<bool> cambiati_;
    std::vector<Ripristino> ripristini_; // one per transaction level it worked in, innermost last
};
