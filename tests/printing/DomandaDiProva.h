#pragma once
// An application to print, as the print reads it: its row, its operator's seats, its
// courses, the current-application state, and the templates in the program folder.
#include "Ambiente.h"
#include "Stato.h"

#include <QString>

constexpr int NumeroDomandaProva = 45;

// Application 45 of operator A 123, province "1" (initials XY), the templates copied.
inline void preparaDomanda(Ambiente& a)
{
    a.copiaModelliStampa();
    a.apriDB();
    a.esegui("INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('1', 'PROVINCIA UNO', 'XY')");
    a.esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp) "
             "VALUES (?, 'A', 123, '1', 1, 'Ente di prova')",
             {NumeroDomandaProva});
    Stato::NumDomaCorrente = NumeroDomandaProva;
    Stato::GrupOpeDomanda = QStringLiteral("A");
    Stato::OperatoreDomanda = QStringLiteral("123");
    Stato::ProvDomanda = QStringLiteral("1");
}

inline void inserisciSede(Ambiente& a, int sede)
{
    a.esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo) "
             "VALUES ('A', 123, ?, 'SO', ?, 'Via Roma 1')",
             {sede, QStringLiteral("Sede %1").arg(sede)});
}

inline void inserisciCorso(Ambiente& a, int sede, const QString& corso, const QString& piano = QStringLiteral("0001"))
{
    a.esegui("INSERT INTO CorsiProp (NumDoma, TLR, GrupOpe, Operatore, SedeInteressata, Corso, DenCorso) "
             "VALUES (?, ?, 'A', 123, ?, ?, ?)",
             {NumeroDomandaProva, piano, sede, corso, QStringLiteral("Corso %1").arg(corso)});
}
