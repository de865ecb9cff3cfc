/*
 * Wires a picker's grid, search box and buttons to two actions. Searching only moves the grid's
 * current row; confirming checks that row, passes it through the optional test, hands it over and
 * closes the window.
 */
#include "SceltaDaTabella.h"

#include "ErroreVB.h"
#include "EseguiEvento.h"
#include "FiltriTasti.h"
#include "Immagini.h"
#include "LarghezzeColonne.h"
#include "LegameGriglia.h"
#include "MsgBox.h"
#include "Puntatore.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

// The window is the QObject parent and deletes this object with itself. The controls are held by
// reference, so they must stay alive as long as the picker uses them.
SceltaDaTabella::SceltaDaTabella(const Controlli& controlli, QList<ColonnaGriglia> colonne, int colonnaNome,
                                 Testi testi, Consegna consegna)
    : QObject(&controlli.finestra), c_(controlli), legame_(new LegameGriglia(controlli.griglia, std::move(colonne))),
      colonnaNome_(colonnaNome), testi_(std::move(testi)), consegna_(std::move(consegna))
{
    new LarghezzeColonne(c_.griglia, colonnaNome_);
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

// A failed search, or one that cannot run, leaves the selection where it was.
void SceltaDaTabella::Cerca()
{
    Puntatore::Clessidra();
    try {
        if (!legame_->CercaDalPrimo(colonnaNome_, c_.ricerca.text()))
            MsgBox(testi_.nessunoTrovato, vbExclamation, testi_.titoloRicerca);
    } catch (const ErroreVB& e) {
        // Restored before the message, which would otherwise be read under the hourglass.
        Puntatore::Normale();
        MsgBox(TestoErrore(e), vbExclamation, testi_.titoloRicerca);
    }
    Puntatore::Normale();
}

void SceltaDaTabella::Conferma()
{
    // An empty first column counts as no selection, so column 0 must hold a value that pickable
    // rows always have.
    if (legame_->testoCorrente(0).isEmpty()) {
        MsgBox(testi_.selezionare, vbExclamation, testi_.titoloSelezione);
        return;
    }
    if (verifica_ && !verifica_(*legame_))
        return;
    // Handed over before accept(), so the owner has the row once the window reports acceptance.
    consegna_(*legame_);
    c_.finestra.accept();
}
