#pragma once
// The course form's three long-text boxes (motivation, contents, target groups) and
// the long-text window they open: a click on a box, or the change that follows a key
// typed in it, opens the window editable on the box's whole text, so that typing goes
// on there; "Visualizza tutto il testo" opens it read-only. An editable window's text
// and caret come back into the box.
#include <QObject>
#include <QString>

namespace Ui {
class PaginaTesti;
}
class GestoreEventi;
class QPlainTextEdit;

class TestiLunghi : public QObject {
public:
    TestiLunghi(Ui::PaginaTesti& ui, GestoreEventi& eventi, QObject* parent);

    void ApriTestoMotivazione();
    void ApriTestoContenuti();
    void ApriTestoDestinatari();

private:
    void ApriTesto(QPlainTextEdit& casella, const QString& titolo, int righe);
    // The window opens once the box's own event is over.
    void apriDopo(void (TestiLunghi::*apri)(), const QString& modalita);
    void txtTesto_Change(void (TestiLunghi::*apri)());

    Ui::PaginaTesti& ui;
    GestoreEventi& eventi_;
};
