/*
 * Holds the state of five priority check boxes that may not exist yet. The setters store what they
 * are given and pass it on once ui is set; costruisci creates the controls and then applies the
 * stored province, ticks and enabled state. From then on priorita reads the boxes themselves,
 * because the user's clicks are not written back to priorita_.
 */
#include "PaginaCaratteristiche.h"

#include "ui_PaginaCaratteristiche.h"

#include "PaginaSuRichiesta.h"

namespace {

// The captions of priority boxes 2 and 3 by the application's province code.
struct PrioritaProvincia {
    const char* provincia;
    const char* casella2;
    const char* casella3;
};

constexpr PrioritaProvincia PrioritaDelleProvince[] = {
    {"5", "Intervento i cui contenuti sono riferiti  alla filiera delle costruzioni o al settore della logistica",
     "Intervento i cui contenuti sono riferiti al settore tessile e/o al settore della meccanica"},
    {"4", "Intervento i cui contenuti sono riferiti  al settore della logistica e della meccanica",
     "Intervento i cui contenuti sono riferiti al settore orafo"},
    {"3",
     "Intervento i cui contenuti sono riferiti  al recupero edilizio e/o a nuove costruzioni in edilizia ad impatto "
     "zero",
     "Intervento i cui contenuti sono riferiti al settore della meccanica"},
};

} // namespace

PaginaCaratteristiche::PaginaCaratteristiche(QTabWidget& schede, QWidget& pagina, QObject* parent) : QObject(parent)
{
    // With this object as the context, a build still pending is dropped when it is destroyed. The
    // lambda holds pagina by reference, so the page must still exist when its tab is shown.
    CostruisciAllaPrimaVista(schede, pagina, *this, [this, &pagina] { costruisci(pagina); });
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
PaginaCaratteristiche::~PaginaCaratteristiche() = default;

void PaginaCaratteristiche::costruisci(QWidget& pagina)
{
    ui = std::make_unique<Ui::PaginaCaratteristiche>();
    ui->setupUi(&pagina);
    applicaProvincia();
    impostaPriorita(priorita_);
    // An empty abilitata_ means abilita was not called before the page was built; the boxes then
    // keep the state setupUi gave them.
    if (abilitata_)
        abilita(*abilitata_);
}

std::array<QCheckBox*, 5> PaginaCaratteristiche::caselle() const
{
    // The order ties element i of Priorita to box chkPOC_i, for reading and writing alike, so it
    // must not change on its own.
    return {ui->chkPOC_0, ui->chkPOC_1, ui->chkPOC_2, ui->chkPOC_3, ui->chkPOC_4};
}

void PaginaCaratteristiche::impostaProvincia(const QString& provincia)
{
    provincia_ = provincia;
    if (ui)
        applicaProvincia();
}

void PaginaCaratteristiche::applicaProvincia()
{
    // A code without a row in the table leaves both captions as they are.
    for (const PrioritaProvincia& p : PrioritaDelleProvince) {
        if (provincia_ == QLatin1String(p.provincia)) {
            ui->chkPOC_2->setText(QString::fromUtf8(p.casella2));
            ui->chkPOC_3->setText(QString::fromUtf8(p.casella3));
        }
    }
}

PaginaCaratteristiche::Priorita PaginaCaratteristiche::priorita() const
{
    if (!ui)
        return priorita_;
    Priorita spunte{};
    for (size_t i = 0; i < spunte.size(); ++i)
        spunte[i] = caselle()[i]->isChecked();
    return spunte;
}

void PaginaCaratteristiche::impostaPriorita(const Priorita& priorita)
{
    priorita_ = priorita;
    if (!ui)
        return;
    for (size_t i = 0; i < priorita.size(); ++i)
        caselle()[i]->setChecked(priorita[i]);
}

void PaginaCaratteristiche::abilita(bool abilita)
{
    abilitata_ = abilita;
    if (!ui)
        return;
    for (QCheckBox* casella : caselle())
        casella->setEnabled(abilita);
}
