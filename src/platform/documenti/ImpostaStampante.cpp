/*
 * Under scripted dialogs it returns before a QPrinter is made; otherwise exec holds the caller
 * until the dialog closes.
 */
#include "ImpostaStampante.h"

#include "DialoghiScriptati.h"
#include "MsgBox.h"

#include <QPageSetupDialog>
#include <QPrinter>

void MostraImpostaStampante(QWidget* genitore)
{
    if (DialoghiScriptati::attivo()) {
        DialoghiScriptati::registra({QStringLiteral("ImpostaStampante"), QString(), TitoloProgramma(), 0});
        return;
    }
    QPrinter stampante;
    QPageSetupDialog dialogo(&stampante, genitore);
    dialogo.exec();
}
