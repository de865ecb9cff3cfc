/*
 * Builds the texts of the current operator's seats, as a full list or just the first one as
 * default, and checks the selected plan. Both readers borrow a shared recordset, open it filtered
 * on the operator and hand it back closed, with filter and order cleared.
 */
#include "SceltaSedeCorso.h"

#include "DataEnvironment.h"
#include "Stato.h"
#include "VoceSede.h"

namespace {

constexpr int LunghezzaNome = 35;

// The recordset of a command on the current operator's seats, in `ordine`.
Recordset& apriSediOperatore(const QString& comando, const QString& ordine)
{
    Recordset& rs = DE().rs(comando);
    if (rs.aperto())
        rs.Close();
    rs.setFilter(QStringLiteral("GrupOpe = ? AND Operatore = ?"),
                 {Stato::GrupOpeDomanda, Stato::OperatoreDomanda.trimmed().toLongLong()});
    rs.setSort(ordine);
    rs.Open();
    return rs;
}

void chiudi(Recordset& rs)
{
    rs.Close();
    rs.clearFilter();
    rs.setSort(QString());
}

QString voceCorrente(const Recordset& rs)
{
    // Both readers build their text here, so the default is worded like its entry in the list.
    return VoceSede(rs.Value(QStringLiteral("Componente")), rs.Value(QStringLiteral("Denominazione")),
                    rs.Value(QStringLiteral("TipoCompo")), rs.Value(QStringLiteral("Indirizzo")), LunghezzaNome);
}

} // namespace

QStringList VociSediOperatore()
{
    Recordset& rs = apriSediOperatore(QStringLiteral("QryCompo"), QStringLiteral("GrupOpe,Operatore,Componente"));
    QStringList voci;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        voci << voceCorrente(rs);
    chiudi(rs);
    return voci;
}

QString VoceSedePredefinita()
{
    Recordset& rs = apriSediOperatore(QStringLiteral("CorsiCompo"), QStringLiteral("Componente"));
    // The first seat by `Componente`, or an empty text when the operator has none; it must be read
    // before `chiudi` closes the recordset.
    const QString voce = rs.Eof() ? QString() : voceCorrente(rs);
    chiudi(rs);
    return voce;
}

void ControllaPianoCorsi()
{
    if (Stato::TLRSelezionato != Stato::TLRCorrente)
        throw ErroreStandard(ErrArgomentoNonValido);
}
