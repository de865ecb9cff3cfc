#pragma once
// The course row as every store writes it: 31 columns of CorsiProp, in their order,
// with the value the course form stores in each.
#include "ChiaveCorso.h"
#include "ValoriCorso.h"

#include <QStringList>
#include <QVariantList>

// NumDoma, TLR, GrupOpe, Operatore, SedeInteressata, Corso, CompoResp, IF_1, ...,
// Spesa1_10euro, Spesa1_10allievi, CostoTotale.
const QStringList& ColonneScritte();

// The values of those columns for the course shown: the key, the operator of the
// current application (GrupOpeDomanda, OperatoreDomanda), then what the form shows.
// The factors of the direct training are stored only while its total is above 0,
// otherwise 0 all three. A box whose number the column needs and that holds no number
// raises error 13.
QVariantList ValoriColonne(const ValoriCorso& v, const ChiaveCorso& chiave);
