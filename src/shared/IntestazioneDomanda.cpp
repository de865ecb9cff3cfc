/*
 * Copies the selected application's data from the shared Stato values into a window's labels.
 * Nothing stays linked, so a window must call again after Stato changes. The form with the
 * province builds on the other.
 */
#include "IntestazioneDomanda.h"

#include "CaselleSuUnaRiga.h"
#include "General.h"
#include "Stato.h"

#include <QLabel>

void MostraDomandaSelezionata(const EtichetteDomanda& etichette)
{
    etichette.lblProposta.setText(QString::number(Stato::NumDomaCorrente));
    etichette.lblGrOpePres.setText(Stato::GrupOpeDomanda);
    etichette.lblOpePres.setText(Stato::OperatoreDomanda.trimmed());
    MostraSuUnaRiga(etichette.lblDenOpePres, Stato::DenominazioneOPDomanda);
}

void MostraDomandaSelezionata(const EtichetteDomanda& etichette, QLabel& provincia)
{
    MostraDomandaSelezionata(etichette);
    provincia.setText(RecuperaSigProv(Stato::ProvDomanda));
}
