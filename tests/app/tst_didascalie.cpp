// Every caption of every window can be read whole at the window's opening size on the
// smallest screen the program runs on: each label, check box and option button with a
// text has the room its text needs, inside the window, on every tab.
#include "Ambiente.h"
#include "Avvio.h"
#include "Browser.h"
#include "Componen.h"
#include "Corsi.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "EleCorsi.h"
#include "FixtureCorsi.h"
#include "FrmEleSedi.h"
#include "FrmScaricoAziende.h"
#include "Frm_Impostazioni.h"
#include "FrmnReg.h"
#include "Invia.h"
#include "MDI_Main.h"
#include "Main.h"
#include "Operator.h"
#include "PianoAreaProva.h"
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
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Fabbrica = std::function<std::unique_ptr<QWidget>()>;

// The smallest screen the program is used on.
const QSize Schermo(1366, 768);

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
    QVERIFY2(finestra.width() <= Schermo.width() && finestra.height() <= Schermo.height(),
             qPrintable(QStringLiteral("%1x%2").arg(finestra.width()).arg(finestra.height())));
    const QStringList righe = tagliateInOgniScheda(finestra);
    QVERIFY2(righe.isEmpty(), qPrintable("\n" + righe.join(u'\n')));
}

} // namespace

Q_DECLARE_METATYPE(Fabbrica)

class TestDidascalie : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void didascalieIntere_data();
    void didascalieIntere();
    void didascalieDelModuloCorsi();

private:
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
    QFile guida(a_->percorso(QStringLiteral("QZ41VMK.html")));
    QVERIFY(guida.open(QIODevice::WriteOnly));
    DialoghiScriptati::pulisci();
}

// The frame's activation loads the program's one menu: it goes with the test's database.
void TestDidascalie::cleanup()
{
    ScaricaMain();
    DialoghiScriptati::pulisci();
    a_.reset();
}

void TestDidascalie::didascalieIntere_data()
{
    QTest::addColumn<Fabbrica>("fabbrica");
    QTest::newRow("Avvio") << fabbrica<Avvio>();
    QTest::newRow("Browser") << fabbrica<Browser>();
    QTest::newRow("Componen") << fabbrica<Componen>();
    QTest::newRow("EleCorsi") << fabbrica<EleCorsi>();
    QTest::newRow("FinestraLog") << Fabbrica([] {
        return std::unique_ptr<QWidget>(new FinestraLog(QStringLiteral("Log"), QStringLiteral("riga")));
    });
    QTest::newRow("FrmEleSedi") << fabbrica<FrmEleSedi>();
    QTest::newRow("FrmScaricoAziende") << fabbrica<FrmScaricoAziende>();
    QTest::newRow("Frm_Impostazioni") << fabbrica<Frm_Impostazioni>();
    QTest::newRow("FrmnReg") << fabbrica<FrmnReg>();
    QTest::newRow("Invia") << fabbrica<Invia>();
    QTest::newRow("MDI_Main") << fabbrica<MDI_Main>();
    QTest::newRow("Main") << fabbrica<Main>();
    QTest::newRow("Operator") << fabbrica<Operator>();
    QTest::newRow("SelBozza") << Fabbrica([] {
        // The draft print is offered for an application with a course.
        CorsiDB().Execute("INSERT INTO CorsiProp (NumDoma, TLR, GrupOpe, Operatore, SedeInteressata, Corso) "
                          "VALUES (45, '0001', 'A', 123, 1, '0001')");
        return std::unique_ptr<QWidget>(new SelBozza);
    });
    QTest::newRow("SelComp") << fabbrica<SelComp>();
    QTest::newRow("Seldoma") << fabbrica<Seldoma>();
    QTest::newRow("SplashScreen") << fabbrica<SplashScreen>();
    QTest::newRow("StBozza") << fabbrica<StBozza>();
    QTest::newRow("TabComu") << fabbrica<TabComu>();
    QTest::newRow("TabNaz") << fabbrica<TabNaz>();
    QTest::newRow("Testo") << fabbrica<Testo>();
    QTest::newRow("Trasmis") << fabbrica<Trasmis>();
    QTest::newRow("ViewStam") << fabbrica<ViewStam>();
    QTest::newRow("frmAziendeInteressate") << fabbrica<frmAziendeInteressate>();
    QTest::newRow("frmBackup") << fabbrica<frmBackup>();
    QTest::newRow("frmConferma") << Fabbrica([] {
        return std::unique_ptr<QWidget>(new frmConferma(QStringList{QStringLiteral("Comuni")}));
    });
    QTest::newRow("frmElencoSchedePrecedenti") << fabbrica<frmElencoSchedePrecedenti>();
    QTest::newRow("frmFlagAgg") << fabbrica<frmFlagAgg>();
    QTest::newRow("frmInet") << fabbrica<frmInet>();
    QTest::newRow("frmInstOper") << fabbrica<frmInstOper>();
    QTest::newRow("frmMailAggInst") << fabbrica<frmMailAggInst>();
    QTest::newRow("frmNOTEstampa") << fabbrica<frmNOTEstampa>();
    QTest::newRow("frmOpzioni") << fabbrica<frmOpzioni>();
    QTest::newRow("frmRiepDomanda") << fabbrica<frmRiepDomanda>();
    QTest::newRow("frmServerClient") << fabbrica<frmServerClient>();
    QTest::newRow("frmSoggettiPromotori") << fabbrica<frmSoggettiPromotori>();
    QTest::newRow("SelCompoATS") << fabbrica<SelCompoATS>();
    QTest::newRow("SelOpeATS") << fabbrica<SelOpeATS>();
    QTest::newRow("TabAEco") << fabbrica<TabAEco>();
    QTest::newRow("frmElencoAziende") << fabbrica<frmElencoAziende>();
    QTest::newRow("frmEmail") << fabbrica<frmEmail>();
    QTest::newRow("frmPianoArea") << Fabbrica([] {
        // The sheet of a plan of the area-plan installation's application.
        PianoAreaProva::inserisciTabelle();
        PianoAreaProva::inserisciRegistro();
        PianoAreaProva::inserisciDomanda();
        PianoAreaProva::rendiCorrente();
        PianoAreaProva::inserisciScheda(QStringLiteral("0001"), 0, QString());
        return std::unique_ptr<QWidget>(new frmPianoArea);
    });
    QTest::newRow("frmTabCompo") << fabbrica<frmTabCompo>();
    QTest::newRow("frmTerritoriale") << fabbrica<frmTerritoriale>();
    QTest::newRow("selezionaTLR") << fabbrica<selezionaTLR>();
}

void TestDidascalie::didascalieIntere()
{
    QFETCH(Fabbrica, fabbrica);
    const std::unique_ptr<QWidget> finestra = fabbrica();
    verificaDidascalie(*finestra);
}

// The course form needs the reference rows its look-ups cascade through: its own
// installation, with a course on the seat it opens on.
void TestDidascalie::didascalieDelModuloCorsi()
{
    a_.reset();
    FixtureCorsi fx;
    fx.inserisciCorso(codiceCorso(1));
    const std::unique_ptr<Corsi> finestra = fx.apri();
    verificaDidascalie(*finestra);
}

QTEST_MAIN(TestDidascalie)
#include "tst_didascalie.moc"
