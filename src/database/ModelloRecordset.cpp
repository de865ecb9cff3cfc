/*
 * Copies the rows of a recordset into memory and serves them to a grid as text. ricarica() finds
 * the fields, walks the recordset once, puts it back in place and then swaps the new copy in;
 * after that the grid's calls read only the copy. righe_ holds the values by row and testi_ the
 * same values by column, so the two must be replaced together.
 */
#include "ModelloRecordset.h"

#include "ErroreVB.h"
#include "Recordset.h"

namespace {

// Marks a column without a field; a real position is never negative.
constexpr int SenzaCampo = -1;

// The position of a field, looked up once for the whole reload.
int indiceCampo(const Recordset& rs, const QString& nome)
{
    if (nome.isEmpty())
        return SenzaCampo;
    const QStringList nomi = rs.FieldNames();
    for (int i = 0; i < nomi.size(); ++i)
        if (nomi.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    throw ErroreVB(ErrElementoNonTrovato, ErroreStandard(ErrElementoNonTrovato).Description() + " (" + nome + ")");
}

} // namespace

void RiportaAPosizione(Recordset& rs, qint64 posizione)
{
    if (rs.RecordCount() == 0)
        return;
    // AbsolutePosition counts rows from 1 and uses negative numbers for the rest: -1 is BOF and -3
    // is EOF. A deleted row, -2, falls to the last branch and ends on the first row.
    if (posizione > 0) {
        rs.setAbsolutePosition(posizione);
    } else if (posizione == -3) {
        // EOF cannot be set as a position, so it is reached by stepping past the last row.
        rs.MoveLast();
        rs.MoveNext();
    } else {
        rs.MoveFirst();
        if (posizione == -1)
            rs.MovePrevious();
    }
}

QString FormatoSiNo(const QVariant& valore)
{
    // Null, 0 and text that is not a number give "No"; both 1 and -1 give "Sì".
    return !valore.isNull() && valore.toLongLong() != 0 ? QStringLiteral("Sì") : QStringLiteral("No");
}

ModelloRecordset::ModelloRecordset(QList<ColonnaGriglia> colonne, QObject* parent)
    : QAbstractTableModel(parent), colonne_(std::move(colonne))
{
}

void ModelloRecordset::ricarica(Recordset& rs)
{
    const qint64 posizione = rs.AbsolutePosition();
    QList<int> campi;
    // Done before any move, so an unknown field name throws with the recordset and the model
    // untouched.
    for (const ColonnaGriglia& c : colonne_)
        campi.append(indiceCampo(rs, c.campo));
    QList<QVariantList> righe;
    QList<QStringList> testi(campi.size());
    righe.reserve(rs.RecordCount());
    for (QStringList& colonna : testi)
        colonna.reserve(rs.RecordCount());
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QVariantList valori;
            valori.reserve(campi.size());
            for (qsizetype c = 0; c < campi.size(); ++c) {
                const QVariant v = campi.at(c) == SenzaCampo ? QVariant() : rs.Value(campi.at(c));
                valori.append(v);
                // Null becomes a null string and not merely an empty one, because
                // primaRigaCheIniziaCon() tells them apart.
                testi[c].append(v.isNull() ? QString() : v.toString());
            }
            righe.append(std::move(valori));
        }
    }
    RiportaAPosizione(rs, posizione);

    // The reading is finished by now, so an error in it leaves the grid with its previous rows and
    // no reset half done.
    beginResetModel();
    righe_ = std::move(righe);
    testi_ = std::move(testi);
    // Position 5 becomes row 4; the negative positions become -1.
    rigaCorrente_ = posizione > 0 ? int(posizione - 1) : -1;
    endResetModel();
}

void ModelloRecordset::svuota()
{
    beginResetModel();
    righe_.clear();
    testi_.clear();
    rigaCorrente_ = -1;
    endResetModel();
}

bool ModelloRecordset::cellaEsistente(int riga, int colonna) const
{
    return riga >= 0 && riga < righe_.size() && colonna >= 0 && colonna < colonne_.size();
}

QVariant ModelloRecordset::valore(int riga, int colonna) const
{
    return cellaEsistente(riga, colonna) ? righe_.at(riga).at(colonna) : QVariant();
}

QString ModelloRecordset::testo(int riga, int colonna) const
{
    if (!cellaEsistente(riga, colonna))
        return QString();
    const ColonnaGriglia& c = colonne_.at(colonna);
    // The formatter receives the raw value, Null included, and has to cope with it.
    if (c.formato)
        return c.formato(righe_.at(riga).at(colonna));
    return testi_.at(colonna).at(riga);
}

QStringList ModelloRecordset::testiColonna(int colonna) const
{
    if (colonna < 0 || colonna >= colonne_.size())
        return {};
    // value() gives an empty list when nothing has been loaded yet, where at() would fail.
    if (!colonne_.at(colonna).formato)
        return testi_.value(colonna);
    QStringList testi;
    testi.reserve(righe_.size());
    for (int riga = 0; riga < righe_.size(); ++riga)
        testi.append(testo(riga, colonna));
    return testi;
}

int ModelloRecordset::primaRigaCheIniziaCon(int colonna, const QString& inizio) const
{
    // Checked against testi_ and not colonne_, since testi_ is empty before the first reload and
    // after svuota(). The search uses the values' own texts, not those written by a formatter.
    if (colonna < 0 || colonna >= testi_.size())
        return -1;
    const QStringList& testi = testi_.at(colonna);
    for (qsizetype r = 0; r < testi.size(); ++r) {
        const QString& t = testi.at(r);
        // Without the null test an empty `inizio` could match a Null value.
        if (!t.isNull() && t.startsWith(inizio, Qt::CaseInsensitive))
            return int(r);
    }
    return -1;
}

int ModelloRecordset::rowCount(const QModelIndex& genitore) const
{
    // A table's cells have no children, so Qt expects 0 for a valid parent.
    return genitore.isValid() ? 0 : int(righe_.size());
}

int ModelloRecordset::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : int(colonne_.size());
}

QVariant ModelloRecordset::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || ruolo != Qt::DisplayRole)
        return QVariant();
    return testo(indice.row(), indice.column());
}

QVariant ModelloRecordset::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (ruolo != Qt::DisplayRole || orientamento != Qt::Horizontal || sezione < 0 || sezione >= colonne_.size())
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    return colonne_.at(sezione).intestazione;
}
