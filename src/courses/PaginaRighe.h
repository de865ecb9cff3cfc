#pragma once
// The course form's page of the iter and tools grids with their row commands: its
// controls are built the first time the page is brought forward, since its tab is
// switched off and most openings never show it. The grids bind and read the rows of
// every course shown all the same; their views show them from the page's building on,
// with the state the form set meanwhile.
#include "ComandiRighe.h"

#include <QObject>

#include <memory>
#include <optional>

namespace Ui {
class PaginaRighe;
}
class LegameGriglia;
class QLabel;
class QTabWidget;
class QWidget;

class PaginaRighe : public QObject {
public:
    PaginaRighe(QTabWidget& schede, QWidget& pagina, const QLabel& lblCorso, AzioniCorso azioni, QObject* parent);
    ~PaginaRighe() override;

    LegameGriglia& iter() const { return *iter_; }
    LegameGriglia& strumenti() const { return *strumenti_; }
    // The grids and their commands enabled or not.
    void abilita(bool abilita);
    // The iter grid takes the focus, once it is built.
    void mettiAFuocoIter();

private:
    void costruisci(QWidget& pagina);

    std::unique_ptr<Ui::PaginaRighe> ui;
    const QLabel& lblCorso_;
    AzioniCorso azioni_;
    LegameGriglia* iter_;
    LegameGriglia* strumenti_;
    std::optional<bool> abilitata_;
};
