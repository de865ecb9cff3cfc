/*
 * Keeps three on/off settings in two places, the per-user store as the text "1" or "0" and the
 * flags in memory. Loading goes from the stored text to the flags; saving writes the three values
 * to the store first and sets the flags last.
 */
#include "OpzioniMenu.h"

#include "Programma.h"

#include <QString>

namespace OpzioniMenu {

namespace {

const QString ChiaveSottolinea = QStringLiteral("OptSottolinea");
const QString ChiaveAumenta = QStringLiteral("OptAumenta");
const QString ChiaveCambia = QStringLiteral("OptCambia");

bool LeggiOpzione(const QString& chiave, bool predefinito)
{
    bool numero = false;
    const int valore = LeggiImpostazioneUtente(chiave).trimmed().toInt(&numero);
    // Text such as "2" or "-1" is on and "0" is off, while a missing value or "abc" fails toInt
    // and takes the default.
    return numero ? valore != 0 : predefinito;
}

void SalvaOpzione(const QString& chiave, bool attiva)
{
    SalvaImpostazioneUtente(chiave, attiva ? QStringLiteral("1") : QStringLiteral("0"));
}

void ImpostaInMemoria(const Opzioni& o)
{
    OptSottolinea = o.sottolinea;
    OptAumenta = o.aumenta;
    OptCambia = o.cambia;
}

} // namespace

Opzioni LeggiOpzioniSalvate()
{
    const Opzioni predefinite;
    return {LeggiOpzione(ChiaveSottolinea, predefinite.sottolinea), LeggiOpzione(ChiaveAumenta, predefinite.aumenta),
            LeggiOpzione(ChiaveCambia, predefinite.cambia)};
}

void CaricaOpzioniMenu()
{
    ImpostaInMemoria(LeggiOpzioniSalvate());
}

void SalvaOpzioniMenu(const Opzioni& opzioni)
{
    SalvaOpzione(ChiaveSottolinea, opzioni.sottolinea);
    SalvaOpzione(ChiaveAumenta, opzioni.aumenta);
    SalvaOpzione(ChiaveCambia, opzioni.cambia);
    ImpostaInMemoria(opzioni);
}

} // namespace OpzioniMenu
