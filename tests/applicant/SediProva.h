#pragma once
// Section 1.4's installation: the operator D 123 of Sezione11Prova with its legal seat
// 1 in Treviso, its seat 2 in San Zenone (province 026 as well) and its seat 3 in
// Padova (028), each with contact data of its own, the seat types, and the
// application 900 of province 026 whose row holds the legal seat's contacts.
#include "Sezione11Prova.h"

namespace SediProva {

using Sezione11Prova::esegui;
using Sezione11Prova::riga;

const QVariantMap ContattiDomanda = {{"Cap", "31100"},         {"Tel", "0422111"},
                                     {"Fax", "0422112"},       {"EMail", "domanda@ente.it"},
                                     {"Riferimento", "ROSSI"}, {"PECSL", "domanda@pec.it"}};

inline void prepara(Ambiente& a, const QVariantMap& domanda = {})
{
    QVariantMap colonne = ContattiDomanda;
    for (auto i = domanda.begin(); i != domanda.end(); ++i)
        colonne[i.key()] = i.value();
    Sezione11Prova::prepara(a, colonne);
    esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES (?, ?)",
           {"SL", "SEDE LEGALE", "SO", "SEDE OPERATIVA"}, 2);
    esegui("UPDATE CorsiCompo SET CodComune = ?, Cap = ?, Tel = ?, Fax = ?, Email = ?, Riferimento = ?, PEC = ?, "
           "Denominazione = ? WHERE GrupOpe = 'D' AND Operatore = 123 AND Componente = ?",
           {"L407", "31100", "0422", "0423", "sede@ente.it", "BIANCHI", "sede@pec.it",
            "SEDE CENTRALE DELL'ENTE DI FORMAZIONE PROFESSIONALE", 1,
            "H829", "31020", "0438", "0439", "due@ente.it", "VERDI", "due@pec.it", "SEDE DI SAN ZENONE", 2},
           9);
    CorsiDB().Execute("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, "
                      "Cap, Indirizzo, Tel, Riferimento, PEC) VALUES ('D', 123, 3, 'SO', 'SEDE DI PADOVA', 'G224', "
                      "'35100', 'VIA PADOVA 3', '049', 'NERI', 'tre@pec.it')");
    Stato::ProvDomanda = "026";
}

inline QVariantMap sede(int componente)
{
    return riga("SELECT * FROM CorsiCompo WHERE GrupOpe = 'D' AND Operatore = 123 AND Componente = ?", {componente});
}

} // namespace SediProva
