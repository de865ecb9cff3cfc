#include "clsFileINI.h"

#include "FileSostitutivo.h"
#include "LetturaLimitata.h"
#include "TestoWin1252.h"

#include <QDir>
#include <QList>

#include <mutex>
#include <optional>

namespace {

// Windows' profile functions hand back at most 254 characters of a value.
constexpr qsizetype LunghezzaMassimaValore = 254;

QString& cartellaINI()
{
    static QString cartella;
    return cartella;
}

// The INI is asked for a value at every step, and on a network share each walk to it is
// a round trip per folder: the file last read is kept, and read again only once it has
// changed (LetturaLimitata::FileTenuto), whoever changed it.
struct Letto {
    QString percorso;
    LetturaLimitata::FileTenuto file;
};

std::mutex guardiaLetto;

Letto& letto()
{
    static Letto ultimo;
    return ultimo;
}

LetturaLimitata::Lettura leggi(const QString& percorso)
{
    const QString assoluto = QDir::current().absoluteFilePath(percorso);
    const std::lock_guard<std::mutex> chiuso(guardiaLetto);
    if (letto().percorso != assoluto || letto().file.cambiato())
        letto() = Letto{assoluto, LetturaLimitata::FileTenuto(percorso, LetturaLimitata::MassimoINI)};
    return letto().file.lettura();
}

// The file kept is let go before a new one takes its name: a network file system keeps
// a replaced file that is still open under a hidden name of its own (.nfs*,
// .fuse_hidden*) in the program folder, which could then never be removed.
void lasciaLetto()
{
    const std::lock_guard<std::mutex> chiuso(guardiaLetto);
    letto() = Letto{};
}

// The lines of the file as bytes, without their CR LF or LF; an empty list when the
// file is missing, nothing when it exists but cannot be read (LetturaLimitata: also a
// pipe, a device, a folder or a file far larger than any INI). Lines are kept as bytes
// so that a write gives back every line it does not touch exactly as it was. In a
// shared folder a link at its name cannot be read: what it leads to (a private file of
// the user) would be rewritten at the INI's name, open to the group.
std::optional<QList<QByteArray>> leggiRighe(const QString& percorso)
{
    const LetturaLimitata::Lettura lettura = leggi(percorso);
    if (lettura.esito == LetturaLimitata::Esito::Mancante)
        return QList<QByteArray>();
    if (!lettura.letta())
        return std::nullopt;
    QList<QByteArray> righe = lettura.byte.split('\n');
    if (righe.last().isEmpty())
        righe.removeLast();
    for (QByteArray& riga : righe) {
        if (riga.endsWith('\r'))
            riga.chop(1);
    }
    return righe;
}

bool scriviRighe(const QString& percorso, const QList<QByteArray>& righe)
{
    QByteArray byte;
    for (const QByteArray& riga : righe)
        byte.append(riga).append("\r\n");
    lasciaLetto();
    return ScriviSostituendo(percorso, byte);
}

bool stessoNome(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool vuota(const QByteArray& riga)
{
    return riga.trimmed().isEmpty();
}

// "[name]", with blanks allowed around the brackets and the name.
bool eSezione(const QByteArray& riga, QString* nome = nullptr)
{
    const QByteArray testo = riga.trimmed();
    const qsizetype chiusa = testo.indexOf(']');
    if (!testo.startsWith('[') || chiusa < 0)
        return false;
    if (nome)
        *nome = Win1252::decodifica(testo.mid(1, chiusa - 1).trimmed());
    return true;
}

// "key=value"; the key as written in the file and the value, blanks around both removed.
bool eChiave(const QByteArray& riga, QByteArray& chiave, QByteArray& valore)
{
    const QByteArray testo = riga.trimmed();
    const qsizetype uguale = testo.indexOf('=');
    if (testo.startsWith(';') || uguale < 0)
        return false;
    chiave = testo.left(uguale).trimmed();
    valore = testo.mid(uguale + 1).trimmed();
    return !chiave.isEmpty();
}

// Where a section and a key are in the lines; -1 when missing. `fineSezione` is the
// line after the section's last non-blank line: where a new key goes. `nomeChiave`
// is the key as the file spells it.
struct Posizione {
    qsizetype sezione = -1;
    qsizetype chiave = -1;
    qsizetype fineSezione = -1;
    QByteArray nomeChiave;
    QByteArray valore;
};

// Like Windows, only the first section of a given name counts.
qsizetype trovaSezione(const QList<QByteArray>& righe, const QString& sezione)
{
    QString nome;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (eSezione(righe[i], &nome) && stessoNome(nome, sezione))
            return i;
    }
    return -1;
}

Posizione trova(const QList<QByteArray>& righe, const QString& sezione, const QString& chiave)
{
    Posizione pos;
    pos.sezione = trovaSezione(righe, sezione);
    if (pos.sezione < 0)
        return pos;
    pos.fineSezione = pos.sezione + 1;
    QByteArray nomeChiave, valore;
    for (qsizetype i = pos.sezione + 1; i < righe.size() && !eSezione(righe[i]); ++i) {
        if (vuota(righe[i]))
            continue;
        pos.fineSezione = i + 1;
        if (pos.chiave < 0 && eChiave(righe[i], nomeChiave, valore)
            && stessoNome(Win1252::decodifica(nomeChiave), chiave)) {
            pos.chiave = i;
            pos.nomeChiave = nomeChiave;
            pos.valore = valore;
        }
    }
    return pos;
}

// A text that would break the line structure of the file cannot be written: a line
// break would inject lines, "=" in a key or "]" in a section would change their names.
bool scrivibile(const QString& sezione, const QString& chiave, const QString& valore)
{
    const auto haAcapo = [](const QString& s) { return s.contains('\r') || s.contains('\n'); };
    return !sezione.trimmed().isEmpty() && !chiave.trimmed().isEmpty()
        && !haAcapo(sezione) && !haAcapo(chiave) && !haAcapo(valore)
        && !sezione.contains(']') && !chiave.contains('=');
}

// As the Windows profile functions give it: a value in double quotes without them.
QByteArray senzaVirgolette(const QByteArray& valore)
{
    if (valore.size() >= 2 && valore.startsWith('"') && valore.endsWith('"'))
        return valore.mid(1, valore.size() - 2);
    return valore;
}

// The key's whole value as a reader gets it, before the cut to 254 characters.
QString valoreLetto(const Posizione& pos)
{
    return Win1252::decodifica(senzaVirgolette(pos.valore));
}

QString cartellaDavanti()
{
    const QString cartella = cartellaINI().isEmpty() ? QDir::currentPath() : cartellaINI();
    return cartella.endsWith('/') ? cartella : cartella + '/';
}

} // namespace

void ImpostaCartellaINI(const QString& cartella)
{
    cartellaINI() = cartella;
}

void clsFileINI::setNomeFile(const QString& nome)
{
    nomeFile_ = nome;
    if (!nomeFile_.contains('.'))
        nomeFile_ += QStringLiteral(".ini");
    if (!nomeFile_.contains('\\') && !nomeFile_.contains('/'))
        nomeFile_.prepend(cartellaDavanti());
}

QString clsFileINI::Leggi(const QString& strChiave, const QString& strDefault) const
{
    const Posizione pos = trova(leggiRighe(nomeFile_).value_or(QList<QByteArray>()), sezione_, strChiave);
    const QString valore = pos.chiave >= 0 ? valoreLetto(pos) : strDefault;
    return valore.left(LunghezzaMassimaValore);
}

bool clsFileINI::Presente() const
{
    return leggi(nomeFile_).esito != LetturaLimitata::Esito::Mancante;
}

bool clsFileINI::Leggibile() const
{
    return leggiRighe(nomeFile_).has_value();
}

int clsFileINI::Scrivi(const QString& strChiave, const QString& strValore)
{
    if (!scrivibile(sezione_, strChiave, strValore))
        return 0;
    std::optional<QList<QByteArray>> lette = leggiRighe(nomeFile_);
    if (!lette)
        return 0;
    QList<QByteArray>& righe = *lette;
    const Posizione pos = trova(righe, sezione_, strChiave);
    // The INI may lie on a network share, where each write waits for the disk: a value
    // that already reads as the one asked for is not written again.
    if (pos.chiave >= 0 && valoreLetto(pos) == strValore)
        return 1;
    const QByteArray valore = '=' + Win1252::codifica(strValore);
    if (pos.chiave >= 0) {
        righe[pos.chiave] = pos.nomeChiave + valore;
    } else if (pos.sezione >= 0) {
        righe.insert(pos.fineSezione, Win1252::codifica(strChiave) + valore);
    } else {
        if (!righe.isEmpty() && !vuota(righe.last()))
            righe.append(QByteArray());
        righe.append('[' + Win1252::codifica(sezione_) + ']');
        righe.append(Win1252::codifica(strChiave) + valore);
    }
    return scriviRighe(nomeFile_, righe) ? 1 : 0;
}
