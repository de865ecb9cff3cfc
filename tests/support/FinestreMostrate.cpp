/*
 * Runs a step against queued answers and turns the windows it recorded into lines of text a test
 * can compare.
 */
#include "FinestreMostrate.h"

#include "MsgBox.h"

using DialoghiScriptati::Finestra;

QStringList descrivi(const QList<Finestra>& finestre)
{
    QStringList righe;
    for (const Finestra& f : finestre)
        righe << QString("%1|%2|%3|%4").arg(f.tipo, f.titolo, f.testo).arg(f.stile);
    return righe;
}

QStringList scatoleDi(const QList<Finestra>& attese, const std::function<void()>& passo)
{
    DialoghiScriptati::pulisci();
    // Only message boxes get an answer; other windows queue nothing.
    for (const Finestra& f : attese) {
        if (f.tipo == "MsgBox")
            DialoghiScriptati::accoda(vbOK);
    }
    passo();
    return descrivi(DialoghiScriptati::mostrate());
}
