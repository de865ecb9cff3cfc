#include "Collocazione.h"

#include "AccessoInstallazione.h"
#include "ScritturaDiAltri.h"
#include "StessoFile.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<quint64> cammini{0};

// As the system bounds a chain of links.
constexpr int MassimoCollegamenti = 40;
// A folder is opened to read, as the folder that holds the name must be; one on the way
// that this account may search but not read is only passed through, as for any path
// the system resolves.
constexpr int ModoCartella = O_RDONLY | O_DIRECTORY;
constexpr int ModoPassaggio = O_PATH | O_DIRECTORY;

// A folder the walk reached, held.
struct Tappa {
    CartellaAperta cartella;
    struct stat st{};
    bool salda = false; // no other account can put another folder in its place or change it
    bool nelProgramma = false;
    bool soloPassaggio = false; // held without reading (O_PATH)
};

// The same folder held once more, with what was judged of it.
Tappa copiaDi(const Tappa& tappa)
{
    Tappa copia;
    copia.cartella = CartellaAperta(::fcntl(tappa.cartella.fd(), F_DUPFD_CLOEXEC, 0));
    copia.st = tappa.st;
    copia.salda = tappa.salda;
    copia.nelProgramma = tappa.nelProgramma;
    copia.soloPassaggio = tappa.soloPassaggio;
    return copia;
}

// The folders kept while an UnCamminoPerCartella lives, by the path that reached them
// and the program folder they were judged against.
struct Tenuta {
    QByteArray cartella;
    std::optional<struct stat> programma;
    Tappa tappa;
};
thread_local int ambitiAperti = 0;
thread_local std::vector<Tenuta> tenute;

bool stessoProgramma(const std::optional<struct stat>& a, const std::optional<struct stat>& b)
{
    return a.has_value() == b.has_value() && (!a || StessoFile(*a, *b));
}

// An item no other account can change: this account's, or, outside the program folder,
// root's.
bool fidato(const struct stat& st, uid_t io, bool nelProgramma)
{
    return st.st_uid == io || (!nelProgramma && st.st_uid == 0);
}

// No other account can put anything else at the name in the folder, nor change what
// stands there (`voce`, none when nothing does; `voceNelProgramma` when it lies in the
// program folder, as the program folder itself does).
bool saldaIn(const Tappa& cartella, const struct stat* voce, uid_t io, bool voceNelProgramma)
{
    if (!cartella.salda || (cartella.nelProgramma && AccessoInstallazione::InstallazioneDiGruppo()))
        return false;
    if (voce && !fidato(*voce, io, voceNelProgramma))
        return false;
    const bool chiusa = SoloIlProprietarioScrive(cartella.st.st_mode);
    const bool appiccicosa = (cartella.st.st_mode & S_ISVTX) != 0 && !cartella.nelProgramma && voce;
    return chiusa || appiccicosa;
}

// The path as given, made absolute from the folder the process works in; "." and ".."
// are left to the walk, which takes them in the folders it really reached.
QByteArray assoluto(const QString& percorso)
{
    const QByteArray p = QFile::encodeName(percorso);
    return p.startsWith('/') ? p : QFile::encodeName(QDir::currentPath()) + '/' + p;
}

// The last name of a link's target, taken off the parts still to walk ("." when the
// target is the root itself).
QByteArray togliNome(std::deque<QByteArray>& resto)
{
    while (!resto.empty() && resto.back().isEmpty())
        resto.pop_back();
    if (resto.empty())
        return QByteArrayLiteral(".");
    QByteArray nome = resto.back();
    resto.pop_back();
    return nome;
}

class Cammino {
public:
    explicit Cammino(const std::optional<struct stat>& programma) : programma_(programma) {}

    // Walks the folders of the absolute path down to its name; false with errno set.
    bool percorri(const QByteArray& percorso, AlNome alNome);
    // The same from the folder kept for the path's folder, when one is and no link at the
    // name needs to be followed.
    bool daTenuta(const QByteArray& percorso, AlNome alNome);
    // Keeps the folder reached, when the path led to it without a link.
    void tieni(const QByteArray& percorso) const;
    Collocazione esito();
    // What stands at the name reached, not followed.
    bool voceAlNome(struct stat& st) const;

private:
    const Tappa& qui() const { return tappe_.back(); }
    bool voceSalda(const struct stat* voce, bool voceNelProgramma) const;
    bool apri(Tappa& tappa, int cartella, const QByteArray& nome) const;
    bool daRadice();
    bool nomeGiudicato(AlNome alNome);
    bool entra(const QByteArray& parte);
    bool segui(const QByteArray& nome);

    const uid_t io_ = ::geteuid();
    std::optional<struct stat> programma_;
    std::vector<Tappa> tappe_;
    std::deque<QByteArray> resto_;
    QByteArray nome_;
    bool fidata_ = false;
    int salti_ = 0;
};

// At a name of the folder reached.
bool Cammino::voceSalda(const struct stat* voce, bool voceNelProgramma) const
{
    return saldaIn(qui(), voce, io_, voceNelProgramma);
}

// The folder at the name, never through a link there, with what it is.
bool Cammino::apri(Tappa& tappa, int cartella, const QByteArray& nome) const
{
    tappa.cartella = CartellaAperta(ApriNellaCartella(cartella, nome, ModoCartella));
    if (!tappa.cartella.valida() && errno == EACCES) {
        tappa.cartella = CartellaAperta(ApriNellaCartella(cartella, nome, ModoPassaggio));
        tappa.soloPassaggio = true;
    }
    if (!tappa.cartella.valida() || ::fstat(tappa.cartella.fd(), &tappa.st) != 0)
        return false;
    tappa.nelProgramma = programma_ && StessoFile(tappa.st, *programma_);
    return true;
}

bool Cammino::daRadice()
{
    Tappa radice;
    if (!apri(radice, AT_FDCWD, "/"))
        return false;
    radice.salda = fidato(radice.st, io_, radice.nelProgramma);
    tappe_.clear();
    tappe_.push_back(std::move(radice));
    return true;
}

bool Cammino::percorri(const QByteArray& percorso, AlNome alNome)
{
    const qsizetype barra = percorso.lastIndexOf('/');
    const QByteArrayList cartelle = percorso.left(barra).split('/');
    resto_.assign(cartelle.cbegin(), cartelle.cend());
    nome_ = percorso.mid(barra + 1);
    salti_ = 0;
    ++cammini;
    if (!daRadice())
        return false;
    for (;;) {
        while (!resto_.empty()) {
            const QByteArray parte = resto_.front();
            resto_.pop_front();
            if (!entra(parte))
                return false;
        }
        if (nomeGiudicato(alNome))
            return true;
        if (!segui(nome_))
            return false;
        nome_ = togliNome(resto_);
    }
}

// What stands at the name in the folder reached is judged; false when it is a link to
// follow.
bool Cammino::nomeGiudicato(AlNome alNome)
{
    struct stat st{};
    const bool presente = voceAlNome(st);
    const bool programma = presente && programma_ && StessoFile(st, *programma_);
    fidata_ = voceSalda(presente ? &st : nullptr, qui().nelProgramma || programma);
    return alNome == AlNome::Lasciato || !presente || !S_ISLNK(st.st_mode) || !fidata_;
}

bool Cammino::daTenuta(const QByteArray& percorso, AlNome alNome)
{
    const qsizetype barra = percorso.lastIndexOf('/');
    const QByteArray cartella = percorso.left(barra);
    for (const Tenuta& t : tenute) {
        if (t.cartella != cartella || !stessoProgramma(t.programma, programma_))
            continue;
        tappe_.clear();
        tappe_.push_back(copiaDi(t.tappa));
        if (!qui().cartella.valida())
            return false;
        resto_.clear();
        nome_ = percorso.mid(barra + 1);
        salti_ = 0;
        return nomeGiudicato(alNome);
    }
    return false;
}

void Cammino::tieni(const QByteArray& percorso) const
{
    const QByteArray cartella = percorso.left(percorso.lastIndexOf('/'));
    if (ambitiAperti == 0 || salti_ > 0)
        return;
    for (const Tenuta& t : tenute)
        if (t.cartella == cartella && stessoProgramma(t.programma, programma_))
            return;
    tenute.push_back(Tenuta{cartella, programma_, copiaDi(qui())});
}

// A folder on the way, or a link there that may be followed; "." and ".." as the system
// takes them, in the folders really reached.
bool Cammino::entra(const QByteArray& parte)
{
    if (parte.isEmpty() || parte == ".")
        return true;
    if (parte == "..") {
        if (tappe_.size() > 1)
            tappe_.pop_back();
        return true;
    }
    Tappa tappa;
    if (apri(tappa, qui().cartella.fd(), parte)) {
        tappa.nelProgramma = tappa.nelProgramma || qui().nelProgramma;
        tappa.salda = voceSalda(&tappa.st, tappa.nelProgramma);
        tappe_.push_back(std::move(tappa));
        return true;
    }
    if (tappa.cartella.valida() || (errno != ENOTDIR && errno != ELOOP))
        return false;
    struct stat st{};
    if (::fstatat(qui().cartella.fd(), parte.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
    return S_ISLNK(st.st_mode) && voceSalda(&st, qui().nelProgramma) && segui(parte);
}

// The link's target takes its place among the parts still to walk: from the root when
// it is absolute, else from the folder that holds the link.
bool Cammino::segui(const QByteArray& nome)
{
    if (++salti_ > MassimoCollegamenti) {
        errno = ELOOP;
        return false;
    }
    char bersaglio[PATH_MAX];
    const ssize_t n = ::readlinkat(qui().cartella.fd(), nome.constData(), bersaglio, sizeof bersaglio);
    if (n < 0)
        return false;
    if (size_t(n) == sizeof bersaglio) {
        errno = ENAMETOOLONG;
        return false;
    }
    const QByteArray destinazione(bersaglio, n);
    if (destinazione.startsWith('/'))
        tappe_.erase(tappe_.begin() + 1, tappe_.end());
    const QByteArrayList parti = destinazione.split('/');
    resto_.insert(resto_.begin(), parti.cbegin(), parti.cend());
    return true;
}

bool Cammino::voceAlNome(struct stat& st) const
{
    return ::fstatat(qui().cartella.fd(), nome_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The folder reached, held to read (as itself, "." of the folder held, when it was
// only passed through).
Collocazione Cammino::esito()
{
    Collocazione c;
    Tappa& qui = tappe_.back();
    c.cartella = qui.soloPassaggio ? CartellaAperta(ApriNellaCartella(qui.cartella.fd(), ".", ModoCartella))
                                   : std::move(qui.cartella);
    c.nome = nome_;
    c.fidata = fidata_;
    c.nelProgramma = qui.nelProgramma;
    c.perCollegamento = salti_ > 0;
    return c;
}

Collocazione cammina(const QString& percorso, AlNome alNome, const std::optional<struct stat>& programma)
{
    int errore = 0;
    {
        const QByteArray scritto = assoluto(percorso);
        Cammino cammino(programma);
        if (ambitiAperti > 0 && cammino.daTenuta(scritto, alNome))
            return cammino.esito();
        if (cammino.percorri(scritto, alNome)) {
            cammino.tieni(scritto);
            return cammino.esito();
        }
        errore = errno;
    }
    // Closing the folders held on the way leaves what the walk met to the caller.
    errno = errore;
    return Collocazione();
}

// The program folder on the disk, reached by the same rule (before it is known, nothing
// lies in it); none until it is set, or when it cannot be reached so. What a walk found
// is kept for the next ask while the path still leads to that folder, so that a name is
// not walked to twice.
std::optional<struct stat> identitaProgramma()
{
    struct Trovata {
        QString cartella;
        struct stat st;
    };
    thread_local std::optional<Trovata> trovata;
    QString cartella = AccessoInstallazione::CartellaCondivisa();
    while (cartella.size() > 1 && cartella.endsWith(u'/'))
        cartella.chop(1);
    if (cartella.isEmpty())
        return std::nullopt;
    struct stat ora{};
    if (trovata && trovata->cartella == cartella && ::stat(QFile::encodeName(cartella).constData(), &ora) == 0
        && StessoFile(ora, trovata->st))
        return trovata->st;
    trovata.reset();
    Cammino cammino(std::nullopt);
    if (!cammino.percorri(assoluto(cartella), AlNome::Seguito) || !cammino.voceAlNome(ora) || !S_ISDIR(ora.st_mode))
        return std::nullopt;
    trovata = Trovata{cartella, ora};
    return ora;
}

} // namespace

Collocazione Colloca(const QString& percorso, AlNome alNome)
{
    return cammina(percorso, alNome, identitaProgramma());
}

UnCamminoPerCartella::UnCamminoPerCartella()
{
    ++ambitiAperti;
}

UnCamminoPerCartella::~UnCamminoPerCartella()
{
    if (--ambitiAperti == 0)
        tenute.clear();
}

quint64 CamminiEseguiti()
{
    return cammini;
}
