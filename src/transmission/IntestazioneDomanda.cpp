/*
 * Fills five labels from the application selected in Stato; they are set once per call, so a later
 * change of selection needs another call.
 */
#include "IntestazioneDomanda.h"

#include "General.h"
#include "Stato.h"

#include <QLabel>

void MostraDomandaSelezionata(QLabel& gruppo, QLabel& operatore, QLabel& denominazione, QLabel& proposta,
                              QLabel& provincia)
{
    gruppo.setText(Stato::GrupOpeDomanda);
    operatore.setText(Stato::OperatoreDomanda.trimmed());
    denominazione.setText(Stato::DenominazioneOPDomanda);
    proposta.setText(QString::number(Stato::NumDomaCorrente));
    provincia.setText(RecuperaSigProv(Stato::ProvDomanda));
}
