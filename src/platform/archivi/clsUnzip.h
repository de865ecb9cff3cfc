#pragma once
// Reads a zip archive entry by entry. Only plain files named without any folder part
// are ever written, and only into the destination folder: entries with "/" or "\" in
// their name (folders, "../" names, absolute names), links and other special entries
// are left in the archive. Every file taken is first written whole under a temporary
// name; only when all are complete are they renamed into place, so a damaged archive
// leaves the destination as it was; each takes the installation's access
// (AccessoInstallazione). Nothing is written unless the destination's disk
// has room for the sizes the entries declare, and no entry is written beyond its
// declared size, so a small archive cannot fill the disk.
#include <QMap>
#include <QString>
#include <QStringList>

struct CartellaTenuta;

class clsUnzip {
public:
    clsUnzip() = default;
    ~clsUnzip();
    // Moved, it hands its files held over: the one moved from holds none.
    clsUnzip(clsUnzip&&) = default;
    clsUnzip& operator=(const clsUnzip&) = delete;

    // File name of the archive, without folder.
    QString NomeDelloZIP;
    // Folder of the archive.
    QString PercorsoDelloZIP;
    // Existing folder into which the files are written, replacing files of the same name.
    QString PercorsoDiDestinazione;
    // The destination as the caller holds it (a folder the program made): when given,
    // every file is written relative to it, never by the path, which then only names it.
    const CartellaTenuta* CartellaDiDestinazione = nullptr;
    // Names of the entries to take (compared exactly); empty: every plain file.
    QStringList FileDaEstrarre;

    // True when the archive was read and every entry taken was written whole (an
    // archive that holds none of the names asked for gives true with nothing
    // extracted). On false DescrizioneErrore() says why, in Italian.
    bool UnZip();

    // After UnZip: the names put in place, in the archive's order, and the names of the
    // entries left in the archive (repeated names after the first included).
    QStringList FileEstratti() const { return estratti_; }
    QStringList VociIgnorate() const { return ignorate_; }
    QString DescrizioneErrore() const { return errore_; }
    // After UnZip into CartellaDiDestinazione, whatever its outcome: each file put in
    // place, still open as it was written (with the record lock of its writing,
    // BloccoFile, which keeps SQLite from opening it), by its name, handed to the caller,
    // who closes them; in a folder another account may change, a later step reads and
    // removes the file through it (RimuoviTenuto), never by a name that may have been
    // exchanged. Those not taken close with the object.
    QMap<QString, int> PrendiFileTenuti();

private:
    bool fallito(const QString& descrizione);
    void chiudiTenuti();

    QMap<QString, int> tenuti_;
    QStringList estratti_;
    QStringList ignorate_;
    QString errore_;
};
