/*
 * Holds the registration counter in memory and, once conservaIn has accepted a file, has rilascia
 * replace that file's content before each number is given out.
 */
#include "NumeriRegistrazione.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Trimming drops the line end that scrivi adds; text that is not a whole number, or a number below
// 1, counts as none.
std::optional<qint64> numeroLetto(QFile& file)
{
    bool valido = false;
    const qint64 numero = file.readAll().trimmed().toLongLong(&valido);
    if (!valido || numero < 1)
        return std::nullopt;
    return numero;
}

// The whole file or, on any failure, the old one as it was.
bool scrivi(const QString& percorso, qint64 numero)
{
    QSaveFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(numero) + '\n') > 0 && file.commit();
}

} // namespace

bool NumeriRegistrazione::conservaIn(const QString& file)
{
    QFile letto(file);
    if (letto.exists()) {
        if (!letto.open(QIODevice::ReadOnly))
            return false;
        const std::optional<qint64> numero = numeroLetto(letto);
        if (!numero)
            return false;
        prossimo_ = qMax(prossimo_, *numero);
    }
    file_ = file;
    return true;
}

std::optional<qint64> NumeriRegistrazione::rilascia()
{
    if (!file_.isEmpty() && !scrivi(file_, prossimo_ + 1))
        return std::nullopt;
    // With 1001 next, the file already holds 1002 here; a failed write returned earlier and left
    // 1001 to be tried again.
    return prossimo_++;
}
