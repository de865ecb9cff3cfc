#pragma once
// The course form's page of the course's specific characteristics, the five territorial
// priority boxes: its controls are built the first time the page is brought forward,
// since its tab is switched off and most openings never show it. Until then the ticks,
// the captions of the application's province and the enabled state the form sets are
// kept here and given to the boxes once they exist.
#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace Ui {
class PaginaCaratteristiche;
}
class QCheckBox;
class QTabWidget;
class QWidget;

class PaginaCaratteristiche : public QObject {
public:
    using Priorita = std::array<bool, 5>;

    PaginaCaratteristiche(QTabWidget& schede, QWidget& pagina, QObject* parent);
    ~PaginaCaratteristiche() override;

    // Boxes 2 and 3 speak of the province's own priorities (by its code).
    void impostaProvincia(const QString& provincia);
    Priorita priorita() const;
    void impostaPriorita(const Priorita& priorita);
    void abilita(bool abilita);

private:
    void costruisci(QWidget& pagina);
    std::array<QCheckBox*, 5> caselle() const;
    void applicaProvincia();

    std::unique_ptr<Ui::PaginaCaratteristiche> ui;
    Priorita priorita_{};
    QString provincia_;
    std::optional<bool> abilitata_;
};
