#include "CopiaTrasmissione.h"

#include "AccessoInstallazione.h"
#include "ErroreVB.h"
#include "FileSostitutivo.h"
#include "FileTesto.h"
#include "Stato.h"

#include <QDir>
#include <QFile>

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
    const QString origine = PercorsoNelProgramma(Stato::NomeFileTrasmissione);
    QFile file(origine);
    if (!file.open(QIODevice::ReadOnly))
        throw ErroreVB(ErrFileNonTrovato, QStringLiteral("Impossibile leggere il file '%1'.").arg(origine));
    const QByteArray byte = file.readAll();
    if (file.error() != QFileDevice::NoError || !ScriviSostituendo(PercorsoCopiaTrasmissione(), byte))
        throw ErroreVB(ErrAccessoFile,
                       QStringLiteral("Impossibile scrivere il file '%1'.").arg(PercorsoCopiaTrasmissione()));
}
