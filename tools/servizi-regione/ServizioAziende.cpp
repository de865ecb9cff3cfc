/*
 * Selects from two registry lists the records whose group and number fall in the ranges a form
 * asks for. The form is first parsed into ranges, a single subject becoming a range of one, so
 * that one test serves both kinds of element and both lists. A malformed form throws
 * RichiestaRifiutata during parsing, before any record is selected.
 */
#include "ServizioAziende.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A range of numbers of one group; a single subject is a range of one.
struct Intervallo {
    QString gruppo;
    // Both ends belong to the range: subject 25 alone is da = 25, a = 25.
    qint64 da = 0;
    qint64 a = 0;
};

// Reads a field by position and insists on its name. The bounds test comes first, so an element
// cut short at the end of the form is refused instead of being read past the list.
QString valore(const RichiestaRicevuta& richiesta, qsizetype i, const QString& nome)
{
    const auto& campi = richiesta.campi;
    if (i >= campi.size() || campi[i].first != nome)
        throw RichiestaRifiutata{QStringLiteral("richiesta non valida: atteso il campo ") + nome};
    return campi[i].second;
}

QString gruppo(const QString& testo)
{
    static const QRegularExpression lettera(QStringLiteral("^[A-Z]$"));
    if (!lettera.match(testo).hasMatch())
        throw RichiestaRifiutata{QStringLiteral("gruppo non valido: '") + testo + u'\''};
    return testo;
}

qint64 numero(const QString& testo)
{
    static const QRegularExpression intero(QStringLiteral("^[0-9]{1,9}$"));
    if (!intero.match(testo).hasMatch())
        throw RichiestaRifiutata{QStringLiteral("codice soggetto non valido: '") + testo + u'\''};
    return testo.toLongLong();
}

QList<Intervallo> richiesti(const RichiestaRicevuta& richiesta)
{
    const auto& campi = richiesta.campi;
    if (campi.isEmpty())
        throw RichiestaRifiutata{QStringLiteral("nessun soggetto richiesto")};
    QList<Intervallo> intervalli;
    // Each branch advances by the length of its own element. For g=A&c=5&grda=B&da=10&a=20, i goes
    // 0, 2, 5 and the result is {A, 5, 5}, {B, 10, 20}.
    for (qsizetype i = 0; i < campi.size();) {
        if (campi[i].first == u"g") {
            const qint64 n = numero(valore(richiesta, i + 1, QStringLiteral("c")));
            intervalli.append({gruppo(campi[i].second), n, n});
            i += 2;
        } else if (campi[i].first == u"grda") {
            // The ends are not compared here: a range with da above a is accepted and matches no
            // record.
            intervalli.append({gruppo(campi[i].second), numero(valore(richiesta, i + 1, QStringLiteral("da"))),
                               numero(valore(richiesta, i + 2, QStringLiteral("a")))});
            i += 3;
        } else {
            throw RichiestaRifiutata{QStringLiteral("richiesta non valida: campo '") + campi[i].first
                                     + QStringLiteral("' inatteso")};
        }
    }
    return intervalli;
}

// A record whose number field is not numeric matches no range.
bool richiesto(const QString& record, const QList<Intervallo>& intervalli)
{
    bool numerico = false;
    const qint64 n = CampoRecord(record, 1).toLongLong(&numerico);
    const QString g = CampoRecord(record, 0);
    return numerico && std::any_of(intervalli.begin(), intervalli.end(), [&](const Intervallo& i) {
               return i.gruppo == g && i.da <= n && n <= i.a;
           });
}

// Each record is tested once against all the ranges, so overlapping ranges, such as 1-10 and 5-20,
// do not repeat it.
QStringList recordRichiesti(const QStringList& registro, const QList<Intervallo>& intervalli)
{
    QStringList scelti;
    for (const QString& record : registro) {
        if (richiesto(record, intervalli))
            scelti << record;
    }
    return scelti;
}

} // namespace

RispostaServizio RispostaAziende(const RichiestaRicevuta& richiesta, const QString& cartella)
{
    return PacchettoDelRegistro(cartella, QStringLiteral("Operatori.txt"), QStringLiteral("Componenti.txt"),
                                [&](const QStringList& soggetti, const QStringList& sedi) {
                                    // The same ranges filter both lists, so the seats follow the
                                    // subjects by group and number.
                                    const QList<Intervallo> intervalli = richiesti(richiesta);
                                    return RecordScelti{recordRichiesti(soggetti, intervalli),
                                                        recordRichiesti(sedi, intervalli)};
                                });
}

void RegistraAziende(ServiziRegione& servizi, const QString& cartella)
{
    servizi.registraServizio(QStringLiteral("AZIENDE"), [cartella](const RichiestaRicevuta& richiesta) {
        return RispostaAziende(richiesta, cartella);
    });
}
