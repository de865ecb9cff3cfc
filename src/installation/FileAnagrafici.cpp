/*
 * Locates, deletes and archives the four registry text files of the program folder. One table
 * pairs each text name with its archive name, and both the name list and the archiving walk it, so
 * they cover the same files in the same order. Nothing is cached: each check looks at the disk
 * again.
 */
#include "FileAnagrafici.h"

#include "CartellaAperta.h"
#include "FileTesto.h"
#include "Stato.h"

#include <QFileInfo>

const QString FileOperatori = QStringLiteral("oper.tx1");
const QString FileComponenti = QStringLiteral("compo.tx1");

namespace {

const QString FileSediOcc = QStringLiteral("sediocc.tx1");
const QString FileSediUtil = QStringLiteral("sediutil.tx1");
const QString CartellaScartati = QStringLiteral("BAD/");

struct FileArchiviato {
    const QString& nome;
    QString archivio;
};

// The names are held by reference, so the constants must stay defined above this table in this
// same file: within one file such objects are built in order.
const FileArchiviato FileArchiviati[] = {
    {FileOperatori, QStringLiteral("oper.car")},
    {FileComponenti, QStringLiteral("compo.car")},
    {FileSediOcc, QStringLiteral("sediocc.car")},
    {FileSediUtil, QStringLiteral("sediutil.car")},
};

QString percorsoArchivio(Archivio archivio, const QString& nome)
{
    // CartellaProgramma must end with a slash here, since the parts are simply joined.
    return archivio == Archivio::Caricati ? PercorsoInArchivio(nome)
                                          : Stato::CartellaProgramma + CartellaScartati + nome;
}

} // namespace

QStringList NomiFileAnagrafici()
{
    QStringList nomi;
    for (const FileArchiviato& f : FileArchiviati)
        nomi << f.nome;
    return nomi;
}

bool FileAnagraficoPresente(const QString& nome)
{
    return QFileInfo::exists(PercorsoNelProgramma(nome));
}

void EliminaFileAnagrafico(const QString& nome)
{
    const QString percorso = PercorsoNelProgramma(nome);
    // A file already gone counts as deleted.
    if (QFileInfo::exists(percorso) && !RimuoviNonCartella(percorso))
        throw ErroreStandard(ErrAccessoFile, percorso);
}

bool MancanoOperatoriOComponenti()
{
    return !FileAnagraficoPresente(FileOperatori) || !FileAnagraficoPresente(FileComponenti);
}

bool SediSpaiate()
{
    return FileAnagraficoPresente(FileSediOcc) != FileAnagraficoPresente(FileSediUtil);
}

void ArchiviaFileAnagrafici(Archivio archivio)
{
    QList<Spostamento> spostamenti;
    for (const FileArchiviato& f : FileArchiviati) {
        if (FileAnagraficoPresente(f.nome))
            spostamenti.append({PercorsoNelProgramma(f.nome), percorsoArchivio(archivio, f.archivio)});
    }
    SpostaFile(spostamenti, DopoUnRifiuto::Fermati);
}
