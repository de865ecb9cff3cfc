/*
 * Fills the operator and seat tables during installation. CaricaOperatori and CaricaComponenti
 * pass carica a FileAnagrafico, which holds the message texts and the function that writes one
 * record. scriviFile runs the loop in a transaction, splitting each line into the shared
 * Stato::CampiRecord before calling that function. Failures and files without records go to
 * functions that do not return, so when carica comes back at least one record is stored and
 * confirmed.
 */
#include "CaricaOperatori.h"

#include "Avvio.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "Eventi.h"
#include "FileTesto.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RecordCancelletto.h"
#include "RegoleAnagrafiche.h"
#include "Stato.h"

#include <QLabel>

namespace {

const QString TitoloCaricamento = QStringLiteral("Installazione Base Dati");

void scriviOperatore(const CampiAnagrafici& c, const QString& tabella)
{
    // The file carries none of these columns. Corrispondenza starts at 0, the value
    // AggCorsiOperCorrisp also takes to mean that no seat is assigned.
    const ColonneRiga pagamento = {
        {QStringLiteral("Corrispondenza"), 0},       {QStringLiteral("ContIBAN"), QString()},
        {QStringLiteral("ContDesBanca"), QString()}, {QStringLiteral("ContAge"), QString()},
        {QStringLiteral("ContIndirAge"), QString()}, {QStringLiteral("ContNumCC"), QString()},
        {QStringLiteral("ContIntCC"), QString()},
    };
    // A plain insert with no look-up of the key, unlike aggiornaOperatore in the registry update.
    InserisciRiga(tabella, ColonneIdentitaOperatore(c) + ColonneAnagraficaOperatore(c) + ColonnaAttivitaEconomica(c)
                               + pagamento);
    CopiaOperatoreNeiPromotori(c);
}

// The telephone and fax numbers are cut to 20 characters for the operators' seats.
void scriviComponente(const CampiAnagrafici& c, const QString& tabella)
{
    const ColonneRiga sede = {
        {QStringLiteral("TipoCompo"), c.testo(3, 2)},       {QStringLiteral("Denominazione"), c.testo(4, 100)},
        {QStringLiteral("CodComune"), c.testo(5, 6)},       {QStringLiteral("Cap"), c.testo(6, 5)},
        {QStringLiteral("Indirizzo"), c.testo(7, 50)},      {QStringLiteral("Tel"), c.telefono(9, 20)},
        {QStringLiteral("Fax"), c.telefono(11, 20)},        {QStringLiteral("Cod_Quartiere"), c.valoreIniziale(12)},
        {QStringLiteral("StatoEstero"), c.testo(13, 30)},   {QStringLiteral("CittaEstero"), c.testo(14, 30)},
        {QStringLiteral("Email"), QString()},               {QStringLiteral("Riferimento"), QString()},
        {QStringLiteral("ID_ATECO_2007"), c.valoreIniziale(15)},
    };
    // The key columns are put in front because `sede` holds only the data that follows them.
    InserisciRiga(tabella, ChiaveComponente(c) + sede);
    CopiaComponenteNeiPromotori(c);
}

// ---- The load -------------------------------------------------------------------------

struct FileAnagrafico {
    QString soggetto;              // named by the empty-file message
    QString durante;               // ends the failure message
    bool fileVuotoSvuotaOperatori; // seats without operators would make no installation
    // The one step that differs between the two files; it receives the split record and the target
    // table.
    void (*scriviRecord)(const CampiAnagrafici&, const QString&);
};

const FileAnagrafico Operatori = {QStringLiteral("OPERATORE"), QStringLiteral("dell' OPERATORE/I"), false,
                                  scriviOperatore};
// The flag is true here, so an empty seat file makes fermaPerFileVuoto call svuotaOperatori; an
// empty operators' file does not.
const FileAnagrafico Componenti = {QStringLiteral("COMPONENTE"), QStringLiteral("dei COMPONENTI"), true,
                                   scriviComponente};

void mostra(QLabel* etichetta, const QString& testo)
{
    // The load runs to its end in one call, so without the explicit redraw the label would not
    // change until the event loop ran again.
    etichetta->setText(testo);
    Ridisegna(*etichetta);
}

int scriviFile(const FileAnagrafico& tipo, const QString& file, const QString& tabella)
{
    // Opened before the file is read and confirmed after the last record. An exception on the way
    // destroys it unconfirmed, which takes back what this load wrote.
    Transazione transazione(CorsiDB());
    const QStringList righe = RigheDelFile(file);
    Avvio& finestra = FormAvvio();
    mostra(finestra.lblFile(), file);
    mostra(finestra.lblTabe(), tabella);
    mostra(finestra.lblNRec(), QStringLiteral("0"));

    int caricati = 0;
    for (const QString& riga : righe) {
        if (RigaSenzaRecord(riga))
            continue;
        // Splitting and writing must stay paired: the writer sees the fields of the latest split.
        SeparaCampi(TogliSpazi(riga));
        tipo.scriviRecord(CampiAnagrafici(Stato::CampiRecord), tabella);
        // Counted after the write, so the label shows records that were stored and blank lines do
        // not count.
        ++caricati;
        mostra(finestra.lblNRec(), QString::number(caricati));
    }
    // A file without records also gets here and returns 0, which carica treats as a failure.
    transazione.conferma();
    return caricati;
}

// The load's own writes are rolled back by then. Run alone, it also empties CorsiOper,
// so that the next start installs again; inside the caller's transaction that whole is
// the caller's, which the end of the program rolls back.
void svuotaOperatori(bool nellaTransazioneDelChiamante)
{
    if (nellaTransazioneDelChiamante)
        return;
    try {
        // An error of this statement is dropped: both callers have already shown their box and go
        // on to end the program.
        CorsiDB().Execute(QStringLiteral("DELETE FROM CorsiOper"));
    } catch (const ErroreVB&) {
    }
}

// Called once scriviFile has been left, so its transaction object is gone and the emptying of
// CorsiOper is not part of it. The error is rebuilt from its number, which gives the standard text
// in place of the one it carried.
[[noreturn]] void fermaPerErrore(const FileAnagrafico& tipo, const ErroreVB& e, bool nellaTransazioneDelChiamante)
{
    MsgBox(TestoErrore(ErroreStandard(e.Number()), QStringLiteral(" --> "))
               + QStringLiteral("\n\rdurante il caricamento dei dati anagrafici ") + tipo.durante,
           vbCritical, TitoloCaricamento);
    svuotaOperatori(nellaTransazioneDelChiamante);
    Programma::Fine();
}

[[noreturn]] void fermaPerFileVuoto(const FileAnagrafico& tipo, bool nellaTransazioneDelChiamante)
{
    MsgBox(QStringLiteral("ATTENZIONE: non è presente alcun ") + tipo.soggetto
               + QStringLiteral(" da caricare nella base dati.\n\rImpossibile utilizzare il programma."),
           vbCritical, TitoloCaricamento);
    // Inside the caller's transaction this call does nothing, and the end of the program takes
    // back the whole.
    if (tipo.fileVuotoSvuotaOperatori)
        svuotaOperatori(nellaTransazioneDelChiamante);
    CorsiDB().Close();
    Programma::Fine();
}

void carica(const FileAnagrafico& tipo, const QString& file, const QString& tabella)
{
    // Asked before scriviFile opens its own transaction; while that one is open the answer would
    // no longer tell whether the caller holds one.
    const bool nellaTransazioneDelChiamante = CorsiDB().inTransazione();
    int caricati = 0;
    try {
        caricati = scriviFile(tipo, file, tabella);
    } catch (const ErroreVB& e) {
        fermaPerErrore(tipo, e, nellaTransazioneDelChiamante);
    }
    // Reached only after a load without errors, since fermaPerErrore does not return.
    if (caricati == 0)
        fermaPerFileVuoto(tipo, nellaTransazioneDelChiamante);
}

} // namespace

void CaricaOperatori(const QString& file, const QString& tabella)
{
    carica(Operatori, file, tabella);
}

void CaricaComponenti(const QString& file, const QString& tabella)
{
    carica(Componenti, file, tabella);
}
