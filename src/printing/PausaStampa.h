#pragma once
// The wait after each printed page (PausaStampa milliseconds). The print window goes on
// repainting meanwhile, but what the user does waits: a press of "Annulla" takes effect
// when the next page starts.
#include <QtGlobal>
#include <functional>

void AttendiPausaStampa(qint64 millisecondi);

// Tests put a recorder in place of the wait; an empty function puts the wait back.
void SostituisciPausaStampa(std::function<void(qint64)> attesa);
