#include "BaseDati.h"

#include "AccessoInstallazione.h"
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

bool Crea_DB_Backup(const QString& percorso)
{
    const QString copia = PercorsoCopiaDB(percorso);
    try {
        // The copy is taken from the open connection, which keeps its mode: an exclusive
        // holder stays exclusive, and the copy is consistent.
        if (CorsiDB().aperta()) {
            FileSostitutivo nuova(copia);
            CorsiDB().CopiaNelFile(nuova);
            if (!nuova.conferma())
                throw ErroreVB(ErrBaseDati, QStringLiteral("Impossibile scrivere il file '%1'.").arg(copia));
        } else if (!CopiaSostituendo(percorso, copia)) {
            throw ErroreVB(ErrFileNonTrovato, QStringLiteral("Impossibile copiare il file '%1'.").arg(percorso));
        }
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
        if (!QFileInfo::exists(copia))
            throw ErroreVB(ErrFileNonTrovato, QStringLiteral("Impossibile trovare il file '%1'.").arg(copia));
        esclusiva.emplace(ChiudiTenendoBlocco());
        esclusiva->CambiaModo(ModoApertura::CondivisioneEsclusiva);
        if (!RinominaSopra(copia, percorso))
            throw ErroreVB(ErrAccessoFile, QStringLiteral("Impossibile sostituire il file '%1'.").arg(percorso));
    } catch (const ErroreVB& e) {
        MsgBox(TestoErroreRoutine(QStringLiteral("Ripristina_DB_Backup"), e), vbCritical, TitoloCopia);
        if (eraAperta)
            riapriSenzaRicollegare(percorso, modo);
        return false;
    }
    EseguiInizializza();
    return true;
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
