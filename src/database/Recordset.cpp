/*
 * Reads a table, view or SELECT whole into memory and lets the program move, search and edit on
 * that copy. leggiRighe() fills the rows and works out which table can be written. SetValue() or
 * AddNew() collect an edit in inModifica_, and Update() sends it as one statement; the Move
 * methods store a pending edit first. Inside a transaction ripristini_ keeps what is needed to
 * bring the rows back, and the connection's livelloConfermato() and livelloAnnullato() calls merge
 * or use it. A connection must be bound before Open().
 */
#include "Recordset.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// Only the first word decides: sqlSorgente() puts such a text in a subquery and quotes any other
// as a name.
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
        // "Data desc" splits into "Data" and " DESC". A blank is required before the direction, so
        // a column called just "Asc" remains a name.
        static const QRegularExpression conVerso(QStringLiteral("^(.*)\\s+(ASC|DESC)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const auto m = conVerso.match(voce);
        if (m.hasMatch()) {
            voce = m.captured(1).trimmed();
            verso = ' ' + m.captured(2).toUpper();
        }
        if (voce.startsWith('[') && voce.endsWith(']'))
            voce = voce.mid(1, voce.size() - 2);
        parti << QuotaNome(voce) + verso;
    }
    return parti.join(QStringLiteral(", "));
}

// Text that looks like a number is not numeric here; confronta() relies on this to choose how to
// compare.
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
            // The text is cut at the wildcards and the pieces are escaped, so "A.B*" becomes the
            // pattern A\.B.* in which the dot is a plain dot.
            QStringList parti;
            for (const QString& parte : testo_.split(QRegularExpression(QStringLiteral("[*%]"))))
                parti << QRegularExpression::escape(parte);
            const QString modello = parti.join(QStringLiteral(".*"));
            // Anchored at both ends: without a wildcard the whole value must match. A wildcard
            // also spans line breaks.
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
        // This holds for "<>" too: a search for values other than 5 passes over Null cells.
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
        // Only ">=" is left here, since the constructor refuses unknown operators.
        return c >= 0;
    }

private:
    int confronta(const QVariant& cella) const
    {
        bool okA = false, okB = false;
        const double a = cella.toDouble(&okA);
        const double b = valore_.toDouble(&okB);
        // One numeric side is enough if both convert: the number 10 against the text "9" is
        // greater. Two texts compare as text, so "10" comes before "9".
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
    // QVariant holds 1 and 1.0 equal, so the type is compared as well and a change from one to the
    // other is still written.
    return a == b && a.typeId() == b.typeId();
}

} // namespace

// The Comando members keep the command's own settings for setSource() to go back to. Members are
// initialised in the order of their declaration, so tabellaComando_ and chiaviComando_ must be
// declared before tabellaBase_ and chiavi_, which copy them, and sorgente_ before
// sorgenteComando_, which moves from the parameter.
Recordset::Recordset(QString sorgente, QString tabellaBase, QStringList chiavi, bool solaLettura)
    : sorgente_(sorgente), sorgenteComando_(std::move(sorgente)), tabellaComando_(std::move(tabellaBase)),
      chiaviComando_(std::move(chiavi)), tabellaBase_(tabellaComando_), chiavi_(chiaviComando_),
      solaLettura_(solaLettura)
{
}

Recordset::~Recordset()
{
    // The connection may hold a pointer to this object while a transaction is followed, so it has
    // to be told before the object goes.
    smettiDiSeguire();
}

void Recordset::setActiveConnection(Connessione* c)
{
    // The kept states belong to the levels of the old connection and mean nothing on another one.
    if (c != conn_)
        smettiDiSeguire();
    conn_ = c;
}

void Recordset::setSource(const QString& sorgente, const QVariantList& parametri)
{
    if (aperto_)
        throw ErroreStandard(ErrOggettoAperto);
    sorgente_ = sorgente;
    parametriSorgente_ = parametri;
    // Going back to the command's own source brings back its table and keys. Any other source
    // clears them, and leggiRighe() then tries to deduce them. Filter and sort are not touched and
    // apply to the new source as well.
    const bool propria = !sorgenteComando_.isEmpty() && sorgente.compare(sorgenteComando_, Qt::CaseInsensitive) == 0;
    tabellaBase_ = propria ? tabellaComando_ : QString();
    chiavi_ = propria ? chiaviComando_ : QStringList();
}

// Call it after setSource(), which overwrites both values, and before Open(): the link between
// shown and base columns is worked out only when the rows are read.
void Recordset::setTabellaBase(const QString& tabella, const QStringList& chiavi)
{
    tabellaBase_ = tabella;
    chiavi_ = chiavi;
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
    // Tested first because after a Delete() corrente_ already points at the following row, which
    // would otherwise pass as the current one.
    if (correnteEliminata_)
        throw ErroreStandard(ErrRigaEliminata);
    if (corrente_ < 0 || corrente_ >= qint64(righe_.size()))
        throw ErroreStandard(ErrNessunRecordCorrente);
}

void Recordset::richiediScrivibile() const
{
    // Without key columns an UPDATE or DELETE could not be limited to one row.
    if (solaLettura_ || tabellaBase_.isEmpty() || chiavi_.isEmpty())
        throw ErroreStandard(ErrNonSupportata);
}

void Recordset::richiediNessunaModifica() const
{
    if (modo_ != EditMode::Nessuna)
        throw ErroreStandard(ErrOperazioneNonConsentita);
}

QString Recordset::sqlSorgente() const
{
    // As a subquery, a SELECT with its own WHERE or ORDER BY can still be given another one behind
    // it.
    if (eSelect(sorgente_))
        return QStringLiteral("SELECT * FROM (%1)").arg(sorgente_);
    return QStringLiteral("SELECT * FROM %1").arg(QuotaNome(sorgente_));
}

QString Recordset::sqlSelezione(QVariantList& parametri) const
{
    QString sql = sqlSorgente();
    // Placeholders are matched by position: the source's come first in the text, so its parameters
    // precede the filter's.
    parametri = parametriSorgente_;
    if (!filtro_.isEmpty()) {
        sql += QStringLiteral(" WHERE (%1)").arg(filtro_);
        parametri += parametriFiltro_;
    }
    if (!ordine_.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordinamentoSql(ordine_);
    return sql;
}

// Both copies start equal: `valori` is what the program sees, `originali` supplies the key for
// finding the row in the database. The id lets posizioneDi() recognise the row in a restored copy;
// rows read again get new ids.
Recordset::Riga Recordset::nuovaRiga(const QVariantList& valori)
{
    return {valori, valori, ++ultimoId_};
}

// The rows of the source through filter and sort; the first becomes current. A
// pending edit is the caller's to store or keep.
void Recordset::leggiRighe()
{
    QVariantList parametri;
    const QString sql = sqlSelezione(parametri);
    // A query that fails throws here, before the present rows or position are changed.
    const RisultatoQuery r = conn_->Seleziona(sql, parametri);
    // Must come before the rows are replaced, while the position to remember is still the old one.
    ricordaPerAnnullamento(true);
    colonne_ = r.colonne;
    righe_.clear();
    righe_.reserve(r.righe.size());
    for (const auto& valori : r.righe)
        righe_.push_back(nuovaRiga(valori));
    // A deduced table is kept, so a later Requery() does not deduce it again.
    if (tabellaBase_.isEmpty())
        deduciTabellaBase(r);
    // Needs tabellaBase_, hence after the deduction.
    assegnaColonneBase(r);
    // Right for an empty result too: Bof() and Eof() both test for missing rows.
    corrente_ = 0;
    correnteEliminata_ = false;
}

// A SELECT whose columns all come from one table is writable through that table's
// primary key.
void Recordset::deduciTabellaBase(const RisultatoQuery& r)
{
    QString tabella;
    for (const QString& t : r.tabelleOrigine) {
        // A computed column has no table of origin and does not prevent writing; a column from a
        // second table does.
        if (t.isEmpty())
            continue;
        if (!tabella.isEmpty() && tabella.compare(t, Qt::CaseInsensitive) != 0)
            return;
        tabella = t;
    }
    if (tabella.isEmpty() || solaLettura_)
        return;
    const QStringList chiavi = conn_->ChiaviPrimarie(tabella);
    // With a key column missing from the SELECT a row could not be addressed, so the recordset
    // stays read only.
    for (const QString& k : chiavi)
        if (!r.colonneOrigine.contains(k, Qt::CaseInsensitive))
            return;
    tabellaBase_ = tabella;
    chiavi_ = chiavi;
}

void Recordset::assegnaColonneBase(const RisultatoQuery& r)
{
    colonneBase_.clear();
    for (int c = 0; c < r.colonne.size(); ++c) {
        // Columns that are computed or come from another table get an empty name, by which
        // SetValue() refuses them. The list runs parallel to colonne_.
        const bool dallaBase =
            !tabellaBase_.isEmpty() && r.tabelleOrigine.at(c).compare(tabellaBase_, Qt::CaseInsensitive) == 0;
        colonneBase_ << (dallaBase ? r.colonneOrigine.at(c) : QString());
    }
}

void Recordset::Open()
{
    if (aperto_)
        throw ErroreStandard(ErrOggettoAperto);
    richiediConnessione();
    if (sorgente_.isEmpty())
        throw ErroreVB(ErrArgomentoNonValido, QStringLiteral("Origine del recordset non impostata."));
    // The recordset counts as open only after the rows are read, so a failed read leaves it
    // closed.
    leggiRighe();
    modo_ = EditMode::Nessuna;
    aperto_ = true;
}

void Recordset::Open(const QString& sorgente, const QVariantList& parametri)
{
    setSource(sorgente, parametri);
    Open();
}

void Recordset::Close()
{
    richiediAperto();
    richiediNessunaModifica();
    chiudi();
}

void Recordset::Scollega()
{
    // Close() refuses while an edit is pending; this drops the edit instead.
    if (aperto_)
        chiudi();
    setActiveConnection(nullptr);
}

// Source, filter and sort survive, so the next Open() applies them again.
void Recordset::chiudi()
{
    aperto_ = false;
    righe_.clear();
    colonne_.clear();
    colonneBase_.clear();
    lasciaModifica();
    correnteEliminata_ = false;
}

// A clause or order that the database refuses leaves both as they were.
void Recordset::rileggiConFiltro(QString filtro, QVariantList parametri, QString ordine)
{
    if (aperto_) {
        richiediConnessione();
        // The edit belongs to a row of the present list and has to be stored before that list is
        // replaced.
        terminaModificaInCorso();
    }
    // After the swaps the parameters hold the previous settings, ready for the catch block to put
    // back.
    std::swap(filtro_, filtro);
    std::swap(parametriFiltro_, parametri);
    std::swap(ordine_, ordine);
    // On a closed recordset the settings just wait for Open(), and a clause the database refuses
    // shows up only then.
    if (!aperto_)
        return;
    try {
        leggiRighe();
    } catch (...) {
        filtro_ = std::move(filtro);
        parametriFiltro_ = std::move(parametri);
        ordine_ = std::move(ordine);
        throw;
    }
}

void Recordset::setFilter(const QString& clausola, const QVariantList& parametri)
{
    // Without a clause there are no placeholders left for the parameters, so they are dropped too.
    const QString filtro = clausola.trimmed();
    rileggiConFiltro(filtro, filtro.isEmpty() ? QVariantList() : parametri, ordine_);
}

void Recordset::setSort(const QString& ordinamento)
{
    ordinamentoSql(ordinamento); // refuses anything that is not a list of names
    rileggiConFiltro(filtro_, parametriFiltro_, ordinamento.trimmed());
}

void Recordset::Requery()
{
    richiediAperto();
    // Unlike a change of filter or sort, which stores a pending edit, this refuses one.
    richiediNessunaModifica();
    richiediConnessione();
    leggiRighe();
}

bool Recordset::Find(const QString& colonna, const QString& operatore, const QVariant& valore, int salta,
                     Direzione direzione)
{
    richiediAperto();
    const int c = indiceObbligatorio(colonna);
    // Built before the position changes: an unknown column or operator throws with the current row
    // kept.
    const CondizioneRicerca condizione(operatore, valore);
    const int passo = direzione == Direzione::Avanti ? 1 : -1;
    // With `salta` 0 the current row itself is tested first, with 1 the next one in the direction
    // of the search. From row 4 (index 3) backward with 1 the search begins at index 2.
    qint64 i = corrente_ + qint64(salta) * passo;
    // If the third row was deleted, corrente_ is 2 and names the row after it; going backward must
    // begin at index 1.
    if (correnteEliminata_ && direzione == Direzione::Indietro)
        i -= 1;
    correnteEliminata_ = false;
    for (; i >= 0 && i < qint64(righe_.size()); i += passo) {
        if (condizione.soddisfa(righe_[size_t(i)].valori.at(c))) {
            corrente_ = i;
            return true;
        }
    }
    // A failed search forward ends at EOF, one backward at BOF, so the caller can also test those.
    corrente_ = direzione == Direzione::Avanti ? qint64(righe_.size()) : -1;
    return false;
}

bool Recordset::Bof() const
{
    richiediAperto();
    // A deleted current row is neither BOF nor EOF. Without rows both are true.
    return !correnteEliminata_ && (corrente_ < 0 || righe_.empty());
}

bool Recordset::Eof() const
{
    richiediAperto();
    return !correnteEliminata_ && (corrente_ >= qint64(righe_.size()) || righe_.empty());
}

void Recordset::terminaModificaInCorso()
{
    // When Update() throws, the calling move stops before changing the position.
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
    Move(1);
}

void Recordset::MovePrevious()
{
    Move(-1);
}

// From a deleted row, forward counts from the row after it (where corrente_ already
// stands) and backward from the row before it.
void Recordset::Move(qint64 righe)
{
    richiediAperto();
    terminaModificaInCorso();
    // Checked after the pending edit is stored, because storing an added row changes the current
    // row. Move(0) passes even at the ends.
    if ((righe > 0 && Eof()) || (righe < 0 && Bof()))
        throw ErroreStandard(ErrNessunRecordCorrente);
    // With the third of five rows deleted corrente_ is 2: Move(1) gives 2 + 1 - 1 = 2, the former
    // fourth row, and Move(-1) gives 1, the second.
    const qint64 destinazione = corrente_ + righe - (correnteEliminata_ && righe > 0 ? 1 : 0);
    correnteEliminata_ = false;
    // A long move stops just outside the rows: Move(10) on five rows ends at index 5, which is
    // EOF.
    corrente_ = std::clamp<qint64>(destinazione, -1, qint64(righe_.size()));
}

qint64 Recordset::RecordCount() const
{
    richiediAperto();
    return qint64(righe_.size());
}

qint64 Recordset::AbsolutePosition() const
{
    richiediAperto();
    // Tested before the others, as corrente_ alone would report the row after the deleted one.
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
    // Checked before the pending edit is stored, so a wrong position stores nothing.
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

int Recordset::indiceCampo(const QString& nome) const
{
    // When a join shows two columns of the same name, the first one is used.
    for (int i = 0; i < colonne_.size(); ++i)
        if (colonne_.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::indiceObbligatorio(const QString& nome) const
{
    const int i = indiceCampo(nome);
    if (i < 0)
        throw ErroreStandard(ErrElementoNonTrovato, nome);
    return i;
}

// The column that shows the base table's key column, -1 when none does.
int Recordset::indiceChiave(const QString& chiave) const
{
    // Searches the base table's names, since a SELECT may show the key under another name.
    for (int i = 0; i < colonneBase_.size(); ++i)
        if (colonneBase_.at(i).compare(chiave, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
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
    // During an edit the values typed so far are read. This comes before the check for a current
    // row because an added row has none yet.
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
    if (colonneBase_.at(indice).isEmpty())
        throw ErroreStandard(ErrNonSupportata, colonne_.at(indice));
    // The first value set starts the edit on a copy of the row. After AddNew() the mode is already
    // Aggiunta and no current row is needed.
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
    terminaModificaInCorso();
    // Fields not set yet read as Null. corrente_ is left alone, so CancelUpdate() returns to the
    // row that was current before.
    inModifica_ = QVariantList(colonne_.size());
    cambiati_.assign(size_t(colonne_.size()), false);
    modo_ = EditMode::Aggiunta;
}

void Recordset::CancelUpdate()
{
    richiediAperto();
    lasciaModifica();
}

void Recordset::lasciaModifica()
{
    modo_ = EditMode::Nessuna;
    inModifica_.clear();
    cambiati_.clear();
}

QVariantList Recordset::valoriChiave(const QVariantList& valori) const
{
    QVariantList chiave;
    for (const QString& k : chiavi_) {
        const int i = indiceChiave(k);
        // A row whose key is not shown in full cannot be addressed.
        if (i < 0)
            throw ErroreStandard(ErrElementoNonTrovato, k);
        chiave << valori.at(i);
    }
    return chiave;
}

QString Recordset::condizioneChiave(const QStringList& colonne) const
{
    QStringList parti;
    // The placeholders follow the order of the list, which must be the order in which
    // valoriChiave() gives the values. A Null key value matches no row with "=".
    for (const QString& k : colonne)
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
    // Not reached when the write throws: the edit then stays pending and can be corrected or
    // cancelled.
    lasciaModifica();
}

void Recordset::scriviModifica()
{
    QStringList assegnazioni;
    QVariantList parametri;
    for (int c = 0; c < colonne_.size(); ++c) {
        // A field set to the value it already had is left out, and when none is left no statement
        // is sent.
        if (!cambiati_[size_t(c)] || uguali(inModifica_.at(c), rigaCorrente().valori.at(c)))
            continue;
        assegnazioni << QuotaNome(colonneBase_.at(c)) + QStringLiteral(" = ?");
        parametri << inModifica_.at(c);
    }
    Riga& riga = rigaCorrente();
    if (!assegnazioni.isEmpty()) {
        // The key is the one last known to the database, not the edited one: changing Id from 5 to
        // 7 gives SET Id = 7 WHERE Id = 5. Its values go last, as their placeholders do.
        parametri += valoriChiave(riga.originali);
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(QuotaNome(tabellaBase_), assegnazioni.join(QStringLiteral(", ")),
                                     condizioneChiave(chiavi_));
        // Has to precede the write, so that a rollback finds the state before it.
        ricordaPerAnnullamento(false);
        // No row touched means that the row was removed or its key changed in the meantime.
        if (conn_->Execute(sql, parametri) == 0)
            throw ErroreStandard(ErrRigaNonTrovata);
    }
    riga.valori = inModifica_;
    // The next write must look for the row by its new key.
    riga.originali = inModifica_;
}

void Recordset::scriviAggiunta()
{
    QStringList nomi;
    QStringList segnaposto;
    QVariantList parametri;
    for (int c = 0; c < colonne_.size(); ++c) {
        // Fields never set are left to the table's defaults. One set to Null on purpose is
        // inserted as Null.
        if (!cambiati_[size_t(c)])
            continue;
        nomi << QuotaNome(colonneBase_.at(c));
        segnaposto << QStringLiteral("?");
        parametri << inModifica_.at(c);
    }
    const QString sql = nomi.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuotaNome(tabellaBase_))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(QuotaNome(tabellaBase_), nomi.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")));
    ricordaPerAnnullamento(false);
    conn_->Execute(sql, parametri);

    // A key the insert did not give is the table's own counter.
    QVariantList chiave = valoriChiave(inModifica_);
    // Only a single key column can take the counter's value.
    if (chiavi_.size() == 1 && chiave.first().isNull())
        chiave[0] = conn_->UltimoRowid();
    QVariantList letti = rileggi(chiave);
    // A source with its own condition may not show the new row; then the typed values stand in for
    // it, completed with the key.
    if (letti.isEmpty()) {
        letti = inModifica_;
        for (int i = 0; i < chiavi_.size(); ++i)
            letti[indiceChiave(chiavi_.at(i))] = chiave.at(i);
    }
    // The row goes to the end whatever the sort, and stays visible even if the filter would
    // exclude it, until the rows are next read.
    righe_.push_back(nuovaRiga(letti));
    corrente_ = qint64(righe_.size()) - 1;
    correnteEliminata_ = false;
}

// The new row as the source shows it (defaults, counters, looked-up columns).
QVariantList Recordset::rileggi(const QVariantList& chiave)
{
    QStringList colonne;
    // The condition is applied outside the source's subquery, where the key columns carry the
    // names they are shown with.
    for (const QString& k : chiavi_)
        colonne << colonne_.at(indiceChiave(k));
    QVariantList parametri = parametriSorgente_;
    parametri += chiave;
    const RisultatoQuery r =
        conn_->Seleziona(sqlSorgente() + QStringLiteral(" WHERE ") + condizioneChiave(colonne), parametri);
    return r.righe.isEmpty() ? QVariantList() : r.righe.first();
}

void Recordset::Delete()
{
    richiediAperto();
    richiediScrivibile();
    // An added row is not in the database yet, so deleting it only drops the edit.
    if (modo_ == EditMode::Aggiunta) {
        CancelUpdate();
        return;
    }
    richiediRigaCorrente();
    richiediConnessione();
    lasciaModifica();
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuotaNome(tabellaBase_), condizioneChiave(chiavi_));
    // Taken before the erase, after which rigaCorrente() would be another row.
    const QVariantList chiave = valoriChiave(rigaCorrente().originali);
    ricordaPerAnnullamento(false);
    const qint64 eliminate = conn_->Execute(sql, chiave);
    // Remembered so that a rollback can make the deleted row the current one again.
    idEliminata_ = rigaCorrente().id;
    righe_.erase(righe_.begin() + corrente_);
    correnteEliminata_ = true;
    // The row is taken out of memory even when the database no longer had it; the error is raised
    // afterwards.
    if (eliminate == 0)
        throw ErroreStandard(ErrNessunRecordCorrente);
}

// ---- Rollbacks -----------------------------------------------------------------

// Before the first write inside a level, the rows as they are; a read inside a level
// makes every level it is in read the rows again on rollback.
void Recordset::ricordaPerAnnullamento(bool lettura)
{
    const int livello = conn_ ? conn_->livelloTransazione() : 0;
    if (livello == 0)
        return;
    if (lettura) {
        // After a read the rows have new ids and may have changed, so the kept copies are of no
        // more use and are freed.
        for (Ripristino& r : ripristini_) {
            r.rileggere = true;
            r.righe.clear();
        }
    }
    // One state per level is enough: the first is the one to go back to.
    if (!ripristini_.empty() && ripristini_.back().livello == livello)
        return;
    // The connection is told once, with the first state kept, and calls back at commit or
    // rollback.
    if (ripristini_.empty())
        conn_->seguiTransazione(this);
    Ripristino r;
    r.livello = livello;
    r.rileggere = lettura;
    if (!lettura)
        r.righe = righe_;
    r.corrente = corrente_;
    r.correnteEliminata = correnteEliminata_;
    r.idEliminata = idEliminata_;
    ripristini_.push_back(std::move(r));
}

void Recordset::smettiDiSeguire()
{
    if (!ripristini_.empty() && conn_)
        conn_->smettiDiSeguire(this);
    ripristini_.clear();
}

void Recordset::livelloConfermato(int livello)
{
    // Committing the outermost level is final, so nothing can be undone any more.
    if (livello <= 1) {
        smettiDiSeguire();
        return;
    }
    if (ripristini_.empty() || ripristini_.back().livello != livello)
        return;
    // With states at levels 1 and 2, committing 2 drops the newer one, as undoing level 1 must go
    // back further. Only its need to read again is passed on.
    if (ripristini_.size() > 1 && ripristini_[ripristini_.size() - 2].livello == livello - 1) {
        // The level around it already holds older rows.
        ripristini_[ripristini_.size() - 2].rileggere |= ripristini_.back().rileggere;
        ripristini_.pop_back();
    } else {
        // The outer level had no state: this one now serves it, since undoing that level undoes
        // these writes too.
        ripristini_.back().livello = livello - 1;
    }
}

void Recordset::livelloAnnullato(int livello)
{
    std::optional<Ripristino> esterno; // the outermost of the levels undone
    bool rileggere = false;
    // With states at levels 1, 2 and 3, undoing level 2 takes off 3 and then 2. The last taken is
    // the oldest and is the one restored, while that of level 1 stays.
    while (!ripristini_.empty() && ripristini_.back().livello >= livello) {
        rileggere |= ripristini_.back().rileggere;
        esterno = std::move(ripristini_.back());
        ripristini_.pop_back();
    }
    if (ripristini_.empty() && conn_)
        conn_->smettiDiSeguire(this);
    // A recordset closed in the meantime has no rows to bring back.
    if (!esterno || !aperto_)
        return;
    if (rileggere)
        rileggiDopoAnnullamento();
    else
        ripristinaRighe(*esterno);
}

qint64 Recordset::posizioneDi(quint64 id) const
{
    for (size_t i = 0; i < righe_.size(); ++i)
        if (righe_[i].id == id)
            return qint64(i);
    return -1;
}

// The rows as they were before the level's first write. The current row stays the
// same row when it is there (a row deleted in the undone writes comes back as the
// current one); a row added in them goes, and the position is then the one of then.
void Recordset::ripristinaRighe(Ripristino& r)
{
    const qint64 n = qint64(righe_.size());
    const bool suBof = !correnteEliminata_ && corrente_ < 0;
    const bool suEof = !correnteEliminata_ && corrente_ >= n;
    const quint64 id = correnteEliminata_ ? idEliminata_ : (suBof || suEof ? 0 : righe_[size_t(corrente_)].id);
    righe_ = std::move(r.righe);
    correnteEliminata_ = false;
    const qint64 ritrovata = posizioneDi(id);
    if (suBof) {
        corrente_ = -1;
    } else if (suEof) {
        corrente_ = qint64(righe_.size());
    } else if (ritrovata >= 0) {
        corrente_ = ritrovata;
    } else {
        // With row 2 of three current, a row added in the transaction becomes index 3. After the
        // rollback its id is not found, and the kept index 1 makes row 2 current again.
        corrente_ = r.corrente;
        correnteEliminata_ = r.correnteEliminata;
        idEliminata_ = r.idEliminata;
    }
    aggiornaModificaDopoAnnullamento(ritrovata >= 0);
}

qint64 Recordset::posizioneDiChiave(const QVariantList& chiave) const
{
    // Compares the keys last known to the database, so a key being edited does not disturb the
    // search.
    for (size_t i = 0; i < righe_.size(); ++i)
        if (valoriChiave(righe_[i].originali) == chiave)
            return qint64(i);
    return -1;
}

// Rows read inside the undone level: read again, on the same row (found by its key)
// when it is still there. When the rows cannot be read, the recordset closes rather
// than show what the database no longer holds.
void Recordset::rileggiDopoAnnullamento()
{
    // The test of richiediScrivibile() without its error: a recordset without a key is still read
    // again, but goes back by position.
    const bool scrivibile = !solaLettura_ && !tabellaBase_.isEmpty() && !chiavi_.isEmpty();
    const bool suRiga = !correnteEliminata_ && corrente_ >= 0 && corrente_ < qint64(righe_.size());
    const bool suEof = !correnteEliminata_ && corrente_ >= qint64(righe_.size());
    // Saved beforehand because leggiRighe() puts the current row back to the first.
    const qint64 posizione = corrente_;
    QVariantList chiave;
    try {
        if (scrivibile && suRiga)
            chiave = valoriChiave(rigaCorrente().originali);
        leggiRighe();
    } catch (const ErroreVB&) {
        chiudi();
        return;
    }
    const qint64 ritrovata = chiave.isEmpty() ? -1 : posizioneDiChiave(chiave);
    if (ritrovata >= 0)
        corrente_ = ritrovata;
    else if (suEof)
        corrente_ = qint64(righe_.size());
    else
        corrente_ = std::clamp<qint64>(posizione, -1, qint64(righe_.size()));
    aggiornaModificaDopoAnnullamento(ritrovata >= 0);
}

// A pending change of the current row keeps what was typed and takes the restored
// values for the rest; when its row is gone it cannot be stored and is dropped.
void Recordset::aggiornaModificaDopoAnnullamento(bool rigaRitrovata)
{
    // An added row does not depend on an existing one, so its pending values stay as they are.
    if (modo_ != EditMode::Modifica)
        return;
    if (!rigaRitrovata) {
        lasciaModifica();
        return;
    }
    const QVariantList& valori = rigaCorrente().valori;
    for (int c = 0; c < inModifica_.size(); ++c)
        if (!cambiati_[size_t(c)])
            inModifica_[c] = valori.at(c);
}
