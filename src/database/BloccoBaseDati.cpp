#include "BloccoBaseDati.h"

#include "CartellaAperta.h"
#include "ChiaveBaseDati.h"
#include "Collocazione.h"
#include "ErroreVB.h"
#include "FileSostitutivo.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

// One open lock file of this process and the parties that share it; while any of
// them keeps it, it is in the register, where openings of its database find it.
struct BloccoBaseDati::Condiviso : std::enable_shared_from_this<Condiviso> {
    QString percorsoDB;
    QString chiave; // the lock file's absolute path: its key in the register
    Collocazione dove; // the lock file's folder, held, and its name there
    int fd = -1;
    int tipo = 0;   // the flock held: LOCK_SH, LOCK_EX, or 0
    int condivisi = 0;
    int esclusivi = 0;
    int custodi = 0;

    ~Condiviso();
    // Holds the lock in the strongest mode that its parties need; throws when another
    // holder prevents it.
    void adegua();
    // The lock file at the name, opened anew.
    void riapri();
    void aggiungi(ModoApertura modo, bool custode);
    void togli(ModoApertura modo, bool custode);
};

namespace {

// Its owner's alone until it is given the database's access.
constexpr mode_t PermessiNuovoBlocco = 0600;
// A lock taken on a file that no longer stands at the name is taken again on the file
// that does; a name that keeps changing is given up.
constexpr int TentativiBlocco = 3;

std::map<QString, std::weak_ptr<BloccoBaseDati::Condiviso>>& registro()
{
    static std::map<QString, std::weak_ptr<BloccoBaseDati::Condiviso>> r;
    return r;
}

QString chiaveRegistro(const QString& percorsoDB)
{
    return QDir::cleanPath(QFileInfo(PercorsoFileBlocco(percorsoDB)).absoluteFilePath());
}

[[noreturn]] void erroreBloccata(const QString& percorsoDB)
{
    throw ErroreVB(ErrBaseDatiBloccata,
                   QStringLiteral("Il file '%1' è già in uso esclusivo da un altro utente oppure "
                                  "è necessaria l'autorizzazione per visualizzarne i dati.")
                       .arg(percorsoDB));
}

// The lock file is the program's own file at its name (ApriOCreaFile): where another
// account may change names, a link, a pipe or a device put there is replaced by a new
// lock file, never followed, and a file with a second name, which may be a private file
// of the user, is refused. A new lock file takes the access of the database's files, so
// that the other accounts of a Multiutenza installation can open it too.
[[noreturn]] void erroreFileBlocco(const QString& percorsoDB)
{
    throw ErroreVB(ErrBaseDati,
                   QStringLiteral("Impossibile aprire il file di blocco della base dati '%1'.").arg(percorsoDB));
}

int apriFileBlocco(const Collocazione& dove, const QString& percorsoDB)
{
    bool fatto = false;
    const int fd = ApriOCreaFile(dove, O_RDWR, false, PermessiNuovoBlocco, &fatto);
    if (fd < 0 && errno == EMLINK)
        throw ErroreVB(ErrAccessoFile,
                       QStringLiteral("Il file '%1' ha più di un nome: il programma non lo usa come file di blocco.")
                           .arg(QFileInfo(PercorsoFileBlocco(percorsoDB)).fileName()));
    if (fd < 0)
        erroreFileBlocco(percorsoDB);
    if (fatto)
        DaiAccessoComeBaseDati(fd, FileBaseDati::Blocco, percorsoDB);
    return fd;
}

std::shared_ptr<BloccoBaseDati::Condiviso> custodito(const QString& chiave)
{
    const auto trovato = registro().find(chiave);
    return trovato == registro().end() ? nullptr : trovato->second.lock();
}

std::shared_ptr<BloccoBaseDati::Condiviso> nuovo(const QString& percorsoDB, const QString& chiave)
{
    auto c = std::make_shared<BloccoBaseDati::Condiviso>();
    c->percorsoDB = percorsoDB;
    c->chiave = chiave;
    c->dove = Colloca(PercorsoFileBlocco(percorsoDB), AlNome::Seguito);
    c->fd = apriFileBlocco(c->dove, percorsoDB);
    return c;
}

} // namespace

BloccoBaseDati::Condiviso::~Condiviso()
{
    ::close(fd);
}

// The lock counts only on the file the name leads to once it is held: a lock taken on a
// file that another workstation's removal of a link took from the name, or moved aside
// for an instant, excludes nobody who opens the name. The name is looked at again
// relative to the folder held, and the lock taken again on what stands there.
void BloccoBaseDati::Condiviso::adegua()
{
    const int voluto = esclusivi > 0 ? LOCK_EX : condivisi > 0 ? LOCK_SH : LOCK_UN;
    const int prima = tipo;
    for (int i = 0; voluto != tipo; ++i) {
        if (::flock(fd, voluto | LOCK_NB) != 0) {
            // A refused change may have let the old lock go: it is taken again when it can be.
            tipo = prima != 0 && ::flock(fd, prima | LOCK_NB) == 0 ? prima : 0;
            erroreBloccata(percorsoDB);
        }
        tipo = voluto == LOCK_UN ? 0 : voluto;
        if (tipo == 0 || StessaVoce(dove.cartella.fd(), dove.nome, fd))
            return;
        if (i + 1 == TentativiBlocco)
            erroreFileBlocco(percorsoDB);
        riapri();
    }
}

void BloccoBaseDati::Condiviso::riapri()
{
    ::close(fd);
    fd = -1;
    tipo = 0;
    fd = apriFileBlocco(dove, percorsoDB);
}

void BloccoBaseDati::Condiviso::aggiungi(ModoApertura modo, bool custode)
{
    int& conto = modo == ModoApertura::CondivisioneEsclusiva ? esclusivi : condivisi;
    ++conto;
    try {
        adegua();
    } catch (...) {
        --conto;
        throw;
    }
    if (custode && ++custodi == 1)
        registro()[chiave] = weak_from_this();
}

void BloccoBaseDati::Condiviso::togli(ModoApertura modo, bool custode)
{
    --(modo == ModoApertura::CondivisioneEsclusiva ? esclusivi : condivisi);
    if (custode && --custodi == 0) {
        const auto trovato = registro().find(chiave);
        if (trovato != registro().end() && trovato->second.lock().get() == this)
            registro().erase(trovato);
    }
    try {
        adegua();
    } catch (const ErroreVB&) {
        // Going to a weaker mode cannot meet another holder.
    }
}

QString PercorsoFileBlocco(const QString& percorsoDB)
{
    return percorsoDB + ".lck";
}

BloccoBaseDati::BloccoBaseDati(std::shared_ptr<Condiviso> condiviso, ModoApertura modo, bool custode)
    : c_(std::move(condiviso)), modo_(modo), custode_(custode)
{
    c_->aggiungi(modo_, custode_);
}

BloccoBaseDati BloccoBaseDati::Prendi(const QString& percorsoDB, ModoApertura modo)
{
    const QString chiave = chiaveRegistro(percorsoDB);
    auto c = custodito(chiave);
    return BloccoBaseDati(c ? c : nuovo(percorsoDB, chiave), modo, false);
}

BloccoBaseDati BloccoBaseDati::Custodisci(const QString& percorsoDB, ModoApertura modo)
{
    const QString chiave = chiaveRegistro(percorsoDB);
    auto c = custodito(chiave);
    return BloccoBaseDati(c ? c : nuovo(percorsoDB, chiave), modo, true);
}

BloccoBaseDati BloccoBaseDati::Custodia() const
{
    return BloccoBaseDati(c_, modo_, true);
}

BloccoBaseDati::BloccoBaseDati(BloccoBaseDati&& altro) noexcept
    : c_(std::move(altro.c_)), modo_(altro.modo_), custode_(altro.custode_)
{
}

BloccoBaseDati& BloccoBaseDati::operator=(BloccoBaseDati&& altro) noexcept
{
    if (this != &altro) {
        lascia();
        c_ = std::move(altro.c_);
        modo_ = altro.modo_;
        custode_ = altro.custode_;
    }
    return *this;
}

BloccoBaseDati::~BloccoBaseDati()
{
    lascia();
}

void BloccoBaseDati::lascia()
{
    if (c_)
        c_->togli(modo_, custode_);
    c_.reset();
}

void BloccoBaseDati::CambiaModo(ModoApertura modo)
{
    if (modo == modo_)
        return;
    c_->aggiungi(modo, false);
    c_->togli(modo_, false);
    modo_ = modo;
}
