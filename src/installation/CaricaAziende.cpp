/*
 * Loads the two files of a subjects download one after the other and archives each once it is
 * stored. CaricaAziende sends the subjects through CaricaTabellaChiavi and the seats through
 * AggCorsiCompo, and stops at the first that fails. CaricamentoChiavi does the keyed load: it
 * splits a line into the shared Stato::CampiRecord, looks up the key and rewrites or inserts the
 * row. Its record count feeds both the menu's counter and the error box.
 */
#include "CaricaAziende.h"

#include "AggiornaComponenti.h"
#include "DataEnvironment.h"
#include "FileTesto.h"
#include "MenuPrincipale.h"
#include "MsgBox.h"
#include "RegoleAnagrafiche.h"
#include "RigaComando.h"
#include "StadiAggiornamento.h"
#include "Stato.h"

#include <QFileInfo>

namespace {

const QString FileSoggetti = QStringLiteral("Operatori.txt");
const QString FileSediSoggetti = QStringLiteral("Componenti.txt");
const QString TitoloCaricamento = QStringLiteral("Aggiornamento tabelle di decodifica");
constexpr int TentativiInDebug = 3;

// `testo` decides whether the field is bound as text or first converted to a number.
struct Chiave {
    QString colonna;
    bool testo = false;
};

// "GrupOpe='" is the text key GrupOpe, "Operatore=" the number key Operatore.
QList<Chiave> chiaviDa(const QStringList& prefissi)
{
    QList<Chiave> chiavi;
    for (const QString& prefisso : prefissi) {
        if (prefisso.isEmpty())
            break;
        // A text key ends in "='" and loses two characters, a number key ends in "=" and loses
        // one.
        const bool testo = prefisso.endsWith(u'\'');
        chiavi.append({prefisso.chopped(testo ? 2 : 1), testo});
    }
    return chiavi;
}

// An object serves one load: record_ starts at 0 and is not reset by carica.
class CaricamentoChiavi {
public:
    CaricamentoChiavi(const QString& tabella, const QStringList& prefissi)
        : tabella_(tabella), chiavi_(chiaviDa(prefissi)), menu_(MenuDelProgramma())
    {
    }

    bool carica(const QString& file);

private:
    void scriviRecord(const QString& riga) const;
    bool scriviConRiprova(const QString& riga) const;
    void mostraErrore(const ErroreVB& e) const;
    void mostraContatore() const;

    QString tabella_;
    QList<Chiave> chiavi_;
    MenuPrincipale& menu_;
    qint64 record_ = 0;
};

bool CaricamentoChiavi::carica(const QString& file)
{
    bool caricato = false;
    try {
        Transazione transazione(CorsiDB());
        mostraContatore();
        // Set before the loop, so a file without records counts as loaded.
        caricato = true;
        for (const QString& riga : RigheDelFile(file)) {
            // Passed-over lines do not raise the count, so the number in the error box is that of
            // the record, not of the line.
            if (RigaSenzaRecord(riga))
                continue;
            // A failing record has already shown its box in here, so the loop just stops and the
            // records before it are committed below.
            caricato = scriviConRiprova(riga);
            if (!caricato)
                break;
            ++record_;
            mostraContatore();
        }
        if (caricato)
            transazione.conferma();
        else
            ConfermaIlGiaScritto(transazione);
    } catch (const ErroreVB& e) {
        // Reached by errors outside the writing of a record, such as reading the file or
        // committing. The transaction object is already destroyed when the box appears.
        mostraErrore(e);
        caricato = false;
    }
    menu_.AzzeraContatore();
    return caricato;
}

// The values of the record's key are bound, never pasted into the statement.
void CaricamentoChiavi::scriviRecord(const QString& riga) const
{
    // The split leaves its fields in Stato::CampiRecord, which the next record overwrites, so they
    // are used right after it.
    SeparaCampi(TogliSpazi(riga));
    const auto& campi = Stato::CampiRecord;
    ColonneRiga chiave;
    for (qsizetype i = 0; i < chiavi_.size(); ++i) {
        // Key i takes field i: for the keys GrupOpe and Operatore, a record starting with A and 12
        // is looked up as the text "A" and the number 12.
        const QVariant valore = chiavi_[i].testo ? QVariant(campi.at(i)) : QVariant(NumeroStretto(campi.at(i)));
        chiave.append({chiavi_[i].colonna, valore});
    }
    const ColonneRiga colonne = {
        {QStringLiteral("GrupOpe"), campi.at(0)},       {QStringLiteral("Operatore"), NumeroStretto(campi.at(1))},
        {QStringLiteral("Denominazione"), campi.at(2)}, {QStringLiteral("TipoOper"), campi.at(3)},
        {QStringLiteral("CodFisc"), campi.at(4)},
    };
    if (RigaPresente(tabella_, chiave))
        AggiornaRiga(tabella_, chiave, colonne);
    else
        InserisciRiga(tabella_, colonne);
}

bool CaricamentoChiavi::scriviConRiprova(const QString& riga) const
{
    // The loop ends only through its returns. Outside debug mode the first failure gives up; in
    // debug mode failures 1 and 2 try again and the third returns false, with a box after each.
    for (int tentativo = 1;; ++tentativo) {
        try {
            scriviRecord(riga);
            return true;
        } catch (const ErroreVB& e) {
            mostraErrore(e);
            if (!RigaComando::Debug() || tentativo >= TentativiInDebug)
                return false;
        }
    }
}

void CaricamentoChiavi::mostraErrore(const ErroreVB& e) const
{
    // record_ counts the records stored so far, so the failing one is the next: after 4 stored,
    // the box says record 5.
    MsgBox(IntestazioneErrore(e) + QStringLiteral("\ndurante l'aggiornamento della tabella ") + tabella_
               + QStringLiteral(", record ") + QString::number(record_ + 1)
               + QStringLiteral(".\n\rImpossibile continuare con l'aggiornamento."),
           vbCritical, TitoloCaricamento);
}

void CaricamentoChiavi::mostraContatore() const
{
    menu_.MostraContatore(QStringLiteral("Tabella '") + tabella_ + QStringLiteral("' in caricamento : ")
                          + QString::number(record_));
}

void avvisa(const QString& testo)
{
    MsgBox(testo, vbInformation, QStringLiteral("Aggiornamento"));
}

void archivia(const QString& file)
{
    SpostaFile(PercorsoNelProgramma(file), PercorsoInArchivio(file));
}

void avvisaProblemi()
{
    avvisa(QStringLiteral("Durante l'aggiornamento 'Soggetti Proponenti / Sostenitori' si sono verificati dei "
                          "problemi, è consigliabile riprovare."));
}

} // namespace

bool CaricaTabellaChiavi(const QString& file, const QString& tabella, const QStringList& chiavi)
{
    // A missing file shows nothing here; the caller has to report it.
    if (!QFileInfo::exists(file))
        return false;
    return CaricamentoChiavi(tabella, chiavi).carica(file);
}

void CaricaAziende()
{
    try {
        if (!CaricaTabellaChiavi(PercorsoNelProgramma(FileSoggetti), QStringLiteral("PromotoriSostenitori_Oper"),
                                 {QStringLiteral("GrupOpe='"), QStringLiteral("Operatore=")})) {
            avvisaProblemi();
            return;
        }
        // Archived before the seats are tried, so a failure there leaves this file in the archive.
        archivia(FileSoggetti);
        // The table name also selects the layout of the downloaded seats, so it must match the one
        // AggCorsiCompo compares with.
        if (!AggCorsiCompo(PercorsoNelProgramma(FileSediSoggetti), QStringLiteral("PromotoriSostenitori_Compo"))) {
            avvisaProblemi();
            return;
        }
        archivia(FileSediSoggetti);
        avvisa(QStringLiteral("Aggiornamento 'Soggetti Proponenti / Sostenitori' effettuato con successo."));
    } catch (const ErroreVB& e) {
        // The loads show their own failures and return false; this box is for errors that escape
        // them, such as a failed move.
        MsgBox(TestoErroreRoutine(QStringLiteral("Errore in Main.CaricaAziende"), e), vbCritical);
    }
}
