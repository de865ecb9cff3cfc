/*
 * Reads and writes an operator's seats through the shared QryCompo cursor, which ApriSedi opens
 * and whose current row the other methods work on. LeggiSede turns that row into form texts and
 * remembers its number, its type and whether it is a legal seat; the comparison and the saves rely
 * on that memory, so it must run first. A legal seat's contacts also live in the application's
 * row, and a save writes both rows under one transaction. After a failed save, AnnullaModifiche
 * drops the pending edit and goes back to the remembered seat.
 */
#include "SediOperatore.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "General.h"
#include "PerOgniRiga.h"
#include "Ricollegamento.h"
#include "Stato.h"

namespace {

// Stands between code and description: SL and "Sede" give "SL  Sede". TipiSede and LeggiSede must
// build the text alike for the seat's entry to be found in the list.
const QString SeparatoreTipo = QStringLiteral("  ");
const QString TipoSedeLegale = QStringLiteral("SL");

Recordset& rsQryCompo()
{
    return DE().rs(QStringLiteral("QryCompo"));
}

QString testo(const Recordset& rs, const char* colonna)
{
    return NonNull_Str(rs.Value(QString::fromLatin1(colonna)));
}

// In the order of the filters' question marks, group then operator. The operator is held as text;
// one that is not a number becomes 0.
QVariantList operatoreDomanda()
{
    return {Stato::GrupOpeDomanda, Stato::OperatoreDomanda.trimmed().toLongLong()};
}

// rsQryDomande on the application's row for as long as it lives; closed again, with
// whatever a failed write left pending dropped.
class DomandaAperta {
public:
    // The cursor is shared, so a second DomandaAperta would close the row under the first. Keep
    // each one in a short scope and never nest them.
    DomandaAperta() : rs_(DE().rs(QStringLiteral("QryDomande")))
    {
        if (rs_.aperto())
            rs_.Close();
        rs_.setFilter(QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente});
        rs_.Open();
    }
    ~DomandaAperta()
    {
        // This may run while a failed write is already unwinding, when an exception leaving the
        // destructor would end the program.
        try {
            if (rs_.aperto()) {
                rs_.CancelUpdate();
                rs_.Close();
            }
            rs_.clearFilter();
        } catch (const ErroreVB&) {
            // A cursor that cannot be closed is closed by its next user.
        }
    }
    DomandaAperta(const DomandaAperta&) = delete;
    DomandaAperta& operator=(const DomandaAperta&) = delete;
    Recordset& rs() { return rs_; }

private:
    Recordset& rs_;
};

// How the legal seat's boxes go into the application row, in the order they are written.
struct ColonnaContatto {
    const char* nome;
    // A pointer to member lets one table drive both the reading and the writing of the boxes.
    QString ContattiSede::*casella;
};
const ColonnaContatto ContattiDomanda[] = {
    {"Cap", &ContattiSede::txtCap},
    {"Tel", &ContattiSede::txtTel},
    {"Fax", &ContattiSede::txtFax},
    {"EMail", &ContattiSede::txtPostaElettronica},
    {"Riferimento", &ContattiSede::txtRiferimento},
    {"PECSL", &ContattiSede::txtPEC},
};
// The same boxes under the seat cursor's own column names: the certified mail is PEC here and
// PECSL in the application row.
const ColonnaContatto ContattiSedeRegistro[] = {
    {"Cap", &ContattiSede::txtCap},
    {"Tel", &ContattiSede::txtTel},
    {"Fax", &ContattiSede::txtFax},
    {"Email", &ContattiSede::txtPostaElettronica},
    {"Riferimento", &ContattiSede::txtRiferimento},
    {"PEC", &ContattiSede::txtPEC},
};

template <size_t N>
ContattiSede leggiContatti(const Recordset& rs, const ColonnaContatto (&colonne)[N])
{
    ContattiSede c;
    for (const auto& [nome, casella] : colonne)
        c.*casella = testo(rs, nome);
    return c;
}

template <size_t N>
void scriviContatti(Recordset& rs, const ColonnaContatto (&colonne)[N], const ContattiSede& c)
{
    for (const auto& [nome, casella] : colonne)
        rs.SetValue(QString::fromLatin1(nome), c.*casella);
}

qint64 contaRighe(const QString& sql, const QVariantList& parametri)
{
    return CorsiDB().Scalare(sql, parametri).toLongLong();
}

// The store must reach the seat's row, also when nothing in it changes.
void richiediSede(const Recordset& rs)
{
    // The cursor can still show a row deleted since it was read, so the table itself is asked. The
    // position is tested first because the keys can be read only from a current row.
    if (rs.Bof() || rs.Eof()
        || contaRighe(QStringLiteral("SELECT COUNT(*) FROM CorsiCompo WHERE GrupOpe = ? AND Operatore = ? "
                                     "AND Componente = ?"),
                      {rs.Value(QStringLiteral("GrupOpe")), rs.Value(QStringLiteral("Operatore")),
                       rs.Value(QStringLiteral("Componente"))})
               == 0)
        throw ErroreStandard(ErrRigaNonTrovata);
}

// The function name goes into the SQL text as it is, so pass only a fixed aggregate such as MIN.
// The error returned by EseguiRicollegando is not passed on: a step that fails leaves the 0 set
// here.
qint64 estremoComponente(const QString& funzione)
{
    qint64 componente = 0;
    EseguiRicollegando([&] {
        componente = CorsiDB()
                         .Scalare(QStringLiteral("SELECT %1(Componente) FROM CorsiCompo WHERE GrupOpe = ? "
                                                 "AND Operatore = ?")
                                      .arg(funzione),
                                  operatoreDomanda())
                         .toLongLong();
    });
    return componente;
}

} // namespace

QStringList SediOperatore::TipiSede()
{
    // The leading empty entry stands for no choice, for which tipoCompo() keeps the type already
    // stored.
    QStringList voci = {QString()};
    PerOgniRiga(QStringLiteral("TipoCompo"), QString(), {}, QStringLiteral("TipoCompo"), [&voci](const Recordset& rs) {
        voci << testo(rs, "TipoCompo") + SeparatoreTipo + testo(rs, "Descrizione");
    });
    return voci;
}

bool SediOperatore::ApriSedi(bool soloLegali)
{
    Recordset& rs = rsQryCompo();
    if (rs.aperto())
        rs.Close();
    rs.setSort(QStringLiteral("Componente"));
    if (soloLegali)
        rs.setFilter(QStringLiteral("GrupOpe = ? AND Operatore = ? AND TipoCompo = 'SL'"), operatoreDomanda());
    else
        rs.setFilter(QStringLiteral("GrupOpe = ? AND Operatore = ?"), operatoreDomanda());
    rs.Open();
    return !rs.Eof();
}

void SediOperatore::ChiudiSedi()
{
    Recordset& rs = rsQryCompo();
    if (rs.aperto())
        rs.Close();
    rs.clearFilter();
}

Recordset& SediOperatore::Sedi()
{
    return rsQryCompo();
}

// Compares as text, so "7" finds component 7 but "07" does not. When nothing matches, the cursor
// is left past the last row.
bool SediOperatore::TrovaSede(const QString& codice)
{
    Recordset& rs = rsQryCompo();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (testo(rs, "Componente") == codice)
            return true;
    return false;
}

void SediOperatore::RileggiSedi()
{
    rsQryCompo().Requery();
}

RigaSede SediOperatore::LeggiSede()
{
    const Recordset& rs = rsQryCompo();
    RigaSede s;
    s.lblComponente = testo(rs, "Componente");
    s.txtDenominazione = testo(rs, "Denominazione");
    const QString tipo = testo(rs, "TipoCompo");
    // Without a description the box stays empty, and the code survives through tipoCompo_ instead.
    if (!rs.Value(QStringLiteral("DesTipoCompo")).isNull())
        s.cmbTipoCompo = tipo + SeparatoreTipo + testo(rs, "DesTipoCompo");
    s.lblCodComune = testo(rs, "CodComune");
    s.txtComDes = testo(rs, "ComuneDenominazione");
    s.lblProv = testo(rs, "SigProv");
    s.txtIndirizzo = testo(rs, "Indirizzo");
    s.txtStatoEstero = testo(rs, "StatoEstero");
    s.txtCittaEstero = testo(rs, "CittaEstero");
    s.contatti = leggiContatti(rs, ContattiSedeRegistro);
    const bool sedeLegale = tipo.startsWith(TipoSedeLegale);
    if (sedeLegale) {
        DomandaAperta domanda;
        s.contattiDomanda = leggiContatti(domanda.rs(), ContattiDomanda);
    }
    // Remembered only after every read has succeeded, so an error above leaves the previous seat's
    // three values consistent with each other.
    componente_ = rs.Value(QStringLiteral("Componente")).toLongLong();
    tipoCompo_ = tipo;
    sedeLegale_ = sedeLegale;
    return s;
}

// Compares with the application's row, not the seat's. A seat that is not legal, or an application
// row no longer there, counts as modified without any comparison.
bool SediOperatore::DatiModificati(const ContattiSede& contatti) const
{
    if (!sedeLegale_)
        return true;
    DomandaAperta domanda;
    const Recordset& rs = domanda.rs();
    if (rs.Eof())
        return true;
    for (const auto& [nome, casella] : ContattiDomanda) {
        const QVariant memorizzato = rs.Value(QString::fromLatin1(nome));
        if (!memorizzato.isNull() && NonNull_Str(memorizzato) != contatti.*casella)
            return true;
    }
    return false;
}

qint64 SediOperatore::PrimoComponente()
{
    return estremoComponente(QStringLiteral("MIN"));
}

qint64 SediOperatore::UltimoComponente()
{
    return estremoComponente(QStringLiteral("MAX"));
}

QString SediOperatore::tipoCompo(const ValoriSede& v) const
{
    // The entry "SL  Sede" gives back "SL", which relies on codes being two characters long.
    return v.cmbTipoCompo.isEmpty() ? tipoCompo_ : v.cmbTipoCompo.left(2);
}

// The application row gone is not the seat's: it raises 3021, which offers Retry and
// Cancel, never the re-insert.
void SediOperatore::scriviDomanda(const ValoriSede& v)
{
    DomandaAperta domanda;
    Recordset& rs = domanda.rs();
    if (rs.Eof()
        || contaRighe(QStringLiteral("SELECT COUNT(*) FROM Domande WHERE NumDoma = ?"), {Stato::NumDomaCorrente}) == 0)
        throw ErroreStandard(ErrNessunRecordCorrente);
    // The three keys make the application point at the seat being saved.
    rs.SetValue(QStringLiteral("GrupOpe"), v.lblGrOpePres);
    rs.SetValue(QStringLiteral("Operatore"), v.lblOpePres.toLongLong());
    rs.SetValue(QStringLiteral("Componente"), v.lblComponente.toLongLong());
    scriviContatti(rs, ContattiDomanda, v.contatti);
    try {
        rs.Update();
    } catch (const ErroreVB& e) {
        // The row can still vanish between the count and the update. The number is changed here so
        // that the handler does not take it for a missing seat.
        if (e.Number() == ErrRigaNonTrovata)
            throw ErroreStandard(ErrNessunRecordCorrente);
        throw;
    }
}

// Fills the current row, or the one AddNew has just begun; nothing is stored until the caller's
// Update.
void SediOperatore::scriviSede(Recordset& rs, const ValoriSede& v) const
{
    rs.SetValue(QStringLiteral("GrupOpe"), v.lblGrOpePres);
    rs.SetValue(QStringLiteral("Operatore"), v.lblOpePres.toLongLong());
    rs.SetValue(QStringLiteral("Componente"), v.lblComponente.toLongLong());
    rs.SetValue(QStringLiteral("TipoCompo"), tipoCompo(v));
    scriviContatti(rs, ContattiSedeRegistro, v.contatti);
}

void SediOperatore::SalvaDati(const ValoriSede& v)
{
    ScritturaDomanda transazione(Stato::NumDomaCorrente);
    // The kind remembered by LeggiSede decides, not the type now chosen in the box.
    if (sedeLegale_)
        scriviDomanda(v);
    Recordset& rs = rsQryCompo();
    richiediSede(rs);
    scriviSede(rs, v);
    rs.Update();
    // Reached only when both writes went through, so an error in either leaves the transaction
    // unconfirmed.
    transazione.conferma();
}

void SediOperatore::ReinserisciDati(const ValoriSede& v)
{
    Recordset& rs = rsQryCompo();
    {
        // The inner block ends the transaction object before the cursor is read again.
        ScritturaDomanda transazione(Stato::NumDomaCorrente);
        if (sedeLegale_)
            scriviDomanda(v);
        rs.AddNew();
        scriviSede(rs, v);
        rs.Update();
        transazione.conferma();
    }
    // The new row has to be found again after the requery, by the number LeggiSede remembered.
    rs.Requery();
    TrovaSede(QString::number(componente_));
}

void SediOperatore::AnnullaModifiche()
{
    Recordset& rs = rsQryCompo();
    if (!rs.aperto())
        return;
    // The pending edit is dropped before the rows are read again, so the refused values do not
    // linger in the cursor.
    rs.CancelUpdate();
    rs.Requery();
    TrovaSede(QString::number(componente_));
}
