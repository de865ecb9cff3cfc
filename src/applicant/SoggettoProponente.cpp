#include "SoggettoProponente.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "General.h"
#include "NuovaDomanda.h"
#include "PerOgniRiga.h"
#include "Stato.h"


namespace {

const QString Separatore = QStringLiteral(" - ");
const QString SeparatoreAttivita = QStringLiteral("  ");
const QString CodiceRegione = QStringLiteral("RVL");
const QString VoceRegione = QStringLiteral("REGIONE Valdessa");
const QString PrefissoProvincia = QStringLiteral("PROVINCIA DI ");
constexpr int LarghezzaSede = 5;
constexpr int LunghezzaNomeSede = 35;

// How a column of the application row comes from the window and goes back into it.
enum class Tipo {
    Etichetta,      // a label's or a locked box's text: shown, written, never compared, as the user
                    // cannot change it (a locked box shows a line break as a blank)
    Operatore,      // the label of the operator's number, written as a number
    Testo,          // a box's text, as it stands
    TipoOper,       // the code before " - " of the chosen entry
    Sede,           // the seat number before " - " of the chosen entry
    AttEcono,       // the ID_ATECO of the chosen entry, 0 for none
    ATS,            // the tick of ChkATS
    DomProv,        // the Codice of the chosen body, "" for none
};

struct Colonna {
    const char* nome;
    QString ValoriSezione11::*campo;  // nullptr for ATS
    Tipo tipo;
};

// The application row's columns that section 1.1 writes, in the order it writes them.
// The first 22 are also the registry row's, under the same names but Denominazione.
const Colonna Colonne[] = {
    {"GrupOpe", &ValoriSezione11::lblGrOpe, Tipo::Etichetta},
    {"Operatore", &ValoriSezione11::lblOpe, Tipo::Operatore},
    {"DenominazioneOp", &ValoriSezione11::txtDenomi, Tipo::Etichetta},
    {"TipoOper", &ValoriSezione11::cmbTOper, Tipo::TipoOper},
    {"CodFisc", &ValoriSezione11::lblCodFisc, Tipo::Etichetta},
    {"Corrispondenza", &ValoriSezione11::cmbCorrispondenza, Tipo::Sede},
    {"LegNome", &ValoriSezione11::txtLegNome, Tipo::Testo},
    {"LegComNasc", &ValoriSezione11::txtcomleg, Tipo::Testo},
    {"LegProvNasc", &ValoriSezione11::txtProvLeg, Tipo::Testo},
    {"LegGGNasc", &ValoriSezione11::txtGGLeg, Tipo::Testo},
    {"LegMMNasc", &ValoriSezione11::txtMMLeg, Tipo::Testo},
    {"LegAAAANasc", &ValoriSezione11::txtAAAALeg, Tipo::Testo},
    {"ContIBAN", &ValoriSezione11::txtContIBAN, Tipo::Testo},
    {"ContDesBanca", &ValoriSezione11::txtDesBanca, Tipo::Testo},
    {"ContAge", &ValoriSezione11::txtContAge, Tipo::Testo},
    {"ContIndirAge", &ValoriSezione11::txtIndirAge, Tipo::Testo},
    {"ContNumCC", &ValoriSezione11::txtNumCC, Tipo::Testo},
    {"ContIntCC", &ValoriSezione11::txtIntCC, Tipo::Testo},
    {"ProvCCIAA", &ValoriSezione11::txtProvCC, Tipo::Testo},
    {"CodCCIAA", &ValoriSezione11::txtCodCC, Tipo::Testo},
    {"AnnoCCIAA", &ValoriSezione11::txtAnnCC, Tipo::Testo},
    {"AttEcono", &ValoriSezione11::cmbAEco, Tipo::AttEcono},
    {"ATS", nullptr, Tipo::ATS},
    {"A_GGPrece", &ValoriSezione11::txtGGPrece, Tipo::Testo},
    {"A_MMPrece", &ValoriSezione11::txtMMPrece, Tipo::Testo},
    {"A_AAAAPrece", &ValoriSezione11::txtAAAAPrece, Tipo::Testo},
    {"A_DomPROV", &ValoriSezione11::cmbDomProv, Tipo::DomProv},
    {"A_DomPrece", &ValoriSezione11::txtDomPrece, Tipo::Testo},
    {"A_Direttiva", &ValoriSezione11::txtDirettiva, Tipo::Testo},
    {"A_AnnoDirettiva", &ValoriSezione11::txtAnnoDirettiva, Tipo::Testo},
};
constexpr int ColonneRegistro = 22;
constexpr int ColonnaDenominazione = 2;

Recordset& rsQryDomande()
{
    return DE().rs(QStringLiteral("QryDomande"));
}

Recordset& rsCorsiOper()
{
    return DE().rs(QStringLiteral("CorsiOper"));
}

QString testo(const Recordset& rs, const char* colonna)
{
    return NonNull_Str(rs.Value(QString::fromLatin1(colonna)));
}

bool nullo(const Recordset& rs, const char* colonna)
{
    return rs.Value(QString::fromLatin1(colonna)).isNull();
}

// The seat's entry: its number right-aligned in five characters, the first 35
// characters of its name, its type and its address.
QString voceSede(const QVariant& componente, const QString& denominazione, const QString& tipo,
                 const QString& indirizzo)
{
    return RiempiSpazi(componente, LarghezzaSede) + Separatore + denominazione.left(LunghezzaNomeSede) + Separatore
           + tipo + Separatore + indirizzo;
}

QString voceAttivita(const QString& codice, const QString& descrizione)
{
    return codice + SeparatoreAttivita + descrizione;
}

std::int32_t numeroSede(const QString& voce)
{
    return EstraiElemento(voce, Separatore, 0).toInt();
}

bool domandaPresente(std::int32_t numero)
{
    return CorsiDB().Scalare(QStringLiteral("SELECT COUNT(*) FROM Domande WHERE NumDoma = ?"), {numero}).toLongLong()
        > 0;
}

// The application row must still be in the database, also when the save changes none
// of its columns, and the cursor must stand on it (after a failed save it is read
// again, and finds nothing once the row is gone).
void richiediDomandaPresente(const Recordset& rs, std::int32_t numero)
{
    if (!domandaPresente(numero) || rs.Eof())
        throw ErroreStandard(ErrRigaNonTrovata);
}

void filtraSullaDomanda(Recordset& rs, std::int32_t numero)
{
    rs.setFilter(QStringLiteral("NumDoma = ?"), {numero});
}

} // namespace

bool SoggettoProponente::ApriDomanda()
{
    Recordset& rs = rsQryDomande();
    filtraSullaDomanda(rs, Stato::NumDomaCorrente);
    if (!rs.aperto())
        rs.Open();
    return !rs.Eof();
}

void SoggettoProponente::RiapriDomanda()
{
    Recordset& rs = rsQryDomande();
    if (rs.aperto())
        rs.Close();
    filtraSullaDomanda(rs, numDoma_);
    rs.Open();
    rs.Find(QStringLiteral("NumDoma"), QStringLiteral("="), numDoma_);
}

void SoggettoProponente::ChiudiDomanda()
{
    Recordset& rs = rsQryDomande();
    if (rs.aperto())
        rs.Close();
    rs.clearFilter();
}

void SoggettoProponente::CaricaListe()
{
    liste_ = ListeSezione11{{QString()}, {QString()}, {QString()}, {0}, {QString()}, {EnteDomProv{}}};
    PerOgniRiga(QStringLiteral("TipoOper"), QStringLiteral("GrupOpe = ?"), {Stato::GrupOpeDomanda},
                QStringLiteral("TipoOper"), [this](const Recordset& rs) {
                    liste_.TipiOper << testo(rs, "TipoOper") + Separatore + testo(rs, "Descrizione");
                });
    PerOgniRiga(QStringLiteral("CorsiCompo"), QStringLiteral("GrupOpe = ? AND Operatore = ?"),
                {Stato::GrupOpeDomanda, Stato::OperatoreDomanda.toLongLong()}, QStringLiteral("Componente"),
                [this](const Recordset& rs) {
                    liste_.Corrispondenze << voceSede(rs.Value(QStringLiteral("Componente")),
                                                      testo(rs, "Denominazione"), testo(rs, "TipoCompo"),
                                                      testo(rs, "Indirizzo"));
                });
    PerOgniRiga(QStringLiteral("DB_T_ATECO_2007"), QString(), {}, QStringLiteral("COD_GRUPPO, ID_ATECO"),
                [this](const Recordset& rs) {
                    liste_.AttivitaEconomiche << voceAttivita(testo(rs, "COD_GRUPPO"), testo(rs, "DESCR_GRUPPO"));
                    liste_.CodiciATECO << NonNull_Num(rs.Value(QStringLiteral("ID_ATECO")));
                });
    liste_.Enti << VoceRegione;
    liste_.EntiDomProv << EnteDomProv{CodiceRegione, VoceRegione};
    PerOgniRiga(QStringLiteral("Province"), QStringLiteral("REGIONE = ?"), {QStringLiteral("01")},
                QStringLiteral("Prov"), [this](const Recordset& rs) {
                    liste_.Enti << PrefissoProvincia + testo(rs, "DesProv");
                    liste_.EntiDomProv << EnteDomProv{testo(rs, "Prov"), testo(rs, "DesProv")};
                });
}

RigaSezione11 SoggettoProponente::LeggiRiga()
{
    const Recordset& rs = rsQryDomande();
    RigaSezione11 riga;
    ValoriSezione11& v = riga.valori;
    for (const Colonna& c : Colonne)
        if (c.campo)
            v.*c.campo = testo(rs, c.nome);

    v.cmbTOper = nullo(rs, "DesTipoOper") ? QString() : v.cmbTOper + Separatore + testo(rs, "DesTipoOper");
    const QVariant corrispondenza = rs.Value(QStringLiteral("Corrispondenza"));
    v.cmbCorrispondenza = NonNull_Num(corrispondenza) <= 0
                              ? QString()
                              : voceSede(corrispondenza, testo(rs, "CorrDenominazione"),
                                         testo(rs, "CorrTipoCompo"), testo(rs, "CorrIndirizzo"));
    v.cmbAEco = nullo(rs, "DESCR_GRUPPO") ? QString()
                                           : voceAttivita(testo(rs, "COD_GRUPPO"), testo(rs, "DESCR_GRUPPO"));
    v.ChkATS = NonNull_Num(rs.Value(QStringLiteral("ATS"))) != 0;
    const QString ente = testo(rs, "A_DomPROV");
    v.cmbDomProv = ente.isEmpty()            ? QString()
                   : ente == CodiceRegione ? VoceRegione
                                           : PrefissoProvincia + RecuperaDesProv(ente);
    if (!nullo(rs, "LegProvNasc"))
        riga.provNascitaAbilitata = !v.txtProvLeg.isEmpty();

    const QString tipoOper = testo(rs, "TipoOper");
    const std::int32_t attEcono = NonNull_Num(rs.Value(QStringLiteral("AttEcono")));
    senzaVoce_ = {};
    if (!tipoOper.isEmpty() && !liste_.TipiOper.mid(1).contains(v.cmbTOper))
        senzaVoce_.TipoOper = tipoOper;
    if (attEcono != 0 && !liste_.AttivitaEconomiche.mid(1).contains(v.cmbAEco))
        senzaVoce_.AttEcono = attEcono;
    if (!ente.isEmpty() && !liste_.Enti.mid(1).contains(v.cmbDomProv))
        senzaVoce_.A_DomPROV = ente;

    numDoma_ = NonNull_Num(rs.Value(QStringLiteral("NumDoma")));
    gruppo_ = testo(rs, "GrupOpe");
    operatore_ = NonNull_Num(rs.Value(QStringLiteral("Operatore")));
    provincia_ = testo(rs, "PROV");
    progressivo_ = NonNull_Num(rs.Value(QStringLiteral("Domanda")));
    return riga;
}

std::int32_t SoggettoProponente::codiceAttivita(const QString& voce) const
{
    const qsizetype i = liste_.AttivitaEconomiche.indexOf(voce);
    return i > 0 ? liste_.CodiciATECO.at(i) : 0;
}

QString SoggettoProponente::codiceEnte(const QString& voce) const
{
    const qsizetype i = liste_.Enti.indexOf(voce);
    return i > 0 ? liste_.EntiDomProv.at(i).Codice : QString();
}

// A code that had no entry when the row was shown is written back while its list
// still shows the empty entry.
QString SoggettoProponente::tipoOperDa(const ValoriSezione11& v) const
{
    if (v.cmbTOper.isEmpty() && senzaVoce_.TipoOper)
        return *senzaVoce_.TipoOper;
    return EstraiElemento(v.cmbTOper, Separatore, 0);
}

std::int32_t SoggettoProponente::attEconoDa(const ValoriSezione11& v) const
{
    if (v.cmbAEco.isEmpty() && senzaVoce_.AttEcono)
        return *senzaVoce_.AttEcono;
    return codiceAttivita(v.cmbAEco);
}

QString SoggettoProponente::domProvDa(const ValoriSezione11& v) const
{
    if (v.cmbDomProv.isEmpty() && senzaVoce_.A_DomPROV)
        return *senzaVoce_.A_DomPROV;
    return codiceEnte(v.cmbDomProv);
}

bool SoggettoProponente::DatiModificati(const ValoriSezione11& v) const
{
    const Recordset& rs = rsQryDomande();
    for (const Colonna& c : Colonne) {
        const QVariant memorizzato = rs.Value(QString::fromLatin1(c.nome));
        bool diverso = false;
        switch (c.tipo) {
        case Tipo::Etichetta:
        case Tipo::Operatore:
            break;
        case Tipo::Testo:
            diverso = NonNull_Str(memorizzato) != v.*c.campo;
            break;
        case Tipo::TipoOper:
            diverso = NonNull_Str(memorizzato) != EstraiElemento(v.cmbTOper, Separatore, 0);
            break;
        case Tipo::Sede:
            diverso = NonNull_Num(memorizzato) != numeroSede(v.cmbCorrispondenza);
            break;
        case Tipo::AttEcono:
            diverso = NonNull_Num(memorizzato) != 0 ? NonNull_Num(memorizzato) != codiceAttivita(v.cmbAEco)
                                                   : !v.cmbAEco.isEmpty();
            break;
        case Tipo::ATS:
            diverso = (NonNull_Num(memorizzato) != 0) != v.ChkATS;
            break;
        case Tipo::DomProv:
            diverso = v.cmbDomProv.isEmpty() ? !NonNull_Str(memorizzato).isEmpty()
                                             : NonNull_Str(memorizzato) != codiceEnte(v.cmbDomProv);
            break;
        }
        if (diverso)
            return true;
    }
    return false;
}

void SoggettoProponente::scriviDomanda(const ValoriSezione11& v)
{
    Recordset& rs = rsQryDomande();
    for (const Colonna& c : Colonne) {
        const QString nome = QString::fromLatin1(c.nome);
        switch (c.tipo) {
        case Tipo::Etichetta:
        case Tipo::Testo:
            rs.SetValue(nome, v.*c.campo);
            break;
        case Tipo::Operatore:
            rs.SetValue(nome, std::int32_t(v.lblOpe.toLongLong()));
            break;
        case Tipo::TipoOper:
            rs.SetValue(nome, tipoOperDa(v));
            break;
        case Tipo::Sede:
            rs.SetValue(nome, numeroSede(v.cmbCorrispondenza));
            break;
        case Tipo::AttEcono:
            rs.SetValue(nome, attEconoDa(v));
            break;
        case Tipo::ATS:
            rs.SetValue(nome, v.ChkATS);
            break;
        case Tipo::DomProv:
            rs.SetValue(nome, domProvDa(v));
            break;
        }
    }
    rs.Update();
}

// The operator's registry row, read afresh (the last save of any of the operator's
// applications decides its values), takes the first 22 values just written into the
// application row. A missing or vanished row is not the application's
// deletion: it raises 3021, which the save offers to retry.
void SoggettoProponente::scriviRegistro()
{
    Recordset& op = rsCorsiOper();
    if (op.aperto())
        op.Close();
    op.setFilter(QStringLiteral("GrupOpe = ? AND Operatore = ?"),
                 {Stato::GrupOpeDomanda, Stato::OperatoreDomanda.toLongLong()});
    op.Open();
    const Recordset& domanda = rsQryDomande();
    for (int i = 0; i < ColonneRegistro; ++i) {
        const QString nome = QString::fromLatin1(Colonne[i].nome);
        op.SetValue(i == ColonnaDenominazione ? QStringLiteral("Denominazione") : nome, domanda.Value(nome));
    }
    try {
        op.Update();
    } catch (const ErroreVB& e) {
        if (e.Number() == ErrRigaNonTrovata)
            throw ErroreStandard(ErrNessunRecordCorrente);
        throw;
    }
    registroInSospeso_ = false;
    op.Close();
    op.clearFilter();
}

// The application row is stored and committed before the registry row is touched, so a
// registry step that fails leaves the application with what the user saved. A printed
// application stops the save before either row is written.
void SoggettoProponente::memorizzaDomanda(const ValoriSezione11& v, const std::function<void()>& preparaRiga)
{
    ScritturaDomanda transazione(numDoma_);
    preparaRiga();
    scriviDomanda(v);
    transazione.conferma();
    registroInSospeso_ = true;
}

void SoggettoProponente::SalvaDati(const ValoriSezione11& v)
{
    memorizzaDomanda(v, [this] { richiediDomandaPresente(rsQryDomande(), numDoma_); });
    scriviRegistro();
}

bool SoggettoProponente::DaSalvare(const ValoriSezione11& v) const
{
    return registroInSospeso_ || DatiModificati(v);
}

// A retry after the registry step failed finds the row already inserted again and
// writes into it.
void SoggettoProponente::ReinserisciDati(const ValoriSezione11& v)
{
    memorizzaDomanda(v, [this] {
        if (!domandaPresente(numDoma_))
            InserisciRigaDomanda(numDoma_, gruppo_, operatore_, provincia_, progressivo_);
        rsQryDomande().Requery();
    });
    scriviRegistro();
}

void SoggettoProponente::AnnullaModifiche()
{
    for (Recordset* rs : {&rsQryDomande(), &rsCorsiOper()}) {
        if (!rs->aperto())
            continue;
        rs->CancelUpdate();
        rs->Requery();
    }
}
