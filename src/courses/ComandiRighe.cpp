/*
 * Runs the add, change and delete buttons of two grids with one class, whose instances differ only
 * in their TestiRighe and their grid. A click asks for the row through input boxes, writes it
 * through the grid's recordset, then closes, reopens and rebinds that recordset and puts the grid
 * back on the right row. Adding and changing share salvaRiga, which keeps the answers outside the
 * write step so that a repeated write need not ask again. Giving up a failed save closes both
 * recordset and form.
 */
#include "ComandiRighe.h"

#include "ui_PaginaRighe.h"

#include "AccessoConcorrente.h"
#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "EseguiEvento.h"
#include "LegameGriglia.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "Recordset.h"
#include "RigheIterStrumenti.h"

// What the iter and tools grids show and ask, each in its own words.
struct TestiRighe {
    const ElencoRighe& elenco;
    QString titolo;  // of the input boxes and of the truncation question
    QString descrizioneAggiunta;
    QString descrizioneModifica;
    QStringList numeri;       // one prompt per number column
    // True for the tools, where a row without a quantity is dropped; false for the iter, where an
    // hour left empty is stored as "0".
    bool numeroVuotoAnnulla;  // an empty number gives the row up (else it counts as "0")
    QString titoloModifica;
    QString titoloElimina;
    QString conferma;
    QString titoloConferma;
    QString routineAggiunta;
    QString routineModifica;
    QString routineElimina;
    QString reinserito;
};

namespace {

constexpr int ColonnaChiave = 0;       // NumDoma: empty when no row is chosen
constexpr int ColonnaProgre = 3;
constexpr int ColonnaDescrizione = 6;
constexpr int CaratteriConferma = 30;

const TestiRighe& testiIter()
{
    // The initialisers follow the order of the fields in TestiRighe. Most are plain strings, so
    // two swapped ones would still compile and show the wrong text. The object is static because
    // ComandiRighe keeps only a reference to it.
    static const TestiRighe testi{
        RigheIter(),
        QStringLiteral("Iter Corso"),
        QStringLiteral("Immetti descrizione iter formativo (75 caratteri)"),
        QStringLiteral("Immetti descrizione iter fomativo (75 caratteri)"),
        {QStringLiteral("Immetti numero ore di teoria (4 cifre)"),
         QStringLiteral("Immetti numero ore di pratica (4 cifre)"),
         QStringLiteral("Immetti numero ore di FAD (4 cifre)")},
        false,
        QStringLiteral("Modifica Iter"),
        QStringLiteral("Elimina Iter"),
        QStringLiteral("Confermi cancellazione di "),
        QStringLiteral("Iter dei corsi"),
        QStringLiteral("InsNewIter"),
        QStringLiteral("cmdModIter_Click"),
        QStringLiteral("cmdCancIter_Click"),
        QStringLiteral("Iter reinserito."),
    };
    return testi;
}

const TestiRighe& testiStrumenti()
{
    static const TestiRighe testi{
        RigheStrumenti(),
        QStringLiteral("Strumenti del Corso"),
        QStringLiteral("Immetti descrizione strumento utilizzato (85 caratteri)"),
        QStringLiteral("Immetti descrizione strumento utilizzato (85 caratteri)"),
        {QStringLiteral("Immetti quantità (4 cifre)")},
        true,
        QStringLiteral("Modifica Strumento"),
        QStringLiteral("Elimina Strumento"),
        QStringLiteral("Confermi cancellazione di"),
        QStringLiteral("Strumenti dei corsi"),
        QStringLiteral("InsNewStrum"),
        QStringLiteral("cmdModStru_Click"),
        QStringLiteral("cmdCancStru_Click"),
        QStringLiteral("Strumento reinserito."),
    };
    return testi;
}

// A pending new row or change is dropped before the error is answered.
void annullaInSospeso(Recordset& rs)
{
    if (rs.aperto() && rs.editMode() != EditMode::Nessuna)
        rs.CancelUpdate();
}

} // namespace

void ComandiRighe::collega(Ui::PaginaRighe& ui, const QLabel& lblCorso, LegameGriglia& iter, LegameGriglia& strumenti,
                           const AzioniCorso& azioni, QObject* parent)
{
    // The parent owns both objects and deletes them. They hold references to the grids and the
    // label, which must therefore live as long as the parent does.
    new ComandiRighe(testiIter(), {ui.cmdInsIter, ui.cmdModIter, ui.cmdCancIter}, iter, lblCorso, azioni, parent);
    new ComandiRighe(testiStrumenti(), {ui.cmdInsStru, ui.cmdModStru, ui.cmdCancStru}, strumenti, lblCorso, azioni,
                     parent);
}

ComandiRighe::ComandiRighe(const TestiRighe& testi, const Pulsanti& pulsanti, LegameGriglia& griglia,
                           const QLabel& lblCorso, const AzioniCorso& azioni, QObject* parent)
    : QObject(parent), testi_(testi), griglia_(griglia), lblCorso_(lblCorso), azioni_(azioni)
{
    // The handlers are paired with their buttons in a table so that all three get the same
    // wrapping below.
    const std::pair<QAbstractButton*, void (ComandiRighe::*)()> comandi[] = {
        {pulsanti.aggiungi, &ComandiRighe::cmdIns_Click},
        {pulsanti.modifica, &ComandiRighe::cmdMod_Click},
        {pulsanti.elimina, &ComandiRighe::cmdCanc_Click},
    };
    for (auto [pulsante, gestore] : comandi)
        connect(pulsante, &QAbstractButton::clicked, this, [this, gestore] {
            // domandaStampata is handed over here once for all commands, so the handlers
            // themselves need no check for an application already printed.
            EseguiEvento([&] { EseguiSeNonStampata([&] { (this->*gestore)(); }, azioni_.domandaStampata); });
        });
}

Recordset& ComandiRighe::recordset() const
{
    return DE().rs(testi_.elenco.tabella);
}

QString ComandiRighe::corso() const
{
    // Read from the label at each use and not kept, so a row goes to the course shown at the
    // moment of writing.
    return lblCorso_.text();
}

// ---- Adding ---------------------------------------------------------------------------

// The row belongs to the course shown: a course being entered is stored first, under
// its new code, and when it cannot be, nothing is asked.
void ComandiRighe::cmdIns_Click()
{
    // The row is keyed by the course code, so the course row has to exist before the boxes are
    // shown.
    if (azioni_.inInserimento()) {
        Puntatore::Clessidra();
        const bool inserito = azioni_.inserisciCorso();
        Puntatore::Normale();
        if (!inserito)
            return;
    }
    InsNew();
    Puntatore::Normale();
}

void ComandiRighe::InsNew()
{
    salvaRiga(Operazione::Aggiunta);
}

// ---- Changing -------------------------------------------------------------------------

void ComandiRighe::cmdMod_Click()
{
    salvaRiga(Operazione::Modifica);
}

// The row is asked for once a run: Retry drops the pending write and asks again (a change
// from its check for rows), a closed connection bound again repeats the write alone. A
// changed row deleted elsewhere is offered again, or, refused, leaves the grid with the
// course read again.
void ComandiRighe::salvaRiga(Operazione operazione)
{
    const bool aggiunta = operazione == Operazione::Aggiunta;
    const QString& routine = aggiunta ? testi_.routineAggiunta : testi_.routineModifica;
    Recordset& rs = recordset();
    // These outlive a single run of the write step: a repeat finds the answers already given, and
    // the reload afterwards finds the Progre of the changed row.
    std::optional<RispostaRiga> risposta;
    std::optional<qint64> progre;
    bool chiedere = true;
    // The four steps are, in order, the write, the adding again of a row deleted elsewhere, what
    // follows when that offer is refused, and the clean-up before a retry.
    const EsitoSalvataggio esito = EseguiSalvataggio(
        [&] {
            // Cleared on the first run, so a repeat after a reconnection goes straight to the
            // write. Only the clean-up step sets it again, which makes a retry ask afresh.
            if (chiedere) {
                chiedere = false;
                risposta = aggiunta ? chiediRiga(operazione, {}) : chiediModifica(progre);
            }
            // When the user gave the row up, risposta is empty and neither branch writes.
            if (risposta && aggiunta)
                AggiungiRiga(rs, testi_.elenco, corso(), *risposta);
            else if (risposta)
                ModificaRiga(rs, testi_.elenco, corso(), *risposta);
        },
        [&] { reinserisci(*risposta); },
        [&] {
            rs.Requery();
            azioni_.ricaricaCorso();
        },
        [&] {
            annullaInSospeso(rs);
            chiedere = true;
        },
        routine);
    // A run given up in the boxes also ends without an error, so risposta is tested as well and
    // the grid is not reloaded for nothing. For an added row progre is still empty, which sends
    // ricaricaSu to the last row.
    if (esito == EsitoSalvataggio::Annullato)
        abbandona();
    else if (esito == EsitoSalvataggio::Salvato && risposta)
        ricaricaSu(progre, routine);
}

std::optional<RispostaRiga> ComandiRighe::chiediModifica(std::optional<qint64>& progre)
{
    if (nessunaRigaScelta(QStringLiteral("modificare"), testi_.titoloModifica))
        return std::nullopt;
    Recordset& rs = recordset();
    // The grid supplies only the Progre; the recordset is then moved to that row, and the values
    // offered in the boxes are read from it, not from the grid's text.
    progre = griglia_.testoCorrente(ColonnaProgre).toLongLong();
    VaiARiga(rs, *progre);
    return chiediRiga(Operazione::Modifica, RispostaMemorizzata(rs, testi_.elenco));
}

void ComandiRighe::reinserisci(const RispostaRiga& risposta)
{
    Recordset& rs = recordset();
    // The answers are already known, so a retry only drops the pending row and adds it again. The
    // two empty steps are for a row deleted elsewhere, which cannot concern a row being added.
    const EsitoSalvataggio esito = EseguiSalvataggio([&] { AggiungiRiga(rs, testi_.elenco, corso(), risposta); },
                                                     [] {}, [] {}, [&] { annullaInSospeso(rs); },
                                                     testi_.routineModifica);
    if (esito == EsitoSalvataggio::Annullato)
        abbandona();
    if (esito == EsitoSalvataggio::Annullato || esito == EsitoSalvataggio::NonSalvato)
        return;
    // ProgreCorrente is evaluated before the call, while the recordset still stands on the added
    // row; ricaricaSu then closes and reopens it.
    ricaricaSu(ProgreCorrente(rs), testi_.routineModifica);
    AvvisoReinserito(testi_.reinserito);
}

// ---- The boxes ------------------------------------------------------------------------

std::optional<RispostaRiga> ComandiRighe::chiediRiga(Operazione operazione, const RispostaRiga& predefinita)
{
    const bool aggiunta = operazione == Operazione::Aggiunta;
    RispostaRiga risposta;
    risposta.descrizione = InputBox(aggiunta ? testi_.descrizioneAggiunta : testi_.descrizioneModifica, testi_.titolo,
                                    predefinita.descrizione);
    const int lunghezza = testi_.elenco.lunghezzaDescrizione;
    // The length is measured without outer blanks: with a limit of 75, a text of 75 characters and
    // trailing blanks raises no question, one of 76 does. Yes returns the text whole, as the
    // cutting is not done here.
    if (risposta.descrizione.trimmed().size() > lunghezza) {
        const QString troncare = QStringLiteral("Sono stati immessi più di %1 caratteri. Troncare la descrizione? "
                                                "Scegliendo NO l'attuale %2")
                                     .arg(lunghezza)
                                     .arg(aggiunta ? QStringLiteral("inserimento verrà annullato")
                                                   : QStringLiteral("modifica verrà annullata"));
        if (MsgBox(troncare, vbYesNo, testi_.titolo) != vbYes)
            return std::nullopt;
    } else if (risposta.descrizione.isEmpty()) {
        return std::nullopt;
    }
    for (int i = 0; i < testi_.numeri.size(); ++i) {
        // For a new row predefinita has no numbers, and value(i) then gives an empty text instead
        // of failing on the index.
        QString numero = InputBox(testi_.numeri.at(i), testi_.titolo, predefinita.numeri.value(i));
        // Iter answers "40", empty and "10" become "40", "0", "10"; an empty quantity of a tool
        // gives up the whole row, description included. Whether the text is a number is not
        // checked here.
        if (numero.isEmpty()) {
            if (testi_.numeroVuotoAnnulla)
                return std::nullopt;
            numero = QStringLiteral("0");
        }
        risposta.numeri << numero;
    }
    return risposta;
}

// ---- Deleting -------------------------------------------------------------------------

// Each step under the deletion's error box; a row already gone is reported and the
// grid read again all the same.
void ComandiRighe::cmdCanc_Click()
{
    const auto passo = [this](const std::function<void()>& p) {
        EseguiConRiprova(p, testi_.routineElimina, TipoPasso::Eliminazione);
    };
    // Set from inside the step, because a step returns nothing and may run more than once.
    bool fermarsi = false;
    passo([&] {
        fermarsi = nessunaRigaScelta(QStringLiteral("eliminare"), testi_.titoloElimina);
    });
    if (fermarsi)
        return;
    // Cut to 30 characters first and trimmed after, so that no blank is left before the dots when
    // the cut falls between two words.
    const QString descrizione = griglia_.testoCorrente(ColonnaDescrizione).left(CaratteriConferma).trimmed();
    if (MsgBox(testi_.conferma + "\r\n" + descrizione + "...", vbInformation + vbYesNo, testi_.titoloConferma) != vbYes)
        return;
    Recordset& rs = recordset();
    passo([&rs] { EliminaRiga(rs); });
    for (const auto& p : passiRicarica())
        passo(p);
}

// ---- Shared steps ---------------------------------------------------------------------

bool ComandiRighe::nessunaRigaScelta(const QString& operazione, const QString& titolo)
{
    QString messaggio;
    // Tested before the selection, so that an empty grid is not answered with a request to select
    // a row.
    if (recordset().RecordCount() == 0)
        messaggio = "Nessuna riga da " + operazione + "!";
    else if (griglia_.testoCorrente(ColonnaChiave).isEmpty())
        messaggio = "Selezionare la riga da " + operazione;
    else
        return false;
    MsgBox(messaggio, vbCritical, titolo);
    return true;
}

void ComandiRighe::abbandona()
{
    Recordset& rs = recordset();
    if (rs.aperto())
        rs.Close();
    azioni_.chiudi();
}

// Returned as separate steps so that each caller can run each one under its own error box: when
// Open fails, a retry repeats Open alone. The order matters, as the grid is bound to the rows just
// read. The steps capture this and the recordset, so they must run while both exist.
std::vector<std::function<void()>> ComandiRighe::passiRicarica()
{
    Recordset& rs = recordset();
    return {
        [&rs] {
            if (rs.aperto())
                rs.Close();
        },
        [&rs] { rs.Open(); },
        [this, &rs] { griglia_.collega(rs); },
    };
}

void ComandiRighe::ricaricaSu(std::optional<qint64> progre, const QString& routine)
{
    for (const auto& passo : passiRicarica())
        EseguiConRiprova(passo, routine);
    Recordset& rs = recordset();
    // Reopening loses the current row, so the position is restored only now. With no Progre the
    // last row is taken, and an empty recordset is left where it is. The grid comes last because
    // it follows the recordset's position.
    EseguiConRiprova(
        [&] {
            if (progre)
                VaiARiga(rs, *progre);
            else if (rs.RecordCount() > 0)
                rs.MoveLast();
            griglia_.seguiRecordset();
        },
        routine);
}
