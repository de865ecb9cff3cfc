/*
 * Notes whether each widget was enabled before disabling it; the destructor restores that state,
 * skipping widgets deleted meanwhile.
 */
#include "PulsantiFermi.h"

PulsantiFermi::PulsantiFermi(std::initializer_list<QWidget*> pulsanti)
{
    for (QWidget* p : pulsanti) {
        pulsanti_.append({p, p->isEnabled()});
        p->setEnabled(false);
    }
}

PulsantiFermi::~PulsantiFermi()
{
    for (const Pulsante& p : pulsanti_) {
        if (p.widget)
            p.widget->setEnabled(p.abilitato);
    }
}
