// A stored text with a line break or another control character, in a one-line box of a
// section window or of the course form, opened from the main menu as the user opens it:
// the box shows each as one blank, the box counts as changed, so that the exit asks to
// save it, and the save stores the blank, which the transmission file can carry. On an
// application printed in final form the window shows the same and writes nothing. Labels
// showing a stored text show it on one line, and so does the locked box of the operator's
// name, which its exit does not count as changed.
#include "Componen.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCompilata.h"
#include "DomandaStampata.h"
#include "FinestraModale.h"
#include "FixtureCorsi.h"
#include "Main.h"
#include "MenuDiProva.h"
#include "MsgBox.h"
#include "Operator.h"
#include "SelComp.h"
#include "Stato.h"
#include "frmAziendeInteressate.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

void esegui(const QString& sql, const QVariantList& parametri = {})
{
    CorsiDB().Execute(sql, parametri);
}

void premi(QObject& finestra, const char* nome)
{
    c<QAbstractButton>(finestra, nome)->click();
}

using NellaFinestra = std::function<void(QWidget&)>;

// A window of the walk: the main menu's button that opens it; how `nellaFinestra` is run
// on it and the window left through `esci`; the box that its exit or its save shows on
// a changed box, with the answer that stores it; the warnings it shows on opening a
// printed application.
struct Finestra {
    const char* pulsante;
    std::function<void(const NellaFinestra& nellaFinestra, const NellaFinestra& esci)> apri;
    QString titoloDomanda;
    int risposta;
    int avvisiStampata;
};

const Finestra Sezione11{"cmdOpe", [](auto nellaFinestra, auto esci) {
                             quandoAppare<Operator>([=](Operator& f) {
                                 nellaFinestra(f);
                                 esci(f);
                             });
                         }, "Sezione 1 - Operatore", vbYes, 1};

const Finestra Sezione14{"cmdOpe", [](auto nellaFinestra, auto esci) {
                             quandoAppare<Operator>([=](Operator& f) {
                                 quandoAppare<Componen>([=](Componen& sede) {
                                     nellaFinestra(sede);
                                     esci(sede);
                                 });
                                 premi(f, "cmdSedeLeg");
                                 premi(f, "cmdEsci");
                             });
                         }, "Anagrafica Componenti", vbYes, 2};

// Section 2 asks nothing at its exit: its "Salva" stores, then "Esci".
const Finestra Sezione2{"cmdPianoArea", [](auto nellaFinestra, auto) {
                            quandoAppare<frmAziendeInteressate>([=](frmAziendeInteressate& f) {
                                nellaFinestra(f);
                                c<QAction>(f, "Salva")->trigger();
                                c<QAction>(f, "Esci")->trigger();
                            });
                        }, "Salvataggio dati", vbOK, 1};

// The course form on its second course.
const Finestra Corso0002{"cmdCorsi", [](auto nellaFinestra, auto esci) {
                             quandoAppare<SelComp>([=](SelComp& picker) {
                                 quandoAppare<Corsi>([=](Corsi& f) {
                                     QTRY_VERIFY(!f.PrimaAttivazione);
                                     premi(f, "cmdNext");
                                     QCOMPARE(etichetta(f, "lblCorso")->text(), QStringLiteral("0002"));
                                     nellaFinestra(f);
                                     esci(f);
                                 });
                                 premi(picker, "cmdConfer");
                             });
                         }, "Corsi proposti", vbYes, 1};

struct Caso {
    const char* nome;
    const Finestra& finestra;
    const char* tabella;
    const char* condizione; // on the row the box shows
    const char* colonna;
    const char* memorizzato; // SQL expression
    const char* casella;
    QString mostrato;        // and then stored
    QStringList etichette;   // labels that show the same text
};

const std::vector<Caso>& casi()
{
    static const std::vector<Caso> elenco = {
        {"1.1 a capo", Sezione11, "Domande", "NumDoma = 1", "LegNome", "'VERDI' || char(10) || 'ANNA'", "txtLegNome",
         "VERDI ANNA", {}},
        {"1.1 CR LF", Sezione11, "Domande", "NumDoma = 1", "ContIntCC", "'ENTE' || char(13, 10) || 'DUE'", "txtIntCC",
         "ENTE DUE", {}},
        {"1.1 tabulazione", Sezione11, "Domande", "NumDoma = 1", "ContAge", "'AG' || char(9) || '12'", "txtContAge",
         "AG 12", {}},
        {"1.4 a capo", Sezione14, "Domande", "NumDoma = 1", "Riferimento", "'ROSSI' || char(10) || 'PAOLA'",
         "txtRiferimento", "ROSSI PAOLA", {}},
        {"1.4 ritorno carrello", Sezione14, "Domande", "NumDoma = 1", "Tel", "'0699' || char(13) || '1'", "txtTel",
         "0699 1", {}},
        {"2 a capo", Sezione2, "Domande", "NumDoma = 1", "DenomVKR", "'PIANO' || char(10) || 'UNO'", "txtDenVKR",
         "PIANO UNO", {}},
        {"corso a capo", Corso0002, "CorsiProp", "Corso = '0002'", "DenCorso", "'CORSO' || char(10) || 'DUE'",
         "txtDenCorso", "CORSO DUE", {"lblDenCorso"}},
        {"corso tabulazione verticale", Corso0002, "CorsiProp", "Corso = '0002'", "DenCorso",
         "'CORSO' || char(11) || 'DUE'", "txtDenCorso", "CORSO DUE", {"lblDenCorso"}},
    };
    return elenco;
}

QVariant memorizzato(const Caso& caso)
{
    return CorsiDB().Scalare(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(caso.colonna, caso.tabella, caso.condizione));
}

QStringList titoliMostrati()
{
    QStringList titoli;
    for (const DialoghiScriptati::Finestra& f : DialoghiScriptati::mostrate())
        titoli << f.titolo;
    return titoli;
}

} // namespace

class TestTestiSuUnaRiga : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void mostratoEMemorizzato_data();
    void mostratoEMemorizzato();
    void intestazioniSuUnaRiga();
};

void TestTestiSuUnaRiga::cleanup()
{
    ScaricaMain();
    DialoghiScriptati::pulisci();
    Stato::DomandaStampataCorrente = false;
}

void TestTestiSuUnaRiga::mostratoEMemorizzato_data()
{
    QTest::addColumn<int>("riga");
    QTest::addColumn<bool>("stampata");
    for (int i = 0; i < int(casi().size()); ++i) {
        QTest::newRow(casi().at(i).nome) << i << false;
        QTest::newRow(QByteArray(casi().at(i).nome) + ", stampata") << i << true;
    }
}

// The box shows the blank; the exit asks, and Yes stores it. Printed, the window only
// shows: its warning, and no question.
void TestTestiSuUnaRiga::mostratoEMemorizzato()
{
    QFETCH(int, riga);
    QFETCH(bool, stampata);
    const Caso& caso = casi().at(riga);
    FixtureCorsi fx;
    preparaDomanda(fx);
    esegui(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
               .arg(caso.tabella, caso.colonna, caso.memorizzato, caso.condizione));
    const QVariant prima = memorizzato(caso);
    if (stampata)
        QVERIFY(SegnaDomandaStampata());
    Main& menu = apriMenu();
    const Finestra& finestra = caso.finestra;
    for (int i = 0; i < (stampata ? finestra.avvisiStampata : 1); ++i)
        DialoghiScriptati::accoda(stampata ? vbOK : finestra.risposta);

    QStringList visto;
    finestra.apri(
        [&](QWidget& f) {
            visto << box(f, caso.casella)->text();
            for (const QString& nome : caso.etichette)
                visto << etichetta(f, qPrintable(nome))->text();
        },
        [](QWidget& f) { premi(f, "cmdEsci"); });
    premi(menu, finestra.pulsante);

    QCOMPARE(visto, QStringList(1 + caso.etichette.size(), caso.mostrato));
    if (stampata) {
        QCOMPARE(memorizzato(caso), prima);
        QCOMPARE(DialoghiScriptati::mostrate().size(), finestra.avvisiStampata);
        QVERIFY(DialoghiScriptati::ultima().testo.startsWith("Domanda gi"));
    } else {
        QCOMPARE(memorizzato(caso).toString(), caso.mostrato);
        QCOMPARE(titoliMostrati(), QStringList{finestra.titoloDomanda});
    }
    QVERIFY(!QApplication::activeModalWidget());
}

// The operator's name with a line break: one line in the headers of section 2 and of
// the course form, and in the locked box of section 1.1, whose exit then asks nothing:
// the user cannot change that box.
void TestTestiSuUnaRiga::intestazioniSuUnaRiga()
{
    FixtureCorsi fx;
    preparaDomanda(fx);
    esegui("UPDATE Domande SET DenominazioneOp = 'ENTE' || char(10) || 'DI PROVA'");
    Main& menu = apriMenu();
    QStringList visto;
    quandoAppare<frmAziendeInteressate>([&](frmAziendeInteressate& f) {
        visto << etichetta(f, "lblDenOpePres")->text();
        c<QAction>(f, "Esci")->trigger();
    });
    premi(menu, "cmdPianoArea");
    Corso0002.apri([&](QWidget& f) { visto << etichetta(f, "lblDenOpe")->text(); },
                   [](QWidget& f) { premi(f, "cmdEsci"); });
    premi(menu, "cmdCorsi");
    quandoAppare<Operator>([&](Operator& f) {
        visto << c<QPlainTextEdit>(f, "txtDenomi")->toPlainText();
        premi(f, "cmdEsci");
    });
    premi(menu, "cmdOpe");
    QCOMPARE(visto, QStringList(3, "ENTE DI PROVA"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

QTEST_MAIN(TestTestiSuUnaRiga)
#include "tst_testisuunariga.moc"
