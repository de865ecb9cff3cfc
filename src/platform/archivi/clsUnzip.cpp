/*
 * Extracts plain files from a zip archive in separate passes. UnZip first goes through the entries
 * and chooses those to take, then compares their declared sizes with the free space, then copies
 * each one into a temporary file, and only at the end renames them all into place. The destination
 * is either a path or a folder the caller holds open; in the second case the finished files'
 * descriptors are kept in tenuti_ until PrendiFileTenuti hands them over or the object closes
 * them.
 */
#include "clsUnzip.h"

#include "CartellaDelProgramma.h"
#include "ErroriZip.h"
#include "FileSostitutivo.h"
#include "NumeriItaliani.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <zip.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr qint64 DimensioneBlocco = 64 * 1024;
// Left free on the destination's disk after extracting, so that an archive can never
// fill it to the last byte.
constexpr qint64 RiservaDisco = 16 * 1024 * 1024;

// The name becomes a file name in the destination, so anything that could lead to another folder
// is refused, as are control characters. An empty name, which nomeVoce gives when the archive
// yields none, is refused too.
bool nomeSenzaCartella(const QString& nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (const QChar c : nome)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

// A regular file by its recorded attributes; archives made elsewhere often record none.
bool voceFileNormale(zip_t* archivio, zip_uint64_t indice)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (zip_file_get_external_attributes(archivio, indice, 0, &sistema, &attributi) != 0)
        return false;
    // Only Unix entries carry a file type in these attributes, so entries from other systems count
    // as regular files.
    if (sistema != ZIP_OPSYS_UNIX)
        return true;
    // The upper 16 bits hold the Unix mode: 0xA1FF masked with S_IFMT leaves 0xA000, a link, which
    // is refused, while 0x81A4 leaves 0x8000, a regular file. Zero means that no type was
    // recorded.
    const mode_t tipo = (attributi >> 16) & S_IFMT;
    return tipo == 0 || tipo == S_IFREG;
}

QString nomeVoce(zip_t* archivio, zip_uint64_t indice)
{
    const char* nome = zip_get_name(archivio, indice, ZIP_FL_ENC_GUESS);
    return nome ? QString::fromUtf8(nome) : QString();
}

QString megabyte(qint64 byte)
{
    return NumeriIt::Formatta(double(byte) / (1024.0 * 1024.0), QStringLiteral("#,###,##0"));
}

// An entry to take: where it is in the archive and the size it declares.
struct VoceDaPrendere {
    zip_uint64_t indice;
    QString nome;
    qint64 dimensione;
};

// Copies an entry's content into the file, no more and no less than the size it
// declares; returns why it failed, or nothing. A damaged entry fails here, at its
// checksum.
QString copiaVoce(zip_t* archivio, const VoceDaPrendere& v, FileSostitutivo& destinazione)
{
    zip_file_t* voce = zip_fopen_index(archivio, v.indice, 0);
    if (!voce)
        return DescrizioneErroreZip(zip_get_error(archivio));
    const QString nonScritto = QStringLiteral("impossibile scrivere nella cartella di destinazione");
    const QString diversa = QStringLiteral("il contenuto non corrisponde alla dimensione dichiarata");
    QByteArray blocco(DimensioneBlocco, Qt::Uninitialized);
    QString motivo;
    qint64 scritti = 0;
    zip_int64_t letti = 0;
    // Reads until zip_fread returns 0 rather than stopping at the declared size, because libzip
    // compares the checksum only at the end of the data.
    while (motivo.isEmpty() && (letti = zip_fread(voce, blocco.data(), zip_uint64_t(blocco.size()))) > 0) {
        scritti += letti;
        // Tested before the block is written: with 100 bytes declared and 150 read, nothing of
        // that block reaches the file.
        if (scritti > v.dimensione)
            motivo = diversa;
        else if (!destinazione.scrivi(blocco.first(letti)))
            motivo = nonScritto;
    }
    if (motivo.isEmpty() && letti < 0)
        motivo = DescrizioneErroreZip(zip_file_get_error(voce));
    // Closed on failure too, but its error counts only when no earlier reason was found.
    // zip_fclose returns a libzip code, not an error object.
    const int chiusura = zip_fclose(voce);
    if (motivo.isEmpty() && chiusura != 0)
        motivo = DescrizioneErroreZip(chiusura);
    // Content that ends early is caught here, since the loop only notices an excess.
    if (motivo.isEmpty() && scritti != v.dimensione)
        motivo = diversa;
    return motivo;
}

// A taken entry, written whole under a temporary name in the destination folder, held
// by its descriptor: a destination swapped for a link meanwhile is never written into.
struct FileInAttesa {
    QString nome;
    std::unique_ptr<FileSostitutivo> file;
};

// The room on the destination's disk, asked of the folder held when there is one.
qint64 spazioLibero(const QDir& destinazione, const CartellaTenuta* tenuta)
{
    if (!tenuta)
        return QStorageInfo(destinazione.absolutePath()).bytesAvailable();
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. A failed call
    // counts as no free space, so the extraction is refused.
    struct statvfs sv{};
    return ::fstatvfs(tenuta->cartella.fd(), &sv) == 0 ? qint64(sv.f_bavail) * qint64(sv.f_frsize) : 0;
}

} // namespace

clsUnzip::~clsUnzip()
{
    chiudiTenuti();
}

void clsUnzip::chiudiTenuti()
{
    for (const int fd : std::as_const(tenuti_))
        ::close(fd);
    tenuti_.clear();
}

QMap<QString, int> clsUnzip::PrendiFileTenuti()
{
    // Leaves tenuti_ empty, so neither the destructor nor a later UnZip closes descriptors that
    // now belong to the caller.
    return std::exchange(tenuti_, {});
}

bool clsUnzip::fallito(const QString& descrizione)
{
    errore_ = descrizione;
    return false;
}

bool clsUnzip::UnZip()
{
    // A second call starts afresh, and descriptors not taken after the previous one are closed
    // here.
    chiudiTenuti();
    estratti_.clear();
    ignorate_.clear();
    errore_.clear();

    const QDir destinazione(PercorsoDiDestinazione);
    // The empty path is tested separately because QDir reads it as the current folder, which
    // exists.
    if (!CartellaDiDestinazione && (PercorsoDiDestinazione.isEmpty() || !destinazione.exists()))
        return fallito(QStringLiteral("La cartella '%1' non esiste.").arg(PercorsoDiDestinazione));
    const QString percorso = QDir(PercorsoDelloZIP).filePath(NomeDelloZIP);

    int codice = 0;
    zip_t* aperto = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codice);
    if (!aperto)
        return fallito(QStringLiteral("Impossibile leggere l'archivio '%1': %2").arg(percorso, DescrizioneErroreZip(codice)));
    // zip_discard closes the archive on every return from here on, without writing to it.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archivio(aperto, zip_discard);

    std::vector<VoceDaPrendere> daPrendere;
    qint64 totale = 0;
    const zip_int64_t voci = zip_get_num_entries(archivio.get(), 0);
    for (zip_uint64_t i = 0; i < zip_uint64_t(voci); ++i) {
        const QString nome = nomeVoce(archivio.get(), i);
        // Only names already accepted count as repeated: if a link "a" comes before a plain file
        // "a", the file is still taken.
        const bool giaPreso = std::any_of(daPrendere.begin(), daPrendere.end(),
                                          [&](const VoceDaPrendere& v) { return v.nome == nome; });
        if (!nomeSenzaCartella(nome) || !voceFileNormale(archivio.get(), i) || giaPreso
            || (!FileDaEstrarre.isEmpty() && !FileDaEstrarre.contains(nome))) {
            ignorate_ << nome;
            continue;
        }
        zip_stat_t st;
        // The size field means something only when ZIP_STAT_SIZE is set, so the flag is tested
        // before the value.
        if (zip_stat_index(archivio.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
            || st.size > zip_uint64_t(std::numeric_limits<qint64>::max() / 2))
            return fallito(QStringLiteral("L'archivio è danneggiato: dimensione di '%1' non valida.").arg(nome));
        daPrendere.push_back({i, nome, qint64(st.size)});
        totale += qint64(st.size);
    }

    // Refused before anything is written: the disk must hold every entry taken.
    const qint64 liberi = spazioLibero(destinazione, CartellaDiDestinazione);
    // With 100 MB free, 84 MB is the most that is accepted. The message shows the free space
    // without subtracting the reserve.
    if (totale > liberi - RiservaDisco)
        return fallito(QStringLiteral("Spazio su disco insufficiente per estrarre l'archivio: servono %1 MB, "
                                      "nella cartella '%2' ne sono liberi %3.")
                           .arg(megabyte(totale), PercorsoDiDestinazione, megabyte(std::max<qint64>(liberi, 0))));

    // Holds the temporary files until all are complete; a return before the renaming drops them.
    std::vector<FileInAttesa> presi;
    for (const VoceDaPrendere& v : daPrendere) {
        auto file = CartellaDiDestinazione ? std::make_unique<FileSostitutivo>(CartellaDiDestinazione->cartella,
                                                                               QFile::encodeName(v.nome),
                                                                               CartellaDiDestinazione->diGruppo)
                                           : std::make_unique<FileSostitutivo>(destinazione.filePath(v.nome));
        if (!file->apri())
            return fallito(QStringLiteral("Impossibile scrivere nella cartella '%1'.").arg(PercorsoDiDestinazione));
        const QString motivo = copiaVoce(archivio.get(), v, *file);
        if (!motivo.isEmpty())
            return fallito(QStringLiteral("Impossibile estrarre '%1': %2.").arg(v.nome, motivo));
        presi.push_back({v.nome, std::move(file)});
    }

    // The files are renamed one by one, so if the third fails the first two stay in place, listed
    // in estratti_ and, with a held folder, in tenuti_.
    for (FileInAttesa& p : presi) {
        const int fd = p.file->confermaTenendo();
        if (fd < 0)
            return fallito(QStringLiteral("Impossibile scrivere il file '%1'.").arg(destinazione.filePath(p.nome)));
        // confermaTenendo leaves the descriptor to this method, which must either keep it for the
        // caller or close it.
        if (CartellaDiDestinazione)
            tenuti_.insert(p.nome, fd);
        else
            ::close(fd);
        estratti_ << p.nome;
    }
    return true;
}
