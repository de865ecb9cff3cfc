// Every caption of every window can be read whole at the window's opening size on the
// smallest screen the program runs on: each label, check box and option button with a
// text has the room its text needs, inside the window, on every tab. F1 in every
// window the user types in brings the help up above that window, ready for the keys,
// and Ctrl+Tab and Ctrl+Shift+Tab bring its next and previous tab forward from every
// control of every tab.
#include "Ambiente.h"
#include "Avvio.h"
#include "Browser.h"
#include "Componen.h"
#include "ControlliConFuoco.h"
#include "Corsi.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "EleCorsi.h"
#include "FinestraGuida.h"
#include "FixtureCorsi.h"
#include "FrmEleSedi.h"
#include "FrmScaricoAziende.h"
#include "Frm_Impostazioni.h"
#include "FrmnReg.h"
#include "GuidaSopra.h"
#include "Invia.h"
#include "MDI_Main.h"
#include "Main.h"
#include "Operator.h"
#include "PianoAreaProva.h"
#include "SchermoPiccolo.h"
#include "SelBozza.h"
#include "SelComp.h"
#include "Seldoma.h"
#include "SplashScreen.h"
#include "StBozza.h"
#include "Stato.h"
#include "TabComu.h"
#include "TabNaz.h"
#include "Testo.h"
#include "Trasmis.h"
#include "ViewStam.h"
#include "VisLog.h"
#include "frmAziendeInteressate.h"
#include "frmBackup.h"
#include "frmConferma.h"
#include "frmElencoOperatori.h"
#include "frmElencoSchedePrecedenti.h"
#include "frmFlagAgg.h"
#include "frmInet.h"
#include "frmInstOper.h"
#include "frmMailAggInst.h"
#include "frmNOTEstampa.h"
#include "frmOpzioni.h"
#include "frmRiepDomanda.h"
#include "frmServerClient.h"
#include "frmSoggettiPromotori.h"
#include "SelCompoATS.h"
#include "SelOpeATS.h"
#include "TabAEco.h"
#include "frmElencoAziende.h"
#include "frmEmail.h"
#include "frmPianoArea.h"
#include "frmTabCompo.h"
#include "frmTerritoriale.h"
#include "selezionaTLR.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Fabbrica = std::function<std::unique_ptr<QWidget>()>;

template <class T>
Fabbrica fabbrica()
{
    return [] { return std::unique_ptr<QWidget>(new T); };
}

QString testoDi(const QWidget& w)
{
    if (const auto* l = qobject_cast<const QLabel*>(&w))
        return l->text();
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w))
        return static_cast<const QAbstractButton&>(w).text();
    return QString();
}

// The room the text needs: a word-wrapped label its height at its own width.
QSize necessaria(const QWidget& w)
{
    const auto* l = qobject_cast<const QLabel*>(&w);
    if (l && l->wordWrap())
        return QSize(qMin(l->sizeHint().width(), l->width()), l->heightForWidth(l->width()));
    return w.sizeHint();
}

bool inAreaScorrevole(const QWidget& w, const QWidget& finestra)
{
    for (const QWidget* p = w.parentWidget(); p && p != &finestra; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// The part of the control that its parents and the window leave visible.
QSize parteVisibile(const QWidget& w, const QWidget& finestra)
{
    QRect r(w.mapTo(&finestra, QPoint()), w.size());
    for (const QWidget* p = w.parentWidget(); p && p != &finestra; p = p->parentWidget())
        r &= QRect(p->mapTo(&finestra, QPoint()), p->size());
    return (r & finestra.rect()).size();
}

// One line for each control shown whose text does not fit.
QStringList tagliate(const QWidget& finestra)
{
    QStringList righe;
    for (const QWidget* w : finestra.findChildren<QWidget*>()) {
        const QString testo = testoDi(*w);
        if (testo.trimmed().isEmpty() || !w->isVisibleTo(&finestra))
            continue;
        const QSize serve = necessaria(*w);
        const QSize visibile = inAreaScorrevole(*w, finestra) ? w->size() : parteVisibile(*w, finestra);
        if (serve.width() > visibile.width() || serve.height() > visibile.height())
            righe << QStringLiteral("%1 \"%2\": servono %3x%4, visibili %5x%6")
                         .arg(w->objectName(), testo.left(40))
                         .arg(serve.width())
                         .arg(serve.height())
                         .arg(visibile.width())
                         .arg(visibile.height());
    }
    return righe;
}

// Every page of every tab control in turn.
QStringList tagliateInOgniScheda(QWidget& finestra)
{
    QStringList righe = tagliate(finestra);
    for (QTabWidget* schede : finestra.findChildren<QTabWidget*>()) {
        const int prima = schede->currentIndex();
        for (int i = 0; i < schede->count(); ++i) {
            schede->setCurrentIndex(i);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            righe << tagliate(finestra);
        }
        schede->setCurrentIndex(prima);
    }
    righe.removeDuplicates();
    return righe;
}

// The window as it stands once shown and activated, within the screen, every caption whole.
// The print window closes itself when its work is done and is measured as it was shown.
void verificaDidascalie(QWidget& finestra)
{
    finestra.show();
    // Not a check: the print window may have closed itself by the time it is exposed.
    static_cast<void>(QTest::qWaitForWindowExposed(&finestra));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY2(finestra.width() <= SchermoPiccolo.width() && finestra.height() <= SchermoPiccolo.height(),
             qPrintable(QStringLiteral("%1x%2").arg(finestra.width()).arg(finestra.height())));
    const QStringList righe = tagliateInOgniScheda(finestra);
    QVERIFY2(righe.isEmpty(), qPrintable("\n" + righe.join(u'\n')));
}

} // namespace

Q_DECLARE_METATYPE(Fabbrica)

namespace {

// The installation's help file, as start-up finds it.
void scriviGuida(const Ambiente& ambiente)
{
    Stato::FileAiuto = ambiente.percorso(QStringLiteral("QZ41VMK.html"));
    scriviGuidaLunga(Stato::FileAiuto, {0});
}

// One row for each window of the program, but those named in `escluse`.
void righeFinestre(const QStringList& escluse = {})
{
    QTest::addColumn<Fabbrica>("fabbrica");
    const auto riga = [&escluse](const char* nome, const Fabbrica& fabbrica) {
        if (!escluse.contains(QLatin1String(nome)))
            QTest::newRow(nome) << fabbrica;
    };
    riga("Avvio", fabbrica<Avvio>());
    riga("Browser", fabbrica<Browser>());
    riga("Componen", fabbrica<Componen>());
    riga("EleCorsi", fabbrica<EleCorsi>());
    riga("FinestraLog", Fabbrica([] {
        return std::unique_ptr<QWidget>(new FinestraLog(QStringLiteral("Log"), QStringLiteral("riga")));
    }));
    riga("FrmEleSedi", fabbrica<FrmEleSedi>());
    riga("FrmScaricoAziende", fabbrica<FrmScaricoAziende>());
    riga("Frm_Impostazioni", fabbrica<Frm_Impostazioni>());
    riga("FrmnReg", fabbrica<FrmnReg>());
    riga("Invia", fabbrica<Invia>());
    riga("MDI_Main", fabbrica<MDI_Main>());
    riga("Main", fabbrica<Main>());
    riga("Operator", fabbrica<Operator>());
    riga("SelBozza", Fabbrica([] {
        // The draft print is offered for an application with a course.
        CorsiDB().Execute("INSERT INTO CorsiProp (NumDoma, TLR, GrupOpe, Operatore, SedeInteressata, Corso) "
                          "VALUES (45, '0001', 'A', 123, 1, '0001')");
        return std::unique_ptr<QWidget>(new SelBozza);
    }));
    riga("SelComp", fabbrica<SelComp>());
    riga("Seldoma", fabbrica<Seldoma>());
    riga("SplashScreen", fabbrica<SplashScreen>());
    riga("StBozza", fabbrica<StBozza>());
    riga("TabComu", fabbrica<TabComu>());
    riga("TabNaz", fabbrica<TabNaz>());
    riga("Testo", fabbrica<Testo>());
    riga("Trasmis", fabbrica<Trasmis>());
    riga("ViewStam", fabbrica<ViewStam>());
    riga("frmAziendeInteressate", fabbrica<frmAziendeInteressate>());
    riga("frmBackup", fabbrica<frmBackup>());
    riga("frmConferma", Fabbrica([] {
        return std::unique_ptr<QWidget>(new frmConferma(QStringList{QStringLiteral("Comuni")}));
    }));
    riga("frmElencoSchedePrecedenti", fabbrica<frmElencoSchedePrecedenti>());
    riga("frmFlagAgg", fabbrica<frmFlagAgg>());
    riga("frmInet", fabbrica<frmInet>());
    riga("frmInstOper", fabbrica<frmInstOper>());
    riga("frmMailAggInst", fabbrica<frmMailAggInst>());
    riga("frmNOTEstampa", fabbrica<frmNOTEstampa>());
    riga("frmOpzioni", fabbrica<frmOpzioni>());
    riga("frmRiepDomanda", fabbrica<frmRiepDomanda>());
    riga("frmServerClient", fabbrica<frmServerClient>());
    riga("frmSoggettiPromotori", fabbrica<frmSoggettiPromotori>());
    riga("SelCompoATS", fabbrica<SelCompoATS>());
    riga("SelOpeATS", fabbrica<SelOpeATS>());
    riga("TabAEco", fabbrica<TabAEco>());
    riga("frmElencoAziende", fabbrica<frmElencoAziende>());
    riga("frmEmail", fabbrica<frmEmail>());
    riga("frmPianoArea", Fabbrica([] {
        // The sheet of a plan of the area-plan installation's application.
        PianoAreaProva::inserisciTabelle();
        PianoAreaProva::inserisciRegistro();
        PianoAreaProva::inserisciDomanda();
        PianoAreaProva::rendiCorrente();
        PianoAreaProva::inserisciScheda(QStringLiteral("0001"), 0, QString());
        return std::unique_ptr<QWidget>(new frmPianoArea);
    }));
    riga("frmTabCompo", fabbrica<frmTabCompo>());
    riga("frmTerritoriale", fabbrica<frmTerritoriale>());
    riga("selezionaTLR", fabbrica<selezionaTLR>());
}

// The windows nobody types in: the loaders' progress window and the print window run
// their work without returning to the user, the frame stays disabled, the print's seat
// choice closes before it is seen, the splash goes when the program has started.
const QStringList SenzaTastiera = {"Avvio", "MDI_Main", "SelBozza", "SplashScreen", "ViewStam"};

// The window shown and active, a dialog modally as exec() shows it (a modal window blocks
// the help unless the help stands on it); F1 typed into it brings the help up above it,
// active, Page Down scrolling it.
void verificaAiutoSopra(QWidget& finestra)
{
    if (qobject_cast<QDialog*>(&finestra) && finestra.windowModality() == Qt::NonModal)
        finestra.setWindowModality(Qt::ApplicationModal);
    finestra.show();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    QWidget* fuoco = QApplication::focusWidget();
    DialoghiScriptati::disattiva();
    QTest::keyClick(fuoco && fuoco->window() == &finestra ? fuoco : &finestra, Qt::Key_F1);
    DialoghiScriptati::attiva();
    QTRY_VERIFY(FinestraGuida::istanza()->isActiveWindow());
    const QStringList ostacoli = ostacoliAllaGuida(finestra);
    QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
}

// The tabs of `schede` the user can open.
QList<int> apribili(const QTabWidget& schede)
{
    QList<int> indici;
    for (int i = 0; i < schede.count(); ++i)
        if (schede.isTabVisible(i) && schede.isTabEnabled(i))
            indici << i;
    return indici;
}

// One line for each control of each tab from which Ctrl+Tab or Ctrl+Shift+Tab does not
// bring the next or the previous tab the user can open forward.
QStringList ctrlTabFermi(QTabWidget& schede)
{
    QStringList righe;
    const QList<int> tappe = apribili(schede);
    for (qsizetype da = 0; da < tappe.size(); ++da) {
        schede.setCurrentIndex(tappe.at(da));
        for (QWidget* controllo : controlliConFuoco(*schede.currentWidget()))
            for (bool avanti : {true, false}) {
                schede.setCurrentIndex(tappe.at(da));
                controllo->setFocus();
                QTest::keyClick(QApplication::focusWidget(), avanti ? Qt::Key_Tab : Qt::Key_Backtab,
                                avanti ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
                const int attesa = tappe.at((da + (avanti ? 1 : tappe.size() - 1)) % tappe.size());
                if (schede.currentIndex() != attesa)
                    righe << QStringLiteral("%1 %2 dalla scheda %3: scheda %4, non %5")
                                 .arg(controllo->objectName(), avanti ? "Ctrl+Tab" : "Ctrl+Shift+Tab")
                                 .arg(tappe.at(da))
                                 .arg(schede.currentIndex())
                                 .arg(attesa);
            }
    }
    return righe;
}

// The window shown and active; each of its tab controls is walked from every control.
void verificaCtrlTab(QWidget& finestra)
{
    finestra.show();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    QStringList righe;
    for (QTabWidget* schede : finestra.findChildren<QTabWidget*>())
        righe << ctrlTabFermi(*schede);
    QVERIFY2(righe.isEmpty(), qPrintable("\n" + righe.join(u'\n')));
}

} // namespace

class TestDidascalie : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void didascalieIntere_data();
    void didascalieIntere();
    void didascalieDelModuloCorsi();
    void aiutoSopraOgniFinestra_data();
    void aiutoSopraOgniFinestra();
    void aiutoSopraIlModuloCorsi();
    void ctrlTabInOgniScheda_data();
    void ctrlTabInOgniScheda();
    void ctrlTabNelModuloCorsi();

private:
    void nelModuloCorsi(const std::function<void(QWidget&)>& verifica);

    std::unique_ptr<Ambiente> a_;
};

// An application of an operator in the registry, current as the menu leaves it.
void TestDidascalie::init()
{
    a_ = std::make_unique<Ambiente>();
    a_->apriDB();
    a_->esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES ('A', 123, 'ENTE ALFA')");
    a_->esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp, DomandaStampata) "
               "VALUES (45, 'A', 123, 1, 'ENTE ALFA', 0)");
    a_->esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo) "
               "VALUES ('A', 123, 1, 'SL', 'SEDE LEGALE', 'VIA ROMA 1')");
    Stato::NumDomaCorrente = 45;
    SalvaVarINI();
    // The course form is opened on a seat of the application, as the seat picker leaves it.
    Stato::ComponenteSelezionato = QStringLiteral("1");
    Stato::FiltroCorsi = QStringLiteral("NumDoma=45 AND SedeInteressata=1");
    scriviGuida(*a_);
    DialoghiScriptati::pulisci();
}

// The frame's activation loads the program's one menu: it goes with the test's database.
void TestDidascalie::cleanup()
{
    FinestraGuida::istanza()->hide();
    ScaricaMain();
    DialoghiScriptati::pulisci();
    a_.reset();
}

void TestDidascalie::didascalieIntere_data()
{
    righeFinestre();
}

void TestDidascalie::didascalieIntere()
{
    QFETCH(Fabbrica, fabbrica);
    const std::unique_ptr<QWidget> finestra = fabbrica();
    verificaDidascalie(*finestra);
}

// The course form needs the reference rows its look-ups cascade through: its own
// installation, with a course on the seat it opens on.
void TestDidascalie::nelModuloCorsi(const std::function<void(QWidget&)>& verifica)
{
    a_.reset();
    FixtureCorsi fx;
    fx.inserisciCorso(codiceCorso(1));
    scriviGuida(fx.ambiente);
    verifica(*fx.apri());
}

void TestDidascalie::didascalieDelModuloCorsi()
{
    nelModuloCorsi(verificaDidascalie);
}

void TestDidascalie::aiutoSopraOgniFinestra_data()
{
    righeFinestre(SenzaTastiera);
}

void TestDidascalie::aiutoSopraOgniFinestra()
{
    QFETCH(Fabbrica, fabbrica);
    const std::unique_ptr<QWidget> finestra = fabbrica();
    verificaAiutoSopra(*finestra);
}

void TestDidascalie::aiutoSopraIlModuloCorsi()
{
    nelModuloCorsi(verificaAiutoSopra);
}

void TestDidascalie::ctrlTabInOgniScheda_data()
{
    righeFinestre(SenzaTastiera);
}

void TestDidascalie::ctrlTabInOgniScheda()
{
    QFETCH(Fabbrica, fabbrica);
    const std::unique_ptr<QWidget> finestra = fabbrica();
    verificaCtrlTab(*finestra);
}

void TestDidascalie::ctrlTabNelModuloCorsi()
{
    nelModuloCorsi(verificaCtrlTab);
}

MAIN_SU_SCHERMO_PICCOLO(TestDidascalie)
#include "tst_didascalie.moc"
