#pragma once
// What a printed PDF holds, read back with the poppler tools: the text of each page, one
// trimmed line per non-empty line, and the document information.
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

// `senzaAvvisi`: the tool is also to say nothing on its error output, as poppler says
// nothing of a PDF whose cross-references are all where they say.
inline QString uscitaDi(const QString& programma, const QStringList& argomenti, bool senzaAvvisi = false)
{
    QProcess p;
    p.start(programma, argomenti);
    const bool riuscito = p.waitForFinished(20000) && p.exitCode() == 0;
    const QByteArray avvisi = p.readAllStandardError();
    if (!riuscito || (senzaAvvisi && !avvisi.isEmpty()))
        qFatal("%s non riuscito: %s", qPrintable(programma), avvisi.constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// `grezzo`: the lines in the order they were drawn, none joined to the next (without it
// pdftotext joins a line that ends in "-" to the one after it).
inline QStringList righePagina(const QString& pdf, int pagina, bool grezzo = false)
{
    QStringList argomenti{QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"), QString::number(pagina)};
    if (grezzo)
        argomenti << QStringLiteral("-raw");
    const QString testo = uscitaDi(QStringLiteral("pdftotext"), argomenti << pdf << QStringLiteral("-"));
    QStringList righe;
    for (const QString& r : testo.split(u'\n')) {
        const QString pulita = QString(r).remove(u'\f').trimmed();
        if (!pulita.isEmpty())
            righe << pulita;
    }
    return righe;
}

// "Pages", "Title", "Author", "CreationDate", ...; of a PDF that poppler reads without a
// word of complaint. `grezzo`: the dates as the file writes them ("D:...").
inline QMap<QString, QString> infoPDF(const QString& pdf, bool grezzo = false)
{
    QMap<QString, QString> info;
    const QStringList argomenti = grezzo ? QStringList{QStringLiteral("-rawdates"), pdf} : QStringList{pdf};
    for (const QString& r : uscitaDi(QStringLiteral("pdfinfo"), argomenti, true).split(u'\n')) {
        const qsizetype duePunti = r.indexOf(u':');
        if (duePunti > 0)
            info.insert(r.left(duePunti), r.mid(duePunti + 1).trimmed());
    }
    return info;
}

inline int pagineDi(const QString& pdf)
{
    return infoPDF(pdf).value(QStringLiteral("Pages")).toInt();
}
