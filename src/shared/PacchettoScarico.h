#pragma once
// The download bundle: a server's answer that carries several data files one after
// the other. A member is a name line, its content lines ('#'-records, or the header
// "AGGIORNAMENTO" / "INSTALLAZIONE" of a decoding-table file, copied unchanged) and a
// closing line (blank, or exactly "EOF"). Only the data files a server may send are
// ever written, and only into the program folder.
#include <QList>
#include <QString>
#include <QStringList>

struct MembroPacchetto {
    QString nome;        // the data file's name as the program spells it
    QStringList righe;
};
using PacchettoScarico = QList<MembroPacchetto>;

// The decoding tables in load order. The start-up load takes all but the last
// ("ParamTLR"); the server update takes all but "Qualifica".
const QStringList& TabelleDecodifica();
// The file of a decoding table: "<Tabella>.txt", and "ParamTLR.tx1" for ParamTLR.
QString FileTabellaDecodifica(const QString& tabella);

// The data file that `nome` names, compared without case and spelt as the program
// reads it; empty when `nome` is not the bare name of a data file a server may send
// (the operator and seat files, the flag files, the decoding-table files, the
// downloaded subjects).
QString NomeFileDati(const QString& nome);
bool NomeFileDatiAmmesso(const QString& nome);

// The members of a bundle given as its lines. Content before any name, and the
// content of a member whose name is refused, is dropped; a name line inside an open
// member is ignored; a member without a closing line ends with the bundle.
PacchettoScarico DividiPacchetto(const QStringList& righe);

// Writes each member of the bundle file `nomeFile` (taken in the program folder) into
// the program folder, replacing a file of the same name; the bundle is left in place.
// Reports nothing: a bundle that cannot be read writes nothing, a member that cannot
// be written is passed over, and the callers look for the files they need.
void EsplodiFileScaricato(const QString& nomeFile);
