/*
 * Reads a table or query wholly into memory and writes edits back to one base table through its
 * key. `Open` and `Requery` load the rows by `leggiRighe`; the cursor `corrente_` then runs from
 * -1 (before the first row) to the row count (after the last). Edits gather in `inModifica_` until
 * `Update`, which the Move methods call themselves. After `Delete`, `correnteEliminata_` is set
 * and `corrente_` already points at the row that followed, so navigation treats that state apart.
 * A connection must be set before opening.
 */
#include "Recordset.h"

#include <QRegularExpression>

namespace {

bool eSelect(const QString& sorgente)
{
    const QString t = sorgente.trimmed();
    return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
}

// "Col1 ASC, [Col 2] DESC" -> "\"Col1\" ASC, ..."; only plain names are accepted.
QString ordinamentoSql(const QString& ordine)
{
    QStringList parti;
    for (QString voce : ordine.split(',', Qt::SkipEmptyParts)) {
        voce = voce.trimmed();
        QString verso;
        // The direction needs a blank before it, so a column named just "ASC" stays a name.
        static const QRegularExpression conVerso(QStringLiteral("^(.*)\\s+(ASC|DESC)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const auto m = conVerso.match(voce);
        if (m.hasMatch()) {
            voce = m.captured(1).trimmed();
            verso = ' ' + m.captured(2).toUpper();
        }
        // "[Col 2]" has 7 characters; the 5 from index 1 leave "Col 2", which is then quoted.
        if (voce.startsWith('[') && voce.endsWith(']'))
            voce = voce.mid(1, voce.size() - 2);
        parti << QuotaNome(voce) + verso;
    }
    return parti.join(QStringLiteral(", "));
}

// Looks at the stored type, not the content: the text "12" is not numeric here, so `confronta`
// compares two texts as texts.
bool numerico(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A Find condition, read once and tested on every row as the client cursor's Find
// did: numbers as numbers, everything else as text without letter case. LIKE takes
// "*" and "%" as wildcards; the literal operators take every character as itself.
// Null never matches.
class CondizioneRicerca {
public:
    CondizioneRicerca(const QString& operatore, const QVariant& valore)
        : op_(operatore.trimmed().toUpper()), valore_(valore), testo_(valore.toString())
    {
        if (op_ == QLatin1String("LIKE")) {
            // The pieces between wildcards are escaped and joined with ".*", and the pattern must
            // cover the whole cell: "Via*1" matches "via Roma 1" but not "via Roma 10".
            QStringList parti;
            for (const QString& parte : testo_.split(QRegularExpression(QStringLiteral("[*%]"))))
                parti << QRegularExpression::escape(parte);
            const QString modello = parti.join(QStringLiteral(".*"));
            modello_ = QRegularExpression(QRegularExpression::anchoredPattern(modello),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
        } else if (op_ != Recordset::IniziaCon && op_ != Recordset::Contiene && op_ != QLatin1String("=")
                   && op_ != QLatin1String("<>") && op_ != QLatin1String("<") && op_ != QLatin1String(">")
                   && op_ != QLatin1String("<=") && op_ != QLatin1String(">=")) {
            throw ErroreVB(ErrArgomentoNonValido, QStringLiteral("Operatore di ricerca non valido: '%1'.").arg(operatore));
        }
    }

    bool soddisfa(const QVariant& cella) const
    {
        // Holds for "<>" too: a null cell does not count as different.
        if (cella.isNull() || !cella.isValid())
            return false;
        if (op_ == QLatin1String("LIKE"))
            return modello_.match(cella.toString()).hasMatch();
        if (op_ == Recordset::IniziaCon)
            return cella.toString().startsWith(testo_, Qt::CaseInsensitive);
        if (op_ == Recordset::Contiene)
            return cella.toString().contains(testo_, Qt::CaseInsensitive);
        const int c = confronta(cella);
        if (op_ == QLatin1String("="))
            return c == 0;
        if (op_ == QLatin1String("<>"))
            return c != 0;
        if (op_ == QLatin1String("<"))
            return c < 0;
        if (op_ == QLatin1String(">"))
            return c > 0;
        if (op_ == QLatin1String("<="))
            return c <= 0;
        // Only ">=" is left, since the constructor refused every operator outside its list.
        return c >= 0;
    }

private:
    // Compares as numbers when at least one side is stored as a number and both convert. The
    // number 10 against the text "9" gives 1; the texts "10" and "9" give a negative result,
    // because "1" sorts before "9".
    int confronta(const QVariant& cella) const
    {
        bool okA = false, okB = false;
        const double a = cella.toDouble(&okA);
        const double b = valore_.toDouble(&okB);
        if ((numerico(cella) || numerico(valore_)) && okA && okB)
            return a < b ? -1 : (a > b ? 1 : 0);
        return QString::compare(cella.toString(), testo_, Qt::CaseInsensitive);
    }

    QString op_;
    QVariant valore_;
    QString testo_;
    QRegularExpression modello_;
};

bool uguali(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // The types are compared as well because QVariant finds an integer 1 equal to a double 1.0;
    // such a change of type still counts as a change to write.
    return a == b && a.typeId() == b.typeId();
}

} // namespace

Recordset::Recordset(QString sorgente, QString tabellaBase, QStringList chiavi, bool solaLettura)
    : sorgente_(std::move(sorgente)), tabellaBase_(std::move(tabellaBase)), chiavi_(std::move(chiavi)),
      solaLettura_(solaLettura)
{
}

void Recordset::setActiveConnection(Connessione* c)
{
    conn_ = c;
}

void Recordset::setSource(const QString& sorgente, const QVariantList& parametri)
{
    // The source is fixed while open: `Requery` and `rileggi` build their SQL from it, and the
    // loaded columns must go on matching it.
    if (aperto_)
        throw ErroreStandard(ErrNonSupportata);
    sorgente_ = sorgente;
    parametriSorgente_ = parametri;
}

// A table given here is kept by `leggiRighe` instead of being deduced. Call it before `Open`, or
// follow it with `Requery`: until a read fills `colonneBase_` again, no column counts as the
// table's own and none is written.
void Recordset::setTabellaBase(const QString& tabella, const QStringList& chiavi)
{
    tabellaBase_ = tabella;
    chiavi_ = chiavi;
    baseDedotta_ = false;
    colonneBase_.clear();
}

void Recordset::richiediConnessione() const
{
    if (!conn_ || !conn_->aperta())
        throw ErroreStandard(ErrConnessioneChiusa);
}

void Recordset::richiediAperto() const
{
    if (!aperto_)
        throw ErroreStandard(ErrOggettoChiuso);
}

void Recordset::richiediRigaCorrente() const
{
    richiediAperto();
    // Tested before the range, since after a deletion `corrente_` may be a valid index, but of the
    // following row.
    if (correnteEliminata_)
        throw ErroreStandard(ErrRigaEliminata);
    if (corrente_ < 0 || corrente_ >= qint64(righe_.size()))
        throw ErroreStandard(ErrNessunRecordCorrente);
}

void Recordset::richiediScrivibile()
{
    if (solaLettura_ || tabellaBase_.isEmpty() || chiavi_.isEmpty())
        throw ErroreStandard(ErrNonSupportata);
}

// A query becomes a subquery, so that a WHERE and an ORDER BY can be appended whatever clauses it
// already has.
QString Recordset::sqlSorgente() const
{
    if (eSelect(sorgente_))
        return QStringLiteral("SELECT * FROM (%1)").arg(sorgente_);
    return QStringLiteral("SELECT * FROM %1").arg(QuotaNome(sorgente_));
}

QString Recordset::sqlSelezione(QVariantList& parametri) const
{
    QString sql = sqlSorgente();
    parametri = parametriSorgente_;
    if (!filtro_.isEmpty()) {
        sql += QStringLiteral(" WHERE (%1)").arg(filtro_);
        // The filter's parameters follow the source's, in the order their placeholders stand in
        // the SQL.
        parametri += parametriFiltro_;
    }
    if (!ordine_.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordinamentoSql(ordine_);
    return sql;
}

void Recordset::leggiRighe()
{
    QVariantList parametri;
    const QString sql = sqlSelezione(parametri);
    const RisultatoQuery r = conn_->Seleziona(sql, parametri);
    colonne_ = r.colonne;
    righe_.clear();
    righe_.reserve(r.righe.size());
    // Each row is kept twice: the values shown, and the originals from which UPDATE and DELETE
    // take the key.
    for (const auto& valori : r.righe)
        righe_.push_back({valori, valori});
    if (tabellaBase_.isEmpty() || baseDedotta_)
        deduciTabellaBase(r.tabelleOrigine);
    if (!tabellaBase_.isEmpty() && colonneBase_.isEmpty())
        colonneBase_ = conn_->ColonneTabella(tabellaBase_);
    // Set to 0 even with no rows; `Bof` and `Eof` test for an empty list themselves and are then
    // both true.
    corrente_ = 0;
    correnteEliminata_ = false;
    modo_ = EditMode::Nessuna;
}

// A SELECT over one table is writable through that table's primary key.
void Recordset::deduciTabellaBase(const QStringList& tabelleOrigine)
{
    QString tabella;
    for (const QString& t : tabelleOrigine) {
        // Entries without a table name are passed over, but two different names end the deduction.
        if (t.isEmpty())
            continue;
        if (!tabella.isEmpty() && tabella.compare(t, Qt::CaseInsensitive) != 0)
            return;
        tabella = t;
    }
    if (tabella.isEmpty() || solaLettura_)
        return;
    const QStringList chiavi = conn_->ChiaviPrimarie(tabella);
    // Every key column must be among those read, or the key condition of a write could not be
    // filled. A query that leaves out the key column is therefore not made writable.
    for (const QString& k : chiavi)
        if (indiceCampo(k) < 0)
            return;
    tabellaBase_ = tabella;
    chiavi_ = chiavi;
    // Emptied so that `leggiRighe` loads this table's columns straight afterwards.
    colonneBase_.clear();
    baseDedotta_ = true;
}

void Recordset::Open()
{
    if (aperto_)
        throw ErroreVB(ErrNonSupportata, QStringLiteral("L'operazione non è consentita se l'oggetto è aperto."));
    richiediConnessione();
    if (sorgente_.isEmpty())
        throw ErroreVB(ErrArgomentoNonValido, QStringLiteral("Origine del recordset non impostata."));
    leggiRighe();
    // Set only after the read, so a query that fails leaves the recordset closed.
    aperto_ = true;
}

void Recordset::Open(const QString& sorgente, const QVariantList& parametri)
{
    setSource(sorgente, parametri);
    Open();
}

// An edit in progress is dropped unwritten and the filter is forgotten, while the source, its
// parameters and the sort remain for the next `Open`.
void Recordset::Close()
{
    richiediAperto();
    aperto_ = false;
    righe_.clear();
    colonne_.clear();
    filtro_.clear();
    parametriFiltro_.clear();
    modo_ = EditMode::Nessuna;
    correnteEliminata_ = false;
}

void Recordset::setFilter(const QString& clausola, const QVariantList& parametri)
{
    filtro_ = clausola.trimmed();
    parametriFiltro_ = filtro_.isEmpty() ? QVariantList() : parametri;
    if (aperto_)
        Requery();
}

void Recordset::setSort(const QString& ordinamento)
{
    ordinamentoSql(ordinamento); // refuses anything that is not a list of names
    ordine_ = ordinamento.trimmed();
    if (aperto_)
        Requery();
}

// The cursor returns to the first row and an edit in progress is lost, since `leggiRighe` resets
// the mode. A new filter or sort on an open recordset has the same effect.
void Recordset::Requery()
{
    richiediAperto();
    richiediConnessione();
    leggiRighe();
}

bool Recordset::Find(const QString& colonna, const QString& operatore, const QVariant& valore, int salta,
                     Direzione direzione)
{
    richiediAperto();
    const int c = indiceObbligatorio(colonna);
    const CondizioneRicerca condizione(operatore, valore);
    const int passo = direzione == Direzione::Avanti ? 1 : -1;
    // With `salta` 0 the current row is tested first; with 1 the search starts beyond it.
    qint64 i = corrente_ + qint64(salta) * passo;
    // After a deletion `corrente_` is the following row, so a backward search steps back once
    // more. With B deleted from A, B, C, `corrente_` is 1 (C) and the search starts at 0 (A).
    if (correnteEliminata_ && direzione == Direzione::Indietro)
        i -= 1;
    correnteEliminata_ = false;
    for (; i >= 0 && i < qint64(righe_.size()); i += passo) {
        if (condizione.soddisfa(righe_[size_t(i)].valori.at(c))) {
            corrente_ = i;
            return true;
        }
    }
    // A failed search leaves the old row: the cursor ends at EOF going forward and at BOF going
    // backward.
    corrente_ = direzione == Direzione::Avanti ? qint64(righe_.size()) : -1;
    return false;
}

bool Recordset::Bof() const
{
    richiediAperto();
    // On a deleted row neither `Bof` nor `Eof` is true, even if it was the last one; `Eof` becomes
    // true at the `MoveNext` after it.
    return !correnteEliminata_ && (corrente_ < 0 || righe_.empty());
}

bool Recordset::Eof() const
{
    richiediAperto();
    return !correnteEliminata_ && (corrente_ >= qint64(righe_.size()) || righe_.empty());
}

// Runs before a move computes its target, because writing a new row puts the cursor on that row,
// at the end. If the write raises an error the move does not take place.
void Recordset::terminaModificaInCorso()
{
    if (modo_ != EditMode::Nessuna)
        Update();
}

void Recordset::MoveFirst()
{
    richiediAperto();
    terminaModificaInCorso();
    corrente_ = 0;
    correnteEliminata_ = false;
}

void Recordset::MoveLast()
{
    richiediAperto();
    terminaModificaInCorso();
    corrente_ = righe_.empty() ? 0 : qint64(righe_.size()) - 1;
    correnteEliminata_ = false;
}

void Recordset::MoveNext()
{
    richiediAperto();
    terminaModificaInCorso();
    // The next row has already slid into the deleted one's place, so clearing the flag is the
    // whole move.
    if (correnteEliminata_) {
        correnteEliminata_ = false;
        return;
    }
    // Stepping from the last row to EOF is allowed; a further step raises the error.
    if (corrente_ >= qint64(righe_.size()))
        throw ErroreStandard(ErrNessunRecordCorrente);
    ++corrente_;
}

void Recordset::MovePrevious()
{
    richiediAperto();
    terminaModificaInCorso();
    if (correnteEliminata_) {
        correnteEliminata_ = false;
        // Index `corrente_` now holds the row after the deleted one, so the previous row is one
        // below.
        --corrente_;
        return;
    }
    if (corrente_ < 0)
        throw ErroreStandard(ErrNessunRecordCorrente);
    --corrente_;
}

void Recordset::Move(qint64 righe)
{
    richiediAperto();
    terminaModificaInCorso();
    // After a deletion the following row counts as the first step forward. With C deleted from A,
    // B, C, D, E, `corrente_` is 2 (D), and Move(2) gives 2 + 2 - 1 = 3, which is E. Backward
    // moves need no correction.
    const qint64 destinazione = corrente_ + righe - (correnteEliminata_ && righe > 0 ? 1 : 0);
    correnteEliminata_ = false;
    // -1 and the row count are valid targets, BOF and EOF; only what lies beyond them is refused.
    if (destinazione < -1 || destinazione > qint64(righe_.size()))
        throw ErroreStandard(ErrNessunRecordCorrente);
    corrente_ = destinazione;
}

qint64 Recordset::RecordCount() const
{
    richiediAperto();
    return qint64(righe_.size());
}

// Positions count from 1. Negative results tell the other states apart: -2 on a deleted row, -1 at
// BOF or with no rows, -3 at EOF. The deleted state is tested first because `corrente_` alone
// cannot show it.
qint64 Recordset::AbsolutePosition() const
{
    richiediAperto();
    if (correnteEliminata_)
        return -2;
    if (righe_.empty() || corrente_ < 0)
        return -1;
    if (corrente_ >= qint64(righe_.size()))
        return -3;
    return corrente_ + 1;
}

void Recordset::setAbsolutePosition(qint64 posizione)
{
    richiediAperto();
    // Checked before the edit in progress is written, so a refused position leaves the edit open.
    // A row still being added does not count: with 3 rows, position 4 is refused.
    if (posizione < 1 || posizione > qint64(righe_.size()))
        throw ErroreStandard(ErrNessunRecordCorrente);
    terminaModificaInCorso();
    corrente_ = posizione - 1;
    correnteEliminata_ = false;
}

QString Recordset::FieldName(int indice) const
{
    if (indice < 0 || indice >= colonne_.size())
        throw ErroreStandard(ErrElementoNonTrovato);
    return colonne_.at(indice);
}

// When two columns have the same name, letter case aside, the first one is found.
int Recordset::indiceCampo(const QString& nome) const
{
    for (int i = 0; i < colonne_.size(); ++i)
        if (colonne_.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::indiceObbligatorio(const QString& nome) const
{
    const int i = indiceCampo(nome);
    if (i < 0)
        throw ErroreVB(ErrElementoNonTrovato, ErroreStandard(ErrElementoNonTrovato).Description() + " (" + nome + ")");
    return i;
}

Recordset::Riga& Recordset::rigaCorrente()
{
    return righe_[size_t(corrente_)];
}

QVariant Recordset::Value(const QString& campo) const
{
    richiediAperto();
    return Value(indiceObbligatorio(campo));
}

QVariant Recordset::Value(int indice) const
{
    richiediAperto();
    if (indice < 0 || indice >= colonne_.size())
        throw ErroreStandard(ErrElementoNonTrovato);
    // During an edit the pending values are read, so a row being added can be read even when there
    // is no current row.
    if (modo_ != EditMode::Nessuna)
        return inModifica_.at(indice);
    richiediRigaCorrente();
    return righe_[size_t(corrente_)].valori.at(indice);
}

void Recordset::SetValue(const QString& campo, const QVariant& valore)
{
    richiediAperto();
    SetValue(indiceObbligatorio(campo), valore);
}

void Recordset::SetValue(int indice, const QVariant& valore)
{
    richiediAperto();
    if (indice < 0 || indice >= colonne_.size())
        throw ErroreStandard(ErrElementoNonTrovato);
    richiediScrivibile();
    // The first assignment starts the edit on a copy of the current row; after `AddNew` the mode
    // is already set and no current row is needed.
    if (modo_ == EditMode::Nessuna) {
        richiediRigaCorrente();
        inModifica_ = rigaCorrente().valori;
        cambiati_.assign(size_t(colonne_.size()), false);
        modo_ = EditMode::Modifica;
    }
    inModifica_[indice] = valore;
    cambiati_[size_t(indice)] = true;
}

void Recordset::AddNew()
{
    richiediAperto();
    richiediScrivibile();
    // Must come before `inModifica_` is replaced, since the pending write takes its values from
    // there.
    terminaModificaInCorso();
    // The values start out null, and only columns later assigned enter the INSERT, so the table's
    // defaults apply to the others.
    inModifica_ = QVariantList(colonne_.size());
    cambiati_.assign(size_t(colonne_.size()), false);
    modo_ = EditMode::Aggiunta;
}

// `AddNew` does not move `corrente_`, so cancelling an addition goes back to the row that was
// current.
void Recordset::CancelUpdate()
{
    richiediAperto();
    modo_ = EditMode::Nessuna;
    inModifica_.clear();
    cambiati_.clear();
}

// The values come in the order of `chiavi_`, the same order in which `condizioneChiave` writes its
// placeholders.
QVariantList Recordset::valoriChiave(const QVariantList& valori) const
{
    QVariantList chiave;
    for (const QString& k : chiavi_)
        chiave << valori.at(indiceObbligatorio(k));
    return chiave;
}

QString Recordset::condizioneChiave() const
{
    QStringList parti;
    for (const QString& k : chiavi_)
        parti << QuotaNome(k) + QStringLiteral(" = ?");
    return parti.join(QStringLiteral(" AND "));
}

void Recordset::Update()
{
    richiediAperto();
    if (modo_ == EditMode::Nessuna)
        return;
    richiediConnessione();
    if (modo_ == EditMode::Aggiunta)
        scriviAggiunta();
    else
        scriviModifica();
    // Reached only when the write succeeded; after an error from the UPDATE the edit stays open,
    // to be corrected or cancelled.
    modo_ = EditMode::Nessuna;
    inModifica_.clear();
    cambiati_.clear();
}

void Recordset::scriviModifica()
{
    QStringList assegnazioni;
    QVariantList parametri;
    for (int c = 0; c < colonne_.size(); ++c) {
        // Columns that the source shows but the base table lacks, such as looked-up ones, are left
        // out of the SQL even when assigned.
        if (!cambiati_[size_t(c)] || !colonneBase_.contains(colonne_.at(c), Qt::CaseInsensitive))
            continue;
        if (uguali(inModifica_.at(c), rigaCorrente().valori.at(c)))
            continue;
        assegnazioni << QuotaNome(colonne_.at(c)) + QStringLiteral(" = ?");
        parametri << inModifica_.at(c);
    }
    Riga& riga = rigaCorrente();
    if (!assegnazioni.isEmpty()) {
        // The key comes from the values as read, so the row is found even when the edit changes a
        // key column.
        parametri += valoriChiave(riga.originali);
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(QuotaNome(tabellaBase_), assegnazioni.join(QStringLiteral(", ")),
                                     condizioneChiave());
        // No row updated means that the original key is no longer in the table.
        if (conn_->Execute(sql, parametri) == 0)
            throw ErroreStandard(ErrRigaNonTrovata);
    }
    riga.valori = inModifica_;
    // The written values become the originals, so a later write looks for the row by its new key.
    riga.originali = inModifica_;
}

void Recordset::scriviAggiunta()
{
    QStringList nomi;
    QStringList segnaposto;
    QVariantList parametri;
    for (int c = 0; c < colonne_.size(); ++c) {
        if (!cambiati_[size_t(c)] || !colonneBase_.contains(colonne_.at(c), Qt::CaseInsensitive))
            continue;
        nomi << QuotaNome(colonne_.at(c));
        segnaposto << QStringLiteral("?");
        parametri << inModifica_.at(c);
    }
    // With no column assigned, an empty column list would not be valid SQL.
    const QString sql = nomi.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuotaNome(tabellaBase_))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(QuotaNome(tabellaBase_), nomi.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")));
    conn_->Execute(sql, parametri);

    // A key the insert did not give is the table's own counter.
    QVariantList chiave = valoriChiave(inModifica_);
    if (chiavi_.size() == 1 && chiave.first().isNull())
        chiave[0] = conn_->UltimoRowid();
    QVariantList letti = rileggi(chiave);
    // When the source does not show the new row, for instance because its own conditions exclude
    // it, the assigned values and the key stand in for it.
    if (letti.isEmpty()) {
        letti = inModifica_;
        for (int i = 0; i < chiavi_.size(); ++i)
            letti[indiceObbligatorio(chiavi_.at(i))] = chiave.at(i);
    }
    // The row goes to the end whatever the sort order, and takes its sorted place at the next
    // `Requery`.
    righe_.push_back({letti, letti});
    corrente_ = qint64(righe_.size()) - 1;
    correnteEliminata_ = false;
}

// The new row as the source shows it (defaults, counters, looked-up columns).
QVariantList Recordset::rileggi(const QVariantList& chiave)
{
    // The source's placeholders precede the key's. The filter is left out, so a new row that it
    // would exclude is still read back.
    QVariantList parametri = parametriSorgente_;
    parametri += chiave;
    const RisultatoQuery r =
        conn_->Seleziona(sqlSorgente() + QStringLiteral(" WHERE ") + condizioneChiave(), parametri);
    return r.righe.isEmpty() ? QVariantList() : r.righe.first();
}

void Recordset::Delete()
{
    richiediAperto();
    richiediScrivibile();
    // A row being added is not in the table yet, so deleting it only cancels the addition.
    if (modo_ == EditMode::Aggiunta) {
        CancelUpdate();
        return;
    }
    richiediRigaCorrente();
    richiediConnessione();
    // Changes pending on the row are discarded, not written before the deletion.
    modo_ = EditMode::Nessuna;
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuotaNome(tabellaBase_), condizioneChiave());
    const qint64 eliminate = conn_->Execute(sql, valoriChiave(rigaCorrente().originali));
    // The row leaves memory even when the table no longer had it; the error is raised only
    // afterwards, with the cursor already in the deleted state.
    righe_.erase(righe_.begin() + corrente_);
    correnteEliminata_ = true;
    if (eliminate == 0)
        throw ErroreStandard(ErrNessunRecordCorrente);
}
