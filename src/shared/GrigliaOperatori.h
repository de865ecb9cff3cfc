#pragma once
// The list of the operator pickers: a grid bound to a registry cursor (group, number,
// name, type, tax code, legal seat), the group options that narrow it and the searches
// by name and by tax code. The window keeps its own confirm and its own checks.
//
// A group option ("A", "B", "C", "D", "F") filters the cursor on that group, "Tutti"
// removes the filter, and the grid shows the cursor's rows again. A search starts at
// the row after the current one and goes forward without wrapping; the row found
// becomes current, and when there is none "Nessun Operatore trovato." is shown and the
// row that was current stays (a window may have a list without rows searched silently,
// ricercheMuteSenzaRighe). Typed text is taken literally ("*", "%", "_", "'" are
// plain characters):
// - "Cerca" beside the name box, or Enter in it, when the trimmed text is not empty:
//   the first name that contains the text;
// - "Cerca" beside the tax-code box, when the trimmed text is not empty: the first tax
//   code that contains it;
// - Enter in the tax-code box, always: the first tax code equal to the text.
// Both boxes turn letters to capitals and refuse "#".
#include "ErroreVB.h"

#include <QObject>
#include <QString>
#include <functional>

class LegameGriglia;
class QAbstractButton;
class QLineEdit;
class QRadioButton;
class QTableView;
class Recordset;

class GrigliaOperatori : public QObject {
    Q_OBJECT
public:
    struct Controlli {
        QTableView& grdOper;
        QLineEdit& txtRicOper;
        QAbstractButton& cmdCerca;
        QLineEdit& txtRicCod;
        QAbstractButton& cmdCercaCod;
        QRadioButton& optA;
        QRadioButton& optB;
        QRadioButton& optC;
        QRadioButton& optD;
        QRadioButton& optF;
        QRadioButton& optTutti;
    };
    // A database error of a group filter or of a search goes to `errore`, which the
    // window reports; without the handler it is left to the event's handling. The
    // column "SL" shows `campoSedeLegale`; "" for a registry without such a column,
    // whose "SL" stays empty.
    GrigliaOperatori(QObject& proprietario, const Controlli& controlli,
                     std::function<void(const ErroreVB&)> errore = {},
                     const QString& campoSedeLegale = QStringLiteral("ProgrSedeLeg"));

    // Without this the name's column takes the room the other columns leave. For a list
    // whose columns have no widths of their design: every column as wide as its heading
    // and texts need, the name's taking the room left (LarghezzeColonne).
    void colonneAlContenuto();
    // Binds the grid to the cursor, opening it when it is closed, and shows its rows.
    // Until then the group options filter nothing.
    void collega(Recordset& rs);
    // The registry's cursor read afresh, by group and number and without a filter, and
    // bound.
    void apriRegistro(Recordset& rs);
    // The bound cursor read again under its filter (after a failed filter or search).
    void rileggi();
    // A search while the list has no row (a group without operators) does nothing and
    // says nothing.
    void ricercheMuteSenzaRighe();
    // The window's confirm: its button, and a double click on the grid.
    void collegaConferma(QAbstractButton& conferma, std::function<void()> gestore);
    const LegameGriglia& griglia() const { return *legame_; }

private:
    void filtraGruppo(const QString& gruppo);
    void Cerca(const QString& colonna, const QString& operatore, const QString& testo);
    void cercaNome();
    void cercaCodiceContenuto();
    void cercaCodiceUguale();
    void gestisci(const std::function<void()>& passo);

    Controlli c_;
    LegameGriglia* legame_;
    Recordset* rs_ = nullptr;
    std::function<void(const ErroreVB&)> errore_;
    bool avvisoSenzaRighe_ = true;
};
