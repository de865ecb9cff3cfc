#include "EseguiEvento.h"
#include "Eventi.h"
#include "Main.h"
#include "Puntatore.h"
#include "ui_Main.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "Collegamenti.h"
#include "CopiaDiRiserva.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "DomandaCorrente.h"
#include "EvidenziaLabel.h"
#include "General.h"
#include "Immagini.h"
#include "MDI_Main.h"
#include "MsgBox.h"
#include "frmBackup.h"
#include "frmOpzioni.h"
#include "OpzioniMenu.h"
#include "PannelliSovrapposti.h"
#include "Programma.h"
#include "RigaComando.h"
#include "Seldoma.h"
#include "VersioneProgramma.h"
#include "Stato.h"
#include "TestoNelRecord.h"
#include "clsFileINI.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QScopedValueRollback>
#include <QTime>
#include <QTimer>

namespace {

constexpr int ContestoAiuto = 20000;
constexpr int LunghezzaMassimaNome = 24;   // a longer operator name is cut in the header
constexpr int TentativiAccessoDati = 3;    // reopenings of the connection before the safety stop
const QString TitoloNonDisponibile = QStringLiteral("Funzione non disponibile");
const QString Server = QStringLiteral("SERVER");
const QString Client = QStringLiteral("CLIENT");

// Not owned by a static object: a window must not outlive the application object.
Main*& istanza()
{
    static Main* m = nullptr;
    return m;
}

// The command's recordset, closed first when open, opened on the rows that pass the
// filter (all rows with an empty filter).
Recordset& apriFiltrato(const QString& comando, const QString& filtro = QString(),
                        const QVariantList& parametri = {})
{
    Recordset& rs = DE().rs(comando);
    if (rs.aperto())
        rs.Close();
    rs.setFilter(filtro, parametri);
    rs.Open();
    return rs;
}

qint64 contaRighe(const QString& comando, const QString& filtro = QString(), const QVariantList& parametri = {})
{
    Recordset& rs = apriFiltrato(comando, filtro, parametri);
    const qint64 righe = rs.RecordCount();
    rs.Close();
    return righe;
}

// The operator of the current application, as the values of "GrupOpe = ? AND Operatore = ?".
QVariantList operatoreCorrente()
{
    return {Stato::GrupOpeDomanda, Stato::OperatoreDomanda.trimmed().toLongLong()};
}

void avvisoGate()
{
    MsgBox(QStringLiteral("Selezionare prima la DOMANDA da compilare (Inserisci/Seleziona Domanda)"), vbExclamation,
           TitoloNonDisponibile);
}

} // namespace

Main::Main(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Main>())
{
    ui->setupUi(this);
    new PannelliSovrapposti(*this, *ui->StBar, {ui->panel_Attesa, ui->pnlAttesa});
    impostaAspetto();
    impostaPulsanti();
    impostaAiuti();
    AiutoConF1(*this, ContestoAiuto);
    InstallaMenu(*this);
}

Main::~Main()
{
    RitiraMenu(*this);
}

// The menu's buttons, the wait panel's included.
QList<QAbstractButton*> Main::pulsanti() const
{
    return {ui->cmdSelDoma, ui->cmdOpe,    ui->cmdSoggPromotori, ui->cmdPianoArea,   ui->cmdCorsi,
            ui->cmdAllega,  ui->cmdStBozza, ui->cmdInvia1,       ui->cmdAggInst,     ui->cmdBackup,
            ui->cmdOpzioni, ui->cmdMailHelp, ui->cmdHelp,        ui->cmdProvaStampa, ui->cmdEsci,
            ui->cmdAnnullaAgg};
}

// The caption label beside each button (Label17, beside cmdProvaStampa, runs nothing).
QList<QLabel*> Main::didascalie() const
{
    return {ui->Label8,  ui->Label9,  ui->Label10, ui->Label1,  ui->Label11, ui->Label18, ui->Label12, ui->Label13,
            ui->lblAggiorna, ui->Label16, ui->Label21, ui->Label20, ui->Label14, ui->Label17, ui->Label15};
}

// The caption labels in the menu's normal look; the status bar's three panels, the
// first with the maker's mark and name.
void Main::impostaAspetto()
{
    for (QLabel* etichetta : didascalie())
        AspettoNormale(*etichetta);
    QFont titolo = ui->Label4->font();
    titolo.setPointSize(16);
    titolo.setBold(true);
    ui->Label4->setFont(titolo);

    for (int i = 0; i < int(pannelliStato_.size()); ++i) {
        pannelliStato_[i] = new QLabel(ui->StBar);
        pannelliStato_[i]->setObjectName(QStringLiteral("StBarPannello%1").arg(i + 1));
    }
    pannelliStato_[0]->setPixmap(Immagini::imgMarchio());
    auto* produttore = new QLabel(QStringLiteral("K.V.R. Valdessa"), ui->StBar);
    produttore->setObjectName(QStringLiteral("StBarProduttore"));
    ui->StBar->addWidget(pannelliStato_[0]);
    ui->StBar->addWidget(produttore);
    ui->StBar->addWidget(pannelliStato_[1], 1);
    ui->StBar->addPermanentWidget(pannelliStato_[2]);
    ui->StBar->setSizeGripEnabled(false);
}

// The buttons' design pictures and their clicks.
void Main::impostaPulsanti()
{
    ui->cmdSelDoma->setIcon(QIcon(Immagini::imgSelDoma()));
    ui->cmdAllega->setIcon(QIcon(Immagini::imgAllega()));
    ui->cmdOpzioni->setIcon(QIcon(Immagini::imgOpzioni()));
    ui->cmdMailHelp->setIcon(QIcon(Immagini::imgMailHelp()));
    ui->cmdProvaStampa->setIcon(QIcon(Immagini::imgProvaStampa()));

    collega(ui->cmdSelDoma, &Main::cmdSelDoma_Click);
    collega(ui->cmdOpe, &Main::cmdOpe_Click);
    collega(ui->cmdSoggPromotori, &Main::cmdSoggPromotori_Click);
    collega(ui->cmdPianoArea, &Main::cmdPianoArea_Click);
    collega(ui->cmdCorsi, &Main::cmdCorsi_Click);
    collega(ui->cmdAllega, &Main::cmdAllega_Click);
    collega(ui->cmdStBozza, &Main::cmdStBozza_Click);
    collega(ui->cmdInvia1, &Main::cmdInvia1_Click);
    collega(ui->cmdAggInst, &Main::cmdAggInst_Click);
    collega(ui->cmdBackup, &Main::cmdBackup_Click);
    collega(ui->cmdOpzioni, &Main::cmdOpzioni_Click);
    collega(ui->cmdMailHelp, &Main::cmdMailHelp_Click);
    collega(ui->cmdHelp, &Main::cmdHelp_Click);
    collega(ui->cmdProvaStampa, &Main::cmdProvaStampa_Click);
    collega(ui->cmdEsci, &Main::cmdEsci_Click);
    collega(ui->cmdAnnullaAgg, &Main::cmdAnnullaAgg_Click);
}

// The hover help with the label clicks, the clock and the calendar's arrow.
void Main::impostaAiuti()
{
    new AiutoPassaggio(*this, *ui, *PannelloStato(2));
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &Main::Timer_Timer);
    AlClic(*ui->lblCalendario, [this] { lblCalendario_Click(); });
}

void Main::collega(QAbstractButton* pulsante, void (Main::*gestore)())
{
    connect(pulsante, &QAbstractButton::clicked, this,
            [this, gestore] { EseguiEvento([&] { (this->*gestore)(); }); });
}

QWidget* Main::Finestra()
{
    return this;
}

QString Main::Didascalia() const
{
    return windowTitle();
}

void Main::MostraAttesaAggiornamento(bool mostra)
{
    ui->pnlAttesa->setVisible(mostra);
}

void Main::DidascaliaAttesaAggiornamento(const QString& testo)
{
    ui->lblAttesaAggiorna->setText(testo);
}

void Main::MostraContatore(const QString& testo)
{
    ui->LblCont->setText(testo);
    Ridisegna(*ui->LblCont);
}

void Main::AzzeraContatore()
{
    ui->LblCont->clear();
}

void Main::MostraControllo(int passi)
{
    ui->PB1->setRange(1, passi);
    ui->PB1->setValue(1);
    ui->panel_Attesa->show();
    ui->PB1->show();
}

void Main::AvanzaControllo()
{
    ui->PB1->setValue(ui->PB1->value() + 1);
}

void Main::NascondiControllo()
{
    ui->panel_Attesa->hide();
    ui->PB1->hide();
}

QLabel* Main::PannelloStato(int numero) const
{
    return pannelliStato_.at(numero - 1);
}

void Main::Form_Load()
{
    ui->PB1->hide();
    ui->panel_Attesa->show();
    Puntatore::Clessidra();
    QDir::setCurrent(Stato::CartellaProgramma);
    primaAttivazione_ = true;
    Immagini::ApplicaSfondo(*this);
    Timer_Timer();
    timer_->start();
    setWindowTitle(QStringLiteral("Corvalde ZELTARO 2018 - (QZ41VMK) - Ver. ") + VersioneProgramma());
    for (QLabel* l : {ui->lblGrOpe, ui->lblCodOpe, ui->lblDenOpe, ui->lblDenProv})
        l->clear();
    ui->calendario->setSelectedDate(QDate::currentDate());
    mostraCalendario(false);
    MostraCollegamenti(*this, *ui->layoutCollegamenti);

    ui->cmdOpe->setIcon(QIcon(Immagini::imgOperator()));
    ui->cmdSoggPromotori->setIcon(QIcon(Immagini::imgComponen()));
    ui->cmdPianoArea->setIcon(QIcon(Immagini::ImgSedeLeg()));
    ui->cmdCorsi->setIcon(QIcon(Immagini::imgCorsi()));
    ui->cmdStBozza->setIcon(QIcon(Immagini::imgStBozza()));
    ui->cmdInvia1->setIcon(QIcon(Immagini::imgMail()));
    ui->cmdBackup->setIcon(QIcon(Immagini::imgBackup()));
    ui->cmdHelp->setIcon(QIcon(Immagini::imgHelp()));
    ui->cmdEsci->setIcon(QIcon(Immagini::imgExit()));
    OpzioniMenu::CaricaOpzioniMenu();
    impostaRuolo();
}

// The workstation's role, [Installazione] Versione, compared exactly: the caption tells
// it to the registry update, which runs only on a SERVER.
void Main::impostaRuolo()
{
    FileINI().setSezione(QStringLiteral("Installazione"));
    Stato::VersioneInstallazione = FileINI().Leggi(QStringLiteral("Versione"), QString());
    if (Stato::VersioneInstallazione == Server) {
        setWindowTitle(windowTitle() + QStringLiteral(" ***SERVER***"));
        abilitaAggiorna(true);
    } else if (Stato::VersioneInstallazione == Client) {
        setWindowTitle(windowTitle() + QStringLiteral(" ___CLIENT___"));
        abilitaAggiorna(false);
        ui->lblAggiorna->hide();
    } else {
        MsgBox(QStringLiteral("Le impostazioni del file QZ41VMK.INI riguardo la versione\n"
                              "Non sono valide. Contattare l'assistenza tecnica."),
               vbCritical, QStringLiteral("Errore nel file ini"));
        CorsiDB().Close();
        Programma::Fine();
    }
}

// The update button and its label: enabled with its picture, or disabled with the
// greyed one. A disabled label stays where it is; the CLIENT hides it.
void Main::abilitaAggiorna(bool abilitato)
{
    ui->cmdAggInst->setEnabled(abilitato);
    ui->cmdAggInst->setIcon(QIcon(abilitato ? Immagini::imgAggiorna() : Immagini::imgAggiornaD()));
    ui->lblAggiorna->setEnabled(abilitato);
    if (abilitato)
        ui->lblAggiorna->show();
}

void Main::Timer_Timer()
{
    PannelloStato(3)->setText(QTime::currentTime().toString(QStringLiteral("hh:mm")));
}

void Main::lblCalendario_Click()
{
    mostraCalendario(ui->calendario->isHidden());
}

void Main::mostraCalendario(bool mostra)
{
    ui->calendario->setVisible(mostra);
    ui->lblCalendario->setText(mostra ? QStringLiteral("↑") : QStringLiteral("↓"));
    ui->lblCalendario->setToolTip(mostra ? QStringLiteral("Nascondi calendario") : QStringLiteral("Mostra calendario"));
}

bool Main::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        EseguiEvento([this] { Form_Activate(); });
    return QWidget::event(e);
}

void Main::closeEvent(QCloseEvent* e)
{
    e->ignore();
    EseguiEvento([this] { Form_Unload(); });
}

void Main::Form_Activate()
{
    if (attivazioneInCorso_)
        return;
    const QScopedValueRollback<bool> inCorso(attivazioneInCorso_, true);
    repaint();
    LasciaScorrereEventi();
    if (primaAttivazione_)
        PrimaAttivazioneMenu();
    AggiornaIntestazione();
    Stato::InstallazioneInCorso = false;
    AggiornaPulsanteAggiorna();
}

void Main::PrimaAttivazioneMenu()
{
    disabilitaCornice();
    if (Stato::InstallazioneAppenaEseguita) {
        Puntatore::Normale();
        ui->panel_Attesa->hide();
        // The window system may make the menu the active window only later.
        MostraAiuto(ContestoAiuto, this);
    }
    ScegliDomandaIniziale();
    impostaCursoreMenu();
    primaAttivazione_ = false;
}

// The frame stays disabled for the rest of the run: the menu is the program's window.
void Main::disabilitaCornice()
{
    if (MDI_MainCaricato())
        FormMDI_Main().setEnabled(false);
}

// The selector is forced unless the database holds at most one application and one is
// current; it ends with a current application or with the end of the program.
void Main::ScegliDomandaIniziale()
{
    do {
        Puntatore::Clessidra();
        LasciaScorrereEventi();
        const qint64 domande = contaRighe(QStringLiteral("Domande"));
        if (domande > 1 || Stato::NumDomaCorrente == 0) {
            Puntatore::Normale();
            ui->panel_Attesa->hide();
            cmdSelDoma_Click();
        }
        Puntatore::Normale();
        ui->panel_Attesa->hide();
    } while (Stato::NumDomaCorrente == 0);
}

// The buttons and their caption labels, not the titles.
void Main::impostaCursoreMenu()
{
    for (QAbstractButton* pulsante : pulsanti())
        pulsante->setCursor(Immagini::ImgMouse());
    for (QLabel* etichetta : didascalie())
        etichetta->setCursor(Immagini::ImgMouse());
}

void Main::AggiornaIntestazione()
{
    ui->lblGrOpe->setText(Stato::GrupOpeDomanda);
    ui->lblCodOpe->setText(QString::number(Stato::OperatoreDomanda.trimmed().toLongLong()));
    const QString nome = SuUnaRiga(Stato::DenominazioneOPDomanda);
    if (nome.size() <= LunghezzaMassimaNome) {
        ui->lblDenOpe->setText(QStringLiteral("-  ") + nome);
        ui->lblDenOpe->setToolTip(QString());
    } else {
        ui->lblDenOpe->setText(QStringLiteral("-  ") + nome.left(LunghezzaMassimaNome) + QStringLiteral("..."));
        ui->lblDenOpe->setToolTip(nome);
    }
    ui->lblDenProv->setText(Stato::DesProvDomanda);
    ui->LblNumDoma->setText(QString::number(Stato::NumDomaCorrente));
}

// On a SERVER the update is offered while the application is not printed in final
// form; a CLIENT keeps the state set at load.
void Main::AggiornaPulsanteAggiorna()
{
    if (Stato::VersioneInstallazione == Server)
        abilitaAggiorna(!Stato::DomandaStampataCorrente);
}

// The gate of the application-bound buttons.
bool Main::cancello()
{
    if (Stato::NumDomaCorrente != 0)
        return true;
    avvisoGate();
    return false;
}

void Main::apriFinestra(PulsanteMenu pulsante)
{
    if (ApriFinestraMenu(pulsante))
        return;
    ui->panel_Attesa->hide();
    FunzioneNonDisponibile();
}

void Main::cmdSelDoma_Click()
{
    Puntatore::Clessidra();
    {
        Seldoma selettore(this);
        selettore.exec();
    }
    if (Stato::NumDomaCorrente == 0)
        cmdEsci_Click();
}

void Main::cmdOpe_Click()
{
    if (!cancello())
        return;
    Puntatore::Clessidra();
    LasciaScorrereEventi();
    apriFinestra(PulsanteMenu::cmdOpe);
}

// A failure to read the registry of promoting subjects reopens the connection as at
// start-up and tries again, a few times at most; then the safety stop ends the program.
void Main::cmdSoggPromotori_Click()
{
    Puntatore::Normale();
    if (!cancello())
        return;
    const QString comando = QStringLiteral("PromotoriSostenitori_Oper");
    qint64 soggetti = 0;
    for (int tentativo = 1;; ++tentativo) {
        try {
            soggetti = contaRighe(comando);
            break;
        } catch (const ErroreVB& e) {
            MsgDebug(e.Description());
            if (!RigaComando::Debug()) {
                CorsiDB().Close();
                ApriDB();
            }
            if (tentativo >= TentativiAccessoDati || DE().rs(comando).aperto()) {
                MsgBox(QStringLiteral("Si è verificato un errore nell'accesso ai dati. Per garantire il corretto "
                                      "funzionamento dell'applicativo si rende necessario riavviarlo."),
                       vbCritical, QStringLiteral("Arresto di sicurezza."));
                Programma::Fine();
            }
        }
    }
    if (soggetti == 0) {
        MsgBox(QStringLiteral("Nessun Soggetto Promotore/Sostenitore presente. Scaricare uno o più Soggetti tramite "
                              "l'apposita funziona di aggiornamento Base Dati."),
               vbCritical, QStringLiteral("Attenzione!"));
        return;
    }
    apriFinestra(PulsanteMenu::cmdSoggPromotori);
}

void Main::cmdPianoArea_Click()
{
    if (cancello())
        apriFinestra(PulsanteMenu::cmdPianoArea);
}

// The courses need the province's spending range and the plan's name (section 2).
void Main::cmdCorsi_Click()
{
    if (!cancello())
        return;
    qint64 parametri = 0;
    EseguiConRiprova([&] { parametri = contaRighe(QStringLiteral("ParamTLR"), QStringLiteral("SIGPROV = ?"), {Stato::ProvCodice}); });
    if (parametri == 0) {
        MsgBox("Per la provincia di '" + RecuperaDesProv(Stato::ProvDomanda)
                   + "' non sono attualmente presenti i parametri attinenti questa direttiva.\n"
                     "Effettuare l'aggiornamento della base dati.\n"
                     "Se anche dopo l'aggiornamento detti parametri non fossero presenti, contattare il proprio "
                     "referente provinciale.",
               vbCritical, TitoloNonDisponibile);
        return;
    }
    bool pianoCompilato = false;
    EseguiConRiprova([&] {
        Recordset& rs = apriFiltrato(QStringLiteral("Domande"), QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente});
        pianoCompilato = !rs.Eof() && !NonNull_Str(rs.Value(QStringLiteral("DenomVKR"))).isEmpty();
        rs.Close();
    });
    if (!pianoCompilato) {
        MsgBox(QStringLiteral("Prima di procedere all'inserimento dei corsi è necessario compilare la Sezione 2 - "
                              "Zeltaro"),
               vbCritical, TitoloNonDisponibile);
        return;
    }
    Stato::TLRCorrente = QStringLiteral("0001");
    Stato::TLRSelezionato = QStringLiteral("0001");
    Stato::FormChiamante = QStringLiteral("Main");
    apriFinestra(PulsanteMenu::cmdCorsi);
}

void Main::cmdAllega_Click()
{
    Puntatore::Normale();
    if (!cancello())
        return;
    ui->PB1->hide();
    ui->panel_Attesa->show();
    Puntatore::Clessidra();
    LasciaScorrereEventi();
    apriFinestra(PulsanteMenu::cmdAllega);
}

void Main::cmdStBozza_Click()
{
    if (!cancello())
        return;
    Stato::TitoloStampa = QStringLiteral("Stampa Bozza");
    const qint64 sedi = contaRighe(QStringLiteral("QryCompo"),
                                   QStringLiteral("GrupOpe = ? AND Operatore = ? AND TipoCompo = 'SL'"),
                                   operatoreCorrente());
    if (sedi == 0) {
        MsgBox(QStringLiteral("Sede Legale del Soggetto Attuatore non trovata! Impossibile stampare la bozza della "
                              "domanda."),
               vbCritical, QStringLiteral("Stampa Bozza"));
        return;
    }
    if (ControllaDomanda())
        apriFinestra(PulsanteMenu::cmdStBozza);
}

void Main::cmdInvia1_Click()
{
    if (!cancello())
        return;
    qint64 corsi = 0;
    EseguiConRiprova([&] { corsi = contaRighe(QStringLiteral("CorsiProp"), QStringLiteral("NumDoma = ?"), {Stato::NumDomaCorrente}); });
    if (corsi == 0) {
        MsgBox(QStringLiteral("Nessun corso sulla domanda selezionata: impossibile stampare e inviare la domanda!"),
               vbCritical, QStringLiteral("Invio domanda"));
        return;
    }
    if (ControllaDomanda())
        apriFinestra(PulsanteMenu::cmdInvia1);
}

// The registry update applies the gate itself; without it the menu does.
void Main::cmdAggInst_Click()
{
    if (HaFinestraMenu(PulsanteMenu::cmdAggInst) || cancello())
        apriFinestra(PulsanteMenu::cmdAggInst);
}

void Main::cmdBackup_Click()
{
    auto* finestra = new frmBackup(this);
    connect(finestra, &frmBackup::baseDatiRecuperata, this, [this] { EseguiEvento([this] { DomandaDopoRecupero(); }); },
            Qt::QueuedConnection);
    finestra->show();
}

// The restored database may not hold the application that was current: it is chosen
// again as at start-up, the selector opening when none can be.
void Main::DomandaDopoRecupero()
{
    LeggiVarINI();
    if (Stato::NumDomaCorrente == 0)
        cmdSelDoma_Click();
    AggiornaIntestazione();
    AggiornaPulsanteAggiorna();
}

void Main::cmdOpzioni_Click()
{
    frmOpzioni opzioni(this);
    opzioni.exec();
    AspettoNormale(*ui->Label21);
}

void Main::cmdMailHelp_Click()
{
    MsgBox(QStringLiteral("Verrà ora precompilata una mail da inviare all'assistenza K.V.R.\n"
                          "E' opportuno indicare il numero di telefono, la persona di riferimento e il tipo di "
                          "problema riscontrato"),
           vbInformation);
    apriFinestra(PulsanteMenu::cmdMailHelp);
}

void Main::cmdHelp_Click()
{
    MostraAiuto(ContestoAiuto);
}

void Main::cmdProvaStampa_Click()
{
    apriFinestra(PulsanteMenu::cmdProvaStampa);
}

void Main::cmdEsci_Click()
{
    Form_Unload();
}

// Cancels the registry update's transfer (when the update is there to cancel it).
void Main::cmdAnnullaAgg_Click()
{
    ApriFinestraMenu(PulsanteMenu::cmdAnnullaAgg);
    ui->pnlAttesa->hide();
}

// Any unload of the menu ends the program: the connection is closed, the hook runs
// (the rotating copies of the database), then the program ends.
void Main::Form_Unload()
{
    if (CorsiDB().aperta())
        CorsiDB().Close();
    CopiaDiRiserva();
    Programma::Fine();
}

Main& FormMain()
{
    if (!istanza()) {
        auto nuovo = std::make_unique<Main>();
        nuovo->Form_Load();
        istanza() = nuovo.release();
    }
    return *istanza();
}

bool MainCaricato()
{
    return istanza() != nullptr;
}

// A window manager may decline to activate the menu; its first activation then still
// runs from the event loop.
void MostraMain()
{
    Main& menu = FormMain();
    menu.show();
    menu.raise();
    menu.activateWindow();
    QTimer::singleShot(0, &menu, [&menu] {
        if (menu.PrimaAttivazione())
            EseguiEvento([&menu] { menu.Form_Activate(); });
    });
}

void ScaricaMain()
{
    delete std::exchange(istanza(), nullptr);
}
