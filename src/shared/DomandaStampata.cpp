/*
 * Reads and sets the printed mark of an application and stops writes once it is set. Both
 * transaction classes open their Transazione in the member initializer, so the reads and updates
 * that follow run inside it. A refused write travels as DomandaGiaStampata up to
 * EseguiSeNonStampata, which turns it into a false answer.
 */
#include "DomandaStampata.h"

#include "DataEnvironment.h"
#include "Stato.h"

namespace {

bool stampata(std::int32_t numDoma)
{
    return CorsiDB().Scalare(QStringLiteral("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?"), {numDoma}).toInt()
        != 0;
}

} // namespace

bool TrasDoma()
{
    return stampata(Stato::NumDomaCorrente);
}

bool SegnaDomandaStampata()
{
    return CorsiDB().Execute(QStringLiteral("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = ?"),
                             {Stato::NumDomaCorrente})
        > 0;
}

TransazioneStampaDefinitiva::TransazioneStampaDefinitiva() : transazione_(CorsiDB()) {}

void TransazioneStampaDefinitiva::segna()
{
    if (segnata_)
        return;
    // The update runs only when the mark is not yet set; with no row both calls give false, and
    // Stato receives that false below.
    const bool segnata = TrasDoma() || SegnaDomandaStampata();
    transazione_.conferma();
    // Set after the commit, so a commit that throws leaves this flag and Stato unchanged.
    segnata_ = true;
    Stato::DomandaStampataCorrente = segnata;
}

const char* DomandaGiaStampata::what() const noexcept
{
    return "domanda già stampata in definitivo";
}

ScritturaDomanda::ScritturaDomanda(std::int32_t numDoma) : transazione_(CorsiDB())
{
    if (!stampata(numDoma))
        return;
    if (numDoma == Stato::NumDomaCorrente)
        Stato::DomandaStampataCorrente = true;
    // Throwing from the constructor still destroys the member transazione_, already built, and
    // that rolls the transaction back.
    throw DomandaGiaStampata();
}

bool EseguiSeNonStampata(const std::function<void()>& comando, const std::function<void()>& allaStampa)
{
    try {
        comando();
        return true;
    } catch (const DomandaGiaStampata&) {
        allaStampa();
        return false;
    }
}
