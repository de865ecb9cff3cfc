/*
 * Picks the first axis, measure or action open to the fixed province code and returns it as a
 * combo entry. The three public functions supply a SELECT, its optional restrictions and its order
 * to primaVoce, which runs the query and builds the text. An entry returned by one can be passed
 * to the next, which takes the code back out of it with CodiceVoce.
 */
#include "ClassificazionePiano.h"

#include "DataEnvironment.h"
#include "General.h"
#include "VoceLista.h"

#include <QStringList>

namespace {

const QString Provincia = QStringLiteral("001");
const QString Separatore = QStringLiteral("  ");

// A restriction of the statement, taken when the entry it comes from is not blank.
struct Restrizione {
    // Starts with " AND" and holds one placeholder, since it is appended to a WHERE clause and
    // brings one parameter.
    QString condizione;
    QString voce;
};

// Condition and parameter are added in the same pass, so placeholders and values stay in step.
// With a blank axis and a measure given, the statement gains just " AND A.CodMisura = ?" and the
// parameters are "001" and the measure's code.
QString primaVoce(QString sql, const QList<Restrizione>& restrizioni, const QString& ordine)
{
    QVariantList parametri{Provincia};
    for (const Restrizione& r : restrizioni) {
        if (r.voce.trimmed().isEmpty())
            continue;
        sql += r.condizione;
        parametri << CodiceVoce(r.voce);
    }
    Recordset& rs = DE().Query(sql + ordine, parametri);
    // The query is not limited to one row: the order puts the wanted one first and its two columns
    // are read before the recordset is closed.
    const QString voce = NonNull_Str(rs.Value(0)) + Separatore + NonNull_Str(rs.Value(1));
    rs.Close();
    return voce;
}

} // namespace

QString PrimoAsse()
{
    return primaVoce(QStringLiteral("SELECT A.CodAsse, A.DesAsse FROM Asse A, Prov_Asse B "
                                    "WHERE A.CodAsse = B.CodAsse AND B.Prov = ?"),
                     {}, QStringLiteral(" ORDER BY A.CodAsse"));
}

// A measure is identified by axis and measure code together, hence the join on both. With a blank
// axis the order starts from the lowest axis, and its lowest measure is returned.
QString PrimaMisura(const QString& voceAsse)
{
    return primaVoce(QStringLiteral("SELECT A.CodMisura, A.DesMisura FROM Misura A, Prov_Misura B "
                                    "WHERE A.CodAsse = B.CodAsse AND A.CodMisura = B.CodMisura AND B.Prov = ?"),
                     {{QStringLiteral(" AND A.CodAsse = ?"), voceAsse}},
                     QStringLiteral(" ORDER BY A.CodAsse, A.CodMisura"));
}

QString PrimaAzione(const QString& voceAsse, const QString& voceMisura)
{
    return primaVoce(QStringLiteral("SELECT A.CodAzione, A.DesAzione FROM Azione A, Prov_Azione B "
                                    "WHERE A.CodAsse = B.CodAsse AND A.CodMisura = B.CodMisura "
                                    "AND A.CodAzione = B.CodAzione AND B.Prov = ?"),
                     {{QStringLiteral(" AND A.CodAsse = ?"), voceAsse},
                      {QStringLiteral(" AND A.CodMisura = ?"), voceMisura}},
                     QStringLiteral(" ORDER BY A.CodAsse, A.CodMisura, A.CodAzione"));
}
