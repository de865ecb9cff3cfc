/*
 * Builds the indented texts on the operating system, the browser and the memory. The functions
 * that take parameters do the formatting; SistemaOperativo and the InfoMemoria without parameters
 * read the running system and pass what they find to them. A version part or memory figure that
 * cannot be found goes through as 0 and raises no error.
 */
#include "InfoSistema.h"

#include "NumeriItaliani.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>

namespace {

const QString Rientro = QStringLiteral("     ");
const QString FineRiga = QStringLiteral("\r\n");

// "6.1.0-18-amd64" gives "6.1.0"; "5.15" gives "5.15.0".
QString versioneInTreParti(const QString& versioneKernel)
{
    // A group that matches nothing is captured as empty text, which converts to 0, so a text with
    // no leading digit gives "0.0.0".
    static const QRegularExpression numeri(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = numeri.match(versioneKernel.trimmed());
    QStringList parti;
    for (int i = 1; i <= 3; ++i)
        parti << QString::number(m.captured(i).toULongLong());
    return parti.join(u'.');
}

// The figures of /proc/meminfo in kB, by name.
QHash<QString, double> figureMemoria(const QString& testoMeminfo)
{
    QHash<QString, double> figure;
    for (const QString& riga : testoMeminfo.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype duePunti = riga.indexOf(u':');
        // Skips a line with no colon (-1) or with no name before it (0).
        if (duePunti <= 0)
            continue;
        const QStringList valore = riga.mid(duePunti + 1).split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        // "MemTotal:  2048 kB" leaves "2048" and "kB", and the first is the figure. With no value
        // ok stays false and the line is dropped.
        const double kB = valore.isEmpty() ? 0 : valore.first().toDouble(&ok);
        if (ok)
            figure.insert(riga.left(duePunti).trimmed(), kB);
    }
    return figure;
}

QString rigaMemoria(const QString& etichetta, double kB)
{
    // 2560 kB is 2.5 and gives "2MB"; 3584 kB is 3.5 and gives "4MB". The qint64 keeps large
    // figures out of exponent notation.
    return Rientro + etichetta + QStringLiteral(" = ") + QString::number(qint64(NumeriIt::ArrotondaBanche(kB / 1024)))
        + QStringLiteral("MB");
}

} // namespace

QString DescrizioneSistemaOperativo(const QString& nomeProdotto, const QString& versioneKernel)
{
    const QString nome = nomeProdotto.isEmpty() ? QStringLiteral("?") : nomeProdotto;
    return Rientro + QStringLiteral("LINUX ") + nome + QStringLiteral("   ") + FineRiga + Rientro
        + QStringLiteral("Versione: ") + versioneInTreParti(versioneKernel);
}

QString SistemaOperativo()
{
    return DescrizioneSistemaOperativo(QSysInfo::prettyProductName(), QSysInfo::kernelVersion());
}

QString VersioneBrowser()
{
    return Rientro + QStringLiteral("Internet Explorer non trovato");
}

QString InfoMemoria(const QString& testoMeminfo)
{
    const QHash<QString, double> f = figureMemoria(testoMeminfo);
    const double limite = f.value(QStringLiteral("CommitLimit"));
    // The kernel may commit more than the limit, which would make the difference negative.
    const double libera = std::max(0.0, limite - f.value(QStringLiteral("Committed_AS")));
    return QStringList{rigaMemoria(QStringLiteral("Total RAM"), f.value(QStringLiteral("MemTotal"))),
                       rigaMemoria(QStringLiteral("Available RAM"), f.value(QStringLiteral("MemAvailable"))),
                       rigaMemoria(QStringLiteral("Total Virtual Memory"), limite),
                       rigaMemoria(QStringLiteral("Available Virtual Memory"), libera)}
        .join(FineRiga);
}

QString InfoMemoria()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    // Empty text still yields the four lines, each with 0MB.
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return InfoMemoria(QString());
    return InfoMemoria(QString::fromLatin1(meminfo.readAll()));
}
