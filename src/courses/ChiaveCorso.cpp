/*
 * Builds the four-part course key and its SQL condition. valori() and condizione() must keep the
 * same column order, since values are bound by position. Seat text that is no number becomes 0.
 */
#include "ChiaveCorso.h"

#include "Stato.h"

QVariantList ChiaveCorso::valori() const
{
    return {NumDoma, TLR, SedeInteressata, Corso};
}

QString ChiaveCorso::condizione()
{
    return QStringLiteral("NumDoma = ? AND TLR = ? AND SedeInteressata = ? AND Corso = ?");
}

qint64 SedeCorrente()
{
    return Stato::ComponenteSelezionato.trimmed().toLongLong();
}

ChiaveCorso ChiaveCorsoCorrente(const QString& corso)
{
    return {Stato::NumDomaCorrente, Stato::TLRCorrente, SedeCorrente(), corso};
}

ChiaveCorso ChiaveRigheCorso(const QString& corso)
{
    return {Stato::NumDomaCorrente, Stato::TLRSelezionato, SedeCorrente(), corso};
}
