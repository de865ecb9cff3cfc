/*
 * Sets up the seat picker by handing SceltaPerPiano its columns, recordset, duplicate test and the
 * functions that deliver or clear the choice. A picked row leaves through Stato as a seat and as a
 * filter text, both built from the first three grid columns, so colonne() and sedeDi() have to
 * agree on their order.
 */
#include "frmTabCompo.h"
#include "ui_frmTabCompo.h"

#include "DataEnvironment.h"
#include "LegameGriglia.h"
#include "SediPiano.h"
#include "Stato.h"

namespace {

// Position in colonne(), counted from 0: Gruppo, Codice, Componente and TipoCompo come first, then
// Denominazione at 4.
constexpr int ColonnaDenominazione = 4;

// The seat's code columns under their own captions, then its other columns under their
// names, in the table's order.
QList<ColonnaGriglia> colonne()
{
    QList<ColonnaGriglia> c{{QStringLiteral("Gruppo"), QStringLiteral("GrupOpe"), {}},
                            {QStringLiteral("Codice"), QStringLiteral("Operatore"), {}},
                            {QStringLiteral("Componente"), QStringLiteral("Componente"), {}}};
    for (const char* nome : {"TipoCompo", "Denominazione", "CodComune", "Cap", "Indirizzo", "Pref", "Tel", "PrefFax",
                             "Fax", "Cod_Quartiere", "StatoEstero", "CittaEstero", "Email", "Riferimento", "PEC",
                             "ID_ATECO_2007"})
        c << ColonnaGriglia{QLatin1String(nome), QLatin1String(nome), {}};
    return c;
}

Recordset& sedi()
{
    Recordset& rs = DE().rs(QStringLiteral("CorsiCompo"));
    rs.setSort(QStringLiteral("GrupOpe, Operatore, Componente, Denominazione"));
    // No filter is set here, so a recordset that is already open is used again and only its order
    // is set.
    if (!rs.aperto())
        rs.Open();
    return rs;
}

Stato::SedeAccreditata sedeDi(const LegameGriglia& g)
{
    return {g.testoCorrente(0), g.testoCorrente(1), g.testoCorrente(2)};
}

void consegnaSede(const LegameGriglia& g)
{
    Stato::SedeAccreditataScelta = sedeDi(g);
    const Stato::SedeAccreditata& s = Stato::SedeAccreditataScelta;
    // GrupOpe is quoted as text and the other two stand as numbers: A, 12 and 3 give GrupOpe='A'
    // And Operatore=12 And Componente=3.
    Stato::FiltroCorsi = "GrupOpe='" + s.GrupOpe + "' And Operatore=" + s.Operatore + " And Componente=" + s.Componente;
}

} // namespace

frmTabCompo::frmTabCompo(QWidget* parent) : SceltaPerPiano(parent), ui(std::make_unique<Ui::frmTabCompo>())
{
    ui->setupUi(this);
    imposta({*this, *ui->GrdComu, *ui->txtRicComu, *ui->cmdCerca2, *ui->cmdSele2, *ui->cmdEsci2},
            {colonne(),
             ColonnaDenominazione,
             {QStringLiteral("Nessun componente trovato"), QStringLiteral("Ricerca componente"),
              QStringLiteral("Selezionare un componente oppure Uscire"), QString()},
             sedi,
             [](const LegameGriglia& g) { return SedeAccreditataInElenco(Stato::TLRCorrente, sedeDi(g)); },
             QStringLiteral("Sede Accreditata già presente in elenco!"),
             QStringLiteral("Sedi accreditate"),
             consegnaSede,
             [] {
                 // Both are cleared together, because the caller takes an empty FiltroCorsi to
                 // mean that no seat was picked.
                 Stato::SedeAccreditataScelta = {};
                 Stato::FiltroCorsi.clear();
             }});
}

frmTabCompo::~frmTabCompo() = default;
