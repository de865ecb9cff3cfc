// An application printed in final form only shows: every window that the main menu and
// the sections open on it, walked as an operator walks it (its moves, pickers and
// exits), leaves every row of every table as it was. The windows are the program's own,
// wired as the program wires them.
#include "Componen.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "EleCorsi.h"
#include "FinestraModale.h"
#include "FinestreProgramma.h"
#include "FixtureCorsi.h"
#include "FrmEleSedi.h"
#include "Main.h"
#include "MsgBox.h"
#include "Operator.h"
#include "SelComp.h"
#include "Seldoma.h"
#include "Stato.h"
#include "Testo.h"
#include "frmAziendeInteressate.h"
#include "frmRiepDomanda.h"
#include "frmSoggettiPromotori.h"

#include <QAction>
#include <QListWidget>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

void esegui(const QString& sql, const QVariantList& parametri = {})
{
    CorsiDB().Execute(sql, parametri);
}

// What sets one walk's application apart from the others'.
enum class Variante {
    Ordinaria,
    DueSediLegali,       // a second legal seat 9
    SoggettiSoloAltrove, // no promoting subject: the operator's draft application 2 has it
};

// The course tests' application 1 of operator D 1203, printed, with what the other
// sections show: its legal seat 7 and its seat 12 in the application's province, the
// legal seat's registry contacts older than the application row's copy; a promoting
// subject; two courses of seat 7 with iter and tools rows and a questionnaire answered;
// two attachments ticked. `variante` changes one of these.
void preparaDomandaStampata(FixtureCorsi& fx, Variante variante)
{
    Transazione t(CorsiDB());
    esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc, LegNome) "
           "VALUES ('D', 1203, 'ENTE DI PROVA', '01', '01234567890', 'VERDI ANNA')");
    esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'SEDE LEGALE'), ('SO', 'SEDE OPERATIVA')");
    esegui("INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap) VALUES ('C001', 'COMUNE UNO', '0', '00100'), "
           "('C002', 'COMUNE DUE', '0', '00200')");
    esegui("UPDATE CorsiCompo SET CodComune = 'C001', Cap = '00100', Tel = '0611', Fax = '0612', "
           "Email = 'sede@ente.it', Riferimento = 'BIANCHI', PEC = 'sede@pec.it' WHERE Operatore = 1203 AND Componente = 7");
    esegui("UPDATE CorsiCompo SET CodComune = 'C002', Cap = '00200', Tel = '0621', Riferimento = 'VERDI', "
           "PEC = 'dodici@pec.it' WHERE Operatore = 1203 AND Componente = 12");
    if (variante == Variante::DueSediLegali)
        esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione, CodComune, Cap, "
               "Indirizzo, Riferimento, PEC) VALUES ('D', 1203, 9, 'SL', 'SECONDA SEDE LEGALE', 'C001', '00100', "
               "'VIA NOVE 9', 'NERI', 'nove@pec.it')");
    esegui("UPDATE Domande SET DomandaStampata = 1, Componente = 7, TipoCompo = 'SL', Cap = '00100', Tel = '0699', "
           "Fax = '0698', EMail = 'domanda@ente.it', Riferimento = 'ROSSI', PECSL = 'domanda@pec.it', "
           "Allega_2 = 1, Allega_7 = 1, NumAddetti = 40, DimAzienda = 'M', FINvmk1 = 1 WHERE NumDoma = 1");
    esegui("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc) "
           "VALUES ('A', 1, 'ALFA SRL', '01', '11111111111')");
    if (variante == Variante::SoggettiSoloAltrove)
        esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp) "
               "VALUES (2, 'D', 1203, '0', 2, 'ENTE DI PROVA')");
    const int domandaDelSoggetto = variante == Variante::SoggettiSoloAltrove ? 2 : 1;
    esegui("INSERT INTO SchedePromotoriSostenitori (NumDoma, GrupOpe, Operatore, Promotore) VALUES (?, 'A', 1, 1)",
           {domandaDelSoggetto});
    t.conferma();
    fx.questionario({{"T", "CARATTERISTICHE", {}, 1}, {"C", "PRIMA VOCE", 1, 2}, {"C", "SECONDA VOCE", 2, 3}});
    fx.inserisciCorso("0001", {{"Motivaz_Corso", "MOTIVAZIONE"}, {"Cont_Azio", "CONTENUTI"}});
    fx.inserisciCorso("0002");
    fx.inserisciIter("0001", 60, 40, 0);
    fx.inserisciStrumento("0001", "PERSONAL COMPUTER", 1);
    fx.inserisciRisposta("0001", 2, true);
    fx.inserisciRisposta("0001", 3, false);
}

// Every row of every table, one line each (the table, then its values), sorted: two
// dumps differ only where a row did.
QStringList contenuto()
{
    QStringList righe;
    const RisultatoQuery tabelle =
        CorsiDB().Seleziona("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (const QVariantList& tabella : tabelle.righe) {
        const QString nome = tabella.first().toString();
        for (const QVariantList& riga : CorsiDB().Seleziona("SELECT * FROM \"" + nome + "\"").righe) {
            QStringList valori{nome};
            for (const QVariant& v : riga)
                valori << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            righe << valori.join('|');
        }
    }
    righe.sort();
    return righe;
}

// The rows gone ("- ") and the rows come ("+ ").
QStringList differenze(const QStringList& prima, const QStringList& dopo)
{
    QStringList diverse;
    for (const QString& riga : prima)
        if (!dopo.contains(riga))
            diverse << "- " + riga;
    for (const QString& riga : dopo)
        if (!prima.contains(riga))
            diverse << "+ " + riga;
    return diverse;
}

// Presses the buttons in turn, as the user clicks them: a disabled one does nothing.
void premi(QObject& finestra, std::initializer_list<const char*> nomi)
{
    for (const char* nome : nomi)
        c<QAbstractButton>(finestra, nome)->click();
}

// A button whose window the program opens after the click has returned: `nellaFinestra`
// runs on it, and the walk goes on once it is closed.
template <class Finestra>
void premiEAttendi(QObject& finestra, const char* nome, const std::function<void(Finestra&)>& nellaFinestra)
{
    bool chiusa = false;
    quandoAppare<Finestra>([&](Finestra& f) {
        nellaFinestra(f);
        chiusa = true;
    });
    premi(finestra, {nome});
    QTRY_VERIFY(chiusa);
}

const std::initializer_list<const char*> Spostamenti = {"cmdNext", "cmdFirst", "cmdLast", "cmdPrevious", "cmdNext"};

// Section 1.1 with its pickers, then section 1.4 through its button, walked by
// `nellaSedeLegale`, then out of both.
void sezione11(const std::function<void(Componen&)>& nellaSedeLegale)
{
    quandoAppare<Operator>([nellaSedeLegale](Operator& f) {
        premi(f, {"cmdComuNasc", "cmdStatoEstero"});
        quandoAppare<Componen>([nellaSedeLegale](Componen& sede) {
            nellaSedeLegale(sede);
            premi(sede, {"cmdEsci"});
        });
        premi(f, {"cmdSedeLeg", "cmdEsci"});
    });
}

// The seat picker, left by `pulsante` with line `riga` selected.
void selettoreSedi(Componen& sede, int riga, const char* pulsante)
{
    quandoAppare<FrmEleSedi>([riga, pulsante](FrmEleSedi& p) {
        c<QListWidget>(p, "lstSedi")->setCurrentRow(riga);
        premi(p, {pulsante});
    });
    premi(sede, {"cmdVai"});
}

// Each questionnaire box: its name, whether it takes a click, and its tick after one.
QStringList provaQuestionario(Corsi& f)
{
    QStringList caselle;
    QTabWidget* pagine = schede(f);
    for (int pagina = 0; pagina < pagine->count(); ++pagina) {
        if (!pagine->isTabVisible(pagina))
            continue;
        pagine->setCurrentIndex(pagina);
        for (QCheckBox* casella : pagine->widget(pagina)->findChildren<QCheckBox*>()) {
            if (!casella->property("Tag").isValid() || !casella->isVisible())
                continue;
            QTest::mouseClick(casella, Qt::LeftButton);
            caselle << casella->objectName() + (casella->isEnabled() ? " attiva " : " spenta ")
                           + (casella->isChecked() ? "spuntata" : "vuota");
        }
    }
    pagine->setCurrentIndex(0);
    return caselle;
}

// The course form from the seat picker: its moves, its course list, every tab with the
// questionnaire, the three long texts, the grids' buttons, then out.
void corsi(QStringList& visto)
{
    quandoAppare<SelComp>([&visto](SelComp& picker) {
        quandoAppare<Corsi>([&visto](Corsi& f) {
            QTRY_VERIFY(!f.PrimaAttivazione);
            premi(f, Spostamenti);
            quandoAppare<EleCorsi>([](EleCorsi& elenco) {
                c<QListWidget>(elenco, "lstAllCorsi")->setCurrentRow(1);
                premi(elenco, {"cmdSele2"});
            });
            premi(f, {"cmdVai"});
            visto << etichetta(f, "lblCorso")->text();
            premi(f, {"cmdFirst"});
            visto << provaQuestionario(f);
            portaAvanti(f, SchedaTesti);
            for (const char* vedi : {"cmdViewA", "cmdViewB", "cmdViewC"})
                premiEAttendi<Testo>(f, vedi, [](Testo& t) { premi(t, {"cmAnnTesto"}); });
            portaAvanti(f, SchedaRighe);
            premi(f, {"cmdInsIter", "cmdModIter", "cmdCancIter", "cmdInsStru", "cmdModStru", "cmdCancStru",
                      "cmdEsci"});
        });
        premi(picker, {"cmdConfer"});
    });
}

// Section 1.1.6: its list buttons, then "Ok". An import offer before it would be a box
// more than the walk answers.
void soggettiPromotori(QStringList&)
{
    quandoAppare<frmSoggettiPromotori>(
        [](frmSoggettiPromotori& f) { premi(f, {"cmdAggiungi", "cmdRimuovi", "cmdOk"}); });
}

// Section 2: "Salva", noted whether it takes a click, then "Esci".
void sezione2(QStringList& visto)
{
    quandoAppare<frmAziendeInteressate>([&visto](frmAziendeInteressate& f) {
        QAction* salva = c<QAction>(f, "Salva");
        visto << QString("Salva ") + (salva->isEnabled() ? "attivo" : "spento");
        salva->trigger();
        c<QAction>(f, "Esci")->trigger();
    });
}

struct Percorso {
    const char* nome;
    Variante variante;
    const char* pulsante;                 // of the main menu
    QStringList titoli;                   // of the boxes shown, each answered OK
    QStringList visto;                    // what the walk notes on the way
    std::function<void(QStringList&)> prepara;  // the windows' scripts, before the click
};

const QString Sezione14 = QStringLiteral("Sezione 1.4 - Sede Legale");
const QString Sezione11 = QStringLiteral("Sezione 1.2 - Soggetto Attuatore");
const QString SoggettiPromotori = QStringLiteral("Sezione 1.1 - Soggetti Promotori");

const std::vector<Percorso>& percorsi()
{
    static const std::vector<Percorso> elenco = {
        {"section 1.1 and its legal seat, opened and left", Variante::Ordinaria, "cmdOpe", {Sezione11, Sezione14}, {},
         [](QStringList&) { sezione11([](Componen&) {}); }},
        {"one legal seat: every move", Variante::Ordinaria, "cmdOpe", {Sezione11, Sezione14}, {},
         [](QStringList&) { sezione11([](Componen& sede) { premi(sede, Spostamenti); }); }},
        {"two legal seats: every move", Variante::DueSediLegali, "cmdOpe", {Sezione11, Sezione14}, {},
         [](QStringList&) { sezione11([](Componen& sede) { premi(sede, Spostamenti); }); }},
        {"seat picker: another seat, moves among all, Annulla", Variante::Ordinaria, "cmdOpe", {Sezione11, Sezione14}, {},
         [](QStringList&) {
             sezione11([](Componen& sede) {
                 selettoreSedi(sede, 1, "cmdSele2");
                 premi(sede, Spostamenti);
                 selettoreSedi(sede, 0, "cmdEsci2");
             });
         }},
        {"promoting subjects", Variante::Ordinaria, "cmdSoggPromotori", {SoggettiPromotori}, {},
         soggettiPromotori},
        {"promoting subjects only in another application: no import offered", Variante::SoggettiSoloAltrove,
         "cmdSoggPromotori", {SoggettiPromotori}, {}, soggettiPromotori},
        {"section 2: Salva, Esci", Variante::Ordinaria, "cmdPianoArea", {"Sezione 2 - Aziende Interessate"},
         {"Salva spento"}, sezione2},
        {"courses", Variante::Ordinaria, "cmdCorsi", {"Sezione 3 - Corsi"},
         {"0002", "ChkTipoC_0 spenta spuntata", "ChkTipoC_1 spenta vuota"},
         corsi},
        {"attachments", Variante::Ordinaria, "cmdAllega", {"Riepilogo dati della Proposta"}, {},
         [](QStringList&) {
             quandoAppare<frmRiepDomanda>([](frmRiepDomanda& f) { premi(f, {"cmdConferma"}); });
         }},
    };
    return elenco;
}

} // namespace

class TestDomandaStampata : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void nienteCambia_data();
    void nienteCambia();
};

void TestDomandaStampata::cleanup()
{
    ScaricaMain();
    DialoghiScriptati::pulisci();
    Stato::DomandaStampataCorrente = false;
}

void TestDomandaStampata::nienteCambia_data()
{
    QTest::addColumn<int>("percorso");
    for (int i = 0; i < int(percorsi().size()); ++i)
        QTest::newRow(percorsi().at(i).nome) << i;
}

void TestDomandaStampata::nienteCambia()
{
    QFETCH(int, percorso);
    const Percorso& p = percorsi().at(percorso);
    FixtureCorsi fx;
    preparaDomandaStampata(fx, p.variante);
    SalvaVarINI();
    QVERIFY(Stato::DomandaStampataCorrente);
    RegistraFinestreProgramma();
    Main& menu = FormMain();
    // With two applications the menu opens on its selector, on the current one: confirmed.
    if (p.variante == Variante::SoggettiSoloAltrove)
        quandoAppare<Seldoma>([](Seldoma& s) { premi(s, {"cmdConfer"}); });
    menu.Form_Activate();
    QCOMPARE(Stato::NumDomaCorrente, 1);
    DialoghiScriptati::pulisci();
    for (qsizetype i = 0; i < p.titoli.size(); ++i)
        DialoghiScriptati::accoda(vbOK);
    const QStringList prima = contenuto();

    QStringList visto;
    p.prepara(visto);
    c<QAbstractButton>(menu, p.pulsante)->click();

    QCOMPARE(differenze(prima, contenuto()), QStringList());
    QStringList titoli;
    for (const DialoghiScriptati::Finestra& f : DialoghiScriptati::mostrate())
        titoli << f.titolo;
    QCOMPARE(titoli, p.titoli);
    QCOMPARE(visto, p.visto);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestDomandaStampata)
#include "tst_domandastampata.moc"
