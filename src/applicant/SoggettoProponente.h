#pragma once
// Section 1.1 of the current application, the proposing subject: the rows it reads and
// writes, without widgets. The window Operator shows the application's row of
// rsQryDomande (filtered on NumDomaCorrente) with four pick lists; this module fills
// the lists, tells the window what to show, compares the window's values with the row,
// and stores them into the application row and then into the operator's registry row
// (CorsiOper).
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// What the window's controls hold, each under the control's name: the texts of the
// boxes and labels, the text of each list's chosen entry ("" for the empty entry) and
// the tick of ChkATS.
struct ValoriSezione11 {
    QString lblGrOpe, lblOpe, lblCodFisc;
    QString txtDenomi, cmbTOper, cmbCorrispondenza;
    QString txtLegNome, txtcomleg, txtProvLeg, txtGGLeg, txtMMLeg, txtAAAALeg;
    QString txtContIBAN, txtDesBanca, txtContAge, txtIndirAge, txtNumCC, txtIntCC;
    QString txtProvCC, txtCodCC, txtAnnCC, cmbAEco;
    bool ChkATS = false;
    QString txtDomPrece, txtGGPrece, txtMMPrece, txtAAAAPrece, cmbDomProv, txtDirettiva, txtAnnoDirettiva;
};

// A body to which a previous application was presented: "RVL" for the region or a
// province code `Prov`, with its description; both empty for none.
struct EnteDomProv {
    QString Codice;
    QString Descrizione;
};

// The entries of the four lists, each beginning with the empty entry, and the codes of
// the economic-activity and body lists by the entry's position.
struct ListeSezione11 {
    QStringList TipiOper;
    QStringList Corrispondenze;
    QStringList AttivitaEconomiche;
    QList<std::int32_t> CodiciATECO;
    QStringList Enti;
    QList<EnteDomProv> EntiDomProv;
};

// The row as the window shows it. The province box of birth: enabled for a province,
// disabled for the empty text, left as it is for a null column (no value here).
struct RigaSezione11 {
    ValoriSezione11 valori;
    std::optional<bool> provNascitaAbilitata;
};

class SoggettoProponente {
public:
    // Puts rsQryDomande on the current application's row (opened when closed, filter
    // "NumDoma = ?"). False when the application has no row.
    bool ApriDomanda();
    // Closes rsQryDomande, and with it its filter.
    void ChiudiDomanda();
    // After another window worked on rsQryDomande with filters of its own: the cursor
    // opened again with this section's filter, on the application's row by its key.
    void RiapriDomanda();

    // The lists from rsTipoOper (the operator's group), rsCorsiCompo (the operator's
    // seats), rsDB_T_ATECO_2007 (every group) and rsProvince (the region's provinces),
    // each opened, read and closed again.
    void CaricaListe();
    const ListeSezione11& Liste() const { return liste_; }

    // The current row of rsQryDomande as the window shows it. A stored code that has no
    // entry in its list shows the empty entry; the save writes such a code back.
    RigaSezione11 LeggiRiga();

    // Whether any value differs from the current row (a null column counts as what the
    // window shows for it): the change test of the exit.
    bool DatiModificati(const ValoriSezione11& v) const;
    // Whether the exit is to ask for a save: a value differs from the row, or the last
    // save stored the application row but gave up before the registry row took it.
    bool DaSalvare(const ValoriSezione11& v) const;

    // Writes the application row (30 columns) and commits it, then the operator's
    // registry row (22 columns). A row gone from the database raises 0x80040E38 for the
    // application row, which then stays as it was, and 3021 for the registry row
    // (missing or vanished), which leaves the application row stored. An application
    // printed in final form raises DomandaGiaStampata, with neither row written.
    void SalvaDati(const ValoriSezione11& v);
    // The application row that another workstation deleted, written again whole and
    // committed: the new application's row with this application's own number,
    // progressive and province (inserted only while it is missing), then the values as
    // SalvaDati writes them; then the registry row as SalvaDati writes it.
    void ReinserisciDati(const ValoriSezione11& v);
    // After a failed save: the pending changes dropped and both cursors read again, so
    // that they hold what the database holds.
    void AnnullaModifiche();

private:
    struct CodiciSenzaVoce {
        std::optional<QString> TipoOper;
        std::optional<std::int32_t> AttEcono;
        std::optional<QString> A_DomPROV;
    };

    void memorizzaDomanda(const ValoriSezione11& v, const std::function<void()>& preparaRiga);
    void scriviDomanda(const ValoriSezione11& v);
    void scriviRegistro();
    QString tipoOperDa(const ValoriSezione11& v) const;
    std::int32_t attEconoDa(const ValoriSezione11& v) const;
    QString domProvDa(const ValoriSezione11& v) const;
    std::int32_t codiceAttivita(const QString& voce) const;
    QString codiceEnte(const QString& voce) const;

    ListeSezione11 liste_;
    CodiciSenzaVoce senzaVoce_;
    std::int32_t numDoma_ = 0;
    QString gruppo_;
    qint64 operatore_ = 0;
    QString provincia_;
    qint64 progressivo_ = 0;
    bool registroInSospeso_ = false; // the application row stored, the registry row not yet
};
