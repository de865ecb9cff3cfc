#pragma once
// The save, help and exit buttons of sections 1.1 and 1.4: help and exit are always
// enabled, save only while the window may store.
class QWidget;

void AbilitaPulsantiSalva(QWidget& salva, QWidget& aiuto, QWidget& esci, bool salvaAbilitato);
