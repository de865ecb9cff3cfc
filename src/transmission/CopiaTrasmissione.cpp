#include "CopiaTrasmissione.h"

#include "AccessoInstallazione.h"
#include "ErroreVB.h"
#include "FileSostitutivo.h"
#include "Stato.h"

#include <QDir>

namespace {

const QString NomeCartella = QStringLiteral("TrasmissioniQZ41VMK");

} // namespace

QString CartellaCopieTrasmissione()
{
    return QDir(Stato::CartellaProgramma).filePath(NomeCartella);
}

QString PercorsoCopiaTrasmissione()
{
    return QDir(CartellaCopieTrasmissione()).filePath(Stato::NomeFileTrasmissione);
}

void CreaCartellaCopie()
{
    const QString cartella = CartellaCopieTrasmissione();
    if (!AccessoInstallazione::CreaCartella(cartella))
        throw ErroreVB(ErrPercorsoNonTrovato, QStringLiteral("Impossibile creare la cartella '%1'.").arg(cartella));
}

void CopiaFileTrasmissione()
{
    if (!ScriviSostituendo(PercorsoCopiaTrasmissione(), Stato::ByteTrasmissione))
        throw ErroreVB(ErrAccessoFile,
                       QStringLiteral("Impossibile scrivere il file '%1'.").arg(PercorsoCopiaTrasmissione()));
}
