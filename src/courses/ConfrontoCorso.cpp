/*
 * Decides whether the form still shows what a stored course row holds. ValoriInvariati reads the
 * columns by name from the recordset's current row, which the caller must have set, and passes
 * each with its form value to the helper for its kind. A null column mostly counts as unchanged;
 * the exceptions are the numeric codes, where null is 0, and one integer column.
 */
#include "ConfrontoCorso.h"

#include "General.h"
#include "NumeriCorso.h"
#include "Recordset.h"
#include "VoceLista.h"

#include <optional>

namespace {

// The column's text, as a text compared with a numeric column is: the number written.
QString testoColonna(const QVariant& colonna)
{
    return colonna.typeId() == QMetaType::QString ? colonna.toString() : NumeriCorso::TestoNumero(colonna);
}

bool testoUguale(const QString& testo, const QVariant& colonna)
{
    return colonna.isNull() || testo == testoColonna(colonna);
}

// Any stored value other than 0 counts as ticked, so 1 and -1 both match a ticked box.
bool flagUguale(bool spuntata, const QVariant& colonna)
{
    return colonna.isNull() || spuntata == (colonna.toLongLong() != 0);
}

// The code of an entry up to its first blank.
bool codiceUguale(const QString& voce, const QVariant& colonna)
{
    // An entry such as "A2 Nome" is compared by "A2" alone, so a reworded description is no
    // change.
    return colonna.isNull() || EstraiElemento(voce, QStringLiteral(" "), 0) == testoColonna(colonna);
}

// Null counts as 0, and so do the empty entry and a text without leading digits.
bool numeroCodiceUguale(const std::optional<qint64>& numero, const QVariant& colonna)
{
    // An empty entry against a null column gives 0 on both sides, hence unchanged.
    const qint64 memorizzato = colonna.isNull() ? 0 : colonna.toLongLong();
    return numero.value_or(0) == memorizzato;
}

// With nullCambiato a null column counts as changed whatever the box holds; the distance-learning
// hours use it. A box without a number differs from every stored number.
bool interoUguale(const QString& casella, const QVariant& colonna, bool nullCambiato = false)
{
    if (colonna.isNull())
        return !nullCambiato;
    const std::optional<qint64> valore = NumeriCorso::NumeroIntero(casella);
    return valore && double(*valore) == colonna.toDouble();
}

bool realeUguale(const QString& casella, const QVariant& colonna)
{
    if (colonna.isNull())
        return true;
    const std::optional<double> valore = NumeriCorso::Numero(casella);
    // Compared exactly, without a tolerance.
    return valore && *valore == colonna.toDouble();
}

} // namespace

bool ValoriInvariati(const ValoriCorso& v, const Recordset& riga)
{
    const auto c = [&riga](const char* nome) { return riga.Value(QString::fromLatin1(nome)); };
    // Ends at the first difference. Scol and Cert take the first two characters and trim them, so
    // a one-digit code such as "7 " is read as 7.
    const bool uguali = flagUguale(v.IF_1, c("IF_1"))
        && testoUguale(v.DenCorso, c("DenCorso"))
        && testoUguale(v.Presenza, c("PresenzaMinimaOre"))
        && codiceUguale(v.Asse, c("CodAsse"))
        && codiceUguale(v.Misura, c("CodMisura"))
        && codiceUguale(v.Azione, c("CodAzione"))
        && numeroCodiceUguale(NumeroIniziale(EstraiElemento(v.Dest, QStringLiteral(" "), 0)), c("CodDest"))
        && numeroCodiceUguale(NumeroIniziale(InizioVoce(v.Scol, 2).trimmed()), c("CodScol"))
        && testoUguale(v.Area, c("area"))
        && testoUguale(v.SottoArea, c("sottoarea"))
        && testoUguale(v.Finalita, c("finalita"))
        && interoUguale(v.DurataOre, c("DurataAnnOre"))
        && interoUguale(v.DurataOreFaD, c("DurataAnnOreFAD"), true)
        && interoUguale(v.NumAll, c("NumAll"))
        && numeroCodiceUguale(NumeroIniziale(InizioVoce(v.Cert, 2).trimmed()), c("CodCert"))
        && realeUguale(v.A1, c("a11_ParamA1"))
        && interoUguale(v.Ore11, c("a11_Ore"))
        && interoUguale(v.C1, c("a11_ParamC1"))
        && realeUguale(v.Spesa, c("Spesa1_10euro"))
        && interoUguale(v.SpesaNumAll, c("Spesa1_10allievi"));
    if (!uguali)
        return false;
    // Box i is stored in the column chkPOC_i, counted from 0.
    for (int i = 0; i < int(v.POC.size()); ++i)
        if (!flagUguale(v.POC.at(size_t(i)), riga.Value(QStringLiteral("chkPOC_%1").arg(i))))
            return false;
    return testoUguale(v.MotivCorso, c("Motivaz_Corso")) && testoUguale(v.ConAzi, c("Cont_Azio"))
        && testoUguale(v.ProfIn, c("Profilo_In"));
}
