// Section 1.1.6 from the main menu: the import offered from the operator's other
// applications, copied whole or not at all; then the section's list, the subjects
// added through the picker and removed, a refused insert, and the printed application.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "FinestraModale.h"
#include "FinestrePromotori.h"
#include "Main.h"
#include "MsgBox.h"
#include "Sezione11Prova.h"
#include "SoggettiProva.h"
#include "frmElencoOperatori.h"
#include "frmElencoSchedePrecedenti.h"
#include "frmSoggettiPromotori.h"

#include <QListWidget>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace Sezione11Prova;
using namespace SoggettiProva;

namespace {

const Finestra DomandaImportazione{"MsgBox",
                                   "Il Soggetto Attuatore ha già compilato altre domande, si desidera importare l "
                                   "'elenco dei Soggetti Promotori / Sostenitori da una di esse ?",
                                   "Sezione 1.1 - Soggetti Promotori", vbInformation + vbYesNo};
const Finestra DomandaRimozione{"MsgBox", "Sei sicuro di voler rimuovere il Soggetto selezionato?",
                                "Sezione 1.1 - Soggetti Promotori", vbInformation + vbYesNo};

QTableView* griglia(const QWidget& f, const char* nome = "grdSoggetti")
{
    return controllo<QTableView>(f, nome);
}

// Applications 901 to 903 of the same operator: 901 with B 2, 902 with the promoter
// A 1 (seat, e-mail and reference person of its own) and F 6, 903 with none; 950 of
// another operator with D 3.
void inserisciAltreDomande()
{
    for (int numero : {901, 902, 903})
        inserisciDomanda({{"Domanda", numero - 895}}, numero);
    inserisciDomanda({{"Domanda", 1}, {"GrupOpe", "A"}, {"Operatore", 7}}, 950);
    inserisciSoggetto(901, "B", 2);
    inserisciSoggetto(902, "A", 1, 1, 5, "rossi@ente.it", "ROSSI");
    inserisciSoggetto(902, "F", 6);
    inserisciSoggetto(950, "D", 3);
}

// What the menu's button led to: the offer's entries (empty when it was not shown) and
// the section's rows (empty when it was not shown).
struct Percorso {
    QStringList offerte;
    bool sezioneAperta = false;
    QStringList sezione;
};

} // namespace

class TestSoggettiPromotori : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void importazione_data();
    void importazione();
    void rispostaNoRichiedeOgniVolta();
    void copiaInterrottaNonCopiaNulla();
    void aggiunta();
    void aggiuntaRifiutataDallaTabella();
    void chiusuraDelSelettoreNonAggiunge();
    void registroSvuotato();
    void rimozione_data();
    void rimozione();
    void rimozioneSenzaSoggetti();
    void domandaStampata();

private:
    // The menu's button, with `offerta` run on the offer when it is shown (it leaves
    // it) and the section closed with "Ok" once it has been read.
    Percorso dalMenu(const std::function<void(frmElencoSchedePrecedenti&)>& offerta = {});
    frmSoggettiPromotori& apriSezione();

    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<Main> menu_;
    std::unique_ptr<frmSoggettiPromotori> f_;
};

void TestSoggettiPromotori::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
    inserisciRegistro();
    inserisciAltreDomande();
}

void TestSoggettiPromotori::cleanup()
{
    f_.reset();
    menu_.reset();
    for (PulsanteMenu p : {PulsanteMenu::cmdPianoArea, PulsanteMenu::cmdAllega, PulsanteMenu::cmdSoggPromotori})
        RegistraFinestraMenu(p, {});
    a_.reset();
}

Percorso TestSoggettiPromotori::dalMenu(const std::function<void(frmElencoSchedePrecedenti&)>& offerta)
{
    if (!menu_) {
        SalvaVarINI();
        RegistraFinestrePromotori();
        menu_ = std::make_unique<Main>();
        menu_->Form_Load();
    }
    auto percorso = std::make_shared<Percorso>();
    const auto leggiSezione = [percorso](frmSoggettiPromotori& f) {
        percorso->sezioneAperta = true;
        percorso->sezione = righeGriglia(*griglia(f));
        pulsante(f, "cmdOk")->click();
    };
    quandoModale(
        [](QWidget& w) {
            return qobject_cast<frmElencoSchedePrecedenti*>(&w) || qobject_cast<frmSoggettiPromotori*>(&w);
        },
        [=](QWidget& w) {
            if (auto* sezione = qobject_cast<frmSoggettiPromotori*>(&w)) {
                leggiSezione(*sezione);
                return;
            }
            auto& f = static_cast<frmElencoSchedePrecedenti&>(w);
            for (int i = 0; i < controllo<QListWidget>(f, "lstDomande")->count(); ++i)
                percorso->offerte << controllo<QListWidget>(f, "lstDomande")->item(i)->text();
            if (offerta)
                offerta(f);
            if (f.result() == QDialog::Accepted)
                quandoAppare<frmSoggettiPromotori>(leggiSezione);
        },
        "offerta o sezione 1.1.6");
    controllo<QAbstractButton>(*menu_, "cmdSoggPromotori")->click();
    if (!percorso->sezioneAperta && percorso->offerte.isEmpty())
        qFatal("nessuna finestra");
    return *percorso;
}

frmSoggettiPromotori& TestSoggettiPromotori::apriSezione()
{
    f_ = mostra<frmSoggettiPromotori>();
    return *f_;
}

void TestSoggettiPromotori::importazione_data()
{
    QTest::addColumn<QString>("preparazione");  // SQL run first
    QTest::addColumn<int>("risposta");          // 0: no question
    QTest::addColumn<int>("voce");              // the entry clicked, -1 none
    QTest::addColumn<QString>("uscita");        // "cmdSeleziona", "cmdAnnulla" or "chiusura"
    QTest::addColumn<QStringList>("offerte");
    QTest::addColumn<bool>("sezioneAperta");
    QTest::addColumn<QStringList>("righe");     // the current application's rows

    const QStringList offerte = {"Domanda n. 901", "Domanda n. 902"};
    QTest::newRow("prima domanda dell'operatore")
        << "DELETE FROM Domande WHERE NumDoma BETWEEN 901 AND 903" << 0 << -1 << "" << QStringList{} << true
        << QStringList{};
    QTest::newRow("la domanda ha già soggetti")
        << "INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore) VALUES (900, 'D', 5)" << 0 << -1
        << "" << QStringList{} << true << QStringList{"D 5 0"};
    QTest::newRow("le altre domande senza soggetti")
        << "DELETE FROM SchedePromotoriSostenitori WHERE NumDoma <> 950" << 0 << -1 << "" << QStringList{} << true
        << QStringList{};
    QTest::newRow("No") << "" << vbNo << -1 << "" << QStringList{} << true << QStringList{};
    QTest::newRow("Sì, la seconda, Seleziona scheda")
        << "" << vbYes << 1 << "cmdSeleziona" << offerte << true
        << QStringList{"A 1 1 5 rossi@ente.it ROSSI", "F 6 0"};
    QTest::newRow("Sì, Seleziona scheda sulla prima") << "" << vbYes << -1 << "cmdSeleziona" << offerte << true
                                                      << QStringList{"B 2 0"};
    QTest::newRow("Sì, Annulla") << "" << vbYes << 1 << "cmdAnnulla" << offerte << true << QStringList{};
    QTest::newRow("Sì, chiusura della finestra") << "" << vbYes << 1 << "chiusura" << offerte << false << QStringList{};
}

// The offer comes only for an application without subjects whose operator has other
// applications with some; the section follows unless the offer is closed with its
// close box. The other applications keep their rows.
void TestSoggettiPromotori::importazione()
{
    QFETCH(QString, preparazione);
    QFETCH(int, risposta);
    QFETCH(int, voce);
    QFETCH(QString, uscita);
    QFETCH(QStringList, offerte);
    QFETCH(bool, sezioneAperta);
    QFETCH(QStringList, righe);
    if (!preparazione.isEmpty())
        CorsiDB().Execute(preparazione);
    const QStringList prima902 = righeSoggetti(902);
    if (risposta)
        DialoghiScriptati::accoda(risposta);
    QStringList grigliaOfferta;
    const Percorso p = dalMenu([&](frmElencoSchedePrecedenti& f) {
        if (voce >= 0)
            controllo<QListWidget>(f, "lstDomande")->setCurrentRow(voce);
        grigliaOfferta = righeGriglia(*griglia(f), 4);
        if (uscita == "chiusura")
            f.close();
        else
            pulsante(f, uscita)->click();
    });
    QCOMPARE(DialoghiScriptati::mostrate(), risposta ? QList<Finestra>{DomandaImportazione} : QList<Finestra>{});
    QCOMPARE(p.offerte, offerte);
    if (voce == 1)
        QCOMPARE(grigliaOfferta, (QStringList{"A 1 ALFA SRL Sì", "F 6 ROSSI SPA No"}));
    QCOMPARE(p.sezioneAperta, sezioneAperta);
    QCOMPARE(righeSoggetti(NumDoma), righe);
    QCOMPARE(righeSoggetti(902), prima902);
    if (sezioneAperta)
        QCOMPARE(p.sezione.size(), righe.size());
    QVERIFY(!DE().rs("PromotoriSostenitori_Oper").aperto());
}

// No offers nothing now, and the question comes again at the next opening.
void TestSoggettiPromotori::rispostaNoRichiedeOgniVolta()
{
    for (int volta = 1; volta <= 2; ++volta) {
        DialoghiScriptati::accoda(vbNo);
        const Percorso p = dalMenu();
        QVERIFY(p.sezioneAperta);
        QCOMPARE(DialoghiScriptati::mostrate().size(), volta);
    }
    QVERIFY(righeSoggetti(NumDoma).isEmpty());
}

// A copy that fails after its first row leaves the application without any; the
// offer stays open on its list, and Annulla then opens the section empty.
void TestSoggettiPromotori::copiaInterrottaNonCopiaNulla()
{
    CorsiDB().Execute("CREATE TRIGGER rifiuta BEFORE INSERT ON SchedePromotoriSostenitori "
                      "WHEN NEW.NumDoma = 900 AND NEW.GrupOpe = 'F' BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    DialoghiScriptati::accoda(vbYes);
    DialoghiScriptati::accoda(vbOK);
    bool aperta = false;
    const Percorso p = dalMenu([&](frmElencoSchedePrecedenti& f) {
        controllo<QListWidget>(f, "lstDomande")->setCurrentRow(1);
        pulsante(f, "cmdSeleziona")->click();
        aperta = f.isVisible() && righeGriglia(*griglia(f)).size() == 2;
        pulsante(f, "cmdAnnulla")->click();
    });
    const Finestra errore = DialoghiScriptati::ultima();
    QVERIFY2(errore.testo.startsWith("Errore ") && errore.testo.contains("I dati violano un vincolo della base dati"),
             qPrintable(errore.testo));
    QCOMPARE(errore.titolo, QStringLiteral("Elenco Schede Precedenti per il Soggetto: D 123"));
    QCOMPARE(errore.stile, vbCritical);
    QVERIFY(aperta);
    QVERIFY(p.sezioneAperta);
    QVERIFY(righeSoggetti(NumDoma).isEmpty());
}

// The subject chosen in the picker is stored at once, not as the promoter, and shown in
// group-then-number order.
void TestSoggettiPromotori::aggiunta()
{
    inserisciSoggetto(NumDoma, "D", 5);
    frmSoggettiPromotori& f = apriSezione();
    for (const char* riga : {"F 6", "A 1"}) {
        quandoAppare<frmElencoOperatori>([riga](frmElencoOperatori& p) {
            QTableView* g = controllo<QTableView>(p, "grdOper");
            g->selectRow(int(righeGriglia(*g).indexOf(riga)));
            pulsante(p, "cmdConferma")->click();
        });
        pulsante(f, "cmdAggiungi")->click();
    }
    QCOMPARE(righeGriglia(*griglia(f), 3), (QStringList{"A 1 ALFA SRL", "D 5 ROSSI E ROSSI", "F 6 ROSSI SPA"}));
    QCOMPARE(righeSoggetti(NumDoma), (QStringList{"A 1 0", "D 5 0", "F 6 0"}));
    QCOMPARE(f.GrupOpeToAdd, QStringLiteral("A"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The table's key refuses a subject that is there by the time of the insert: the
// error under the section's title, nothing added, the list read again.
void TestSoggettiPromotori::aggiuntaRifiutataDallaTabella()
{
    frmSoggettiPromotori& f = apriSezione();
    CorsiDB().Execute("CREATE TRIGGER altraPostazione BEFORE INSERT ON SchedePromotoriSostenitori "
                      "WHEN NEW.Promotore = 0 BEGIN INSERT INTO SchedePromotoriSostenitori "
                      "(NumDoma, GrupOpe, Operatore, Promotore) VALUES (NEW.NumDoma, NEW.GrupOpe, NEW.Operatore, 1); "
                      "END");
    quandoAppare<frmElencoOperatori>([](frmElencoOperatori& p) { pulsante(p, "cmdConferma")->click(); });
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdAggiungi")->click();
    const Finestra errore = DialoghiScriptati::ultima();
    QVERIFY2(errore.testo.startsWith("Errore "), qPrintable(errore.testo));
    QCOMPARE(errore.titolo, QStringLiteral("Sezione 1.1.6 - Soggetti Promotori"));
    QCOMPARE(errore.stile, vbCritical);
    QVERIFY(righeSoggetti(NumDoma).isEmpty());
    QVERIFY(righeGriglia(*griglia(f)).isEmpty());
    QVERIFY(f.isVisible());
}

// After an addition, a picker closed with its close box adds nothing.
void TestSoggettiPromotori::chiusuraDelSelettoreNonAggiunge()
{
    frmSoggettiPromotori& f = apriSezione();
    quandoAppare<frmElencoOperatori>([](frmElencoOperatori& p) { pulsante(p, "cmdConferma")->click(); });
    pulsante(f, "cmdAggiungi")->click();
    quandoAppare<frmElencoOperatori>([](frmElencoOperatori& p) {
        controllo<QTableView>(p, "grdOper")->selectRow(1);
        p.close();
    });
    pulsante(f, "cmdAggiungi")->click();
    QCOMPARE(righeSoggetti(NumDoma), QStringList{"A 1 0"});
    QCOMPARE(f.GrupOpeToAdd, QString());
}

// A registry emptied meanwhile: the picker's message, and nothing added.
void TestSoggettiPromotori::registroSvuotato()
{
    frmSoggettiPromotori& f = apriSezione();
    CorsiDB().Execute("DELETE FROM PromotoriSostenitori_Oper");
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdAggiungi")->click();
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Soggetti Promotori/Attuatori"));
    QVERIFY(righeSoggetti(NumDoma).isEmpty());
}

void TestSoggettiPromotori::rimozione_data()
{
    QTest::addColumn<int>("risposta");
    QTest::addColumn<QStringList>("righe");
    QTest::newRow("Sì") << vbYes << QStringList{"A 1 0"};
    QTest::newRow("No") << vbNo << QStringList{"A 1 0", "F 6 0"};
}

// The selected subject of this application alone; the list follows.
void TestSoggettiPromotori::rimozione()
{
    QFETCH(int, risposta);
    QFETCH(QStringList, righe);
    inserisciSoggetto(NumDoma, "A", 1);
    inserisciSoggetto(NumDoma, "F", 6);
    frmSoggettiPromotori& f = apriSezione();
    griglia(f)->selectRow(1);
    DialoghiScriptati::accoda(risposta);
    pulsante(f, "cmdRimuovi")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{DomandaRimozione});
    QCOMPARE(righeSoggetti(NumDoma), righe);
    QCOMPARE(righeGriglia(*griglia(f)).size(), righe.size());
    QCOMPARE(righeSoggetti(902).size(), 2);
}

void TestSoggettiPromotori::rimozioneSenzaSoggetti()
{
    frmSoggettiPromotori& f = apriSezione();
    pulsante(f, "cmdRimuovi")->click();
    pulsante(f, "cmdOk")->click();
    QVERIFY(!f.isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The warning before the window; the list and its two buttons disabled, "Ok" closes.
void TestSoggettiPromotori::domandaStampata()
{
    inserisciSoggetto(NumDoma, "A", 1);
    rendiCorrente(NumDoma, true);
    DialoghiScriptati::accoda(vbOK);
    frmSoggettiPromotori& f = apriSezione();
    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox", "Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati",
                               "Sezione 1.1 - Soggetti Promotori", vbExclamation}}));
    QCOMPARE(righeGriglia(*griglia(f)), QStringList{"A 1"});
    for (const char* spento : {"grdSoggetti", "cmdAggiungi", "cmdRimuovi"})
        QVERIFY2(!controllo<QWidget>(f, spento)->isEnabled(), spento);
    QVERIFY(pulsante(f, "cmdAiuto")->isEnabled());
    pulsante(f, "cmdOk")->click();
    QVERIFY(!f.isVisible());
}

QTEST_MAIN(TestSoggettiPromotori)
#include "tst_soggettipromotori.moc"
