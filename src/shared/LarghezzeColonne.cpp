#include "LarghezzeColonne.h"

#include "ModelloRecordset.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The texts of a column measured exactly: the heaviest by their characters' advances.
// Kerning and shaping move a text's width by a few pixels at most, far less than what
// lies between the heaviest texts of a list and the rest.
constexpr int Candidati = 8;

// The advance of each character of a font, looked up once per sizing.
class Pesi {
public:
    explicit Pesi(const QFont& carattere) : metriche_(carattere) { latini_.fill(-1); }

    int peso(const QString& testo)
    {
        int somma = 0;
        for (const QChar c : testo)
            somma += avanzo(c);
        return somma;
    }

private:
    int avanzo(QChar c)
    {
        if (c.unicode() < latini_.size()) {
            int& a = latini_[c.unicode()];
            if (a < 0)
                a = metriche_.horizontalAdvance(c);
            return a;
        }
        const auto trovato = altri_.constFind(c.unicode());
        if (trovato != altri_.cend())
            return *trovato;
        return *altri_.insert(c.unicode(), metriche_.horizontalAdvance(c));
    }

    QFontMetrics metriche_;
    std::array<int, 256> latini_{};
    QHash<char16_t, int> altri_;
};

// The texts of a column, one per row; a grid over a recordset hands them over at once.
QStringList testiColonna(const QAbstractItemModel& modello, int colonna)
{
    if (const auto* recordset = qobject_cast<const ModelloRecordset*>(&modello))
        return recordset->testiColonna(colonna);
    QStringList testi;
    for (int riga = 0; riga < modello.rowCount(); ++riga)
        testi.append(modello.index(riga, colonna).data().toString());
    return testi;
}

// The rows of the column's heaviest texts.
QList<int> righePiuPesanti(const QStringList& testi, Pesi& pesi)
{
    QList<std::pair<int, int>> scelte; // weight and row, heaviest first
    for (int riga = 0; riga < testi.size(); ++riga) {
        const int peso = pesi.peso(testi.at(riga));
        if (scelte.size() == Candidati && peso <= scelte.last().first)
            continue;
        const auto dove = std::upper_bound(scelte.begin(), scelte.end(), peso,
                                           [](int p, const std::pair<int, int>& s) { return p > s.first; });
        scelte.insert(dove, {peso, riga});
        if (scelte.size() > Candidati)
            scelte.removeLast();
    }
    QList<int> righe;
    for (const auto& scelta : scelte)
        righe.append(scelta.second);
    return righe;
}

// The width that the column's heading and texts need, as the grid draws them: the
// header's size for the heading, the delegate's for a text on one line with the grid's
// line beside it.
int necessaria(const QTableView& vista, int colonna, Pesi& pesi)
{
    const QAbstractItemModel& modello = *vista.model();
    QStyleOptionViewItem opzione;
    opzione.initFrom(&vista);
    opzione.rect = QRect();
    opzione.font = vista.font();
    opzione.widget = &vista;
    int larghezza = vista.horizontalHeader()->sectionSizeHint(colonna);
    for (const int riga : righePiuPesanti(testiColonna(modello, colonna), pesi)) {
        const QModelIndex indice = modello.index(riga, colonna);
        const int cella = vista.itemDelegateForIndex(indice)->sizeHint(opzione, indice).width();
        larghezza = qMax(larghezza, cella + (vista.showGrid() ? 1 : 0));
    }
    return larghezza;
}

} // namespace

LarghezzeColonne::LarghezzeColonne(QTableView& vista, int colonnaAmpia)
    : QObject(&vista), vista_(vista), viewport_(vista.viewport()), colonnaAmpia_(colonnaAmpia)
{
    vista_.horizontalHeader()->setStretchLastSection(false);
    vista_.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    vista_.viewport()->installEventFilter(this);
    connect(vista_.model(), &QAbstractItemModel::modelReset, this, &LarghezzeColonne::adatta);
    adatta();
}

void LarghezzeColonne::adatta()
{
    Pesi pesi(vista_.font());
    necessarie_.clear();
    for (int colonna = 0; colonna < vista_.model()->columnCount(); ++colonna)
        necessarie_.append(vista_.isColumnHidden(colonna) ? 0 : necessaria(vista_, colonna, pesi));
    distribuisci();
}

void LarghezzeColonne::distribuisci()
{
    if (distribuendo_)
        return;
    const QScopedValueRollback<bool> inCorso(distribuendo_, true);
    QList<int> mostrate;
    int occupata = 0;
    for (int colonna = 0; colonna < necessarie_.size(); ++colonna) {
        if (vista_.isColumnHidden(colonna))
            continue;
        mostrate.append(colonna);
        occupata += necessarie_.at(colonna);
    }
    if (mostrate.isEmpty())
        return;
    QList<int> larghezze = necessarie_;
    const int avanzo = qMax(0, vista_.viewport()->width() - occupata);
    if (mostrate.contains(colonnaAmpia_)) {
        larghezze[colonnaAmpia_] += avanzo;
    } else {
        const int parti = int(mostrate.size());
        for (int i = 0; i < parti; ++i)
            larghezze[mostrate.at(i)] += avanzo / parti + (i < avanzo % parti ? 1 : 0);
    }
    for (const int colonna : mostrate)
        vista_.horizontalHeader()->resizeSection(colonna, larghezze.at(colonna));
}

bool LarghezzeColonne::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == viewport_ && evento->type() == QEvent::Resize)
        distribuisci();
    return QObject::eventFilter(oggetto, evento);
}
