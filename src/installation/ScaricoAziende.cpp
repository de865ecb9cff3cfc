/*
 * Runs the download of the listed subjects from request to stored rows, repeating it while the
 * user corrects the list and asks again. ScaricoAziende loops on scarica, which sends the list's
 * parameters, tests the answer and splits it into files in the program folder that the later steps
 * read back. The order matters: old files go before the split, and the list is unloaded only after
 * its entries were checked. Download and cancel share one request through scambio().
 */
#include "ScaricoAziende.h"

#include "CaricaAziende.h"
#include "ControlloScarico.h"
#include "FileAnagrafici.h"
#include "FileTesto.h"
#include "FrmScaricoAziende.h"
#include "Inet.h"
#include "MenuPrincipale.h"
#include "MsgBox.h"
#include "PacchettoScarico.h"
#include "Programma.h"
#include "Puntatore.h"
#include "RichiestaServer.h"
#include "Stato.h"
#include "TestoWin1252.h"

#include <QDate>
#include <QPointer>

namespace {

const QString FileRisposta = QStringLiteral("$tmpFiles.tx1");
const QString FileSoggetti = QStringLiteral("Operatori.txt");
// The files this download is for: whatever else the server sends is not written.
const QStringList FileScaricati = {FileSoggetti, QStringLiteral("Componenti.txt")};

// The menu's transfer control of this download, made on first use.
struct Scambio {
    QPointer<Inet> inet;
    QPointer<RichiestaServer> richiesta;
};

Scambio& scambio()
{
    static Scambio s;
    // A QPointer reads as null once its object is destroyed, so the next call then builds a new
    // control and request instead of using a dangling pointer.
    if (!s.richiesta) {
        s.inet = new Inet(MenuDelProgramma().Finestra());
        s.richiesta = new RichiestaServer(*s.inet, s.inet);
        RichiestaServer* richiesta = s.richiesta;
        QObject::connect(richiesta, &RichiestaServer::StatoCambiato, richiesta, [richiesta](int stato) {
            if (stato == Inet::icError)
                richiesta->MostraErroreTrasmissione(RichiestaServer::AvvisoCertificato::FileRegione);
        });
    }
    return s;
}

// Concluso does not mean success: a cancel, a refusal and a finished load all give it.
enum class Esito { Concluso, DaRipetere };

// Only the members this download is for reach the program folder.
void dividiRisposta(const QString& risposta)
{
    const QString percorso = PercorsoNelProgramma(FileRisposta);
    if (!ScriviRigheFile(percorso, {risposta}))
        throw ErroreStandard(ErrAccessoFile, percorso);
    // Without this, an answer lacking Operatori.txt could leave an earlier one in place, and
    // scarica would load it as if just downloaded.
    for (const QString& nome : FileScaricati)
        EliminaFileAnagrafico(nome);
    EsplodiFileScaricato(FileRisposta, FileScaricati);
    EliminaFileAnagrafico(FileRisposta);
}

// The list is shown again for the user to correct it.
Esito nessunSoggettoScaricato()
{
    MenuDelProgramma().MostraAttesaAggiornamento(false);
    Puntatore::Normale();
    MsgBox(QStringLiteral("Non è stato scaricato nessun soggetto Proponente / Sostenitore valido.\n\nControllare "
                          "l'elenco degli operatori da scaricare e rieffettuare lo scarico."),
           vbInformation, QStringLiteral("Scarico soggetti Proponenti / Sostenitori"));
    MostraElencoScaricoAziende();
    return Stato::SceltaAggiornamento == QLatin1String("annulla") ? Esito::Concluso : Esito::DaRipetere;
}

// The date of the download is kept whether or not the load then succeeds: subjects came.
void caricaSoggetti()
{
    ScaricaElencoScaricoAziende();
    CaricaAziende();
    MenuDelProgramma().MostraAttesaAggiornamento(false);
    SalvaImpostazioneUtente(QStringLiteral("LastUpdate"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// The wait panel, with its "Annulla...", stands over every request, a retry's too.
Esito scarica()
{
    MenuDelProgramma().MostraAttesaAggiornamento(true);
    Puntatore::Clessidra();
    Scambio& s = scambio();
    s.richiesta->ImpostaServizio(QStringLiteral("AZIENDE"), RichiestaServer::Credenziale::Nessuna);
    s.richiesta->InviaModulo(ElencoScaricoAziende().Parametri());
    // Tested before the answer, since a cancelled request could otherwise be judged and reported
    // as a refused one.
    if (s.richiesta->Annullata())
        return Esito::Concluso;
    if (!s.richiesta->RispostaAccolta(RichiestaServer::Regola::SenzaErroreNePagina)) {
        s.richiesta->MostraRifiuto();
        return Esito::Concluso;
    }
    const QString& risposta = s.richiesta->RispostaServer();
    // An answer without the marker stops here, before dividiRisposta deletes the files of an
    // earlier download.
    if (ContaOccorrenze(risposta, QStringLiteral("EOF"), false) == 0) {
        MsgBox(QStringLiteral("Si sono verificati degli errori in fase di trasmissione.\nSi consiglia di riprovare in "
                              "un secondo momento."),
               vbCritical, QStringLiteral("Errore di trasmissione"));
        return Esito::Concluso;
    }
    dividiRisposta(risposta);
    // Needs the list still loaded, so it comes before caricaSoggetti.
    ControllaScarico(ElencoScaricoAziende().Voci());
    if (FileVuoto(PercorsoNelProgramma(FileSoggetti)))
        return nessunSoggettoScaricato();
    caricaSoggetti();
    return Esito::Concluso;
}

} // namespace

void ScaricoAziende()
{
    try {
        while (scarica() == Esito::DaRipetere) {
        }
    } catch (const ErroreVB& e) {
        // The handler stands outside the loop, so an error ends the retries as well.
        MsgBox(TestoErroreRoutine(QStringLiteral("Errore in Main.ScaricoAziende"), e), vbCritical);
    }
    MenuDelProgramma().MostraAttesaAggiornamento(false);
    Puntatore::Normale();
}

void AnnullaScaricoAziende()
{
    // scambio() builds the request when none exists, so the pointer is valid even before a first
    // download.
    scambio().richiesta->Annulla();
}
