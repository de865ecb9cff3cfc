/*
 * Fills the open database with one application and its related rows, then points the shared Stato
 * at it. The complete form calls the basic one first, since its UPDATE needs the row to exist.
 */
#include "DomandaDaTrasmettere.h"

#include "DataEnvironment.h"
#include "Stato.h"

void InserisciDomandaDaTrasmettere()
{
    CorsiDB().Execute("INSERT INTO T_AreaSottoarea VALUES (1, 2, 'A01')");
    CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp, TipoOper, CodFisc, "
                      "Corrispondenza, Componente, CodComune, Cap, Indirizzo, EMail) VALUES (?, 'D', 56, 7, "
                      "'ENTE DI FORMAZIONE', '02', '01234567890', 1, 1, '001272', '10100', 'VIA ROMA 1', "
                      "'ente@example.it')",
                      {NumeroDomandaDaTrasmettere});
    CorsiDB().Execute("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo) "
                      "VALUES ('D', 56, 1, 'SL', 'SEDE LEGALE', 'VIA ROMA 1')");
    // The figures agree with each other: 10 x 25 = 250 for a11_Ore, and 13.3 x 250 x 1 = 3325 for
    // CostoTotale. Change them together.
    CorsiDB().Execute("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, TLR, Corso, IF_1, DenCorso, "
                      "CodAsse, CodMisura, CodAzione, area, sottoarea, NumAll, DurataAnnOre, DurataAnnOreFAD, "
                      "a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro, CostoTotale) VALUES (?, 'D', 56, 1, '0001', '0001', 0, "
                      "'SICUREZZA', 'A', 'M1', '3', '01  AREA UNO', '02  SOTTOAREA DUE', 10, 25, 0, 13.3, 250, 1, 0, "
                      "3325)",
                      {NumeroDomandaDaTrasmettere});
    // These repeat the values of the Domande row above (D, 56, 7 and the name) and must change
    // with it.
    Stato::NumDomaCorrente = NumeroDomandaDaTrasmettere;
    Stato::GrupOpeDomanda = QStringLiteral("D");
    Stato::OperatoreDomanda = QStringLiteral("56");
    Stato::DenominazioneOPDomanda = QStringLiteral("ENTE DI FORMAZIONE");
    Stato::NumeroDomanda = 7;
}

void InserisciDomandaCompletaDaTrasmettere()
{
    InserisciDomandaDaTrasmettere();
    // No WHERE: every application in the table gets these values.
    CorsiDB().Execute("UPDATE Domande SET LegNome = 'ROSSI MARIO', LegComNasc = 'TORINO', LegGGNasc = '05', "
                      "LegMMNasc = '03', LegAAAANasc = '1970', DenominazioneSL = 'SEDE LEGALE', "
                      "Riferimento = 'BIANCHI', Tel = '011 123456'");
    // The course's cost of 3325 lies between these two limits.
    CorsiDB().Execute("INSERT INTO ParamTLR (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('0', 1000, 5000)");
}
