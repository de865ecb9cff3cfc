#pragma once
// The saved copies of the transmission file: the program folder's subfolder
// "TrasmissioniQZ41VMK", made on first use; a copy keeps the file's name
// (Stato::NomeFileTrasmissione) and the file in the program folder stays.
#include "CartellaDelProgramma.h"

#include <QString>

QString CartellaCopieTrasmissione();
QString PercorsoCopiaTrasmissione();

// Makes the copy folder when it is missing (one level), or takes the one there as the
// installation makes it (TieniCartellaDelProgramma), and holds it. Throws ErroreVB.
CartellaTenuta CreaCartellaCopie();

// Whether a copy of the transmission file stands in the folder held already.
bool CopiaPresente(const CartellaTenuta& cartella);

// Writes the transmission file as CreaFile wrote it (Stato::ByteTrasmissione) over the
// copy in the folder held, provided its name still leads to it (another account may
// have swapped it meanwhile): the file in the program folder is not read again, since
// another account may have put anything at its name since. The copy is written beside
// under a temporary name and put in place in one rename, so an earlier copy is replaced
// whole or not at all. Throws ErroreVB.
void CopiaFileTrasmissione(const CartellaTenuta& cartella);
