/*
 * Moves the plan sheet between the application's row and plain values, and judges it before it is
 * stored. LeggiPiano leaves the shared cursor open on the row. PrimaRegolaPianoViolata works on
 * the values alone and touches no database; SalvaPiano does not call it, so the caller must check
 * first. SalvaPiano opens the row again inside its own transaction and closes it only after
 * conferma.
 */
#include "PianoFormativo.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "General.h"
#include "NumeriItaliani.h"
#include "RigaDomanda.h"
#include "Stato.h"
#include "TotaliCorsi.h"

#include <QStringList>

namespace {

const QStringList DimensioniRiconosciute = {QStringLiteral("G"), QStringLiteral("M"), QStringLiteral("P"),
                                            QStringLiteral("Y")};

bool vero(const Recordset& rs, const char* colonna)
{
    return NonNull_Num(rs.Value(QString::fromLatin1(colonna))) != 0;
}

// Text that is no number fails, and so does one that rounds to zero or less: "0", which LeggiPiano
// shows for a null column, is refused.
bool addettiValidi(const QString& testo)
{
    const std::optional<double> numero = NumeriIt::Leggi(testo);
    return numero && NumeriIt::ArrotondaBanche(*numero) > 0;
}

} // namespace

ValoriPiano LeggiPiano()
{
    const Recordset& rs = ApriRigaDomanda();
    ValoriPiano v;
    const QString dimensione = NonNull_Str(rs.Value(QStringLiteral("DimAzienda")));
    if (DimensioniRiconosciute.contains(dimensione))
        v.DimAziendaScelta = dimensione;
    // Taken from the code already filtered, so "P", "Y" and an unknown size leave both options
    // false.
    v.optGrande = v.DimAziendaScelta == QLatin1String("G");
    v.optMedia = v.DimAziendaScelta == QLatin1String("M");
    const qint64 addetti = NonNull_Num(rs.Value(QStringLiteral("NumAddetti")));
    v.txNumAddetti = QString::number(addetti);
    v.txtDenVKR = NonNull_Str(rs.Value(QStringLiteral("DenomVKR")));
    v.chkFINvmk1 = vero(rs, "FINvmk1");
    v.chkFINvmk2 = vero(rs, "FINvmk2");
    v.chkFINvmk3 = vero(rs, "FINvmk3");
    v.chkPRS1 = vero(rs, "PRSvmk1");
    v.chkPRS2 = vero(rs, "PRSvmk2");
    return v;
}

TotaliPiano LeggiTotaliPiano()
{
    return {QString::number(ContaCorsi()), QString::number(TotaleAllievi()), QString::number(TotaleOreAllievo()),
            NumeriIt::Formatta(TotaleCostoCorsi(), QStringLiteral("##,##0.00"))};
}

std::optional<RegolaPiano> PrimaRegolaPianoViolata(const ValoriPiano& v)
{
    if (v.txtDenVKR.isEmpty())
        return RegolaPiano{QStringLiteral("E' necessario indicare la denominazione del V.K.R."), CampoPiano::txtDenVKR};
    if (!addettiValidi(v.txNumAddetti))
        return RegolaPiano{QStringLiteral("E' necessario indicare il numero degli addetti dell'azienda"),
                           CampoPiano::txNumAddetti};
    if (!v.optGrande && !v.optMedia)
        return RegolaPiano{QStringLiteral("E' indispensabile scegliere la dimensione dell'impresa"),
                           CampoPiano::Nessuno};
    // Counts the ticked boxes: none gives 0 and two give 2, both refused; only a sum of 1 passes.
    if (int(v.chkFINvmk1) + int(v.chkFINvmk2) + int(v.chkFINvmk3) != 1)
        return RegolaPiano{
            QStringLiteral("Selezionare una ed una sola opzione nella sezione 2.1.2 Finalizzazione del VMK"),
            CampoPiano::Nessuno};
    return std::nullopt;
}

void SalvaPiano(const ValoriPiano& v)
{
    // Outside the try: when this raises, no column has been set and there is nothing to cancel.
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    try {
        Recordset& rs = ApriRigaDomanda();
        RichiediRigaDomanda();
        rs.SetValue(QStringLiteral("DenomVKR"), v.txtDenVKR);
        rs.SetValue(QStringLiteral("NumAddetti"), v.txNumAddetti);
        rs.SetValue(QStringLiteral("DimAzienda"), v.DimAziendaScelta);
        rs.SetValue(QStringLiteral("FINvmk1"), ValoreSiNo(v.chkFINvmk1));
        rs.SetValue(QStringLiteral("FINvmk2"), ValoreSiNo(v.chkFINvmk2));
        rs.SetValue(QStringLiteral("FINvmk3"), ValoreSiNo(v.chkFINvmk3));
        rs.SetValue(QStringLiteral("PRSvmk1"), ValoreSiNo(v.chkPRS1));
        rs.SetValue(QStringLiteral("PRSvmk2"), ValoreSiNo(v.chkPRS2));
        rs.Update();
    } catch (const ErroreVB&) {
        // Runs before the error goes on, so the shared cursor carries no half-written row into
        // another attempt.
        AnnullaModificheDomanda();
        throw;
    }
    // Reached only once Update has gone through.
    transazione.conferma();
    ChiudiRigaDomanda();
}
