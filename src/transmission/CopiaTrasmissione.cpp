/*
 * Keeps a copy of the transmission file in a subfolder of the program folder. CreaCartellaCopie
 * returns the held folder on which CopiaPresente and CopiaFileTrasmissione then work through its
 * descriptors, not through its path. Stato must already hold the file's name and bytes.
 */
#include "CopiaTrasmissione.h"

#include "CartellaOErrore.h"
#include "ErroreVB.h"
#include "FileSostitutivo.h"
#include "Stato.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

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

CartellaTenuta CreaCartellaCopie()
{
    const QString percorso = CartellaCopieTrasmissione();
    return TenutaOErrore(TieniCartellaDelProgramma(percorso), percorso, ErrPercorsoNonTrovato);
}

bool CopiaPresente(const CartellaTenuta& cartella)
{
    // A symbolic link of that name counts as present even when its target is missing; any failure
    // of the call counts as absent.
    struct stat st{};
    return ::fstatat(cartella.cartella.fd(), QFile::encodeName(Stato::NomeFileTrasmissione).constData(), &st,
                     AT_SYMLINK_NOFOLLOW)
        == 0;
}

void CopiaFileTrasmissione(const CartellaTenuta& cartella)
{
    // The name is checked first, so nothing is written once it leads elsewhere; both failures give
    // the same error.
    if (!StessaVoce(cartella.padre.fd(), cartella.nome, cartella.cartella.fd())
        || !ScriviSostituendo(cartella.cartella, QFile::encodeName(Stato::NomeFileTrasmissione), cartella.diGruppo,
                              Stato::ByteTrasmissione))
        throw ErroreVB(ErrAccessoFile,
                       QStringLiteral("Impossibile scrivere il file '%1'.").arg(PercorsoCopiaTrasmissione()));
}
