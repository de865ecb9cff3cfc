#pragma once
// The zip backup and restore of the database, without widgets: the work of the backup
// window (frmBackup).
//
// An archive holds a consistent copy of the database under the database's file name and
// the key file that opens it, so that it restores on another machine: the archive is as
// sensitive as the database. A restore takes an archive that holds only the database
// and its key file, refusing one with any other entry; it checks before anything is
// replaced that the database opens with that key (with the installation's own key when
// the archive has none) and holds the program's tables, keeps the replaced database with
// its key in "BackupDB" when asked (one copy, under the files' own names) and puts the
// new database and key in place. It holds the database share-exclusive throughout, and
// refuses while another workstation is connected.
//
// The connection CorsiDB must be closed meanwhile (the window keeps the database's lock).
#include <QString>

// Where an archive's copy of the database is taken from.
enum class SorgenteArchivio {
    NuovaConnessione, // a read/write connection of its own (CorsiDB closed, its lock kept)
    CorsiDB,          // the open connection CorsiDB, which keeps its mode (an exclusive one stays so)
};

// Writes the archive named by the path; an archive of that name is replaced only by a
// complete one, and the ".txt" of the replaced archive beside it is removed. Returns
// false with the reason when the archive could not be written; throws ErroreVB when not
// even the copy of the database could be made.
bool SalvaArchivio(const QString& archivio, QString& motivo,
                   SorgenteArchivio sorgente = SorgenteArchivio::NuovaConnessione);

// What becomes of the database a restore replaces.
enum class CopiaSostituita {
    Nessuna,    // nothing is kept
    InBackupDB, // kept in "BackupDB" with its key, replacing the copy an earlier restore left
};

// Restores the database from the archive; returns why nothing was replaced, or nothing
// when the database was restored. A refusal leaves the database and its key as they
// were; an unexpected failure raises ErroreVB, also leaving them as they were.
QString RecuperaArchivio(const QString& archivio, CopiaSostituita copiaSostituita);

// Removes what an interrupted step left, and only that:
//   - a restore's extraction folder "DBUnzip" and a killed backup's copy folder, each
//     only when the program made it (it carries the program's mark,
//     CartellaDelProgramma) and holds nothing but what the step puts there, as a whole;
//     any other folder at those names is left whole. A backup's folder goes once no
//     backup holds it, and one killed before it took its name once an hour has passed;
//   - in the program folder a failed print's page files ("Pagina<n>.tmp") when they are
//     regular files, and once abandoned (BloccoFile) the new files that writes
//     interrupted by a crash left (FileSostitutivo), the exit's copies as they are
//     written ("backup.00<n>.tmp") and the new key files;
//   - beside the database only the names the program writes there: the regular files a
//     restore puts there (".ripristino-*.tmp"), and once abandoned the new key file and
//     the copy a registry update takes ("_BAK"), with the files that make it.
// Anything else at those names, or in that folder, stays. Only while this workstation
// holds the database: then no restore and no registry update is running, and the
// opening has rolled back what an update killed before its commit left. Each folder is
// acted on through its own descriptor (CartellaAperta), so a name swapped meanwhile
// never leads outside it; a link or a pipe at a folder's name goes as a name, never what
// it points to.
void PulisciResiduiInterrotti();
