#pragma once
// The province questionnaire on the course form: titles, numbered lines and check
// boxes laid out at run time on the four page frames Frm_0..Frm_3 (tabs 4 to 7),
// from the templates LblTipoT_0, LblTipoL_0, LblTipoC_0 and ChkTipoC_0. Each check
// box carries its item's ID in its property "Tag"; its tick is the course's answer.
#include "RisposteCorso.h"

#include <QHash>
#include <QList>

namespace Ui {
class Corsi;
}
class ImpaginazioneQuestionario;
class QCheckBox;
class QFrame;
class QLabel;

class Questionario {
public:
    explicit Questionario(Ui::Corsi& ui);

    // Switches tabs 3 to 9 off and builds the questionnaire of the application's
    // province (ProvDomanda). A page's tab is switched on as soon as an item stands on
    // it; items beyond the fourth page are not built.
    void CaricaMetadati();

    // The check boxes, in the order they were built.
    const QList<QCheckBox*>& caselle() const { return caselle_; }
    // Each box's item and tick.
    QList<Risposta> risposte() const;
    // Ticks the boxes whose item is answered yes, unticks the others.
    void imposta(const QHash<qint64, bool>& risposte);

private:
    // The template itself for the first item of its kind, then new elements like it.
    template <class Controllo>
    Controllo* elemento(Controllo& modello, int indice);
    // Puts the built label (and its check box) where the layout places it: on its
    // page, at its top, shown. False when it falls beyond the last page.
    bool colloca(ImpaginazioneQuestionario& impaginazione, QLabel& etichetta, int altezza, int distanza,
                 QCheckBox* casella = nullptr);

    Ui::Corsi& ui;
    QList<QFrame*> pagine_;
    QList<QCheckBox*> caselle_;
};
