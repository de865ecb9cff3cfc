#include "Questionario.h"

#include "ui_Corsi.h"

#include "ImpaginazioneQuestionario.h"
#include "Stato.h"
#include "Twips.h"

#include <QFont>
#include <QTabBar>

#include <type_traits>

namespace {

constexpr int PrimaPaginaQuestionario = 4;  // the tab of Frm_0
constexpr int AltezzaTitolo = 240;

// Tabs 3 to 9: the course's specific characteristics, the four questionnaire pages,
// the long texts, the iter and tools grids.
constexpr int PrimaSchedaSpenta = 3;
constexpr int UltimaSchedaSpenta = 9;

QFont carattere(double punti, bool grassetto)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

// A control built for an item that found no page: a new element goes, a template
// stays hidden.
void scarta(QWidget* controllo, QWidget* modello)
{
    if (controllo != modello)
        delete controllo;
}

// A tab switched off is neither shown nor reached: Ctrl+Tab and the tab bar's keys and
// wheel pass over a disabled tab, not over a hidden one. Only the tab is disabled: the
// page's controls keep the state the form gives them.
void accendiScheda(QTabWidget& schede, int scheda, bool accesa)
{
    schede.setTabVisible(scheda, accesa);
    schede.tabBar()->setTabEnabled(scheda, accesa);
}

// The height a wrapping label of its width needs for its text, in twips.
int altezzaTesto(QLabel& etichetta)
{
    const int pixel = etichetta.heightForWidth(etichetta.width());
    etichetta.resize(etichetta.width(), pixel);
    return Twips(pixel);
}

} // namespace

Questionario::Questionario(Ui::Corsi& ui) : ui(ui), pagine_{ui.Frm_0, ui.Frm_1, ui.Frm_2, ui.Frm_3}
{
    ui.LblTipoT_0->setFont(carattere(9, true));
    ui.LblTipoL_0->setFont(carattere(8.25, false));
    ui.LblTipoC_0->setFont(carattere(8.25, false));
}

template <class Controllo>
Controllo* Questionario::elemento(Controllo& modello, int indice)
{
    if (indice == 0)
        return &modello;
    auto* nuovo = new Controllo(modello.parentWidget());
    nuovo->setObjectName(modello.objectName().chopped(1) + QString::number(indice));
    nuovo->setFont(modello.font());
    nuovo->setGeometry(modello.geometry());
    if constexpr (std::is_same_v<Controllo, QLabel>)
        nuovo->setWordWrap(modello.wordWrap());
    nuovo->hide();
    return nuovo;
}

void Questionario::CaricaMetadati()
{
    for (int scheda = PrimaSchedaSpenta; scheda <= UltimaSchedaSpenta; ++scheda)
        accendiScheda(*ui.SSTab1, scheda, false);
    ImpaginazioneQuestionario impaginazione(Twips(ui.Frm_0->height()));
    int titoli = 0;
    int righe = 0;
    QWidget* precedente = nullptr;
    for (const VoceQuestionario& voce : VociQuestionario(Stato::ProvDomanda)) {
        if (voce.tipo == QLatin1String("T")) {
            QLabel* titolo = elemento(*ui.LblTipoT_0, titoli++);
            titolo->setText(voce.etichetta);
            if (!colloca(impaginazione, *titolo, AltezzaTitolo, ImpaginazioneQuestionario::DistanzaTitolo)) {
                scarta(titolo, ui.LblTipoT_0);
                break;
            }
        } else if (voce.tipo == QLatin1String("L")) {
            QLabel* riga = elemento(*ui.LblTipoL_0, righe++);
            riga->setText(DidascaliaVoce(voce));
            if (!colloca(impaginazione, *riga, altezzaTesto(*riga), ImpaginazioneQuestionario::DistanzaRiga)) {
                scarta(riga, ui.LblTipoL_0);
                break;
            }
        } else if (voce.tipo == QLatin1String("C")) {
            QLabel* testo = elemento(*ui.LblTipoC_0, int(caselle_.size()));
            QCheckBox* casella = elemento(*ui.ChkTipoC_0, int(caselle_.size()));
            testo->setText(DidascaliaVoce(voce));
            casella->setProperty("Tag", QString::number(voce.id));
            if (!colloca(impaginazione, *testo, altezzaTesto(*testo), ImpaginazioneQuestionario::DistanzaRiga,
                         casella)) {
                scarta(testo, ui.LblTipoC_0);
                scarta(casella, ui.ChkTipoC_0);
                break;
            }
            if (precedente)
                QWidget::setTabOrder(precedente, casella);
            precedente = casella;
            caselle_ << casella;
        }
    }
}

bool Questionario::colloca(ImpaginazioneQuestionario& impaginazione, QLabel& etichetta, int altezza, int distanza,
                           QCheckBox* casella)
{
    const ImpaginazioneQuestionario::Posto posto = impaginazione.colloca(altezza, distanza);
    if (posto.pagina >= pagine_.size())
        return false;
    accendiScheda(*ui.SSTab1, PrimaPaginaQuestionario + posto.pagina, true);
    QFrame* pagina = pagine_.at(posto.pagina);
    for (QWidget* controllo : {static_cast<QWidget*>(&etichetta), static_cast<QWidget*>(casella)}) {
        if (!controllo)
            continue;
        controllo->setParent(pagina);
        controllo->move(controllo->x(), Pixel(posto.top));
        controllo->show();
    }
    return true;
}

QList<Risposta> Questionario::risposte() const
{
    QList<Risposta> elenco;
    for (QCheckBox* casella : caselle_)
        elenco << Risposta{casella->property("Tag").toLongLong(), casella->isChecked()};
    return elenco;
}

void Questionario::imposta(const QHash<qint64, bool>& risposte)
{
    for (QCheckBox* casella : caselle_)
        casella->setChecked(risposte.value(casella->property("Tag").toLongLong(), false));
}
