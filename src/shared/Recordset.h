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

class Recordset {
public:
    Recordset() = default;
    // A recordset over a table or view: `sorgente` is its name; writes go to
    // `tabellaBase` by `chiavi`.
    Recordset(QString sorgente, QString tabellaBase, QStringList chiavi, bool solaLettura);

    void setActiveConnection(Connessione* c);
    Connessione* ActiveConnection() const { return conn_; }

    // The source: a table or view name, or a SELECT statement (ad-hoc SQL).
    void setSource(const QString& sorgente, const QVariantList& parametri = {});
    QString Source() const { return sorgente_; }

    void Open();
    void Open(const QString& sorgente, const QVariantList& parametri = {});
    void Close();
    bool aperto() const { return aperto_; }
    int State() const { return aperto_ ? 1 : 0; }

    // A WHERE clause with "?" for each value, e.g. Filter("NumDoma = ?", {n}).
    // An empty clause removes the filter. On an open recordset the rows are read again.
    void setFilter(const QString& clausola, const QVariantList& parametri = {});
    void clearFilter() { setFilter(QString()); }
    QString Filter() const { return filtro_; }

    // Column names with optional ASC/DESC, separated by ","; checked as names.
    void setSort(const QString& ordinamento);
    QString Sort() const { return ordine_; }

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

    // Where writes go, for a recordset opened on ad-hoc SQL. Without it, a SELECT
    // whose columns all come from one table writes to that table by its primary key.
    void setTabellaBase(const QString& tabella, const QStringList& chiavi);

private:
    struct Riga {
        QVariantList valori;
        QVariantList originali; // values as read: the key of Update and Delete
    };

    void richiediConnessione() const;
    void richiediAperto() const;
    void richiediRigaCorrente() const;
    void richiediScrivibile();
    int indiceCampo(const QString& nome) const;
    int indiceObbligatorio(const QString& nome) const;
    QString sqlSelezione(QVariantList& parametri) const;
    QString sqlSorgente() const;
    void leggiRighe();
    void deduciTabellaBase(const QStringList& tabelleOrigine);
    void scriviModifica();
    void scriviAggiunta();
    QVariantList valoriChiave(const QVariantList& valori) const;
    QString condizioneChiave() const;
    QVariantList rileggi(const QVariantList& chiave);
    void terminaModificaInCorso();
    Riga& rigaCorrente();

    Connessione* conn_ = nullptr;
    QString sorgente_;
    QVariantList parametriSorgente_;
    QString tabellaBase_;
    QStringList chiavi_;
    bool solaLettura_ = false;
    bool baseDedotta_ = false;

    bool aperto_ = false;
    QString filtro_;
    QVariantList parametriFiltro_;
    QString ordine_;
    QStringList colonne_;
    QStringList colonneBase_;
    std::vector<Riga> righe_;
    qint64 corrente_ = 0;             // index into righe_; -1 BOF, righe_.size() EOF
    bool correnteEliminata_ = false;  // the current row was deleted: corrente_ is the row after it
    EditMode modo_ = EditMode::Nessuna;
    QVariantList inModifica_;
    std::vector<bool> cambiati_;
};
