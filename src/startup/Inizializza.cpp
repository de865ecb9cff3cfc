#include "Inizializza.h"

#include "Aiuto.h"
#include "ArchivioBaseDati.h"
#include "Avvio.h"
#include "BaseDati.h"
#include "ChiaveCredenziale.h"
#include "DataEnvironment.h"
#include "DomandaCorrente.h"
#include "ErroreVB.h"
#include "EseguiEvento.h"
#include "Eventi.h"
#include "FileTesto.h"
#include "Frm_Impostazioni.h"
#include "MDI_Main.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "SplashScreen.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString NomeFileINI = QStringLiteral("QZ41VMK.INI");
const QString TitoloInizializzazione = QStringLiteral("Errore di inizializzazione");

struct PassiDatiRiferimento {
    std::function<void()> aggiornaTabelleDecodifica;
    std::function<void()> installaBaseDati;
};

PassiDatiRiferimento& passiDatiRiferimento()
{
    static PassiDatiRiferimento passi;
    return passi;
}

QString leggiINI(const QString& sezione, const QString& chiave)
{
    FileINI().setSezione(sezione);
    return FileINI().Leggi(chiave, QString());
}

void scriviINI(const QString& sezione, const QString& chiave, const QString& valore)
{
    FileINI().setSezione(sezione);
    FileINI().Scrivi(chiave, valore);
}

QString cartellaProgramma()
{
    const QString& cartella = Stato::CartellaProgramma;
    return cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/');
}

[[noreturn]] void termina(const QString& testo)
{
    MsgBox(testo, vbCritical, TitoloInizializzazione);
    Programma::Fine();
}

const QString MessaggioImpostazioniNonValide = QStringLiteral(
    "E' stata rilevata una situazione anomala in fase di inizializzazione.\n"
    "Le impostazioni di QZ41VMK.INI non sono valide.\n"
    "Il programma verrà terminato.\n"
    "La procedura cercherà di correggere il problema automaticamente.\n"
    "Sarà chiesta nuovamente l'impostazione dell'installazione.\n"
    "Eventuali dati salvati non verranno persi.\n"
    "Premere 'Ok' quindi riavviare il programma.\n"
    "Se il problema persiste, contattare l'assistenza tecnica.");

QString MessaggioBaseDatiAssente(const QString& percorso)
{
    return QStringLiteral("File base dati non presente.") + percorso + QStringLiteral(
               "\nNon è possibile utilizzare il programma.\n"
               "\n"
               "La base dati è stata rimossa o spostata oppure alcune impostazioni del file QZ41VMK.INI sono errate.\n"
               "\n"
               "E' possibile correggere l'errore reimpostando l'installazione del programma, eventuali dati salvati "
               "non verranno persi.\n"
               "Premere 'Sì' per procedere alla correzione automatica, quindi riavviare il programma.\n"
               "Se il problema persiste contattare l'assistenza tecnica.");
}

void richiediINILeggibile()
{
    if (!FileINI().Leggibile())
        termina("Impossibile leggere il file " + FileINI().NomeFile());
}

// The splash would hide the settings window: it goes first.
void ChiediImpostazioni()
{
    ScaricaSplash();
    Frm_Impostazioni impostazioni;
    impostazioni.exec();
    scriviINI(QStringLiteral("Installazione"), QStringLiteral("Tipo"), Stato::TipoInstallazione);
    scriviINI(QStringLiteral("BaseDati"), QStringLiteral("Database"), Stato::PercorsoDB);
    scriviINI(QStringLiteral("BaseDati"), QStringLiteral("NFileDB"), Stato::NomeFileDB);
}

void LeggiImpostazioni()
{
    Stato::CartellaProgramma = cartellaProgramma();
    Stato::NomeFileDB = leggiINI(QStringLiteral("BaseDati"), QStringLiteral("NFileDB"));
    Stato::CredenzialiServer =
        DecodificaStringa(leggiINI(QStringLiteral("CONNESSIONE"), QStringLiteral("PWD")), ChiaveCredenzialeServer);
    Stato::PercorsoDB = leggiINI(QStringLiteral("BaseDati"), QStringLiteral("Database"));
}

// Nothing at all stands at the name: neither a file, nor a link, a pipe or a folder.
bool NienteAlNome(const QString& percorso)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(percorso).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Only a database that is not there at all is a matter of the installation's settings,
// which the user may then reset. Anything else at its name (put there by another account
// of a shared folder, perhaps only for a moment) is a database that cannot be opened:
// the settings are not what failed.
void ControllaBaseDati()
{
    if (!TogliSpazi(Stato::PercorsoDB).isEmpty() && QFileInfo(Stato::PercorsoDB).isFile())
        return;
    if (!TogliSpazi(Stato::PercorsoDB).isEmpty() && !NienteAlNome(Stato::PercorsoDB))
        throw ErroreVB(ErrBaseDati,
                       QStringLiteral("Impossibile aprire la base dati: '%1' non è un file.").arg(Stato::PercorsoDB));
    if (MsgBox(MessaggioBaseDatiAssente(Stato::PercorsoDB), vbYesNo + vbCritical, QStringLiteral("Imposta base dati"))
        == vbYes)
        AzzeraImpostazioniINI();
    Programma::Fine();
}

// After a restore the connection is normally closed already; an open one is closed,
// so that it always comes back in the installation's mode. Once the database is open no
// zip restore is running, so what an interrupted one left can go, with what a killed
// backup or a failed print left.
void ApriBaseDati()
{
    CorsiDB().Close();
    ApriDB();
    PulisciResiduiInterrotti();
}

// A missing help file only warns: the help windows then say so themselves.
void ImpostaAiuto()
{
    Stato::FileAiuto = Stato::CartellaProgramma + leggiINI(QStringLiteral("Help"), QStringLiteral("FILEHELP"));
    if (!FileAiutoPresente())
        MsgBox(QStringLiteral("File di Aiuto non presente"), vbExclamation, QStringLiteral("Imposta Aiuto"));
}

// The scheme and the host of the registration service's address: the text up to the
// first "/" at or after its eighth character, which ends the host of a four-letter
// scheme ("http://host/..."). For a longer scheme that "/" still belongs to the "//",
// so the host ends at the next "/", or with the text. Without any "/" at or after the
// eighth character the address is unusable: error 5.
QString IndirizzoServerDa(const QString& nreg)
{
    const qsizetype primaBarra = nreg.indexOf(QLatin1Char('/'), 7);
    if (primaBarra < 0)
        throw ErroreStandard(ErrArgomentoNonValido);
    const qsizetype separatore = nreg.indexOf(QLatin1String("://"));
    if (separatore < 0 || separatore + 3 <= primaBarra)
        return nreg.left(primaBarra);
    const qsizetype fineHost = nreg.indexOf(QLatin1Char('/'), separatore + 3);
    return fineHost < 0 ? nreg : nreg.left(fineHost);
}

} // namespace

void ControllaFileINI()
{
    const QString cartella = cartellaProgramma();
    ImpostaCartellaINI(cartella);
    FileINI().setNomeFile(cartella + NomeFileINI);
    if (!FileINI().Presente())
        termina(QStringLiteral("Impossibile trovare il file QZ41VMK.INI.\nLa procedura verrà terminata."));
    // What cannot be read (a pipe, a folder, a link refused at its name) is there all
    // the same. Taken for an empty one, it would be rewritten from nothing with the
    // answers to the installation's questions, losing every other setting.
    richiediINILeggibile();

    Stato::TipoInstallazione = leggiINI(QStringLiteral("Installazione"), QStringLiteral("Tipo"));
    // A Multiutenza type trusts nothing in the program folder: the user's own link at the
    // INI's name, followed for the read that told the type, is refused from now on like
    // any other, and every later read would find nothing there.
    if (Stato::TipoInstallazione == QLatin1String("Multiutenza"))
        richiediINILeggibile();
    if (Stato::TipoInstallazione.isEmpty())
        ChiediImpostazioni();
    if (Stato::TipoInstallazione != QLatin1String("StandAlone")
        && Stato::TipoInstallazione != QLatin1String("Multiutenza")) {
        MsgBox(MessaggioImpostazioniNonValide, vbCritical, TitoloInizializzazione);
        AzzeraImpostazioniINI();
        Programma::Fine();
    }
}

// The main menu is loaded here, on the first call only, so that its load step (with
// its check of the workstation's role) runs before any reference data are loaded.
//
// A failure here (the database refused or held by another workstation, an unusable
// key file, an error of the main menu's load, an unusable NREG) says what went wrong
// and ends the program, leaving the installation settings as they are: they are not
// what failed, and clearing them would make the next start ask for them again.
void Inizializza()
{
    try {
        LeggiImpostazioni();
        ControllaBaseDati();
        ApriBaseDati();
        ImpostaAiuto();
        FormMain();
        Stato::IndirizzoServer = IndirizzoServerDa(leggiINI(QStringLiteral("CONNESSIONE"), QStringLiteral("NREG")));
    } catch (const ErroreVB& e) {
        termina(TestoErrore(e));
    }
}

void AzzeraImpostazioniINI()
{
    scriviINI(QStringLiteral("BaseDati"), QStringLiteral("Database"), QString());
    scriviINI(QStringLiteral("BaseDati"), QStringLiteral("NFileDB"), QString());
    scriviINI(QStringLiteral("Installazione"), QStringLiteral("Tipo"), QString());
}

void ImpostaPassiDatiRiferimento(std::function<void()> aggiornaTabelleDecodifica,
                                 std::function<void()> installaBaseDati)
{
    passiDatiRiferimento() = {std::move(aggiornaTabelleDecodifica), std::move(installaBaseDati)};
}

// An error that no step traps ends the program with the run time's message.
void AvviaProgramma()
{
    EseguiEvento([] {
        FormAvvio();
        QDir::setCurrent(cartellaProgramma());
        MostraSplash();
        LasciaScorrereEventi();

        ControllaFileINI();
        ImpostaInizializza(&Inizializza);
        Inizializza();

        const PassiDatiRiferimento& passi = passiDatiRiferimento();
        if (passi.aggiornaTabelleDecodifica)
            passi.aggiornaTabelleDecodifica();
        if (passi.installaBaseDati)
            passi.installaBaseDati();

        Stato::DenominazioneOPDomanda.clear();
        LeggiVarINI();
        FormMDI_Main().show();
        ScaricaAvvio();
    });
}
