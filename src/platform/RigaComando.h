#pragma once
// The program's command line: at most one switch, the whole text of the arguments,
// compared as a whole with its letter case ("DEBUG", "STAMPA_SU_FILE").
#include <QString>
#include <QStringList>

namespace RigaComando {
// The arguments after the program's name, joined by one blank (VB's Command()).
void imposta(const QStringList& argomentiSenzaProgramma);
QString Command();
bool Debug();          // exactly "DEBUG"
bool StampaSuFile();   // exactly "STAMPA_SU_FILE"
}

// Shows the text in a plain box (OK only, no icon, the program's title) when the
// command line is exactly "DEBUG" or exactly "STAMPA_SU_FILE"; otherwise nothing.
void MsgDebug(const QString& testo);
