/*
 * Wraps form handlers so that an ErroreVB they let out is reported and ends the program; other
 * exceptions pass through.
 */
#include "EseguiEvento.h"

#include "ErroreVB.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Puntatore.h"

#include <QAbstractButton>
#include <QString>

void EseguiEvento(const std::function<void()>& gestore)
{
    try {
        gestore();
    } catch (const ErroreVB& e) {
        Puntatore::Normale();
        MsgBox("Errore di run-time '" + QString::number(e.Number()) + "':\n\n" + e.Description(), vbCritical);
        Programma::Fine();
    }
}

void CollegaClic(QAbstractButton& pulsante, std::function<void()> gestore)
{
    // The button is also the context object, so the connection, with the handler it owns, goes
    // when the button is destroyed.
    QObject::connect(&pulsante, &QAbstractButton::clicked, &pulsante,
                     [gestore = std::move(gestore)] { EseguiEvento(gestore); });
}
