#pragma once
// The golden texts of the printed pages (tests/printing/attesi): one line per line of the
// page, its footer left out, with @DATA@ and @VER@ standing for the day's date and the
// version text of the run.
#include "VersioneProgramma.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QtTest>

inline QStringList testoAtteso(const QString& nome)
{
    QFile f(QStringLiteral(QZ_TESTI_ATTESI "/") + nome + QStringLiteral(".txt"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("testo atteso %s mancante", qPrintable(nome));
    const QString testo = QString::fromUtf8(f.readAll())
                              .replace(QStringLiteral("@DATA@"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))
                              .replace(QStringLiteral("@VER@"), QStringLiteral("(ver. ") + VersioneProgramma() + u')');
    QStringList righe = testo.split(u'\n');
    if (righe.last().isEmpty())
        righe.removeLast();
    return righe;
}
