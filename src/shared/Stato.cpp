/*
 * Puts the shared variables back to their start values and holds the one INI object behind
 * FileINI(). The reset goes variable by variable, so one added to Stato.h needs its own line here
 * too, or its value would carry over from one test to the next.
 */
#include "Stato.h"

#include "clsFileINI.h"

namespace Stato {

void reset()
{
    NumDomaCorrente = 0;
    GrupOpeDomanda.clear();
    OperatoreDomanda.clear();
    DenominazioneOPDomanda.clear();
    NumeroDomanda = 0;
    ProvDomanda.clear();
    DesProvDomanda.clear();
    ProvCodice.clear();
    DomandaStampataCorrente = false;
    FiltroOperatore.clear();

    NuovaDomandaOK = false;
    EmailValida = false;
    InstallazioneInCorso = false;
    InstallazioneAppenaEseguita = false;
    TLRCorrente.clear();
    TLRSelezionato.clear();
    FormChiamante.clear();
    ComponenteSelezionato.clear();
    FiltroCorsi.clear();
    CorsoCorrente.clear();
    CorsoScelto.clear();
    TipoStampaCorrente.clear();
    TitoloStampa.clear();
    PausaStampa = 0;
    PrimaPaginaTmp = 0;
    NessunCorsoDaStampare = false;
    TastoPremutoTesto = false;
    ModalitaTesto.clear();
    TestoDescrittivo.clear();
    PosizioneCursoreTesto = 0;
    TitoloTesto.clear();
    MaxRigheTesto = 0;
    EmailMittente.clear();
    NomeFileTrasmissione.clear();
    ByteTrasmissione.clear();
    ContenutoTrasmissione.clear();
    ParametriRichiesta.clear();
    FileZipAssistenza.clear();
    // A fresh structure replaces the old one whole, so fields added to it later are reset as well.
    ComuneScelto = Comune{};
    StatoEsteroCodice.clear();
    StatoEsteroNome.clear();
    SedeScelta.clear();
    SedeSceltaOK = false;
    SceltaAggiornamento.clear();
    GrupOpeATS.clear();
    OperatoreATS.clear();
    ComponenteATS.clear();
    ComponenteGrigliaATS.clear();
    TipoErogazioneGrigliaATS.clear();
    TipoErogazioneATS.clear();
    CapofilaATS = false;
    AttivitaScelta = Attivita{};
    SedeAccreditataScelta = SedeAccreditata{};
    CampiRecord.fill(QString());

    CartellaProgramma.clear();
    TipoInstallazione.clear();
    VersioneInstallazione.clear();
    PercorsoDB.clear();
    NomeFileDB.clear();
    FileAiuto.clear();
    IndirizzoServer.clear();
    CredenzialiServer.clear();
    UrlServizio.clear();
    NomeServizio.clear();

    // The contents are replaced, not the object: references already taken from FileINI() stay
    // valid and see the reset state.
    FileINI() = clsFileINI{};
}

} // namespace Stato

clsFileINI& FileINI()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static clsFileINI istanza;
    return istanza;
}
