#pragma once
// A read-only table model over the rows of a Recordset, for the program's grids: the
// columns shown are chosen by field name, each with its caption and its way of
// writing the value. The model holds a copy of the rows taken by `ricarica`; a grid
// shows the recordset as it was at the last reload, like a bound grid after Refresh.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class Recordset;

struct ColonnaGriglia {
    QString intestazione;
    QString campo; // "": a column with no field, always empty
    // The text shown for a value; without it, the value's own text ("" for Null).
    std::function<QString(const QVariant&)> formato;
};

// "Sì" for a true yes/no value, "No" otherwise.
QString FormatoSiNo(const QVariant& valore);

// Puts the recordset back on the row it was on: `posizione` is its AbsolutePosition
// as read before (a row, or BOF/EOF). Nothing happens on a recordset without rows.
void RiportaAPosizione(Recordset& rs, qint64 posizione);

class ModelloRecordset : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloRecordset(QList<ColonnaGriglia> colonne, QObject* parent = nullptr);

    // Copies the rows of the open recordset (its filter and sort applied) and notes
    // its current row; the recordset is left on the row it was on. It walks the rows,
    // so a pending edit of the recordset is saved first, as any move would.
    void ricarica(Recordset& rs);
    // No rows (the recordset is closed).
    void svuota();

    // The row of the recordset that was current at the reload; -1 at BOF/EOF.
    int rigaCorrenteRecordset() const { return rigaCorrente_; }

    // The text shown in a cell, and the raw value of a shown column.
    QString testo(int riga, int colonna) const;
    QVariant valore(int riga, int colonna) const;
    // The texts shown in a column, one per row.
    QStringList testiColonna(int colonna) const;

    // From the first row, the first whose value in the column begins with `inizio`,
    // letter case aside and every character standing for itself, as the recordset's
    // Find with IniziaCon compares it; a null value never matches. -1 when none.
    int primaRigaCheIniziaCon(int colonna, const QString& inizio) const;

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;

private:
    bool cellaEsistente(int riga, int colonna) const;

    QList<ColonnaGriglia> colonne_;
    QList<QVariantList> righe_;  // one value per shown column
    QList<QStringList> testi_;   // per shown column, the values as text: a null value is a null text
    int rigaCorrente_ = -1;
};
