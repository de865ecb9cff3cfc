// The help among the program's own windows as the user sees them on a screen of
// 1366x768, or of 1024x768, with a window manager (an X server of the test's own,
// tests/SuServerX.sh), each opened as the program opens it, from its menu (the help
// desk's beside it), from one of its sections or at start-up: F1 there opens the help
// where it hides neither the window, where the screen has room, nor its field with the
// keys, nor its commands (a button with its label) where the screen leaves room. Once
// the window closes the window beneath has the keys, and the help stands beside it as
// F1 there places it, the text at the top of its page staying there; with no window of
// the program beneath it hides. Beside the menu the help is an ordinary window, which a
// click into the menu covers, a click on it or F1 brings forward, and a box stands over;
// a box over a section stands over the help, which stays above the section and the
// windows beneath it while the box is open and once it closes.
// The keys and clicks are the user's, through the X server. The window manager does
// what it is asked a little later, much later on a busy machine: every look at what it
// shows waits, for a bounded time, until it shows it.
#include "Aiuto.h"
#ifndef QZ_SENZA_ASSISTENZA
#include "Browser.h"
#endif
#include "Ambiente.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "DomandaDaTrasmettere.h"
#include "FinestraGuida.h"
#include "FinestraModale.h"
#include "FinestreMenu.h"
#include "FinestreProgramma.h"
#include "FixtureCorsi.h"
#include "Frm_Impostazioni.h"
#include "FrmnReg.h"
#include "GuidaSopra.h"
#include "GuidaSulloSchermo.h"
#include "Invia.h"
#include "Main.h"
#include "MsgBox.h"
#include "Operator.h"
#include "SchermoX.h"
#include "SelComp.h"
#include "ServiziRegione.h"
#include "ServizioAggiornaDB.h"
#include "SoggettiProva.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "Trasmis.h"
#include "VisLog.h"
#include "clsFileINI.h"
#include "frmConferma.h"
#include "frmFlagAgg.h"
#include "frmOpzioni.h"
#include "frmServerClient.h"
#include "frmSoggettiPromotori.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

// How one of the program's windows opens over the menu: through the menu's buttons, or
// run modally over it as its caller runs it.
using Apertura = std::function<void(Main&)>;
Q_DECLARE_METATYPE(Apertura)

namespace {

void premi(const QWidget& finestra, const char* pulsante)
{
    finestra.findChild<QAbstractButton*>(QString::fromLatin1(pulsante))->click();
}

Apertura pulsanteDelMenu(const char* pulsante)
{
    return [pulsante](Main& menu) { premi(menu, pulsante); };
}

// The button `pulsante` of the modal window of class T, once it opens over the menu
// and the menu's button `dalMenu` has been pressed; `poi` closes T once the button's
// own window has closed.
template <class T>
Apertura attraverso(const char* dalMenu, const char* pulsante, std::function<void(T&)> poi = {})
{
    return [=](Main& menu) {
        quandoAppare<T>([=](T& finestra) {
            premi(finestra, pulsante);
            if (poi)
                poi(finestra);
        });
        premi(menu, dalMenu);
    };
}

// "Aggiorna base dati" from the menu past its two confirmations; then, when `scelta` is
// given, that option of its chooser confirmed.
Apertura versoLAggiornamento(const char* scelta = nullptr)
{
    return [scelta](Main& menu) {
        if (scelta)
            quandoAppare<frmFlagAgg>([scelta](frmFlagAgg& f) {
                f.findChild<QRadioButton*>(QString::fromLatin1(scelta))->setChecked(true);
                premi(f, "cmdOk");
            });
        DialoghiScriptati::accoda(vbOK);
        DialoghiScriptati::accoda(vbYes);
        premi(menu, "cmdAggInst");
    };
}

// The operator chooser of "Aggiorna base dati", the stand-in of the region's registry
// service answering from a registry that holds the application's operator (D 56).
void versoLaSceltaDalServizio(Main& menu)
{
    QTemporaryDir registro;
    ScriviRigheFile(registro.filePath(QStringLiteral("oper.tx1")),
                    {QStringLiteral("#D#,#56#,#ENTE DI FORMAZIONE#,#01#,#80412350936#,#BRENTANI MARCO#,#CASTELMORENA#,"
                                    "#CQ#,#14031962#,#CQ#,#0112233#,#1998#,#101#")});
    ScriviRigheFile(registro.filePath(QStringLiteral("compo.tx1")),
                    {QStringLiteral("#D#,#56#,#1#,#SL#,#ENTE DI FORMAZIONE#,#903001#,#38510#,#VIA DEI TIGLI 12#,#0462#,"
                                    "#0462/510234#,#0462#,#0462/510235#,#0#,##,##,#101#")});
    ServiziRegione servizi;
    if (!servizi.avviaHttp())
        qFatal("il servizio non si avvia: %s", qPrintable(servizi.errore()));
    RegistraAggiornaDB(servizi, registro.path());
    FileINI().setSezione(QStringLiteral("CONNESSIONE"));
    FileINI().Scrivi(QStringLiteral("AGGIORNADB"), servizi.indirizzoHttp() + QStringLiteral("/qnv/servizi/AGGIORNADB"));
    versoLAggiornamento("optAggiorna")(menu);
}

// The send's window through the notice, the application printed in final form, the
// answer `risposta` queued for the first question asked there.
Apertura versoLInvioStampato(int risposta)
{
    return [risposta](Main& menu) {
        CorsiDB().Execute("UPDATE Domande SET DomandaStampata = 1");
        DialoghiScriptati::accoda(risposta);
        attraverso<Invia>("cmdInvia1", "cmdConf")(menu);
    };
}

// The menu's button to the courses, once the application has what the menu asks for
// before it opens them (the province's spending range, the plan's name).
void versoICorsi(Main& menu)
{
    CorsiDB().Execute("INSERT INTO ParamTLR (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('0', 1000, 5000)");
    CorsiDB().Execute("UPDATE Domande SET DenomVKR = 'PIANO DI AREA'");
    Stato::ProvCodice = QStringLiteral("0");
    premi(menu, "cmdCorsi");
}

// The menu's button to the courses, and the course form of the legal seat chosen in the
// seat picker.
void corsiDellaSedeLegale(Main& menu)
{
    quandoAppare<SelComp>([](SelComp& sede) {
        QComboBox* sedi = sede.findChild<QComboBox*>(QStringLiteral("cmbCompo"));
        sedi->setCurrentIndex(sedi->findText(QStringLiteral("7 - "), Qt::MatchStartsWith));
        premi(sede, "cmdConfer");
    });
    premi(menu, "cmdCorsi");
}

// The menu as start-up leaves it, shown and active on the application of operator D 56
// (one course at its legal seat), with the program's windows behind its buttons. The
// check of the application before a print or a send passes: the windows it leads to
// are what is looked at here.
struct MenuAperto {
    Ambiente ambiente;
    std::unique_ptr<Main> menu;

    MenuAperto()
    {
        ambiente.apriDB();
        InserisciDomandaDaTrasmettere();
        ambiente.esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) "
                        "VALUES ('D', 56, 'ENTE DI FORMAZIONE')");
        SoggettiProva::inserisciRegistro();
        menu = mostraIlMenu();
    }
    ~MenuAperto() { RegistraControlloDomanda({}); }

    // The menu on the application the database holds, shown and active.
    static std::unique_ptr<Main> mostraIlMenu()
    {
        SalvaVarINI();
        RegistraFinestreProgramma();
        RegistraControlloDomanda([] { return true; });
        auto menu = std::make_unique<Main>();
        menu->Form_Load();
        menu->show();
        Main& m = *menu;
        if (!prendeLaTastiera(m)
            || !QTest::qWaitFor([&m] { return !m.PrimaAttivazione() && PilaX().contains(m.winId()); }, AttesaX))
            qFatal("il menu non si attiva");
        return menu;
    }
};

// The menu on the application of FixtureCorsi, with two valid courses at its legal seat
// (the list of courses is offered with more than one).
struct MenuDeiCorsi {
    FixtureCorsi corsi;
    std::unique_ptr<Main> menu;

    MenuDeiCorsi()
    {
        corsi.inserisciCorso(codiceCorso(1));
        corsi.inserisciCorso(codiceCorso(2));
        menu = MenuAperto::mostraIlMenu();
    }
    ~MenuDeiCorsi() { RegistraControlloDomanda({}); }
};

// F1 pressed on the keyboard where `finestra` puts the keys once it is shown; what keeps
// the user from seeing the window, its field and its help as they should be, or from
// typing on in that field (empty when nothing does). Where given, `argomento` is set to
// where in the help's text the top of its page is once the help has its place: the
// window's topic.
QStringList guidaDellaFinestra(QWidget& finestra, int* argomento = nullptr)
{
    if (!prendeLaTastiera(finestra)
        || !QTest::qWaitFor([&finestra] { return PilaX().contains(finestra.winId()); }, AttesaX))
        return {QStringLiteral("la finestra non si attiva")};
    // The window gives the keys to its field a little after it is shown.
    QWidget* campo = nullptr;
    if (!QTest::qWaitFor([&] { return (campo = QApplication::focusWidget()) && campo->window() == &finestra; }, AttesaX))
        return {QStringLiteral("la tastiera è in %1, non in un campo della finestra")
                    .arg(campo ? campo->objectName() + QStringLiteral(" di ") + campo->window()->objectName()
                               : QStringLiteral("nessun campo"))};
    DialoghiScriptati::disattiva();
    TastiX({QStringLiteral("F1")});
    FinestraGuida* guida = FinestraGuida::istanza();
    const bool mostrata =
        QTest::qWaitFor([guida] { return guida->isVisible() && PilaX().contains(guida->winId()); }, AttesaX);
    DialoghiScriptati::attiva();
    if (!mostrata)
        return {QStringLiteral("la guida non si mostra")};
    // The window manager moves the window aside a little after the help has asked.
    QStringList ostacoli;
    if (QTest::qWaitFor([&] { return (ostacoli = ostacoliDiPosto(*guida, finestra, *campo)).isEmpty(); }, AttesaX)) {
        if (argomento)
            *argomento = inCima(*guida);
        ostacoli = ostacoliAllaGuida(finestra);
    }
    if (const QWidget* conLaTastiera = QApplication::focusWidget(); conLaTastiera != campo)
        ostacoli << QStringLiteral("la tastiera è passata da %1 a %2")
                        .arg(campo->objectName(), conLaTastiera ? conLaTastiera->objectName() : QStringLiteral("nessun campo"));
    return ostacoli;
}

// The windows `finestra` stands on, itself first.
QList<const QWidget*> finestraESotto(const QWidget& finestra)
{
    QList<const QWidget*> catena;
    for (const QWidget* w = &finestra; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        catena << w;
    return catena;
}

// The box with `testo` raised over `finestra`, which has the help above it: what keeps
// the box from standing above the help while it is open, the help from standing above
// `finestra` and every window beneath it, with no window of the program but the box
// over it, both while the box is open and once it has closed (empty when nothing does).
QStringList guidaDopoLaScatola(QWidget& finestra, const QString& testo)
{
    const FinestraGuida& guida = *FinestraGuida::istanza();
    const QList<const QWidget*> sotto = finestraESotto(finestra);
    const auto alSuoPosto = [&] {
        return std::ranges::all_of(sotto, [&guida](const QWidget* w) { return sopra(guida, *w); });
    };
    QStringList ostacoli = {QStringLiteral("la scatola non si è aperta")};
    quandoAppare<QMessageBox>([&](QMessageBox& box) {
        ostacoli.clear();
        if (!QTest::qWaitFor([&] { return sopra(box, guida); }, AttesaX))
            ostacoli << QStringLiteral("la guida è sopra la scatola");
        QStringList copertura;
        const auto scoperta = [&] {
            copertura = CopertoDa(guida);
            copertura.removeAll(QStringLiteral("QMessageBox"));
            return alSuoPosto() && copertura.isEmpty();
        };
        if (!QTest::qWaitFor(scoperta, AttesaX))
            ostacoli << QStringLiteral("con la scatola la guida è sotto %1").arg(copertura.join(QStringLiteral(", ")));
        TastiX({QStringLiteral("Return")});
    });
    DialoghiScriptati::disattiva();
    MsgBox(testo, vbExclamation);
    DialoghiScriptati::attiva();
    if (!QTest::qWaitFor(alSuoPosto, AttesaX))
        ostacoli << QStringLiteral("dopo la scatola la guida è sotto %1").arg(CopertoDa(guida).join(QStringLiteral(", ")));
    return ostacoli;
}

// Closes `finestra`, the answers `allaChiusura` given to what it asks as it closes: by
// Escape, or by its own exit button where Escape leaves it open.
void chiudi(QWidget& finestra, const QList<int>& allaChiusura)
{
    for (int risposta : allaChiusura)
        DialoghiScriptati::accoda(risposta);
    auto* dialogo = qobject_cast<QDialog*>(&finestra);
    if (!dialogo) {
        finestra.close();
        return;
    }
    dialogo->reject();
    for (const char* uscita : {"cmdAnnulla", "cmdEsci"})
        if (dialogo->isVisible() && dialogo->findChild<QAbstractButton*>(QString::fromLatin1(uscita)))
            premi(*dialogo, uscita);
}

// F1 in `sotto` first shows where the help stands beside it. Then the window of class
// `classe` that `apri` opens over `sotto`, F1 pressed where it puts the keys: the help
// and the window as the user needs them (guidaDellaFinestra); the window closed (by
// `esci`, where given, as the user leaves it, else by chiudi). What
// keeps the help, once the window has closed, from standing where F1 in `sotto` puts it
// (off the commands that place leaves in sight), above `sotto` with the keys, readable,
// at the topic F1 in `sotto` shows (the help's file has the topic of every window), and
// where F1 in `sotto` again leaves it (empty when nothing does).
QStringList guidaDopoLaChiusura(QWidget& sotto, const QString& classe, const std::function<void()>& apri,
                                const QList<int>& allaChiusura, const std::function<void(QWidget&)>& esci = {})
{
    int argomentoSotto = -1;
    QStringList ostacoli = guidaDellaFinestra(sotto, &argomentoSotto);
    if (!ostacoli.isEmpty())
        return ostacoli;
    FinestraGuida& guida = *FinestraGuida::istanza();
    const QRect posto = postoDellaGuida(guida);
    if (posto.isEmpty())
        return {QStringLiteral("la guida non è dove la pone F1")};
    const QStringList coperti = comandiCoperti(sotto);
    guida.hide();

    ostacoli = {QStringLiteral("la finestra non si è aperta")};
    int argomento = -1;
    bool chiusa = false;
    quandoAttiva([classe](QWidget& w) { return w.inherits(qPrintable(classe)); },
                 [&](QWidget& w) {
                     ostacoli = guidaDellaFinestra(w, &argomento);
                     if (esci)
                         esci(w);
                     else
                         chiudi(w, allaChiusura);
                     chiusa = true;
                 },
                 classe);
    apri();
    if (!QTest::qWaitFor([&chiusa] { return chiusa; }, AttesaX))
        ostacoli << QStringLiteral("la finestra non si è chiusa");
    if (DialoghiScriptati::inCoda() != 0)
        ostacoli << QStringLiteral("%1 risposte non date").arg(DialoghiScriptati::inCoda());
    if (!ostacoli.isEmpty())
        return ostacoli;
    const WId sottoLaGuida = sotto.isModal() ? sotto.winId() : WId(0);
    const auto attesa = [](bool avvenuto, const QString& altrimenti) {
        return avvenuto ? QStringList() : QStringList{altrimenti};
    };
    ostacoli << attesa(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == sotto.windowHandle(); }, AttesaX),
                       QStringLiteral("la tastiera non torna alla finestra sotto"))
             << attesa(QTest::qWaitFor([&] { return FinestraSottoX(guida.winId()) == sottoLaGuida; }, AttesaX),
                       QStringLiteral("la guida non poggia sulla finestra sotto"));
    QRect dopo;
    if (!QTest::qWaitFor([&] { return (dopo = CorniceX(guida.winId())) == posto; }, AttesaX))
        ostacoli << QStringLiteral("la guida è in %1, F1 la pone in %2").arg(descrivi(dopo), descrivi(posto));
    QStringList copertiDopo;
    if (!QTest::qWaitFor([&] { return (copertiDopo = comandiCoperti(sotto)) == coperti; }, AttesaX))
        ostacoli << QStringLiteral("la guida copre %1").arg(copertiDopo.join(QStringLiteral(", ")));
    if (!restaInCima(guida, argomentoSotto))
        ostacoli << QStringLiteral("in cima alla guida %1, non l'argomento della finestra sotto (%2; di %3: %4)")
                        .arg(inCima(guida))
                        .arg(argomentoSotto)
                        .arg(classe)
                        .arg(argomento);
    ostacoli << ostacoliAllaGuida(sotto);
    if (!ostacoli.isEmpty())
        return ostacoli;
    ostacoli = guidaDellaFinestra(sotto);
    if (ostacoli.isEmpty() && postoDellaGuida(guida) != posto)
        ostacoli << QStringLiteral("F1 di nuovo sposta la guida");
    return ostacoli;
}

// The section of class `sezione` that `dalMenu` opens over `menu`, then the window of
// class `classe` its button `pulsante` opens: what keeps the help, once that window has
// closed, from standing on the section as F1 there puts it (guidaDopoLaChiusura); the
// section closed after it, the answers `chiusuraSezione` given to what it asks.
QStringList guidaNellaSezione(Main& menu, const Apertura& dalMenu, const QString& sezione,
                              const QList<int>& chiusuraSezione, const QString& classe,
                              const std::function<void(QWidget&)>& dallaSezione, const QList<int>& allaChiusura)
{
    QStringList ostacoli = {QStringLiteral("la sezione non si è aperta")};
    bool chiusa = false;
    quandoModale([sezione](QWidget& w) { return w.inherits(qPrintable(sezione)); },
                 [&](QWidget& w) {
                     ostacoli = guidaDopoLaChiusura(w, classe, [&] { dallaSezione(w); }, allaChiusura);
                     FinestraGuida::istanza()->hide();
                     chiudi(w, chiusuraSezione);
                     chiusa = true;
                 },
                 sezione);
    dalMenu(menu);
    if (!QTest::qWaitFor([&chiusa] { return chiusa; }, AttesaX))
        ostacoli << QStringLiteral("la sezione non si è chiusa");
    return ostacoli;
}

// The same, the window opened by the section's button `pulsante`.
QStringList guidaNellaSezione(Main& menu, const Apertura& dalMenu, const QString& sezione,
                              const QList<int>& chiusuraSezione, const QString& classe, const QByteArray& pulsante,
                              const QList<int>& allaChiusura)
{
    return guidaNellaSezione(menu, dalMenu, sezione, chiusuraSezione, classe,
                             [pulsante](QWidget& w) { premi(w, pulsante.constData()); }, allaChiusura);
}

} // namespace

class TstGuidaFinestre : public ProvaDellaGuida {
    Q_OBJECT

public:
    // The topics of the program's windows, each one in the help's file.
    TstGuidaFinestre()
        : ProvaDellaGuida({900, 1000, 1200, 2000, 3000, 4000, 6000, 7100, 9000, 9100, 15000, 16000, 17000, 18000,
                           18500, 20000})
    {
    }

private slots:
    void finestreDelProgramma_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<Apertura>("apri");
        // The answers to what the window asks as it closes.
        QTest::addColumn<QList<int>>("allaChiusura");
        QTest::newRow("Selezione Domanda") << "Seldoma" << pulsanteDelMenu("cmdSelDoma") << QList<int>();
        QTest::newRow("Opzioni") << "frmOpzioni" << pulsanteDelMenu("cmdOpzioni") << QList<int>();
        QTest::newRow("Salvataggio/Recupero Dati") << "frmBackup" << pulsanteDelMenu("cmdBackup") << QList<int>();
        QTest::newRow("Stampa Bozza") << "StBozza" << pulsanteDelMenu("cmdStBozza") << QList<int>();
        QTest::newRow("Stampa Definitivo / Invio Domanda")
            << "Trasmis" << attraverso<Invia>("cmdInvia1", "cmdConf") << QList<int>();
        // Sent once printed in final form, the connection said open.
        QTest::newRow("Invio della domanda") << "frmInet" << Apertura([](Main& menu) {
            CorsiDB().Execute("UPDATE Domande SET DomandaStampata = 1");
            quandoAppare<Trasmis>([](Trasmis& invio) {
                DialoghiScriptati::accoda(vbOK);
                premi(invio, "cmdSend");
                invio.reject();
            });
            attraverso<Invia>("cmdInvia1", "cmdConf")(menu);
        }) << QList<int>();
        QTest::newRow("Elenco Operatori")
            << "frmElencoOperatori"
            << attraverso<frmSoggettiPromotori>("cmdSoggPromotori", "cmdAggiungi",
                                                [](frmSoggettiPromotori& sezione) { sezione.reject(); })
            << QList<int>();
        // Wider than the screen leaves beside the help.
        QTest::newRow("Soggetto proponente") << "Operator" << pulsanteDelMenu("cmdOpe") << QList<int>{vbNo};
        QTest::newRow("Riepilogo allegati") << "frmRiepDomanda" << pulsanteDelMenu("cmdAllega") << QList<int>();
        QTest::newRow("Scelta della sede") << "SelComp" << Apertura(versoICorsi) << QList<int>();
        QTest::newRow("Avvertenze") << "frmNOTEstampa" << pulsanteDelMenu("cmdProvaStampa") << QList<int>();
#ifndef QZ_SENZA_ASSISTENZA
        // Beside the menu, not over it, after the box that announces it; its library
        // linked to the test rather than loaded from beside the program.
        QTest::newRow("Richiesta Assistenza") << "Browser" << Apertura([](Main& menu) {
            RegistraFinestraMenu(PulsanteMenu::cmdMailHelp, MostraBrowser);
            DialoghiScriptati::accoda(vbOK);
            premi(menu, "cmdMailHelp");
        }) << QList<int>();
#endif
        QTest::newRow("Verifica dati immessi") << "frmConferma" << Apertura([](Main& menu) {
            frmConferma verifica({QStringLiteral("Comuni")}, &menu);
            verifica.exec();
        }) << QList<int>();
        QTest::newRow("Invio domanda") << "Invia" << pulsanteDelMenu("cmdInvia1") << QList<int>();
        QTest::newRow("Soggetti Promotori") << "frmSoggettiPromotori" << pulsanteDelMenu("cmdSoggPromotori")
                                            << QList<int>();
        // Offered when another application of the operator has subjects, the user's Yes
        // given; its close box goes back to the menu.
        QTest::newRow("Schede precedenti") << "frmElencoSchedePrecedenti" << Apertura([](Main& menu) {
            CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda) VALUES (1235, 'D', 56, 8)");
            SoggettiProva::inserisciSoggetto(1235, "B", 2);
            DialoghiScriptati::accoda(vbYes);
            premi(menu, "cmdSoggPromotori");
        }) << QList<int>();
        QTest::newRow("Scheda V.K.R.") << "frmAziendeInteressate" << pulsanteDelMenu("cmdPianoArea") << QList<int>();
        QTest::newRow("Aggiorna base dati") << "frmFlagAgg" << versoLAggiornamento() << QList<int>();
        QTest::newRow("Scarico soggetti") << "FrmScaricoAziende" << versoLAggiornamento("optAziende") << QList<int>();
        QTest::newRow("Scelta operatori") << "frmInstOper" << versoLAggiornamento("optAggiorna") << QList<int>();
        // The log a download or an update leaves, shown over the menu as its callers
        // show it once the user asks to read it.
        const QString log = cartella_.filePath(QStringLiteral("Scarico.log"));
        QTest::newRow("Log") << "FinestraLog" << Apertura([log](Main&) {
            ScriviRigheFile(log, {QStringLiteral("D     1457 non scaricato")});
            DialoghiScriptati::disattiva();
            VisLog(log);
            DialoghiScriptati::attiva();
        }) << QList<int>();
    }

    // Each window as the menu opens it: once it has closed, the help stands on the menu
    // where F1 on the menu puts it (guidaDopoLaChiusura).
    void finestreDelProgramma()
    {
        QFETCH(QString, classe);
        QFETCH(Apertura, apri);
        QFETCH(QList<int>, allaChiusura);
        MenuAperto m;
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        const QStringList ostacoli = guidaDopoLaChiusura(*m.menu, classe, [&] { apri(*m.menu); }, allaChiusura);
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
    }

    void finestreDelleSezioni_data()
    {
        QTest::addColumn<QString>("sezione");
        QTest::addColumn<Apertura>("dalMenu");
        // The answers to what the section asks as it closes.
        QTest::addColumn<QList<int>>("chiusuraSezione");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QByteArray>("pulsante");
        QTest::addColumn<QList<int>>("allaChiusura");
        const Apertura sezione11 = pulsanteDelMenu("cmdOpe");
        QTest::newRow("Sede Legale") << "Operator" << sezione11 << QList<int>{vbNo} << "Componen"
                                     << QByteArray("cmdSedeLeg") << QList<int>();
        QTest::newRow("Comuni") << "Operator" << sezione11 << QList<int>{vbNo} << "TabComu"
                                << QByteArray("cmdComuNasc") << QList<int>();
        QTest::newRow("Stati esteri") << "Operator" << sezione11 << QList<int>{vbNo} << "TabNaz"
                                      << QByteArray("cmdStatoEstero") << QList<int>();
        QTest::newRow("Installazione Applicativo") << "Seldoma" << pulsanteDelMenu("cmdSelDoma") << QList<int>()
                                                   << "FrmnReg" << QByteArray("cmdInserisci") << QList<int>();
        QTest::newRow("Elenco Operatori") << "frmSoggettiPromotori" << pulsanteDelMenu("cmdSoggPromotori")
                                          << QList<int>() << "frmElencoOperatori" << QByteArray("cmdAggiungi")
                                          << QList<int>();
        // Section 1.4 through section 1.1 on an application printed in final form, where
        // "Vai al Modulo" is offered with the legal seat alone; each section says first
        // that its data can no longer be changed.
        QTest::newRow("Elenco Sedi") << "Componen" << Apertura([](Main& menu) {
            CorsiDB().Execute("UPDATE Domande SET DomandaStampata = 1");
            Stato::DomandaStampataCorrente = true;
            DialoghiScriptati::accoda(vbOK);
            DialoghiScriptati::accoda(vbOK);
            attraverso<Operator>("cmdOpe", "cmdSedeLeg", [](Operator& sezione) { sezione.reject(); })(menu);
        }) << QList<int>() << "FrmEleSedi" << QByteArray("cmdVai") << QList<int>();
        // Sent once printed in final form, the connection said open.
        QTest::newRow("Invio della domanda") << "Trasmis" << versoLInvioStampato(vbOK) << QList<int>() << "frmInet"
                                             << QByteArray("cmdSend") << QList<int>();
        // Its "Annulla" leaves the operator chooser open.
        QTest::newRow("Verifica degli operatori scaricati") << "frmInstOper" << Apertura(versoLaSceltaDalServizio)
                                                            << QList<int>() << "frmConferma"
                                                            << QByteArray("cmdConferma") << QList<int>();
        // The copy's address, once printed in final form, the version check declined;
        // without an address the copy says it needs one.
        QTest::newRow("Indirizzo di posta") << "Trasmis" << versoLInvioStampato(vbNo) << QList<int>()
                                            << "frmMailAggInst" << QByteArray("cmdSalva") << QList<int>{vbOK};
    }

    // Each window as a section opens it: once it has closed, the help stands on the
    // section where F1 there puts it (guidaDopoLaChiusura).
    void finestreDelleSezioni()
    {
        QFETCH(QString, sezione);
        QFETCH(Apertura, dalMenu);
        QFETCH(QList<int>, chiusuraSezione);
        QFETCH(QString, classe);
        QFETCH(QByteArray, pulsante);
        QFETCH(QList<int>, allaChiusura);
        MenuAperto m;
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        const QStringList ostacoli =
            guidaNellaSezione(*m.menu, dalMenu, sezione, chiusuraSezione, classe, pulsante, allaChiusura);
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        QCOMPARE(DialoghiScriptati::inCoda(), 0);
    }

    // The e-mail window of a new application, "Installazione Applicativo" opened from
    // Selezione Domanda: given up, with no address given afterwards, it closes and so
    // does the window it stood on; the help then stands on Selezione Domanda where F1
    // there puts it (guidaDopoLaChiusura).
    void indirizzoDellaNuovaDomanda()
    {
        MenuAperto m;
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        const auto versoLIndirizzo = [](QWidget& selezione) {
            quandoAppare<FrmnReg>([](FrmnReg& nuova) { premi(nuova, "CmdnReg"); });
            premi(selezione, "cmdInserisci");
        };
        const QStringList ostacoli = guidaNellaSezione(*m.menu, pulsanteDelMenu("cmdSelDoma"),
                                                       QStringLiteral("Seldoma"), {},
                                                       QStringLiteral("frmMailAggInst"), versoLIndirizzo,
                                                       {vbNo, vbOK});
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        QCOMPARE(DialoghiScriptati::inCoda(), 0);
    }

    void finestreDelCorso_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QByteArray>("pulsante");
        QTest::newRow("Elenco corsi") << "EleCorsi" << QByteArray("cmdVai");
    }

    // Each window the course form opens, the form reached through the menu and its seat
    // picker: once it has closed, the help stands on the form where F1 there puts it
    // (guidaDopoLaChiusura).
    void finestreDelCorso()
    {
        QFETCH(QString, classe);
        QFETCH(QByteArray, pulsante);
        MenuDeiCorsi m;
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        const QStringList ostacoli = guidaNellaSezione(*m.menu, corsiDellaSedeLegale, QStringLiteral("Corsi"),
                                                       {}, classe, pulsante, {});
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        QCOMPARE(DialoghiScriptati::inCoda(), 0);
    }

    // The course form as the menu opens it, through the seat picker, which closes with
    // it: once the form has closed, the help stands on the menu where F1 there puts it.
    void corsoDalMenu()
    {
        MenuDeiCorsi m;
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        const QStringList ostacoli =
            guidaDopoLaChiusura(*m.menu, QStringLiteral("Corsi"), [&] { corsiDellaSedeLegale(*m.menu); }, {});
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
    }

    // The installation settings as start-up shows them, alone on the screen: the
    // workstation's role asked over them once it is missing, F1 there, SERVER chosen
    // and confirmed: the help then stands on the settings where F1 there puts it
    // (guidaDopoLaChiusura). Once the settings are saved no window of the program is
    // left beneath: the help is hidden, not left over the menu that shows next.
    void impostazioniDellAvvio()
    {
        Ambiente ambiente;
        QVERIFY(QFile::copy(cartella_.filePath(QStringLiteral("guida.htm")),
                            ambiente.percorso(QStringLiteral("QZ41VMK.html"))));
        Frm_Impostazioni impostazioni;
        const auto ruoloMancante = [&impostazioni] {
            FileINI().setSezione(QStringLiteral("Installazione"));
            FileINI().Scrivi(QStringLiteral("Versione"), QString());
            impostazioni.Form_Activate();
        };
        const auto server = [](QWidget& ruolo) {
            ruolo.findChild<QRadioButton*>(QStringLiteral("optServer"))->setChecked(true);
            premi(ruolo, "cmdOK");
        };
        QStringList ostacoli = {QStringLiteral("le impostazioni non si sono aperte")};
        quandoAppare<Frm_Impostazioni>([&](Frm_Impostazioni& f) {
            ostacoli = guidaDopoLaChiusura(f, QStringLiteral("frmServerClient"), ruoloMancante, {}, server);
            DialoghiScriptati::accoda(ambiente.percorsoDB());
            premi(f, "cmdSfoglia");
            premi(f, "Cmd_Ok");
        });
        impostazioni.exec();
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        QCOMPARE(impostazioni.result(), int(QDialog::Accepted));
        QTRY_VERIFY_WITH_TIMEOUT(!FinestraGuida::istanza()->isVisible(), AttesaX);
    }

    void scatolaNelleSezioni_data()
    {
        QTest::addColumn<QString>("sezione");
        QTest::addColumn<QByteArray>("dalMenu");
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QByteArray>("pulsante");
        QTest::addColumn<QString>("testo");
        // The answers to what the window asks as it closes.
        QTest::addColumn<QList<int>>("allaChiusura");
        QTest::newRow("Sezione 1.1") << "Operator" << QByteArray("cmdOpe") << "Operator" << QByteArray()
                                     << "Non è possibile inserire il carattere #." << QList<int>{vbNo};
        QTest::newRow("Sede Legale") << "Operator" << QByteArray("cmdOpe") << "Componen" << QByteArray("cmdSedeLeg")
                                     << "L'indirizzo e-mail deve contenere il carattere '@'." << QList<int>();
        QTest::newRow("Sezione 2") << "frmAziendeInteressate" << QByteArray("cmdPianoArea") << "frmAziendeInteressate"
                                   << QByteArray() << "E' necessario indicare il numero degli addetti dell'azienda"
                                   << QList<int>();
    }

    // F1 in a section, or in a window a section opens, then a box over that window: the
    // box above the help, the help above that window and the windows beneath it, while
    // the box is open and once it has closed.
    void scatolaNelleSezioni()
    {
        QFETCH(QString, sezione);
        QFETCH(QByteArray, dalMenu);
        QFETCH(QString, finestra);
        QFETCH(QByteArray, pulsante);
        QFETCH(QString, testo);
        QFETCH(QList<int>, allaChiusura);
        MenuAperto m;
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        QStringList ostacoli = {QStringLiteral("la finestra non si è aperta")};
        bool chiusa = false;
        const auto nellaFinestra = [&](QWidget& w) {
            ostacoli = guidaDellaFinestra(w);
            if (ostacoli.isEmpty())
                ostacoli = guidaDopoLaScatola(w, testo);
            FinestraGuida::istanza()->hide();
            chiudi(w, allaChiusura);
            chiusa = true;
        };
        quandoModale([sezione](QWidget& w) { return w.inherits(qPrintable(sezione)); },
                     [&](QWidget& w) {
                         if (pulsante.isEmpty()) {
                             nellaFinestra(w);
                             return;
                         }
                         quandoModale([finestra](QWidget& f) { return f.inherits(qPrintable(finestra)); },
                                      nellaFinestra, finestra);
                         premi(w, pulsante.constData());
                         chiudi(w, {vbNo});
                     },
                     sezione);
        premi(*m.menu, dalMenu.constData());
        QTRY_VERIFY_WITH_TIMEOUT(chiusa, AttesaX);
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        QCOMPARE(DialoghiScriptati::inCoda(), 0);
    }

    // The menu at the left edge of the screen: F1 there puts the help off every command,
    // the label beside a button included, narrower beside the menu where the screen
    // leaves room for a readable help there.
    void sulMenuASinistra()
    {
        MenuAperto m;
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        const QRect schermo = m.menu->screen()->availableGeometry();
        const QPoint posto(schermo.left(), CorniceX(m.menu->winId()).top());
        m.menu->move(posto);
        QTRY_COMPARE_WITH_TIMEOUT(CorniceX(m.menu->winId()).topLeft(), posto, AttesaX);
        const QStringList ostacoli = guidaDellaFinestra(*m.menu);
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
    }

    // F1 in "Opzioni" leaves the keys in its field: Escape then closes the window.
    void escDopoF1()
    {
        MenuAperto m;
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        QStringList ostacoli = {QStringLiteral("la finestra non si è aperta")};
        bool chiusaDaEsc = false;
        quandoAppare<frmOpzioni>([&](frmOpzioni& opzioni) {
            ostacoli = guidaDellaFinestra(opzioni);
            TastiX({QStringLiteral("Escape")});
            chiusaDaEsc = QTest::qWaitFor([&opzioni] { return !opzioni.isVisible(); }, AttesaX);
            opzioni.reject();
        });
        premi(*m.menu, "cmdOpzioni");
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        QVERIFY(chiusaDaEsc);
        QVERIFY(FinestraGuida::istanza()->isVisible());
    }

    // F1 in the menu: the help beside it, off its buttons where the screen has room, an
    // ordinary window that a click on the menu covers and F1 brings forward again,
    // the keys staying in the menu. A box the program raises while the help has the
    // keys stands over the menu, the help still above the menu; once it closes the menu
    // has the keys and the help is still above it.
    void sulMenu()
    {
        MenuAperto m;
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        const QStringList ostacoli = guidaDellaFinestra(*m.menu);
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        FinestraGuida& guida = *FinestraGuida::istanza();
        QTRY_COMPARE_WITH_TIMEOUT(FinestraSottoX(guida.winId()), WId(0), AttesaX);
        const QRect posto = postoDellaGuida(guida);
        QVERIFY(!posto.isEmpty());

        // On the menu's title bar, which the help leaves free: elsewhere a click into the
        // menu may land on one of its buttons, or on the label that runs one.
        const QRect cornice = CorniceX(m.menu->winId());
        CliccaX(QPoint(cornice.center().x(), (cornice.top() + RettangoloX(*m.menu).top()) / 2));
        QTRY_VERIFY_WITH_TIMEOUT(sopra(*m.menu, guida), AttesaX);
        QTRY_VERIFY_WITH_TIMEOUT(m.menu->isActiveWindow(), AttesaX);
        DialoghiScriptati::disattiva();
        TastiX({QStringLiteral("F1")});
        QTRY_VERIFY_WITH_TIMEOUT(sopra(guida, *m.menu), AttesaX);
        QVERIFY(m.menu->isActiveWindow());
        QVERIFY(cliccaSullaGuida(guida, *m.menu));

        // The window manager frames and places the box a little after it is shown.
        const QRect menu = CorniceX(m.menu->winId());
        QRect scatola;
        bool alCentro = false;
        bool guidaAlSuoPosto = false;
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            alCentro = QTest::qWaitFor(
                [&] {
                    scatola = PilaX().contains(box.winId()) ? CorniceX(box.winId()) : QRect();
                    return (scatola.center() - menu.center()).manhattanLength() <= 4;
                },
                AttesaX);
            guidaAlSuoPosto =
                QTest::qWaitFor([&] { return sopra(box, guida) && sopra(guida, *m.menu); }, AttesaX);
            TastiX({QStringLiteral("Return")});
        });
        MsgBox(QStringLiteral("Aggiornamento Base Dati effettuato."), vbInformation);
        DialoghiScriptati::attiva();
        QVERIFY2(alCentro, qPrintable(descrivi(scatola) + QStringLiteral(" sul menu ") + descrivi(menu)));
        QVERIFY(guidaAlSuoPosto);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), m.menu->windowHandle(), AttesaX);
        QTRY_VERIFY_WITH_TIMEOUT(sopra(guida, *m.menu), AttesaX);
        QCOMPARE(CorniceX(guida.winId()), posto);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TstGuidaFinestre test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guidafinestre.moc"
