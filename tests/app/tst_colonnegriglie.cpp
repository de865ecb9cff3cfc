// Every grid of the program's pickers and lists shows each text whole on the smallest
// screen the program runs on: each column is at least as wide as its heading and its
// widest text need, wherever the text lies in the list, the grid lies inside its window
// and, when the columns can fit the grid, they fill it without a sideways scroll.
// Columns whose widths are part of the window's design keep them.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "PianoAreaProva.h"
#include "SchedaTLR.h"
#include "SchermoPiccolo.h"
#include "Seldoma.h"
#include "SoggettiPromotori.h"
#include "TabAEco.h"
#include "TabComu.h"
#include "TabNaz.h"
#include "frmElencoAziende.h"
#include "frmElencoOperatori.h"
#include "frmElencoSchedePrecedenti.h"
#include "frmPianoArea.h"
#include "frmSoggettiPromotori.h"
#include "frmTabCompo.h"
#include "frmTerritoriale.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace PianoAreaProva;

namespace {

using Fabbrica = std::function<std::unique_ptr<QWidget>()>;
// Column and width, as the window's design gives them.
using Larghezze = QList<std::pair<int, int>>;

constexpr int AltraDomanda = 901;

template <class T>
Fabbrica fabbrica()
{
    return [] { return std::unique_ptr<QWidget>(new T); };
}

// Municipalities as the region's table holds them, and enough others that the longest
// names lie far below the rows the grid first shows.
void inserisciComuni()
{
    CorsiDB().Execute("INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('903', 'VALDESSA', 'VD')");
    QVariantList righe = {"903001", "CASTELMORENA", "38510", "903002", "BORGO ALVENTE", "38512",
                          "903003", "SAN NICOLÒ DI SORRA", "38514", "903004", "MARINA DI LIDRA", "38516",
                          "903005", "VILLAFRANCA DI SAN GIOVANNI IN MONTE", "38518"};
    for (int i = 0; i < 240; ++i)
        righe << QStringLiteral("904%1").arg(i, 3, 10, QChar(u'0')) << QStringLiteral("BORGO %1").arg(i)
              << QStringLiteral("38%1").arg(i, 3, 10, QChar(u'0'));
    esegui("INSERT INTO Comuni (CodComune, Denominazione, Cap, Prov, codAreaTerr) VALUES (?, ?, ?, '903', '4')",
           righe, 3);
}

// The registry of promoting subjects, the subjects of the other application of the
// current operator, and the foreign states and activities of the region's tables.
void inserisciAnagrafiche()
{
    esegui("INSERT INTO StatiEsteri (CodStato, DenomStato) VALUES (?, ?)",
           {"Z901", "OSTRAVIA", "Z902", "REPUBBLICA DI KELDORIA"}, 2);
    esegui("INSERT INTO DB_T_ATECO_2007 (ID_ATECO, COD_GRUPPO, DESCR_GRUPPO, COD_SEZIONE) VALUES (?, ?, ?, ?)",
           {101, "85.59", "FORMAZIONE PROFESSIONALE E ALTRA ISTRUZIONE", "P", 102, "85.32",
            "ISTRUZIONE SECONDARIA TECNICA E PROFESSIONALE", "P"},
           4);
    esegui("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc) "
           "VALUES (?, ?, ?, ?, ?)",
           {"A", 101, "CONFARTIGIANATO VALDESSA - ASSOCIAZIONE ARTIGIANI", "01", "90011220931",
            "B", 7, "CAMERA DI COMMERCIO DI CASTELMORENA", "01", "80055660935",
            "C", 1201, "ENTE BILATERALE DEL TURISMO DI MARINA DI LIDRA", "01", "90088990938",
            "D", 1203, "ISTITUTO DI FORMAZIONE VALDESSANA S.C.R.L.", "01", "80412350936"},
           5);
    CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp) "
                      "VALUES (?, 'D', 123, '0', 2, 'ENTE DI PROVA')",
                      {AltraDomanda});
    esegui("INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore, Promotore) VALUES (?, ?, ?, ?)",
           {AltraDomanda, "A", 101, 1, AltraDomanda, "C", 1201, 0, AltraDomanda, "D", 1203, 0}, 4);
    esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc) VALUES (?, ?, ?, ?, ?)",
           {"A", 250, "ASSOCIAZIONE INDUSTRIALI DI ROCCA TESSANO", "01", "90044550934"}, 5);
}

// The area-plan sheet of the first plan with a seat and a member of the association.
void inserisciScheda()
{
    PianoAreaProva::inserisciScheda(PrimoPiano, AreaTerritoriale);
    inserisciSede(PrimoPiano, "D", 123, 1);
    inserisciMembro("A", 10, 1, true, "F");
}

// The tab that holds the grid, brought forward.
void mostraScheda(QWidget& finestra, const QWidget& griglia)
{
    for (QTabWidget* schede : finestra.findChildren<QTabWidget*>())
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(&griglia))
                schede->setCurrentIndex(i);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// What the column's heading and texts need, as the grid measures its cells when asked
// to size the column to them (every row of these lists).
int necessaria(QTableView& griglia, int colonna)
{
    return qMax(griglia.horizontalHeader()->sectionSizeHint(colonna),
                static_cast<QAbstractItemView&>(griglia).sizeHintForColumn(colonna));
}

QString intestazione(const QTableView& griglia, int colonna)
{
    return griglia.model()->headerData(colonna, Qt::Horizontal).toString();
}

// No column of the grid cuts its texts, the design's widths are kept, and columns that
// can fit the grid fill it without a sideways scroll.
void verificaColonne(QTableView& g, const Larghezze& larghezze)
{
    QStringList tagliate;
    int servono = 0;
    int occupate = 0;
    for (int c = 0; c < g.model()->columnCount(); ++c) {
        if (g.isColumnHidden(c))
            continue;
        const auto progetto =
            std::find_if(larghezze.cbegin(), larghezze.cend(), [c](const auto& l) { return l.first == c; });
        if (progetto != larghezze.cend()) {
            QCOMPARE(g.columnWidth(c), progetto->second);
            continue;
        }
        const int serve = necessaria(g, c);
        servono += serve;
        occupate += g.columnWidth(c);
        if (g.columnWidth(c) < serve)
            tagliate << QStringLiteral("\"%1\": servono %2, larga %3")
                            .arg(intestazione(g, c))
                            .arg(serve)
                            .arg(g.columnWidth(c));
    }
    QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate.join(u'\n')));
    if (larghezze.isEmpty() && servono <= g.viewport()->width()) {
        QCOMPARE(g.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(occupate, g.viewport()->width());
    }
}

} // namespace

Q_DECLARE_METATYPE(Fabbrica)

class TestColonneGriglie : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void testiInteri_data();
    void testiInteri();

private:
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmSoggettiPromotori> sezione_;
};

void TestColonneGriglie::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
    Transazione t(CorsiDB());
    inserisciComuni();
    inserisciAnagrafiche();
    inserisciScheda();
    t.conferma();
    Stato::ProvCodice = QStringLiteral("1");
    DialoghiScriptati::pulisci();
}

void TestColonneGriglie::cleanup()
{
    sezione_.reset();
    DialoghiScriptati::pulisci();
    a_.reset();
}

void TestColonneGriglie::testiInteri_data()
{
    QTest::addColumn<Fabbrica>("fabbrica");
    QTest::addColumn<QString>("griglia");
    QTest::addColumn<Larghezze>("larghezze");
    QTest::newRow("TabComu") << fabbrica<TabComu>() << "GrdComu" << Larghezze{};
    QTest::newRow("TabNaz") << fabbrica<TabNaz>() << "GrdNaz" << Larghezze{};
    QTest::newRow("frmTerritoriale") << fabbrica<frmTerritoriale>() << "GrdComu" << Larghezze{};
    QTest::newRow("TabAEco") << fabbrica<TabAEco>() << "GrdAEco" << Larghezze{};
    QTest::newRow("frmTabCompo") << fabbrica<frmTabCompo>() << "GrdComu" << Larghezze{};
    QTest::newRow("Seldoma") << fabbrica<Seldoma>() << "grdDomande" << Larghezze{};
    QTest::newRow("frmSoggettiPromotori") << Fabbrica([] {
        Stato::NumDomaCorrente = AltraDomanda;
        return std::unique_ptr<QWidget>(new frmSoggettiPromotori);
    }) << "grdSoggetti" << Larghezze{};
    QTest::newRow("frmElencoSchedePrecedenti") << Fabbrica([] {
        DialoghiScriptati::accoda(vbYes);
        return std::unique_ptr<QWidget>(new frmElencoSchedePrecedenti);
    }) << "grdSoggetti" << Larghezze{};
    QTest::newRow("frmElencoOperatori") << Fabbrica([this] {
        sezione_ = std::make_unique<frmSoggettiPromotori>();
        return std::unique_ptr<QWidget>(new frmElencoOperatori(*sezione_));
    }) << "grdOper" << Larghezze{};
    QTest::newRow("frmPianoArea, sedi") << fabbrica<frmPianoArea>() << "grdSedi" << Larghezze{};
    QTest::newRow("frmPianoArea, membri") << fabbrica<frmPianoArea>() << "grdATSAtt" << Larghezze{};
    // The member picker's columns have their widths; its name takes the room left.
    QTest::newRow("frmElencoAziende") << fabbrica<frmElencoAziende>() << "grdOper"
                                      << Larghezze{{0, 19}, {1, 22}, {3, 26}, {4, 118}, {5, 24}};
}

void TestColonneGriglie::testiInteri()
{
    QFETCH(Fabbrica, fabbrica);
    QFETCH(QString, griglia);
    QFETCH(Larghezze, larghezze);
    const std::unique_ptr<QWidget> finestra = fabbrica();
    finestra->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra.get()));
    auto* g = controllo<QTableView>(*finestra, griglia);
    mostraScheda(*finestra, *g);
    QVERIFY(g->model()->rowCount() > 0);

    QVERIFY2(finestra->width() <= SchermoPiccolo.width() && finestra->height() <= SchermoPiccolo.height(),
             qPrintable(QStringLiteral("%1x%2").arg(finestra->width()).arg(finestra->height())));
    QVERIFY(finestra->rect().contains(QRect(g->mapTo(finestra.get(), QPoint()), g->size())));

    verificaColonne(*g, larghezze);
    if (QTest::currentTestFailed())
        return;

    // Widened by the user, the window gives its grid more room: the columns still fill it.
    finestra->resize(finestra->width() + 120, finestra->height());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    verificaColonne(*g, larghezze);
}

MAIN_SU_SCHERMO_PICCOLO(TestColonneGriglie)
#include "tst_colonnegriglie.moc"
