#pragma once
// A grid bound to a recordset, as a data-bound grid was: the view shows the recordset's
// rows in the chosen columns, and its current row is the recordset's current row. The
// user's click (or the keyboard) in the view moves the recordset; after code has moved
// the recordset (Find, Move...), `seguiRecordset` selects that row in the view. The rows
// shown are those of the last `collega` or `aggiorna`, as a bound grid after Refresh.
// A grid whose view is built later binds and reads its rows all the same; the view shows
// them, with the recordset's row selected, from `mostraIn` on.
#include "ModelloRecordset.h"

#include <QList>
#include <QObject>
#include <QString>

class QModelIndex;
class QTableView;
class Recordset;

class LegameGriglia : public QObject {
    Q_OBJECT
public:
    // Sets the view up as the program's grids are (whole rows, one at a time, no
    // editing in place) over a model of the columns.
    LegameGriglia(QTableView& vista, QList<ColonnaGriglia> colonne);
    // The same without a view yet.
    LegameGriglia(QList<ColonnaGriglia> colonne, QObject* parent);
    void mostraIn(QTableView& vista);

    // Binds the recordset, opening it when it is closed, and shows its rows with its
    // current row selected.
    void collega(Recordset& rs);
    // The bound recordset's rows again (after a Requery, a new filter or sort).
    void aggiorna();
    // No recordset and no rows; the recordset itself is left as it is.
    void scollega();
    // The view selects the recordset's current row; at BOF or EOF no row is current.
    void seguiRecordset();
    // From the first row, the first whose value in the column (of the grid) begins
    // with the text, letter case aside and every character literal, as Find with
    // IniziaCon: the recordset and the view move there. Not found: both stay where
    // they were, and the answer is false.
    bool CercaDalPrimo(int colonna, const QString& testo);

    Recordset* recordset() const { return rs_; }
    const ModelloRecordset& modello() const { return *modello_; }
    // The view's current row, -1 when none (or no view).
    int rigaCorrente() const;
    // The text of a cell of the current row; "" when no row is current.
    QString testoCorrente(int colonna) const;

private:
    void vistaSpostata(const QModelIndex& corrente);

    QTableView* vista_ = nullptr;
    ModelloRecordset* modello_;
    Recordset* rs_ = nullptr;
    bool seguendo_ = false;  // the view is being moved to the recordset's row
};
