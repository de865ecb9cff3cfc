/*
 * Pairs the written columns of CorsiProp with the values the form gives them. Value i of
 * ValoriColonne belongs to name i of ColonneScritte, and the insert and update statements rely on
 * it, so a column added to one list needs its value at the same place in the other.
 */
#include "ColonneCorso.h"

#include "NumeriCorso.h"
#include "Stato.h"
#include "VoceLista.h"

using namespace NumeriCorso;

const QStringList& ColonneScritte()
{
    static const QStringList colonne = {
        "NumDoma", "TLR", "GrupOpe", "Operatore", "SedeInteressata", "Corso", "CompoResp", "IF_1",
        "PresenzaMinimaOre", "CodQualif", "DenCorso", "CodAsse", "CodMisura", "CodAzione", "CodDest", "CodScol",
        "area", "sottoarea", "finalita", "CodCert", "GI", "SL", "NumAll", "DurataAnnOre", "DurataAnnOreFAD",
        "a11_ParamA1", "a11_Ore", "a11_ParamC1", "Spesa1_10euro", "Spesa1_10allievi", "CostoTotale"};
    return colonne;
}

namespace {

QVariant flag(bool valore)
{
    return qint32(valore ? 1 : 0);
}

} // namespace

QVariantList ValoriColonne(const ValoriCorso& v, const ChiaveCorso& chiave)
{
    // With a total of 0 the three factors are not even converted, so unreadable text in their
    // boxes raises no error then.
    const bool fattori = Reale(v.Tot11) > 0;
    // GI and SL are stored as the opposite of the form's GINO and SLNO: GINO set gives GI = 0.
    return {
        chiave.NumDoma,
        chiave.TLR,
        Stato::GrupOpeDomanda,
        InteroObbligatorio(Stato::OperatoreDomanda),
        chiave.SedeInteressata,
        chiave.Corso,
        QVariant(),
        flag(v.IF_1),
        v.Presenza,
        QString(""),
        v.DenCorso,
        CodiceVoce(v.Asse),
        CodiceVoce(v.Misura),
        CodiceVoce(v.Azione),
        CodiceNumerico(v.Dest, 3),
        CodiceNumerico(v.Scol, 2),
        v.Area,
        v.SottoArea,
        QString(""),
        CodiceNumerico(v.Cert, 2),
        flag(!v.GINO),
        flag(!v.SLNO),
        InteroObbligatorio(v.NumAll),
        InteroObbligatorio(v.DurataOre),
        InteroObbligatorio(v.DurataOreFaD),
        fattori ? RealeObbligatorio(v.A1) : 0.0,
        fattori ? InteroObbligatorio(v.Ore11) : qint64(0),
        fattori ? InteroObbligatorio(v.C1) : qint64(0),
        RealeObbligatorio(v.Spesa),
        InteroObbligatorio(v.SpesaNumAll),
        RealeObbligatorio(v.Tot),
    };
}
