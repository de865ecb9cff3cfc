/*
 * Describes the columns of two grids in tables and uses the same tables for the data bindings and
 * for the views. Both LegameGriglia objects exist from the constructor on, so rows can be bound
 * through them before there is a control. When the page is first shown, costruisci attaches each
 * binding to its view, connects the row commands and applies the last enabled state.
 */
#include "PaginaRighe.h"

#include "ui_PaginaRighe.h"

#include "LegameGriglia.h"
#include "PaginaSuRichiesta.h"
#include "Twips.h"

#include <QHeaderView>

namespace {

// The columns of the iter and tools grids: the six that tie a row to its course,
// hidden, then the shown ones with their widths in twips.
struct ColonnaMostrata {
    const char* intestazione;
    const char* campo;
    int larghezza;
};

// The width of 0 is what mostraGriglia takes as the mark of a hidden column.
const QList<ColonnaMostrata> ColonneCollegamento = {{"NumDoma", "NumDoma", 0},     {"SedeInteressata", "SedeInteressata", 0},
                                                    {"Corso", "Corso", 0},         {"Progre", "Progre", 0},
                                                    {"GrupOpe", "GrupOpe", 0},     {"Operatore", "Operatore", 0}};

// Built from ColonneCollegamento during initialisation, which follows the order of definition
// within a file, so that list must stay above this one and ColonneStrumenti.
const QList<ColonnaMostrata> ColonneIter = ColonneCollegamento
    + QList<ColonnaMostrata>{{"Contenuto / argomento", "Argomento", 4260},
                             {"ore di teoria", "Ore_Teo", 1260},
                             {"ore di pratica", "Ore_Pra", 1245},
                             {"ore di FAD", "Ore_FAD", 1245}};

const QList<ColonnaMostrata> ColonneStrumenti = ColonneCollegamento
    + QList<ColonnaMostrata>{{"Descrizione e caratteristiche", "Descrizione", 6405},
                             {"Quantità procapite", "Quant", 1605}};

QList<ColonnaGriglia> colonneGriglia(const QList<ColonnaMostrata>& tutte)
{
    QList<ColonnaGriglia> colonne;
    // Headings are read as UTF-8 because they may hold accented letters, as in "Quantità"; field
    // names are plain ASCII.
    for (const ColonnaMostrata& c : tutte)
        colonne << ColonnaGriglia{QString::fromUtf8(c.intestazione), QString::fromLatin1(c.campo), {}};
    return colonne;
}

void mostraGriglia(LegameGriglia& legame, QTableView& vista, const QList<ColonnaMostrata>& tutte)
{
    // The view needs its columns before they can be hidden or sized, so the binding comes first.
    // Widths go by position: after the six linking columns, "Argomento" is section 6, which means
    // the table must be the one the binding was made from.
    legame.mostraIn(vista);
    for (int i = 0; i < tutte.size(); ++i) {
        vista.setColumnHidden(i, tutte.at(i).larghezza == 0);
        if (tutte.at(i).larghezza > 0)
            vista.horizontalHeader()->resizeSection(i, Pixel(tutte.at(i).larghezza));
    }
}

} // namespace

// The label is kept by reference and handed to the row commands only when the page is built, so it
// must outlive this object.
PaginaRighe::PaginaRighe(QTabWidget& schede, QWidget& pagina, const QLabel& lblCorso, AzioniCorso azioni,
                         QObject* parent)
    : QObject(parent), lblCorso_(lblCorso), azioni_(std::move(azioni)),
      iter_(new LegameGriglia(colonneGriglia(ColonneIter), this)),
      strumenti_(new LegameGriglia(colonneGriglia(ColonneStrumenti), this))
{
    CostruisciAllaPrimaVista(schede, pagina, *this, [this, &pagina] { costruisci(pagina); });
}

// The Ui type is complete only in this file, and destroying the unique_ptr needs it.
PaginaRighe::~PaginaRighe() = default;

void PaginaRighe::costruisci(QWidget& pagina)
{
    ui = std::make_unique<Ui::PaginaRighe>();
    ui->setupUi(&pagina);
    mostraGriglia(*iter_, *ui->GrdIter, ColonneIter);
    mostraGriglia(*strumenti_, *ui->GrdStrum, ColonneStrumenti);
    ComandiRighe::collega(*ui, lblCorso_, *iter_, *strumenti_, azioni_, this);
    if (abilitata_)
        abilita(*abilitata_);
}

void PaginaRighe::abilita(bool abilita)
{
    // Stored before the test on ui, so that a call made before the page is built is not lost:
    // costruisci applies the latest value.
    abilitata_ = abilita;
    if (!ui)
        return;
    for (QWidget* c : std::initializer_list<QWidget*>{ui->GrdIter, ui->GrdStrum, ui->cmdInsIter, ui->cmdModIter,
                                                      ui->cmdCancIter, ui->cmdInsStru, ui->cmdModStru, ui->cmdCancStru})
        c->setEnabled(abilita);
}

void PaginaRighe::mettiAFuocoIter()
{
    if (ui)
        ui->GrdIter->setFocus();
}
