-- Database of the training-plan applications.
-- Every text compares without regard to letter case; yes/no flags hold 0 or 1.
-- Foreign keys need PRAGMA foreign_keys = ON on every connection.
PRAGMA foreign_keys = ON;

-- Priority axes.
CREATE TABLE Asse (
    CodAsse     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DesAsse     TEXT COLLATE NOCASE
);

-- Economic activities (loaded, read by nothing).
CREATE TABLE AttEcono (
    AttEcono    INTEGER NOT NULL PRIMARY KEY,
    Descrizione TEXT COLLATE NOCASE
);

-- Actions of a measure.
CREATE TABLE Azione (
    CodAsse     TEXT COLLATE NOCASE NOT NULL,
    CodMisura   TEXT COLLATE NOCASE NOT NULL,
    CodAzione   TEXT COLLATE NOCASE NOT NULL,
    DesAzione   TEXT COLLATE NOCASE,
    PRIMARY KEY (CodAsse, CodMisura, CodAzione)
);

-- Target groups allowed per action.
CREATE TABLE AzioneDestin (
    CodAsse     TEXT COLLATE NOCASE NOT NULL,
    CodMisura   TEXT COLLATE NOCASE NOT NULL,
    CodAzione   TEXT COLLATE NOCASE NOT NULL,
    CodDest     INTEGER NOT NULL,
    PRIMARY KEY (CodAsse, CodMisura, CodAzione, CodDest)
);

-- Schooling levels allowed per action.
CREATE TABLE AzioneScolari (
    CodAsse     TEXT COLLATE NOCASE NOT NULL,
    CodMisura   TEXT COLLATE NOCASE NOT NULL,
    CodAzione   TEXT COLLATE NOCASE NOT NULL,
    CodScol     INTEGER NOT NULL,
    PRIMARY KEY (CodAsse, CodMisura, CodAzione, CodScol)
);

-- Cost centres (loaded, read by nothing).
CREATE TABLE CentroCosto (
    CodCentro   INTEGER NOT NULL PRIMARY KEY,
    Descrizione TEXT COLLATE NOCASE
);

-- Spending items per cost centre (loaded, read by nothing).
CREATE TABLE CentroCostoSpesa (
    CodCentro   INTEGER NOT NULL,
    CodSpesa    INTEGER NOT NULL,
    Descrizione TEXT COLLATE NOCASE,
    PRIMARY KEY (CodCentro, CodSpesa)
);

-- Certifications.
CREATE TABLE Certif (
    CodCert     INTEGER NOT NULL PRIMARY KEY,
    DesCert     TEXT COLLATE NOCASE
);

-- Compartments of a sector.
CREATE TABLE Comparto (
    CodSetto    INTEGER NOT NULL,
    CodComp     INTEGER NOT NULL,
    DesComp     TEXT COLLATE NOCASE,
    PRIMARY KEY (CodSetto, CodComp)
);

-- Municipalities.
CREATE TABLE Comuni (
    CodComune     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Denominazione TEXT COLLATE NOCASE,
    Prov          TEXT COLLATE NOCASE,
    Cap           TEXT COLLATE NOCASE,
    codAreaTerr   TEXT COLLATE NOCASE,
    Extra1        TEXT COLLATE NOCASE
);
CREATE INDEX Comuni_Denominazione ON Comuni (Denominazione);

-- City districts (loaded, read by nothing).
CREATE TABLE Comuni_Quartieri (
    ComIstat      TEXT COLLATE NOCASE NOT NULL,
    Cod_Quartiere INTEGER NOT NULL,
    Descrizione   TEXT COLLATE NOCASE,
    PRIMARY KEY (ComIstat, Cod_Quartiere)
);

-- The operators' seats; the seat of type "SL" is the legal seat. Texts are never
-- null: some writers set only a few columns and the readers stop at a null.
CREATE TABLE CorsiCompo (
    GrupOpe       TEXT COLLATE NOCASE NOT NULL,
    Operatore     INTEGER NOT NULL,
    Componente    INTEGER NOT NULL,
    TipoCompo     TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Denominazione TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    CodComune     TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Cap           TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Indirizzo     TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Pref          TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Tel           TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    PrefFax       TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Fax           TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Cod_Quartiere INTEGER NOT NULL DEFAULT 0,
    StatoEstero   TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    CittaEstero   TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Email         TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Riferimento   TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    PEC           TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    ID_ATECO_2007 INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (GrupOpe, Operatore, Componente)
);

-- Training-path rows of a course, numbered by the database in insertion order.
CREATE TABLE CorsiIter (
    NumDoma         INTEGER NOT NULL,
    TLR             TEXT COLLATE NOCASE NOT NULL,
    SedeInteressata INTEGER NOT NULL,
    Corso           TEXT COLLATE NOCASE NOT NULL,
    Progre          INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    GrupOpe         TEXT COLLATE NOCASE,
    Operatore       INTEGER,
    Argomento       TEXT COLLATE NOCASE,
    Ore_Teo         REAL,
    Ore_Pra         REAL,
    Ore_FAD         REAL,
    FOREIGN KEY (NumDoma, TLR, SedeInteressata, Corso)
        REFERENCES CorsiProp (NumDoma, TLR, SedeInteressata, Corso) ON DELETE CASCADE
);
CREATE INDEX CorsiIter_Corso ON CorsiIter (NumDoma, SedeInteressata, Corso, Progre);

-- Copy buffer of training-path rows while a course is duplicated.
CREATE TABLE CorsiIter_App (
    NumDoma         INTEGER NOT NULL REFERENCES Domande (NumDoma) ON DELETE CASCADE,
    TLR             TEXT COLLATE NOCASE NOT NULL,
    SedeInteressata INTEGER NOT NULL,
    Corso           TEXT COLLATE NOCASE NOT NULL,
    Progre          INTEGER NOT NULL,
    GrupOpe         TEXT COLLATE NOCASE,
    Operatore       INTEGER,
    Argomento       TEXT COLLATE NOCASE,
    Ore_Teo         REAL,
    Ore_Pra         REAL,
    Ore_FAD         REAL,
    PRIMARY KEY (NumDoma, SedeInteressata, Corso, Progre)
);

-- The operators who use the program. Exactly these columns, in this order: an
-- application copies columns 3 onwards by position.
CREATE TABLE CorsiOper (
    GrupOpe        TEXT COLLATE NOCASE NOT NULL,
    Operatore      INTEGER NOT NULL,
    Denominazione  TEXT COLLATE NOCASE,
    TipoOper       TEXT COLLATE NOCASE,
    CodFisc        TEXT COLLATE NOCASE,
    LegNome        TEXT COLLATE NOCASE,
    LegComNasc     TEXT COLLATE NOCASE,
    LegProvNasc    TEXT COLLATE NOCASE,
    LegGGNasc      TEXT COLLATE NOCASE,
    LegMMNasc      TEXT COLLATE NOCASE,
    LegAAAANasc    TEXT COLLATE NOCASE,
    ProvCCIAA      TEXT COLLATE NOCASE,
    CodCCIAA       TEXT COLLATE NOCASE,
    AnnoCCIAA      TEXT COLLATE NOCASE,
    AttEcono       INTEGER,
    Corrispondenza INTEGER,
    ContIBAN       TEXT COLLATE NOCASE,
    ContDesBanca   TEXT COLLATE NOCASE,
    ContAge        TEXT COLLATE NOCASE,
    ContIndirAge   TEXT COLLATE NOCASE,
    ContNumCC      TEXT COLLATE NOCASE,
    ContIntCC      TEXT COLLATE NOCASE,
    PRIMARY KEY (GrupOpe, Operatore)
);
CREATE INDEX CorsiOper_CodFisc ON CorsiOper (CodFisc);

-- Courses of an application. Course codes are exactly four digits, so that the
-- next code (highest + 1) still sorts last as text.
CREATE TABLE CorsiProp (
    NumDoma           INTEGER NOT NULL REFERENCES Domande (NumDoma) ON DELETE CASCADE,
    TLR               TEXT COLLATE NOCASE NOT NULL CHECK (length(TLR) = 4),
    GrupOpe           TEXT COLLATE NOCASE,
    Operatore         INTEGER,
    SedeInteressata   INTEGER NOT NULL,
    Corso             TEXT COLLATE NOCASE NOT NULL
                      CHECK (length(Corso) = 4 AND Corso NOT GLOB '*[^0-9]*'),
    CompoResp         INTEGER,
    IF_1              INTEGER NOT NULL DEFAULT 0 CHECK (IF_1 IN (0, 1)),
    PresenzaMinimaOre TEXT COLLATE NOCASE,
    CodQualif         TEXT COLLATE NOCASE,
    DenCorso          TEXT COLLATE NOCASE,
    CodAsse           TEXT COLLATE NOCASE,
    CodMisura         TEXT COLLATE NOCASE,
    CodAzione         TEXT COLLATE NOCASE,
    CodDest           INTEGER,
    CodScol           INTEGER,
    area              TEXT COLLATE NOCASE,
    sottoarea         TEXT COLLATE NOCASE,
    finalita          TEXT COLLATE NOCASE,
    CodCert           INTEGER,
    GI                INTEGER NOT NULL DEFAULT 0 CHECK (GI IN (0, 1)),
    SL                INTEGER NOT NULL DEFAULT 0 CHECK (SL IN (0, 1)),
    NumAll            INTEGER,
    DurataAnnOre      INTEGER,
    DurataAnnOreFAD   INTEGER,
    a11_ParamA1       REAL,
    a11_Ore           INTEGER,
    a11_ParamC1       INTEGER,
    Spesa1_10euro     REAL,
    Spesa1_10allievi  INTEGER,
    CostoTotale       REAL,
    chkPOC_0          INTEGER NOT NULL DEFAULT 0 CHECK (chkPOC_0 IN (0, 1)),
    chkPOC_1          INTEGER NOT NULL DEFAULT 0 CHECK (chkPOC_1 IN (0, 1)),
    chkPOC_2          INTEGER NOT NULL DEFAULT 0 CHECK (chkPOC_2 IN (0, 1)),
    chkPOC_3          INTEGER NOT NULL DEFAULT 0 CHECK (chkPOC_3 IN (0, 1)),
    chkPOC_4          INTEGER NOT NULL DEFAULT 0 CHECK (chkPOC_4 IN (0, 1)),
    Motivaz_Corso     TEXT COLLATE NOCASE,
    Cont_Azio         TEXT COLLATE NOCASE,
    Profilo_In        TEXT COLLATE NOCASE,
    PRIMARY KEY (NumDoma, TLR, SedeInteressata, Corso)
);

-- Tools rows of a course, numbered by the database in insertion order.
CREATE TABLE CorsiStrum (
    NumDoma         INTEGER NOT NULL,
    TLR             TEXT COLLATE NOCASE NOT NULL,
    SedeInteressata INTEGER NOT NULL,
    Corso           TEXT COLLATE NOCASE NOT NULL,
    Progre          INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    GrupOpe         TEXT COLLATE NOCASE,
    Operatore       INTEGER,
    Descrizione     TEXT COLLATE NOCASE,
    Quant           REAL,
    FOREIGN KEY (NumDoma, TLR, SedeInteressata, Corso)
        REFERENCES CorsiProp (NumDoma, TLR, SedeInteressata, Corso) ON DELETE CASCADE
);
CREATE INDEX CorsiStrum_Corso ON CorsiStrum (NumDoma, SedeInteressata, Corso, Progre);

-- Copy buffer of tools rows while a course is duplicated.
CREATE TABLE CorsiStrum_App (
    NumDoma         INTEGER NOT NULL REFERENCES Domande (NumDoma) ON DELETE CASCADE,
    TLR             TEXT COLLATE NOCASE NOT NULL,
    SedeInteressata INTEGER NOT NULL,
    Corso           TEXT COLLATE NOCASE NOT NULL,
    Progre          INTEGER NOT NULL,
    GrupOpe         TEXT COLLATE NOCASE,
    Operatore       INTEGER,
    Descrizione     TEXT COLLATE NOCASE,
    Quant           REAL,
    PRIMARY KEY (NumDoma, SedeInteressata, Corso, Progre)
);

-- Target groups.
CREATE TABLE Destin (
    CodDest     INTEGER NOT NULL PRIMARY KEY,
    DesDest     TEXT COLLATE NOCASE
);

-- Applications. The number comes from the registration service, never from the
-- database. Columns 6-25 mirror CorsiOper columns 3-22, in order and type.
CREATE TABLE Domande (
    NumDoma           INTEGER NOT NULL PRIMARY KEY,
    GrupOpe           TEXT COLLATE NOCASE NOT NULL,
    Operatore         INTEGER NOT NULL,
    PROV              TEXT COLLATE NOCASE NOT NULL DEFAULT '0',
    Domanda           INTEGER NOT NULL,
    DenominazioneOp   TEXT COLLATE NOCASE,
    TipoOper          TEXT COLLATE NOCASE,
    CodFisc           TEXT COLLATE NOCASE,
    LegNome           TEXT COLLATE NOCASE,
    LegComNasc        TEXT COLLATE NOCASE,
    LegProvNasc       TEXT COLLATE NOCASE,
    LegGGNasc         TEXT COLLATE NOCASE,
    LegMMNasc         TEXT COLLATE NOCASE,
    LegAAAANasc       TEXT COLLATE NOCASE,
    ProvCCIAA         TEXT COLLATE NOCASE,
    CodCCIAA          TEXT COLLATE NOCASE,
    AnnoCCIAA         TEXT COLLATE NOCASE,
    AttEcono          INTEGER,
    Corrispondenza    INTEGER,
    ContIBAN          TEXT COLLATE NOCASE,
    ContDesBanca      TEXT COLLATE NOCASE,
    ContAge           TEXT COLLATE NOCASE,
    ContIndirAge      TEXT COLLATE NOCASE,
    ContNumCC         TEXT COLLATE NOCASE,
    ContIntCC         TEXT COLLATE NOCASE,
    A_DomPrece        TEXT COLLATE NOCASE,
    A_GGPrece         TEXT COLLATE NOCASE,
    A_MMPrece         TEXT COLLATE NOCASE,
    A_AAAAPrece       TEXT COLLATE NOCASE,
    A_DomPROV         TEXT COLLATE NOCASE,
    A_Direttiva       TEXT COLLATE NOCASE,
    A_AnnoDirettiva   TEXT COLLATE NOCASE,
    P_DomPrece        TEXT COLLATE NOCASE,
    P_GGPrece         TEXT COLLATE NOCASE,
    P_MMPrece         TEXT COLLATE NOCASE,
    P_AAAAPrece       TEXT COLLATE NOCASE,
    P_DomPROV         TEXT COLLATE NOCASE,
    P_Direttiva       TEXT COLLATE NOCASE,
    P_AnnoDirettiva   TEXT COLLATE NOCASE,
    ATS               INTEGER NOT NULL DEFAULT 0 CHECK (ATS IN (0, 1)),
    TipoAssociazione  TEXT COLLATE NOCASE,
    Componente        INTEGER,
    TipoCompo         TEXT COLLATE NOCASE,
    DenominazioneSL   TEXT COLLATE NOCASE,
    CodComune         TEXT COLLATE NOCASE,
    Cap               TEXT COLLATE NOCASE,
    Indirizzo         TEXT COLLATE NOCASE,
    Tel               TEXT COLLATE NOCASE,
    Fax               TEXT COLLATE NOCASE,
    Cod_Quartiere     INTEGER,
    StatoEstero       TEXT COLLATE NOCASE,
    CittaEstero       TEXT COLLATE NOCASE,
    EMail             TEXT COLLATE NOCASE,
    Riferimento       TEXT COLLATE NOCASE,
    PECSL             TEXT COLLATE NOCASE,
    Allega_1          INTEGER NOT NULL DEFAULT 0 CHECK (Allega_1 IN (0, 1)),
    Allega_2          INTEGER NOT NULL DEFAULT 0 CHECK (Allega_2 IN (0, 1)),
    Allega_3          INTEGER NOT NULL DEFAULT 0 CHECK (Allega_3 IN (0, 1)),
    Allega_4          INTEGER NOT NULL DEFAULT 0 CHECK (Allega_4 IN (0, 1)),
    Allega_5          INTEGER NOT NULL DEFAULT 0 CHECK (Allega_5 IN (0, 1)),
    Allega_6          INTEGER NOT NULL DEFAULT 0 CHECK (Allega_6 IN (0, 1)),
    Allega_7          INTEGER NOT NULL DEFAULT 0 CHECK (Allega_7 IN (0, 1)),
    Allega_8          INTEGER NOT NULL DEFAULT 0 CHECK (Allega_8 IN (0, 1)),
    Allega_9          INTEGER NOT NULL DEFAULT 0 CHECK (Allega_9 IN (0, 1)),
    Allega_10         INTEGER NOT NULL DEFAULT 0 CHECK (Allega_10 IN (0, 1)),
    DenomVKR          TEXT COLLATE NOCASE,
    NumAddetti        INTEGER,
    DimAzienda        TEXT COLLATE NOCASE,
    FINvmk1           INTEGER NOT NULL DEFAULT 0 CHECK (FINvmk1 IN (0, 1)),
    FINvmk2           INTEGER NOT NULL DEFAULT 0 CHECK (FINvmk2 IN (0, 1)),
    FINvmk3           INTEGER NOT NULL DEFAULT 0 CHECK (FINvmk3 IN (0, 1)),
    PRSvmk1           INTEGER NOT NULL DEFAULT 0 CHECK (PRSvmk1 IN (0, 1)),
    PRSvmk2           INTEGER NOT NULL DEFAULT 0 CHECK (PRSvmk2 IN (0, 1)),
    DomandaStampata   INTEGER NOT NULL DEFAULT 0 CHECK (DomandaStampata IN (0, 1)),
    DomandaTrasmessa  INTEGER NOT NULL DEFAULT 0 CHECK (DomandaTrasmessa IN (0, 1))
);
CREATE INDEX Domande_Operatore ON Domande (GrupOpe, Operatore);
CREATE INDEX Domande_Componente ON Domande (GrupOpe, Operatore, Componente);
-- Two workstations computing the same progressive number must collide here.
CREATE UNIQUE INDEX Domande_Progressivo ON Domande (GrupOpe, Operatore, PROV, Domanda);

-- Measures of an axis.
CREATE TABLE Misura (
    CodAsse     TEXT COLLATE NOCASE NOT NULL,
    CodMisura   TEXT COLLATE NOCASE NOT NULL,
    DesMisura   TEXT COLLATE NOCASE,
    PRIMARY KEY (CodAsse, CodMisura)
);

-- Seats of the promoting and supporting subjects.
CREATE TABLE PromotoriSostenitori_Compo (
    GrupOpe       TEXT COLLATE NOCASE NOT NULL,
    Operatore     INTEGER NOT NULL,
    Componente    INTEGER NOT NULL,
    TipoCompo     TEXT COLLATE NOCASE,
    Denominazione TEXT COLLATE NOCASE,
    CodComune     TEXT COLLATE NOCASE,
    Cap           TEXT COLLATE NOCASE,
    Indirizzo     TEXT COLLATE NOCASE,
    Pref          TEXT COLLATE NOCASE,
    Tel           TEXT COLLATE NOCASE,
    PrefFax       TEXT COLLATE NOCASE,
    Fax           TEXT COLLATE NOCASE,
    StatoEstero   TEXT COLLATE NOCASE,
    CittaEstero   TEXT COLLATE NOCASE,
    Email         TEXT COLLATE NOCASE,
    Riferimento   TEXT COLLATE NOCASE,
    ID_ATECO_2007 INTEGER,
    PRIMARY KEY (GrupOpe, Operatore, Componente)
);

-- Registry of the promoting and supporting subjects.
CREATE TABLE PromotoriSostenitori_Oper (
    GrupOpe        TEXT COLLATE NOCASE NOT NULL,
    Operatore      INTEGER NOT NULL,
    Denominazione  TEXT COLLATE NOCASE,
    TipoOper       TEXT COLLATE NOCASE,
    CodFisc        TEXT COLLATE NOCASE,
    Corrispondenza INTEGER,
    ProgrSedeLeg   INTEGER,
    PRIMARY KEY (GrupOpe, Operatore)
);
CREATE INDEX PromotoriSostenitori_Oper_CodFisc ON PromotoriSostenitori_Oper (CodFisc);

-- Axes allowed per province.
CREATE TABLE Prov_Asse (
    Prov        TEXT COLLATE NOCASE NOT NULL,
    CodAsse     TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Prov, CodAsse)
);

-- Actions allowed per province.
CREATE TABLE Prov_Azione (
    Prov        TEXT COLLATE NOCASE NOT NULL,
    CodAsse     TEXT COLLATE NOCASE NOT NULL,
    CodMisura   TEXT COLLATE NOCASE NOT NULL,
    CodAzione   TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Prov, CodAsse, CodMisura, CodAzione)
);

-- Measures allowed per province.
CREATE TABLE Prov_Misura (
    Prov        TEXT COLLATE NOCASE NOT NULL,
    CodAsse     TEXT COLLATE NOCASE NOT NULL,
    CodMisura   TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Prov, CodAsse, CodMisura)
);

-- Provinces.
CREATE TABLE Province (
    Prov        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DesProv     TEXT COLLATE NOCASE,
    SigProv     TEXT COLLATE NOCASE,
    REGIONE     TEXT COLLATE NOCASE
);

-- Province logos and addresses (loaded, read by nothing; the loader never writes LOGO).
CREATE TABLE ProvinceLoghiIndir (
    Prov        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Extra1      TEXT COLLATE NOCASE,
    Extra2      TEXT COLLATE NOCASE,
    Extra3      TEXT COLLATE NOCASE,
    Extra4      TEXT COLLATE NOCASE,
    Extra5      TEXT COLLATE NOCASE,
    LOGO        BLOB
);

-- Regions (loaded, read by nothing).
CREATE TABLE Regioni (
    Regione     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT COLLATE NOCASE
);

-- Area training-plan sheets of an application.
CREATE TABLE SchedeTLR (
    NumDoma             INTEGER NOT NULL REFERENCES Domande (NumDoma) ON DELETE CASCADE,
    TLR                 TEXT COLLATE NOCASE NOT NULL CHECK (length(TLR) = 4),
    DenTLR              TEXT COLLATE NOCASE,
    COD_AREA            INTEGER NOT NULL DEFAULT 0,
    Professionale_Descr TEXT COLLATE NOCASE,
    AmbitoTerr          TEXT COLLATE NOCASE DEFAULT '',
    CodAsse             TEXT COLLATE NOCASE,
    CodMisura           TEXT COLLATE NOCASE,
    CodAzione           TEXT COLLATE NOCASE,
    chkPOC              INTEGER NOT NULL DEFAULT 0 CHECK (chkPOC IN (0, 1)),
    chkPOC2             INTEGER NOT NULL DEFAULT 0 CHECK (chkPOC2 IN (0, 1)),
    PRIMARY KEY (NumDoma, TLR)
);

-- Economic sectors of a sectoral plan.
CREATE TABLE SchedeTLR_ATECO (
    NumDoma     INTEGER NOT NULL,
    TLR         TEXT COLLATE NOCASE NOT NULL,
    ID_ATECO    INTEGER NOT NULL,
    COD_SEZIONE TEXT COLLATE NOCASE,
    PRIMARY KEY (NumDoma, TLR, ID_ATECO),
    FOREIGN KEY (NumDoma, TLR) REFERENCES SchedeTLR (NumDoma, TLR) ON DELETE CASCADE
);

-- Municipalities of a territorial plan.
CREATE TABLE SchedeTLR_Comuni (
    NumDoma     INTEGER NOT NULL,
    TLR         TEXT COLLATE NOCASE NOT NULL,
    CodComune   TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (NumDoma, TLR, CodComune),
    FOREIGN KEY (NumDoma, TLR) REFERENCES SchedeTLR (NumDoma, TLR) ON DELETE CASCADE
);

-- Accredited seats of a plan.
CREATE TABLE SchedeTLR_SediAccreditate (
    NumDoma     INTEGER NOT NULL,
    TLR         TEXT COLLATE NOCASE NOT NULL,
    GrupOpe     TEXT COLLATE NOCASE NOT NULL,
    Operatore   INTEGER NOT NULL,
    Componente  INTEGER NOT NULL,
    PRIMARY KEY (NumDoma, TLR, GrupOpe, Operatore, Componente),
    FOREIGN KEY (NumDoma, TLR) REFERENCES SchedeTLR (NumDoma, TLR) ON DELETE CASCADE
);

-- Promoting (Promotore = 1) and supporting subjects of an application.
CREATE TABLE SchedePromotoriSostenitori (
    NumDoma        INTEGER NOT NULL REFERENCES Domande (NumDoma) ON DELETE CASCADE,
    GrupOpe        TEXT COLLATE NOCASE NOT NULL,
    Operatore      INTEGER NOT NULL,
    Promotore      INTEGER NOT NULL DEFAULT 0 CHECK (Promotore IN (0, 1)),
    Corrispondenza INTEGER,
    Email          TEXT COLLATE NOCASE,
    Riferimento    TEXT COLLATE NOCASE,
    PRIMARY KEY (NumDoma, GrupOpe, Operatore)
);

-- Schooling levels.
CREATE TABLE Scolari (
    CodScol     INTEGER NOT NULL PRIMARY KEY,
    DesScol     TEXT COLLATE NOCASE
);

-- Sectors.
CREATE TABLE Settore (
    CodSetto    INTEGER NOT NULL PRIMARY KEY,
    DesSetto    TEXT COLLATE NOCASE
);

-- Foreign states.
CREATE TABLE StatiEsteri (
    CodStato    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DenomStato  TEXT COLLATE NOCASE,
    Extra1      TEXT COLLATE NOCASE
);
CREATE INDEX StatiEsteri_DenomStato ON StatiEsteri (DenomStato);

-- Seat types; "SL" is the legal seat.
CREATE TABLE TipoCompo (
    TipoCompo   TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT COLLATE NOCASE
);

-- Operator types per group.
CREATE TABLE TipoOper (
    GrupOpe     TEXT COLLATE NOCASE NOT NULL,
    TipoOper    TEXT COLLATE NOCASE NOT NULL,
    Descrizione TEXT COLLATE NOCASE,
    PRIMARY KEY (GrupOpe, TipoOper)
);

-- Questionnaire answers of a course.
CREATE TABLE ValoriChk (
    NumDoma         INTEGER NOT NULL,
    TLR             TEXT COLLATE NOCASE NOT NULL,
    SedeInteressata INTEGER NOT NULL,
    Corso           TEXT COLLATE NOCASE NOT NULL,
    Prov            TEXT COLLATE NOCASE NOT NULL,
    ID              INTEGER NOT NULL,
    Valore          INTEGER NOT NULL DEFAULT 0 CHECK (Valore IN (0, 1)),
    PRIMARY KEY (NumDoma, TLR, SedeInteressata, Corso, Prov, ID),
    FOREIGN KEY (NumDoma, TLR, SedeInteressata, Corso)
        REFERENCES CorsiProp (NumDoma, TLR, SedeInteressata, Corso) ON DELETE CASCADE
);

-- Members of an application's temporary association; seat 0 = none chosen yet.
CREATE TABLE CorsiOperAtt (
    NumDoma        INTEGER NOT NULL REFERENCES Domande (NumDoma) ON DELETE CASCADE,
    GrupOpe        TEXT COLLATE NOCASE NOT NULL,
    Operatore      INTEGER NOT NULL,
    Componente     INTEGER NOT NULL DEFAULT 0,
    Capofila       INTEGER NOT NULL DEFAULT 0 CHECK (Capofila IN (0, 1)),
    TipoErogazione TEXT COLLATE NOCASE,
    denominazione  TEXT COLLATE NOCASE,
    PRIMARY KEY (NumDoma, GrupOpe, Operatore, Componente)
);

-- Questionnaire items.
CREATE TABLE Metadati (
    ID          INTEGER NOT NULL PRIMARY KEY,
    Tipo        TEXT COLLATE NOCASE,
    Etichetta   TEXT COLLATE NOCASE
);

-- Questionnaire items offered per province, with their number and display order.
CREATE TABLE Legami (
    PROV        TEXT COLLATE NOCASE NOT NULL,
    ID          INTEGER NOT NULL,
    Numero      TEXT COLLATE NOCASE,
    Ordine      INTEGER,
    Extra1      TEXT COLLATE NOCASE,
    PRIMARY KEY (PROV, ID)
);

-- Spending range of a plan's courses per province; "0" is the general range.
CREATE TABLE ParamTLR (
    SIGPROV       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    MinSpesaCorsi REAL,
    MaxSpesaCorsi REAL
);

-- Qualifications offered as course titles.
CREATE TABLE Qualifica (
    CodQualif    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DesQualif    TEXT COLLATE NOCASE,
    CodPosizione INTEGER
);

-- ATECO 2007 economic-activity groups (seeded).
CREATE TABLE DB_T_ATECO_2007 (
    ID_ATECO     INTEGER NOT NULL PRIMARY KEY,
    COD_GRUPPO   TEXT COLLATE NOCASE,
    DESCR_GRUPPO TEXT COLLATE NOCASE,
    COD_SEZIONE  TEXT COLLATE NOCASE,
    REGIONE      TEXT COLLATE NOCASE
);

-- Course aims (seeded).
CREATE TABLE Finalita (
    CodFin      INTEGER NOT NULL PRIMARY KEY,
    Descrizione TEXT COLLATE NOCASE
);

-- Professional areas (seeded).
CREATE TABLE T_AreaProfessionale (
    CodAreaProf  INTEGER NOT NULL PRIMARY KEY,
    DescAreaProf TEXT COLLATE NOCASE
);

-- Professional sub-areas (seeded).
CREATE TABLE T_SottoAreaProfessionale (
    CodAreaProf       INTEGER NOT NULL,
    CodSottAreaProf   INTEGER NOT NULL,
    DescSottoAreaProf TEXT COLLATE NOCASE,
    PRIMARY KEY (CodAreaProf, CodSottAreaProf)
);

-- Territorial areas "3", "4", "5" of the area plan (seeded).
CREATE TABLE AreeTerritoriali (
    CodAreaTerr TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT COLLATE NOCASE NOT NULL
);

-- Field of activity per professional area and sub-area, for the transmission file (seeded).
CREATE TABLE T_AreaSottoarea (
    ID_AREA_PROFESSIONALE INTEGER NOT NULL,
    ID_SOTTOAREA          INTEGER NOT NULL,
    ID_AMBITO             TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (ID_AREA_PROFESSIONALE, ID_SOTTOAREA)
);

-- Views. Columns that a join would duplicate get plain aliases; outer joins keep
-- every row of the driving table even when a look-up row is missing.

-- Municipalities with their province.
CREATE VIEW QryComuniProv AS
SELECT m.CodComune, m.Denominazione, m.Cap, p.SigProv, m.codAreaTerr, m.Prov, p.DesProv
FROM Comuni m
LEFT JOIN Province p ON p.Prov = m.Prov;

-- Seats with their type and municipality; writes go to CorsiCompo.
CREATE VIEW QryCompo AS
SELECT c.*,
       t.Descrizione   AS DesTipoCompo,
       m.Denominazione AS ComuneDenominazione,
       m.SigProv       AS SigProv
FROM CorsiCompo c
LEFT JOIN TipoCompo t ON t.TipoCompo = c.TipoCompo
LEFT JOIN QryComuniProv m ON m.CodComune = c.CodComune;

-- Seats of an application that have courses, even when the seat left the registry.
CREATE VIEW QryCompoCorsi AS
SELECT k.NumDoma, k.SedeInteressata AS Componente, c.Denominazione, c.TipoCompo, c.Indirizzo
FROM (SELECT DISTINCT NumDoma, GrupOpe, Operatore, SedeInteressata FROM CorsiProp) k
LEFT JOIN CorsiCompo c
       ON c.GrupOpe = k.GrupOpe AND c.Operatore = k.Operatore
      AND c.Componente = k.SedeInteressata;

-- Applications with their look-up columns; writes go to Domande.
CREATE VIEW QryDomande AS
SELECT d.*,
       o.Descrizione   AS DesTipoOper,
       s.Denominazione AS CorrDenominazione,
       s.TipoCompo     AS CorrTipoCompo,
       s.Indirizzo     AS CorrIndirizzo,
       a.COD_GRUPPO,
       a.DESCR_GRUPPO,
       m.Denominazione AS ComuneDenominazione,
       p.DesProv       AS DESPROV,
       p.SigProv       AS SIGPROV
FROM Domande d
LEFT JOIN TipoOper o ON o.GrupOpe = d.GrupOpe AND o.TipoOper = d.TipoOper
LEFT JOIN QryCompo s
       ON s.GrupOpe = d.GrupOpe AND s.Operatore = d.Operatore
      AND s.Componente = d.Corrispondenza
LEFT JOIN DB_T_ATECO_2007 a ON a.ID_ATECO = d.AttEcono
LEFT JOIN QryComuniProv m ON m.CodComune = d.CodComune
LEFT JOIN Province p ON p.Prov = d.PROV;

-- Accredited seats of a plan with their registry data.
CREATE VIEW QrySchedeTLR_SediAccreditate AS
SELECT a.NumDoma, a.TLR, a.GrupOpe, a.Operatore, a.Componente,
       q.Denominazione, q.Indirizzo, q.ComuneDenominazione
FROM SchedeTLR_SediAccreditate a
LEFT JOIN QryCompo q
       ON q.GrupOpe = a.GrupOpe AND q.Operatore = a.Operatore
      AND q.Componente = a.Componente;

-- Municipalities of a plan.
CREATE VIEW QryComuniTLR AS
SELECT s.NumDoma, s.TLR, s.CodComune, m.Denominazione, m.SigProv
FROM SchedeTLR_Comuni s
LEFT JOIN QryComuniProv m ON m.CodComune = s.CodComune;

-- Economic sectors of a plan.
CREATE VIEW QryAttEcoTLR AS
SELECT s.NumDoma, s.TLR, s.ID_ATECO, s.COD_SEZIONE, a.COD_GRUPPO, a.DESCR_GRUPPO
FROM SchedeTLR_ATECO s
LEFT JOIN DB_T_ATECO_2007 a ON a.ID_ATECO = s.ID_ATECO;

-- Subjects of an application with their registry data. The first twenty columns
-- are read by position; the subject's own copies win over the registry's.
CREATE VIEW QrySchedePromotoriSostenitori AS
SELECT s.NumDoma,
       d.GrupOpe         AS DomGrupOpe,
       d.Operatore       AS DomOperatore,
       d.PROV,
       pr.DesProv        AS DESPROV,
       pr.SigProv        AS SIGPROV,
       d.Domanda,
       d.DenominazioneOp,
       s.GrupOpe         AS SogGrupOpe,
       s.Operatore       AS SogOperatore,
       p.Denominazione   AS SogDenominazione,
       p.TipoOper,
       p.CodFisc,
       COALESCE(s.Corrispondenza, p.Corrispondenza) AS Corrispondenza,
       c.TipoCompo       AS SedeTipoCompo,
       c.Denominazione   AS SedeDenominazione,
       c.Indirizzo,
       COALESCE(s.Email, c.Email) COLLATE NOCASE             AS Email,
       COALESCE(s.Riferimento, c.Riferimento) COLLATE NOCASE AS Riferimento,
       s.Promotore,
       c.Tel,
       c.Fax,
       CAST(NULL AS TEXT) COLLATE NOCASE AS PEC
FROM SchedePromotoriSostenitori s
JOIN Domande d ON d.NumDoma = s.NumDoma
LEFT JOIN Province pr ON pr.Prov = d.PROV
LEFT JOIN PromotoriSostenitori_Oper p
       ON p.GrupOpe = s.GrupOpe AND p.Operatore = s.Operatore
LEFT JOIN PromotoriSostenitori_Compo c
       ON c.GrupOpe = s.GrupOpe AND c.Operatore = s.Operatore
      AND c.Componente = COALESCE(s.Corrispondenza, p.Corrispondenza);

-- Courses with the descriptions of their codes; writes go to CorsiProp.
CREATE VIEW QryCorsi AS
SELECT p.*, a.DesAsse, m.DesMisura, z.DesAzione, d.DesDest, s.DesScol, c.DesCert
FROM CorsiProp p
LEFT JOIN Asse a ON a.CodAsse = p.CodAsse
LEFT JOIN Misura m ON m.CodAsse = p.CodAsse AND m.CodMisura = p.CodMisura
LEFT JOIN Azione z
       ON z.CodAsse = p.CodAsse AND z.CodMisura = p.CodMisura AND z.CodAzione = p.CodAzione
LEFT JOIN Destin d ON d.CodDest = p.CodDest
LEFT JOIN Scolari s ON s.CodScol = p.CodScol
LEFT JOIN Certif c ON c.CodCert = p.CodCert;

-- Plan sheets.
CREATE VIEW QrySchedeTLR AS
SELECT * FROM SchedeTLR;

-- Questionnaire items of each province.
CREATE VIEW QryMetadati AS
SELECT l.PROV AS Prov, m.Tipo, m.Etichetta, l.Numero, m.ID, l.Ordine
FROM Legami l
JOIN Metadati m ON m.ID = l.ID;

-- Members of the temporary association with their registry name.
CREATE VIEW QryATSAtt AS
SELECT a.NumDoma, a.GrupOpe, a.Operatore,
       o.Denominazione AS OperDenominazione,
       a.Capofila, a.Componente, a.TipoErogazione, a.denominazione
FROM CorsiOperAtt a
LEFT JOIN CorsiOper o ON o.GrupOpe = a.GrupOpe AND o.Operatore = a.Operatore;

-- Seats with their municipality, for the association pickers (foreign seats included).
CREATE VIEW QryCompoATS AS
SELECT c.GrupOpe, c.Operatore, c.Componente, c.TipoCompo, c.Denominazione, c.Indirizzo,
       m.Denominazione AS ComuneDenominazione,
       m.codAreaTerr
FROM CorsiCompo c
LEFT JOIN Comuni m ON m.CodComune = c.CodComune;
