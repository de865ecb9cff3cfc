/*
 * Shows, checks and stores the courses of one application at one seat, a course at a time, with
 * the current row of the shared recordset QryCorsi as the course on display. Loading goes from
 * that row to the boxes, the two grids and the questionnaire. Storing goes back through
 * LeggiValori, the rules of VerifCorso and one transaction in scriviCorso. Buttons reach their
 * handlers through eseguiComando, and leaving a course for another stores it first. InInserimento
 * tells a new course from a stored one, NessunCorso marks an empty list, and Stato::CorsoCorrente
 * must name the course before its grid rows are opened.
 */
#include "Corsi.h"

#include "ui_Corsi.h"

#include "AccessoConcorrente.h"
#include "AggancioStampaCorso.h"
#include "Aiuto.h"
#include "AnomaliaCorso.h"
#include "ArchivioCorsi.h"
#include "CaselleSuUnaRiga.h"
#include "ColonneCorso.h"
#include "ConfrontoCorso.h"
#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "DuplicazioneCorso.h"
#include "EleCorsi.h"
#include "EseguiConBox.h"
#include "EseguiEvento.h"
#include "FuocoControlli.h"
#include "General.h"
#include "Immagini.h"
#include "LegameGriglia.h"
#include "ListaCorso.h"
#include "ListaScelta.h"
#include "MsgBox.h"
#include "NavigazioneCorsi.h"
#include "NumeriCorso.h"
#include "PaginaCaratteristiche.h"
#include "PaginaRighe.h"
#include "PaginaTesti.h"
#include "PassiRoutine.h"
#include "PreventivoSpesa.h"
#include "Puntatore.h"
#include "Questionario.h"
#include "RegoleCampi.h"
#include "RicercheCorso.h"
#include "RigaComando.h"
#include "SchedeDaTastiera.h"
#include "Stato.h"
#include "Validatori.h"
#include "VerificaCorso.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Stands in the course label while no stored course is shown. The label is also read back as a
// course code, so such reads are screened with CodiceCorsoAmmesso where a code is required.
const QString CodiceVuoto = QStringLiteral(" ---- ");
// PulisciCorso puts this back into Stato::TLRCorrente, which apriCorsiDellaSede then uses in its
// filter.
const QString PianoCorsi = QStringLiteral("0001");
const QString TitoloCorsi = QStringLiteral("Corsi proposti");
const QString OffertaNuovoCorso = QStringLiteral(" Nessun corso \r\n Vuoi inserirne uno ? ");
// The seat's filter holds the first two columns to one value each, so the rows in effect run by
// Corso. The draft print receives the same text, because it reopens the list and must leave it in
// this order.
const QString OrdineCorsi = QStringLiteral("NumDoma,SedeInteressata,Corso");

// Tab indexes count from 0, so 2 is the third page and 9 the tenth. Moving a page in the designer
// means changing these numbers too.
constexpr int PaginaPreventivo = 2;
constexpr int PaginaIter = 9;
// Bounds the repeats of a failing step in PulisciCorso, and counts only when the program runs in
// debug mode.
constexpr int MaxRipetizioniDebug = 3;

using Immagine = const QPixmap& (*)();

// A button of the bars: enabled or not, with the picture of that state (the grey
// one when disabled).
void impostaPulsante(QAbstractButton* pulsante, bool abilitato, Immagine attiva, Immagine disattivata)
{
    pulsante->setEnabled(abilitato);
    QIcon icona(abilitato ? attiva() : disattivata());
    // Without its own picture for the disabled mode, Qt would derive a greyed one from the active
    // picture.
    icona.addPixmap(disattivata(), QIcon::Disabled);
    pulsante->setIcon(icona);
}

// The columns of a row that a course loads, as the controls receive them; a null
// fails the load.
QString testo(const Recordset& rs, const char* colonna)
{
    const QVariant valore = rs.Value(QString::fromLatin1(colonna));
    if (valore.isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    return valore.toString();
}

// No null test is made here, unlike in testo and importo: the value goes as it is to
// NumeriCorso::TestoNumero.
QString numero(const Recordset& rs, const char* colonna)
{
    return NumeriCorso::TestoNumero(rs.Value(QString::fromLatin1(colonna)));
}

// Any number other than zero is a yes, so a column holding -1 reads as ticked just like one
// holding 1.
bool flag(const Recordset& rs, const QString& colonna)
{
    const QVariant valore = rs.Value(colonna);
    if (valore.isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    return valore.toLongLong() != 0;
}

// The value passes through a double and comes back in the text form that NumeriCorso::Importo
// gives to amounts.
QString importo(const Recordset& rs, const char* colonna)
{
    const QVariant valore = rs.Value(QString::fromLatin1(colonna));
    if (valore.isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    return NumeriCorso::Importo(valore.toDouble());
}

// A look-up entry rebuilt from a code column and its description.
QString voce(const Recordset& rs, const char* codice, const char* descrizione)
{
    // The two spaces are part of the text handed to ScegliTesto: a code shown as 3 with the
    // description Base gives "3  Base". Entries of the combo boxes written in another form would
    // not equal it.
    return numero(rs, codice) + QStringLiteral("  ") + testo(rs, descrizione);
}

} // namespace

// The helpers take references to widgets, so they are created after setupUi. Form_Load comes last
// because its steps use every helper and its writes may set off handlers connected before it.
Corsi::Corsi(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Corsi>())
{
    ui->setupUi(this);
    CtrlTabDaOgniControllo(*ui->SSTab1);
    regole_ = new RegoleCampi(*ui, eventi_, CaricamentoInCorso, this);
    caratteristiche_ = new PaginaCaratteristiche(*ui->SSTab1, *ui->Tab_3, this);
    testi_ = new PaginaTesti(*ui->SSTab1, *ui->Tab_8, eventi_, this);
    preventivo_ = new PreventivoSpesa(*ui, eventi_, this);
    // The two flags are passed as functions, so the look-ups read their value at the moment they
    // ask and not the one they had at construction.
    ricerche_ = new RicercheCorso(
        *ui, eventi_, [this] { return InInserimento; }, [this] { return CaricamentoInCorso; }, this);
    questionario_ = std::make_unique<Questionario>(*ui);
    // The page of the grids gets the form's own actions as callbacks: it can ask whether the
    // course is new, store it, reload it, close the form or turn it read-only without knowing this
    // class.
    righe_ = new PaginaRighe(*ui->SSTab1, *ui->Tab_9, *ui->lblCorso,
                             {[this] { return InInserimento; }, [this] { return SalvaCorso(); }, [this] { AggControl(); },
                              [this] { chiudi(); }, [this] { StampataAltrove(); }},
                             this);
    // The estimate's page writes the fixed Parametro A whoever brings it forward: the
    // user's click, or a failed check pointing at the estimate, after which the totals
    // stand computed with it and the next store passes.
    connect(ui->SSTab1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == PaginaPreventivo && !Stato::DomandaStampataCorrente)
            eventi_.evento([this] { ImpostaParametroA(); });
    });
    collegaComandi();
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

// Hidden while its members live: hiding moves the focus, and the boxes' focus handlers
// reach the form's rules.
Corsi::~Corsi()
{
    hide();
}

// A load that was broken off leaves caricato_ false. The dialog is then not shown at all, but
// chiudi still runs so that the recordsets are closed and their filters cleared.
int Corsi::exec()
{
    if (caricato_)
        return QDialog::exec();
    chiudi();
    return QDialog::Rejected;
}

void Corsi::collegaComandi()
{
    const std::pair<QAbstractButton*, void (Corsi::*)()> comandi[] = {
        {ui->cmdAiuto, &Corsi::cmdAiuto_Click},
        {ui->cmdEsci, &Corsi::cmdEsci_Click},
        {ui->cmdVai, &Corsi::cmdVai_Click},
        {ui->cmdInserisci, &Corsi::cmdInserisci_Click},
        {ui->cmdSalva, &Corsi::cmdSalva_Click},
        {ui->cmdElimina, &Corsi::cmdElimina_Click},
        {ui->cmdDuplica, &Corsi::cmdDuplica_Click},
        {ui->cmdStampa, &Corsi::cmdStampa_Click},
    };
    // The handler is captured by copy because the table is local and gone by the time a click
    // arrives. The inner lambda may capture by reference, since it runs within the click.
    for (auto [pulsante, gestore] : comandi)
        connect(pulsante, &QAbstractButton::clicked, this,
                [this, gestore] { eseguiComando([&] { (this->*gestore)(); }); });
    const std::pair<QAbstractButton*, ModoSpostamento> spostamenti[] = {
        {ui->cmdFirst, ModoSpostamento::Primo},
        {ui->cmdPrevious, ModoSpostamento::Precedente},
        {ui->cmdNext, ModoSpostamento::Successivo},
        {ui->cmdLast, ModoSpostamento::Ultimo},
    };
    // The four move buttons share one handler and differ only in the mode passed to SpostaCorso.
    for (auto [pulsante, modo] : spostamenti)
        connect(pulsante, &QAbstractButton::clicked, this, [this, modo] {
            eseguiComando([&] {
                Puntatore::Clessidra();
                SpostaCorso(modo);
                Puntatore::Normale();
            });
        });
}

// EseguiEvento is the outer layer, so it also covers errors raised while the form is being turned
// read-only. A new command should be connected through here and not directly to its handler.
void Corsi::eseguiComando(const std::function<void()>& comando)
{
    EseguiEvento([&] { EseguiSeNonStampata(comando, [this] { StampataAltrove(); }); });
}

// ---- Loading --------------------------------------------------------------------------

void Corsi::Form_Load()
{
    // The load is a list of steps so that a failure can be answered by repeating or by breaking
    // off. Order matters: the look-up lists are filled before mostraCorsiDellaSede picks entries
    // in them, and the read-only mode comes last because it overrides the buttons and controls set
    // by the steps before it.
    const std::vector<Passo> passi = {
        [this] {
            Immagini::ApplicaSfondo(*this);
            // Arms Form_Activate, which showEvent will queue when the dialog first appears.
            PrimaAttivazione = true;
            QCoreApplication::processEvents();
        },
        [this] {
            questionario_->CaricaMetadati();
            preventivo_->ModificaA1 = false;
            preventivo_->ModificaSpesa = false;
        },
        [this] { caricaIntestazione(); },
        [this] { apriCorsiDellaSede(); },
        [] {
            Stato::TestoDescrittivo.clear();
            Stato::TastoPremutoTesto = false;
        },
        [this] { ricerche_->RiempiTutte(); },
        [this] { caratteristiche_->impostaProvincia(Stato::ProvCodice); },
        // The grids show no row until a course is shown.
        [this] { svuotaGriglie(); },
        [this] { ui->SSTab1->setCurrentIndex(0); },
        [] {
            Puntatore::Clessidra();
            QCoreApplication::processEvents();
            Puntatore::Normale();
        },
        [this] { mostraCorsiDellaSede(); },
        [] { Puntatore::Normale(); },
        [this] {
            if (Stato::DomandaStampataCorrente)
                ModalitaDefinitiva();
        },
    };
    // The result is kept for exec, which refuses to show a form that was not loaded to the end.
    caricato_ = EseguiPassi(passi, [](const ErroreVB& e, int) {
        return ChiediConBox(e, BoxErroreImprevisto(QStringLiteral("Form_Load"))) ? DopoErrore::Ripeti : DopoErrore::Interrompi;
    });
}

// Expects the list to have just been shown by mostraCorsiDellaSede: the navigation is set for the
// first course, which is where that method leaves the cursor, and the print button depends on the
// NessunCorso it works out.
void Corsi::ModalitaDefinitiva()
{
    MsgBox(QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati"), vbExclamation,
           QStringLiteral("Sezione 3 - Corsi"));
    AbilitaPulsantiDefinitivo();
    if (CountCorsi())
        NavPrimoCorso();
    else
        NavDisabilitata();
    AbilitaControlli(false);
}

// Taken when the application turns out to have been printed while the form was open. The stored
// courses are read again and shown from the first one, so input not yet stored is given up.
// ModalitaDefinitiva must follow, since mostraCorsiDellaSede may have enabled the controls again.
void Corsi::StampataAltrove()
{
    Puntatore::Normale();
    apriCorsiDellaSede();
    mostraCorsiDellaSede();
    ModalitaDefinitiva();
}

void Corsi::caricaIntestazione()
{
    ui->lblGrOpe->setText(Stato::GrupOpeDomanda);
    ui->lblOpe->setText(Stato::OperatoreDomanda);
    MostraSuUnaRiga(*ui->lblDenOpe, Stato::DenominazioneOPDomanda);
    ui->lblProposta->setText(QString::number(Stato::NumDomaCorrente));
    ui->lblProvincia->setText(RecuperaSigProv(Stato::ProvDomanda));
    ui->lblPiano->setText(Stato::TLRCorrente);
    // No row has been read yet; mostraRigaCorso writes the real code and title.
    ui->lblCorso->setText(CodiceVuoto);
    ui->lblDenCorso->clear();
}

// The seat's courses alone: the list is read once, not every application's courses first.
void Corsi::apriCorsiDellaSede()
{
    Recordset& rs = rsQryCorsi();
    // The recordset is shared and may still be open with other rows. It is closed so that the
    // filter and order set next apply to the Open that follows.
    if (rs.aperto())
        rs.Close();
    // The values fill the question marks in order: application, seat, TLR. Stato::TLRCorrente must
    // therefore be right before this call.
    rs.setFilter(QStringLiteral("NumDoma = ? AND SedeInteressata = ? AND TLR = ?"),
                 {Stato::NumDomaCorrente, SedeCorrente(), Stato::TLRCorrente});
    rs.setSort(OrdineCorsi);
    rs.Open();
    // The list now holds stored rows, so an insertion that was under way is over.
    InInserimento = false;
}

// Needs the recordset already open. It brings the whole form in line with the list: with no row
// the boxes are cleared and only inserting is offered, otherwise the first course is loaded and
// the bars follow its position.
void Corsi::mostraCorsiDellaSede()
{
    Recordset& rs = rsQryCorsi();
    NessunCorso = rs.RecordCount() == 0;
    if (NessunCorso) {
        PulisciCorso();
        AbilitaPulsantiVuoto();
        NavDisabilitata();
    } else {
        AbilitaControlli(true);
        rs.MoveFirst();
        AggControl();
        AbilitaPulsanti();
        AggNavigazione();
    }
    // A printed application stays read-only whatever course it shows.
    if (Stato::DomandaStampataCorrente)
        AbilitaPulsantiDefinitivo();
    // Disabling comes after everything else, because the branch with courses enables the controls
    // before loading.
    if (NessunCorso || Stato::DomandaStampataCorrente)
        AbilitaControlli(false);
}

// Looked up by name on each call, so the form holds no pointer of its own. The cursor is shared by
// the callers: whoever moves it changes which course the change test, the navigation and the
// deletion refer to.
Recordset& Corsi::rsQryCorsi() const
{
    return DE().rs(QStringLiteral("QryCorsi"));
}

// ---- Grids --------------------------------------------------------------------------

QList<std::pair<QString, LegameGriglia*>> Corsi::griglie() const
{
    // Each name serves to fetch the recordset that feeds the grid beside it. Emptying and
    // unloading both walk this list, so a further grid added here is covered by both.
    return {{QStringLiteral("CorsiIter"), &righe_->iter()}, {QStringLiteral("CorsiStrum"), &righe_->strumenti()}};
}

// Opens the rows of the course named in Stato::CorsoCorrente, which the caller must have set
// first; mostraRigaCorso does so in its second step. The grid is bound after the Open, when the
// rows are there.
void Corsi::apriRigheCorso(const QString& tabella, LegameGriglia& griglia)
{
    Recordset& rs = DE().rs(tabella);
    if (rs.aperto())
        rs.Close();
    rs.setFilter(ChiaveCorso::condizione(), ChiaveCorsoCorrente(Stato::CorsoCorrente).valori());
    rs.setSort(QStringLiteral("Progre"));
    rs.Open();
    griglia.collega(rs);
}

void Corsi::svuotaGriglie()
{
    for (auto [tabella, griglia] : griglie()) {
        Recordset& rs = DE().rs(tabella);
        // Application number 0 is used as a key that matches no row, so the grids stay bound to a
        // real recordset and still show nothing.
        rs.setFilter(QStringLiteral("NumDoma = ?"), {0});
        if (!rs.aperto())
            rs.Open();
        griglia->collega(rs);
    }
}

// ---- Clearing and loading -----------------------------------------------------------

void Corsi::PulisciCorso()
{
    Ui::Corsi& u = *ui;
    // Gives the form the starting values of a new course. It changes the boxes and the shared
    // state, not the database, and it serves both an insertion and an empty list.
    const std::vector<Passo> passi = {
        [&u] {
            u.lblCorso->setText(CodiceVuoto);
            u.lblDenCorso->clear();
        },
        [] {
            // With no current course, the key built from Stato::CorsoCorrente no longer points at
            // the course shown before.
            Stato::CorsoCorrente.clear();
            Stato::TLRCorrente = PianoCorsi;
        },
        [&u] {
            u.chkIF_1->setChecked(false);
            ScegliIndice(*u.cmbQualifica, 0);
            // The title is typed in the text box, so the qualification list that can take its
            // place is hidden. mostraCopia later looks at which of the two is hidden to place the
            // focus.
            u.cmbQualifica->hide();
            u.txtDenCorso->show();
            u.Shape37->show();
            u.txtPresenza->clear();
            u.txtDenCorso->clear();
        },
        [&u] { PreparaListaScelta(*u.cmbDest); },
        [&u] {
            // AbilitaControlli keeps these three lists disabled, so the user cannot choose in them
            // and a new course takes its classification from here.
            ScegliIndice(*u.cmbAsse, 1);
            ScegliIndice(*u.cmbMisura, 1);
            ScegliIndice(*u.cmbAzione, 1);
        },
        [&u] {
            ScegliIndice(*u.cmbArea, 0);
            ScegliIndice(*u.cmbSottoArea, 0);
            ScegliIndice(*u.cmbFinalita, 0);
        },
        [&u] {
            PreparaListaScelta(*u.cmbScol);
            ScegliIndice(*u.cmbSetto, 0);
            PreparaListaScelta(*u.cmbCompa);
        },
        [&u] {
            // Numeric boxes start from 0 and not from empty, so that they hold a number from the
            // beginning.
            for (QLineEdit* casella : {u.txtDurataOre, u.txtDurataOreFaD, u.txtNumAll})
                casella->setText(QStringLiteral("0"));
            ScegliIndice(*u.cmbCert, 0);
            // Both the yes and the no box are left unticked, so a new course starts with these
            // questions unanswered. A stored course instead loads with exactly one box of each
            // pair ticked.
            for (QCheckBox* spunta : {u.chkGISI, u.chkGINO, u.chkSLSI, u.chkSLNO})
                spunta->setChecked(false);
            for (QLineEdit* casella : {u.txt11A1, u.txt11Ore, u.txt11C1, u.txtSpesa1_10euro, u.txtSpesa1_10NumAll})
                casella->setText(QStringLiteral("0"));
        },
        [this] { caratteristiche_->impostaPriorita({}); },
        [this] { questionario_->imposta({}); },
        [this] { testi_->svuota(); },
        [&u] {
            // Chosen again near the end, so these lists finish on entry 1 whatever the steps in
            // between wrote.
            ScegliIndice(*u.cmbAsse, 1);
            ScegliIndice(*u.cmbMisura, 1);
            ScegliIndice(*u.cmbAzione, 1);
        },
        [this] {
            ricerche_->IniDesta();
            ricerche_->IniScol();
        },
        [this] { svuotaGriglie(); },
    };
    // Each step is wrapped in eventi_.scrivi, the way this form writes values that do not come
    // from the user. The step is captured by copy because the loop variable does not outlive its
    // turn.
    std::vector<Passo> scritture;
    for (const Passo& passo : passi)
        scritture.push_back([this, passo] { eventi_.scrivi(passo); });
    // A failure is reported with its number and text. In debug mode the step is tried again while
    // the count stays below 3; otherwise the clearing breaks off there and the later steps do not
    // run.
    EseguiPassi(scritture, [](const ErroreVB& e, int ripetizioni) {
        MsgBox(QString::number(e.Number()) + " - " + e.Description());
        return RigaComando::Debug() && ripetizioni < MaxRipetizioniDebug ? DopoErrore::Ripeti : DopoErrore::Interrompi;
    });
}

// The order is binding: CaricaValoriChk takes the course code from the label that mostraRigaCorso
// has just written.
void Corsi::AggControl()
{
    mostraRigaCorso();
    CaricaValoriChk();
}

// Fills the form from the recordset's current row, so the cursor must stand on a course. The
// current code is set before the grids are opened, because their filter uses it, and Parametro A
// is written after the boxes of the estimate are loaded. The questionnaire is left as it is, which
// the draft print relies on.
void Corsi::mostraRigaCorso()
{
    Ui::Corsi& u = *ui;
    Recordset& rs = rsQryCorsi();
    const std::vector<Passo> passi = {
        [this] {
            Puntatore::Clessidra();
            // Raised for the length of the load so that the rules and look-ups, which were given
            // this flag, can tell a load from the user's typing. The last step lowers it.
            CaricamentoInCorso = true;
        },
        [&rs] {
            Stato::CorsoCorrente = testo(rs, "Corso");
        },
        [&u, &rs] {
            u.lblCorso->setText(testo(rs, "Corso"));
            MostraSuUnaRiga(*u.lblDenCorso, testo(rs, "DenCorso"));
            u.chkIF_1->setChecked(flag(rs, QStringLiteral("IF_1")));
        },
        [&u] {
            u.cmbQualifica->hide();
            u.txtDenCorso->show();
            u.Shape37->show();
        },
        [&u, &rs] {
            MostraSuUnaRiga(*u.txtPresenza, testo(rs, "PresenzaMinimaOre"));
            MostraSuUnaRiga(*u.txtDenCorso, testo(rs, "DenCorso"));
        },
        [&u, &rs] {
            // Code and description are joined into the text of a list entry, while area and
            // sub-area are stored as the entry's text itself.
            ScegliTesto(*u.cmbAsse, voce(rs, "CodAsse", "DesAsse"));
            ScegliTesto(*u.cmbMisura, voce(rs, "CodMisura", "DesMisura"));
            ScegliTesto(*u.cmbAzione, voce(rs, "CodAzione", "DesAzione"));
            ScegliTesto(*u.cmbDest, voce(rs, "CodDest", "DesDest"));
            ScegliTesto(*u.cmbScol, voce(rs, "CodScol", "DesScol"));
            ScegliTesto(*u.cmbArea, testo(rs, "area"));
            ScegliTesto(*u.cmbSottoArea, testo(rs, "sottoarea"));
        },
        [&u, &rs] {
            MostraSuUnaRiga(*u.txtDurataOre, numero(rs, "DurataAnnOre"));
            MostraSuUnaRiga(*u.txtDurataOreFaD, numero(rs, "DurataAnnOreFAD"));
            MostraSuUnaRiga(*u.txtNumAll, numero(rs, "NumAll"));
        },
        [&u, &rs] { ScegliTesto(*u.cmbCert, voce(rs, "CodCert", "DesCert")); },
        [&u, &rs] {
            // A null answer counts as no.
            const bool gi = rs.Value(QStringLiteral("GI")).toLongLong() != 0;
            const bool sl = rs.Value(QStringLiteral("SL")).toLongLong() != 0;
            // The two yes/no pairs are handled alike. The opposite box is cleared before the right
            // one is ticked, so at no moment does the load leave both ticked.
            for (auto [si, no, valore] : {std::tuple{u.chkGISI, u.chkGINO, gi}, std::tuple{u.chkSLSI, u.chkSLNO, sl}}) {
                if (valore) {
                    no->setChecked(false);
                    si->setChecked(true);
                } else {
                    no->setChecked(true);
                    si->setChecked(false);
                }
            }
        },
        [&u, &rs] {
            // Amounts go through importo and counts and hours through numero, so each box shows
            // its own kind of number format.
            u.txt11A1->setText(importo(rs, "a11_ParamA1"));
            MostraSuUnaRiga(*u.txt11Ore, numero(rs, "a11_Ore"));
            MostraSuUnaRiga(*u.txt11C1, numero(rs, "a11_ParamC1"));
            u.txtSpesa1_10euro->setText(importo(rs, "Spesa1_10euro"));
            MostraSuUnaRiga(*u.txtSpesa1_10NumAll, numero(rs, "Spesa1_10allievi"));
        },
        [this, &rs] {
            PaginaCaratteristiche::Priorita priorita{};
            // The column name is made from the index: place 0 reads chkPOC_0, place 1 reads
            // chkPOC_1, and so on for the size of the array. A null in one of them fails the step.
            for (size_t i = 0; i < priorita.size(); ++i)
                priorita[i] = flag(rs, QStringLiteral("chkPOC_%1").arg(i));
            caratteristiche_->impostaPriorita(priorita);
        },
        [this] { apriRigheCorso(QStringLiteral("CorsiIter"), righe_->iter()); },
        [this] { apriRigheCorso(QStringLiteral("CorsiStrum"), righe_->strumenti()); },
        [this] { preventivo_->ImpostaParametroA(); },
        [this] {
            Puntatore::Normale();
            CaricamentoInCorso = false;
        },
    };
    std::vector<Passo> scritture;
    for (const Passo& passo : passi)
        scritture.push_back([this, passo] { eventi_.scrivi(passo); });
    // The key is passed as a function and so is worked out when a failure needs it, by which time
    // the row may have become unreadable.
    EseguiPassi(scritture, AnomaliaCorso([this] { return corsoDaEliminare(); }, true));
}

// Prefers the key read from the row itself, since that is the row whose loading failed.
// Stato::CorsoCorrente is the fallback when there is no current row or its key cannot be read.
ChiaveCorso Corsi::corsoDaEliminare() const
{
    Recordset& rs = rsQryCorsi();
    if (rs.aperto() && !rs.Bof() && !rs.Eof()) {
        try {
            return ChiaveRiga(rs);
        } catch (const ErroreVB&) {
            // The row cannot be read: the course shown is the one to delete.
        }
    }
    return ChiaveCorsoCorrente(Stato::CorsoCorrente);
}

// ---- Questionnaire answers ------------------------------------------------------------

void Corsi::SalvaValoriChk(const QString& corso)
{
    // An inadmissible code means there is no stored course to attach the answers to, so nothing is
    // written and no error is raised.
    if (CodiceCorsoAmmesso(corso))
        SalvaRisposte(ChiaveRigheCorso(corso), Stato::ProvDomanda, questionario_->risposte());
}

void Corsi::CaricaValoriChk()
{
    // The code is copied from the label once, so reading the answers and a possible deletion refer
    // to the same course.
    const QString corso = ui->lblCorso->text();
    passoRisposte(corso,
                  [&] { questionario_->imposta(RisposteMemorizzate(ChiaveRigheCorso(corso), Stato::ProvDomanda)); });
}

// Answers that cannot be read point at a course left half-written: the user is offered
// its deletion before the step is tried again.
void Corsi::passoRisposte(const QString& corso, const std::function<void()>& passo)
{
    EseguiPassi({passo}, AnomaliaCorso([corso] { return ChiaveCorsoCorrente(corso); }, false));
}

// ---- Storing --------------------------------------------------------------------------

bool Corsi::AggQuery()
{
    // Stores the course row with no pass over the answers. The draft print uses this, while saving
    // asks for one or two passes.
    return scriviCorso(modoScrittura(), 0);
}

// Reinserimento is not chosen here: scriviCorso picks it itself when the row to update is gone and
// the user wants it back.
Corsi::Scrittura Corsi::modoScrittura() const
{
    return InInserimento ? Scrittura::Nuovo : Scrittura::Aggiornamento;
}

// The row and the answers are one transaction, begun inside the trapped store: a failure
// rolls all of it back before its box shows, and a retry writes it all again.
bool Corsi::scriviCorso(Scrittura modo, int scrittureRisposte)
{
    Puntatore::Clessidra();
    QCoreApplication::processEvents();
    // A new course has no code until InserisciNuovoCorso returns one; in the other two modes the
    // label names the row to write.
    QString codice = modo == Scrittura::Nuovo ? QString() : ui->lblCorso->text();
    bool rifiutato = false;
    bool reinserito = false;
    const EsitoSalvataggio esito = EseguiSalvataggio(
        [&] {
            Transazione transazione(CorsiDB());
            // The boxes are read inside the trapped block, so a retry stores what they hold at
            // that moment.
            const QVariantList colonne = ValoriColonne(LeggiValori(), ChiaveCorsoCorrente(codice));
            if (modo == Scrittura::Nuovo) {
                codice = InserisciNuovoCorso(colonne);
                // An empty code means no number was left for this seat. The answers are then
                // skipped, and the refusal is reported after the transaction has ended.
                rifiutato = codice.isEmpty();
            } else if (modo == Scrittura::Reinserimento) {
                InserisciRigaCorso(colonne);
            } else {
                AggiornaRigaCorso(colonne);
            }
            for (int i = 0; i < scrittureRisposte && !rifiutato; ++i)
                SalvaValoriChk(codice);
            transazione.conferma();
        },
        [&] {
            // The call repeats the whole store with an insert in place of the update. The label
            // still holds the old code, so the course comes back under the same number and with
            // its answers. The inner call also repositions the list, which is why the outer one
            // just passes on its result.
            reinserito = scriviCorso(Scrittura::Reinserimento, scrittureRisposte);
            if (reinserito)
                AvvisoReinserito(QStringLiteral("Corso reinserito."));
        },
        [this] {
            rsQryCorsi().Requery();
            mostraCorsiDellaSede();
        },
        [] {}, QStringLiteral("AggQuery"));
    Puntatore::Normale();
    switch (esito) {
    case EsitoSalvataggio::Salvato:
        if (rifiutato) {
            MsgBox(QStringLiteral("Raggiunto il numero massimo di corsi (9999) per questa sede: impossibile inserire "
                                  "un nuovo corso."),
                   vbCritical, QStringLiteral("Inserimento Corso"));
            return false;
        }
        // The list is read again and placed on the course just written. Clearing InInserimento
        // afterwards makes the next store an update and not a second insert.
        tornaAlCorso(codice);
        InInserimento = false;
        QCoreApplication::processEvents();
        return true;
    case EsitoSalvataggio::Reinserito:
        return reinserito;
    case EsitoSalvataggio::Ricaricato:
    case EsitoSalvataggio::NonSalvato:
        return false;
    // The form closes at this point, so callers get false and must not go on as if a course were
    // still shown.
    case EsitoSalvataggio::Annullato:
        chiudi();
        return false;
    }
    return false;
}

// Rereading the recordset loses the position, so the search starts again from the first row. The
// code alone is enough because the filter already fixes application, seat and TLR.
void Corsi::tornaAlCorso(const QString& codice)
{
    ui->lblCorso->setText(codice);
    Recordset& rs = rsQryCorsi();
    rs.Requery();
    rs.MoveFirst();
    rs.Find(QStringLiteral("Corso"), QStringLiteral("="), codice);
}

// Every way of closing ends in the same result, so the caller learns nothing from it about whether
// data were stored.
void Corsi::chiudi()
{
    done(QDialog::Rejected);
}

void Corsi::done(int risultato)
{
    // done can be reached more than once, for instance by a failed store and then by the exit that
    // asked for it. The flag lets the unloading happen a single time.
    if (!chiuso_) {
        chiuso_ = true;
        Form_Unload();
    }
    QDialog::done(risultato);
}

// The recordsets belong to the shared data environment and outlive the form. Clearing the filters
// keeps the next user of the same names from seeing one course's or one seat's rows.
void Corsi::Form_Unload()
{
    Recordset& corsi = rsQryCorsi();
    if (corsi.aperto())
        corsi.Close();
    corsi.clearFilter();
    for (auto [tabella, griglia] : griglie()) {
        Recordset& rs = DE().rs(tabella);
        if (rs.aperto())
            rs.Close();
        rs.clearFilter();
    }
    Puntatore::Normale();
}

// ---- Activation, help and exit ---------------------------------------------------------

void Corsi::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The zero timer puts the activation back into the event loop, so the offer to insert a course
    // does not open its box from inside the show event.
    if (PrimaAttivazione)
        QTimer::singleShot(0, this, [this] { EseguiEvento([this] { Form_Activate(); }); });
}

void Corsi::Form_Activate()
{
    // More than one show may have queued this call before the first ran; the later ones find the
    // flag lowered and do nothing.
    if (!PrimaAttivazione)
        return;
    repaint();
    // The offer makes sense when the list is empty and may still be changed. The button is clicked
    // rather than its handler called, so the insertion passes through eseguiComando like the
    // user's own.
    if (NessunCorso && !Stato::DomandaStampataCorrente
        && MsgBox(OffertaNuovoCorso, vbInformation + vbYesNo, TitoloCorsi) == vbYes)
        ui->cmdInserisci->click();
    PrimaAttivazione = false;
}

void Corsi::cmdAiuto_Click()
{
    MostraAiuto(ContestoAiuto);
}

// Qt sends the Escape key and the window's close button here. Passing them to the exit command
// keeps them from skipping the question about unsaved changes.
void Corsi::reject()
{
    eseguiComando([this] { cmdEsci_Click(); });
}

// A printed application cannot have been changed: it closes without the change test.
// An unchanged stored course that breaks a rule keeps the form open on its message.
void Corsi::cmdEsci_Click()
{
    // With an empty list there is nothing to lose, unless a first course is being typed:
    // NessunCorso is still true then, and InInserimento makes the change test run.
    if (Stato::DomandaStampataCorrente || (NessunCorso && !InInserimento)) {
        chiudi();
        return;
    }
    if (CorsoInvariato()) {
        if (VerifCorso())
            chiudi();
        return;
    }
    // Yes closes the form only if the store succeeds, so a broken rule leaves the user on the
    // field to correct. Cancel changes nothing.
    switch (MsgBox(QStringLiteral("Sono stati modificati uno o più dati del corso\r\nSalvare le modifiche ?"),
                   vbInformation + vbYesNoCancel, TitoloCorsi)) {
    case vbYes:
        if (SalvaCorso() && !chiuso_)
            chiudi();
        break;
    case vbNo:
        if (InInserimento && CodiceCorsoAmmesso(ui->lblCorso->text()) && !VerifCorso())
            break;
        chiudi();
        break;
    default:
        break;
    }
}

bool Corsi::InserisciCorso(int scrittureRisposte)
{
    if (!VerifCorso()) {
        // The form stays in insert mode, so the next Save tries to create the course again.
        InInserimento = true;
        return false;
    }
    NessunCorso = false;
    if (!scriviCorso(Scrittura::Nuovo, scrittureRisposte))
        return false;
    // The new course is loaded back from its stored row, and the buttons and navigation that the
    // insertion had switched off return.
    AggControl();
    AbilitaPulsanti();
    AggNavigazione();
    return true;
}

// A new course's answers are written twice, as by the insert and then by the save: the
// second pass finds the rows the first added.
bool Corsi::SalvaCorso()
{
    if (InInserimento) {
        if (!InserisciCorso(2))
            return false;
        Puntatore::Normale();
        MsgBox(QStringLiteral("VERIFICHE OK\r\nCorso inserito"), vbInformation, QStringLiteral("Inserimento Corso"));
        return true;
    }
    // An update ends without a message, unlike an insertion, because it also runs unasked when the
    // user moves to another course.
    return aggiornaCorso();
}

// The rules come first, and a failed one stops the method before anything is written. Otherwise
// the row is stored with one pass over the answers.
bool Corsi::aggiornaCorso()
{
    return VerifCorso() && scriviCorso(modoScrittura(), 1);
}

// ---- Validation -----------------------------------------------------------------------

bool Corsi::VerifCorso()
{
    // The rules run in two stretches, and the first one broken ends the check with its message.
    // Those that do not depend on Parametro A come first; the parameter is then written and the
    // boxes are read again, so the second stretch judges the values that will really be stored. A
    // check can thus change what the form shows.
    if (const auto regola = PrimaRegolaViolata(LeggiValori(), 1, UltimaRegolaPrimaDelParametroA)) {
        mostraRegola(*regola);
        return false;
    }
    ImpostaParametroA();
    if (const auto regola = PrimaRegolaViolata(LeggiValori(), UltimaRegolaPrimaDelParametroA + 1, UltimaRegola)) {
        mostraRegola(*regola);
        return false;
    }
    // The comparison of hours can ask for a correction, which a printed application no longer
    // allows.
    return Stato::DomandaStampataCorrente || verificaOreIter();
}

void Corsi::mostraRegola(const RegolaViolata& regola)
{
    QWidget* campo = controllo(regola.campo);
    // A control takes the focus only on the page shown.
    if (regola.obbligatorio) {
        ui->SSTab1->setCurrentIndex(regola.pagina);
        ControllaCampoObbligatorio(campo, regola.messaggio);
        return;
    }
    if (regola.puntatorePredefinito)
        Puntatore::Normale();
    // For an ordinary rule the message comes before the page is changed, while for a required
    // field the page is brought forward first and ControllaCampoObbligatorio deals with the
    // message.
    MsgBox(regola.messaggio, regola.stile, regola.titolo);
    ui->SSTab1->setCurrentIndex(regola.pagina);
    // Some rules ask for the focus only on an enabled control; for these a disabled one is left
    // alone after the page has been shown.
    if (!regola.fuocoSoloSeAbilitato || campo->isEnabled())
        FuocoPerCorreggere(*campo);
}

// Compares the stored hours of the course's programme rows with the two duration boxes. It returns
// false only when the user chooses to correct; answering No lets the store go on with the
// difference.
bool Corsi::verificaOreIter()
{
    OreIter ore;
    EseguiConRiprovaOFine(QStringLiteral("VerifCorso"), [&] {
        ore = SommeOreIter(Stato::NumDomaCorrente, SedeCorrente(), Stato::CorsoCorrente);
    });
    bool esito = true;
    // A total of 0 means no hours have been entered yet, so there is nothing to compare. With 90
    // hours in the rows and 100 in the box the first warning appears. With 100 in both, but 15
    // distance hours against 20 in the box, the second does. At most one is shown, the total
    // taking precedence.
    if (ore.totale() > 0) {
        QString avviso;
        if (NumeriCorso::Reale(ui->txtDurataOre->text()) != ore.totale())
            avviso = QStringLiteral(
                "ATTENZIONE: le ore di teoria, di pratica e di FAD indicate in Sez. 3.4 - Iter formativi del corso non "
                "corrisponde alla durata annuale indicata per il corso. Correggere la situazione ? (cliccando su NO il "
                "corso verrà salvato comunque senza correzione)");
        else if (NumeriCorso::Reale(ui->txtDurataOreFaD->text()) != ore.fad)
            avviso = QStringLiteral(
                "ATTENZIONE: le ore di FAD indicate in Sez. 3.4 - Iter formativi del corso non corrisponde al numero di "
                "ore indicato in sez. 3.1 - Formazione a Distanza. Correggere la situazione ? (cliccando su NO il corso "
                "verrà salvato comunque senza correzione)");
        if (!avviso.isEmpty() && MsgBox(avviso, vbYesNo + vbExclamation, QStringLiteral("Verifica Dati")) == vbYes) {
            esito = false;
            Puntatore::Normale();
            // The page may be hidden, and then it is not selected.
            if (ui->SSTab1->isTabVisible(PaginaIter))
                ui->SSTab1->setCurrentIndex(PaginaIter);
            righe_->mettiAFuocoIter();
        }
    }
    // The grid's rows are opened afresh whatever the answer was.
    EseguiConRiprovaOFine(QStringLiteral("VerifCorso"), [this] { apriRigheCorso(QStringLiteral("CorsiIter"), righe_->iter()); });
    return esito;
}

QWidget* Corsi::controllo(CampoCorso campo) const
{
    switch (campo) {
    case CampoCorso::Presenza: return ui->txtPresenza;
    case CampoCorso::DenCorso: return ui->txtDenCorso;
    case CampoCorso::Asse: return ui->cmbAsse;
    case CampoCorso::Misura: return ui->cmbMisura;
    case CampoCorso::Azione: return ui->cmbAzione;
    case CampoCorso::Dest: return ui->cmbDest;
    case CampoCorso::Scol: return ui->cmbScol;
    case CampoCorso::Area: return ui->cmbArea;
    case CampoCorso::SottoArea: return ui->cmbSottoArea;
    case CampoCorso::Cert: return ui->cmbCert;
    case CampoCorso::NumAll: return ui->txtNumAll;
    case CampoCorso::DurataOre: return ui->txtDurataOre;
    case CampoCorso::DurataOreFaD: return ui->txtDurataOreFaD;
    case CampoCorso::A1: return ui->txt11A1;
    case CampoCorso::Ore11: return ui->txt11Ore;
    case CampoCorso::C1: return ui->txt11C1;
    case CampoCorso::Spesa: return ui->txtSpesa1_10euro;
    case CampoCorso::SpesaNumAll: return ui->txtSpesa1_10NumAll;
    }
    // The switch has no default, so a compiler can point out a new CampoCorso left without a
    // control. This return covers a value outside the list.
    return ui->txtDenCorso;
}

// ---- Change test and navigation -------------------------------------------------------

bool Corsi::CorsoInvariato()
{
    // A new course has no stored row to be compared with, so it counts as changed and the exit
    // asks about saving it.
    if (InInserimento)
        return false;
    // The answers are fetched from the database only when the row itself is unchanged.
    return ValoriInvariati(LeggiValori(), rsQryCorsi()) && risposteInvariate();
}

bool Corsi::risposteInvariate()
{
    const QHash<qint64, bool> memorizzate = RisposteMemorizzate(ChiaveRigheCorso(ui->lblCorso->text()), Stato::ProvDomanda);
    // A question with no stored answer is taken as false: leaving its box unticked is no change,
    // ticking it is one. The first difference ends the loop.
    for (const Risposta& r : questionario_->risposte())
        if (r.valore != memorizzate.value(r.id, false))
            return false;
    return true;
}

bool Corsi::CountCorsi()
{
    return ::CountCorsi();
}

void Corsi::AggNavigazione()
{
    // The buttons follow the cursor's place in the recordset, so this must run when the cursor
    // already stands on the course to be shown.
    impostaNavigazione(CountCorsi() ? PosizioneCorso(rsQryCorsi()) : StatoNavigazione::Disabilitata);
}

void Corsi::impostaNavigazione(StatoNavigazione stato)
{
    switch (stato) {
    case StatoNavigazione::PrimoCorso: NavPrimoCorso(); break;
    case StatoNavigazione::UltimoCorso: NavUltimoCorso(); break;
    case StatoNavigazione::CorsoIntermedio: NavCorsoIntermedio(); break;
    case StatoNavigazione::Disabilitata: NavDisabilitata(); break;
    }
}

// ---- Moves between courses ------------------------------------------------------------

void Corsi::SpostaCorso(ModoSpostamento modo)
{
    // If the course cannot be stored, the user stays on it. When it can, storing has put the
    // cursor back on it, so the move starts from the course on display.
    if (!lasciaCorso())
        return;
    impostaNavigazione(SpostaCursore(rsQryCorsi(), modo));
    mostraCorsoRaggiunto();
}

// The destination is the code that the pick-list left in Stato::CorsoScelto.
void Corsi::SpostaCorsoScelto()
{
    if (!lasciaCorso())
        return;
    Stato::CorsoCorrente = Stato::CorsoScelto;
    Recordset& rs = rsQryCorsi();
    // The list is read again so that the search also meets courses added since it was last opened.
    rs.Requery();
    if (!TrovaCorso(rs, ChiaveCorsoCorrente(Stato::CorsoScelto))) {
        // Another workstation deleted it after the pick-list was read.
        mostraCorsiDellaSede();
        return;
    }
    AggNavigazione();
    mostraCorsoRaggiunto();
}

// The course is stored before its answers, whose rows need it: a course deleted
// elsewhere meets the question whether to store it again.
bool Corsi::lasciaCorso()
{
    // Nothing in a printed application can have changed, so the move needs no check and no store.
    if (Stato::DomandaStampataCorrente)
        return true;
    return aggiornaCorso();
}

void Corsi::mostraCorsoRaggiunto()
{
    // After the load, pending events are handled and the form repainted, so the new course is on
    // screen before the command ends.
    AggControl();
    QCoreApplication::processEvents();
    repaint();
}

// ---- Insert, save, delete -------------------------------------------------------------

void Corsi::cmdInserisci_Click()
{
    // The course on display is stored before its boxes are cleared; if that fails, the insertion
    // does not start.
    if (!NessunCorso && !lasciaCorso())
        return;
    InInserimento = true;
    // An empty list leaves the controls disabled, so they must be enabled before the user can type
    // the first course.
    AbilitaControlli(true);
    PulisciCorso();
    AbilitaPulsantiInserimento();
    NavDisabilitata();
    // The first page must be in front before the title box, which lies on it, can take the focus.
    ui->SSTab1->setCurrentIndex(0);
    ui->txtDenCorso->setFocus();
}

void Corsi::cmdSalva_Click()
{
    Puntatore::Clessidra();
    SalvaCorso();
    Puntatore::Normale();
}

namespace {

// A step of a course's deletion: a course already deleted at another workstation is
// reported and the deletion goes on; any other failure asks Retry or Cancel (the end
// of the program).
void passoEliminazione(const std::function<void()>& passo)
{
    EseguiConRiprova(
        [&passo] {
            try {
                passo();
            } catch (const ErroreVB& e) {
                // Other errors go on to EseguiConRiprova, which asks the user what to do.
                if (e.Number() != ErrNessunRecordCorrente)
                    throw;
                MsgBox(QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un altro "
                                      "operatore. "),
                       vbExclamation, QStringLiteral("Accesso concorrente"));
            }
        },
        QStringLiteral("cmdElimina_Click"));
}

} // namespace

void Corsi::cmdElimina_Click()
{
    if (MsgBox(QStringLiteral("Confermi cancellazione corso?"), vbInformation + vbYesNo, TitoloCorsi) != vbYes)
        return;
    Recordset& corsi = rsQryCorsi();
    ChiaveCorso daEliminare;
    std::optional<ChiaveCorso> vicino;
    passoEliminazione([&] { daEliminare = ChiaveRiga(corsi); });
    // The course to show afterwards is chosen while the doomed row still has its place in the
    // list; once it is deleted there would be no position to start from.
    passoEliminazione([&] { vicino = CorsoVicino(corsi, daEliminare); });
    // The last course is going, so the form is put in its empty state, with inserting as the one
    // change still offered.
    if (!vicino) {
        PulisciCorso();
        NessunCorso = true;
        AbilitaPulsantiVuoto();
        NavDisabilitata();
        AbilitaControlli(false);
    }
    passoEliminazione([&] {
        // Looking for the neighbour may have moved the cursor, so it is put back on the course to
        // delete.
        TrovaCorso(corsi, daEliminare);
        daEliminare.TLR = Stato::TLRCorrente;
        // No row deleted means that somebody else got there first. Raising the missing record
        // error sends this case through the same message as the others.
        if (!EliminaCorso(daEliminare))
            throw ErroreStandard(ErrNessunRecordCorrente);
    });
    passoEliminazione([&] { corsi.Requery(); });
    if (vicino) {
        bool trovato = false;
        passoEliminazione([&] { trovato = TrovaCorso(corsi, *vicino); });
        if (trovato) {
            AggControl();
            AggNavigazione();
        } else {
            // The neighbour went too, at another workstation.
            mostraCorsiDellaSede();
        }
    }
    // The same offer as at the first opening, made now that the last course is gone.
    if (NessunCorso && MsgBox(OffertaNuovoCorso, vbInformation + vbYesNo, TitoloCorsi) == vbYes)
        ui->cmdInserisci->click();
}

// ---- Duplication ----------------------------------------------------------------------

// The copy is checked before anything is written, and then stored whole in one
// transaction: a failure leaves no course, no copied row and no buffer row behind.
void Corsi::cmdDuplica_Click()
{
    // The source is checked and stored first, so the copy starts from what the user sees and not
    // from an older stored row.
    if (!NessunCorso && !lasciaCorso())
        return;
    Puntatore::Clessidra();
    QCoreApplication::processEvents();
    // The source code must be taken before the label is blanked, since DuplicaCorso needs it to
    // find the rows to copy.
    const QString sorgente = ui->lblCorso->text();
    // From here the form counts as holding a new course, though the boxes keep the source's
    // values. The checks that follow therefore judge the copy.
    InInserimento = true;
    ui->lblCorso->setText(CodiceVuoto);
    Stato::CorsoCorrente.clear();
    AbilitaPulsantiInserimento();
    NavDisabilitata();
    ui->SSTab1->setCurrentIndex(0);

    QString nuovo;
    // The next free code is tested before any write, so a full seat ends in the plain refusal
    // below.
    if (VerifCorso() && CodiceCorsoAmmesso(ProgrCorso())) {
        Puntatore::Clessidra();
        QCoreApplication::processEvents();
        try {
            nuovo = DuplicaCorso(ValoriColonne(LeggiValori(), ChiaveCorsoCorrente(QString())), sorgente,
                                 Stato::ProvDomanda, questionario_->risposte());
        } catch (const ErroreVB& e) {
            MsgBox(TestoErrore(e) + "\n\n" + "durante la duplicazione del corso",
                   vbCritical, QStringLiteral("cmdDuplica_Click - Duplicazione Corso"));
            // The form is in insert mode with its source no longer named, so after a failed copy
            // it closes instead of going on.
            chiudi();
            return;
        }
    }
    if (nuovo.isEmpty()) {
        MsgBox(QStringLiteral("Corso non duplicato!"), vbCritical, QStringLiteral("Duplicazione Corso"));
        Puntatore::Normale();
        // The form stays in insert mode with the copied values in its boxes, so the user can
        // correct them and save them as a new course.
        return;
    }
    mostraCopia(nuovo);
}

void Corsi::mostraCopia(const QString& codice)
{
    NessunCorso = false;
    tornaAlCorso(codice);
    // Must be false before SalvaCorso below: the copy already has its row, and a save in insert
    // mode would add another one.
    InInserimento = false;
    AggControl();
    AbilitaPulsanti();
    AggNavigazione();
    Puntatore::Clessidra();
    // The copy passes once more through the checks and an ordinary update, and the confirmation
    // appears only if both succeed.
    const bool salvato = SalvaCorso();
    Puntatore::Normale();
    if (salvato)
        MsgBox(QStringLiteral("Verifiche OK.\r\nCorso duplicato"), vbInformation, QStringLiteral("Duplica Corso"));
    // isHidden tells whether the box itself was hidden, even when its page is not in front; a
    // visibility test would mix up the two.
    if (!ui->txtDenCorso->isHidden())
        ui->txtDenCorso->setFocus();
    else
        ui->cmbQualifica->setFocus();
    Puntatore::Normale();
}

// ---- Draft print ------------------------------------------------------------------------

// The printing validates and stores the course itself, then reopens the list in the
// form's order and shows the course again.
void Corsi::cmdStampa_Click()
{
    // The printing receives the form's steps as functions and calls them when it needs them, so
    // the course code is read from the label at that time and not now.
    StampaBozzaCorsoForm({[this] { return VerifCorso(); }, [this] { return AggQuery(); },
                          [this] { mostraCorsoStampato(); }, [this] { return ui->lblCorso->text(); }, OrdineCorsi});
}

// The answers were not stored with the course: the boxes keep what the user ticked. A
// course deleted at another workstation while it was printed is not there to show.
void Corsi::mostraCorsoStampato()
{
    if (rsQryCorsi().Eof()) {
        mostraCorsiDellaSede();
        return;
    }
    mostraRigaCorso();
}

void Corsi::cmdVai_Click()
{
    Puntatore::Clessidra();
    const QString mostrato = rsQryCorsi().Value(QStringLiteral("Corso")).toString();
    // Setting the choice to the course shown makes an unchanged value mean that the user picked
    // nothing new, and no store or reload takes place.
    Stato::CorsoScelto = mostrato;
    {
        // The inner block destroys the pick-list before the form starts to move to another course.
        EleCorsi elenco(this);
        elenco.exec();
    }
    if (Stato::CorsoScelto == mostrato)
        return;
    Puntatore::Clessidra();
    SpostaCorsoScelto();
    Puntatore::Normale();
}

// ---- Bars and controls ----------------------------------------------------------------

void Corsi::impostaComandi(bool inserisci, bool salva, bool altri)
{
    // Insert and save have a switch each, while duplicate, delete and print share one because all
    // three need a stored course. Help and exit stay enabled in every state.
    impostaPulsante(ui->cmdInserisci, inserisci, Immagini::imgNuovo, Immagini::imgNuovoD);
    impostaPulsante(ui->cmdAiuto, true, Immagini::imgHelp, Immagini::imgHelp);
    impostaPulsante(ui->cmdEsci, true, Immagini::imgExit, Immagini::imgExit);
    impostaPulsante(ui->cmdDuplica, altri, Immagini::imgDuplica, Immagini::imgDuplicaD);
    impostaPulsante(ui->cmdElimina, altri, Immagini::imgCance, Immagini::imgCanceD);
    impostaPulsante(ui->cmdSalva, salva, Immagini::imgSalva, Immagini::imgSalvaD);
    impostaPulsante(ui->cmdStampa, altri, Immagini::imgStampa, Immagini::imgStampaD);
}

void Corsi::AbilitaPulsanti()
{
    impostaComandi(true, true, true);
}

void Corsi::AbilitaPulsantiVuoto()
{
    // With no course there is nothing to save, copy, delete or print.
    impostaComandi(true, false, false);
}

void Corsi::AbilitaPulsantiInserimento()
{
    // While a new course is being typed it can be saved or abandoned through the exit, but no
    // second insertion can start.
    impostaComandi(false, true, false);
}

void Corsi::AbilitaPulsantiDefinitivo()
{
    impostaComandi(false, false, false);
    // Printing is the one command a printed application keeps, provided there is a course. The
    // line comes second because the call above has just disabled the button, and it relies on
    // NessunCorso being up to date.
    impostaPulsante(ui->cmdStampa, !NessunCorso, Immagini::imgStampa, Immagini::imgStampaD);
}

// The pick-list has its own switch because it stays useful at both ends of the list, where one
// direction is off.
void Corsi::impostaNavigazione(bool indietro, bool avanti, bool vai)
{
    impostaPulsante(ui->cmdFirst, indietro, Immagini::imgPrimo, Immagini::imgPrimoD);
    impostaPulsante(ui->cmdPrevious, indietro, Immagini::imgDietro, Immagini::imgDietroD);
    impostaPulsante(ui->cmdNext, avanti, Immagini::imgAvanti, Immagini::imgAvantiD);
    impostaPulsante(ui->cmdLast, avanti, Immagini::imgUltimo, Immagini::imgUltimoD);
    impostaPulsante(ui->cmdVai, vai, Immagini::imgVai, Immagini::imgVaiD);
}

void Corsi::NavPrimoCorso()
{
    impostaNavigazione(false, true, true);
}

void Corsi::NavUltimoCorso()
{
    impostaNavigazione(true, false, true);
}

void Corsi::NavCorsoIntermedio()
{
    impostaNavigazione(true, true, true);
}

void Corsi::NavDisabilitata()
{
    impostaNavigazione(false, false, false);
}

void Corsi::AbilitaControlli(bool abilita)
{
    Ui::Corsi& u = *ui;
    // The presence box is missing from this list on purpose of the rule applied below, which
    // decides its state.
    const QList<QWidget*> controlli = {
        u.chkIF_1, u.cmbQualifica, u.txtDenCorso, u.cmbDest, u.cmbScol, u.cmbSetto, u.cmbCompa,
        u.cmbCert, u.cmbArea, u.cmbSottoArea, u.cmbFinalita, u.chkGINO, u.chkGISI, u.chkSLNO, u.chkSLSI,
        u.txtNumAll, u.txtDurataOre, u.txtDurataOreFaD, u.txt11A1, u.txt11Ore, u.txt11C1, u.txtSpesa1_10euro,
        u.txtSpesa1_10NumAll};
    for (QWidget* c : controlli)
        c->setEnabled(abilita);
    // The presence box goes with the constraint's tick, however that was last written.
    regole_->AbilitaPresenza();
    // The questionnaire's answers are data of the course like the rest.
    for (QCheckBox* risposta : questionario_->caselle())
        risposta->setEnabled(abilita);
    // The classification stays disabled even when the rest of the form can be edited.
    for (QComboBox* classificazione : {u.cmbAsse, u.cmbMisura, u.cmbAzione})
        classificazione->setEnabled(false);
    caratteristiche_->abilita(abilita);
    // The text page is also told whether the application is printed, so it can treat that case
    // apart from a form that is just empty.
    testi_->abilita(abilita, Stato::DomandaStampataCorrente);
    righe_->abilita(abilita);
}

// Handlers and checks come through this wrapper, so the values count as written by the program.
// mostraRigaCorso calls the estimate directly, because its steps are already wrapped in the same
// way.
void Corsi::ImpostaParametroA()
{
    eventi_.scrivi([this] { preventivo_->ImpostaParametroA(); });
}

void Corsi::Tot_1_10()
{
    eventi_.scrivi([this] { preventivo_->Tot_1_10(); });
}

// Takes one snapshot of the form, with numbers still as typed text. The checks, the change test
// and the store all work on it, so they judge the same values. It writes nothing to the form.
ValoriCorso Corsi::LeggiValori() const
{
    const Ui::Corsi& u = *ui;
    ValoriCorso v;
    v.IF_1 = u.chkIF_1->isChecked();
    v.Presenza = u.txtPresenza->text();
    v.DenCorso = u.txtDenCorso->text();
    v.Asse = u.cmbAsse->currentText();
    v.Misura = u.cmbMisura->currentText();
    v.Azione = u.cmbAzione->currentText();
    v.Dest = u.cmbDest->currentText();
    v.Scol = u.cmbScol->currentText();
    v.Area = u.cmbArea->currentText();
    v.SottoArea = u.cmbSottoArea->currentText();
    v.Finalita = u.cmbFinalita->currentText();
    v.Cert = u.cmbCert->currentText();
    v.DurataOre = u.txtDurataOre->text();
    v.DurataOreFaD = u.txtDurataOreFaD->text();
    v.NumAll = u.txtNumAll->text();
    v.GISI = u.chkGISI->isChecked();
    v.GINO = u.chkGINO->isChecked();
    v.SLSI = u.chkSLSI->isChecked();
    v.SLNO = u.chkSLNO->isChecked();
    v.A1 = u.txt11A1->text();
    v.Ore11 = u.txt11Ore->text();
    v.C1 = u.txt11C1->text();
    // The totals are read from labels that the form computes, so they must be current. VerifCorso
    // writes Parametro A before reading them for its last rules.
    v.Tot11 = u.lbl11Tot->text();
    v.Spesa = u.txtSpesa1_10euro->text();
    v.SpesaNumAll = u.txtSpesa1_10NumAll->text();
    v.TotSpesa = u.lblSpesa1_10Tot->text();
    v.Tot = u.lblTot->text();
    v.POC = caratteristiche_->priorita();
    // The long texts belong to their own page, which fills its part of the same structure.
    testi_->leggi(v);
    return v;
}
