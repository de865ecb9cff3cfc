#pragma once
// The columns of a grid as wide as their heading and their widest text need in the
// grid's font, so that no text of the grid is cut or wrapped: for the grids whose
// columns have no widths of their own design. The room the view has beyond that goes
// to one chosen column (the names), or is shared by the shown columns when none is
// chosen, and follows the view as its window is resized; when the columns need more
// room than the view has, the grid scrolls sideways. Hidden columns stay hidden.
//
// The widths follow the rows: they are worked out at once and again whenever the
// grid's model is filled again. Every row counts, at little cost: each text is first
// weighed by the advances of its characters, and only the heaviest few of each column
// are measured as the grid draws them.
#include <QList>
#include <QObject>

class QTableView;

class LarghezzeColonne : public QObject {
    Q_OBJECT
public:
    // The view shows its model already. `colonnaAmpia` takes the room left; -1 shares it
    // among the shown columns.
    explicit LarghezzeColonne(QTableView& vista, int colonnaAmpia = -1);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void adatta();
    void distribuisci();

    QTableView& vista_;
    // The view's viewport, whose resizes the filter follows: only compared with, since
    // the viewport gets events also while the view is being destroyed, when the view
    // may no longer be asked for anything.
    const QObject* const viewport_;
    int colonnaAmpia_;
    QList<int> necessarie_;
    bool distribuendo_ = false;
};
