// The birthplace pickers: the begins-with search from the first row with the typed
// text taken literally, the grid that follows the cursor, the hand-over on "Conferma",
// "Annulla", an empty table, and what each leaves of its cursor.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "Sezione11Prova.h"
#include "TabComu.h"
#include "TabNaz.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace Sezione11Prova;

namespace {

// Raised both by a search without a match and by a search in an empty table. It is compared as a
// whole, so title and icon count as much as the text.
const Finestra NessunComune{"MsgBox", "Nessun comune trovato", "Ricerca comune", vbExclamation};

QTableView* griglia(const QWidget& f, const QString& nome)
{
    return controllo<QTableView>(f, nome);
}

// Goes from the current cell to another column of the same row, so it does not matter which cell
// is current. Without a current row it gives an empty string, which cannot pass for a name.
QString cella(const QTableView* g, int colonna)
{
    return g->currentIndex().isValid() ? g->currentIndex().siblingAtColumn(colonna).data().toString() : QString();
}

QStringList intestazioni(const QTableView* g)
{
    QStringList t;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        t << g->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

} // namespace

class TestSelettoriLuogo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ricercaComune_data();
    void ricercaComune();
    void invioCercaEMaiuscole();
    void confermaComune();
    void annullaComune();
    void tabellaVuota();
    void erroreDiRicerca();
    void statiEsteri();

private:
    TabComu& apriComuni();

    std::unique_ptr<Ambiente> a_;
    // Held as a plain QDialog because either picker can be here. Being declared after a_, it is
    // also destroyed before it.
    std::unique_ptr<QDialog> f_;
};

void TestSelettoriLuogo::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
}

void TestSelettoriLuogo::cleanup()
{
    // The window goes first, since it works on recordsets opened under the environment.
    f_.reset();
    a_.reset();
}

TabComu& TestSelettoriLuogo::apriComuni()
{
    auto f = mostra<TabComu>();
    // The reference is taken before the move: afterwards f is null and f_ knows the window only as
    // a QDialog. The object itself stays where it is, so the reference holds until cleanup().
    TabComu& finestra = *f;
    f_ = std::move(f);
    return finestra;
}

void TestSelettoriLuogo::ricercaComune_data()
{
    QTest::addColumn<QStringList>("ricerche");
    QTest::addColumn<QString>("selezionato");
    QTest::addColumn<int>("avvisi");
    QTest::newRow("SAN, il primo in ordine alfabetico") << QStringList{"SAN"} << "SAN POLO" << 0;
    // SAN ZENONE also begins with SAN, so a search that went on from the row after the current one
    // would leave SAN POLO on the second press.
    QTest::newRow("SAN due volte") << QStringList{"SAN", "SAN"} << "SAN POLO" << 0;
    // The row found for SANTA begins with SAN too; a search starting at the current row would stay
    // there instead of going back to SAN POLO.
    QTest::newRow("dopo un altro, ancora dal primo") << QStringList{"SANTA", "SAN"} << "SAN POLO" << 0;
    QTest::newRow("apostrofo") << QStringList{"SANT'"} << "SANT'ANGELO" << 0;
    // Every name begins with the empty text, so the search leaves TREVISO for the first row and
    // raises no warning.
    QTest::newRow("testo vuoto: la prima riga") << QStringList{"TREV", ""} << "PADOVA" << 0;
    QTest::newRow("nessuno: la riga resta") << QStringList{"TREV", "ZZZ"} << "TREVISO" << 1;
    // Taken as a wildcard, % would match the first row and move the selection to PADOVA.
    QTest::newRow("% letterale") << QStringList{"TREV", "%"} << "TREVISO" << 1;
    // Taken as a wildcard, _ would match the blank of SAN POLO.
    QTest::newRow("_ letterale") << QStringList{"TREV", "SAN_"} << "TREVISO" << 1;
}

void TestSelettoriLuogo::ricercaComune()
{
    QFETCH(QStringList, ricerche);
    QFETCH(QString, selezionato);
    QFETCH(int, avvisi);
    TabComu& f = apriComuni();
    // Each expected message box needs its reply queued before the click that raises it.
    for (int i = 0; i < avvisi; ++i)
        DialoghiScriptati::accoda(vbOK);
    for (const QString& testo : ricerche) {
        casella(f, "txtRicComu")->setText(testo);
        pulsante(f, "cmdCerca2")->click();
    }
    QCOMPARE(cella(griglia(f, "GrdComu"), 1), selezionato);
    // The grid and the recordset must stand on the same row: checking both catches a search that
    // moves only one of them.
    QCOMPARE(DE().rs("QryComuniProv").Value("Denominazione").toString(), selezionato);
    // The round brackets matter: they ask for `avvisi` copies of the warning, so 0 gives an empty
    // list and 1 a single entry.
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>(avvisi, NessunComune));
}

void TestSelettoriLuogo::invioCercaEMaiuscole()
{
    TabComu& f = apriComuni();
    // Real key events, so that the change to capitals is tested as the user types.
    QTest::keyClicks(casella(f, "txtRicComu"), "san z");
    QCOMPARE(casella(f, "txtRicComu")->text(), QStringLiteral("SAN Z"));
    QTest::keyClick(casella(f, "txtRicComu"), Qt::Key_Return);
    // Return in a dialog can press a default button; here it must search and leave the window
    // open.
    QVERIFY(f.isVisible());
    QCOMPARE(cella(griglia(f, "GrdComu"), 1), QStringLiteral("SAN ZENONE"));

    DialoghiScriptati::accoda(vbOK);
    QTest::keyClicks(casella(f, "txtRicComu"), "#");
    // The # is refused with a message and the text stays as it was before the key.
    QCOMPARE(casella(f, "txtRicComu")->text(), QStringLiteral("SAN Z"));
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Verifica cancelletto"));
}

// The row clicked in the grid is the one handed over, its cells in the record's order.
void TestSelettoriLuogo::confermaComune()
{
    TabComu& f = apriComuni();
    QTableView* g = griglia(f, "GrdComu");
    QCOMPARE(intestazioni(g), (QStringList{"Cod. Istat", "Denominazione", "CAP", "Prov"}));
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(f.windowTitle(), QStringLiteral("Tabella Comuni"));
    // Row 4 rather than the first, so that handing over the row current at opening would fail.
    g->setCurrentIndex(g->model()->index(4, 1));
    pulsante(f, "cmdSele2")->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(Stato::ComuneScelto.Codice, QStringLiteral("I221"));
    QCOMPARE(Stato::ComuneScelto.Denominazione, QStringLiteral("SANTA LUCIA"));
    QCOMPARE(Stato::ComuneScelto.SigProv, QStringLiteral("PD"));
    QCOMPARE(Stato::ComuneScelto.Cap, QStringLiteral("35030"));
    Recordset& rs = DE().rs("QryComuniProv");
    // The recordset is reached by name through DE() and not through the window, so what the picker
    // leaves there is seen by whoever uses it next: it must be closed and without a filter.
    QVERIFY(!rs.aperto());
    QCOMPARE(rs.Filter(), QString());
}

void TestSelettoriLuogo::annullaComune()
{
    // A choice made earlier, so that "Annulla" is seen to keep it rather than clear it.
    Stato::ComuneScelto = {"X999", "PRIMA", "PR", "00000"};
    TabComu& f = apriComuni();
    pulsante(f, "cmdEsci2")->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(Stato::ComuneScelto.Codice, QStringLiteral("X999"));
    QCOMPARE(Stato::ComuneScelto.Denominazione, QStringLiteral("PRIMA"));
    QVERIFY(!DE().rs("QryComuniProv").aperto());
}

void TestSelettoriLuogo::tabellaVuota()
{
    // Emptied before the window opens, because the grid takes its rows at opening.
    CorsiDB().Execute("DELETE FROM Comuni");
    TabComu& f = apriComuni();
    QCOMPARE(griglia(f, "GrdComu")->model()->rowCount(), 0);
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdCerca2")->click();
    pulsante(f, "cmdSele2")->click();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{NessunComune, {"MsgBox", "Selezionare un comune oppure Uscire", QString(),
                                             vbExclamation}}));
    QVERIFY(f.isVisible());
    // annullaComune() runs earlier and writes X999 in this same global, so the check also relies
    // on the environment starting each test with no choice.
    QVERIFY(Stato::ComuneScelto.Codice.isEmpty());
}

// A search that cannot run says why; the selection stays.
void TestSelettoriLuogo::erroreDiRicerca()
{
    TabComu& f = apriComuni();
    QTableView* g = griglia(f, "GrdComu");
    // A row other than the first, so that a failed search jumping back to the top would show.
    g->setCurrentIndex(g->model()->index(2, 0));
    // Closing the cursor under the open window is what makes the search fail, with error 3704.
    DE().rs("QryComuniProv").Close();
    DialoghiScriptati::accoda(vbOK);
    casella(f, "txtRicComu")->setText("SAN");
    pulsante(f, "cmdCerca2")->click();
    QCOMPARE(DialoghiScriptati::ultima(),
             (Finestra{"MsgBox", "Errore 3704\n" + ErroreStandard(ErrOggettoChiuso).Description(), "Ricerca comune",
                       vbExclamation}));
    QCOMPARE(g->currentIndex().row(), 2);
}

// The foreign states by name; the cursor stays open on the row last chosen, and the
// next opening shows that row.
void TestSelettoriLuogo::statiEsteri()
{
    auto naz = mostra<TabNaz>();
    // The typed pointer is taken before the move, as f_ offers only the QDialog part.
    TabNaz* f = naz.get();
    f_ = std::move(naz);
    QTableView* g = griglia(*f, "GrdNaz");
    QCOMPARE(intestazioni(g), (QStringList{"Codice", "Deniminazione"}));
    QCOMPARE(cella(g, 1), QStringLiteral("COSTA D'AVORIO"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Tabella Stati esteri"));

    DialoghiScriptati::accoda(vbOK);
    casella(*f, "txtRicNaz")->setText("ITALIA");
    pulsante(*f, "cmdCerca2")->click();
    QCOMPARE(DialoghiScriptati::ultima(), (Finestra{"MsgBox", "Nessuno Stato trovato", "Ricerca stato", vbExclamation}));

    casella(*f, "txtRicNaz")->setText("GER");
    pulsante(*f, "cmdCerca2")->click();
    pulsante(*f, "cmdSele2")->click();
    QCOMPARE(Stato::StatoEsteroCodice, QStringLiteral("Z112"));
    QCOMPARE(Stato::StatoEsteroNome, QStringLiteral("GERMANIA"));
    QVERIFY(DE().rs("StatiEsteri").aperto());

    // Built but never shown: the constructor alone must place the grid on the row the open cursor
    // is on.
    TabNaz ancora;
    QCOMPARE(cella(griglia(ancora, "GrdNaz"), 1), QStringLiteral("GERMANIA"));

    CorsiDB().Execute("DELETE FROM StatiEsteri");
    // The cursor is still open from the first picker, so the deletion reaches it only through a
    // new query.
    DE().rs("StatiEsteri").Requery();
    TabNaz vuota;
    DialoghiScriptati::accoda(vbOK);
    pulsante(vuota, "cmdSele2")->click();
    QCOMPARE(DialoghiScriptati::ultima(),
             (Finestra{"MsgBox", "Selezionare uno Stato Estero oppure Uscire", "Stati esteri", vbExclamation}));
}

QTEST_MAIN(TestSelettoriLuogo)
#include "tst_selettoriluogo.moc"
