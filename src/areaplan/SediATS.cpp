/*
 * Reads the operators and their seats for the association's pickers and formats a seat as a line
 * of text. Operators come through the shared CorsiOper cursor, seats through a query.
 * OperatoreHaSediArea reuses that query, so an operator it accepts has at least one seat to list
 * at that moment.
 */
#include "SediATS.h"

#include "DataEnvironment.h"
#include "General.h"
#include "Stato.h"
#include "VoceSede.h"

namespace {

constexpr int LarghezzaCodice = 5;
constexpr int LarghezzaNome = 20;
const QString& Separatore = SeparatoreVoceSede;

QString allineato(const QString& testo, int larghezza)
{
    // A 6-character code in a field of 5 is returned whole and pushes the rest of the line right,
    // rather than losing a character.
    return testo.size() > larghezza ? testo : AllineaStringa(testo, larghezza, QStringLiteral("sx"));
}

bool eRichiedente(const QString& gruppo, const QString& operatore)
{
    return gruppo == Stato::GrupOpeDomanda && operatore == Stato::OperatoreDomanda;
}

} // namespace

QList<OperatoreRegistro> OperatoriRegistro()
{
    Recordset& rs = DE().rs(QStringLiteral("CorsiOper"));
    if (rs.aperto())
        rs.Close();
    // The cursor is shared, so a filter or order left by another user is replaced before opening.
    rs.clearFilter();
    rs.setSort(QStringLiteral("GrupOpe, Operatore"));
    rs.Open();
    QList<OperatoreRegistro> operatori;
    for (; !rs.Eof(); rs.MoveNext()) {
        const OperatoreRegistro o{NonNull_Str(rs.Value(QStringLiteral("GrupOpe"))),
                                  NonNull_Str(rs.Value(QStringLiteral("Operatore"))),
                                  NonNull_Str(rs.Value(QStringLiteral("Denominazione")))};
        // Comparing with the last one is enough because the sort puts equal keys side by side:
        // rows A/1, A/1, A/2 give two operators, and the first row's name is kept.
        if (operatori.isEmpty() || operatori.last().GrupOpe != o.GrupOpe || operatori.last().Operatore != o.Operatore)
            operatori << o;
    }
    rs.Close();
    return operatori;
}

QList<SedeATS> SediQualificate(const QString& gruppo, const QString& operatore)
{
    QList<SedeATS> sedi;
    // The columns are read below by position, so their order here must match the fields of
    // SedeATS. The fourth value is 1 only for the applicant and switches on the 'SL' alternative
    // to the area test.
    const RisultatoQuery r = CorsiDB().Seleziona(
        QStringLiteral("SELECT Componente, Denominazione, Indirizzo, ComuneDenominazione FROM QryCompoATS "
                       "WHERE GrupOpe = ? AND Operatore = ? AND (codAreaTerr = ? OR (? = 1 AND TipoCompo = 'SL')) "
                       "ORDER BY GrupOpe, Operatore, Componente"),
        {gruppo, operatore.toLongLong(), Stato::ProvDomanda, eRichiedente(gruppo, operatore) ? 1 : 0});
    for (const QVariantList& riga : r.righe)
        sedi << SedeATS{NonNull_Str(riga.at(0)), NonNull_Str(riga.at(1)), NonNull_Str(riga.at(2)),
                        NonNull_Str(riga.at(3))};
    return sedi;
}

bool OperatoreHaSediArea(const QString& gruppo, const QString& operatore)
{
    return !SediQualificate(gruppo, operatore).isEmpty();
}

// SelCompoATS takes the code back out of this line with CodiceSedeVoce, so the layout must stay in
// step with it. With a code of up to 5 characters the address starts after 5 + 3 + 21 + 3 = 32
// characters.
QString VoceSede(const SedeATS& sede)
{
    const QString nome = sede.Denominazione.left(LarghezzaNome) + SegnoTroncamento(sede.Denominazione, LarghezzaNome);
    return allineato(sede.Componente.trimmed(), LarghezzaCodice) + Separatore + allineato(nome, LarghezzaNome + 1)
        + Separatore + sede.Indirizzo + Separatore + sede.Comune;
}
