/*
 * Reads code and description pairs from the decoding tables and returns them as combo entries. The
 * lists that depend on the province or on a chosen action go through vociQuery with a joined
 * SELECT; the others go through vociTabella, which sets filter and order on a table's own
 * recordset. Both paths copy the rows into a string list before closing, so the caller holds
 * nothing that depends on the recordset.
 */
#include "VociRicerca.h"

#include "DataEnvironment.h"
#include "VoceLista.h"

namespace {

// The two columns of every row of an open recordset as entries.
QStringList voci(Recordset& rs, const QString& codice, const QString& descrizione)
{
    QStringList risultato;
    // Reading starts from the first row, wherever the recordset stood, and leaves it past the last
    // one. The order of the entries is that of the recordset.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        risultato << Voce(rs.Value(codice), rs.Value(descrizione));
    return risultato;
}

// The values in `parametri` go to the question marks of `sql` by position; `codice` and
// `descrizione` must name columns of its SELECT.
QStringList vociQuery(const QString& sql, const QVariantList& parametri, const QString& codice,
                      const QString& descrizione)
{
    Recordset& rs = DE().Query(sql, parametri);
    QStringList risultato = voci(rs, codice, descrizione);
    // Closed only after voci has copied the rows out.
    rs.Close();
    return risultato;
}

// A table's recordset, optionally filtered, in the given order; `leggi` takes its rows.
template <typename Lettura>
QStringList vociTabella(const QString& tabella, const QString& ordine, Lettura leggi,
                        const QString& filtro = QString(), const QVariantList& parametri = {})
{
    Recordset& rs = DE().rs(tabella);
    // The recordset belongs to the data environment and may still be open from another use. It is
    // closed first so that Open reads the rows again with the filter and order set here; a reader
    // still standing on it loses its place.
    if (rs.aperto())
        rs.Close();
    // Set on each call, even without a filter, so that a list does not inherit the condition of an
    // earlier one.
    rs.setFilter(filtro, parametri);
    rs.setSort(ordine);
    rs.Open();
    QStringList risultato = leggi(rs);
    rs.Close();
    return risultato;
}

QStringList vociCodice(const QString& tabella, const QString& ordine, const QString& codice,
                       const QString& descrizione, const QString& filtro = QString(),
                       const QVariantList& parametri = {})
{
    // The lambda may capture by reference because vociTabella calls it before returning.
    return vociTabella(
        tabella, ordine, [&](Recordset& rs) { return voci(rs, codice, descrizione); }, filtro, parametri);
}

// For lists that show no code. The order still comes from `ordine`, so entries follow the code
// columns and not the alphabet.
QStringList soloDescrizioni(const QString& tabella, const QString& ordine, const QString& descrizione)
{
    return vociTabella(tabella, ordine, [&](Recordset& rs) {
        QStringList risultato;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QVariant valore = rs.Value(descrizione);
            // A null description becomes an empty entry instead of being skipped, so entries and
            // rows keep the same positions.
            risultato << (valore.isNull() ? QString() : valore.toString());
        }
        return risultato;
    });
}

// The rows linked to one action, with their descriptions.
QStringList vociDellAzione(const QString& legami, const QString& tabella, const QString& codice,
                           const QString& descrizione, const QString& asse, const QString& misura,
                           const QString& azione)
{
    // Table and column names cannot be bound, so they are put into the text, while the three codes
    // are bound. For the recipients it becomes SELECT A.CodDest, B.DesDest FROM AzioneDestin A,
    // Destin B, joined on CodDest. The names come from the callers below as literals and must not
    // come from user input.
    const QString sql =
        QStringLiteral("SELECT A.%3, B.%4 FROM %1 A, %2 B WHERE A.CodAsse = ? AND A.CodMisura = ? AND A.CodAzione = ? "
                       "AND A.%3 = B.%3 ORDER BY A.CodAsse, A.CodMisura, A.CodAzione, A.%3")
            .arg(legami, tabella, codice, descrizione);
    return vociQuery(sql, {asse, misura, azione}, codice, descrizione);
}

} // namespace

// The join with Prov_Asse keeps only the axes listed for the given province.
QStringList VociAsse(const QString& prov)
{
    return vociQuery(QStringLiteral("SELECT A.CodAsse, A.DesAsse FROM Asse A, Prov_Asse B "
                                    "WHERE A.CodAsse = B.CodAsse AND B.Prov = ? ORDER BY A.CodAsse"),
                     {prov}, QStringLiteral("CodAsse"), QStringLiteral("DesAsse"));
}

QStringList VociMisura(const QString& prov, const QString& asse)
{
    // The join uses axis and measure together, so a measure code that recurs under two axes is
    // matched only within its own axis.
    QString sql = QStringLiteral("SELECT A.CodMisura, A.DesMisura FROM Misura A, Prov_Misura B "
                                 "WHERE A.CodAsse = B.CodAsse AND A.CodMisura = B.CodMisura AND B.Prov = ?");
    // The province comes first because its question mark does. Each optional condition adds its
    // text and its value together, which keeps the two in step.
    QVariantList parametri{prov};
    if (!asse.isEmpty()) {
        sql += QStringLiteral(" AND A.CodAsse = ?");
        parametri << asse;
    }
    return vociQuery(sql + QStringLiteral(" ORDER BY A.CodAsse, A.CodMisura"), parametri, QStringLiteral("CodMisura"),
                     QStringLiteral("DesMisura"));
}

QStringList VociAzione(const QString& prov, const QString& asse, const QString& misura)
{
    QString sql = QStringLiteral("SELECT A.CodAzione, A.DesAzione FROM Azione A, Prov_Azione B "
                                 "WHERE A.CodAsse = B.CodAsse AND A.CodMisura = B.CodMisura "
                                 "AND A.CodAzione = B.CodAzione AND B.Prov = ?");
    QVariantList parametri{prov};
    if (!asse.isEmpty()) {
        sql += QStringLiteral(" AND A.CodAsse = ?");
        parametri << asse;
    }
    // Independent of the axis test: with an empty axis and measure "2", the list holds the actions
    // of measure 2 under every axis of the province, and two values are bound.
    if (!misura.isEmpty()) {
        sql += QStringLiteral(" AND A.CodMisura = ?");
        parametri << misura;
    }
    return vociQuery(sql + QStringLiteral(" ORDER BY A.CodAsse, A.CodMisura, A.CodAzione"), parametri,
                     QStringLiteral("CodAzione"), QStringLiteral("DesAzione"));
}

// Unlike VociMisura and VociAzione, an empty code here is not left out but compared as it is, so
// all three codes are needed to find the action's rows. VociScolarita works the same way.
QStringList VociDestinatari(const QString& asse, const QString& misura, const QString& azione)
{
    return vociDellAzione(QStringLiteral("AzioneDestin"), QStringLiteral("Destin"), QStringLiteral("CodDest"),
                          QStringLiteral("DesDest"), asse, misura, azione);
}

QStringList VociScolarita(const QString& asse, const QString& misura, const QString& azione)
{
    return vociDellAzione(QStringLiteral("AzioneScolari"), QStringLiteral("Scolari"), QStringLiteral("CodScol"),
                          QStringLiteral("DesScol"), asse, misura, azione);
}

// "Altro" is appended after the rows are read, so it is last whatever the table's order and is
// there even when the table is empty.
QStringList VociQualifica()
{
    return soloDescrizioni(QStringLiteral("Qualifica"), QStringLiteral("CodPosizione, CodQualif"),
                           QStringLiteral("DesQualif"))
        << QStringLiteral("Altro");
}

QStringList VociSettore()
{
    return vociCodice(QStringLiteral("Settore"), QStringLiteral("CodSetto"), QStringLiteral("CodSetto"),
                      QStringLiteral("DesSetto"));
}

// The filter fixes CodSetto, so within the list the order is by CodComp alone. A sector that
// matches no row gives an empty list.
QStringList VociComparto(const QString& settore)
{
    return vociCodice(QStringLiteral("Comparto"), QStringLiteral("CodSetto,CodComp"), QStringLiteral("CodComp"),
                      QStringLiteral("DesComp"), QStringLiteral("CodSetto = ?"), {settore});
}

QStringList VociCertificazione()
{
    return vociCodice(QStringLiteral("Certif"), QStringLiteral("CodCert"), QStringLiteral("CodCert"),
                      QStringLiteral("DesCert"));
}

QStringList VociArea()
{
    return vociCodice(QStringLiteral("T_AreaProfessionale"), QStringLiteral("CodAreaProf"),
                      QStringLiteral("CodAreaProf"), QStringLiteral("DescAreaProf"));
}

// Filtered on the area in the same way as VociComparto on the sector, so it has to be read again
// when the chosen area changes.
QStringList VociSottoArea(const QString& area)
{
    return vociCodice(QStringLiteral("T_SottoAreaProfessionale"), QStringLiteral("CodAreaProf, CodSottAreaProf"),
                      QStringLiteral("CodSottAreaProf"), QStringLiteral("DescSottoAreaProf"),
                      QStringLiteral("CodAreaProf = ?"), {area});
}

QStringList VociFinalita()
{
    return soloDescrizioni(QStringLiteral("Finalita"), QStringLiteral("CodFin"), QStringLiteral("Descrizione"));
}
