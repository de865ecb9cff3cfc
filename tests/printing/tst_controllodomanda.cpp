// The completeness check: a complete application passes; each fixture below breaks one
// test, at the boundaries the rules draw, and gets that test's message; an application
// printed in final form passes unseen.
#include "Ambiente.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DataValida.h"
#include "ControlloDomanda.h"
#include "DialoghiScriptati.h"
#include "DomandaDiProva.h"
#include "FinestreMenu.h"
#include "FinestreMostrate.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RegistraStampa.h"
#include "Stato.h"

#include <QEvent>
#include <QFrame>
#include <QProgressBar>
#include <QtTest>

namespace {

using DialoghiScriptati::Finestra;

// The trailing blank lets each message of this section go straight on with its own words. Test 7
// puts a comma after "Attuatore", so its message is spelled out in full instead.
const QString Sezione12 = "Nella Sezione 1.2 - Soggetto Attuatore ";
// The leading blank separates this from the full stop that ends the message before it; the texts
// are compared whole, so one blank more or less fails a row.
const QString Correggere = " Correggere la situazione, e ritentare la stampa.";

// Counts the times a widget is shown.
struct ContaMostra : QObject {
    int volte = 0;
    // Returning false lets the event go on to the widget, so the count only observes and never
    // alters what is shown.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++volte;
        return false;
    }
};

// An application that passes every test: one course of 1.000 euro, range 1.000 to 5.000.
void domandaCompleta(Ambiente& a)
{
    // The base application has to exist first: the UPDATE below looks for number 45 and would
    // silently change nothing without it.
    preparaDomanda(a);
    a.esegui("UPDATE Domande SET Corrispondenza = 1, LegNome = 'Mario Rossi', LegComNasc = 'Torino', "
             "LegGGNasc = '05', LegMMNasc = '03', LegAAAANasc = '1970', DenominazioneSL = 'Sede legale', "
             "Cap = '10100', CodComune = 'L219', EMail = 'ente@esempio.it', Riferimento = 'Anna Bianchi', "
             "Tel = '011 123456' WHERE NumDoma = 45");
    inserisciSede(a, 1);
    inserisciCorso(a, 1, "0001");
    // The product of the three tens is the 1.000 euro that the range rows are built around: a
    // maximum of 1000 passes, while a maximum of 999.5 or a minimum of 1500 does not.
    a.esegui("UPDATE CorsiProp SET a11_ParamA1 = 10, a11_Ore = 10, a11_ParamC1 = 10, Spesa1_10euro = 0");
    // SIGPROV '0' makes this the general range. It is the row that test 16 takes away by changing
    // the value to '1', and the one whose limits test 17 moves.
    a.esegui("INSERT INTO ParamTLR (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('0', 1000, 5000)");
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the matching _data slot, with init and
// cleanup around every row. Each row can therefore damage the database freely: the next one starts
// from a complete application again.
class TestControlloDomanda : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void prove_data();
    void prove();
    void stampataInDefinitivo();
    void invioRifiutatoSenzaStampa();
    void importoNullo();
    void dataValida_data();
    void dataValida();

private:
    std::unique_ptr<Ambiente> amb_;
};

void TestControlloDomanda::init()
{
    amb_ = std::make_unique<Ambiente>();
    domandaCompleta(*amb_);
    // The waiting panel is put away by hand so that every test starts with it hidden; prove then
    // expects to find it hidden again after the check.
    controllo<QFrame>(FormMain(), "panel_Attesa")->hide();
}

void TestControlloDomanda::cleanup()
{
    // The main window goes first, while the environment it was used in still exists; amb_ is
    // released only afterwards.
    ScaricaMain();
    amb_.reset();
}

// A row is an SQL statement run on the complete application, the message expected (empty when the
// check must pass) and the value the progress bar is left at. The number opening a row's name is
// the test it aims at. The bar tells how far the check got: 2 for tests 1 to 8, 3 for 9 to 14, 4
// for 15, 6 for 16 to 18, and 7 when everything passed.
void TestControlloDomanda::prove_data()
{
    QTest::addColumn<QString>("modifica");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<int>("barra");
    const QString d = "UPDATE Domande SET ";
    const QString data = Sezione12 + "deve essere inserita una data valida come DATA DI NASCITA DEL LEGALE "
                                     "RAPPRESENTANTE O PROCURATORE FIRMATARIO DELLA CONVENZIONE." + Correggere;
    const QString cciaa = Sezione12 + "il gruppo di dati CCIAA va lasciato completamente vuoto o compilato per intero."
        + Correggere;
    const QString precedente = "Nella Sezione 1.2 - Soggetto Attuatore, per i dati riguardanti l'eventuale domanda "
                               "precedente è obbligatorio compilare tutti i campi o non compilarne nessuno. Correggere "
                               "la situazione, e ritentare la stampa";
    const QString cap = "Nella Scheda Sede Legale il CAP se specificato deve essere di 5 cifre." + Correggere;
    // Ends in a comma on purpose: the rows that use it append the three date columns. With the
    // group filled in, the check gets past test 7 and reaches the date in test 8.
    const QString tuttoPrecedente = d + "A_DomPrece = '12', A_DomPROV = 'RVL', A_Direttiva = 'D1', "
                                        "A_AnnoDirettiva = '2016', ";
    QTest::newRow("completa") << "" << "" << 7;
    QTest::newRow("1 denominazione vuota") << d + "DenominazioneOp = ''"
        << Sezione12 + "deve essere inserita la DENOMINAZIONE DELL'OPERATORE." + Correggere << 2;
    QTest::newRow("2 corrispondenza null") << d + "Corrispondenza = NULL"
        << Sezione12 + "deve essere indicato il COMPONENTE RESPONSABILE DELLA CORRISPONDENZA." + Correggere << 2;
    // Only a null is refused: 0 counts as an indicated value, unlike the NULL of the row above.
    QTest::newRow("2 corrispondenza 0") << d + "Corrispondenza = 0" << "" << 7;
    QTest::newRow("3 legale null") << d + "LegNome = NULL"
        << Sezione12 + "deve essere inserito il LEGALE RAPPRESENTANTE O PROCURATORE FIRMATARIO DELLA CONVENZIONE."
               + Correggere
        << 2;
    QTest::newRow("4 luogo di nascita") << d + "LegComNasc = ''"
        << Sezione12 + "deve essere inserito il LUOGO DI NASCITA DEL LEGALE RAPPRESENTANTE O PROCURATORE "
                       "FIRMATARIO DELLA CONVENZIONE." + Correggere
        << 2;
    // A date with all three parts missing, whether empty or null, is accepted. One part alone, as
    // in the year-only row below, makes it a date that has to be valid.
    QTest::newRow("5 data tutta vuota") << d + "LegGGNasc = '', LegMMNasc = NULL, LegAAAANasc = ''" << "" << 7;
    QTest::newRow("5 31 febbraio") << d + "LegGGNasc = '31', LegMMNasc = '02'" << data << 2;
    QTest::newRow("5 solo l'anno") << d + "LegGGNasc = '', LegMMNasc = ''" << data << 2;
    // Day 05, month 03 and year 70 pass, as two-digit years are accepted here just as in the
    // DataValida rows below.
    QTest::newRow("5 anno di due cifre") << d + "LegAAAANasc = '70'" << "" << 7;
    QTest::newRow("6 solo l'anno CCIAA") << d + "AnnoCCIAA = '2001'" << cciaa << 2;
    QTest::newRow("6 CCIAA completa") << d + "ProvCCIAA = 'TO', CodCCIAA = '123', AnnoCCIAA = '2001'" << "" << 7;
    QTest::newRow("7 precedente a metà") << d + "A_DomPrece = '12'" << precedente << 2;
    QTest::newRow("8 precedente con data errata")
        << tuttoPrecedente + "A_GGPrece = '30', A_MMPrece = '02', A_AAAAPrece = '2017'"
        << Sezione12 + "la data della eventuale domanda precedente, se indicata, deve essere valida." + Correggere
        << 2;
    QTest::newRow("8 precedente completa") << tuttoPrecedente + "A_GGPrece = '3', A_MMPrece = '5', A_AAAAPrece = '2017'"
                                           << "" << 7;
    QTest::newRow("9 sede legale") << d + "DenominazioneSL = NULL"
        << "Nella Scheda Sede Legale deve essere inserita la DENOMINAZIONE DELLA SEDE LEGALE." + Correggere << 3;
    QTest::newRow("10 CAP di 4 cifre") << d + "Cap = '1010'" << cap << 3;
    // Five characters, but not five digits: a check on length alone would let this through. The
    // next row, '-1010', is also five characters and would even convert to a number.
    QTest::newRow("10 CAP con uno spazio") << d + "Cap = '10 10'" << cap << 3;
    QTest::newRow("10 CAP negativo") << d + "Cap = '-1010'" << cap << 3;
    QTest::newRow("11 CAP senza comune") << d + "CodComune = ''"
        << "Nella Scheda Sede Legale se il CAP è specificato deve esserlo anche il COMUNE di ubicazione della sede."
               + Correggere
        << 3;
    // An empty postcode is not held to the five digits of test 10, and without one the missing
    // municipality is no fault either.
    QTest::newRow("11 CAP e comune vuoti") << d + "Cap = '', CodComune = NULL" << "" << 7;
    QTest::newRow("12 e-mail vuota") << d + "EMail = ''" << "" << 7;
    QTest::newRow("12 e-mail senza punto") << d + "EMail = 'ente@esempio'"
        << "L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il carattere '@', e non nella forma '@.'" << 3;
    // Blanks count as content: the text is not trimmed before the test, so three spaces pass where
    // the empty string of the next row is refused.
    QTest::newRow("13 riferimento di spazi") << d + "Riferimento = '   '" << "" << 7;
    QTest::newRow("13 riferimento vuoto") << d + "Riferimento = ''"
        << "Nella Sede Legale deve essere indicata la PERSONA DI RIFERIMENTO." + Correggere << 3;
    QTest::newRow("14 telefono") << d + "Tel = NULL"
        << "Nella Sede Legale deve essere indicato il NUMERO DI TELEFONO." + Correggere << 3;
    QTest::newRow("15 senza corsi") << "DELETE FROM CorsiProp"
        << "Per il Primo Piano formativo inserito non sono presenti attività. Correggere la situazione." << 4;
    QTest::newRow("16 senza range generale") << "UPDATE ParamTLR SET SIGPROV = '1'"
        << "Non esiste il record contenente il range di spesa. Non è possibile proseguire con l'operazione" << 6;
    // The limits are inclusive: 1.000 euro against a maximum of 1000 passes.
    QTest::newRow("17 uguale al massimo") << "UPDATE ParamTLR SET MinSpesaCorsi = 0, MaxSpesaCorsi = 1000" << "" << 7;
    QTest::newRow("17 sotto il minimo") << "UPDATE ParamTLR SET MinSpesaCorsi = 1500"
        << "Il Totale spese complessivo sul Piano deve essere compreso tra E. 1.500 e E. 5.000." + Correggere << 6;
    // Last, what the transmission file cannot carry: "#" or a line break, named; a tab goes as a blank.
    const auto nonTrasmissibile = [](const QString& dove, const QString& campo, const QString& trovato) {
        // The pieces are joined as they stand: trovato brings its own full stop and Correggere its
        // own leading blank.
        return dove + " il campo " + campo + " contiene " + trovato + Correggere;
    };
    const QString cancelletto = "il carattere \"#\", che non può essere trasmesso.";
    const QString aCapo = "un a capo, che non può essere trasmesso.";
    QTest::newRow("18 # nel riferimento") << d + "Riferimento = 'ANNA #2'"
        << nonTrasmissibile("Nella Scheda Sede Legale", "PERSONA DI RIFERIMENTO", cancelletto) << 6;
    QTest::newRow("18 a capo nel legale rappresentante") << d + "LegNome = 'MARIO' || char(10) || 'ROSSI'"
        << nonTrasmissibile("Nella Sezione 1.1 - Soggetto Proponente", "LEGALE RAPPRESENTANTE", aCapo) << 6;
    // A lone carriage return, even as the last character, counts as a line break just as a line
    // feed does.
    QTest::newRow("18 ritorno carrello nel nome del piano") << d + "DenomVKR = 'PIANO' || char(13)"
        << nonTrasmissibile("Nella Sezione 2 - Piano Formativo", "DENOMINAZIONE DEL PIANO", aCapo) << 6;
    // Both faults are named in one message, in the plural, and the carriage return with its line
    // feed is reported as a single line break.
    QTest::newRow("18 # e a capo nel nome del piano") << d + "DenomVKR = 'PIANO #1' || char(13) || char(10)"
        << nonTrasmissibile("Nella Sezione 2 - Piano Formativo", "DENOMINAZIONE DEL PIANO",
                            "il carattere \"#\" e un a capo, che non possono essere trasmessi.")
        << 6;
    // A course's fault is located by its number, here the "0001" given to the course in
    // domandaCompleta.
    QTest::newRow("18 # nel titolo del corso") << "UPDATE CorsiProp SET DenCorso = 'CORSO #1'"
        << nonTrasmissibile("Nella Sezione 3 - Corsi Proposti, nel corso 0001,", "DENOMINAZIONE DEL CORSO", cancelletto)
        << 6;
    QTest::newRow("18 a capo nel titolo del corso") << "UPDATE CorsiProp SET DenCorso = 'CORSO' || char(10) || 'UNO'"
        << nonTrasmissibile("Nella Sezione 3 - Corsi Proposti, nel corso 0001,", "DENOMINAZIONE DEL CORSO", aCapo)
        << 6;
    // A text no window edits, copied from the registry, goes on one line: the user could not mend it.
    QTest::newRow("18 # nel numero della sede legale") << d + "Componente = '1#'" << "" << 7;
    QTest::newRow("18 a capo nell'indirizzo della sede legale") << d + "Indirizzo = 'VIA' || char(10) || 'ROMA'"
        << "" << 7;
    QTest::newRow("18 a capo nel fax") << d + "Fax = '011' || char(13, 10) || '2'"
        << nonTrasmissibile("Nella Scheda Sede Legale", "FAX", aCapo) << 6;
    QTest::newRow("18 tabulazione nel riferimento") << d + "Riferimento = 'ANNA' || char(9) || 'BIANCHI'" << "" << 7;
    // The comparison uses the exact maximum and the message a rounded one: 1000 exceeds 999.5, yet
    // the text shows 1.000. A minimum of 0 is shown as nothing at all, which leaves the two blanks
    // after "E.".
    QTest::newRow("17 sopra il massimo, minimo 0") << "UPDATE ParamTLR SET MinSpesaCorsi = 0, MaxSpesaCorsi = 999.5"
        << "Il Totale spese complessivo sul Piano deve essere compreso tra E.  e E. 1.000." + Correggere << 6;
}

void TestControlloDomanda::prove()
{
    QFETCH(QString, modifica);
    QFETCH(QString, messaggio);
    QFETCH(int, barra);
    // The "completa" row has no statement to run and checks the fixture as it is.
    if (!modifica.isEmpty())
        amb_->esegui(modifica);
    const QList<Finestra> attese{{"MsgBox", messaggio, "Stampa non disponibile", vbCritical}};
    QStringList mostrate;
    bool esito = false;
    // The call runs inside scatoleDi, which returns the boxes shown. A row that must pass expects
    // an empty list, so an unexpected box fails it as surely as a missing one.
    mostrate = scatoleDi(messaggio.isEmpty() ? QList<Finestra>{} : attese,
                         [&] { esito = Completezza::ControllaDomanda(); });
    QCOMPARE(esito, messaggio.isEmpty());
    QCOMPARE(mostrate, messaggio.isEmpty() ? QStringList() : descrivi(attese));
    // The value is still readable after the check has hidden the bar, so it shows at which stage
    // the check stopped.
    QCOMPARE(controllo<QProgressBar>(FormMain(), "PB1")->value(), barra);
    QVERIFY(controllo<QFrame>(FormMain(), "panel_Attesa")->isHidden());
    QVERIFY(controllo<QProgressBar>(FormMain(), "PB1")->isHidden());
}

void TestControlloDomanda::stampataInDefinitivo()
{
    // Without courses test 15 would refuse the application, so a true result below can only mean
    // that the tests were not applied.
    amb_->esegui("DELETE FROM CorsiProp");
    Stato::DomandaStampataCorrente = true;
    // One counter watches both widgets, so a total of 0 covers the panel and the bar together.
    // Being a QObject, it drops out as their event filter when it is destroyed at the end of the
    // test.
    ContaMostra mostra;
    controllo<QFrame>(FormMain(), "panel_Attesa")->installEventFilter(&mostra);
    controllo<QProgressBar>(FormMain(), "PB1")->installEventFilter(&mostra);
    QVERIFY(Completezza::ControllaDomanda());
    QCOMPARE(mostra.volte, 0);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// The main menu's send button: an application holding what the transmission file
// refuses never reaches the send window, whose final print would lock it unsendable.
void TestControlloDomanda::invioRifiutatoSenzaStampa()
{
    amb_->esegui("UPDATE Domande SET Riferimento = 'ANNA #2'");
    RegistraStampa();
    bool aperta = false;
    // This function takes the place of the send window and only notes that it was called, which
    // the refusal has to prevent.
    RegistraFinestraMenu(PulsanteMenu::cmdInvia1, [&aperta] { aperta = true; });
    // The answer is queued before the click, because click() returns only after the handler, and
    // the box it shows, have finished.
    DialoghiScriptati::accoda(vbOK);
    controllo<QAbstractButton>(FormMain(), "cmdInvia1")->click();
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Stampa non disponibile"));
    QVERIFY(DialoghiScriptati::ultima().testo.startsWith("Nella Scheda Sede Legale il campo PERSONA DI RIFERIMENTO"));
    QVERIFY(!aperta);
    // Neither the stored mark nor the one in memory may change: a refused application must still
    // count as not printed.
    QCOMPARE(CorsiDB().Scalare("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?", {NumeroDomandaProva}).toInt(),
             0);
    QVERIFY(!Stato::DomandaStampataCorrente);
}

// A course amount that is null: the error box; Retry tries again, Cancel ends the program.
void TestControlloDomanda::importoNullo()
{
    // The hours are one of the three factors set in domandaCompleta; a null here leaves the course
    // without an amount.
    amb_->esegui("UPDATE CorsiProp SET a11_Ore = NULL");
    // The answers are used in this order. Retry repeats the operation, the amount is still null,
    // so a second box appears and takes the Cancel that raises FineProgramma. Two boxes in the
    // list prove that the retry really ran.
    DialoghiScriptati::accoda(vbRetry);
    DialoghiScriptati::accoda(vbCancel);
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, Completezza::ControllaDomanda());
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    QCOMPARE(mostrate[1].titolo, "IniMisura");
    QCOMPARE(mostrate[1].stile, vbRetryCancel + vbExclamation);
    QVERIFY(mostrate[1].testo.startsWith("Errore 94\n"));
    QVERIFY(mostrate[1].testo.endsWith("\n\nSi è verificato un errore imprevisto,scegliere riprova per ritentare "
                                       "l'operazione."));
}

// The parts are passed as text because their form matters as well as their value: the rows cover
// leap years, short years, lengths and characters other than digits.
void TestControlloDomanda::dataValida_data()
{
    QTest::addColumn<QString>("giorno");
    QTest::addColumn<QString>("mese");
    QTest::addColumn<QString>("anno");
    QTest::addColumn<bool>("valida");
    QTest::newRow("zeri davanti") << "05" << "03" << "1970" << true;
    QTest::newRow("senza zeri") << "5" << "3" << "1970" << true;
    QTest::newRow("29 febbraio bisestile") << "29" << "2" << "2016" << true;
    QTest::newRow("29 febbraio") << "29" << "2" << "2017" << false;
    QTest::newRow("anno 29 e 2029") << "29" << "2" << "28" << true;
    // Year 0 is read as 2000, a leap year; read as 1900, which was not one, 29 February would be
    // refused.
    QTest::newRow("anno 0 e 2000") << "29" << "2" << "0" << true;
    QTest::newRow("anno 30 e 1930") << "29" << "2" << "30" << false;
    QTest::newRow("anno 96 e 1996") << "29" << "2" << "96" << true;
    QTest::newRow("mese 13") << "1" << "13" << "2017" << false;
    QTest::newRow("giorno 0") << "0" << "1" << "2017" << false;
    // The value would be 1, but a day of three characters is too long, leading zeros included.
    QTest::newRow("tre cifre nel giorno") << "001" << "1" << "2017" << false;
    QTest::newRow("cinque cifre nell'anno") << "1" << "1" << "20170" << false;
    // Blank and sign are refused although a plain conversion to a number would accept " 1" and
    // "+1" as 1.
    QTest::newRow("spazio") << " 1" << "1" << "2017" << false;
    QTest::newRow("segno") << "+1" << "1" << "2017" << false;
    // An empty date is not valid here, so the blank birth date that passes in prove_data is not
    // let through by this function.
    QTest::newRow("vuoto") << "" << "" << "" << false;
}

void TestControlloDomanda::dataValida()
{
    QFETCH(QString, giorno);
    QFETCH(QString, mese);
    QFETCH(QString, anno);
    QFETCH(bool, valida);
    QCOMPARE(Calendario::DataValida(giorno, mese, anno), valida);
}

// QTEST_MAIN supplies main with the application object that the widgets need. The .moc file is
// included after it because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_MAIN(TestControlloDomanda)
#include "tst_controllodomanda.moc"
