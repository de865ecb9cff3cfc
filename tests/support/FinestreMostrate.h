#pragma once
// What a step shows through the scripted dialogs, one line a window, so that a
// comparison lists every field of every window that differs.
#include "DialoghiScriptati.h"

#include <QList>
#include <QStringList>

#include <functional>

// "tipo|titolo|testo|stile" for each window.
QStringList descrivi(const QList<DialoghiScriptati::Finestra>& finestre);

// Runs a step that is to show `attese` (each message box answered OK) and returns,
// described, what it showed.
QStringList scatoleDi(const QList<DialoghiScriptati::Finestra>& attese, const std::function<void()>& passo);
