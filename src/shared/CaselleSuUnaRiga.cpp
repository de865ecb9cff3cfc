/*
 * Fills one-line controls through SuUnaRiga, one overload for each control class; only the
 * displayed text changes here, never the string passed in.
 */
#include "CaselleSuUnaRiga.h"

#include "TestoNelRecord.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void MostraSuUnaRiga(QLineEdit& casella, const QString& memorizzato)
{
    casella.setText(SuUnaRiga(memorizzato));
}

void MostraSuUnaRiga(QLabel& etichetta, const QString& memorizzato)
{
    etichetta.setText(SuUnaRiga(memorizzato));
}

void MostraSuUnaRiga(QPlainTextEdit& casella, const QString& memorizzato)
{
    casella.setPlainText(SuUnaRiga(memorizzato));
}
