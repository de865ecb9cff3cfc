#include "SegnalaErrore.h"

#include "ErroreVB.h"
#include "MsgBox.h"
#include "Puntatore.h"

void SegnalaErrore(const ErroreVB& e, const QString& titolo)
{
    Puntatore::Normale();
    MsgBox("Errore " + QString::number(e.Number()) + "\n" + e.Description(), vbCritical, titolo);
}

bool EseguiSegnalando(const std::function<void()>& passo, const QString& titolo)
{
    try {
        passo();
        return true;
    } catch (const ErroreVB& e) {
        SegnalaErrore(e, titolo);
        return false;
    }
}
