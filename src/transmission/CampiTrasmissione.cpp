/*
 * Turns values of an application into the text fields of its '#'-record and joins them. Text
 * passes through TestoDelCampo or, for texts no window edits, through a clean-up that does not
 * refuse; whole numbers pass through Numero and then a range check. A value that does not fit its
 * form leaves as an exception. ComponiRecord checks nothing itself, so fields must have gone
 * through these converters first.
 */
#include "CampiTrasmissione.h"

#include "ErroreVB.h"
#include "General.h"
#include "NumeriItaliani.h"
#include "TestiTrasmessi.h"
#include "TestoNelRecord.h"

#include <optional>

namespace {

const QString FormatoImporto = QStringLiteral("###########0.00");

// The converter returns no value when the number exceeds its width, which becomes the overflow
// error here instead of a truncated figure in the file.
template <typename Intero>
QString interoEntro(const QVariant& valore, std::optional<Intero> (*converti)(double))
{
    const std::optional<Intero> intero = converti(Numero(valore));
    if (!intero)
        throw ErroreStandard(ErrOverflow);
    return QString::number(*intero);
}

// "7" becomes "07"; "12" and "" pass unchanged, so a missing day leaves the date short and
// DataAAAAMMGG then gives "".
QString conZeroDavanti(const QString& parte)
{
    return parte.size() == 1 ? u'0' + parte : parte;
}

} // namespace

QString TestoDelCampo(const QString& testo, const QString& colonna)
{
    // Tested on the text as stored, before any replacement, so that the error can name the column
    // to correct.
    if (SpezzaRecord(testo))
        throw ErroreVB(ErrArgomentoNonValido,
                       QStringLiteral("Il campo %1 contiene il carattere \"#\" o un a capo, che il file di "
                                      "trasmissione non può contenere")
                           .arg(colonna));
    return ControlliComeSpazi(testo);
}

QString ComeMemorizzato(const QVariant& valore, const QString& colonna)
{
    if (valore.typeId() == QMetaType::QString)
        return TestoDelCampo(valore.toString(), colonna);
    return NonNull_Str(valore);
}

QString TestoTrasmessoNelCampo(const QVariant& valore, const TestoTrasmesso& testo)
{
    // The user has no window in which to correct such a text, so an error here could not be
    // resolved by editing.
    if (valore.typeId() == QMetaType::QString && !testo.modificabile())
        return SuUnaRigaSenzaCancelletto(valore.toString());
    return ComeMemorizzato(valore, testo.colonna);
}

double Numero(const QVariant& valore)
{
    // Null is tested before the type, so that it raises its own error and not the one for a wrong
    // type.
    if (valore.isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    // QVariant's own conversion reads texts in the C locale and would refuse "1,5", so texts take
    // the Italian reader.
    if (valore.typeId() == QMetaType::QString) {
        const std::optional<double> letto = NumeriIt::Leggi(valore.toString());
        if (!letto)
            throw ErroreStandard(ErrTipoNonCorrispondente);
        return *letto;
    }
    bool ok = false;
    const double numero = valore.toDouble(&ok);
    if (!ok)
        throw ErroreStandard(ErrTipoNonCorrispondente);
    return numero;
}

QString Intero16(const QVariant& valore)
{
    return interoEntro<int>(valore, NumeriIt::CIntSicuro);
}

QString Intero32(const QVariant& valore)
{
    return interoEntro<std::int64_t>(valore, NumeriIt::CLngSicuro);
}

QString Importo(double valore)
{
    return NumeriIt::FormattaPerFile(valore, FormatoImporto);
}

QString BoolSN(const QVariant& valore)
{
    // Both 1 and -1 give "S"; a text that is not a number converts to 0 and gives "N".
    return !valore.isNull() && valore.toDouble() != 0 ? QStringLiteral("S") : QStringLiteral("N");
}

QString DataAAAAMMGG(const QString& giorno, const QString& mese, const QString& anno)
{
    // "5", "3", "2024" give "20240305"; with the year "24" the result has six characters and is
    // dropped.
    const QString data = anno + conZeroDavanti(mese) + conZeroDavanti(giorno);
    return data.size() == 8 ? data : QString();
}

QString ComponiRecord(const QStringList& campi)
{
    // The fields "A", "" and "B" give "#A#,##,#B#", so an empty field keeps its place.
    return u'#' + campi.join(QStringLiteral("#,#")) + u'#';
}
