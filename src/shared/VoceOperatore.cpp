/*
 * Builds an operator's line and cuts the number back out by position.
 */
#include "VoceOperatore.h"

#include "FileTesto.h"
#include "General.h"

namespace {

constexpr int LarghezzaNumero = 5;
const QString Separatore = QStringLiteral("      - ");

} // namespace

QString VoceOperatore(const QString& gruppo, const QString& numero)
{
    return gruppo + Separatore + AllineaSpazi(TogliSpazi(numero), LarghezzaNumero);
}

QString NumeroInVoce(const QString& voce)
{
    // The 1 stands for a one-letter group; with the eight-character separator the number starts at
    // index 9.
    return voce.mid(1 + Separatore.size());
}
