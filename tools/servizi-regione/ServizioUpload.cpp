/*
 * Checks the shape of a transmission body, from its completeness to the name on its first line and
 * its closing record, and answers with text; the body is not stored here.
 */
#include "ServizioUpload.h"

#include "TestoWin1252.h"

#include <QStringList>

namespace {

const QString Servizio = QStringLiteral("allegati_qn_upload");
const QString UltimoRecord = QStringLiteral("#Z#,#EOF#");

// Refusing "#" keeps a record such as the closing one from passing as the name when the name line
// is missing.
bool nomeDiFile(const QString& riga)
{
    return !riga.trimmed().isEmpty() && !riga.contains(u'#') && !riga.contains(u'/') && !riga.contains(u'\\');
}

} // namespace

RispostaServizio RispostaUpload(const RichiestaRicevuta& richiesta)
{
    // Every line ends with a line feed, so the last piece is empty.
    const QStringList righe = Win1252::decodifica(richiesta.corpo).split(u'\n');
    // The shortest body accepted, a name and the closing record, splits into three pieces, the
    // last one empty. This also makes the size() - 2 below a valid index.
    if (righe.size() < 3 || !righe.constLast().isEmpty())
        return RispostaServizio::Testo(QStringLiteral("ERRORE: contenuto della trasmissione incompleto"));
    if (!nomeDiFile(righe.constFirst()))
        return RispostaServizio::Testo(QStringLiteral("ERRORE: nome del file di trasmissione mancante"));
    if (righe.at(righe.size() - 2) != UltimoRecord)
        return RispostaServizio::Testo(QStringLiteral("ERRORE: file di trasmissione senza record di chiusura"));
    return RispostaServizio::Testo(QStringLiteral("Trasmissione completata con successo"));
}

void RegistraUpload(ServiziRegione& servizi, const QString& utente, const QString& password)
{
    servizi.registraServizio(Servizio, RispostaUpload);
    servizi.richiediCredenziale(utente, password, Servizio);
}
