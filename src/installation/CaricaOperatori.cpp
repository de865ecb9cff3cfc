#include "CaricaOperatori.h"

#include "Avvio.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "Eventi.h"
#include "FileTesto.h"
#include "MsgBox.h"
#include "NumeriItaliani.h"
#include "Programma.h"
#include "RecordCancelletto.h"
#include "Stato.h"

#include <QLabel>
#include <QPair>

namespace {

constexpr qsizetype UltimaBarraAmmessa = 255;
const QString TitoloCaricamento = QStringLiteral("Installazione Base Dati");

using Colonne = QList<QPair<QString, QVariant>>;

// ---- Fields of one record ----------------------------------------------------------

class Campi {
public:
    explicit Campi(const RecordCancelletto& campi) : campi_(campi) {}

    // The first `larghezza` characters, then without the spaces at both ends.
    QString testo(int k, int larghezza) const { return TogliSpazi(campi_.at(k).left(larghezza)); }

    // Characters `inizio` (from 0) to `inizio + lunghezza - 1`, without the spaces at
    // both ends; short or empty when the field is shorter.
    QString parte(int k, int inizio, int lunghezza) const
    {
        return TogliSpazi(campi_.at(k).mid(inizio, lunghezza));
    }

    QString numeroTelefono(int k, int larghezza) const
    {
        return TogliSpazi(EstraiDopoBarra(campi_.at(k)).left(larghezza));
    }

    qint32 numero(int k) const { return InteroLungo(NumeroStretto(campi_.at(k))); }

    qint32 valoreIniziale(int k) const { return InteroLungo(NumeriIt::Val(campi_.at(k))); }

private:
    const RecordCancelletto& campi_;
};

// ---- Rows ---------------------------------------------------------------------------

QStringList nomi(const Colonne& colonne, const QString& suffisso = QString())
{
    QStringList elenco;
    for (const auto& colonna : colonne)
        elenco << QuotaNome(colonna.first) + suffisso;
    return elenco;
}

QVariantList valori(const Colonne& colonne)
{
    QVariantList elenco;
    for (const auto& colonna : colonne)
        elenco << colonna.second;
    return elenco;
}

void inserisci(const QString& tabella, const Colonne& colonne)
{
    CorsiDB().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QuotaNome(tabella), nomi(colonne).join(QStringLiteral(", ")),
                               QStringList(colonne.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      valori(colonne));
}

// The row with the key of the first `chiavi` columns gets the other columns, keeping the
// ones not named; a new row is added when there is none.
void inserisciOAggiorna(const QString& tabella, const Colonne& colonne, qsizetype chiavi)
{
    const Colonne chiave = colonne.first(chiavi);
    const Colonne resto = colonne.sliced(chiavi);
    const QString condizione = nomi(chiave, QStringLiteral(" = ?")).join(QStringLiteral(" AND "));
    const QVariant presente = CorsiDB().Scalare(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(QuotaNome(tabella), condizione), valori(chiave));
    if (presente.isNull()) {
        inserisci(tabella, colonne);
        return;
    }
    CorsiDB().Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(QuotaNome(tabella), nomi(resto, QStringLiteral(" = ?")).join(QStringLiteral(", ")),
                               condizione),
                      valori(resto) + valori(chiave));
}

void scriviOperatore(const Campi& c, const QString& tabella)
{
    const Colonne registro = {
        {QStringLiteral("GrupOpe"), c.testo(0, 1)},         {QStringLiteral("Operatore"), c.numero(1)},
        {QStringLiteral("Denominazione"), c.testo(2, 100)}, {QStringLiteral("TipoOper"), c.testo(3, 2)},
        {QStringLiteral("CodFisc"), c.testo(4, 16)},
    };
    const Colonne anagrafica = {
        {QStringLiteral("LegNome"), c.testo(5, 35)},       {QStringLiteral("LegComNasc"), c.testo(6, 30)},
        {QStringLiteral("LegProvNasc"), c.testo(7, 2)},    {QStringLiteral("LegGGNasc"), c.parte(8, 0, 2)},
        {QStringLiteral("LegMMNasc"), c.parte(8, 2, 2)},   {QStringLiteral("LegAAAANasc"), c.parte(8, 4, 4)},
        {QStringLiteral("ProvCCIAA"), c.testo(9, 2)},      {QStringLiteral("CodCCIAA"), c.testo(10, 7)},
        {QStringLiteral("AnnoCCIAA"), c.testo(11, 4)},     {QStringLiteral("AttEcono"), c.numero(12)},
        {QStringLiteral("Corrispondenza"), 0},             {QStringLiteral("ContIBAN"), QString()},
        {QStringLiteral("ContDesBanca"), QString()},       {QStringLiteral("ContAge"), QString()},
        {QStringLiteral("ContIndirAge"), QString()},       {QStringLiteral("ContNumCC"), QString()},
        {QStringLiteral("ContIntCC"), QString()},
    };
    inserisci(tabella, registro + anagrafica);
    inserisciOAggiorna(QStringLiteral("PromotoriSostenitori_Oper"), registro, 2);
}

// The telephone and fax numbers are cut to 20 characters for the operators' seats and to
// 10 for the registry's; the prefixes go to the registry only.
void scriviComponente(const Campi& c, const QString& tabella)
{
    const Colonne chiave = {
        {QStringLiteral("GrupOpe"), c.testo(0, 1)},
        {QStringLiteral("Operatore"), c.numero(1)},
        {QStringLiteral("Componente"), c.numero(2)},
    };
    const Colonne sede = {
        {QStringLiteral("TipoCompo"), c.testo(3, 2)},  {QStringLiteral("Denominazione"), c.testo(4, 100)},
        {QStringLiteral("CodComune"), c.testo(5, 6)},  {QStringLiteral("Cap"), c.testo(6, 5)},
        {QStringLiteral("Indirizzo"), c.testo(7, 50)},
    };
    const Colonne estero = {
        {QStringLiteral("StatoEstero"), c.testo(13, 30)},
        {QStringLiteral("CittaEstero"), c.testo(14, 30)},
    };
    const QPair<QString, QVariant> ateco = {QStringLiteral("ID_ATECO_2007"), c.valoreIniziale(15)};
    const QPair<QString, QVariant> riferimento = {QStringLiteral("Riferimento"), QString()};

    const Colonne contattiSede = {
        {QStringLiteral("Tel"), c.numeroTelefono(9, 20)},
        {QStringLiteral("Fax"), c.numeroTelefono(11, 20)},
        {QStringLiteral("Cod_Quartiere"), c.valoreIniziale(12)},
    };
    inserisci(tabella, chiave + sede + contattiSede + estero
                           + Colonne{{QStringLiteral("Email"), QString()}, riferimento, ateco});

    const Colonne contattiRegistro = {
        {QStringLiteral("Pref"), c.testo(8, 4)},
        {QStringLiteral("Tel"), c.numeroTelefono(9, 10)},
        {QStringLiteral("PrefFax"), c.testo(10, 10)},
        {QStringLiteral("Fax"), c.numeroTelefono(11, 10)},
    };
    inserisciOAggiorna(QStringLiteral("PromotoriSostenitori_Compo"),
                       chiave + sede + contattiRegistro + estero + Colonne{riferimento, ateco}, chiave.size());
}

// ---- The load -------------------------------------------------------------------------

struct FileAnagrafico {
    QString soggetto;              // named by the empty-file message
    QString durante;               // ends the failure message
    bool fileVuotoSvuotaOperatori; // seats without operators would make no installation
    void (*scriviRecord)(const Campi&, const QString&);
};

const FileAnagrafico Operatori = {QStringLiteral("OPERATORE"), QStringLiteral("dell' OPERATORE/I"), false,
                                  scriviOperatore};
const FileAnagrafico Componenti = {QStringLiteral("COMPONENTE"), QStringLiteral("dei COMPONENTI"), true,
                                   scriviComponente};

void mostra(QLabel* etichetta, const QString& testo)
{
    etichetta->setText(testo);
    Ridisegna(*etichetta);
}

int scriviFile(const FileAnagrafico& tipo, const QString& file, const QString& tabella)
{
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
        SeparaCampi(TogliSpazi(riga));
        tipo.scriviRecord(Campi(Stato::CampiRecord), tabella);
        ++caricati;
        mostra(finestra.lblNRec(), QString::number(caricati));
    }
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
        CorsiDB().Execute(QStringLiteral("DELETE FROM CorsiOper"));
    } catch (const ErroreVB&) {
    }
}

[[noreturn]] void fermaPerErrore(const FileAnagrafico& tipo, const ErroreVB& e, bool nellaTransazioneDelChiamante)
{
    MsgBox(QStringLiteral("Errore ") + QString::number(e.Number()) + QStringLiteral(" --> ")
               + ErroreStandard(e.Number()).Description()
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
    if (tipo.fileVuotoSvuotaOperatori)
        svuotaOperatori(nellaTransazioneDelChiamante);
    CorsiDB().Close();
    Programma::Fine();
}

void carica(const FileAnagrafico& tipo, const QString& file, const QString& tabella)
{
    const bool nellaTransazioneDelChiamante = CorsiDB().inTransazione();
    int caricati = 0;
    try {
        caricati = scriviFile(tipo, file, tabella);
    } catch (const ErroreVB& e) {
        fermaPerErrore(tipo, e, nellaTransazioneDelChiamante);
    }
    if (caricati == 0)
        fermaPerFileVuoto(tipo, nellaTransazioneDelChiamante);
}

} // namespace

QString EstraiDopoBarra(const QString& testo)
{
    const qsizetype barra = testo.lastIndexOf(u'/');
    if (barra >= UltimaBarraAmmessa)
        throw ErroreStandard(ErrOverflow);
    return TogliSpazi(testo.mid(barra + 1));
}

void CaricaOperatori(const QString& file, const QString& tabella)
{
    carica(Operatori, file, tabella);
}

void CaricaComponenti(const QString& file, const QString& tabella)
{
    carica(Componenti, file, tabella);
}
