/*
 * Keeps a table view and a recordset on the same row in both directions. Rows are copied into the
 * model by `collega` and `aggiorna`; `seguiRecordset` then carries the recordset's position to the
 * view, while `vistaSpostata` carries the view's to the recordset. Both directions share
 * `seguendo_`, which stops one from answering the other. Model rows count from 0 and recordset
 * positions from 1.
 */
#include "LegameGriglia.h"

#include "EseguiEvento.h"
#include "Recordset.h"

#include <QItemSelectionModel>
#include <QTableView>

LegameGriglia::LegameGriglia(QTableView& vista, QList<ColonnaGriglia> colonne)
    : LegameGriglia(std::move(colonne), &vista)
{
    mostraIn(vista);
}

LegameGriglia::LegameGriglia(QList<ColonnaGriglia> colonne, QObject* parent)
    : QObject(parent), modello_(new ModelloRecordset(std::move(colonne), this))
{
}

void LegameGriglia::mostraIn(QTableView& vista)
{
    vista_ = &vista;
    vista.setModel(modello_);
    vista.setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista.setSelectionBehavior(QAbstractItemView::SelectRows);
    vista.setSelectionMode(QAbstractItemView::SingleSelection);
    // Connected after `setModel`, which gives the view a new selection model; a connection made
    // earlier would stay on the old one.
    connect(vista.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& corrente) { vistaSpostata(corrente); });
    seguiRecordset();
}

void LegameGriglia::collega(Recordset& rs)
{
    rs_ = &rs;
    if (!rs.aperto())
        rs.Open();
    aggiorna();
}

void LegameGriglia::aggiorna()
{
    if (!rs_ || !rs_->aperto()) {
        modello_->svuota();
        return;
    }
    modello_->ricarica(*rs_);
    seguiRecordset();
}

void LegameGriglia::scollega()
{
    rs_ = nullptr;
    modello_->svuota();
}

void LegameGriglia::seguiRecordset()
{
    if (!vista_)
        return;
    const qint64 posizione = rs_ && rs_->aperto() ? rs_->AbsolutePosition() : -1;
    // The position is negative at BOF, at EOF and on a deleted row. It can also exceed the model's
    // rows when the recordset has grown since the last `aggiorna`.
    const bool suUnaRiga = posizione > 0 && posizione <= modello_->rowCount();
    seguendo_ = true;
    if (suUnaRiga) {
        const QModelIndex indice = modello_->index(int(posizione - 1), 0);
        vista_->setCurrentIndex(indice);
        vista_->scrollTo(indice);
    } else {
        vista_->selectionModel()->clear();
    }
    seguendo_ = false;
}

bool LegameGriglia::CercaDalPrimo(int colonna, const QString& testo)
{
    if (!rs_)
        throw ErroreStandard(ErrOggettoChiuso);
    const int riga = modello_->primaRigaCheIniziaCon(colonna, testo);
    if (riga < 0)
        return false;
    // A match in model row 4 is position 5; an edit in progress is written before the move.
    rs_->setAbsolutePosition(riga + 1);
    seguiRecordset();
    return true;
}

int LegameGriglia::rigaCorrente() const
{
    if (!vista_)
        return -1;
    const QModelIndex corrente = vista_->currentIndex();
    return corrente.isValid() ? corrente.row() : -1;
}

QString LegameGriglia::testoCorrente(int colonna) const
{
    return modello_->testo(rigaCorrente(), colonna);
}

void LegameGriglia::vistaSpostata(const QModelIndex& corrente)
{
    if (seguendo_ || !corrente.isValid() || !rs_ || !rs_->aperto())
        return;
    EseguiEvento([&] { rs_->setAbsolutePosition(corrente.row() + 1); });
}
