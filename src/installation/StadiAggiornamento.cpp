/*
 * Gives the update stages a common frame: PerOgniRecord feeds a file's records to a writer, and
 * EseguiStadio runs a stage in a transaction, turning an ErroreVB into a box and false.
 */
#include "StadiAggiornamento.h"

#include "DataEnvironment.h"
#include "FileTesto.h"
#include "MsgBox.h"
#include "Stato.h"

#include <optional>

namespace {

const QString TitoloAggiornamento = QStringLiteral("Aggiornamento Base Dati");

} // namespace

qint64 PerOgniRecord(const QString& percorso, const std::function<void(const CampiAnagrafici&)>& scrivi)
{
    qint64 record = 0;
    for (const QString& riga : RigheDelFile(percorso)) {
        if (RigaSenzaRecord(riga))
            continue;
        // The fields land in the shared Stato::CampiRecord, which the next record overwrites and
        // CampiAnagrafici only refers to, so scrivi must not keep its argument.
        SeparaCampi(TogliSpazi(riga));
        scrivi(CampiAnagrafici(Stato::CampiRecord));
        ++record;
    }
    return record;
}

bool EseguiStadio(const QString& stadio, const QString& frase, const std::function<bool()>& passo,
                  AlFallimento alFallimento)
{
    // Declared outside the try so that the handler can still commit it; empty when opening the
    // transaction itself failed.
    std::optional<Transazione> transazione;
    try {
        transazione.emplace(CorsiDB());
        // A false leaves without conferma even under Conserva, which counts for errors only.
        if (!passo())
            return false;
        transazione->conferma();
        return true;
    } catch (const ErroreVB& e) {
        if (alFallimento == AlFallimento::Conserva && transazione)
            ConfermaIlGiaScritto(*transazione);
        MsgBox(IntestazioneErrore(e) + QStringLiteral("\n\r") + frase, vbCritical,
               TitoloAggiornamento + QStringLiteral(" - ") + stadio);
        return false;
    }
}

void ConfermaIlGiaScritto(Transazione& transazione)
{
    try {
        transazione.conferma();
    } catch (const ErroreVB&) {
    }
}

bool FileSenzaRecord(const QString& messaggio)
{
    MsgBox(messaggio, vbCritical, TitoloAggiornamento);
    return false;
}
