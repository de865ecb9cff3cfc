/*
 * Brings the course tests' database to a filled-in application by plain SQL on the shared
 * connection, then adds the courses through the fixture.
 */
#pragma once
// The course tests' application 1 of operator D 1203 with a section 1.1, its legal seat
// 7 and a plan that pass their checks, and two courses of seat 7.
#include "Connessione.h"
#include "DataEnvironment.h"
#include "FixtureCorsi.h"

// The fixture must already hold seat 7 and application 1: both are completed by UPDATE, which
// changes nothing when no row matches.
inline void preparaDomanda(FixtureCorsi& fx)
{
    const auto esegui = [](const char* sql) { CorsiDB().Execute(QString::fromUtf8(sql)); };
    Transazione t(CorsiDB());
    esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, LegNome) "
           "VALUES ('D', 1203, 'ENTE DI PROVA', '01', '01234567890', 'VERDI ANNA')");
    esegui("INSERT INTO TipoOper (GrupOpe, TipoOper, Descrizione) VALUES ('D', '01', 'ENTE DI FORMAZIONE')");
    esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'SEDE LEGALE'), ('SO', 'SEDE OPERATIVA')");
    esegui("INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap) VALUES ('C001', 'COMUNE UNO', '0', '00100')");
    // The seat gets the municipality inserted just above, and the same code and Cap that the
    // application receives below.
    esegui("UPDATE CorsiCompo SET CodComune = 'C001', Cap = '00100' WHERE Operatore = 1203 AND Componente = 7");
    // TipoOper, CodFisc and LegNome repeat the operator's row, and 'SL' is a TipoCompo inserted
    // above; change them together.
    esegui("UPDATE Domande SET TipoOper = '01', CodFisc = '01234567890', Corrispondenza = 7, LegNome = 'VERDI ANNA', "
           "LegComNasc = 'COMUNE UNO', LegProvNasc = 'ZZ', LegGGNasc = '05', LegMMNasc = '03', "
           "LegAAAANasc = '1970', ContAge = '12', ContIntCC = 'ENTE', Componente = 7, TipoCompo = 'SL', "
           "CodComune = 'C001', Cap = '00100', Tel = '0699', EMail = 'domanda@ente.it', PECSL = 'domanda@pec.it', "
           "Riferimento = 'ROSSI', NumAddetti = 40, DimAzienda = 'M', FINvmk1 = 1 WHERE NumDoma = 1");
    t.conferma();
    // The courses are added only after the transaction is confirmed.
    fx.inserisciCorso("0001");
    fx.inserisciCorso("0002");
}
