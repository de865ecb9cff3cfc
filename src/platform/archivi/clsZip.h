#pragma once
// Writes a zip archive of a list of files. The archive is made in memory and then
// written at its name as FileSostitutivo writes the program's files: an existing
// archive of the same name is replaced only once the new one is complete, and nothing
// another account puts at a name beside it is ever put in its place. The archive takes
// the installation's access (AccessoInstallazione), never wider than any file it holds:
// an archive of the database and its key is readable by no one the key is not.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class clsZip {
public:
    // Full paths of the files to archive; each is stored under its own file name,
    // without folders, so two files with the same name cannot go into one archive.
    QStringList ElencoDeiFile;
    // Files the caller made and holds open (in a folder another account may change, where
    // a name can be exchanged at any moment), each read through its descriptor from its
    // start (DallInizio), never by a name, and stored as `nome`, before the files of
    // ElencoDeiFile. The caller's descriptors stay open.
    struct FileTenuto {
        int fd;
        QByteArray nome;
    };
    QList<FileTenuto> FileTenuti;
    // File name of the archive, without folder.
    QString NomeDelloZIP;
    // Folder in which the archive is written.
    QString PercorsoDiDestinazione;

    // True when the archive is complete in place. On false nothing was written and an
    // existing archive of that name is as it was; DescrizioneErrore() says why.
    bool Zip();
    QString DescrizioneErrore() const { return errore_; }

private:
    bool fallito(const QString& descrizione);
    bool aggiungi(struct zip* archivio, const QString& nome, int fd, const QString& file, mode_t& modi);

    QString errore_;
};
