#pragma once
// A label whose caption the program writes and whose change others follow, as the old
// labels' Change event let the estimate's total follow its two subtotals.
#include <QLabel>

class EtichettaCambio : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Sets the caption; `cambiata` follows when it differs from the one shown.
    void ImpostaDidascalia(const QString& testo);

signals:
    void cambiata();
};
