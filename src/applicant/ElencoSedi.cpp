/*
 * Reads the operator's seats with one query and turns each into a line of fixed columns. The line
 * is also the only carrier of the seat's code: CodiceSede cuts it back out of the text, so the
 * layout and the cut must change together.
 */
#include "ElencoSedi.h"

#include "Connessione.h"
#include "DataEnvironment.h"
#include "General.h"
#include "Stato.h"

namespace {

constexpr int LarghezzaCodice = 5;
constexpr int LunghezzaNome = 20;
constexpr int LarghezzaNome = 21;
// The five columns of the code plus the blank that opens the separator: "12" is laid out as "12
// - ", whose first six characters trim back to "12". A seventh would take in the dash.
constexpr int LunghezzaCodiceRiga = 6;
const QString Separatore = QStringLiteral(" - ");
const QString Sinistra = QStringLiteral("sx");

QString riga(const QVariantList& sede)
{
    const QString codice = NonNull_Str(sede.at(0)).trimmed();
    const QString nome = NonNull_Str(sede.at(1));
    return AllineaStringa(codice, LarghezzaCodice, Sinistra) + Separatore
           + AllineaStringa(nome.left(LunghezzaNome) + SegnoTroncamento(nome, LunghezzaNome), LarghezzaNome, Sinistra)
           + Separatore + NonNull_Str(sede.at(2)) + Separatore + NonNull_Str(sede.at(3));
}

} // namespace

ElencoSedi LeggiElencoSedi(const QString& sedeScelta)
{
    const RisultatoQuery sedi = CorsiDB().Seleziona(
        QStringLiteral("SELECT c.Componente, c.Denominazione, c.TipoCompo, c.Indirizzo FROM CorsiCompo c "
                       "INNER JOIN Comuni m ON c.CodComune = m.CodComune "
                       "WHERE c.GrupOpe = ? AND c.Operatore = ? AND m.Prov = ? "
                       "ORDER BY c.GrupOpe, c.Operatore, c.Componente"),
        {Stato::GrupOpeDomanda, Stato::OperatoreDomanda.trimmed().toLongLong(), Stato::ProvDomanda});
    ElencoSedi elenco;
    for (const QVariantList& sede : sedi.righe) {
        // Tested before the line is added, while the list's size is still the index this line will
        // get.
        if (NonNull_Str(sede.at(0)) == sedeScelta)
            elenco.scelta = int(elenco.righe.size());
        elenco.righe << riga(sede);
    }
    return elenco;
}

QString CodiceSede(const QString& riga)
{
    return riga.left(LunghezzaCodiceRiga).trimmed();
}
