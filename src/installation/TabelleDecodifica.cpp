#include "TabelleDecodifica.h"

#include "Avvio.h"
#include "CartellaAperta.h"
#include "Collocazione.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "ElencoTabelleDecodifica.h"
#include "Eventi.h"
#include "FileTesto.h"
#include "MsgBox.h"
#include "PacchettoScarico.h"
#include "Programma.h"
#include "Puntatore.h"
#include "RecordCancelletto.h"
#include "RegoleAnagrafiche.h"
#include "RigaComando.h"
#include "Stato.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString FlagInstalla = QStringLiteral("installa.tab");
const QString FlagAggiorna = QStringLiteral("aggiorna.tab");
const QString TitoloCaricamento = QStringLiteral("Installazione/Aggiornamento tabelle di decodifica");
const QString ColonnaMaiScritta = QStringLiteral("LOGO");
constexpr qsizetype LunghezzaMassimaCampo = 500;
constexpr int TentativiInDebug = 3;

// Their files are written, loaded and removed by the download of the promoting and
// supporting subjects; a flag file found while one of them waits must not end the
// start-up, nor move the file away from that download.
bool DelloScaricoSoggetti(const QString& tabella)
{
    return tabella == u"Componenti" || tabella == u"Operatori";
}

QList<VoceTabellaDecodifica> vociTranne(const QString& esclusa)
{
    QList<VoceTabellaDecodifica> voci;
    for (const TabellaDecodifica& t : ElencoTabelleDecodifica()) {
        if (t.nome == esclusa || DelloScaricoSoggetti(t.nome))
            continue;
        voci.append({t.nome, FileTabellaDecodifica(t.nome), t.n, t.chiavi});
    }
    return voci;
}

// ---- Values ----------------------------------------------------------------------

enum class TipoColonna { Testo, Intero, Reale };

// The declared type as SQLite gives it its affinity.
TipoColonna tipoDichiarato(const QString& tipo)
{
    const QString t = tipo.toUpper();
    if (t.contains(u"INT"))
        return TipoColonna::Intero;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return TipoColonna::Reale;
    return TipoColonna::Testo;
}

// A field as its column stores it: "NULL" in any letter case is null; anything else is
// cut to its first 500 characters, trimmed, and converted by the column's type, numbers
// read the Italian way as every loader reads them, so an empty or non-numeric field in a
// numeric column fails as the original database did. An empty field of a text column is
// an empty text, in a key column too.
// A key is never null: a null key column would get a generated row number, or a row that
// no update could find again.
QVariant valoreCampo(const QString& campo, TipoColonna tipo, bool chiave)
{
    const bool nullo = campo.compare(u"NULL", Qt::CaseInsensitive) == 0;
    if (nullo && chiave)
        throw ErroreStandard(ErrUsoNonValidoNull);
    if (nullo)
        return QVariant();
    const QString testo = TogliSpazi(campo.left(LunghezzaMassimaCampo));
    switch (tipo) {
    case TipoColonna::Intero: return qlonglong(InteroLungo(NumeroStretto(testo)));
    case TipoColonna::Reale: return NumeroStretto(testo);
    case TipoColonna::Testo: break;
    }
    return testo;
}

// ---- Writing one table -------------------------------------------------------------

QString elencoNomi(const QStringList& nomi, const QString& suffisso, const QString& separatore)
{
    QStringList parti;
    for (const QString& nome : nomi)
        parti << QuotaNome(nome) + suffisso;
    return parti.join(separatore);
}

// Exactly the same stored value: same type, and text with the same letter case.
bool stessoValore(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::LongLong: return a.toLongLong() == b.toLongLong();
    case QMetaType::Double: return a.toDouble() == b.toDouble();
    case QMetaType::QString: return a.toString() == b.toString();
    default: return false;
    }
}

// The statements that store one table's records, built from the table's own columns.
// A table that the database lacks fails here, before anything of it is touched.
class ScritturaTabella {
public:
    explicit ScritturaTabella(const VoceTabellaDecodifica& voce);

    void svuota();
    void scrivi(const RecordCancelletto& campi, ModoCaricamento modo);

private:
    void leggiColonne(int n);
    void controllaChiavi(const QStringList& chiavi);
    QVariantList valori(const RecordCancelletto& campi, QVariantList& chiave) const;
    void aggiornaRiga(const QVariantList& riga, const QVariantList& scritti);
    IstruzionePreparata& aggiornamento(quint64 colonneCambiate);

    QString tabella_;
    QStringList nomi_;      // columns 0 .. n - 1
    QList<TipoColonna> tipi_;
    qsizetype chiavi_ = 0;
    QStringList scritte_;   // columns 0 .. n - 1 but LOGO
    std::optional<IstruzionePreparata> inserisci_;
    std::optional<IstruzionePreparata> cerca_;
    std::map<quint64, std::unique_ptr<IstruzionePreparata>> aggiorna_;
};

ScritturaTabella::ScritturaTabella(const VoceTabellaDecodifica& voce) : tabella_(QuotaNome(voce.tabella))
{
    leggiColonne(voce.n);
    controllaChiavi(voce.chiavi);
    for (const QString& nome : std::as_const(nomi_))
        if (nome != ColonnaMaiScritta)
            scritte_ << nome;

    inserisci_.emplace(CorsiDB(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tabella_, elencoNomi(scritte_, QString(), QStringLiteral(", ")),
                                           QStringList(scritte_.size(), QStringLiteral("?"))
                                               .join(QStringLiteral(", "))));
    const QString condizione = elencoNomi(voce.chiavi, QStringLiteral(" = ?"), QStringLiteral(" AND "));
    cerca_.emplace(CorsiDB(), QStringLiteral("SELECT rowid, %1 FROM %2%3 LIMIT 1")
                                  .arg(elencoNomi(scritte_, QString(), QStringLiteral(", ")), tabella_,
                                       condizione.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condizione));
}

void ScritturaTabella::leggiColonne(int n)
{
    // PRAGMA table_info: cid, name, type, notnull, dflt_value, pk.
    const RisultatoQuery info = CorsiDB().Seleziona(QStringLiteral("PRAGMA table_info(%1)").arg(tabella_));
    if (info.righe.isEmpty() || n > info.righe.size())
        throw ErroreStandard(ErrElementoNonTrovato);
    if (n < 1 || n > Stato::MaxCampiRecord)
        throw ErroreStandard(ErrIndiceFuoriIntervallo);
    for (int j = 0; j < n; ++j) {
        nomi_ << info.righe.at(j).at(1).toString();
        tipi_ << tipoDichiarato(info.righe.at(j).at(2).toString());
    }
}

// Key column i is column i, whose value is field i.
void ScritturaTabella::controllaChiavi(const QStringList& chiavi)
{
    for (qsizetype i = 0; i < chiavi.size(); ++i)
        if (i >= nomi_.size() || chiavi.at(i).compare(nomi_.at(i), Qt::CaseInsensitive) != 0)
            throw ErroreStandard(ErrArgomentoNonValido);
    chiavi_ = chiavi.size();
}

void ScritturaTabella::svuota()
{
    CorsiDB().Execute(QStringLiteral("DELETE FROM %1").arg(tabella_));
}

QVariantList ScritturaTabella::valori(const RecordCancelletto& campi, QVariantList& chiave) const
{
    QVariantList scritti;
    scritti.reserve(scritte_.size());
    for (qsizetype j = 0; j < nomi_.size(); ++j) {
        if (nomi_.at(j) == ColonnaMaiScritta)
            continue;
        scritti << valoreCampo(campi.at(j), tipi_.at(j), j < chiavi_);
        if (j < chiavi_)
            chiave << scritti.last();
    }
    return scritti;
}

// Update mode finds the row by the key as it is stored (trimmed and converted), so
// that a key read with blanks around it overwrites its row instead of adding one.
void ScritturaTabella::scrivi(const RecordCancelletto& campi, ModoCaricamento modo)
{
    QVariantList chiave;
    const QVariantList scritti = valori(campi, chiave);
    if (modo == ModoCaricamento::Aggiornamento) {
        const QVariantList riga = cerca_->PrimaRiga(chiave);
        if (!riga.isEmpty()) {
            aggiornaRiga(riga, scritti);
            return;
        }
    }
    inserisci_->Execute(scritti);
}

// The row ends as a rewrite of columns 0 to n - 1 would leave it (the key columns take
// the file's letter case), but only the columns that differ are written: an update
// that re-sends a whole table mostly rewrites nothing, and leaves the indexes of
// unchanged columns alone.
void ScritturaTabella::aggiornaRiga(const QVariantList& riga, const QVariantList& scritti)
{
    quint64 cambiate = 0;
    QVariantList parametri;
    for (qsizetype i = 0; i < scritti.size(); ++i) {
        if (!stessoValore(riga.at(i + 1), scritti.at(i))) {
            cambiate |= quint64(1) << i;
            parametri << scritti.at(i);
        }
    }
    if (cambiate == 0)
        return;
    parametri << riga.first();
    aggiornamento(cambiate).Execute(parametri);
}

IstruzionePreparata& ScritturaTabella::aggiornamento(quint64 colonneCambiate)
{
    std::unique_ptr<IstruzionePreparata>& istruzione = aggiorna_[colonneCambiate];
    if (!istruzione) {
        QStringList cambiate;
        for (qsizetype i = 0; i < scritte_.size(); ++i)
            if (colonneCambiate & (quint64(1) << i))
                cambiate << scritte_.at(i);
        istruzione = std::make_unique<IstruzionePreparata>(
            CorsiDB(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                           .arg(tabella_, elencoNomi(cambiate, QStringLiteral(" = ?"), QStringLiteral(", "))));
    }
    return *istruzione;
}

// ---- One run ---------------------------------------------------------------------

// The empty file's "No": the program ends once the run has been rolled back.
struct UscitaSuFileVuoto {};

enum class Interazione {
    Finestre,   // questions and failure boxes; a failure ends the program
    Nessuna,    // an empty file is passed over; a failure is thrown
};

QString testoFallimento(const ErroreVB& e, const QString& tabella, int record)
{
    return IntestazioneErrore(e) + QStringLiteral("\ndurante l'aggiornamento della tabella ")
        + tabella + QStringLiteral(", record ") + QString::number(record)
        + QStringLiteral(".\n\rImpossibile continuare.");
}

class Caricamento {
public:
    Caricamento(ModoCaricamento modo, Interazione interazione, Avvio* avanzamento, bool riprovaInDebug)
        : modo_(modo), interazione_(interazione), avanzamento_(avanzamento), riprovaInDebug_(riprovaInDebug) {}

    // Loads every entry in one transaction and commits it; on failure rolls it back.
    void carica(const QList<VoceTabellaDecodifica>& voci, const QString& cartella);

private:
    void CaricaTabellaDecodifica(const QString& percorso, const VoceTabellaDecodifica& voce);
    void leggiIntestazione(const QString& riga);
    void chiediSeProseguire(const QString& percorso) const;
    [[noreturn]] void fallisci(const ErroreVB& e) const;
    void mostraFile(const QString& percorso) const;
    void mostraRecord() const;
    template <typename Passo> void esegui(Passo&& passo) const;

    ModoCaricamento modo_;
    Interazione interazione_;
    Avvio* avanzamento_;
    bool riprovaInDebug_;
    QString tabella_;   // being loaded: named by the failure message
    int record_ = 0;    // records stored from its file
};

void Caricamento::carica(const QList<VoceTabellaDecodifica>& voci, const QString& cartella)
{
    if (voci.isEmpty())
        return;
    tabella_ = voci.first().tabella;
    const UnCamminoPerCartella cammino; // the files lie in one folder
    try {
        Transazione transazione(CorsiDB());
        for (const VoceTabellaDecodifica& voce : voci)
            CaricaTabellaDecodifica(cartella + voce.file, voce);
        transazione.conferma();
    } catch (const ErroreVB& e) {
        fallisci(e);
    } catch (const UscitaSuFileVuoto&) {
        CorsiDB().Close();
        Programma::Fine();
    }
}

// A failing step is tried again under "DEBUG" (server update only) while the
// transaction is still whole; the attempts are bounded so the user can get out.
template <typename Passo>
void Caricamento::esegui(Passo&& passo) const
{
    for (int tentativo = 1;; ++tentativo) {
        try {
            passo();
            return;
        } catch (const ErroreVB& e) {
            if (!riprovaInDebug_ || !RigaComando::Debug() || tentativo >= TentativiInDebug
                || !CorsiDB().inTransazione())
                throw;
            MsgBox(e.Description());
        }
    }
}

// The loader of one file: an absent file changes nothing; an empty one asks whether to
// go on; otherwise the header, in install mode the emptying of the table, and each
// further line as a record.
void Caricamento::CaricaTabellaDecodifica(const QString& percorso, const VoceTabellaDecodifica& voce)
{
    tabella_ = voce.tabella;
    record_ = 0;
    if (!QFileInfo::exists(percorso))
        return;
    QStringList righe;
    esegui([&] { righe = RigheDelFile(percorso); });
    if (righe.isEmpty()) {
        chiediSeProseguire(percorso);
        return;
    }
    std::optional<ScritturaTabella> scrittura;
    esegui([&] { scrittura.emplace(voce); });
    leggiIntestazione(righe.first());
    if (modo_ == ModoCaricamento::Installazione)
        esegui([&] { scrittura->svuota(); });

    mostraFile(percorso);
    for (qsizetype i = 1; i < righe.size(); ++i) {
        if (RigaSenzaRecord(righe.at(i)))
            continue;
        esegui([&] {
            SeparaCampi(TogliSpazi(righe.at(i)));
            scrittura->scrivi(Stato::CampiRecord, modo_);
        });
        ++record_;
        mostraRecord();
    }
}

// Read as it stands, untrimmed; the mode it sets holds for the following files too.
void Caricamento::leggiIntestazione(const QString& riga)
{
    if (riga == u"AGGIORNAMENTO")
        modo_ = ModoCaricamento::Aggiornamento;
    else if (riga == u"INSTALLAZIONE")
        modo_ = ModoCaricamento::Installazione;
}

void Caricamento::chiediSeProseguire(const QString& percorso) const
{
    if (interazione_ == Interazione::Nessuna)
        return;
    const QString domanda = QStringLiteral("ATTENZIONE: il file ") + percorso
        + QStringLiteral(" è vuoto. Continuare l'operazione di aggiornamento sulle altre tabelle "
                         "(scegliendo No il programma uscirà a Windows) ?");
    if (MsgBox(domanda, vbYesNo, TitoloCaricamento) == vbNo)
        throw UscitaSuFileVuoto{};
}

// Called once the transaction has been rolled back.
void Caricamento::fallisci(const ErroreVB& e) const
{
    const QString testo = testoFallimento(e, tabella_, record_ + 1);
    if (interazione_ == Interazione::Nessuna)
        throw ErroreVB(e.Number(), testo);
    MsgBox(testo, vbCritical, TitoloCaricamento);
    Programma::Fine();
}

void Caricamento::mostraFile(const QString& percorso) const
{
    if (!avanzamento_)
        return;
    for (const auto& [etichetta, testo] : {std::pair{avanzamento_->lblFile(), percorso},
                                           {avanzamento_->lblTabe(), tabella_},
                                           {avanzamento_->lblNRec(), QStringLiteral("0")}}) {
        etichetta->setText(testo);
        Ridisegna(*etichetta);
    }
}

void Caricamento::mostraRecord() const
{
    if (!avanzamento_)
        return;
    avanzamento_->lblNRec()->setText(QString::number(record_));
    Ridisegna(*avanzamento_->lblNRec());
}

// ---- The two lists -----------------------------------------------------------------

enum class Lista { Avvio, Server };

// The flag goes before any table is touched, so that it asks for one run only: a run
// that fails leaves the tables as they were, and the next start does not try again. A
// directory of that name is no flag that can be deleted.
bool cancellaFlag(const QString& flag)
{
    return RimuoviNonCartella(flag);
}

Avvio& mostraAvanzamento(ModoCaricamento modo)
{
    Avvio& finestra = FormAvvio();
    MostraSubito(finestra);
    finestra.lblTitolo()->setText(modo == ModoCaricamento::Installazione ? QStringLiteral("INSTALLAZIONE TABELLE")
                                                                         : QStringLiteral("AGGIORNAMENTO TABELLE"));
    finestra.Label4()->setText(QStringLiteral("Attendere ...."));
    Ridisegna(finestra);
    Puntatore::Clessidra();
    return finestra;
}

ConclusioneCaricamento aggiornaDaFlag(Lista lista)
{
    const QString installa = Stato::CartellaProgramma + FlagInstalla;
    const QString aggiorna = Stato::CartellaProgramma + FlagAggiorna;
    const bool conInstalla = QFileInfo::exists(installa);
    const bool conAggiorna = QFileInfo::exists(aggiorna);
    if (conInstalla && conAggiorna) {
        MsgBox(QStringLiteral("Rilevata presenza di entrambi i files INSTALLA.TAB e AGGIORNA.TAB. \n"
                              "Ambiguità nell'operazione da eseguire sulle tabelle di decodifica. \n"
                              "Impossibile continuare. Si procederà con il caricamento della procedura "
                              "senza alcuna modifica delle tabelle di decodifica."),
               vbExclamation, QStringLiteral("Installa/Aggiorna tabelle di decodifica"));
        return {};
    }
    if (!conInstalla && !conAggiorna)
        return {};
    const QString flag = conInstalla ? installa : aggiorna;
    if (!cancellaFlag(flag)) {
        MsgBox(QStringLiteral("Impossibile aggiornare le tabelle di decodifica (file flag non cancellabile)"),
               vbCritical, QStringLiteral("Corvalde Brenta - Aggiornamento tabelle"));
        return {};
    }

    const ModoCaricamento modo = conInstalla ? ModoCaricamento::Installazione : ModoCaricamento::Aggiornamento;
    const bool avvio = lista == Lista::Avvio;
    const QList<VoceTabellaDecodifica> voci = avvio ? VociTabelleAvvio() : VociTabelleServer();
    Caricamento(modo, Interazione::Finestre, avvio ? &mostraAvanzamento(modo) : nullptr, !avvio)
        .carica(voci, Stato::CartellaProgramma);
    if (avvio)
        Puntatore::Normale();
    return ConclusioneCaricamento(voci);
}

} // namespace

QList<VoceTabellaDecodifica> VociTabelleAvvio()
{
    return vociTranne(QStringLiteral("ParamTLR"));
}

QList<VoceTabellaDecodifica> VociTabelleServer()
{
    return vociTranne(QStringLiteral("Qualifica"));
}

QStringList FileCaricamentoTabelle()
{
    QStringList nomi{FlagInstalla, FlagAggiorna};
    for (const auto& voci : {VociTabelleAvvio(), VociTabelleServer()})
        for (const VoceTabellaDecodifica& voce : voci)
            if (!nomi.contains(voce.file))
                nomi << voce.file;
    return nomi;
}

ConclusioneCaricamento::ConclusioneCaricamento(const QList<VoceTabellaDecodifica>& voci) : voci_(voci)
{
}

// The files go together, so that the archive folder is flushed once for all of them. A
// file that cannot be moved stays in the program folder, where only a further flag file
// would make it load again; the other files still move.
void ConclusioneCaricamento::esegui()
{
    QList<Spostamento> spostamenti;
    for (const VoceTabellaDecodifica& voce : std::exchange(voci_, {})) {
        const QString percorso = Stato::CartellaProgramma + voce.file;
        if (QFileInfo::exists(percorso))
            spostamenti.append({percorso, PercorsoInArchivio(voce.tabella + QStringLiteral(".txt"))});
    }
    try {
        SpostaFile(spostamenti, DopoUnRifiuto::Prosegui);
    } catch (const ErroreVB&) {
    }
}

void AggiornaTabelleDecodifica()
{
    aggiornaDaFlag(Lista::Avvio).esegui();
}

ConclusioneCaricamento AggiornaTabelleDecodificaServer()
{
    const bool nellaTransazioneDelChiamante = CorsiDB().inTransazione();
    ConclusioneCaricamento conclusione = aggiornaDaFlag(Lista::Server);
    if (!nellaTransazioneDelChiamante)
        conclusione.esegui();
    return conclusione;
}

void CaricaTabelleDecodifica(const QList<VoceTabellaDecodifica>& voci, const QString& cartella,
                             ModoCaricamento modo)
{
    Caricamento(modo, Interazione::Nessuna, nullptr, false).carica(voci, cartella);
}
