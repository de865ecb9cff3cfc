// An application printed in final form only shows: every window that the main menu and
// the sections open on it, walked as an operator walks it (its moves, pickers and
// exits), leaves every row of every table as it was. So does every save of a window
// opened before another workstation printed the application: nothing is written, the
// window says why as it says on opening, and turns read-only. The windows are the
// program's own, wired as the program wires them.
#include "AltraPostazione.h"
#include "Componen.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "DomandaStampata.h"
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
#include "frmElencoOperatori.h"
#include "frmElencoSchedePrecedenti.h"
#include "frmRiepDomanda.h"
#include "frmSoggettiPromotori.h"

#include <QAction>
#include <QListWidget>
#include <QTableView>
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
    MembriATS,           // a temporary association with one member
};

// The course tests' application 1 of operator D 1203, not yet printed, with what the
// other sections show: section 1.1 with its correspondence seat 7; its legal seat 7
// and its seat 12 in the application's province, the legal seat's registry contacts
// older than the application row's copy; a promoting subject, and another in the
// registry; two courses of seat 7 with iter and tools rows and a questionnaire
// answered; two attachments ticked. `variante` changes one of these.
void preparaDomanda(FixtureCorsi& fx, Variante variante)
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
    esegui("UPDATE Domande SET Corrispondenza = 7, Componente = 7, TipoCompo = 'SL', Cap = '00100', Tel = '0699', "
           "Fax = '0698', EMail = 'domanda@ente.it', Riferimento = 'ROSSI', PECSL = 'domanda@pec.it', "
           "Allega_2 = 1, Allega_7 = 1, NumAddetti = 40, DimAzienda = 'M', FINvmk1 = 1 WHERE NumDoma = 1");
    if (variante == Variante::MembriATS) {
        esegui("UPDATE Domande SET ATS = 1 WHERE NumDoma = 1");
        esegui("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, denominazione) "
               "VALUES (1, 'D', 1500, 1, 'SEDE DI UN ALTRO OPERATORE')");
    }
    esegui("INSERT INTO PromotoriSostenitori_Oper (GrupOpe, Operatore, Denominazione, TipoOper, CodFisc) "
           "VALUES ('A', 1, 'ALFA SRL', '01', '11111111111'), ('B', 7, 'BETA SRL', '01', '22222222222')");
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

// One test row per walk, by its name: the column "riga" is the walk's position.
template <class Giri>
void righeDiProva(const Giri& giri)
{
    QTest::addColumn<int>("riga");
    for (int i = 0; i < int(giri.size()); ++i)
        QTest::newRow(giri.at(i).nome) << i;
}

QStringList titoliMostrati()
{
    QStringList titoli;
    for (const DialoghiScriptati::Finestra& f : DialoghiScriptati::mostrate())
        titoli << f.titolo;
    return titoli;
}

// The main menu on application 1 as the program opens it (with two applications it
// opens on its selector, on the current one: confirmed); the boxes shown from then on
// take `risposte`.
Main& apriMenu(Variante variante, const QVariantList& risposte)
{
    SalvaVarINI();
    RegistraFinestreProgramma();
    Main& menu = FormMain();
    if (variante == Variante::SoggettiSoloAltrove)
        quandoAppare<Seldoma>([](Seldoma& s) { premi(s, {"cmdConfer"}); });
    menu.Form_Activate();
    DialoghiScriptati::pulisci();
    for (const QVariant& risposta : risposte)
        DialoghiScriptati::accoda(risposta);
    return menu;
}

// ---- Printed at another workstation while a window is open ---------------------------

// A save's walk: the other workstation, which prints the application while the window
// is open, the rows as they stood then, and what the walk notes of the window after
// the save.
struct Giro {
    AltraPostazione& altra;
    QStringList dopoLaStampa;
    QStringList visto;

    // The other workstation's final print marks application 1; the rows as they then
    // stand are the ones the save must leave.
    void stampaAltrove()
    {
        QCOMPARE(altra.segnaStampata(1), QStringLiteral("STAMPATA"));
        dopoLaStampa = contenuto();
    }
};

// A control as the walk notes it: its name, whether it takes input, and its text or
// tick.
QString stato(QWidget* controllo)
{
    QString s = controllo->objectName() + (controllo->isEnabled() ? " attivo" : " spento");
    if (auto* casella = qobject_cast<QLineEdit*>(controllo))
        s += " " + casella->text();
    if (auto* spunta = qobject_cast<QCheckBox*>(controllo))
        s += spunta->isChecked() ? " spuntata" : " vuota";
    return s;
}

void annota(Giro& g, QObject& finestra, std::initializer_list<const char*> nomi)
{
    for (const char* nome : nomi)
        g.visto << stato(c<QWidget>(finestra, nome));
}

// Section 1.1 open on the application: `nellaSezione` runs on it, then it is left.
void inSezione11(const std::function<void(Operator&)>& nellaSezione)
{
    quandoAppare<Operator>([nellaSezione](Operator& f) {
        nellaSezione(f);
        premi(f, {"cmdEsci"});
    });
}

// Section 1.4 from section 1.1's button: `nellaSede` runs on it, then both are left.
void inSezione14(const std::function<void(Componen&)>& nellaSede)
{
    inSezione11([nellaSede](Operator& f) {
        quandoAppare<Componen>([nellaSede](Componen& sede) {
            nellaSede(sede);
            premi(sede, {"cmdEsci"});
        });
        premi(f, {"cmdSedeLeg"});
    });
}

// Section 1.1.6 open on the application: `nellaSezione` runs on it, then it is left.
void inSoggettiPromotori(const std::function<void(frmSoggettiPromotori&)>& nellaSezione)
{
    quandoAppare<frmSoggettiPromotori>([nellaSezione](frmSoggettiPromotori& f) {
        nellaSezione(f);
        premi(f, {"cmdOk"});
    });
}

// The course form from the seat picker, once its first activation is over: `nelModulo`
// runs on it, then it is left.
void inCorsi(const std::function<void(Corsi&)>& nelModulo)
{
    quandoAppare<SelComp>([nelModulo](SelComp& picker) {
        quandoAppare<Corsi>([nelModulo](Corsi& f) {
            QTRY_VERIFY(!f.PrimaAttivazione);
            nelModulo(f);
            premi(f, {"cmdEsci"});
        });
        premi(picker, {"cmdConfer"});
    });
}

// What the course form shows after the save: the command bar, the first course's name
// and answer, and the grids' commands.
void annotaCorsi(Giro& g, Corsi& f)
{
    g.visto << comandiAbilitati(f);
    annota(g, f, {"txtDenCorso", "ChkTipoC_1"});
    portaAvanti(f, SchedaRighe);
    annota(g, f, {"cmdInsIter", "cmdModStru", "cmdCancIter"});
}

// The first row of a grid of the iter and tools page, which `cambia` brings forward.
void scegliRiga(Corsi& f, const char* griglia)
{
    portaAvanti(f, SchedaRighe);
    QTableView* g = c<QTableView>(f, griglia);
    g->setCurrentIndex(g->model()->index(0, 6));
}

// A save of the course form: `cambia` changes the course shown, the other workstation
// prints, `comando` is pressed, and what the form shows is noted.
std::function<void(Giro&)> nelModuloCorsi(const char* comando, const std::function<void(Corsi&)>& cambia = {})
{
    return [comando, cambia](Giro& g) {
        inCorsi([&g, comando, cambia](Corsi& f) {
            if (cambia)
                cambia(f);
            g.stampaAltrove();
            premi(f, {comando});
            annotaCorsi(g, f);
        });
    };
}

// The warning of a printed application as each window words it on opening.
const QString AvvisoStampata =
    QStringLiteral("Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati");
const QString AvvisoStampataLF =
    QStringLiteral("Domanda già stampata in definitivo\nNon sarà possibile modificarne i dati");
const QString AvvisoInviata = QStringLiteral(
    "Domanda già inviata alla Regione\r\nNon sarà possibile modificare i dati\r\ndell'elenco Aziende Interessate");
const QString AvvisoCancellazione = QStringLiteral("Domanda già stampata in definitivo. Non è possibile cancellarla");
const QString Corsi3 = QStringLiteral("Sezione 3 - Corsi");

// The course form read-only on its first course, as it opens on a printed application.
const QStringList CorsiInSolaLettura = {
    "cmdStampa", "cmdAiuto", "cmdEsci", "cmdNext", "cmdLast", "cmdVai", "txtDenCorso spento CORSO 0001",
    "ChkTipoC_1 spento vuota", "cmdInsIter spento", "cmdModStru spento", "cmdCancIter spento"};

struct Salvataggio {
    const char* nome;
    Variante variante;
    const char* pulsante;      // of the main menu
    QVariantList risposte;     // to the boxes shown, in their order
    QStringList titoli;        // of those boxes
    QString avviso;            // the last box's text: the printed application's warning
    QStringList visto;         // of the window after the save
    std::function<void(Giro&)> prepara; // the windows' scripts, before the click
};

const std::vector<Salvataggio>& salvataggi()
{
    static const std::vector<Salvataggio> elenco = {
        {"section 1.1: Salva", Variante::Ordinaria, "cmdOpe", {vbOK}, {Sezione11}, AvvisoStampataLF,
         {"cmdSalva spento", "txtLegNome spento "},
         [](Giro& g) {
             inSezione11([&g](Operator& f) {
                 box(f, "txtLegNome")->setText("DOPO STAMPA");
                 g.stampaAltrove();
                 premi(f, {"cmdSalva"});
                 annota(g, f, {"cmdSalva", "txtLegNome"});
             });
         }},
        {"section 1.1: the association unticked deletes its members", Variante::MembriATS, "cmdOpe",
         {vbYes, vbOK}, {"Associaz. Temporanea di scopo.", Sezione11}, AvvisoStampataLF,
         {"ChkATS spento spuntata"},
         [](Giro& g) {
             inSezione11([&g](Operator& f) {
                 g.stampaAltrove();
                 premi(f, {"ChkATS"});
                 annota(g, f, {"ChkATS"});
             });
         }},
        {"section 1.4: Salva", Variante::Ordinaria, "cmdOpe", {vbOK}, {Sezione14}, AvvisoStampataLF,
         {"cmdSalva spento", "txtTel spento 0699"},
         [](Giro& g) {
             inSezione14([&g](Componen& sede) {
                 box(sede, "txtTel")->setText("0600");
                 g.stampaAltrove();
                 premi(sede, {"cmdSalva"});
                 annota(g, sede, {"cmdSalva", "txtTel"});
             });
         }},
        {"section 1.4: the store before a move", Variante::DueSediLegali, "cmdOpe", {vbOK}, {Sezione14},
         AvvisoStampataLF, {"7", "cmdSalva spento", "txtTel spento 0699"},
         [](Giro& g) {
             inSezione14([&g](Componen& sede) {
                 box(sede, "txtTel")->setText("0600");
                 g.stampaAltrove();
                 premi(sede, {"cmdNext"});
                 g.visto << etichetta(sede, "lblComponente")->text();
                 annota(g, sede, {"cmdSalva", "txtTel"});
             });
         }},
        {"section 1.1.6: a subject added", Variante::Ordinaria, "cmdSoggPromotori", {vbOK}, {SoggettiPromotori},
         AvvisoStampata, {"cmdAggiungi spento", "cmdRimuovi spento", "1"},
         [](Giro& g) {
             inSoggettiPromotori([&g](frmSoggettiPromotori& f) {
                 g.stampaAltrove();
                 quandoAppare<frmElencoOperatori>([](frmElencoOperatori& p) {
                     c<QTableView>(p, "grdOper")->selectRow(1);
                     premi(p, {"cmdConferma"});
                 });
                 premi(f, {"cmdAggiungi"});
                 annota(g, f, {"cmdAggiungi", "cmdRimuovi"});
                 g.visto << QString::number(c<QTableView>(f, "grdSoggetti")->model()->rowCount());
             });
         }},
        {"section 1.1.6: a subject removed", Variante::Ordinaria, "cmdSoggPromotori", {vbYes, vbOK},
         {SoggettiPromotori, SoggettiPromotori}, AvvisoStampata, {"cmdAggiungi spento", "cmdRimuovi spento", "1"},
         [](Giro& g) {
             inSoggettiPromotori([&g](frmSoggettiPromotori& f) {
                 c<QTableView>(f, "grdSoggetti")->selectRow(0);
                 g.stampaAltrove();
                 premi(f, {"cmdRimuovi"});
                 annota(g, f, {"cmdAggiungi", "cmdRimuovi"});
                 g.visto << QString::number(c<QTableView>(f, "grdSoggetti")->model()->rowCount());
             });
         }},
        {"section 1.1.6: the import from an earlier application", Variante::SoggettiSoloAltrove, "cmdSoggPromotori",
         {vbYes, vbOK}, {SoggettiPromotori, SoggettiPromotori}, AvvisoStampata,
         {"cmdAggiungi spento", "cmdRimuovi spento", "0"},
         [](Giro& g) {
             quandoAppare<frmElencoSchedePrecedenti>([&g](frmElencoSchedePrecedenti& offerta) {
                 g.stampaAltrove();
                 inSoggettiPromotori([&g](frmSoggettiPromotori& f) {
                     annota(g, f, {"cmdAggiungi", "cmdRimuovi"});
                     g.visto << QString::number(c<QTableView>(f, "grdSoggetti")->model()->rowCount());
                 });
                 premi(offerta, {"cmdSeleziona"});
             });
         }},
        {"section 2: Salva", Variante::Ordinaria, "cmdPianoArea", {vbOK}, {"Sezione 2 - Aziende Interessate"},
         AvvisoInviata, {"Salva spento", "txtDenVKR spento PIANO DI PROVA"},
         [](Giro& g) {
             quandoAppare<frmAziendeInteressate>([&g](frmAziendeInteressate& f) {
                 box(f, "txtDenVKR")->setText("PIANO CAMBIATO");
                 g.stampaAltrove();
                 c<QAction>(f, "Salva")->trigger();
                 g.visto << QString("Salva ") + (c<QAction>(f, "Salva")->isEnabled() ? "attivo" : "spento");
                 annota(g, f, {"txtDenVKR"});
                 c<QAction>(f, "Esci")->trigger();
             });
         }},
        {"attachments: Conferma", Variante::Ordinaria, "cmdAllega", {vbOK}, {"Riepilogo dati della Proposta"},
         AvvisoStampata, {"chk1 spento vuota", "chk2 spento spuntata"},
         [](Giro& g) {
             quandoAppare<frmRiepDomanda>([&g](frmRiepDomanda& f) {
                 premi(f, {"chk1"});
                 g.stampaAltrove();
                 premi(f, {"cmdConferma"});
                 annota(g, f, {"chk1", "chk2"});
                 premi(f, {"cmdConferma"});
             });
         }},
        {"courses: Salva Corso", Variante::Ordinaria, "cmdCorsi", {vbOK}, {Corsi3}, AvvisoStampata,
         CorsiInSolaLettura,
         nelModuloCorsi("cmdSalva", [](Corsi& f) { box(f, "txtDenCorso")->setText("CORSO CAMBIATO"); })},
        {"courses: a new course stored", Variante::Ordinaria, "cmdCorsi", {vbOK}, {Corsi3}, AvvisoStampata,
         CorsiInSolaLettura,
         nelModuloCorsi("cmdSalva",
                        [](Corsi& f) {
                            premi(f, {"cmdInserisci"});
                            compilaCorsoValido(f);
                            mostraPreventivo(f);
                        })},
        {"courses: Cancella Corso", Variante::Ordinaria, "cmdCorsi", {vbYes, vbOK}, {"Corsi proposti", Corsi3},
         AvvisoStampata, CorsiInSolaLettura, nelModuloCorsi("cmdElimina")},
        {"courses: Duplica Corso", Variante::Ordinaria, "cmdCorsi", {vbOK}, {Corsi3}, AvvisoStampata,
         CorsiInSolaLettura, nelModuloCorsi("cmdDuplica")},
        {"courses: a questionnaire answer, Salva Corso", Variante::Ordinaria, "cmdCorsi", {vbOK}, {Corsi3},
         AvvisoStampata, CorsiInSolaLettura,
         nelModuloCorsi("cmdSalva", [](Corsi& f) { spunta(f, "ChkTipoC_1")->click(); })},
        {"courses: an iter row added", Variante::Ordinaria, "cmdCorsi",
         {"NUOVO ARGOMENTO", "10", "0", "0", vbOK}, {"Iter Corso", "Iter Corso", "Iter Corso", "Iter Corso", Corsi3},
         AvvisoStampata, CorsiInSolaLettura,
         nelModuloCorsi("cmdInsIter", [](Corsi& f) { portaAvanti(f, SchedaRighe); })},
        {"courses: a tools row changed", Variante::Ordinaria, "cmdCorsi", {"TABLET", "2", vbOK},
         {"Strumenti del Corso", "Strumenti del Corso", Corsi3}, AvvisoStampata, CorsiInSolaLettura,
         nelModuloCorsi("cmdModStru", [](Corsi& f) { scegliRiga(f, "GrdStrum"); })},
        {"courses: an iter row deleted", Variante::Ordinaria, "cmdCorsi", {vbYes, vbOK}, {"Iter dei corsi", Corsi3},
         AvvisoStampata, CorsiInSolaLettura, nelModuloCorsi("cmdCancIter", [](Corsi& f) { scegliRiga(f, "GrdIter"); })},
        {"application selector: the current application deleted", Variante::SoggettiSoloAltrove, "cmdSelDoma",
         {vbOK, vbOK, vbOK}, {TitoloProgramma(), "Elimina Proposta", "Elimina Domanda"}, AvvisoCancellazione,
         {"1|1|Sì"},
         [](Giro& g) {
             quandoAppare<Seldoma>([&g](Seldoma& s) {
                 g.stampaAltrove();
                 premi(s, {"cmdElimina"});
                 const QModelIndex corrente = c<QTableView>(s, "grdDomande")->currentIndex();
                 QStringList celle;
                 for (int colonna = 0; colonna < 3; ++colonna)
                     celle << corrente.siblingAtColumn(colonna).data().toString();
                 g.visto << celle.join('|');
                 premi(s, {"cmdAnnul"});
             });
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

    void stampataAltrove_data();
    void stampataAltrove();
};

void TestDomandaStampata::cleanup()
{
    ScaricaMain();
    DialoghiScriptati::pulisci();
    Stato::DomandaStampataCorrente = false;
}

void TestDomandaStampata::nienteCambia_data()
{
    righeDiProva(percorsi());
}

void TestDomandaStampata::nienteCambia()
{
    QFETCH(int, riga);
    const Percorso& p = percorsi().at(riga);
    FixtureCorsi fx;
    preparaDomanda(fx, p.variante);
    QVERIFY(SegnaDomandaStampata());
    Main& menu = apriMenu(p.variante, QVariantList(p.titoli.size(), vbOK));
    QVERIFY(Stato::DomandaStampataCorrente);
    QCOMPARE(Stato::NumDomaCorrente, 1);
    const QStringList prima = contenuto();

    QStringList visto;
    p.prepara(visto);
    c<QAbstractButton>(menu, p.pulsante)->click();

    QCOMPARE(differenze(prima, contenuto()), QStringList());
    QCOMPARE(titoliMostrati(), p.titoli);
    QCOMPARE(visto, p.visto);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDomandaStampata::stampataAltrove_data()
{
    righeDiProva(salvataggi());
}

void TestDomandaStampata::stampataAltrove()
{
    QFETCH(int, riga);
    const Salvataggio& s = salvataggi().at(riga);
    FixtureCorsi fx;
    preparaDomanda(fx, s.variante);
    // Two workstations on one database.
    CorsiDB().Close();
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    fx.ambiente.apriDB();
    AltraPostazione altra(fx.ambiente.percorsoDB(), "condiviso");
    QCOMPARE(altra.esito(), QStringLiteral("APERTO"));
    Main& menu = apriMenu(s.variante, s.risposte);
    QVERIFY(!Stato::DomandaStampataCorrente);
    QCOMPARE(Stato::NumDomaCorrente, 1);

    Giro giro{altra, {}, {}};
    s.prepara(giro);
    c<QAbstractButton>(menu, s.pulsante)->click();

    QVERIFY(!giro.dopoLaStampa.isEmpty());
    QCOMPARE(differenze(giro.dopoLaStampa, contenuto()), QStringList());
    QCOMPARE(titoliMostrati(), s.titoli);
    QCOMPARE(DialoghiScriptati::ultima().testo, s.avviso);
    QCOMPARE(giro.visto, s.visto);
    QVERIFY(Stato::DomandaStampataCorrente);
    QVERIFY(!QApplication::activeModalWidget());
}

MAIN_CON_ALTRA_POSTAZIONE(TestDomandaStampata)
#include "tst_domandastampata.moc"
