#pragma once
// How the windows of these sections report a database error of one of their steps:
// "Errore " with the error's number, a line break and its description, with the
// critical icon, under the window's title. The window then goes on as it can (it reads
// its rows again, or closes).
#include <QString>
#include <functional>

class ErroreVB;

void SegnalaErrore(const ErroreVB& e, const QString& titolo);

// Runs the step; true when it ran through, false after the box.
bool EseguiSegnalando(const std::function<void()>& passo, const QString& titolo);
