#include "Operator.h"
#include "ui_Operator.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "CaselleSolaLettura.h"
#include "CaselleSuUnaRiga.h"
#include "ComponentiATS.h"
#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "EseguiEvento.h"
#include "FiltriTasti.h"
#include "FinestreSoggettoProponente.h"
#include "FuocoControlli.h"
#include "Immagini.h"
#include "ListaScelta.h"
#include "LuogoNascita.h"
#include "MsgBox.h"
#include "PulsantiSalva.h"
#include "Puntatore.h"
#include "Reinserimento.h"
#include "Ricollegamento.h"
#include "SchedeDaTastiera.h"
#include "Stato.h"
#include "TabComu.h"
#include "TabNaz.h"

namespace {

constexpr int ContestoAiuto = 17000;
const QString TitoloOperatore = QStringLiteral("Sezione 1 - Operatore");
const QString TitoloVerificaLuogo = QStringLiteral("Verifica Comune/Stato Estero");

// "7" becomes "07" when the focus leaves a day or month box.
QString DueCifre(const QString& testo)
{
    return testo.size() == 1 ? "0" + testo : testo;
}

void AvvisoNessunOperatore()
{
    Puntatore::Normale();
    MsgBox(QStringLiteral("Nessun Operatore  \nImpossibile gestire la corvalde"), vbExclamation, TitoloOperatore);
}

void scegli(QComboBox& lista, const QString& voce)
{
    if (!ScegliVoce(lista, voce))
        lista.setCurrentIndex(0);
}

void riempi(QComboBox& lista, const QStringList& voci)
{
    PreparaListaScelta(lista);
    lista.addItems(voci.mid(1));
}

// Which control shows which value.
template <class Controllo>
struct Legame {
    Controllo* Ui_Operator::*controllo;
    QString ValoriSezione11::*valore;
};

const Legame<QLabel> Etichette[] = {{&Ui_Operator::lblGrOpe, &ValoriSezione11::lblGrOpe},
                                    {&Ui_Operator::lblOpe, &ValoriSezione11::lblOpe},
                                    {&Ui_Operator::lblCodFisc, &ValoriSezione11::lblCodFisc}};

const Legame<QComboBox> Liste[] = {{&Ui_Operator::cmbTOper, &ValoriSezione11::cmbTOper},
                                   {&Ui_Operator::cmbCorrispondenza, &ValoriSezione11::cmbCorrispondenza},
                                   {&Ui_Operator::cmbAEco, &ValoriSezione11::cmbAEco},
                                   {&Ui_Operator::cmbDomProv, &ValoriSezione11::cmbDomProv}};

// The boxes but the province of birth, which follows the birthplace.
const Legame<QLineEdit> Caselle[] = {
    {&Ui_Operator::txtLegNome, &ValoriSezione11::txtLegNome},
    {&Ui_Operator::txtcomleg, &ValoriSezione11::txtcomleg},
    {&Ui_Operator::txtGGLeg, &ValoriSezione11::txtGGLeg},
    {&Ui_Operator::txtMMLeg, &ValoriSezione11::txtMMLeg},
    {&Ui_Operator::txtAAAALeg, &ValoriSezione11::txtAAAALeg},
    {&Ui_Operator::txtContIBAN, &ValoriSezione11::txtContIBAN},
    {&Ui_Operator::txtDesBanca, &ValoriSezione11::txtDesBanca},
    {&Ui_Operator::txtContAge, &ValoriSezione11::txtContAge},
    {&Ui_Operator::txtIndirAge, &ValoriSezione11::txtIndirAge},
    {&Ui_Operator::txtNumCC, &ValoriSezione11::txtNumCC},
    {&Ui_Operator::txtIntCC, &ValoriSezione11::txtIntCC},
    {&Ui_Operator::txtProvCC, &ValoriSezione11::txtProvCC},
    {&Ui_Operator::txtCodCC, &ValoriSezione11::txtCodCC},
    {&Ui_Operator::txtAnnCC, &ValoriSezione11::txtAnnCC},
    {&Ui_Operator::txtDomPrece, &ValoriSezione11::txtDomPrece},
    {&Ui_Operator::txtGGPrece, &ValoriSezione11::txtGGPrece},
    {&Ui_Operator::txtMMPrece, &ValoriSezione11::txtMMPrece},
    {&Ui_Operator::txtAAAAPrece, &ValoriSezione11::txtAAAAPrece},
    {&Ui_Operator::txtDirettiva, &ValoriSezione11::txtDirettiva},
    {&Ui_Operator::txtAnnoDirettiva, &ValoriSezione11::txtAnnoDirettiva},
};

} // namespace

Operator::Operator(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Operator>())
{
    ui->setupUi(this);
    CtrlTabDaOgniControllo(*ui->SSTab1);
    ui->cmdSalva->setIcon(Immagini::IconaPulsante(Immagini::imgSalva(), Immagini::imgSalvaD()));
    ui->cmdAiuto->setIcon(QIcon(Immagini::imgHelp()));
    ui->cmdEsci->setIcon(QIcon(Immagini::imgExit()));
    SfondoSolaLettura(*ui->txtDenomi, true);
    ProvinciaDigitabile(false);
    installaFiltri();
    collegaControlli();
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

Operator::~Operator() = default;

void Operator::collegaControlli()
{
    const auto collega = [this](QAbstractButton* pulsante, void (Operator::*gestore)()) {
        connect(pulsante, &QAbstractButton::clicked, this,
                [this, gestore] { EseguiEvento([&] { (this->*gestore)(); }); });
    };
    collega(ui->cmdSalva, &Operator::cmdSalva_Click);
    collega(ui->cmdEsci, &Operator::cmdEsci_Click);
    collega(ui->cmdAiuto, &Operator::cmdAiuto_Click);
    collega(ui->cmdSedeLeg, &Operator::cmdSedeLeg_Click);
    collega(ui->cmdComuNasc, &Operator::cmdComuNasc_Click);
    collega(ui->cmdStatoEstero, &Operator::cmdStatoEstero_Click);

    connect(ui->txtcomleg, &QLineEdit::textChanged, this,
            [this](const QString& testo) { EseguiEvento([&] { txtcomleg_Change(testo); }); });
    AllaPresaDelFuoco(*ui->txtcomleg, [this] { txtcomleg_GotFocus(); });
    AllaPerditaDelFuoco(*ui->txtcomleg, [this] { txtcomleg_LostFocus(); });
    for (QLineEdit* casella : {ui->txtGGLeg, ui->txtMMLeg, ui->txtGGPrece, ui->txtMMPrece})
        AllaPerditaDelFuoco(*casella, [casella] { casella->setText(DueCifre(casella->text())); });
    connect(ui->ChkATS, &QCheckBox::toggled, this,
            [this](bool spuntata) { EseguiEvento([&] { ChkATS_Click(spuntata); }); });
}

void Operator::installaFiltri()
{
    for (QWidget* casella : std::initializer_list<QWidget*>{
             ui->txtDenomi, ui->txtLegNome, ui->txtcomleg, ui->txtProvLeg, ui->txtDesBanca, ui->txtIndirAge,
             ui->txtIntCC, ui->txtProvCC, ui->txtDirettiva})
        InstallaFiltro(casella, Filtro::ConvertiMaiuscolo);
    for (QWidget* casella : {ui->txtGGLeg, ui->txtMMLeg, ui->txtAAAALeg, ui->txtAnnCC, ui->txtDomPrece,
                             ui->txtGGPrece, ui->txtMMPrece, ui->txtAAAAPrece, ui->txtAnnoDirettiva,
                             ui->txtPartitaIva})
        InstallaFiltro(casella, Filtro::SoloNumeri);
    for (QWidget* casella : {ui->txtCodCC, ui->txtContAge, ui->txtNumCC, ui->txtContIBAN})
        InstallaFiltro(casella, Filtro::VerificaCancelletto);
}

void Operator::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    ui->cmdSedeLeg->setIcon(QIcon(Immagini::ImgSedeLeg()));
    ChiudiSubito_ = false;
    ui->SSTab1->setCurrentIndex(0);
    RicontrollaComune = false;

    // A closed connection re-binds the commands and the loading runs again; any other
    // error is reported and the window closes with nothing saved.
    if (const std::optional<ErroreVB> errore = EseguiRicollegando([this] { Carica(); })) {
        Puntatore::Normale();
        MsgBox(TestoErrore(*errore), vbCritical, TitoloOperatore);
        ChiudiSubito_ = true;
    }
    Puntatore::Normale();

    if (Stato::DomandaStampataCorrente)
        ModalitaSolaLettura();
    if (ChiudiSubito_)
        dati_.ChiudiDomanda();
}

void Operator::Carica()
{
    if (!dati_.ApriDomanda()) {
        AvvisoNessunOperatore();
        ChiudiSubito_ = true;
        return;
    }
    CaricaCombo();
    CaricaDati();
    AbilitaSalva();
}

void Operator::CaricaCombo()
{
    dati_.CaricaListe();
    const ListeSezione11& liste = dati_.Liste();
    riempi(*ui->cmbTOper, liste.TipiOper);
    riempi(*ui->cmbCorrispondenza, liste.Corrispondenze);
    riempi(*ui->cmbAEco, liste.AttivitaEconomiche);
    riempi(*ui->cmbDomProv, liste.Enti);
}

// Writing txtcomleg runs its change rule, which empties the province box of birth: the
// province comes after it. Writing ChkATS runs its click rule.
void Operator::CaricaDati()
{
    const RigaSezione11 riga = dati_.LeggiRiga();
    const ValoriSezione11& v = riga.valori;
    for (const auto& [etichetta, valore] : Etichette)
        MostraSuUnaRiga(*((*ui).*etichetta), v.*valore);
    MostraSuUnaRiga(*ui->txtDenomi, v.txtDenomi);
    ui->txtPartitaIva->hide();
    for (const auto& [lista, valore] : Liste)
        scegli(*((*ui).*lista), v.*valore);
    for (const auto& [casella, valore] : Caselle)
        MostraSuUnaRiga(*((*ui).*casella), v.*valore);
    if (riga.provNascitaAbilitata)
        ui->txtProvLeg->setEnabled(*riga.provNascitaAbilitata);
    MostraSuUnaRiga(*ui->txtProvLeg, v.txtProvLeg);
    ui->ChkATS->setChecked(v.ChkATS);
}

ValoriSezione11 Operator::ValoriControlli() const
{
    ValoriSezione11 v;
    for (const auto& [etichetta, valore] : Etichette)
        v.*valore = ((*ui).*etichetta)->text();
    v.txtDenomi = ui->txtDenomi->toPlainText();
    for (const auto& [lista, valore] : Liste)
        v.*valore = ((*ui).*lista)->currentText();
    for (const auto& [casella, valore] : Caselle)
        v.*valore = ((*ui).*casella)->text();
    v.txtProvLeg = ui->txtProvLeg->text();
    v.ChkATS = ui->ChkATS->isChecked();
    return v;
}

void Operator::AbilitaSalva()
{
    AbilitaPulsantiSalva(*ui->cmdSalva, *ui->cmdAiuto, *ui->cmdEsci, true);
}

void Operator::DisabilitaSalva()
{
    AbilitaPulsantiSalva(*ui->cmdSalva, *ui->cmdAiuto, *ui->cmdEsci, false);
}

void Operator::AbilitaCampi(bool abilitati)
{
    for (QWidget* controllo : std::initializer_list<QWidget*>{
             ui->txtDenomi,    ui->cmbTOper,    ui->cmbCorrispondenza, ui->txtLegNome,  ui->cmdComuNasc,
             ui->cmdStatoEstero, ui->txtcomleg, ui->txtProvLeg,        ui->txtGGLeg,    ui->txtMMLeg,
             ui->txtAAAALeg,   ui->txtContIBAN, ui->txtDesBanca,       ui->txtContAge,  ui->txtIndirAge,
             ui->txtNumCC,     ui->txtIntCC,    ui->txtProvCC,         ui->txtCodCC,    ui->txtAnnCC,
             ui->cmbAEco,      ui->ChkATS,      ui->txtDomPrece,       ui->txtGGPrece,  ui->txtMMPrece,
             ui->txtAAAAPrece, ui->cmbDomProv,  ui->txtDirettiva,      ui->txtAnnoDirettiva})
        controllo->setEnabled(abilitati);
}

void Operator::ModalitaSolaLettura()
{
    MsgBox(QStringLiteral("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati"), vbExclamation,
           QStringLiteral("Sezione 1.2 - Soggetto Attuatore"));
    DisabilitaSalva();
    AbilitaCampi(false);
}

void Operator::StampataAltrove()
{
    Puntatore::Normale();
    dati_.AnnullaModifiche();
    if (dati_.ApriDomanda())
        CaricaDati();
    ModalitaSolaLettura();
}

void Operator::cmdSalva_Click()
{
    Salva();
}

// True once the check has passed, whatever became of the save, unless a save that met
// the database busy was given up: the window then keeps what the user typed.
bool Operator::Salva()
{
    return ControllaDati() && SalvaDati();
}

QWidget* Operator::Controllo(CampoSezione11 campo) const
{
    switch (campo) {
    case CampoSezione11::Nessuno: return nullptr;
    case CampoSezione11::txtDenomi: return ui->txtDenomi;
    case CampoSezione11::cmbCorrispondenza: return ui->cmbCorrispondenza;
    case CampoSezione11::txtLegNome: return ui->txtLegNome;
    case CampoSezione11::txtcomleg: return ui->txtcomleg;
    case CampoSezione11::txtProvLeg: return ui->txtProvLeg;
    case CampoSezione11::txtGGLeg: return ui->txtGGLeg;
    case CampoSezione11::txtAAAALeg: return ui->txtAAAALeg;
    case CampoSezione11::txtProvCC: return ui->txtProvCC;
    case CampoSezione11::txtAnnCC: return ui->txtAnnCC;
    case CampoSezione11::txtGGPrece: return ui->txtGGPrece;
    case CampoSezione11::txtAAAAPrece: return ui->txtAAAAPrece;
    case CampoSezione11::txtAnnoDirettiva: return ui->txtAnnoDirettiva;
    }
    return nullptr;
}

// The rule's tab comes to the front before its control takes the focus: a control of
// a tab behind the front one is not visible and takes none. A control of the hidden
// previous-application block never takes it.
bool Operator::ControllaDati()
{
    const std::optional<RegolaViolata> violata = PrimaRegolaViolata(ValoriControlli(), ui->txtProvLeg->isEnabled());
    if (!violata)
        return true;
    Puntatore::Normale();
    MsgBox(violata->messaggio, vbCritical, violata->titolo);
    if (violata->scheda >= 0)
        ui->SSTab1->setCurrentIndex(violata->scheda);
    QWidget* controllo = Controllo(violata->campo);
    if (controllo && controllo->isEnabled() && controllo->isVisible())
        FuocoPerCorreggere(*controllo);
    return false;
}

// The application row is committed before the registry row is written: a failure at
// the registry leaves the application with the values saved, and Cancel closes the
// window on them. The cursors are read again before the question, so that a retried
// save writes every value again. False when the save met the database busy and the user
// gave it up.
bool Operator::SalvaDati()
{
    const ValoriSezione11 valori = ValoriControlli();
    bool nonSalvato = false;
    EseguiSeNonStampata(
        [this, &valori, &nonSalvato] {
            switch (EseguiSalva([this, &valori] { dati_.SalvaDati(valori); }, valori)) {
            case EsitoSalvataggio::Reinserito:
                AvvisoReinserito(QStringLiteral("Operatore reinserito."));
                break;
            case EsitoSalvataggio::Annullato:
                Chiudi();
                break;
            case EsitoSalvataggio::NonSalvato:
                nonSalvato = true;
                break;
            case EsitoSalvataggio::Salvato:
            case EsitoSalvataggio::Ricaricato:
                break;
            }
        },
        [this] { StampataAltrove(); });
    return !nonSalvato;
}

// A save through the shared handler, each run repeated under DEBUG. "Reinserire il
// record?" Yes writes the whole row again.
EsitoSalvataggio Operator::EseguiSalva(const std::function<void()>& scrivi, const ValoriSezione11& valori)
{
    const auto annulla = [this] { dati_.AnnullaModifiche(); };
    return SalvaOReinserisci(scrivi, [&] { dati_.ReinserisciDati(valori); }, [this] { RicaricaDopoRifiuto(); },
                             annulla, RipetizioneDebug::Si);
}

// The row was deleted elsewhere and is not to be inserted again: the stored row shown
// again, or, when there is none, the window closes.
void Operator::RicaricaDopoRifiuto()
{
    if (dati_.ApriDomanda()) {
        CaricaDati();
        return;
    }
    AvvisoNessunOperatore();
    Chiudi();
}

void Operator::Chiudi()
{
    dati_.ChiudiDomanda();
    chiusa_ = true;
    QDialog::done(QDialog::Accepted);
}

void Operator::reject()
{
    EseguiEvento([this] { cmdEsci_Click(); });
}

// A printed application cannot have been changed: it closes without the question. A
// registry row that the last save gave up on is asked for as a change is.
void Operator::cmdEsci_Click()
{
    if (Stato::DomandaStampataCorrente || !dati_.DaSalvare(ValoriControlli())) {
        Chiudi();
        return;
    }
    switch (MsgBox(QStringLiteral("Sono stati modificati uno o più dati dell' OPERATORE\nSalvare le modifiche ?"),
                   vbInformation + vbYesNoCancel, TitoloOperatore)) {
    case vbYes:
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

void Operator::cmdAiuto_Click()
{
    MostraAiuto(ContestoAiuto);
}

// Section 1.4 works on rsQryDomande with filters of its own and closes it; this
// section's cursor is then back on its row. Its controls are not loaded again.
void Operator::cmdSedeLeg_Click()
{
    const bool eraAperto = DE().rs(QStringLiteral("QryDomande")).aperto();
    MostraSezioneSedeLegale(this);
    if (eraAperto)
        dati_.RiapriDomanda();
}

void Operator::cmdComuNasc_Click()
{
    Puntatore::Clessidra();
    Stato::ComuneScelto = {};
    TabComu(this).exec();
    if (Stato::ComuneScelto.Codice.isEmpty())
        return;
    ui->txtcomleg->setText(Stato::ComuneScelto.Denominazione);
    ui->txtProvLeg->setText(Stato::ComuneScelto.SigProv);
    ProvinciaDigitabile(false);
    if (!Stato::DomandaStampataCorrente)
        ui->txtProvLeg->setEnabled(true);
}

void Operator::cmdStatoEstero_Click()
{
    Stato::StatoEsteroCodice.clear();
    Stato::StatoEsteroNome.clear();
    TabNaz(this).exec();
    if (Stato::StatoEsteroCodice.isEmpty())
        return;
    ui->txtcomleg->setText(Stato::StatoEsteroNome);
    ProvinciaEstera();
}

// A birthplace abroad needs no province.
void Operator::ProvinciaEstera()
{
    ui->txtProvLeg->clear();
    ui->txtProvLeg->setEnabled(false);
    ProvinciaDigitabile(false);
}

// The province box of birth is filled by the check and the pickers; after the user has
// said that a name found in neither table is an Italian municipality, it takes typing
// until the check or a picker fills it again.
void Operator::ProvinciaDigitabile(bool digitabile)
{
    ui->txtProvLeg->setReadOnly(!digitabile);
    SfondoSolaLettura(*ui->txtProvLeg, !digitabile);
}

void Operator::txtcomleg_GotFocus()
{
    ComuneAllIngresso = ui->txtcomleg->text();
}

void Operator::txtcomleg_Change(const QString& testo)
{
    if (!testo.isEmpty())
        return;
    ui->txtProvLeg->clear();
    if (!Stato::DomandaStampataCorrente)
        ui->txtProvLeg->setEnabled(true);
}

// The birthplace check: a changed name, or one the user refused to keep, is looked up
// among the municipalities, then among the foreign states; a name in neither is kept
// only when the user says so, as a foreign state or as a municipality with a province
// to type.
void Operator::txtcomleg_LostFocus()
{
    const QString testo = ui->txtcomleg->text();
    const QString nome = testo.trimmed();
    if ((testo == ComuneAllIngresso && !RicontrollaComune) || nome.isEmpty())
        return;
    if (const std::optional<QString> sigla = SiglaProvinciaComune(nome)) {
        RicontrollaComune = false;
        ui->txtProvLeg->setText(*sigla);
        ProvinciaDigitabile(false);
        if (!Stato::DomandaStampataCorrente)
            ui->txtProvLeg->setEnabled(true);
        return;
    }
    if (EStatoEstero(nome)) {
        RicontrollaComune = false;
        ProvinciaEstera();
        return;
    }
    if (MsgBox(QStringLiteral("Il comune/stato estero inserito non è stato trovato nell'elenco\n"
                              "dei comuni italiani/stati esteri. Mantenere la denominazione inserita ?"),
               vbExclamation + vbYesNo, TitoloVerificaLuogo)
        == vbNo) {
        RicontrollaComune = true;
        FuocoPerCorreggere(*ui->txtcomleg);
        return;
    }
    RicontrollaComune = false;
    if (MsgBox(QStringLiteral("La denominazione inserita corrisponde ad uno stato estero?\n"
                              "Rispondendo NO la denominazione sarà considerata un comune italiano."),
               vbInformation + vbYesNo, TitoloVerificaLuogo)
        == vbYes) {
        ProvinciaEstera();
        return;
    }
    if (Stato::DomandaStampataCorrente)
        return;
    ui->txtProvLeg->clear();
    ui->txtProvLeg->setEnabled(true);
    ProvinciaDigitabile(true);
    ui->txtProvLeg->setFocus();
}

// Unticking the association box of an application with members deletes them at once,
// when the user confirms; otherwise the box is ticked again.
void Operator::ChkATS_Click(bool spuntata)
{
    if (spuntata || ContaComponentiATS(Stato::NumDomaCorrente) == 0)
        return;
    if (MsgBox(QStringLiteral("Per questa domanda era stata compilata la sezione 1.1.5. (Sezione  - Ombrisa)\n"
                              "Confermando l'operazione le Componenti ATS precedentemente specificate \n"
                              "verranno rimosse. Procedere con la cancellazione?"),
               vbYesNo, QStringLiteral("Associaz. Temporanea di scopo."))
        == vbYes)
        EseguiSeNonStampata([] { CancellaComponentiATS(Stato::NumDomaCorrente); }, [this] { StampataAltrove(); });
    else
        ui->ChkATS->setChecked(true);
}
