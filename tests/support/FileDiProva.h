#pragma once
// Fixture files: bytes written and read back, the names left in a folder, and zip
// archives as another tool could have made them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

// The file's bytes; empty when it cannot be read.
QByteArray leggiFile(const QString& percorso);
// `n` random bytes, as a binary file holds.
QByteArray byteCasuali(qsizetype n);
// Writes the bytes, creating the folder; a file that cannot be written fails the test.
void scriviFile(const QString& percorso, const QByteArray& byte);
// The inode at the name, which a file written anew and renamed over it changes; 0 when
// nothing stands there.
ino_t inodeDi(const QString& percorso);
// Two ways to make an existing file one that exists but cannot be read.
enum class Illeggibile {
    SenzaPermessi,  // no read permission: does not stop an account that reads anything (root)
    LetturaFallita, // a link to a file whose reading fails for every account
};
// The rows of a test table, one for each way, in the column "modo".
void righeIllegibili();
// False, changing nothing, when the way does not stop this account.
bool rendiIllegibile(const QString& percorso, Illeggibile modo);
// What such a file is now, to tell whether it changed: its bytes, read with read
// permission given back for the moment, or "->" and the link's target.
QByteArray statoIllegibile(const QString& percorso);

// The folder made writable by its group (0770), as a shared program folder is, or its
// owner's alone (0700); false when its access cannot be changed.
bool rendiCondivisa(const QString& cartella, bool condivisa);

// Each line in Windows-1252 followed by CR LF, as the program's text files are.
QByteArray righeCrLf(const QStringList& righe);

// Everything in a folder, hidden and special files included, sorted.
QStringList contenutoCartella(const QString& cartella);
// What stands at the name goes: a file or a link, or a folder with all it holds.
void rimuovi(const QString& percorso);
// The print's page files ("Pagina" + n + ".tmp") left in a folder, sorted.
QStringList fileDiPagina(const QString& cartella);

// The last change of what stands at the name (a link itself) moved that many seconds
// into the past.
void invecchia(const QString& percorso, int secondi);
constexpr int DueOre = 2 * 60 * 60;

struct VoceArchivio {
    QByteArray nome;
    QByteArray contenuto;
    mode_t modo = S_IFREG | 0644;
};

// An archive with any names and any entry types, stored without compression so that
// its bytes can be found and damaged.
void creaArchivio(const QString& percorso, const QList<VoceArchivio>& voci);
// An archive of one compressed entry whose headers declare `dimensioneDichiarata`
// bytes whatever the content is (a zip64 entry beyond 4 GiB): a small archive that
// claims a huge file, or one whose content outgrows what it declares.
void creaArchivioConDimensioneDichiarata(const QString& percorso, const QByteArray& nome, const QByteArray& contenuto,
                                         quint64 dimensioneDichiarata);
// The entry names of an archive; {"<illeggibile>"} when it does not open.
QStringList vociArchivio(const QString& percorso);
