#pragma once
// The program's shared module variables: the current application, the values that
// forms hand to each other, and the installation values read at start-up.
// One thread: nothing here is guarded.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class clsFileINI;

namespace Stato {

// Current application (refreshed by SalvaVarINI).
inline std::int32_t NumDomaCorrente = 0;
inline QString GrupOpeDomanda;
inline QString OperatoreDomanda;
inline QString DenominazioneOPDomanda;
inline std::int32_t NumeroDomanda = 0;
inline QString ProvDomanda;
inline QString DesProvDomanda;
inline QString ProvCodice;
inline bool DomandaStampataCorrente = false;
inline QString FiltroOperatore;

// Hand-overs between forms.
inline bool NuovaDomandaOK = false;
inline bool EmailValida = false;
inline bool InstallazioneInCorso = false;
inline bool InstallazioneAppenaEseguita = false;
inline QString TLRCorrente;
inline QString TLRSelezionato;
inline QString FormChiamante;
inline QString ComponenteSelezionato;
inline QString FiltroCorsi;
inline QString CorsoCorrente;
inline QString CorsoScelto;  // the course handed to and returned by the course pick-list
inline QString TipoStampaCorrente;
inline QString TitoloStampa;
// Milliseconds every printed page waits once saved; kept for the rest of the run.
inline std::int32_t PausaStampa = 0;
// The first page file the PDF step deletes: 0 until the empty-template test has run.
inline std::int64_t PrimaPaginaTmp = 0;
inline bool NessunCorsoDaStampare = false;
inline bool TastoPremutoTesto = false;
inline QString ModalitaTesto;
// What the long-text window shows and hands back: the text, the caret, the title and
// the line limit (70 characters a line).
inline QString TestoDescrittivo;
inline std::int32_t PosizioneCursoreTesto = 0;
inline QString TitoloTesto;
inline std::int32_t MaxRigheTesto = 0;
inline QString EmailMittente;        // the sender's address, field 9 of the applicant record
inline QString NomeFileTrasmissione; // the transmission file last written; "" after a failure
// The bytes of that file as the program wrote them: the copy and the upload take these,
// never the file read back by its name, which another account may have replaced.
inline QByteArray ByteTrasmissione;
inline QString ContenutoTrasmissione; // the upload body
inline QString ParametriRichiesta;    // the parameters of the last help-desk request's address
inline QString FileZipAssistenza;     // the zipped database of the last help-desk request

// The municipality picked in the municipality picker: its code and its record. The
// caller empties it before showing the picker; an empty Codice means none was chosen.
struct Comune {
    QString Codice;
    QString Denominazione;
    QString SigProv;
    QString Cap;
};
inline Comune ComuneScelto;
// The foreign state picked in the foreign-state picker, emptied likewise by the caller.
inline QString StatoEsteroCodice;
inline QString StatoEsteroNome;
// The seat picker's hand-over to section 1.4, which sets both before showing it (the
// code of the seat it shows, and True): the code of the seat chosen ("" when the
// picker's list had none selected) and the picker's answer.
inline QString SedeScelta;
inline bool SedeSceltaOK = false;

inline QString SceltaAggiornamento;

// The member of the temporary association being picked (group, operator number and
// seat, as texts; "0" in OperatoreATS or ComponenteATS: none), and what the members
// section and its seat picker hand each other: the row's seat ("0" for none) and
// delivery type, the chosen type (one letter) and the lead-partner flag.
inline QString GrupOpeATS;
inline QString OperatoreATS;
inline QString ComponenteATS;
inline QString ComponenteGrigliaATS;
inline QString TipoErogazioneGrigliaATS;
inline QString TipoErogazioneATS;
inline bool CapofilaATS = false;

// The economic activity and the accredited seat picked for an area plan; an empty
// ID_ATECO means no activity was picked.
struct Attivita {
    QString ID_ATECO;
    QString COD_SEZIONE;
};
inline Attivita AttivitaScelta;
struct SedeAccreditata {
    QString GrupOpe;
    QString Operatore;
    QString Componente;
};
inline SedeAccreditata SedeAccreditataScelta;

// The fields of the last '#'-record split.
constexpr int MaxCampiRecord = 51;
inline std::array<QString, MaxCampiRecord> CampiRecord;

// Installation and run values.
inline QString CartellaProgramma;
inline QString TipoInstallazione;
inline QString VersioneInstallazione;
inline QString PercorsoDB;
inline QString NomeFileDB;
inline QString FileAiuto;
inline QString IndirizzoServer;
inline QString CredenzialiServer;
inline QString UrlServizio;
inline QString NomeServizio;

// Puts every variable back to its start value (tests).
void reset();

} // namespace Stato

// The shared INI object, created on first use.
clsFileINI& FileINI();
