/*
 * Reads rows of an application by column name. Leggi builds the SELECT from a list of names and
 * returns that list's index with the rows, which RigaLetta uses to find a value. A LetturaCoerente
 * made before the first reading and kept until the last holds them all in one savepoint.
 */
#include "LetturaDomanda.h"

#include "CampiTrasmissione.h"
#include "DataEnvironment.h"
#include "ErroreVB.h"
#include "TestiTrasmessi.h"

namespace {
// Nested objects can share this name, since RELEASE ends the newest savepoint bearing it.
const QString PuntoDiRipristino = QStringLiteral("LetturaCoerente");
}

ColonneLette::ColonneLette(const QStringList& nomi)
{
    // A position in the list is also the position in each row, because Leggi writes the SELECT in
    // the same order.
    for (qsizetype i = 0; i < nomi.size(); ++i)
        indici_.insert(nomi.at(i), i);
}

qsizetype ColonneLette::indice(const QString& nome) const
{
    const auto trovato = indici_.constFind(nome);
    if (trovato == indici_.constEnd())
        throw ErroreStandard(ErrElementoNonTrovato);
    return *trovato;
}

RigheLette Leggi(const QStringList& colonne, const QString& resto, const QVariantList& parametri)
{
    // Only the parameters are bound; column names and `resto` become SQL text as they are, so
    // values belong in `parametri`.
    RisultatoQuery q = CorsiDB().Seleziona(
        QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + u' ' + resto, parametri);
    return {ColonneLette(colonne), std::move(q.righe)};
}

RigheLette LeggiDomanda(const QStringList& colonne, const QString& sorgente, std::int32_t numDoma)
{
    return Leggi(colonne, QStringLiteral("FROM ") + sorgente + QStringLiteral(" WHERE NumDoma = ?"), {numDoma});
}

QString RigaLetta::trasmesso(const TestiRecord& testi, const QString& colonna) const
{
    const TestoTrasmesso* testo = testi.testo(colonna);
    if (!testo)
        throw ErroreStandard(ErrElementoNonTrovato);
    return TestoTrasmessoNelCampo(valore(colonna), *testo);
}

LetturaCoerente::LetturaCoerente()
{
    CorsiDB().Execute(QStringLiteral("SAVEPOINT ") + PuntoDiRipristino);
}

LetturaCoerente::~LetturaCoerente()
{
    // An exception leaving a destructor would end the program, so a failed RELEASE stops here.
    try {
        CorsiDB().Execute(QStringLiteral("RELEASE ") + PuntoDiRipristino);
    } catch (const ErroreVB&) {
        // Only reads were made: there is nothing to keep or to undo.
    }
}
