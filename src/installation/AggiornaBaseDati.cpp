/*
 * Runs the registry update as a chain of gates, each of which must pass before the next step
 * touches anything. Two layers protect the database: a file copy taken beforehand and one
 * transaction around the stages. The outcome travels back as a single bool, which decides whether
 * the copy is deleted or put back and which archive receives the input files. The log path is
 * shared state: it is cleared before the run, and its content afterwards decides whether the user
 * is asked to read it.
 */
#include "AggiornaBaseDati.h"

#include "AggiornaComponenti.h"
#include "AggiornaDomande.h"
#include "AggiornaOperatori.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "FileAnagrafici.h"
#include "FileTesto.h"
#include "MenuPrincipale.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Puntatore.h"
#include "Stato.h"
#include "TabelleDecodifica.h"
#include "VisLog.h"

#include <QFileInfo>

namespace {

const QString TitoloAggiornamento = QStringLiteral("Aggiornamento Base Dati");
const QString BaseDatiIncompleta =
    QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari.");

// The menu's caption ends with " ***SERVER***" or " ___CLIENT___".
bool installazioneServer()
{
    // The caption is the only evidence of the installation type. CLIENT is tested first, so a
    // caption holding both words is refused, and one holding neither is refused as unknown.
    const QString titolo = MenuDelProgramma().Didascalia();
    if (titolo.contains(QLatin1String("CLIENT"))) {
        MsgBox(QStringLiteral("La funzione di Aggiornamento Base Dati è disponibile solo dalle installazioni di tipo "
                              "SERVER."),
               vbCritical, QStringLiteral("Funzione non disponibile"));
        return false;
    }
    if (titolo.contains(QLatin1String("SERVER")))
        return true;
    MsgBox(QStringLiteral("ATTENZIONE: impossibile rilevare tipo di installazione in uso (SERVER/CLIENT). \n\n"
                          "Contattare il servizio di assistenza K.V.R. riportando questo messaggio."),
           vbCritical, QStringLiteral("Anomalia"));
    return false;
}

bool fileNecessariPresenti()
{
    if (MancanoOperatoriOComponenti()) {
        MsgBox(BaseDatiIncompleta, vbCritical, TitoloAggiornamento);
        return false;
    }
    if (SediSpaiate()) {
        MsgBox(BaseDatiIncompleta, vbCritical, QStringLiteral("Installazione Base Dati"));
        return false;
    }
    return true;
}

// The four stages stand or fall together.
bool eseguiStadi()
{
    // Lives until the function returns, so a failed stage leaves without conferma and the
    // transaction rolls back before the caller puts the file copy back.
    Transazione transazione(CorsiDB());
    const QString operatori = PercorsoNelProgramma(FileOperatori);
    const QString tabellaOperatori = QStringLiteral("CorsiOper");
    // The && chain stops at the first failure. The operators' file and table serve both the first
    // and the third stage, with the components loaded between them.
    const bool riusciti = AggCorsiOper(operatori, tabellaOperatori)
        && AggCorsiCompo(PercorsoNelProgramma(FileComponenti), QStringLiteral("CorsiCompo"))
        && AggCorsiOperCorrisp(operatori, tabellaOperatori) && AggDomandeOper(FileLogAggiornamento());
    if (riusciti)
        transazione.conferma();
    return riusciti;
}

// A log with lines stays, and the user may read it now.
void offriLog()
{
    const QString log = FileLogAggiornamento();
    if (!QFileInfo::exists(log))
        return;
    // An empty log means there was nothing to note, so it is removed without asking.
    if (!FileNonVuoto(log)) {
        EliminaFileAnagrafico(log);
        return;
    }
    const QString domanda = QStringLiteral("E' stato creato un file di log con nome: ") + log
        + QStringLiteral(", contenente alcune note all'aggiornamento. E' possibile leggerlo usando il Blocco Note di "
                         "Windows.\n\nVisualizzare subito il file di log?");
    if (MsgBox(domanda, vbYesNo, TitoloAggiornamento) == vbYes)
        VisLog(log);
}

// Reports its own result only; the update counts as failed even when the restore succeeds.
void ripristinaCopia()
{
    if (Ripristina_DB_Backup(Stato::PercorsoDB))
        MsgBox(QStringLiteral("Ripristino della base dati riuscito"), vbInformation, TitoloAggiornamento);
    else
        MsgBox(QStringLiteral("Ripristino della base dati non riuscito."), vbCritical, TitoloAggiornamento);
}

bool AggiornaAnagrafiche()
{
    if (!fileNecessariPresenti())
        return false;
    if (!Crea_DB_Backup(Stato::PercorsoDB)) {
        MsgBox(QStringLiteral("Copia di sicurezza della base dati non riuscita. Impossibile continuare l'operazione di "
                              "aggiornamento."),
               vbCritical, TitoloAggiornamento);
        return false;
    }
    if (eseguiStadi()) {
        Elimina_DB_Backup(Stato::PercorsoDB);
        offriLog();
        return true;
    }
    ripristinaCopia();
    EliminaFileAnagrafico(FileLogAggiornamento());
    return false;
}

} // namespace

QString FileLogAggiornamento()
{
    return PercorsoNelProgramma(QStringLiteral("AggiornaDB.LOG"));
}

bool AggiornaBaseDati()
{
    if (!installazioneServer())
        return false;
    if (!ApriDBEsclusivo(true))
        Programma::Fine();
    // A log left by an earlier run would otherwise be offered as this run's notes.
    EliminaFileAnagrafico(FileLogAggiornamento());
    Puntatore::Clessidra();
    // Runs before the copy is taken and outside the stages' transaction, so a later failure does
    // not undo it.
    AggiornaTabelleDecodificaServer();
    bool aggiornata = false;
    // Without the operators' file the result is false with no message, and nothing is archived.
    if (FileAnagraficoPresente(FileOperatori)) {
        aggiornata = AggiornaAnagrafiche();
        // A missing companion file or a failed copy also gives false here, so those files go to
        // the rejected archive too.
        ArchiviaFileAnagrafici(aggiornata ? Archivio::Caricati : Archivio::Scartati);
    }
    Puntatore::Normale();
    return aggiornata;
}
