#pragma once
// The header frame " Domanda selezionata" of the section and send windows: the current
// application's number and its operator's group, number and name; the send windows
// show its province's initials too.
class QLabel;

struct EtichetteDomanda {
    QLabel& lblProposta;
    QLabel& lblGrOpePres;
    QLabel& lblOpePres;
    QLabel& lblDenOpePres;
};

// NumDomaCorrente, GrupOpeDomanda, OperatoreDomanda trimmed, DenominazioneOPDomanda.
void MostraDomandaSelezionata(const EtichetteDomanda& etichette);

// The same, and the initials of ProvDomanda.
void MostraDomandaSelezionata(const EtichetteDomanda& etichette, QLabel& provincia);
