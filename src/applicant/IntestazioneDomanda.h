#pragma once
// The header frame " Domanda selezionata" of the section windows: the current
// application's number and its operator's group, number and name.
class QLabel;

struct EtichetteDomanda {
    QLabel& lblProposta;
    QLabel& lblGrOpePres;
    QLabel& lblOpePres;
    QLabel& lblDenOpePres;
};

// NumDomaCorrente, GrupOpeDomanda, OperatoreDomanda trimmed, DenominazioneOPDomanda.
void MostraDomandaSelezionata(const EtichetteDomanda& etichette);
