#pragma once
// The download bundle: a server's answer that carries several data files one after
// the other. A member is a name line, its content lines ('#'-records, or the header
// "AGGIORNAMENTO" / "INSTALLAZIONE" of a decoding-table file, copied unchanged) and a
// closing line (blank, or exactly "EOF"). Each download names the files it is for (the
// operator download its registry files and the decoding tables with their flag file);
// only those are ever written, and only into the program folder, whatever else the
// server sends.
#include <QList>
#include <QString>
#include <QStringList>

struct MembroPacchetto {
    QString nome;        // the data file's name as the download's list spells it
    QStringList righe;
};
using PacchettoScarico = QList<MembroPacchetto>;

// The decoding tables in load order. The start-up load takes all but the last
// ("ParamTLR"); the server update takes all but "Qualifica".
const QStringList& TabelleDecodifica();
// The file of a decoding table: "<Tabella>.txt", and "ParamTLR.tx1" for ParamTLR.
QString FileTabellaDecodifica(const QString& tabella);

// The members of a bundle given as its lines. A name line opens a member only when it
// names, without regard to case and blanks around it, one of the bare file names of
// `ammessi`. Content before any name, and the content of a member whose name is
// refused, is dropped; a name line inside an open member is ignored; a member without
// a closing line ends with the bundle.
PacchettoScarico DividiPacchetto(const QStringList& righe, const QStringList& ammessi);

// Writes each member of the bundle file `nomeFile` (taken in the program folder) that
// `ammessi` lists into the program folder, replacing a file of the same name; the bundle
// is left in place. Reports nothing: a bundle that cannot be read writes nothing, a
// member that cannot be written is passed over, and the callers look for the files they
// need.
void EsplodiFileScaricato(const QString& nomeFile, const QStringList& ammessi);
