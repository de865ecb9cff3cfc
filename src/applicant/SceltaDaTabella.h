#pragma once
// What the foreign-state and municipality pickers share. A grid bound to one cursor of
// the data environment (read only); a search box (upper case, "#" refused) whose text,
// on "Cerca" or Enter, moves to the first row whose name begins with it, searching from
// the first row, the text taken literally; "Conferma" hands the current row over and
// closes the window, "Annulla" closes it leaving the hand-over as it was. A picker that
// must refuse some rows gives Conferma a test of its own. The grid's columns are as
// wide as their texts need, the names' column taking the room left (LarghezzeColonne).
#include "ModelloRecordset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class LegameGriglia;
class QAbstractButton;
class QDialog;
class QLineEdit;
class QTableView;
class Recordset;

class SceltaDaTabella : public QObject {
    Q_OBJECT
public:
    struct Controlli {
        QDialog& finestra;
        QTableView& griglia;
        QLineEdit& ricerca;
        QAbstractButton& cerca;
        QAbstractButton& conferma;
        QAbstractButton& annulla;
    };
    struct Testi {
        QString nessunoTrovato;   // the search found nothing, under the search's title
        QString titoloRicerca;
        QString selezionare;      // confirm with no row, under its own title
        QString titoloSelezione;
    };
    // Hands the grid's current row over (its cells by column, as shown).
    using Consegna = std::function<void(const LegameGriglia&)>;

    // `colonnaNome` is the grid column of the names that the search looks at.
    SceltaDaTabella(const Controlli& controlli, QList<ColonnaGriglia> colonne, int colonnaNome, Testi testi,
                    Consegna consegna);

    // Run by Conferma on the current row before it is handed over: false keeps the
    // window open with nothing handed over (the test has told the user why).
    using Verifica = std::function<bool(const LegameGriglia&)>;
    void richiediVerifica(Verifica verifica) { verifica_ = std::move(verifica); }

    // Binds the grid to the cursor, opening it when it is closed.
    void collega(Recordset& rs);

    void Cerca();
    void Conferma();

private:
    Controlli c_;
    LegameGriglia* legame_;
    int colonnaNome_;
    Testi testi_;
    Consegna consegna_;
    Verifica verifica_;
};
