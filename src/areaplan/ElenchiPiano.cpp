/*
 * Reads and changes the municipalities and sectors of one plan with direct statements, keeping no
 * copy in memory. The lines shown come from the views, while insertions and deletions go to the
 * tables below them, so a list must be read again after a change. The key of a line is what the
 * deleting functions expect back. Every statement is bound to Stato::NumDomaCorrente as it stands
 * at the call.
 */
#include "ElenchiPiano.h"

#include "DataEnvironment.h"
#include "General.h"
#include "Stato.h"

namespace {

QVariantList domandaEPiano(const QString& piano)
{
    return {Stato::NumDomaCorrente, piano};
}

// A table name cannot be a bound parameter, so it goes into the text with arg; the callers pass
// fixed names.
qint64 conta(const QString& tabella, const QString& piano)
{
    return CorsiDB()
        .Scalare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumDoma = ? AND TLR = ?").arg(tabella),
                 domandaEPiano(piano))
        .toLongLong();
}

// The plan's rows of a view, each made into its line.
template <typename Voce>
QList<VoceElenco> voci(const QString& sql, const QString& piano, Voce voce)
{
    // The result of Seleziona is a temporary, but the loop is bound to its member righe, which
    // keeps the whole result alive until the loop ends.
    QList<VoceElenco> elenco;
    for (const QVariantList& riga : CorsiDB().Seleziona(sql, domandaEPiano(piano)).righe)
        elenco << voce(riga);
    return elenco;
}

// Pads one-digit identifiers: 7 becomes "  7" and 12 stays "12". A null converts to 0, so it gives
// the two blanks alone.
QString identificativo(const QVariant& id)
{
    const QString cifre = NonNull_Str(id);
    return id.toLongLong() < 10 ? "  " + cifre : cifre;
}

} // namespace

QList<VoceElenco> ComuniPiano(const QString& piano)
{
    return voci(QStringLiteral("SELECT CodComune, Denominazione, SigProv FROM QryComuniTLR "
                               "WHERE NumDoma = ? AND TLR = ? ORDER BY Denominazione"),
                piano, [](const QVariantList& r) {
                    // The positions follow the SELECT: 0 code, 1 name, 2 province. The code is
                    // both the start of the line and the key.
                    const QString codice = NonNull_Str(r.at(0));
                    return VoceElenco{codice + " - " + NonNull_Str(r.at(1)) + " - " + NonNull_Str(r.at(2)), codice};
                });
}

void AggiungiComune(const QString& piano, const QString& codice)
{
    CorsiDB().Execute(QStringLiteral("INSERT INTO SchedeTLR_Comuni (NumDoma, TLR, CodComune) VALUES (?, ?, ?)"),
                      {Stato::NumDomaCorrente, piano, codice});
}

void EliminaComune(const QString& piano, const QString& codice)
{
    CorsiDB().Execute(QStringLiteral("DELETE FROM SchedeTLR_Comuni WHERE NumDoma = ? AND TLR = ? AND CodComune = ?"),
                      {Stato::NumDomaCorrente, piano, codice});
}

QList<VoceElenco> SettoriPiano(const QString& piano)
{
    return voci(QStringLiteral("SELECT ID_ATECO, COD_GRUPPO, COD_SEZIONE, DESCR_GRUPPO FROM QryAttEcoTLR "
                               "WHERE NumDoma = ? AND TLR = ? ORDER BY COD_GRUPPO"),
                piano, [](const QVariantList& r) {
                    // Identifier 7, group 01, section A give "  7 - 01 (A)   " and then the
                    // description. The key is taken without the padding, so it is the bare "7"
                    // that EliminaSettore and SettoreInElenco turn back into a number.
                    return VoceElenco{identificativo(r.at(0)) + " - " + NonNull_Str(r.at(1)) + " ("
                                          + NonNull_Str(r.at(2)) + ")   " + NonNull_Str(r.at(3)),
                                      NonNull_Str(r.at(0))};
                });
}

// The section is stored beside the activity, and it is this stored copy that SettoriStessaSezione
// compares. The identifier arrives as text and is bound as a number; text that is not a number
// would become 0.
void AggiungiSettore(const QString& piano, const QString& idAteco, const QString& sezione)
{
    CorsiDB().Execute(
        QStringLiteral("INSERT INTO SchedeTLR_ATECO (NumDoma, TLR, ID_ATECO, COD_SEZIONE) VALUES (?, ?, ?, ?)"),
        {Stato::NumDomaCorrente, piano, idAteco.toLongLong(), sezione});
}

void EliminaSettore(const QString& piano, const QString& idAteco)
{
    CorsiDB().Execute(QStringLiteral("DELETE FROM SchedeTLR_ATECO WHERE NumDoma = ? AND TLR = ? AND ID_ATECO = ?"),
                      {Stato::NumDomaCorrente, piano, idAteco.toLongLong()});
}

// The column compares without letter case: the codes are compared here, as they are.
bool SettoriStessaSezione(const QString& piano)
{
    // Every code is compared with that of the first row, which is enough to show that they are all
    // equal. "A" and "a" differ here, and a null counts as "". With no rows the loop body does not
    // run, so first() is not called on an empty list and the answer is true.
    const RisultatoQuery r = CorsiDB().Seleziona(
        QStringLiteral("SELECT COD_SEZIONE FROM SchedeTLR_ATECO WHERE NumDoma = ? AND TLR = ?"), domandaEPiano(piano));
    for (const QVariantList& riga : r.righe)
        if (NonNull_Str(riga.at(0)) != NonNull_Str(r.righe.first().at(0)))
            return false;
    return true;
}

// Asks the same view that ComuniPiano lists, so the answer agrees with what the user sees.
bool ComuneInElenco(const QString& piano, const QString& codice)
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT COUNT(*) FROM QryComuniTLR WHERE NumDoma = ? AND TLR = ? "
                                       "AND CodComune = ?"),
                        {Stato::NumDomaCorrente, piano, codice})
               .toLongLong()
        > 0;
}

// Looks in the view behind SettoriPiano, by activity alone: the section plays no part.
bool SettoreInElenco(const QString& piano, const QString& idAteco)
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT COUNT(*) FROM QryAttEcoTLR WHERE NumDoma = ? AND TLR = ? "
                                       "AND ID_ATECO = ?"),
                        {Stato::NumDomaCorrente, piano, idAteco.toLongLong()})
               .toLongLong()
        > 0;
}

// Counts the stored rows of the table, not the lines of the view.
qint64 ContaComuniPiano(const QString& piano)
{
    return conta(QStringLiteral("SchedeTLR_Comuni"), piano);
}

qint64 ContaSettoriPiano(const QString& piano)
{
    return conta(QStringLiteral("SchedeTLR_ATECO"), piano);
}
