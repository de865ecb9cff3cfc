#include "ChiaveBaseDati.h"

#include "AccessoInstallazione.h"
#include "BloccoBaseDati.h"
#include "CartellaAperta.h"
#include "Collocazione.h"
#include "ErroreVB.h"
#include "FileSostitutivo.h"
#include "LetturaLimitata.h"
#include "ScritturaDiAltri.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t SoloProprietario = S_IRUSR | S_IWUSR;

mode_t modoPer(FileBaseDati tipo, bool diGruppo)
{
    if (!diGruppo)
        return SoloProprietario;
    return tipo == FileBaseDati::Chiave ? SoloProprietario | S_IRGRP : SoloProprietario | S_IRGRP | S_IWGRP;
}

// Who the database's files are for: the owner alone, or also the group of the folder
// that really holds the database.
struct Destinatari {
    bool diGruppo = false;
    gid_t gruppo = gid_t(-1);
};

// The group's only on a Multiutenza installation whose database really lies in the
// program folder or in a folder its group (or others) may write, where the other
// workstations can use it: a folder only this account writes (another installation of
// the user that the INI names) keeps the database the owner's, and no other account
// loses anything, as none could write beside it.
Destinatari destinatari(const QString& percorsoDB, bool multiutenza)
{
    Destinatari d;
    if (!multiutenza)
        return d;
    const Collocazione dove = Colloca(percorsoDB, AlNome::Seguito);
    struct stat cartella{};
    if (!dove.valida() || ::fstat(dove.cartella.fd(), &cartella) != 0)
        return d;
    d.diGruppo = dove.nelProgramma || !SoloIlProprietarioScrive(cartella.st_mode);
    d.gruppo = cartella.st_gid;
    return d;
}

// For a new file of the database (a lock file, a copy of the key, a database about to
// take its place): as the installation's type and the database's folder say, never
// wider than the installation's own key file when one stands at its name, so that a copy
// of the key never reaches more than the key. A link there, which any account of the
// group may have put, tells nothing of it.
Destinatari destinatariDiNuovoFile(const QString& percorsoDB)
{
    Destinatari d = destinatari(percorsoDB, AccessoInstallazione::InstallazioneDiGruppo());
    const int fd = AccessoInstallazione::ApriVoce(PercorsoFileChiave(percorsoDB), AlNome::Seguito);
    struct stat st{};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IRGRP) == 0)
        d.diGruppo = false;
    if (fd >= 0)
        ::close(fd);
    return d;
}

enum class Accesso {
    Dato,      // the file has the access of its kind now
    Lasciato,  // not a regular file of this account, or the access could not be set
    Rifiutato, // a file of this account with another name: its access is never changed
};

// The group goes first: between the two steps the file is never open to a group it
// should not reach. The file is changed by its own descriptor, only when it is a
// regular file of this account with no other name: a link another account put at its
// name is never followed, and a second name that another account gave a private file
// of the user (where the system lets one account link another's file) never opens that
// file to the group.
Accesso applicaAccesso(int fd, FileBaseDati tipo, const Destinatari& d)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return Accesso::Lasciato;
    const mode_t modo = modoPer(tipo, d.diGruppo);
    const gid_t gruppo = d.diGruppo ? d.gruppo : st.st_gid;
    if ((st.st_mode & 07777) == modo && st.st_gid == gruppo)
        return Accesso::Dato;
    if (!VoceDiQuestoAccount(st))
        return Accesso::Rifiutato;
    const bool dato = (!d.diGruppo || ::fchown(fd, uid_t(-1), gruppo) == 0) && ::fchmod(fd, modo) == 0;
    return dato ? Accesso::Dato : Accesso::Lasciato;
}

Accesso applicaAccesso(const QString& file, FileBaseDati tipo, const Destinatari& d)
{
    const int fd = AccessoInstallazione::ApriVoce(file);
    if (fd < 0)
        return Accesso::Lasciato;
    const Accesso esito = applicaAccesso(fd, tipo, d);
    ::close(fd);
    return esito;
}

// The key is written as FileSostitutivo writes a file, with `modo` from its creation,
// and takes the key file's name only while the new file's own name still leads to it.
void scriviChiave(const CartellaAperta& cartella, const QByteArray& nome, bool diGruppo, mode_t modo,
                  const QByteArray& chiave)
{
    FileSostitutivo f(cartella, nome, diGruppo);
    if (!f.apri(modo) || !f.scrivi(chiave + "\n") || !f.conferma())
        throw ErroreVB(ErrBaseDati, QStringLiteral("Impossibile scrivere la chiave della base dati '%1'.")
                                        .arg(QFile::decodeName(nome)));
}

// For the key file at `percorsoChiave`: the folder that really holds it, the user's own
// link at its name followed.
Collocazione collocaChiave(const QString& percorsoChiave)
{
    return Colloca(percorsoChiave, AlNome::Seguito);
}

// The key a key file holds, when it holds one as CreaChiaveDB writes them.
QByteArray chiaveValida(const LetturaLimitata::Lettura& lettura, const QString& nomeFile)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9a-fA-F]{64}$"));
    const QByteArray chiave = lettura.byte.trimmed();
    if (!forma.match(QString::fromLatin1(chiave)).hasMatch())
        throw ErroreVB(ErrBaseDati,
                       QStringLiteral("Il file '%1' non contiene una chiave della base dati valida.").arg(nomeFile));
    return chiave;
}

} // namespace

QString PercorsoFileChiave(const QString& percorsoDB)
{
    const QFileInfo fi(percorsoDB);
    return fi.path() + "/" + fi.completeBaseName() + ".key";
}

QByteArray LeggiChiaveDB(const QString& percorsoDB)
{
    const QString percorso = PercorsoFileChiave(percorsoDB);
    const LetturaLimitata::Lettura lettura = LetturaLimitata::Leggi(percorso, LetturaLimitata::MassimoChiave);
    if (!lettura.letta())
        throw ErroreVB(ErrBaseDati, QStringLiteral("Impossibile leggere la chiave della base dati '%1'.")
                                        .arg(QFileInfo(percorso).fileName()));
    return lettura.byte.trimmed();
}

QByteArray LeggiFileChiave(const QString& percorsoChiave)
{
    return chiaveValida(LetturaLimitata::Leggi(percorsoChiave, LetturaLimitata::MassimoChiave),
                        QFileInfo(percorsoChiave).fileName());
}

QByteArray LeggiFileChiave(int fd, const QString& nome)
{
    return chiaveValida(LetturaLimitata::LeggiTenuto(fd, LetturaLimitata::MassimoChiave), nome);
}

// SQLCipher takes the hex as the raw key ("x'...'"), so no key derivation is needed at
// every opening.
QByteArray CreaChiaveDB(const QString& percorsoDB)
{
    QByteArray casuali(32, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(casuali.data()), casuali.size() / 4);
    const QByteArray chiave = casuali.toHex();
    const Collocazione dove = collocaChiave(PercorsoFileChiave(percorsoDB));
    scriviChiave(dove.cartella, dove.nome, false, SoloProprietario, chiave);
    return chiave;
}

void ScriviFileChiave(const QString& percorsoChiave, const QByteArray& chiave, const QString& percorsoDB)
{
    const Collocazione dove = collocaChiave(percorsoChiave);
    ScriviFileChiave(dove.cartella, dove.nome, chiave, percorsoDB);
}

void ScriviFileChiave(const CartellaAperta& cartella, const QByteArray& nome, const QByteArray& chiave,
                      const QString& percorsoDB)
{
    const Destinatari d = destinatariDiNuovoFile(percorsoDB);
    scriviChiave(cartella, nome, d.diGruppo, modoPer(FileBaseDati::Chiave, d.diGruppo), chiave);
}

void ImpostaAccessoFileBaseDati(const QString& percorsoDB, bool multiutenza)
{
    const struct {
        QString file;
        FileBaseDati tipo;
    } files[] = {
        {percorsoDB, FileBaseDati::Dati},
        {PercorsoFileBlocco(percorsoDB), FileBaseDati::Blocco},
        {PercorsoFileChiave(percorsoDB), FileBaseDati::Chiave},
    };
    const Destinatari d = destinatari(percorsoDB, multiutenza);
    for (const auto& f : files) {
        if (f.tipo == FileBaseDati::Dati && !multiutenza)
            continue;
        if (applicaAccesso(f.file, f.tipo, d) == Accesso::Rifiutato)
            throw ErroreVB(ErrAccessoFile,
                           QStringLiteral("Il file '%1' ha più di un nome: il programma non ne cambia l'accesso.")
                               .arg(QFileInfo(f.file).fileName()));
    }
}

bool DaiAccessoComeBaseDati(int fd, FileBaseDati tipo, const QString& percorsoDB)
{
    return applicaAccesso(fd, tipo, destinatariDiNuovoFile(percorsoDB)) == Accesso::Dato;
}
