/*
 * Settles which row of "Domande" is current and copies its values into Stato. LeggiVarINI takes
 * the number from the INI file, checks it against the recordset and hands over to SalvaVarINI,
 * which reads the row, fills Stato and writes the number back. SalvaVarINI works from
 * Stato::NumDomaCorrente, so that must be set first.
 */
#include "DomandaCorrente.h"

#include "DataEnvironment.h"
#include "General.h"
#include "MsgBox.h"
#include "NumeriItaliani.h"
#include "Stato.h"
#include "clsFileINI.h"

namespace {

struct ValoriDomanda {
    QString GrupOpeDomanda;
    QString OperatoreDomanda = QStringLiteral("0");
    QString DenominazioneOPDomanda;
    std::int32_t NumeroDomanda = 0;
    QString ProvDomanda;
    QString DesProvDomanda;
    bool DomandaStampataCorrente = false;
    QString FiltroOperatore;
};

Recordset& apriDomandaCorrente(std::int32_t numDoma)
{
    Recordset& rs = DE().rs(QStringLiteral("Domande"));
    // The recordset may still be open from an earlier use: LeggiVarINI itself leaves it open for
    // SalvaVarINI to close here.
    if (rs.aperto())
        rs.Close();
    rs.Open();
    rs.setFilter(QStringLiteral("NumDoma = ?"), {numDoma});
    return rs;
}

bool comeVeroFalso(const QVariant& v)
{
    // Null is an error, not false; any nonzero number counts as true.
    if (v.isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    return v.toLongLong() != 0;
}

ValoriDomanda leggiValori(Recordset& rs)
{
    ValoriDomanda v;
    if (rs.Eof()) {
        v.DesProvDomanda = RecuperaDesProv(QString());
        return v;
    }
    v.GrupOpeDomanda = NonNull_Str(rs.Value(QStringLiteral("GrupOpe")));
    v.OperatoreDomanda = QString::number(NonNull_Num(rs.Value(QStringLiteral("Operatore"))));
    v.DenominazioneOPDomanda = NonNull_Str(rs.Value(QStringLiteral("DenominazioneOp")));
    v.NumeroDomanda = NonNull_Num(rs.Value(QStringLiteral("Domanda")));
    v.ProvDomanda = NonNull_Str(rs.Value(QStringLiteral("PROV")));
    v.DesProvDomanda = RecuperaDesProv(v.ProvDomanda);
    v.DomandaStampataCorrente = comeVeroFalso(rs.Value(QStringLiteral("DomandaStampata")));
    v.FiltroOperatore = "GrupOpe='" + v.GrupOpeDomanda + "' AND Operatore=" + v.OperatoreDomanda;
    return v;
}

void assegna(const ValoriDomanda& v, bool trovata)
{
    Stato::GrupOpeDomanda = v.GrupOpeDomanda;
    Stato::OperatoreDomanda = v.OperatoreDomanda;
    Stato::DenominazioneOPDomanda = v.DenominazioneOPDomanda;
    Stato::NumeroDomanda = v.NumeroDomanda;
    Stato::ProvDomanda = v.ProvDomanda;
    Stato::DesProvDomanda = v.DesProvDomanda;
    // With no row found, ProvCodice keeps its earlier value, while the other fields are reset.
    if (trovata)
        Stato::ProvCodice = v.ProvDomanda;
    Stato::DomandaStampataCorrente = v.DomandaStampataCorrente;
    Stato::FiltroOperatore = v.FiltroOperatore;
}

std::int32_t numeroIniziale(const QString& testo)
{
    // The range is tested on the double because casting a value outside int32 is undefined: -1 and
    // 2147483648 give 0, 12.7 gives 12.
    const double n = NumeriIt::Val(testo);
    return n >= 0 && n <= 2147483647.0 ? std::int32_t(n) : 0;
}

} // namespace

void LeggiVarINI()
{
    FileINI().setSezione(QStringLiteral("BaseDati"));
    std::int32_t numero = numeroIniziale(FileINI().Leggi(QStringLiteral("numDoma"), QStringLiteral("0")));

    Recordset& rs = apriDomandaCorrente(numero);
    if (rs.Eof()) {
        rs.clearFilter();
        // When the INI number matches nothing, a lone row is taken as current; with none or
        // several the number becomes 0.
        numero = rs.RecordCount() == 1 ? NonNull_Num(rs.Value(QStringLiteral("NumDoma"))) : 0;
    }
    Stato::NumDomaCorrente = numero;
    SalvaVarINI();
}

void SalvaVarINI()
{
    try {
        Recordset& rs = apriDomandaCorrente(Stato::NumDomaCorrente);
        FileINI().setSezione(QStringLiteral("BaseDati"));
        const bool trovata = !rs.Eof();
        // Reading comes wholly before assigning: an ErroreVB here, such as for a null
        // DomandaStampata, skips both the assignment and the INI write.
        const ValoriDomanda valori = leggiValori(rs);
        assegna(valori, trovata);
        FileINI().Scrivi(QStringLiteral("NumDoma"), QString::number(Stato::NumDomaCorrente));
        rs.clearFilter();
        rs.Close();
    } catch (const ErroreVB& e) {
        MsgBox(TestoErroreRoutine(QStringLiteral("Errore in 'SalvaVarINI'"), e), vbCritical);
    }
}
