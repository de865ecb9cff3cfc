#pragma once
// An application that the transmission file and the print take whole: the applicant of
// operator D 56, its legal seat with one course (stored whole, as the course form stores
// it), made the current application (Stato).
// CorsiDB must be open.
#include <QString>

constexpr int NumeroDomandaDaTrasmettere = 1234;
// The transmission file's name for it.
inline const QString NomeFileDaTrasmettere = QStringLiteral("QZ41VMK_1234.D56");

void InserisciDomandaDaTrasmettere();

// The same, completed so that it passes every test of the check before a print.
void InserisciDomandaCompletaDaTrasmettere();
