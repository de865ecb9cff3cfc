#pragma once
// What the pickers of an area plan's lists (municipality, economic activity, accredited
// seat) share on top of the table pickers: a double click on the grid is Conferma;
// Conferma refuses a row that the plan being edited lists already, with a critical box,
// and stays open; Annulla, the close box and Escape empty the hand-over; whatever closes
// the window closes the listed cursor and clears its filter. The load and the look-up
// of the plan's list ask Retry or Cancel when they fail. Help context 4000. Modal.
#include "SceltaDaTabella.h"

#include <QDialog>
#include <functional>

class Recordset;

class SceltaPerPiano : public QDialog {
    Q_OBJECT
public:
    struct Descrizione {
        QList<ColonnaGriglia> colonne;
        int colonnaNome = 0;
        SceltaDaTabella::Testi testi;
        // The listed cursor, made ready (order, filter) and opened.
        std::function<Recordset&()> prepara;
        // Whether the plan lists the row already, and the refusal's text and title.
        SceltaDaTabella::Verifica giaInElenco;
        QString rifiuto;
        QString titoloRifiuto;
        SceltaDaTabella::Consegna consegna;
        std::function<void()> svuota;
    };

    void reject() override;
    void done(int esito) override;

protected:
    explicit SceltaPerPiano(QWidget* parent);
    // Once, from the picker's constructor after its setupUi.
    void imposta(const SceltaDaTabella::Controlli& controlli, Descrizione descrizione);

private:
    Descrizione d_;
    Recordset* elencato_ = nullptr;
};
