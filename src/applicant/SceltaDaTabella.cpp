#include "SceltaDaTabella.h"

#include "EseguiEvento.h"
#include "FiltriTasti.h"
#include "Immagini.h"
#include "LegameGriglia.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "Recordset.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

bool CercaDalPrimo(Recordset& rs, const QString& colonna, const QString& testo)
{
    const qint64 posizione = rs.AbsolutePosition();
    rs.MoveFirst();
    if (rs.Find(colonna, Recordset::IniziaCon, testo))
        return true;
    RiportaAPosizione(rs, posizione);
    return false;
}

SceltaDaTabella::SceltaDaTabella(const Controlli& controlli, QList<ColonnaGriglia> colonne, QString colonnaNome,
                                 Testi testi, Consegna consegna)
    : QObject(&controlli.finestra), c_(controlli), legame_(new LegameGriglia(controlli.griglia, std::move(colonne))),
      colonnaNome_(std::move(colonnaNome)), testi_(std::move(testi)), consegna_(std::move(consegna))
{
    c_.griglia.horizontalHeader()->setStretchLastSection(true);
    c_.conferma.setIcon(QIcon(Immagini::imgConferma()));
    c_.annulla.setIcon(QIcon(Immagini::imgAnnulla()));
    InstallaFiltro(&c_.ricerca, Filtro::ConvertiMaiuscolo);
    connect(&c_.ricerca, &QLineEdit::returnPressed, this, [this] { EseguiEvento([this] { Cerca(); }); });
    connect(&c_.cerca, &QAbstractButton::clicked, this, [this] { EseguiEvento([this] { Cerca(); }); });
    connect(&c_.conferma, &QAbstractButton::clicked, this, [this] { EseguiEvento([this] { Conferma(); }); });
    connect(&c_.annulla, &QAbstractButton::clicked, &c_.finestra, &QDialog::reject);
}

void SceltaDaTabella::collega(Recordset& rs)
{
    legame_->collega(rs);
}

// A failed search leaves the selection where it was: after "nothing found" the
// recordset is back on its row; after an error the view has not moved.
void SceltaDaTabella::Cerca()
{
    Puntatore::Clessidra();
    try {
        if (!CercaDalPrimo(*legame_->recordset(), colonnaNome_, c_.ricerca.text()))
            MsgBox(testi_.nessunoTrovato, vbExclamation, testi_.titoloRicerca);
        legame_->seguiRecordset();
    } catch (const ErroreVB& e) {
        Puntatore::Normale();
        MsgBox("Errore " + QString::number(e.Number()) + "\n" + e.Description(), vbExclamation,
               testi_.titoloRicerca);
    }
    Puntatore::Normale();
}

void SceltaDaTabella::Conferma()
{
    if (legame_->testoCorrente(0).isEmpty()) {
        MsgBox(testi_.selezionare, vbExclamation, testi_.titoloSelezione);
        return;
    }
    consegna_(*legame_);
    c_.finestra.accept();
}
