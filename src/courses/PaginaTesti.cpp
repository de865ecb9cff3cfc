/*
 * Puts three long-text boxes behind calls that are valid before the controls exist. Until
 * costruisci sets ui, svuota and leggi do nothing, while abilita stores its two flags for
 * costruisci to apply. Once the page is built, the boxes themselves hold the texts and no copy is
 * kept here.
 */
#include "PaginaTesti.h"

#include "ui_PaginaTesti.h"

#include "FiltriTasti.h"
#include "PaginaSuRichiesta.h"
#include "TestiLunghi.h"
#include "Twips.h"
#include "ValoriCorso.h"

#include <tuple>

PaginaTesti::PaginaTesti(QTabWidget& schede, QWidget& pagina, GestoreEventi& eventi, QObject* parent)
    : QObject(parent), eventi_(eventi)
{
    CostruisciAllaPrimaVista(schede, pagina, *this, [this, &pagina] { costruisci(pagina); });
}

PaginaTesti::~PaginaTesti() = default;

void PaginaTesti::costruisci(QWidget& pagina)
{
    ui = std::make_unique<Ui::PaginaTesti>();
    ui->setupUi(&pagina);
    for (QPlainTextEdit* testo : {ui->txtMotivCorso, ui->txtConAzi, ui->txtProfIn})
        InstallaFiltro(testo, Filtro::ConvertiMaiuscolo);
    new TestiLunghi(*ui, eventi_, this);
    if (abilitazione_)
        abilita(abilitazione_->abilita, abilitazione_->leggiDaPulsante);
}

void PaginaTesti::svuota()
{
    if (!ui)
        return;
    for (QPlainTextEdit* testo : {ui->txtMotivCorso, ui->txtConAzi, ui->txtProfIn})
        testo->clear();
}

void PaginaTesti::leggi(ValoriCorso& valori) const
{
    // The three fields of valori keep whatever the caller had in them.
    if (!ui)
        return;
    valori.MotivCorso = ui->txtMotivCorso->toPlainText();
    valori.ConAzi = ui->txtConAzi->toPlainText();
    valori.ProfIn = ui->txtProfIn->toPlainText();
}

void PaginaTesti::abilita(bool abilita, bool leggiDaPulsante)
{
    abilitazione_ = Abilitazione{abilita, leggiDaPulsante};
    if (!ui)
        return;
    // Text and frame both give up 690 twips when the button is shown, so the frame stays 30 twips
    // wider than its text either way.
    const int larghezzaTesto = Pixel(leggiDaPulsante ? 9960 : 10650);
    const int larghezzaCornice = Pixel(leggiDaPulsante ? 9990 : 10680);
    // Each text goes with its own frame and button; the buttons do not follow the order of their
    // letters.
    for (auto [testo, cornice, pulsante] : {std::tuple{ui->txtMotivCorso, ui->shpMotivCorso, ui->cmdViewC},
                                            std::tuple{ui->txtConAzi, ui->shpConAzi, ui->cmdViewA},
                                            std::tuple{ui->txtProfIn, ui->shpProfIn, ui->cmdViewB}}) {
        testo->setEnabled(abilita);
        testo->resize(larghezzaTesto, testo->height());
        cornice->resize(larghezzaCornice, cornice->height());
        pulsante->setVisible(leggiDaPulsante);
        // Independent of abilita, so a text whose box is disabled can still be opened through its
        // button.
        pulsante->setEnabled(leggiDaPulsante);
    }
}
