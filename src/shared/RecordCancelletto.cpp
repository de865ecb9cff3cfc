#include "RecordCancelletto.h"

#include "ErroreVB.h"

namespace {

constexpr QChar kDelimitatore = u'#';
// From the end of a field to the start of the next: its closing "#", the separator
// and the next opening "#".
constexpr qsizetype kTraDueCampi = 3;

} // namespace

void SeparaCampi(const QString& riga)
{
    RecordCancelletto& campi = Stato::CampiRecord;
    campi.fill(QString());
    const qsizetype n = riga.size();
    qsizetype k = 0;
    for (qsizetype inizio = 1; inizio < n; inizio += kTraDueCampi, ++k) {
        qsizetype fine = riga.indexOf(kDelimitatore, inizio);
        if (fine < 0)
            fine = n;
        if (fine > inizio) {
            if (k >= qsizetype(campi.size()))
                throw ErroreStandard(ErrIndiceFuoriIntervallo);
            campi[k] = riga.mid(inizio, fine - inizio);
        }
        inizio = fine;
    }
}
