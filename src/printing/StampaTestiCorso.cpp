#include "StampaTestiCorso.h"

#include "CampiStampa.h"
#include "ElaboratoreTesti.h"
#include "FileTesto.h"
#include "PassiPagina.h"
#include "ValoreStringa.h"
#include "mdStampa_Word.h"

namespace {

constexpr qint64 LarghezzaRiga = 100;

struct TestoLungo {
    QString colonna; // and the bookmark of its table
    qint64 righe;
};

void StampaTestiCorso(PaginaInStampa& p)
{
    ScriviCodiceCorso(p);
    p.Sostituisci(QStringLiteral("<DenCorso>"), [] { return TestoCampo(CampoCorso(QStringLiteral("DenCorso"))); });
    for (const TestoLungo& t : {TestoLungo{QStringLiteral("Motivaz_Corso"), 12}, TestoLungo{QStringLiteral("Cont_Azio"), 12},
                                TestoLungo{QStringLiteral("Profilo_In"), 7}}) {
        QString testo;
        p.Esegui([&] { testo = TogliSpazi(TestoCampo(CampoCorso(t.colonna))); });
        p.Esegui([&] { ScriviTestoSegnalibro(testo, t.colonna, LarghezzaRiga, t.righe); });
    }
}

const bool registrata = RegistraCorpoPagina(PaginaStampa::TestiCorso, StampaTestiCorso);

} // namespace

qint64 ScriviTestoSegnalibro(const QString& testo, const QString& segnalibro, qint64 larghezza, qint64 righeMassime)
{
    SelezioneTesti& selezione = AppWord().Selection();
    qint64 i = 0;          // characters of the text consumed
    QString riga;          // the line being filled
    qint64 j = 0;          // its length
    qint64 b = larghezza;  // where it breaks: the length before its last blank
    qint64 n = 0;          // lines typed
    const auto emetti = [&] {
        ++n;
        selezione.ScriviTesto(riga);
        selezione.SpostaCelleDestra(1);
        riga.clear();
        j = 0;
        b = larghezza;
    };
    selezione.VaiASegnalibro(segnalibro);
    // A carriage return consumes the character after it too, so a text ending in a lone
    // carriage return steps past its end: the walk stops there.
    while (i < testo.size()) {
        const QChar c = testo.at(i);
        if (c == u' ')
            b = j;
        if (c == u'\r') {
            if (n == righeMassime)
                break;
            emetti();
            i += 2;
        } else if (j >= larghezza) {
            if (n == righeMassime)
                break;
            if (c == u' ') {
                emetti();
                i += 1;
            } else {
                const qint64 taglio = b;
                const qint64 lunghezza = j;
                riga.truncate(taglio);
                emetti();
                if (taglio != larghezza)
                    i = i - lunghezza + taglio + 1;
            }
        } else {
            riga += c;
            ++j;
            ++i;
        }
    }
    if (n != righeMassime)
        emetti();
    return n;
}
