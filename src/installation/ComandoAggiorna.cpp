/*
 * Runs the database update behind a menu button. cmdAggInst_Click checks that an application is
 * selected, asks for confirmation, opens the database exclusively, lets eseguiScelta carry out the
 * chosen update and then reopens the database in normal mode. The choice travels through
 * Stato::SceltaAggiornamento, which is read after the dialogs close. RegistraAggiornamentoBaseDati
 * ties the handlers to their buttons and has to run before these can work.
 */
#include "ComandoAggiorna.h"

#include "AggiornaBaseDati.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "Eventi.h"
#include "FinestreMenu.h"
#include "MenuPrincipale.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Puntatore.h"
#include "ScaricoAziende.h"
#include "Stato.h"
#include "VoceOperatore.h"
#include "frmFlagAgg.h"
#include "frmInstOper.h"

namespace {

const QString TitoloAggiornamento = QStringLiteral("Aggiornamento Base Dati");

// Both answers are needed, OK and then Yes; refusing the first skips the second question.
bool confermato()
{
    if (MsgBox(QStringLiteral("Attivazione collegamento con Internet.\nProcedere solo dopo aver aperto la connessione "
                              "\ncon il vostro Provider"),
               vbOKCancel + vbInformation, QStringLiteral("Trasmissione dati"))
        != vbOK)
        return false;
    return MsgBox(QStringLiteral("ATTENZIONE: prima di procedere assicurarsi che nessuna installazione CLIENT sia "
                                 "connessa alla base dati.\n\nContinuare ?"),
                  vbYesNo + vbInformation, TitoloAggiornamento)
        == vbYes;
}

// Every operator of the registry, once, in the chooser's order.
QStringList operatoriDelRegistro()
{
    QStringList voci;
    const RisultatoQuery operatori = CorsiDB().Seleziona(
        QStringLiteral("SELECT DISTINCT GrupOpe, Operatore FROM CorsiOper ORDER BY GrupOpe, Operatore"));
    for (const QVariantList& operatore : operatori.righe)
        voci << VoceOperatore(operatore.at(0).toString(), operatore.at(1).toString());
    return voci;
}

void sceltaOperatori(MenuPrincipale& menu)
{
    frmInstOper scelta(menu.Finestra());
    // Cleared before filling, so the list starts with the operators of the registry and nothing
    // else.
    scelta.SvuotaElenco();
    for (const QString& voce : operatoriDelRegistro())
        scelta.AggiungiVoce(voce);
    scelta.ImpostaIstruzione(
        QStringLiteral("Impostare la lista in modo che contenga gli Operatori da aggiornare/inserire"));
    scelta.exec();
}

void aggiornaOperatori(MenuPrincipale& menu)
{
    sceltaOperatori(menu);
    Puntatore::Clessidra();
    LasciaScorrereEventi();
    // The choice is read again because the operator chooser can be cancelled too. On "annulla" the
    // update is not started, and when it returns false no message is shown here.
    if (Stato::SceltaAggiornamento != QLatin1String("annulla") && AggiornaBaseDati())
        MsgBox(QStringLiteral("Aggiornamento Base Dati effettuato."), vbInformation,
               QStringLiteral("Aggiorna Base Dati"));
    // Done whether the update succeeded, failed or was cancelled. When an exception skips these
    // lines, erroreImprevisto resets the pointer and cmdAggInst_Click hides the notice.
    menu.MostraAttesaAggiornamento(false);
    Puntatore::Normale();
}

void eseguiScelta(MenuPrincipale& menu)
{
    {
        // The inner block destroys the dialog before the long work starts.
        frmFlagAgg scelta(menu.Finestra());
        scelta.exec();
    }
    menu.DidascaliaAttesaAggiornamento(QStringLiteral("Aggiornamento base dati in corso.\nAttendere..."));
    // Any value other than "annulla" and "aziende" leads to the operators' update.
    if (Stato::SceltaAggiornamento == QLatin1String("annulla"))
        menu.MostraAttesaAggiornamento(false);
    else if (Stato::SceltaAggiornamento == QLatin1String("aziende"))
        ScaricoAziende();
    else
        aggiornaOperatori(menu);
}

void erroreImprevisto(const ErroreVB& e)
{
    // The pointer is reset first, because the error may come while the hourglass is showing and
    // the box waits for the user.
    Puntatore::Normale();
    MsgBox(TestoErrore(e), vbCritical, QStringLiteral("Errore imprevisto"));
}

void riapriInModoNormale()
{
    try {
        // The exclusive connection has to be closed before the database can be opened in normal
        // mode. An error is shown and goes no further.
        CorsiDB().Close();
        LasciaScorrereEventi();
        ApriDB();
        LasciaScorrereEventi();
    } catch (const ErroreVB& e) {
        erroreImprevisto(e);
    }
}

} // namespace

void cmdAggInst_Click()
{
    // 0 means that no application is selected.
    if (Stato::NumDomaCorrente == 0) {
        MsgBox(QStringLiteral("Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)"), vbExclamation,
               QStringLiteral("Funzione non disponibile"));
        return;
    }
    if (!confermato())
        return;
    // Without exclusive access the program ends here, before the menu is touched.
    if (!ApriDBEsclusivo(true))
        Programma::Fine();
    MenuPrincipale& menu = MenuDelProgramma();
    menu.MostraAttesaAggiornamento(true);
    try {
        eseguiScelta(menu);
    } catch (const ErroreVB& e) {
        erroreImprevisto(e);
        menu.MostraAttesaAggiornamento(false);
    }
    // Outside the try block, so the database returns to normal mode after a success, a cancelled
    // choice or an error caught above.
    riapriInModoNormale();
}

void RegistraAggiornamentoBaseDati()
{
    RegistraFinestraMenu(PulsanteMenu::cmdAggInst, cmdAggInst_Click);
    RegistraFinestraMenu(PulsanteMenu::cmdAnnullaAgg, AnnullaScaricoAziende);
}
