/*
 * Holds the fixed list that tells a loader, table by table, how many fields of a record to take
 * and which columns identify a row. The order of the entries is the load order, so moving one
 * changes when its table is loaded.
 */
#include "ElencoTabelleDecodifica.h"

const QList<TabellaDecodifica>& ElencoTabelleDecodifica()
{
    // Built once, at the first call, and then shared by reference for the rest of the run. In each
    // entry n is at least the number of key columns, since the keys are the first of the n
    // columns: Azione takes 4 fields, 3 of them keys, which leaves one for data, while Prov_Azione
    // takes 4 and all are keys.
    static const QList<TabellaDecodifica> elenco = {
        {"Asse", 2, {"CodAsse"}},
        {"Prov_Asse", 2, {"Prov", "CodAsse"}},
        {"AttEcono", 2, {"AttEcono"}},
        {"Azione", 4, {"CodAsse", "CodMisura", "CodAzione"}},
        {"Prov_Azione", 4, {"Prov", "CodAsse", "CodMisura", "CodAzione"}},
        {"AzioneDestin", 4, {"CodAsse", "CodMisura", "CodAzione", "CodDest"}},
        {"AzionePercorsi", 4, {"CodAsse", "CodMisura", "CodAzione", "CodPerc"}},
        {"AzioneScolari", 4, {"CodAsse", "CodMisura", "CodAzione", "CodScol"}},
        {"CentroCosto", 2, {"CodCentro"}},
        {"CentroCostoSpesa", 3, {"CodCentro", "CodSpesa"}},
        {"Certif", 2, {"CodCert"}},
        {"Comparto", 3, {"CodSetto", "CodComp"}},
        {"Componenti", 7, {"GrupOpe", "Operatore", "Componente"}},
        {"Comuni", 6, {"CodComune"}},
        {"Comuni_Quartieri", 3, {"ComIstat", "Cod_Quartiere"}},
        {"Destin", 2, {"CodDest"}},
        {"Metadati", 3, {"ID"}},
        {"Legami", 5, {"PROV", "ID"}},
        {"Misura", 3, {"CodAsse", "CodMisura"}},
        {"Prov_Misura", 3, {"Prov", "CodAsse", "CodMisura"}},
        {"Operatori", 6, {"GrupOpe", "Operatore"}},
        {"Orari", 2, {"CodOra"}},
        {"OreParamVoucher", 4, {"PROV", "MinOre", "MaxOre"}},
        {"Percorsi", 3, {"CodPerc"}},
        {"Province", 4, {"Prov"}},
        {"ProvinceLoghiIndir", 7, {"Prov"}},
        {"Qualifica", 2, {"CodQualif"}},
        {"Regioni", 2, {"Regione"}},
        {"Scolari", 2, {"CodScol"}},
        {"Settore", 2, {"CodSetto"}},
        {"StatiEsteri", 3, {"CodStato"}},
        {"TipoCompo", 2, {"TipoCompo"}},
        {"TipoFormazione", 2, {"CodAzi"}},
        {"TipoFormazioneParamAC", 6, {"Prov", "CodAzi"}},
        {"TipoOper", 3, {"GrupOpe", "TipoOper"}},
        {"ParamTLR", 3, {"SIGPROV"}},
    };
    return elenco;
}
