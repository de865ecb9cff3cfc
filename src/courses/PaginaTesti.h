#pragma once
// The course form's page of long texts (motivation, contents, target groups): its
// controls are built the first time the page is brought forward, since its tab is
// switched off and most openings never show it. Until then the texts are empty, as
// a cleared course leaves them (nothing but typing fills them), and the state the form
// sets is kept and given to the controls once they exist.
#include <QObject>

#include <memory>
#include <optional>

namespace Ui {
class PaginaTesti;
}
class GestoreEventi;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
struct ValoriCorso;

class PaginaTesti : public QObject {
public:
    PaginaTesti(QTabWidget& schede, QWidget& pagina, GestoreEventi& eventi, QObject* parent);
    ~PaginaTesti() override;

    void svuota();
    // Motivation, contents and target groups, as shown.
    void leggi(ValoriCorso& valori) const;
    // Editable or not; on a final application each text is read through its button.
    void abilita(bool abilita, bool leggiDaPulsante);

private:
    struct Abilitazione {
        bool abilita;
        bool leggiDaPulsante;
    };

    void costruisci(QWidget& pagina);

    std::unique_ptr<Ui::PaginaTesti> ui;
    GestoreEventi& eventi_;
    std::optional<Abilitazione> abilitazione_;
};
