#pragma once
// Section 1.4 of the current application, the operator's seats: the rows it reads and
// writes, without widgets. The window Componen shows one seat of rsQryCompo at a
// time, at first among the operator's legal seats ("SL"), after the seat picker among
// all of them, in the order of their codes. A seat's registry data are only shown;
// its six contact boxes are stored into its row of CorsiCompo, and for the legal seat
// also into the application's row (Domande), both in one transaction. The legal
// seat's boxes show the application row's copy.
//
// Whether a seat is the legal seat is read from its row's TipoCompo, and a seat whose
// type has no description (the window shows no type) keeps its stored TipoCompo.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class Recordset;

// The six contact boxes, under the controls' names.
struct ContattiSede {
    QString txtCap, txtTel, txtFax, txtRiferimento, txtPostaElettronica, txtPEC;
};

// A seat as the window shows it (nulls as ""), before the address rules act.
// cmbTipoCompo is "code  description", "" when the type has no description. The legal
// seat's boxes then show the application row's contacts in place of the seat's own.
struct RigaSede {
    QString lblComponente, txtDenominazione, cmbTipoCompo;
    QString lblCodComune, txtComDes, lblProv, txtIndirizzo, txtStatoEstero, txtCittaEstero;
    ContattiSede contatti;
    std::optional<ContattiSede> contattiDomanda;  // the legal seat's alone
};

// What a store writes: the header's operator, the seat's code and type as the window
// shows them, and the contact boxes as typed.
struct ValoriSede {
    QString lblGrOpePres, lblOpePres, lblComponente, cmbTipoCompo;
    ContattiSede contatti;
};

class SediOperatore {
public:
    // The entries of the type list: the empty entry, then "code  description" for each
    // seat type by code.
    static QStringList TipiSede();

    // rsQryCompo opened (closed first when open) on the operator's legal seats, or on
    // all of them, by code, on the first. False when there is none.
    bool ApriSedi(bool soloLegali);
    // Closes rsQryCompo and clears its filter.
    void ChiudiSedi();
    Recordset& Sedi();
    // From the first seat, the one whose code has that text; false (at the end) when
    // none has.
    bool TrovaSede(const QString& codice);
    // Puts the cursor back on its first seat, from the database (after a store that
    // the user chose not to repeat).
    void RileggiSedi();

    // The current seat, which becomes the one that SalvaDati stores. Raises 3021 when
    // there is no current seat, or the legal seat's application has no row.
    RigaSede LeggiSede();
    // Whether the boxes differ from the legal seat's application row (a null column
    // never does). Any other seat has always changed.
    bool DatiModificati(const ContattiSede& contatti) const;

    // The lowest and the highest code of the operator's seats, whatever their type; 0
    // when they cannot be read.
    static qint64 PrimoComponente();
    static qint64 UltimoComponente();

    // The legal seat's nine columns of the application row, then the ten columns of
    // the seat's row, in one transaction. A seat row gone raises 0x80040E38 (to be
    // inserted again); an application row gone raises 3021. A printed application's
    // seats are only shown: it raises DomandaGiaStampata and neither row is written.
    void SalvaDati(const ValoriSede& v);
    // The seat row inserted again with the ten columns alone (and the legal seat's
    // application row written again), in one transaction; then the cursor is read
    // again, on the seat.
    void ReinserisciDati(const ValoriSede& v);
    // After a failed store (its transaction rolled back): the pending changes dropped
    // and both cursors read again, the seat cursor on the same seat (at the end when it
    // is gone).
    void AnnullaModifiche();

private:
    void scriviDomanda(const ValoriSede& v);
    void scriviSede(Recordset& rs, const ValoriSede& v) const;
    QString tipoCompo(const ValoriSede& v) const;

    qint64 componente_ = 0;
    QString tipoCompo_;
    bool sedeLegale_ = false;
};
