// The data environment's commands, in the order in which they are re-bound.
#include "DataEnvironment.h"

namespace {

// A stored table is its own base table, so the name fills the first three values. The keys are a
// comma-separated list of column names without spaces, in the order written here.
ComandoDE tabella(const char* nome, const char* chiavi)
{
    // The values are matched by position: tabella("Prov_Asse", "Prov,CodAsse") gives "Prov_Asse"
    // three times, then "Prov,CodAsse", false, true. Reordering the fields of ComandoDE would
    // still compile here and silently swap strings or flags, so these helpers must change together
    // with it.
    return {nome, nome, nome, chiavi, false, true};
}

// A table or saved query that the database does not hold.
ComandoDE assente(const char* nome)
{
    // The last value, false, is what sets these entries apart. They keep their name and their
    // place in the list, with neither a base table nor keys.
    return {nome, nome, "", "", false, false};
}

// A view whose rows the program writes into its base table.
ComandoDE vistaScrivibile(const char* nome, const char* base, const char* chiavi)
{
    // The third value names another object than the first: QryCompo writes to CorsiCompo. The keys
    // are those of the base table, so they must stay equal to the ones in that table's own entry,
    // here GrupOpe, Operatore, Componente.
    return {nome, nome, base, chiavi, false, true};
}

// For a view without a base table or keys, but not marked read-only.
ComandoDE vista(const char* nome)
{
    return {nome, nome, "", "", false, true};
}

// Differs from vista in the fifth value alone, the read-only mark.
ComandoDE vistaSolaLettura(const char* nome)
{
    return {nome, nome, "", "", true, true};
}

std::vector<ComandoDE> elencoComandi()
{
    // Two entries are spelled out because no helper gives their mix of values: "Query" has a name
    // and nothing else, while ValoriChk is marked read-only and yet has a base table and keys.
    return {
        {"Query", "", "", "", false, true},
        assente("Aree"),
        tabella("Asse", "CodAsse"),
        tabella("AttEcono", "AttEcono"),
        tabella("Azione", "CodAsse,CodMisura,CodAzione"),
        tabella("AzioneDestin", "CodAsse,CodMisura,CodAzione,CodDest"),
        tabella("AzioneScolari", "CodAsse,CodMisura,CodAzione,CodScol"),
        tabella("CentroCosto", "CodCentro"),
        tabella("CentroCostoSpesa", "CodCentro,CodSpesa"),
        tabella("Certif", "CodCert"),
        tabella("Comparto", "CodSetto,CodComp"),
        tabella("Comuni", "CodComune"),
        tabella("Comuni_Quartieri", "ComIstat,Cod_Quartiere"),
        tabella("CorsiCompo", "GrupOpe,Operatore,Componente"),
        tabella("CorsiIter", "Progre"),
        tabella("CorsiIter_App", "NumDoma,SedeInteressata,Corso,Progre"),
        tabella("CorsiOper", "GrupOpe,Operatore"),
        tabella("CorsiProp", "NumDoma,TLR,SedeInteressata,Corso"),
        assente("CorsiSediOcc"),
        assente("CorsiSediOccUtil"),
        tabella("CorsiStrum", "Progre"),
        tabella("CorsiStrum_App", "NumDoma,SedeInteressata,Corso,Progre"),
        tabella("Destin", "CodDest"),
        tabella("Domande", "NumDoma"),
        assente("MassimaliPar"),
        tabella("Misura", "CodAsse,CodMisura"),
        tabella("PromotoriSostenitori_Compo", "GrupOpe,Operatore,Componente"),
        tabella("PromotoriSostenitori_Oper", "GrupOpe,Operatore"),
        assente("PromotoriSostenitori_SediOcc"),
        assente("PromotoriSostenitori_SediOccUtil"),
        tabella("Prov_Asse", "Prov,CodAsse"),
        tabella("Prov_Azione", "Prov,CodAsse,CodMisura,CodAzione"),
        tabella("Prov_Misura", "Prov,CodAsse,CodMisura"),
        tabella("Province", "Prov"),
        tabella("ProvinceLoghiIndir", "Prov"),
        tabella("Regioni", "Regione"),
        tabella("SchedeTLR", "NumDoma,TLR"),
        tabella("SchedeTLR_ATECO", "NumDoma,TLR,ID_ATECO"),
        tabella("SchedeTLR_Comuni", "NumDoma,TLR,CodComune"),
        tabella("SchedeTLR_SediAccreditate", "NumDoma,TLR,GrupOpe,Operatore,Componente"),
        tabella("SchedePromotoriSostenitori", "NumDoma,GrupOpe,Operatore"),
        tabella("Scolari", "CodScol"),
        tabella("Settore", "CodSetto"),
        tabella("StatiEsteri", "CodStato"),
        tabella("TipoCompo", "TipoCompo"),
        tabella("TipoOper", "GrupOpe,TipoOper"),
        vistaScrivibile("QryCompo", "CorsiCompo", "GrupOpe,Operatore,Componente"),
        vista("QryCompoCorsi"),
        vista("QryComuniProv"),
        vistaScrivibile("QryDomande", "Domande", "NumDoma"),
        assente("QryOper"),
        assente("QrySediOccUtil"),
        assente("QrySediOccUtilCorsi"),
        vista("QrySchedeTLR_SediAccreditate"),
        vista("QryComuniTLR"),
        vista("QryAttEcoTLR"),
        vistaSolaLettura("QrySchedePromotoriSostenitori"),
        vistaScrivibile("QryCorsi", "CorsiProp", "NumDoma,TLR,SedeInteressata,Corso"),
        vista("QrySchedeTLR"),
        vistaSolaLettura("QryMetadati"),
        // Read only as a command; the routine that stores answers opens its own
        // recordset with an optimistic lock, so the table keeps its keys.
        {"ValoriChk", "ValoriChk", "ValoriChk", "NumDoma,TLR,SedeInteressata,Corso,Prov,ID", true,
         true},
        vistaSolaLettura("QryATSAtt"),
        tabella("CorsiOperAtt", "NumDoma,GrupOpe,Operatore,Componente"),
        tabella("Metadati", "ID"),
        tabella("Legami", "PROV,ID"),
        tabella("ParamTLR", "SIGPROV"),
        tabella("Qualifica", "CodQualif"),
        tabella("DB_T_ATECO_2007", "ID_ATECO"),
        tabella("Finalita", "CodFin"),
        tabella("T_AreaProfessionale", "CodAreaProf"),
        tabella("T_SottoAreaProfessionale", "CodAreaProf,CodSottAreaProf"),
        tabella("AreeTerritoriali", "CodAreaTerr"),
        vista("QryCompoATS"),
    };
}

} // namespace

// The reference stays good until the program ends, and being const it cannot be used to alter the
// shared list.
const std::vector<ComandoDE>& ComandiDE()
{
    // Built at the first call and kept, so later calls return the same vector and pointers to its
    // elements stay valid.
    static const std::vector<ComandoDE> comandi = elencoComandi();
    return comandi;
}
