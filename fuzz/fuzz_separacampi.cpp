// The '#'-record reader on any line: it must never crash, and whatever it keeps is a
// field, which can never hold the delimiter.
#include "ErroreVB.h"
#include "RecordCancelletto.h"
#include "Stato.h"
#include "TestoWin1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    const QString riga = Win1252::decodifica(
        QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti)));
    try {
        SeparaCampi(riga);
    } catch (const ErroreVB& e) {
        if (e.Number() != ErrIndiceFuoriIntervallo)
            std::abort();
    }
    qsizetype lunghezza = 0;
    for (const QString& campo : Stato::CampiRecord) {
        if (campo.contains(u'#'))
            std::abort();
        lunghezza += campo.size();
    }
    if (lunghezza > riga.size())
        std::abort();
    return 0;
}
