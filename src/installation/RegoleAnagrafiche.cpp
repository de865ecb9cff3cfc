/*
 * Maps the fields of a registry record to table columns and writes them through CorsiDB().
 * CampiAnagrafici cuts, trims and converts one field at a time; the Chiave and Colonne functions
 * build column lists from it; the row functions turn those lists into SQL with quoted names and
 * values bound to question marks. Key columns come first in a list, because InserisciOAggiornaRiga
 * splits it by count. Binding follows list order, so names and values must be taken from the same
 * list.
 */
#include "RegoleAnagrafiche.h"

#include "DataEnvironment.h"
#include "FileTesto.h"
#include "NumeriItaliani.h"

namespace {

constexpr qsizetype UltimaBarraAmmessa = 255;

// The suffix goes after the quoted name, so one helper serves both plain lists and the " = ?" of
// conditions and assignments.
QStringList quotati(const QStringList& colonne, const QString& suffisso = QString())
{
    QStringList elenco;
    for (const QString& colonna : colonne)
        elenco << QuotaNome(colonna) + suffisso;
    return elenco;
}

QStringList nomi(const ColonneRiga& colonne, const QString& suffisso = QString())
{
    return quotati(NomiColonne(colonne), suffisso);
}

QVariantList valori(const ColonneRiga& colonne)
{
    QVariantList elenco;
    for (const auto& colonna : colonne)
        elenco << colonna.second;
    return elenco;
}

// Two key columns give two tests joined by AND, with the marks in the order of valori(chiave). An
// empty key would leave WHERE with nothing after it, so at least one column is needed.
QString condizione(const ColonneRiga& chiave)
{
    return nomi(chiave, QStringLiteral(" = ?")).join(QStringLiteral(" AND "));
}

} // namespace

QString CampiAnagrafici::spogliato(int k) const
{
    return TogliSpazi(campi_.at(k));
}

QString CampiAnagrafici::testo(int k, int larghezza) const
{
    // Cut first, trimmed after: leading blanks use up the width, so "  ROMA" at width 4 gives
    // "RO".
    return TogliSpazi(campi_.at(k).left(larghezza));
}

QString CampiAnagrafici::parte(int k, int inizio, int lunghezza) const
{
    // `inizio` counts from 0; a part beyond the end of the field comes out empty.
    return TogliSpazi(campi_.at(k).mid(inizio, lunghezza));
}

QString CampiAnagrafici::telefono(int k) const
{
    return EstraiDopoBarra(campi_.at(k));
}

QString CampiAnagrafici::telefono(int k, int larghezza) const
{
    // Here the part after the slash is trimmed before the cut, so "06/ 12345" at width 3 gives
    // "123".
    return TogliSpazi(telefono(k).left(larghezza));
}

qint32 CampiAnagrafici::numero(int k) const
{
    return InteroLungo(NumeroStretto(campi_.at(k)));
}

qint32 CampiAnagrafici::valoreIniziale(int k) const
{
    // Narrowed to 32 bits like numero, but the text is read by NumeriIt::Val instead of
    // NumeroStretto, so the two are not interchangeable.
    return InteroLungo(NumeriIt::Val(campi_.at(k)));
}

void AggiungiSeNonVuoto(ColonneRiga& colonne, const QString& colonna, const QString& valore)
{
    if (!valore.isEmpty())
        colonne.append({colonna, valore});
}

QStringList NomiColonne(const ColonneRiga& colonne)
{
    QStringList elenco;
    for (const auto& colonna : colonne)
        elenco << colonna.first;
    return elenco;
}

bool RigaPresente(const QString& tabella, const ColonneRiga& chiave)
{
    // SELECT 1 yields a non-null value as soon as one row matches; a null result therefore means
    // no row, whatever the row's columns hold.
    return !CorsiDB()
                .Scalare(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(QuotaNome(tabella), condizione(chiave)),
                         valori(chiave))
                .isNull();
}

RisultatoQuery SelezionaRighe(const QString& tabella, const QStringList& colonne, const ColonneRiga& chiave,
                              const QStringList& ordine)
{
    // The three placeholders are filled in one arg call, so a percent sign inside a name is not
    // taken for one of them.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(quotati(colonne).join(QStringLiteral(", ")), QuotaNome(tabella), condizione(chiave));
    if (!ordine.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + quotati(ordine).join(QStringLiteral(", "));
    return CorsiDB().Seleziona(sql, valori(chiave));
}

void InserisciRiga(const QString& tabella, const ColonneRiga& colonne)
{
    // Three columns give "(?, ?, ?)", one mark for each value of valori(colonne).
    CorsiDB().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QuotaNome(tabella), nomi(colonne).join(QStringLiteral(", ")),
                               QStringList(colonne.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      valori(colonne));
}

void AggiornaRiga(const QString& tabella, const ColonneRiga& chiave, const ColonneRiga& colonne)
{
    // The SET marks come before the WHERE marks in the text, so the new values must be bound
    // before the key values.
    CorsiDB().Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(QuotaNome(tabella), nomi(colonne, QStringLiteral(" = ?")).join(QStringLiteral(", ")),
                               condizione(chiave)),
                      valori(colonne) + valori(chiave));
}

void InserisciOAggiornaRiga(const QString& tabella, const ColonneRiga& colonne, qsizetype chiavi)
{
    // `chiavi` must be at least 1 and below the size of the list: the update needs a key for WHERE
    // and a column for SET.
    const ColonneRiga chiave = colonne.first(chiavi);
    if (RigaPresente(tabella, chiave))
        AggiornaRiga(tabella, chiave, colonne.sliced(chiavi));
    else
        InserisciRiga(tabella, colonne);
}

ColonneRiga ChiaveOperatore(const CampiAnagrafici& c)
{
    return {{QStringLiteral("GrupOpe"), c.testo(0, 1)}, {QStringLiteral("Operatore"), c.numero(1)}};
}

ColonneRiga ChiaveComponente(const CampiAnagrafici& c)
{
    return ChiaveOperatore(c) + ColonneRiga{{QStringLiteral("Componente"), c.numero(2)}};
}

ColonneRiga ColonneIdentitaOperatore(const CampiAnagrafici& c)
{
    return ChiaveOperatore(c)
        + ColonneRiga{{QStringLiteral("Denominazione"), c.testo(2, 100)},
                      {QStringLiteral("TipoOper"), c.testo(3, 2)},
                      {QStringLiteral("CodFisc"), c.testo(4, 16)}};
}

ColonneRiga ColonneAnagraficaOperatore(const CampiAnagrafici& c)
{
    // Field 8 is split by position into day, month and year: "05031960" gives 05, 03 and 1960.
    return {
        {QStringLiteral("LegNome"), c.testo(5, 35)},     {QStringLiteral("LegComNasc"), c.testo(6, 30)},
        {QStringLiteral("LegProvNasc"), c.testo(7, 2)},  {QStringLiteral("LegGGNasc"), c.parte(8, 0, 2)},
        {QStringLiteral("LegMMNasc"), c.parte(8, 2, 2)}, {QStringLiteral("LegAAAANasc"), c.parte(8, 4, 4)},
        {QStringLiteral("ProvCCIAA"), c.testo(9, 2)},    {QStringLiteral("CodCCIAA"), c.testo(10, 7)},
        {QStringLiteral("AnnoCCIAA"), c.testo(11, 4)},
    };
}

ColonneRiga ColonnaAttivitaEconomica(const CampiAnagrafici& c)
{
    return {{QStringLiteral("AttEcono"), c.numero(12)}};
}

void CopiaOperatoreNeiPromotori(const CampiAnagrafici& c)
{
    // The 2 is the size of ChiaveOperatore, which opens this list; it must change with that key.
    InserisciOAggiornaRiga(QStringLiteral("PromotoriSostenitori_Oper"), ColonneIdentitaOperatore(c), 2);
}

void CopiaComponenteNeiPromotori(const CampiAnagrafici& c)
{
    const ColonneRiga chiave = ChiaveComponente(c);
    // Riferimento is written empty on each copy, an update included, so earlier content is
    // replaced. Field 12 is not copied.
    const ColonneRiga sede = {
        {QStringLiteral("TipoCompo"), c.testo(3, 2)},    {QStringLiteral("Denominazione"), c.testo(4, 100)},
        {QStringLiteral("CodComune"), c.testo(5, 6)},    {QStringLiteral("Cap"), c.testo(6, 5)},
        {QStringLiteral("Indirizzo"), c.testo(7, 50)},   {QStringLiteral("Pref"), c.testo(8, 4)},
        {QStringLiteral("Tel"), c.telefono(9, 10)},      {QStringLiteral("PrefFax"), c.testo(10, 10)},
        {QStringLiteral("Fax"), c.telefono(11, 10)},     {QStringLiteral("StatoEstero"), c.testo(13, 30)},
        {QStringLiteral("CittaEstero"), c.testo(14, 30)}, {QStringLiteral("Riferimento"), QString()},
        {QStringLiteral("ID_ATECO_2007"), c.valoreIniziale(15)},
    };
    InserisciOAggiornaRiga(QStringLiteral("PromotoriSostenitori_Compo"), chiave + sede, chiave.size());
}

QString EstraiDopoBarra(const QString& testo)
{
    // "06/12345" has its bar at index 2 and gives "12345"; with no bar the index is -1 and the
    // whole text is kept.
    const qsizetype barra = testo.lastIndexOf(u'/');
    // Indexes count from 0, so a last bar in the 255th character (index 254) passes and one in the
    // 256th raises the overflow error.
    if (barra >= UltimaBarraAmmessa)
        throw ErroreStandard(ErrOverflow);
    return TogliSpazi(testo.mid(barra + 1));
}

QString IntestazioneErrore(const ErroreVB& e)
{
    // A file access error is kept as caught because it can carry its path; others are rebuilt from
    // the number, so the standard text replaces their own.
    const ErroreVB descritto = e.Number() == ErrAccessoFile ? e : ErroreStandard(e.Number());
    return TestoErrore(descritto, QStringLiteral(" --> "), FormaNumero::ConSegno);
}
