/*
 * Resolves program paths, reads text files and fields strictly, and moves files without losing
 * them. Failures are raised as ErroreVB with standard error numbers, so callers need not test
 * results. The line readers all go through RigheDelFile, and both forms of SpostaFile share one
 * routine in two passes, first the copies and then the removal of the sources.
 */
#include "FileTesto.h"

#include "CartellaOErrore.h"
#include "Collocazione.h"
#include "FileSostitutivo.h"
#include "NumeriItaliani.h"
#include "ScarichiSuDisco.h"
#include "Stato.h"
#include "TestoWin1252.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

constexpr QChar kSpazio = u' ';
constexpr QChar kFineRigaCorpo = u'\n';
const QString kCartellaArchivio = QStringLiteral("Car/");

bool stessoFile(const QFileInfo& a, const QFileInfo& b)
{
    // The canonical path resolves links, so two spellings of one file compare equal. It is empty
    // for a missing file, hence the existence tests: without them two missing files would count as
    // the same.
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

// The target's folder, made or taken as the installation makes it, and held: the copy is
// written relative to it.
CartellaTenuta cartellaDiDestinazione(const QString& cartella)
{
    return TenutaOErrore(TieniCartellaDelProgramma(cartella), cartella, ErrPercorsoNonTrovato);
}

// The copy of a move, when there is one to make (false: no source, or the target is the
// source itself).
bool copiaPerSpostare(const Spostamento& s)
{
    const QFileInfo da(s.sorgente);
    const QFileInfo a(s.destinazione);
    // Were a file copied onto itself, the second pass of SpostaFile would then remove the only
    // copy.
    if (!da.isFile() || stessoFile(da, a))
        return false;
    const CartellaTenuta cartella = cartellaDiDestinazione(a.absolutePath());
    // A link at the target's name is replaced, not written through.
    if (!CopiaSostituendo(s.sorgente, cartella.cartella, QFile::encodeName(a.fileName()), cartella.diGruppo))
        throw ErroreStandard(ErrAccessoFile, s.destinazione);
    return true;
}

} // namespace

QString PercorsoNelProgramma(const QString& nome)
{
    // The name is joined with no separator, so CartellaProgramma must end with a slash.
    return nome.contains(u'/') ? nome : Stato::CartellaProgramma + nome;
}

QString PercorsoInArchivio(const QString& nome)
{
    return Stato::CartellaProgramma + kCartellaArchivio + nome;
}

bool RigaSenzaRecord(const QString& riga)
{
    return riga.trimmed().isEmpty();
}

double NumeroStretto(const QString& campo)
{
    const std::optional<double> valore = NumeriIt::Leggi(campo);
    if (!valore)
        throw ErroreStandard(ErrTipoNonCorrispondente);
    return *valore;
}

qint32 InteroLungo(double valore)
{
    const std::optional<std::int64_t> intero = NumeriIt::CLngSicuro(valore);
    if (!intero)
        throw ErroreStandard(ErrOverflow);
    return qint32(*intero);
}

QString TogliSpazi(const QString& testo)
{
    // A text of spaces only brings inizio up to fine, the second loop does not run, and the result
    // is empty. Tabs are kept, unlike in RigaSenzaRecord.
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo[inizio] == kSpazio)
        ++inizio;
    while (fine > inizio && testo[fine - 1] == kSpazio)
        --fine;
    return testo.mid(inizio, fine - inizio);
}

QStringList RigheDelFile(const QString& percorso)
{
    if (!QFileInfo::exists(percorso))
        throw ErroreStandard(ErrFileNonTrovato);
    bool letto = false;
    QStringList righe = LeggiRigheFile(percorso, &letto);
    if (!letto)
        throw ErroreStandard(ErrAccessoFile, percorso);
    return righe;
}

bool FileVuoto(const QString& percorso)
{
    // Testing isFile first makes a missing file count as empty instead of raising error 53 in
    // RigheDelFile; a folder counts as empty too.
    return !QFileInfo(percorso).isFile() || !FileNonVuoto(percorso);
}

bool FileNonVuoto(const QString& percorso)
{
    return !RigheDelFile(percorso).isEmpty();
}

void SpostaFile(const QString& sorgente, const QString& destinazione)
{
    SpostaFile(QList<Spostamento>{{sorgente, destinazione}}, DopoUnRifiuto::Fermati);
}

// Stopped at a source that cannot be removed, the later files keep their sources, whose
// copies are already in place.
void SpostaFile(const QList<Spostamento>& spostamenti, DopoUnRifiuto dopoUnRifiuto)
{
    const UnCamminoPerCartella cammino;
    std::optional<ErroreVB> errore;
    // Keeps the first failure only, so an error in copying outranks a later one in removing a
    // source.
    const auto ricorda = [&errore](const ErroreVB& e) {
        if (!errore)
            errore = e;
    };
    const bool fermati = dopoUnRifiuto == DopoUnRifiuto::Fermati;
    // The pointers refer to elements of spostamenti, which must stay unchanged until the second
    // pass ends.
    QList<const Spostamento*> copiati;
    {
        // The block ends the life of scarico before the second pass, which puts the flush of the
        // folders between the last copy and the first removal.
        UnoScaricoPerCartella scarico;
        for (const Spostamento& s : spostamenti) {
            try {
                if (copiaPerSpostare(s))
                    copiati << &s;
            } catch (const ErroreVB& e) {
                ricorda(e);
                if (fermati)
                    break;
            }
        }
    }
    // This pass also runs after a copy has failed under Fermati: the files copied before the
    // failure still lose their sources, which completes their moves. With three files and the
    // second refused, the first is moved and the other two stay.
    for (const Spostamento* s : std::as_const(copiati)) {
        if (!RimuoviNonCartella(s->sorgente)) {
            ricorda(ErroreStandard(ErrAccessoFile, s->sorgente));
            if (fermati)
                break;
        }
    }
    if (errore)
        throw *errore;
}

qsizetype ContaOccorrenze(const QString& testo, const QString& cerca, bool esatto)
{
    if (cerca.isEmpty())
        throw ErroreStandard(ErrArgomentoNonValido);
    // The count is made on the capitals, whose length can differ from the text's: "ß" becomes
    // "SS", so "ss" is found once in it.
    const QString dove = esatto ? testo : testo.toUpper();
    const QString cosa = esatto ? cerca : cerca.toUpper();
    qsizetype conta = 0;
    // The search resumes after the whole match, so "aa" in "aaaa" is found at 0 and 2 and counts
    // 2. An empty cosa would match without advancing, which is why it is refused above.
    for (qsizetype i = dove.indexOf(cosa); i >= 0; i = dove.indexOf(cosa, i + cosa.size()))
        ++conta;
    return conta;
}

QString LeggiFileTesto(const QString& nomeFile)
{
    // The name goes in as the caller gave it, not as the resolved path: "a.txt" with lines "x" and
    // "y" gives "a.txt", "x" and "y", each followed by a line feed.
    QString corpo = nomeFile + kFineRigaCorpo;
    for (const QString& riga : RigheDelFile(PercorsoNelProgramma(nomeFile)))
        corpo += riga + kFineRigaCorpo;
    return corpo;
}

QString DecodificaStringa(const QString& testo, std::uint8_t chiave)
{
    // The key works on the encoded bytes, not on the UTF-16 units of the QString. With key 0x20,
    // "A" (0x41) becomes "a" (0x61), and a second pass gives 0x41 again.
    QByteArray byte = Win1252::codifica(testo);
    for (char& b : byte)
        b = static_cast<char>(static_cast<std::uint8_t>(b) ^ chiave);
    return Win1252::decodifica(byte);
}
