/*
 * Fills the database, the print settings and Stato with one application whose rows refer to each
 * other, then isolates the test cases that use it. preparaDomandaCompleta() runs first and commits
 * its rows. Each case then runs between iniziaCaso() and chiudiCaso(), whose rollback restores
 * those rows. The rollback covers the database only: iniziaCaso() sets again part of Stato and the
 * recordsets, while a changed INI setting or another Stato field stays changed.
 */
#pragma once
// A small application with every section filled, as the pages print it: application 45
// of operator A 123 in province "5" (FORLANO), its plan 0001, its legal seat 1 and seat 2, three
// courses (seat 1: 0001 at 13,30 x 100 x 12 and 0002 without action description and
// target group; seat 2: 0001), attachments 1 and 3, an application presented before,
// size "M", a promoting subject with two supporting ones, three association members,
// the province's questionnaire (a title, a numbered line, two check-box items, two
// items of other kinds) answered for the first course, and that course's modules and
// instruments. The print settings are in the INI, the templates in the program folder.
#include "Ambiente.h"
#include "DomandaDiProva.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QString>

// Writes through a clsFileINI of its own, pointed at the file that FileINI() uses.
inline void impostaStampa(const QString& chiave, const QString& valore)
{
    clsFileINI ini;
    ini.setNomeFile(FileINI().NomeFile());
    ini.setSezione(QStringLiteral("Stampa"));
    ini.Scrivi(chiave, valore);
}

inline void preparaDomandaCompleta(Ambiente& a)
{
    a.copiaModelliStampa();
    a.apriDB();
    // One transaction holds all the inserts below. It can start only once apriDB() has opened the
    // database.
    CorsiDB().BeginTrans();
    impostaStampa("Settore", "Direzione Istruzione, Formazione e Lavoro");
    impostaStampa("Indirizzo", "Via dei Mille 12 - 10100 Corvalde");
    impostaStampa("CittaProva", "Morvena");
    impostaStampa("IndirizzoProva", "Piazza Castello 3 - 10200 Morvena");

    // Province 7 is there only for contrast: one Legami row below belongs to it and must not show
    // up for province 5.
    a.esegui("INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('5', 'FORLANO', 'FO'), ('7', 'BRESSANA', 'BS')");
    a.esegui("INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap) VALUES ('A001', 'CORVALDE', '5', '10100')");
    // Found through AttEcono 85 in the Domande row. The spaces at both ends are part of the value,
    // as they are in DenominazioneOp.
    a.esegui("INSERT INTO DB_T_ATECO_2007 (ID_ATECO, COD_GRUPPO, DESCR_GRUPPO) VALUES (85, '85.5', ' ALTRI SERVIZI "
             "DI ISTRUZIONE ')");
    // Only the application number is bound; the rest is literal. Componente 1 with TipoCompo SL
    // points to the first CorsiCompo row below, and CodComune A001 to the Comuni row above.
    a.esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp, TipoOper, CodFisc, "
             "LegNome, LegComNasc, LegProvNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, CodCCIAA, AnnoCCIAA, "
             "AttEcono, Corrispondenza, ContIBAN, ContDesBanca, ContAge, ContIndirAge, ContNumCC, ContIntCC, "
             "A_DomPrece, A_GGPrece, A_MMPrece, A_AAAAPrece, A_DomPROV, A_Direttiva, A_AnnoDirettiva, Componente, "
             "TipoCompo, CodComune, Cap, Indirizzo, Tel, Fax, EMail, Riferimento, PECSL, Allega_1, Allega_3, "
             "DenomVKR, NumAddetti, DimAzienda, FINvmk1, PRSvmk2) "
             "VALUES (?, 'A', 123, '5', 1, ' ENTE ALFA FORMAZIONE ', 'E1', '01234567890', 'ANNA BERTOLDI', "
             "'MORVENA', 'MV', '05', '03', '1970', 'FO', '123456', '1999', 85, 2, 'IT60X0542811101000000123456', "
             "'BANCA DI VALDESSA', '12', 'VIA DEL CORSO 5', '000000123456', 'ENTE ALFA FORMAZIONE', '1234', '3', "
             "'5', '2017', 'RVL', 'ZELTARO 2016', '2016', 1, 'SL', 'A001', '10100', 'VIA ROMA 1', '0110000001', "
             "'0110000002', 'info@alfa.example', 'LUCA VERDI', 'alfa@pec.example', 1, 1, 'PIANO ALFA 2018', 120, "
             "'M', 1, 1)",
             {NumeroDomandaProva});
    a.esegui("INSERT INTO SchedeTLR (NumDoma, TLR, DenTLR) VALUES (?, '0001', 'PIANO ALFA 2018')", {NumeroDomandaProva});
    a.esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo) "
             "VALUES ('A', 123, 1, 'SL', 'SEDE LEGALE', 'VIA ROMA 1'), ('A', 123, 2, 'SO', 'SEDE DUE', 'VIA PO 2')");

    // The only action is 1/2/3. Course 0002 asks for action 9, which matches nothing, and so it
    // has no action description.
    a.esegui("INSERT INTO Azione (CodAsse, CodMisura, CodAzione, DesAzione) VALUES ('1', '2', '3', 'FORMAZIONE "
             "CONTINUA')");
    a.esegui("INSERT INTO Destin (CodDest, DesDest) VALUES (101, 'OCCUPATI')");
    a.esegui("INSERT INTO Scolari (CodScol, DesScol) VALUES (4, 'DIPLOMA')");
    a.esegui("INSERT INTO Certif (CodCert, DesCert) VALUES (2, 'ATTESTATO DI FREQUENZA')");
    // The 19 placeholders are bound by position: seven up to CodDest, then twelve from NumAll to
    // Profilo_In. Adding a column means changing the list, the values and all three calls
    // together.
    const QString corso = QStringLiteral(
        "INSERT INTO CorsiProp (NumDoma, TLR, GrupOpe, Operatore, SedeInteressata, Corso, IF_1, PresenzaMinimaOre, "
        "DenCorso, CodAsse, CodMisura, CodAzione, CodDest, CodScol, area, sottoarea, finalita, CodCert, NumAll, "
        "DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro, chkPOC_0, chkPOC_2, "
        "Motivaz_Corso, Cont_Azio, Profilo_In) "
        "VALUES (?, '0001', 'A', 123, ?, ?, ?, '80%', ?, '1', '2', ?, ?, 4, 'AREA 01', 'SOTTOAREA 01.2', 'AGGIORNAMENTO', "
        "2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The cost figures 13.3 x 100 x 12 make 15,960. The other two courses give 12.5 x 60 x 10 =
    // 7,500 and 10 x 40 x 8 = 3,200.
    a.esegui(corso, {NumeroDomandaProva, 1, "0001", 1, "SICUREZZA NEI CANTIERI", "3", 101, 12, 100, 20, 13.3, 100, 12,
                     100.5, 1, 1, "Formare i capisquadra.", "Norme e prove pratiche.", "Capisquadra assunti."});
    // An empty QVariant stores NULL: this course has no target group and no descriptive texts.
    a.esegui(corso, {NumeroDomandaProva, 1, "0002", 0, "LOGISTICA DI MAGAZZINO", "9", QVariant(), 10, 60, 0, 12.5, 60,
                     10, 0, 0, 0, QVariant(), QVariant(), QVariant()});
    // Code 0001 is used again under seat 2, so a course is identified by seat and code together;
    // the code alone finds two.
    a.esegui(corso, {NumeroDomandaProva, 2, "0001", 0, "LINGUA INGLESE", "3", 101, 8, 40, 0, 10, 40, 8, 0, 0, 0,
                     QVariant(), QVariant(), QVariant()});

    a.esegui("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, "
             "Corrispondenza) VALUES ('B', 77, 'CONSORZIO BETA', 'C2', '09876543210', 1), ('C', 12, 'ASSOCIAZIONE "
             "GAMMA', 'A1', '11111111111', 1), ('B', 5, 'CAMERA DELTA', 'A1', '22222222222', 1)");
    // Only B 77 has contact details. The two supporting subjects have no row here, so a lookup for
    // them finds nothing.
    a.esegui("INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, Tel, Fax, Email, Riferimento) "
             "VALUES ('B', 77, 1, '0220000001', '0220000002', 'beta@consorzio.example', 'PIA NERI')");
    a.esegui("INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore, Promotore) VALUES (?, 'B', 77, 1), "
             "(?, 'C', 12, 0), (?, 'B', 5, 0)",
             {NumeroDomandaProva, NumeroDomandaProva, NumeroDomandaProva});

    a.esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 123, 'ENTE ALFA FORMAZIONE'), "
             "('D', 20318, 'ISTITUTO EPSILON'), ('D', 1457, 'SCUOLA ZETA')");
    // The member with Capofila 1 is inserted second, and the operator numbers are not in order
    // either, so insertion order gives neither the leader first nor a numeric sort.
    a.esegui("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila, TipoErogazione) "
             "VALUES (?, 'D', 20318, 0, 0, 'L'), (?, 'A', 123, 1, 1, 'F'), (?, 'D', 1457, 5, 0, 'N')",
             {NumeroDomandaProva, NumeroDomandaProva, NumeroDomandaProva});

    // Types X and lower-case t are neither title, line nor check box; t differs from T only by
    // case.
    a.esegui("INSERT INTO Metadati (ID, Tipo, Etichetta) VALUES (1, 'T', 'ESPERIENZA DEL SOGGETTO'), "
             "(2, 'L', 'Anni di attività nel settore'), (3, 'C', 'Sede accreditata'), "
             "(4, 'C', 'Docenti interni'), (5, 'X', 'Voce di altro tipo'), (6, 't', 'Titolo in minuscolo')");
    // Ordine sets the sequence. Item 2 is linked to both provinces, so a query that forgets PROV
    // would return it twice, with numbers 1 and 9.
    a.esegui("INSERT INTO Legami (PROV, ID, Numero, Ordine) VALUES ('5', 1, NULL, 1), ('5', 2, '1', 2), "
             "('5', 3, '2', 3), ('5', 4, '', 4), ('5', 5, '3', 5), ('5', 6, NULL, 6), ('7', 2, '9', 1)");
    // Item 3 is answered 1 and item 4 is answered 0. The other courses have no rows at all, which
    // is a different case from a 0.
    a.esegui("INSERT INTO ValoriChk (NumDoma, TLR, SedeInteressata, Corso, Prov, ID, Valore) "
             "VALUES (?, '0001', 1, '0001', '5', 3, 1), (?, '0001', 1, '0001', '5', 4, 0)",
             {NumeroDomandaProva, NumeroDomandaProva});
    // The two modules add up to 12.5 hours in Ore_Teo and 12 in Ore_Pra, with a half hour to
    // exercise decimals.
    a.esegui("INSERT INTO CorsiIter (NumDoma, TLR, SedeInteressata, Corso, Argomento, Ore_Teo, Ore_Pra, Ore_FAD) "
             "VALUES (?, '0001', 1, '0001', 'NORMATIVA', 8, 0, 0), (?, '0001', 1, '0001', 'PROVE IN CANTIERE', 4.5, "
             "12, 0)",
             {NumeroDomandaProva, NumeroDomandaProva});
    a.esegui("INSERT INTO CorsiStrum (NumDoma, TLR, SedeInteressata, Corso, Descrizione, Quant) "
             "VALUES (?, '0001', 1, '0001', 'MANUALE DEL CORSO', 12)",
             {NumeroDomandaProva});
    // Committed before any case begins, so that the rollback in chiudiCaso() returns to these rows
    // and not to an empty database.
    CorsiDB().CommitTrans();

    Stato::NumDomaCorrente = NumeroDomandaProva;
    Stato::GrupOpeDomanda = QStringLiteral("A");
    Stato::OperatoreDomanda = QStringLiteral("123");
    Stato::ProvDomanda = QStringLiteral("5");
    Stato::DesProvDomanda = QStringLiteral("FORLANO");
}

// The recordsets the pages that no print type runs expect: the application row, the
// first course (seat 1, 0001), the application's subjects open, the plan's row.
inline void apriRecordsetPagine()
{
    for (const char* comando : {"QryDomande", "QryCorsi", "QrySchedePromotoriSostenitori", "SchedeTLR"}) {
        Recordset& rs = DE().rs(comando);
        // An earlier case may have left the recordset open with its own filter and sort, so it is
        // closed and both are set afresh before opening.
        if (rs.aperto())
            rs.Close();
        rs.setFilter("NumDoma = ?", {NumeroDomandaProva});
        rs.setSort(QString());
        rs.Open();
    }
    // Puts the courses in the order seat 1 0001, seat 1 0002, seat 2 0001, whatever order they
    // were inserted in.
    DE().rs("QryCorsi").setSort("SedeInteressata, Corso");
}

// Each test case changes the fixture's rows inside a transaction that is rolled back
// after it, and starts from the application's print state and recordsets.
inline void iniziaCaso()
{
    // Opened before the recordsets, so that whatever the case changes through them falls inside
    // the transaction.
    CorsiDB().BeginTrans();
    Stato::TipoStampaCorrente = QStringLiteral("BOZZA");
    Stato::NumDomaCorrente = NumeroDomandaProva;
    Stato::ProvDomanda = QStringLiteral("5");
    apriRecordsetPagine();
}

// Must follow each iniziaCaso(). The recordsets stay open here; the next iniziaCaso() closes and
// reopens them.
inline void chiudiCaso()
{
    CorsiDB().RollbackTrans();
}
