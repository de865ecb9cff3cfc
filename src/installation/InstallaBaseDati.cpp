/*
 * Fills an empty database at start and leaves one with operators alone. Installa runs its steps in
 * a fixed order: window, operator choice, file check, decoding tables, registry load, archiving.
 * The two Ferma functions are the exits on failure: each shows its message, closes the database
 * and ends the program, so later steps rely on what earlier ones checked. An ErroreVB raised by a
 * step reaches the one handler in InstallaBaseDati.
 */
#include "InstallaBaseDati.h"

#include "Avvio.h"
#include "CaricaOperatori.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "Eventi.h"
#include "FileAnagrafici.h"
#include "FileTesto.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Puntatore.h"
#include "SedeLegale.h"
#include "Stato.h"
#include "TabelleDecodifica.h"
#include "frmInstOper.h"

#include <QLabel>

namespace {

const QString TitoloInstallazione = QStringLiteral("Installazione Base Dati");
bool OperatoriPresenti()
{
    return CorsiDB().Scalare(QStringLiteral("SELECT COUNT(*) FROM CorsiOper")).toLongLong() > 0;
}

void MostraFinestraInstallazione()
{
    Avvio& finestra = FormAvvio();
    MostraSubito(finestra);
    finestra.lblTitolo()->setText(QStringLiteral("INSTALLAZIONE"));
    finestra.Label4()->setText(QStringLiteral("Attendere..."));
    Ridisegna(finestra);
}

void ScegliOperatori()
{
    frmInstOper scelta(&FormAvvio());
    scelta.exec();
}

QString CartellaProgrammaSenzaBarra()
{
    // For the message only: a folder kept as "C:/Corsi/" is shown as "C:/Corsi".
    QString cartella = Stato::CartellaProgramma;
    if (cartella.endsWith(u'/'))
        cartella.chop(1);
    return cartella;
}

// `verbo` is "spostare" for the operator and seat files, "spostate" for the seats files.
[[noreturn]] void FermaPerFileMancanti(const QString& verbo)
{
    MsgBox(QStringLiteral("ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari (è "
                          "possibile che si trovino ancora nella cartella temporanea dove è stato scaricato il "
                          "pacchetto di installazione da Internet. In tal caso, ")
               + verbo + QStringLiteral(" da tale cartella tutti i files .TX1 nella cartella ")
               + CartellaProgrammaSenzaBarra() + QStringLiteral(")."),
           vbCritical, TitoloInstallazione);
    CorsiDB().Close();
    Programma::Fine();
}

void ControllaFileInstallazione()
{
    // FermaPerFileMancanti does not return, so the load is reached only with both required files
    // there and the seats files paired or both absent.
    if (MancanoOperatoriOComponenti())
        FermaPerFileMancanti(QStringLiteral("spostare"));
    if (SediSpaiate())
        FermaPerFileMancanti(QStringLiteral("spostate"));
}

// Operators, seats and correspondence stand or fall together: a failure anywhere rolls
// all four registry tables back, so that a later attempt meets no row of this one.
void CaricaAnagrafiche()
{
    // Without conferma() the rows are undone when this object goes out of scope, also through an
    // exception. The correspondence step comes last because it needs the seats just loaded.
    Transazione transazione(CorsiDB());
    CaricaOperatori(PercorsoNelProgramma(FileOperatori), QStringLiteral("CorsiOper"));
    CaricaComponenti(PercorsoNelProgramma(FileComponenti), QStringLiteral("CorsiCompo"));
    AggiornaCorrispondenza(QStringLiteral("Installazione"));
    transazione.conferma();
}

[[noreturn]] void FermaPerErroreImprevisto(const ErroreVB& e)
{
    // An error may come while the hourglass is on, so the normal pointer is restored before the
    // message.
    Puntatore::Normale();
    MsgBox(TestoErrore(e)
               + QStringLiteral("\n\nSi è verificato un errore imprevisto.\nRiavviare l'applicativo. Se il problema "
                                "dovesse persistere, contattare l'assistenza tecnica."),
           vbCritical, QStringLiteral("Errore di installazione/aggiornameto"));
    CorsiDB().Close();
    Programma::Fine();
}

void Installa()
{
    Stato::InstallazioneInCorso = true;
    MostraFinestraInstallazione();
    Stato::InstallazioneAppenaEseguita = true;
    // Whatever the choice ends with, only the files in the program folder count.
    ScegliOperatori();
    ControllaFileInstallazione();
    Puntatore::Clessidra();
    // Runs before the registry transaction opens, so a failed operator load does not undo it.
    AggiornaTabelleDecodifica();
    CaricaAnagrafiche();
    // Only after the commit: until then the files must stay in the program folder, where a new
    // start looks for them again.
    ArchiviaFileAnagrafici(Archivio::Caricati);
    Puntatore::Normale();
}

} // namespace

void InstallaBaseDati()
{
    try {
        // The count is inside the try as well, so a failed query ends the program with the same
        // message.
        if (OperatoriPresenti()) {
            Stato::InstallazioneAppenaEseguita = false;
            Stato::InstallazioneInCorso = false;
            return;
        }
        Installa();
    } catch (const ErroreVB& e) {
        FermaPerErroreImprevisto(e);
    }
}
