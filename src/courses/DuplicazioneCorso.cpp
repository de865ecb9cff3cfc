/*
 * Copies a course inside one transaction. The new row goes in first because the code it receives
 * keys everything written after it: the answers, then the iter and tools rows. Two constants
 * describe the child tables, so the same helpers carry both through their buffers. Reads and
 * writes alike depend on the current application and seat held outside this code, which must stay
 * the same for the whole copy.
 */
#include "DuplicazioneCorso.h"

#include "ArchivioCorsi.h"
#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "Stato.h"

#include <QStringList>

namespace {

// A course's child table, its copy buffer and the columns after the six that tie a row
// to its course.
struct RigheFiglie {
    const char* tabella;
    const char* appoggio;
    QStringList dati;
};

// The names in `dati` serve both the SELECT and the INSERT of each step, so they must exist in the
// table and in its buffer alike.
const RigheFiglie Iter = {"CorsiIter", "CorsiIter_App", {"Argomento", "Ore_Teo", "Ore_Pra", "Ore_FAD"}};
const RigheFiglie Strumenti = {"CorsiStrum", "CorsiStrum_App", {"Descrizione", "Quant"}};

QString nome(const char* tabella)
{
    return QuotaNome(QString::fromLatin1(tabella));
}

// "NumDoma = ? AND SedeInteressata = ? AND Corso = ?" with its values.
const QString CondizioneCorso = QStringLiteral("NumDoma = ? AND SedeInteressata = ? AND Corso = ?");

// The order must follow the three placeholders of CondizioneCorso.
QVariantList corsoDellaSede(const QString& corso)
{
    return {Stato::NumDomaCorrente, SedeCorrente(), corso};
}

// Only the values are bound; table and column names enter the SQL as text. Two columns give
// "VALUES (?, ?)".
QString inserimento(const QString& tabella, const QStringList& colonne)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabella, colonne.join(QStringLiteral(", ")), QStringList(colonne.size(), QStringLiteral("?")).join(", "));
}

void svuotaAppoggio(const RigheFiglie& righe, const QString& corso)
{
    CorsiDB().Execute("DELETE FROM " + nome(righe.appoggio) + " WHERE " + CondizioneCorso, corsoDellaSede(corso));
}

// The source's rows into the buffer under the new code, numbered one by one.
void copiaInAppoggio(const RigheFiglie& righe, const QString& sorgente, const QString& nuovo)
{
    const QStringList lette = QStringList{"NumDoma", "TLR", "SedeInteressata", "GrupOpe", "Operatore"} + righe.dati;
    const RisultatoQuery origine = CorsiDB().Seleziona(
        "SELECT " + lette.join(", ") + " FROM " + nome(righe.tabella) + " WHERE " + CondizioneCorso + " ORDER BY Progre",
        corsoDellaSede(sorgente));
    const QString scrittura =
        inserimento(nome(righe.appoggio), QStringList{"Corso", "Progre"} + lette);
    // The next number is read again for each row, after the previous one is in, so source rows
    // numbered 2, 5 and 9 become 1, 2 and 3.
    for (const QVariantList& riga : origine.righe)
        CorsiDB().Execute(scrittura, QVariantList{nuovo, ProssimoProgre(QString::fromLatin1(righe.appoggio), nuovo)} + riga);
}

// The buffer's rows of the new code into the course's table, which numbers them.
void copiaDaAppoggio(const RigheFiglie& righe, const QString& nuovo)
{
    const QStringList colonne = QStringList{"NumDoma", "TLR", "SedeInteressata", "Corso", "GrupOpe", "Operatore"} + righe.dati;
    const RisultatoQuery appoggio = CorsiDB().Seleziona("SELECT " + colonne.join(", ") + " FROM " + nome(righe.appoggio)
                                                            + " WHERE " + CondizioneCorso + " ORDER BY Progre",
                                                        corsoDellaSede(nuovo));
    const QString scrittura = inserimento(nome(righe.tabella), colonne);
    for (const QVariantList& riga : appoggio.righe)
        CorsiDB().Execute(scrittura, riga);
}

} // namespace

qint64 ProssimoProgre(const QString& tabella, const QString& corso)
{
    // MAX over no rows is NULL, hence the start at 1. Gaps are not filled: after 1, 2 and 5 comes
    // 6.
    const QVariant ultimo = CorsiDB().Scalare(
        "SELECT MAX(Progre) FROM " + QuotaNome(tabella) + " WHERE " + CondizioneCorso, corsoDellaSede(corso));
    return ultimo.isNull() ? 1 : ultimo.toLongLong() + 1;
}

QString DuplicaCorso(const QVariantList& colonne, const QString& sorgente, const QString& prov,
                     const QList<Risposta>& risposte)
{
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    const QString nuovo = InserisciNuovoCorso(colonne);
    if (nuovo.isEmpty())
        return nuovo;
    SalvaRisposte(ChiaveRigheCorso(nuovo), prov, risposte);
    for (const RigheFiglie* righe : {&Iter, &Strumenti}) {
        // Rows left under this code would otherwise be copied into the new course along with the
        // source's.
        svuotaAppoggio(*righe, nuovo);
        copiaInAppoggio(*righe, sorgente, nuovo);
        copiaDaAppoggio(*righe, nuovo);
        svuotaAppoggio(*righe, nuovo);
    }
    transazione.conferma();
    return nuovo;
}
