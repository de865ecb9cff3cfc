/*
 * Turns the sorted list lines into request fields and normalises typed numbers.
 * CreaParametriScarico looks one line ahead, collects singles and ranges apart, and joins them
 * only after both limits have been tested. It relies on sorted lines without repeats: otherwise
 * the members of a run would not be next to each other.
 */
#include "ParametriScarico.h"

#include "FileTesto.h"
#include "General.h"

#include <QRegularExpression>

namespace {

struct Soggetto {
    QString gruppo;
    QString testo; // the number as the line holds it, without its aligning blanks
    qint64 numero = 0;
};

Soggetto soggettoDi(const QString& riga)
{
    const QString testo = DescrizioneDopoTrattino(riga);
    return {riga.left(1), testo, testo.toLongLong()};
}

bool consecutivi(const Soggetto& a, const Soggetto& b)
{
    return a.gruppo == b.gruppo && b.numero == a.numero + 1;
}

} // namespace

ParametriScarico CreaParametriScarico(const QStringList& righe)
{
    CampiModulo singoli;
    CampiModulo range;
    std::optional<Soggetto> inizioRun;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const Soggetto soggetto = soggettoDi(righe.at(i));
        // With numbers 1, 2, 3 and 7 of one group, the first line opens the run, the second keeps
        // it open, the third closes it as da=1 and a=3, and the last becomes a single.
        if (i + 1 < righe.size() && consecutivi(soggetto, soggettoDi(righe.at(i + 1)))) {
            if (!inizioRun)
                inizioRun = soggetto;
        } else if (inizioRun) {
            range << qMakePair(QStringLiteral("grda"), soggetto.gruppo)
                  << qMakePair(QStringLiteral("da"), inizioRun->testo)
                  << qMakePair(QStringLiteral("a"), soggetto.testo);
            inizioRun.reset();
        } else {
            singoli << qMakePair(QStringLiteral("g"), soggetto.gruppo)
                    << qMakePair(QStringLiteral("c"), soggetto.testo);
        }
    }
    // A range takes three fields and a single two, so 150 range fields are 50 ranges and still
    // pass.
    if (range.size() / 3 > MassimoRange)
        return {ParametriScarico::Esito::TroppiRange, {}};
    if (singoli.size() / 2 > MassimoSingoli)
        return {ParametriScarico::Esito::TroppiSingoli, {}};
    if (singoli.isEmpty() && range.isEmpty())
        return {ParametriScarico::Esito::ElencoVuoto, {}};
    return {ParametriScarico::Esito::Creati, singoli + range};
}

std::optional<QString> NumeroSoggetto(const QString& digitato)
{
    static const QRegularExpression cifre(QStringLiteral("^[0-9]*$"));
    const QString numero = TogliSpazi(digitato);
    if (!cifre.match(numero).hasMatch())
        return std::nullopt;
    if (numero.isEmpty())
        return numero;
    // The last digit is left in place even when it is a zero; "0100" loses one zero and gives
    // "100".
    qsizetype zeri = 0;
    while (zeri < numero.size() - 1 && numero.at(zeri) == u'0')
        ++zeri;
    return numero.mid(zeri);
}
