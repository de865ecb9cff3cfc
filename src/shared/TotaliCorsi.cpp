/*
 * Counts and sums the course rows of the current application, or of one plan of it, by SQL. The
 * public functions pair a filter with a list of columns; accumula reads those columns and folds
 * the rows in C++, where each row's values are multiplied and added to the running sum, with or
 * without rounding. The application number is taken from Stato when the filter is built, so it
 * must be set before the call. The questions on the grouping count rows of CorsiOperAtt instead.
 */
#include "TotaliCorsi.h"

#include "DataEnvironment.h"
#include "NumeriItaliani.h"
#include "Stato.h"

namespace {

// The courses a figure covers: a WHERE clause on CorsiProp and its values.
struct Filtro {
    // Pasted into the SQL text as it is, so it holds only fixed text, with one "?" for each value
    // of parametri, in the same order.
    QString condizione;
    QVariantList parametri;
};

Filtro corsiDellaDomanda()
{
    return {QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente}};
}

Filtro corsiDelPiano(const QString& piano)
{
    return {QStringLiteral("NumDoma = ? AND TLR = ?"), {Stato::NumDomaCorrente, piano}};
}

qint64 conta(const Filtro& filtro)
{
    return CorsiDB()
        .Scalare(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE ") + filtro.condizione, filtro.parametri)
        .toLongLong();
}

double numero(const QVariant& valore)
{
    if (valore.isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    return valore.toDouble();
}

// The values of the row multiplied in their order.
double prodotto(const QVariantList& valori)
{
    // Starts at 1, the neutral factor. A null raises the error even when another factor is 0,
    // since each value passes through numero.
    double risultato = 1;
    for (const QVariant& valore : valori)
        risultato *= numero(valore);
    return risultato;
}

// Folds the courses, in key order, into a running sum: passo(sum, row) is the next sum.
template <typename Passo>
double accumula(const QString& colonne, const Filtro& filtro, Passo passo)
{
    // The row order is part of the result: with rounding at each step, 0.5 then 1 gives 0 and then
    // 1, while 1 then 0.5 gives 1 and then 2. Without courses the sum stays 0.
    const RisultatoQuery corsi = CorsiDB().Seleziona(
        QStringLiteral("SELECT %1 FROM CorsiProp WHERE %2 ORDER BY TLR, SedeInteressata, Corso")
            .arg(colonne, filtro.condizione),
        filtro.parametri);
    double somma = 0;
    for (const QVariantList& riga : corsi.righe)
        somma = passo(somma, riga);
    return somma;
}

// Sum of the product of the columns, rounded half to even after every course.
qint64 sommaIntera(const QString& colonne, const Filtro& filtro)
{
    // Rounding the running value differs from rounding the final sum: two courses of 0.5 give 0
    // and again 0, not 1.
    const double somma = accumula(colonne, filtro, [](double parziale, const QVariantList& riga) {
        return NumeriIt::ArrotondaBanche(parziale + prodotto(riga));
    });
    constexpr double limite = 9223372036854775808.0; // 2^63
    // Written as a negated range so that NaN, for which both comparisons are false, raises the
    // error too. 2^63 itself is excluded because the largest qint64 is one less, while -2^63 fits;
    // converting a double outside the range would be undefined.
    if (!(somma >= -limite && somma < limite))
        throw ErroreStandard(ErrOverflow);
    return qint64(somma);
}

// Sum of the product of the columns.
double sommaReale(const QString& colonne, const Filtro& filtro)
{
    return accumula(colonne, filtro,
                    [](double parziale, const QVariantList& riga) { return parziale + prodotto(riga); });
}

const QString ColonneAllievi = QStringLiteral("NumAll");
const QString ColonneOreAllievo = QStringLiteral("DurataAnnOre, NumAll");
const QString ColonneCostoParametrico = QStringLiteral("a11_ParamA1, a11_Ore, a11_ParamC1");
const QString ColonneSpesa = QStringLiteral("Spesa1_10euro");

// Each course adds its parametric cost, then its travel amount.
double costoStimato(const Filtro& filtro)
{
    return accumula(ColonneCostoParametrico + QStringLiteral(", ") + ColonneSpesa, filtro,
                    [](double parziale, const QVariantList& riga) {
                        // The 3 is the number of columns in ColonneCostoParametrico, and index 3
                        // is the travel amount appended after them. A change to that list must
                        // change both numbers. With 2, 10, 5 and 30 a course adds 100 and then 30.
                        return parziale + prodotto(riga.first(3)) + numero(riga.at(3));
                    });
}

// The condition is appended after an existing WHERE test, so it is either empty or begins with "
// AND ".
qint64 membriATS(const QString& condizione, std::int32_t numDoma)
{
    return CorsiDB()
        .Scalare(QStringLiteral("SELECT COUNT(*) AS numRec FROM CorsiOperAtt WHERE NumDoma = ?") + condizione,
                 {numDoma})
        .toLongLong();
}

} // namespace

qint64 ContaCorsi() { return conta(corsiDellaDomanda()); }
qint64 ContaCorsiTLR(const QString& piano) { return conta(corsiDelPiano(piano)); }
qint64 ContaCorsiBis() { return ContaCorsi(); }

qint64 TotaleAllievi() { return sommaIntera(ColonneAllievi, corsiDellaDomanda()); }
qint64 TotaleAllieviTLR(const QString& piano) { return sommaIntera(ColonneAllievi, corsiDelPiano(piano)); }
qint64 TotaleAllieviBis() { return TotaleAllievi(); }

qint64 TotaleOreAllievo() { return sommaIntera(ColonneOreAllievo, corsiDellaDomanda()); }
qint64 TotaleOreAllievoTLR(const QString& piano)
{
    return sommaIntera(ColonneOreAllievo, corsiDelPiano(piano));
}
qint64 TotaleOreAllievoBis() { return TotaleOreAllievo(); }

double CalcolaCostoDomanda() { return costoStimato(corsiDellaDomanda()); }
double CalcolaCostoTLR(const QString& piano) { return costoStimato(corsiDelPiano(piano)); }
double CalcolaCostoDomandaBis() { return CalcolaCostoDomanda(); }

double CalcolaCostoParametrico() { return sommaReale(ColonneCostoParametrico, corsiDellaDomanda()); }
double CalcolaCostoParametricoTLR(const QString& piano)
{
    return sommaReale(ColonneCostoParametrico, corsiDelPiano(piano));
}

double TotaleSpesa110() { return sommaReale(ColonneSpesa, corsiDellaDomanda()); }
double TotaleSpesa110TLR(const QString& piano) { return sommaReale(ColonneSpesa, corsiDelPiano(piano)); }

double TotaleCostoCorsi() { return sommaReale(QStringLiteral("CostoTotale"), corsiDellaDomanda()); }

QString PrimaAzioneDomanda()
{
    // In SQL, joining with a null gives null, hence an IFNULL on each part: "1", null and "3" give
    // "1..3" and not an empty result.
    return CorsiDB()
        .Scalare(QStringLiteral("SELECT DISTINCT IFNULL(CodAsse, '') || '.' || IFNULL(CodMisura, '') || '.' || "
                                "IFNULL(CodAzione, '') FROM CorsiProp WHERE NumDoma = ? ORDER BY 1"),
                 {Stato::NumDomaCorrente})
        .toString();
}

bool DomandaConATS()
{
    // The whole row is selected so that a missing application can be told from a null flag: the
    // first raises ErrNessunRecordCorrente, the second ErrUsoNonValidoNull through numero.
    const RisultatoQuery domanda =
        CorsiDB().Seleziona(QStringLiteral("SELECT ATS FROM Domande WHERE NumDoma = ?"), {Stato::NumDomaCorrente});
    if (domanda.righe.isEmpty())
        throw ErroreStandard(ErrNessunRecordCorrente);
    return numero(domanda.righe.first().first()) != 0;
}

bool ContaCapofila() { return membriATS(QStringLiteral(" AND Capofila <> 0"), Stato::NumDomaCorrente) == 1; }
// A null Capofila satisfies neither "<> 0" nor "= 0", so such a member is counted neither here nor
// as a lead, but only by ContaComponentiATS.
bool ContaNonCapofila() { return membriATS(QStringLiteral(" AND Capofila = 0"), Stato::NumDomaCorrente) > 0; }
bool ContaComponentiATS() { return membriATS(QString(), Stato::NumDomaCorrente) > 0; }

bool ContaSenzaErogazione(std::int32_t numDoma)
{
    // Counts the members that lack the kind of delivery, so a grouping without members gives true.
    return membriATS(QStringLiteral(" AND (TipoErogazione = '' OR TipoErogazione IS NULL)"), numDoma) == 0;
}
