#include "BaseDati.h"

#include "AccessoInstallazione.h"
#include "CartellaAperta.h"
#include "DataEnvironment.h"
#include "FileSostitutivo.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Stato.h"
#include "TestoWin1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

#include <optional>
#include <unistd.h>

namespace {

std::function<void()>& inizializzaRegistrata()
{
    static std::function<void()> f;
    return f;
}

ModoApertura modoInstallazione()
{
    return Stato::TipoInstallazione == QLatin1String("StandAlone") ? ModoApertura::CondivisioneEsclusiva
                                                                     : ModoApertura::LetturaScrittura;
}

bool multiutenza()
{
    return Stato::TipoInstallazione == QLatin1String("Multiutenza");
}

const QString TitoloCopia = QStringLiteral("Installazione/Aggiornamento Base Dati");

// After a failed copy the connection is opened again with its settings; the commands
// are re-bound by the closed-connection convention of their users.
void riapriSenzaRicollegare(const QString& percorso, ModoApertura modo)
{
    try {
        if (!CorsiDB().aperta())
            CorsiDB().Open(percorso, modo);
    } catch (const ErroreVB&) {
    }
}

// Every "End" closes the database cleanly first.
void registraChiusuraAllaFine()
{
    static const bool registrata = [] {
        Programma::allaFine([] { CorsiDB().Close(); });
        return true;
    }();
    (void)registrata;
}

bool recuperoDopoInterruzione(const ErroreVB& avviso)
{
    return avviso.Number() == SQLITE_NOTICE_RECOVER_ROLLBACK || avviso.Number() == SQLITE_NOTICE_RECOVER_WAL;
}

// A log that cannot be written must not stop the program.
void registraNelLog(const QString& testo)
{
    const QString riga =
        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - ") + testo;
    ScriviRigheFile(QDir(Stato::CartellaProgramma).filePath(QStringLiteral("BaseDati.log")), {riga}, true);
}

void registraRecupero(const ErroreVB& avviso)
{
    registraNelLog(QStringLiteral("Base dati riportata all'ultimo stato confermato dopo un'interruzione del "
                                  "programma (")
                   + avviso.Description() + ")");
}

// The boxes show the program's description of a database failure; what the engine said
// is kept in the log, for the help desk.
void registraTestoMotore(const QString& descrizione, const QString& motore)
{
    registraNelLog(descrizione + " (" + motore + ")");
}

// The notices of the opening itself reach the handler too.
void apriCorsiDB(ModoApertura modo)
{
    registraChiusuraAllaFine();
    RegistraTestiMotore(registraTestoMotore);
    CorsiDB().suMessaggioInformativo(CorsiDB_InfoMessage);
    CorsiDB().Open(Stato::PercorsoDB, modo);
    ImpostaAccessoFileBaseDati(Stato::PercorsoDB, multiutenza());
}

} // namespace

void ApriDB()
{
    apriCorsiDB(modoInstallazione());
    RicollegaComandiDE();
}

bool ApriDBEsclusivo(bool mostraMessaggio)
{
    CorsiDB().Close();
    try {
        apriCorsiDB(ModoApertura::CondivisioneEsclusiva);
        RicollegaComandiDE();
        return true;
    } catch (const ErroreVB& e) {
        CorsiDB().Close();
        if (mostraMessaggio)
            MsgBox(TestoErrore(e) + "\n\n" + "Qualche client potrebbe ancora essere connesso alla base dati. " + "\n\n"
                       + "Il programma uscira a Windows." + "\n"
                       + "Chiudere tutti i client, riavviare l'applicativo SERVER e ritentare l'Operazione.",
                   vbCritical, QStringLiteral("Corvalde Sarmona"));
        return false;
    }
}

void RicollegaComandiDE()
{
    DE().RicollegaComandiDE();
}

// The installation's folder and type are read at each use: the type is known only once
// the start-up has read the INI file, and both change with the installation's settings.
// The type gives the group its access; whether a folder is shared, and so what is
// trusted in it, the folders on the way say, and a Multiutenza type only adds caution:
// a StandAlone INI, which any account of the group may rewrite, never makes a folder
// trusted.
void CollegaAccessoInstallazione()
{
    AccessoInstallazione::ImpostaCartellaCondivisa([] { return Stato::CartellaProgramma; });
    AccessoInstallazione::ImpostaAccessoDiGruppo(multiutenza);
}

BloccoBaseDati ChiudiTenendoBlocco()
{
    if (CorsiDB().aperta())
        return CorsiDB().ChiudiCustodendo();
    return BloccoBaseDati::Custodisci(Stato::PercorsoDB, modoInstallazione());
}

QString PercorsoCopiaDB(const QString& percorso)
{
    return percorso + "_BAK";
}

QStringList NomiCopieDiRiserva()
{
    return {QStringLiteral("backup.001"), QStringLiteral("backup.002"), QStringLiteral("backup.003")};
}

namespace {

// The registry update's copy as Crea_DB_Backup put it at its name, held open until it is
// put back or removed, or the next copy is made: it goes back over the database, or
// goes, by that descriptor, never by its name alone, which another account may have
// given to another file meanwhile.
class CopiaTenuta {
public:
    ~CopiaTenuta() { lascia(); }

    void tieni(const QString& percorso, int fd)
    {
        lascia();
        percorso_ = percorso;
        fd_ = fd;
    }
    void lascia()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        percorso_.clear();
    }
    // The copy at `percorso`, when this process made it there; -1 otherwise.
    int fd(const QString& percorso) const { return percorso == percorso_ ? fd_ : -1; }

private:
    QString percorso_;
    int fd_ = -1;
};

CopiaTenuta& copiaTenuta()
{
    static CopiaTenuta copia;
    return copia;
}

} // namespace

bool Crea_DB_Backup(const QString& percorso)
{
    const QString copia = PercorsoCopiaDB(percorso);
    copiaTenuta().lascia();
    try {
        // The copy is taken from the open connection, which keeps its mode: an exclusive
        // holder stays exclusive, and the copy is consistent.
        FileSostitutivo nuova(copia);
        if (CorsiDB().aperta())
            CorsiDB().CopiaNelFile(nuova);
        else if (!CopiaNelNuovoFile(percorso, nuova))
            throw ErroreVB(ErrFileNonTrovato, QStringLiteral("Impossibile copiare il file '%1'.").arg(percorso));
        const int fd = nuova.confermaTenendo();
        if (fd < 0)
            throw ErroreVB(ErrBaseDati, QStringLiteral("Impossibile scrivere il file '%1'.").arg(copia));
        copiaTenuta().tieni(copia, fd);
        return true;
    } catch (const ErroreVB& e) {
        MsgBox(TestoErroreRoutine(QStringLiteral("Crea_DB_Backup"), e), vbCritical, TitoloCopia);
        return false;
    }
}

bool Ripristina_DB_Backup(const QString& percorso)
{
    const QString copia = PercorsoCopiaDB(percorso);
    const bool eraAperta = CorsiDB().aperta();
    const ModoApertura modo = CorsiDB().modo();
    // Kept until start-up has opened the restored file: no other workstation gets in
    // between.
    std::optional<BloccoBaseDati> esclusiva;
    try {
        const int tenuta = copiaTenuta().fd(copia);
        if (tenuta < 0 || !QFileInfo::exists(copia))
            throw ErroreVB(ErrFileNonTrovato, QStringLiteral("Impossibile trovare il file '%1'.").arg(copia));
        esclusiva.emplace(ChiudiTenendoBlocco());
        esclusiva->CambiaModo(ModoApertura::CondivisioneEsclusiva);
        const CartellaAperta cartella = CartellaAperta::Di(percorso);
        if (!RinominaTenuto(cartella, NomeDi(copia), tenuta, cartella, NomeDi(percorso)))
            throw ErroreVB(ErrAccessoFile, QStringLiteral("Impossibile sostituire il file '%1'.").arg(percorso));
        copiaTenuta().lascia();
    } catch (const ErroreVB& e) {
        MsgBox(TestoErroreRoutine(QStringLiteral("Ripristina_DB_Backup"), e), vbCritical, TitoloCopia);
        if (eraAperta)
            riapriSenzaRicollegare(percorso, modo);
        return false;
    }
    EseguiInizializza();
    return true;
}

void Elimina_DB_Backup(const QString& percorso)
{
    const QString copia = PercorsoCopiaDB(percorso);
    const int tenuta = copiaTenuta().fd(copia);
    const CartellaAperta cartella = CartellaAperta::Di(copia);
    if (tenuta >= 0 && cartella.valida())
        RimuoviTenuto(cartella.fd(), NomeDi(copia), tenuta);
    copiaTenuta().lascia();
}

void CorsiDB_InfoMessage(const QList<ErroreVB>& errori)
{
    QList<ErroreVB> daMostrare;
    for (const ErroreVB& e : errori) {
        if (recuperoDopoInterruzione(e))
            registraRecupero(e);
        else
            daMostrare << e;
    }
    if (daMostrare.isEmpty())
        return;
    for (const ErroreVB& e : daMostrare)
        MsgBox(TestoErrore(e), vbCritical, QStringLiteral("Errore di connessione"));
    CorsiDB().Close();
    Programma::Fine();
}

void ImpostaInizializza(std::function<void()> inizializza)
{
    inizializzaRegistrata() = std::move(inizializza);
}

void EseguiInizializza()
{
    if (inizializzaRegistrata())
        inizializzaRegistrata()();
    else
        ApriDB();
}
