#include "Componen.h"
#include "ui_Componen.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "CaselleSolaLettura.h"
#include "CaselleSuUnaRiga.h"
#include "ControlloEmail.h"
#include "DomandaStampata.h"
#include "EseguiEvento.h"
#include "FiltriTasti.h"
#include "FrmEleSedi.h"
#include "FuocoControlli.h"
#include "General.h"
#include "Immagini.h"
#include "IntestazioneDomanda.h"
#include "ListaScelta.h"
#include "MsgBox.h"
#include "PulsantiSalva.h"
#include "Puntatore.h"
#include "Recordset.h"
#include "Reinserimento.h"
#include "Ricollegamento.h"
#include "SchedeDaTastiera.h"
#include "Stato.h"

namespace {

constexpr int ContestoAiuto = 17000;
const QString TitoloSede = QStringLiteral("Sede Legale");
const QString TitoloControllo = QStringLiteral("Controllo dati");

} // namespace

Componen::Componen(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Componen>())
{
    ui->setupUi(this);
    CtrlTabDaOgniControllo(*ui->SSTab1);
    const std::pair<QPushButton*, std::pair<const QPixmap&, const QPixmap&>> immagini[] = {
        {ui->cmdFirst, {Immagini::imgPrimo(), Immagini::imgPrimoD()}},
        {ui->cmdPrevious, {Immagini::imgDietro(), Immagini::imgDietroD()}},
        {ui->cmdNext, {Immagini::imgAvanti(), Immagini::imgAvantiD()}},
        {ui->cmdLast, {Immagini::imgUltimo(), Immagini::imgUltimoD()}},
        {ui->cmdVai, {Immagini::imgVai(), Immagini::imgVaiD()}},
        {ui->cmdSalva, {Immagini::imgSalva(), Immagini::imgSalvaD()}}};
    for (const auto& [pulsante, coppia] : immagini)
        pulsante->setIcon(Immagini::IconaPulsante(coppia.first, coppia.second));
    ui->cmdAiuto->setIcon(QIcon(Immagini::imgHelp()));
    ui->cmdEsci->setIcon(QIcon(Immagini::imgExit()));
    for (QLineEdit* mostrata : {ui->txtDenominazione, ui->txtComDes, ui->txtIndirizzo, ui->txtStatoEstero,
                                ui->txtCittaEstero}) {
        mostrata->setReadOnly(true);
        SfondoSolaLettura(*mostrata, true);
    }
    installaFiltri();
    collegaControlli();
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

Componen::~Componen() = default;

void Componen::collegaControlli()
{
    CollegaClic(*ui->cmdFirst, [this] { Naviga(QStringLiteral("Primo")); });
    CollegaClic(*ui->cmdPrevious, [this] { Naviga(QStringLiteral("Precedente")); });
    CollegaClic(*ui->cmdNext, [this] { Naviga(QStringLiteral("Successivo")); });
    CollegaClic(*ui->cmdLast, [this] { Naviga(QStringLiteral("Ultimo")); });
    CollegaClic(*ui->cmdVai, [this] { cmdVai_Click(); });
    CollegaClic(*ui->cmdSalva, [this] { cmdSalva_Click(); });
    CollegaClic(*ui->cmdEsci, [this] { cmdEsci_Click(); });
    CollegaClic(*ui->cmdAiuto, [] { MostraAiuto(ContestoAiuto); });
    connect(ui->txtComDes, &QLineEdit::textChanged, this,
            [this](const QString& testo) { EseguiEvento([&] { txtComDes_Change(testo); }); });
    for (QLineEdit* estero : {ui->txtStatoEstero, ui->txtCittaEstero})
        connect(estero, &QLineEdit::textChanged, this,
                [this](const QString& testo) { EseguiEvento([&] { RegolaEstero(testo); }); });
}

void Componen::installaFiltri()
{
    for (QWidget* casella : {ui->txtCap, ui->txtTel, ui->txtFax})
        InstallaFiltro(casella, Filtro::SoloNumeri);
    for (QWidget* casella : {ui->txtRiferimento, ui->txtDenominazione, ui->txtIndirizzo, ui->txtComDes,
                             ui->txtStatoEstero, ui->txtCittaEstero})
        InstallaFiltro(casella, Filtro::ConvertiMaiuscolo);
    for (QWidget* casella : {ui->txtPostaElettronica, ui->txtPEC})
        InstallaFiltro(casella, Filtro::VerificaCancelletto);
}

// A loading that fails says why, and the window is not shown.
void Componen::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    MostraDomandaSelezionata({*ui->lblProposta, *ui->lblGrOpePres, *ui->lblOpePres, *ui->lblDenOpePres});
    ui->lblProvincia->setText(RecuperaSigProv(Stato::ProvDomanda));
    CaricaTipiSede();
    ui->SSTab1->setCurrentIndex(0);
    if (const std::optional<ErroreVB> errore = EseguiRicollegando([this] { Carica(); })) {
        Puntatore::Normale();
        MsgBox(TestoErroreRoutine(QStringLiteral("Errore in Componen.Load"), *errore), vbCritical);
        sedi_.ChiudiSedi();
        ChiudiSubito_ = true;
        return;
    }
    Puntatore::Normale();
    if (!ChiudiSubito_ && Stato::DomandaStampataCorrente)
        ModalitaSolaLettura();
}

void Componen::Carica()
{
    if (!sedi_.ApriSedi(true)) {
        Puntatore::Normale();
        MsgBox(QStringLiteral("Nessuna Sede Legale per l'Operatore selezionato.\nImpossibile gestire la corvalde"),
               vbCritical, TitoloSede);
        sedi_.ChiudiSedi();
        ChiudiSubito_ = true;
        return;
    }
    CaricaDati();
    AbilitaSalva();
    if (sedi_.Sedi().RecordCount() > 1)
        PulsantiPrimoComponente();
    else
        DisabilitaNavigazione();
}

void Componen::CaricaTipiSede()
{
    EseguiConRiprova([this] {
        const QStringList voci = SediOperatore::TipiSede();
        PreparaListaScelta(*ui->cmbTipoCompo);
        ui->cmbTipoCompo->addItems(voci.mid(1));
    });
}

// The boxes are emptied first and written in a fixed order, on which the address rules
// rely: the municipality clears the foreign boxes, a foreign state or city clears the
// municipality, its code, the province and the CAP; the legal seat's CAP and contacts
// come last, from the application row. A seat that cannot be read leaves the boxes
// empty and nothing is stored until a seat is read whole.
void Componen::CaricaDati()
{
    sedeCaricata_ = false;
    SvuotaSede();
    const std::optional<ErroreVB> errore = EseguiRicollegando([this] {
        const RigaSede s = sedi_.LeggiSede();
        ui->SSTab1->setCurrentIndex(0);
        Stato::ComponenteSelezionato = s.lblComponente;
        MostraSuUnaRiga(*ui->lblComponente, s.lblComponente);
        MostraSuUnaRiga(*ui->txtDenominazione, s.txtDenominazione);
        if (!ScegliVoce(*ui->cmbTipoCompo, s.cmbTipoCompo))
            ui->cmbTipoCompo->setCurrentIndex(0);
        MostraSuUnaRiga(*ui->lblCodComune, s.lblCodComune);
        MostraSuUnaRiga(*ui->txtComDes, s.txtComDes);
        MostraSuUnaRiga(*ui->lblProv, s.lblProv);
        MostraSuUnaRiga(*ui->txtCap, s.contatti.txtCap);
        MostraSuUnaRiga(*ui->txtIndirizzo, s.txtIndirizzo);
        MostraSuUnaRiga(*ui->txtTel, s.contatti.txtTel);
        MostraSuUnaRiga(*ui->txtFax, s.contatti.txtFax);
        MostraSuUnaRiga(*ui->txtStatoEstero, s.txtStatoEstero);
        MostraSuUnaRiga(*ui->txtCittaEstero, s.txtCittaEstero);
        MostraSuUnaRiga(*ui->txtRiferimento, s.contatti.txtRiferimento);
        MostraSuUnaRiga(*ui->txtPostaElettronica, s.contatti.txtPostaElettronica);
        MostraSuUnaRiga(*ui->txtPEC, s.contatti.txtPEC);
        if (const std::optional<ContattiSede>& domanda = s.contattiDomanda) {
            MostraSuUnaRiga(*ui->txtCap, domanda->txtCap);
            MostraSuUnaRiga(*ui->txtTel, domanda->txtTel);
            MostraSuUnaRiga(*ui->txtFax, domanda->txtFax);
            MostraSuUnaRiga(*ui->txtPostaElettronica, domanda->txtPostaElettronica);
            MostraSuUnaRiga(*ui->txtRiferimento, domanda->txtRiferimento);
            MostraSuUnaRiga(*ui->txtPEC, domanda->txtPEC);
        }
    });
    if (errore) {
        SvuotaSede();
        Puntatore::Normale();
        MsgBox(QString::number(errore->Number()) + "\n" + errore->Description(), vbCritical, TitoloSede);
        return;
    }
    sedeCaricata_ = true;
}

void Componen::SvuotaSede()
{
    for (QLabel* etichetta : {ui->lblComponente, ui->lblCodComune, ui->lblProv})
        etichetta->clear();
    for (QLineEdit* casella :
         {ui->txtDenominazione, ui->txtComDes, ui->txtCap, ui->txtIndirizzo, ui->txtTel, ui->txtFax,
          ui->txtStatoEstero, ui->txtCittaEstero, ui->txtRiferimento, ui->txtPostaElettronica, ui->txtPEC})
        casella->clear();
    ui->cmbTipoCompo->setCurrentIndex(0);
}

// Every move and the picker stay available to look at the operator's seats; nothing
// is stored, neither the application row nor a seat's row.
void Componen::ModalitaSolaLettura()
{
    MsgBox(QStringLiteral("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"), vbExclamation,
           QStringLiteral("Sezione 1.4 - Sede Legale"));
    DisabilitaSalva();
    PulsantiPrimoComponente();
    AbilitaContatti(false);
}

ContattiSede Componen::Contatti() const
{
    return {ui->txtCap->text(),        ui->txtTel->text(),
            ui->txtFax->text(),        ui->txtRiferimento->text(),
            ui->txtPostaElettronica->text(), ui->txtPEC->text()};
}

ValoriSede Componen::ValoriControlli() const
{
    return {ui->lblGrOpePres->text(), ui->lblOpePres->text(), ui->lblComponente->text(),
            ui->cmbTipoCompo->currentText(), Contatti()};
}

void Componen::StatoNavigazione(bool indietro, bool avanti, bool vai)
{
    ui->cmdFirst->setEnabled(indietro);
    ui->cmdPrevious->setEnabled(indietro);
    ui->cmdNext->setEnabled(avanti);
    ui->cmdLast->setEnabled(avanti);
    ui->cmdVai->setEnabled(vai);
}

void Componen::PulsantiPrimoComponente()
{
    StatoNavigazione(false, true, true);
}

void Componen::PulsantiUltimoComponente()
{
    StatoNavigazione(true, false, true);
}

void Componen::DisabilitaNavigazione()
{
    StatoNavigazione(false, false, false);
}

void Componen::AbilitaNavigazione()
{
    StatoNavigazione(true, true, true);
}

void Componen::AbilitaSalva()
{
    AbilitaPulsantiSalva(*ui->cmdSalva, *ui->cmdAiuto, *ui->cmdEsci, true);
}

void Componen::DisabilitaSalva()
{
    AbilitaPulsantiSalva(*ui->cmdSalva, *ui->cmdAiuto, *ui->cmdEsci, false);
}

void Componen::AbilitaContatti(bool abilitati)
{
    for (QWidget* casella :
         {ui->txtCap, ui->txtTel, ui->txtFax, ui->txtRiferimento, ui->txtPostaElettronica, ui->txtPEC})
        casella->setEnabled(abilitati);
}

bool Componen::ControllaEmail(QLineEdit* casella)
{
    Stato::EmailValida = false;
    ControllaEmailCampo(casella);
    return Stato::EmailValida;
}

// Only a store that the user asked for is checked; an e-mail address may be empty, a
// certified one of blanks alone passes.
bool Componen::ControllaDati()
{
    if (!ControlloRichiesto)
        return true;
    if (!ui->txtPostaElettronica->text().trimmed().isEmpty() && !ControllaEmail(ui->txtPostaElettronica))
        return false;
    if (ui->txtPEC->text().isEmpty()) {
        Puntatore::Normale();
        MsgBox(QStringLiteral("Inserire l'indirizzo di posta certificata."), vbCritical, TitoloControllo);
        FuocoPerCorreggere(*ui->txtPEC);
        return false;
    }
    if (!ui->txtPEC->text().trimmed().isEmpty() && !ControllaEmail(ui->txtPEC))
        return false;
    if (ui->txtRiferimento->text().isEmpty()) {
        Puntatore::Normale();
        MsgBox(QStringLiteral("Inserire la persona di riferimento."), vbCritical, TitoloControllo);
        FuocoPerCorreggere(*ui->txtRiferimento);
        return false;
    }
    return true;
}

// True once the check has passed and the seat was stored. A store that met the database
// busy and was given up keeps what the user typed; a seat deleted elsewhere and not
// stored again shows the first seat; either way the exit does not follow. A store that
// closed the window or found the application printed counts as done.
bool Componen::Salva()
{
    if (!ControllaDati())
        return false;
    return SalvaDati() || chiusa_ || Stato::DomandaStampataCorrente;
}

// The store before a move or the picker: unchecked. False when nothing was stored, and
// the move or the picker is not to follow.
bool Componen::Memorizza()
{
    ControlloRichiesto = false;
    return ControllaDati() && SalvaDati();
}

// Both rows in one transaction: a failure rolls both back and the cursors are read
// again before the question. False when the move or the picker is not to follow: the
// user cancelled and the window closed, the user gave up a save that met the database
// busy (the window keeps the edits), the seat was deleted elsewhere and not inserted
// again (the window shows the first seat), or the application was found printed. A
// printed application's seats are only shown: nothing is written.
bool Componen::SalvaDati()
{
    if (!sedeCaricata_ || Stato::DomandaStampataCorrente)
        return true;
    EsitoSalvataggio esito = EsitoSalvataggio::Salvato;
    if (!EseguiSeNonStampata([&] { esito = EseguiSalva(ValoriControlli()); }, [this] { StampataAltrove(); }))
        return false;
    switch (esito) {
    case EsitoSalvataggio::Reinserito:
        AvvisoReinserito(QStringLiteral("Componente reinserito."));
        return true;
    case EsitoSalvataggio::Annullato:
        Chiudi();
        return false;
    case EsitoSalvataggio::NonSalvato:
    case EsitoSalvataggio::Ricaricato:
        return false;
    case EsitoSalvataggio::Salvato:
        return true;
    }
    return true;
}

EsitoSalvataggio Componen::EseguiSalva(const ValoriSede& valori)
{
    return SalvaOReinserisci([&] { sedi_.SalvaDati(valori); }, [&] { sedi_.ReinserisciDati(valori); },
                             [this] { RicaricaDopoRifiuto(); }, [this] { sedi_.AnnullaModifiche(); });
}

// The seat deleted elsewhere and not to be inserted again: the seats read again, from
// the first.
void Componen::RicaricaDopoRifiuto()
{
    sedi_.RileggiSedi();
    CaricaDati();
}

void Componen::StampataAltrove()
{
    Puntatore::Normale();
    RicaricaDopoRifiuto();
    ModalitaSolaLettura();
}

// A printed application cannot have been changed: it closes without the question.
bool Componen::DatiModificati()
{
    return !Stato::DomandaStampataCorrente && sedeCaricata_ && sedi_.DatiModificati(Contatti());
}

void Componen::Chiudi()
{
    sedi_.ChiudiSedi();
    chiusa_ = true;
    QDialog::done(QDialog::Accepted);
}

void Componen::reject()
{
    EseguiEvento([this] { cmdEsci_Click(); });
}

// A move of two rows that passes the start or the end shows that the row reached is
// the first or the last: no count is needed.
void Componen::Naviga(const QString& direzione)
{
    if (!Memorizza())
        return;
    Recordset& rs = sedi_.Sedi();
    if (rs.RecordCount() == 0) {
        CaricaDati();
        return;
    }
    if (direzione == QLatin1String("Primo")) {
        rs.MoveFirst();
        PulsantiPrimoComponente();
    } else if (direzione == QLatin1String("Precedente")) {
        rs.Move(-2);
        if (rs.Bof()) {
            rs.MoveFirst();
            PulsantiPrimoComponente();
        } else {
            rs.Move(1);
            AbilitaNavigazione();
        }
    } else if (direzione == QLatin1String("Successivo")) {
        rs.Move(2);
        if (rs.Eof()) {
            rs.MoveLast();
            PulsantiUltimoComponente();
        } else {
            rs.Move(-1);
            AbilitaNavigazione();
        }
    } else {
        rs.MoveLast();
        PulsantiUltimoComponente();
    }
    CaricaDati();
    update();
}

// After the picker the cursor holds every seat of the operator. A code that matches no
// seat (none chosen, or a seat gone) shows again the seat shown before.
void Componen::cmdVai_Click()
{
    if (!Memorizza())
        return;
    Puntatore::Clessidra();
    const QString mostrata = ui->lblComponente->text();
    Stato::SedeScelta = mostrata;
    Stato::SedeSceltaOK = true;
    FrmEleSedi(this).exec();
    if (!Stato::SedeSceltaOK)
        return;
    sedi_.ApriSedi(false);
    QString codice = Stato::SedeScelta;
    if (!sedi_.TrovaSede(codice)) {
        codice = mostrata;
        if (!sedi_.TrovaSede(codice))
            sedi_.Sedi().MoveFirst();
    }
    ControllaPuls(codice);
}

void Componen::ControllaPuls(const QString& ExtCod)
{
    AbilitaNavigazione();
    const qint64 codice = ExtCod.toLongLong();
    if (SediOperatore::PrimoComponente() == codice)
        PulsantiPrimoComponente();
    if (SediOperatore::UltimoComponente() == codice)
        PulsantiUltimoComponente();
    CaricaDati();
    update();
}

void Componen::cmdSalva_Click()
{
    ControlloRichiesto = true;
    Salva();
}

void Componen::cmdEsci_Click()
{
    if (!DatiModificati()) {
        Chiudi();
        return;
    }
    switch (MsgBox(QStringLiteral("Sono stati modificati uno o più dati del COMPONENTE\nSalvare le modifiche ?"),
                   vbInformation + vbYesNoCancel, QStringLiteral("Anagrafica Componenti"))) {
    case vbYes:
        ControlloRichiesto = true;
        if (Salva() && !chiusa_)
            Chiudi();
        break;
    case vbNo:
        Chiudi();
        break;
    default:
        break;
    }
}

void Componen::txtComDes_Change(const QString& testo)
{
    if (testo.isEmpty()) {
        ui->lblCodComune->clear();
        ui->lblProv->clear();
        ui->txtCap->clear();
    } else {
        ui->txtStatoEstero->clear();
        ui->txtCittaEstero->clear();
    }
}

// A printed application shows a foreign seat as it is stored.
void Componen::RegolaEstero(const QString& testo)
{
    if (Stato::DomandaStampataCorrente || testo.isEmpty())
        return;
    ui->txtComDes->clear();
    ui->lblCodComune->clear();
    ui->txtCap->clear();
    ui->lblProv->clear();
}
