// The application selector: operators, the list of one operator's applications,
// confirming, cancelling, deleting and the hand-over to the registration window.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCorrente.h"
#include "FinestraModale.h"
#include "FrmnReg.h"
#include "MsgBox.h"
#include "Seldoma.h"
#include "Stato.h"
#include "clsFileINI.h"
#include "frmMailAggInst.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

void inserisciOperatore(const QString& gruppo, int numero, const QString& nome)
{
    CorsiDB().Execute("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione) VALUES (?, ?, ?)",
                      {gruppo, numero, nome});
}

// The number is bound twice, as the key and in the name: 300 gives "Ente 300". That name differs
// from the operator's in CorsiOper, so a test can tell from which table a name was taken.
void inserisciDomanda(int numero, const QString& gruppo, int operatore, int progressivo, bool stampata = false)
{
    CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp, DomandaStampata) "
                      "VALUES (?, ?, ?, ?, 'Ente ' || ?, ?)",
                      {numero, gruppo, operatore, progressivo, numero, stampata ? 1 : 0});
}

// Sets the number alone, in memory and through SalvaVarINI(); 0 stands for no current application.
// The tests call it before they build Seldoma, because the operator and the row that the window
// starts on depend on it.
void rendiCorrente(int numero)
{
    Stato::NumDomaCorrente = numero;
    SalvaVarINI();
}

qint64 righe(const QString& sql, const QVariantList& parametri = {})
{
    return CorsiDB().Scalare(sql, parametri).toLongLong();
}

// A separate clsFileINI on the same file leaves the section chosen on the shared FileINI()
// untouched. The default "assente" keeps a missing key apart from a stored "0".
QString numDomaNelFile()
{
    clsFileINI ini;
    ini.setNomeFile(FileINI().NomeFile());
    ini.setSezione("BaseDati");
    return ini.Leggi("NumDoma", "assente");
}

// The helpers reach the widgets by object name, so renaming cmbOpe, grdDomande or a button in the
// window needs the same change here.
QComboBox* combo(Seldoma& s)
{
    return s.findChild<QComboBox*>("cmbOpe");
}

QTableView* griglia(Seldoma& s)
{
    return s.findChild<QTableView*>("grdDomande");
}

// click() runs the connected slots before it returns, so the answers to the boxes must be queued
// before this call and the outcome can be checked right after it. On a disabled button it does
// nothing.
void premi(Seldoma& s, const char* pulsante)
{
    s.findChild<QAbstractButton*>(pulsante)->click();
}

// The list as shown: one line per row, the four cells joined by "|".
QStringList elenco(Seldoma& s)
{
    // Application 130 of the fixture, third of its operator and already printed, reads
    // "130|3|Sì|No".
    const QAbstractItemModel* m = griglia(s)->model();
    QStringList righe;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < m->columnCount(); ++c)
            celle << m->index(r, c).data().toString();
        righe << celle.join('|');
    }
    return righe;
}

// The current cell may be in any column, so the number is taken from column 0 of its row. An empty
// string means that no row is current.
QString numeroRigaCorrente(Seldoma& s)
{
    const QModelIndex i = griglia(s)->currentIndex();
    return i.isValid() ? i.siblingAtColumn(0).data().toString() : QString();
}

// Matches the start of the item's text, with the two blanks between group and number: "A  1" finds
// "A  1  Alfa Formazione". It would match "A  10" as well and the first hit wins, so the fixture's
// operators keep to one digit.
void scegliOperatore(Seldoma& s, const QString& inizio)
{
    QComboBox* c = combo(s);
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(inizio)) {
            // Choosing the item that is already current emits no change signal, so a test that
            // wants the list loaded again must first move to another operator.
            c->setCurrentIndex(i);
            return;
        }
    // QFAIL leaves this helper but not the test that called it: the failure is recorded and the
    // caller goes on.
    QFAIL(qPrintable("operatore assente: " + inizio));
}

// Looks the row up by its number, not its position, because the list's order is not the order of
// insertion.
void selezionaDomanda(Seldoma& s, int numero)
{
    const QAbstractItemModel* m = griglia(s)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toInt() == numero) {
            griglia(s)->setCurrentIndex(m->index(r, 0));
            return;
        }
    QFAIL(qPrintable("domanda assente: " + QString::number(numero)));
}

} // namespace

// How the registration window is closed.
using Chiusura = std::function<void(FrmnReg&)>;
// QtTest keeps the data columns as meta types, so the function type must be declared as one before
// addColumn and QFETCH can use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Chiusura)

class TestSeldoma : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init() and cleanup() around each data row as well as each plain test, so a row
    // never sees the records or deletions of the one before.
    void init();
    void cleanup() { a_.reset(); }

    void operatoreScelto_data();
    void operatoreScelto();
    void elencoDellOperatore();
    void conferma_data();
    void conferma();
    void confermaSenzaScelta_data();
    void confermaSenzaScelta();
    void annulla_data();
    void annulla();
    void eliminaDomandaCorrente_data();
    void eliminaDomandaCorrente();
    void eliminaRifiutata_data();
    void eliminaRifiutata();
    void eliminaGiaCancellataAltrove();
    void inserimentoRiuscito();
    void inserimentoNonRiuscitoRipristina_data();
    void inserimentoNonRiuscitoRipristina();

private:
    // Released in cleanup(), after the test function has returned, so a Seldoma local to the test
    // is destroyed while its database is still there.
    std::unique_ptr<Ambiente> a_;
};

// The tests lean on these records: operator A 1 has three applications, one of them printed, A 2
// has none and B 3 has a single one. Two tests count five rows in Domande to prove that nothing
// was added or removed, so a new record here changes their numbers.
void TestSeldoma::init()
{
    a_ = std::make_unique<Ambiente>();
    a_->apriDB();
    inserisciOperatore("A", 1, "Alfa Formazione");
    // The two blanks inside the name are the same as those between the parts of a combo item;
    // inserimentoRiuscito() depends on them.
    inserisciOperatore("A", 2, "Beta  Consulenze Srl");
    inserisciOperatore("B", 3, "Gamma");
    // Inserted before 110 on purpose for the checks: the expected list starts with 110, so it
    // cannot pass by following the order of insertion.
    inserisciDomanda(120, "A", 1, 2);
    inserisciDomanda(110, "A", 1, 1);
    inserisciDomanda(130, "A", 1, 3, true);
    inserisciDomanda(300, "B", 3, 1);
    inserisciDomanda(999, "Z", 9, 1);   // its operator left the registry
}

// The item is the combo's index: 300 belongs to B 3, the third operator, hence 2. With no current
// application, or one whose operator is not in CorsiOper, the window falls back to item 0 and its
// first row, 110.
void TestSeldoma::operatoreScelto_data()
{
    QTest::addColumn<int>("corrente");
    QTest::addColumn<int>("voce");
    QTest::addColumn<QStringList>("elenco");
    QTest::addColumn<QString>("rigaCorrente");
    const QStringList domandeA1{"110|1|No|No", "120|2|No|No", "130|3|Sì|No"};
    QTest::newRow("nessuna domanda corrente") << 0 << 0 << domandeA1 << "110";
    QTest::newRow("operatore della domanda corrente") << 300 << 2 << QStringList{"300|1|No|No"} << "300";
    QTest::newRow("operatore non più in anagrafica") << 999 << 0 << domandeA1 << "110";
}

void TestSeldoma::operatoreScelto()
{
    QFETCH(int, corrente);
    QFETCH(int, voce);
    // This local hides the helper of the same name, which is why the call below is written
    // ::elenco.
    QFETCH(QStringList, elenco);
    QFETCH(QString, rigaCorrente);
    rendiCorrente(corrente);
    Seldoma s;
    // Operator Z 9 appears in Domande alone, so it adds no item: the combo is filled from the
    // registry and not from the applications.
    QCOMPARE(combo(s)->count(), 3);
    QCOMPARE(combo(s)->itemText(0), QStringLiteral("A  1  Alfa Formazione"));
    QCOMPARE(combo(s)->itemText(1), QStringLiteral("A  2  Beta  Consulenze Srl"));
    QCOMPARE(combo(s)->currentIndex(), voce);
    // The list is the chosen operator's, whatever the recordset held before.
    QCOMPARE(::elenco(s), elenco);
    QCOMPARE(numeroRigaCorrente(s), rigaCorrente);
    // The window is never shown here, so isVisible() would be false for any child. isHidden() is
    // true just for a child that was itself hidden, which is what must hold for the panel.
    QVERIFY(s.findChild<QWidget*>("panel_Attesa")->isHidden());
}

void TestSeldoma::elencoDellOperatore()
{
    rendiCorrente(120);
    Seldoma s;
    // Leaving A 1 first makes the return to it a real change, which loads its list again.
    scegliOperatore(s, "B  3");
    QCOMPARE(elenco(s), QStringList{"300|1|No|No"});
    scegliOperatore(s, "A  1");
    QCOMPARE(elenco(s), (QStringList{"110|1|No|No", "120|2|No|No", "130|3|Sì|No"}));
    // Back on its operator, the current application is selected again, not the first row, 110.
    QCOMPARE(numeroRigaCorrente(s), QStringLiteral("120"));
    const QAbstractItemModel* m = griglia(s)->model();
    QStringList intestazioni;
    for (int c = 0; c < m->columnCount(); ++c)
        intestazioni << m->headerData(c, Qt::Horizontal).toString();
    // The headings are compared character by character, the blank at the end of "trasmessa "
    // included.
    QCOMPARE(intestazioni, (QStringList{"n. domada", "progr. domanda", "stampata", "trasmessa "}));
    scegliOperatore(s, "A  2");
    QVERIFY(elenco(s).isEmpty());
}

void TestSeldoma::conferma_data()
{
    QTest::addColumn<bool>("doppioClic");
    QTest::newRow("pulsante") << false;
    QTest::newRow("doppio clic") << true;
}

// Starts from 300 of operator B 3 and confirms 130 of A 1, so number, group, name and printed flag
// must all come from the chosen row and cannot pass as leftovers of the old one.
void TestSeldoma::conferma()
{
    QFETCH(bool, doppioClic);
    rendiCorrente(300);
    Seldoma s;
    scegliOperatore(s, "A  1");
    selezionaDomanda(s, 130);
    // The window is not run with exec(), so the finished signal, with result(), is what tells that
    // it closed and how.
    QSignalSpy chiusa(&s, &QDialog::finished);
    if (doppioClic)
        emit griglia(s)->doubleClicked(griglia(s)->currentIndex());
    else
        premi(s, "cmdConfer");
    QCOMPARE(chiusa.size(), 1);
    QCOMPARE(s.result(), int(QDialog::Accepted));
    QCOMPARE(Stato::NumDomaCorrente, 130);
    QCOMPARE(Stato::GrupOpeDomanda, QStringLiteral("A"));
    QCOMPARE(Stato::DenominazioneOPDomanda, QStringLiteral("Ente 130"));
    QVERIFY(Stato::DomandaStampataCorrente);
    QCOMPARE(numDomaNelFile(), QStringLiteral("130"));
    // The recordset is reached through DE() and not through the window, so its closing is checked
    // apart from the window's.
    QVERIFY(!DE().rs("QryDomande").aperto());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestSeldoma::confermaSenzaScelta_data()
{
    QTest::addColumn<QString>("operatore");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("elenco vuoto") << "A  2" << "E' necessario inserire una domanda";
    QTest::newRow("nessuna riga scelta") << "A  1" << "E' necessario selezionare una domanda";
}

// The two cases differ in the message alone: an empty list asks to insert an application, a filled
// one to select it. In both the window stays open and 300 stays current.
void TestSeldoma::confermaSenzaScelta()
{
    QFETCH(QString, operatore);
    QFETCH(QString, messaggio);
    rendiCorrente(300);
    Seldoma s;
    scegliOperatore(s, operatore);
    // Choosing an operator makes a row current by itself, so the selection has to be cleared to
    // reach the case without a choice.
    griglia(s)->setCurrentIndex(QModelIndex());
    QSignalSpy chiusa(&s, &QDialog::finished);
    DialoghiScriptati::accoda(vbOK);
    premi(s, "cmdConfer");
    QCOMPARE(DialoghiScriptati::ultima(), (DialoghiScriptati::Finestra{"MsgBox", messaggio, "Selezione Domanda", vbCritical}));
    QCOMPARE(chiusa.size(), 0);
    QCOMPARE(Stato::NumDomaCorrente, 300);
}

void TestSeldoma::annulla_data()
{
    QTest::addColumn<int>("corrente");
    QTest::addColumn<int>("risposta"); // 0: no question expected
    QTest::addColumn<bool>("chiusa");
    QTest::newRow("con domanda corrente") << 300 << 0 << true;
    QTest::newRow("senza domanda, Sì: resta") << 0 << vbYes << false;
    QTest::newRow("senza domanda, No: chiude") << 0 << vbNo << true;
}

// Cancelling asks nothing while an application is current. Without one the box decides: Yes keeps
// the window open to choose, No closes it. The current number is the same afterwards in all three
// cases.
void TestSeldoma::annulla()
{
    QFETCH(int, corrente);
    QFETCH(int, risposta);
    QFETCH(bool, chiusa);
    rendiCorrente(corrente);
    Seldoma s;
    scegliOperatore(s, "A  1");
    QSignalSpy fine(&s, &QDialog::finished);
    // An answer is queued just where a box is expected; 0 is not the value of any button, so it
    // can mark the case without one.
    if (risposta)
        DialoghiScriptati::accoda(risposta);
    premi(s, "cmdAnnul");
    QCOMPARE(fine.size(), chiusa ? 1 : 0);
    QCOMPARE(Stato::NumDomaCorrente, corrente);
    if (risposta)
        QCOMPARE(DialoghiScriptati::ultima(),
                 (DialoghiScriptati::Finestra{"MsgBox",
                                              "E' necessario selezionare una domanda. Premere SI' per selezionarla "
                                              "ora oppure NO per terminare l'applicativo",
                                              "Selezione Domanda", vbExclamation + vbYesNo}));
    else
        QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestSeldoma::eliminaDomandaCorrente_data()
{
    QTest::addColumn<int>("corrente");
    QTest::addColumn<QString>("operatore");
    QTest::addColumn<int>("nuovaCorrente");
    QTest::addColumn<QStringList>("resta");
    // With 110 gone, 120 is the first row left for the same operator and becomes current; B 3 has
    // nothing after 300, so the number goes back to 0.
    QTest::newRow("altre domande dell'operatore: la prima diventa corrente")
        << 110 << "A  1" << 120 << QStringList{"120|2|No|No", "130|3|Sì|No"};
    QTest::newRow("ultima domanda dell'operatore: nessuna corrente") << 300 << "B  3" << 0 << QStringList{};
}

void TestSeldoma::eliminaDomandaCorrente()
{
    QFETCH(int, corrente);
    QFETCH(QString, operatore);
    QFETCH(int, nuovaCorrente);
    QFETCH(QStringList, resta);
    // Rows keyed by the number go with the application through the database's relationships.
    a_->esegui("INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso) VALUES (?, '0001', 1, '0001')", {corrente});
    a_->esegui("INSERT INTO CorsiIter (NumDoma, TLR, SedeInteressata, Corso, Argomento) "
               "VALUES (?, '0001', 1, '0001', 'Sicurezza')", {corrente});
    // A control row of another application: it must survive, which shows that the deletion is
    // bound to the number and does not empty the table.
    a_->esegui("INSERT INTO CorsiProp (NumDoma, TLR, SedeInteressata, Corso) VALUES (130, '0001', 1, '0001')");
    rendiCorrente(corrente);
    Seldoma s;
    scegliOperatore(s, operatore);
    selezionaDomanda(s, corrente);
    // Two boxes come up: the plain confirmation first, then the warning that the application is
    // the current one.
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    premi(s, "cmdElimina");

    const auto domande = DialoghiScriptati::mostrate();
    QCOMPARE(domande.size(), 2);
    QCOMPARE(domande[0], (DialoghiScriptati::Finestra{"MsgBox", "Confermi la cancellazione della domanda n. "
                                                                     + QString::number(corrente) + " ?",
                                                      TitoloProgramma(), vbInformation + vbOKCancel}));
    QCOMPARE(domande[1].titolo, QStringLiteral("Elimina Proposta"));
    QCOMPARE(domande[1].stile, vbExclamation + vbOKCancel);
    // The start of the text is enough here; eliminaRifiutata() compares the whole of it.
    QVERIFY(domande[1].testo.startsWith("Si sta cercando di cancellare la domanda attualmente selezionata.\n"));

    QCOMPARE(righe("SELECT COUNT(*) FROM Domande WHERE NumDoma = ?", {corrente}), 0);
    QCOMPARE(righe("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = ?", {corrente}), 0);
    QCOMPARE(righe("SELECT COUNT(*) FROM CorsiIter WHERE NumDoma = ?", {corrente}), 0);
    QCOMPARE(righe("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = 130"), 1);
    QCOMPARE(elenco(s), resta);
    QCOMPARE(Stato::NumDomaCorrente, nuovaCorrente);
    // The new number must reach the configuration file as well as memory, or the next start would
    // pick up the deleted application.
    QCOMPARE(numDomaNelFile(), QString::number(nuovaCorrente));
    // The remaining applications belong to operator 1 of group A; with none current the field
    // holds "0", not an empty string.
    QCOMPARE(Stato::OperatoreDomanda, nuovaCorrente ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(s.findChild<QWidget*>("panel_Attesa")->isHidden());
}

void TestSeldoma::eliminaRifiutata_data()
{
    QTest::addColumn<QString>("operatore");
    QTest::addColumn<int>("domanda");   // 0: no row chosen
    // The answers to queue, in the order of the boxes. Their count is also the number of boxes
    // expected, so a message with a lone OK button needs its entry too.
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QString>("ultimoMessaggio");
    QTest::addColumn<int>("ultimoStile");
    QTest::newRow("elenco vuoto") << "A  2" << 0 << QList<int>{vbOK} << "Nessuna riga da eliminare."
                                  << vbInformation;
    QTest::newRow("nessuna riga scelta") << "A  1" << 0 << QList<int>{vbOK}
                                         << "Selezionare una domanda da eliminare." << vbInformation;
    QTest::newRow("conferma annullata") << "A  1" << 120 << QList<int>{vbCancel}
                                        << "Confermi la cancellazione della domanda n. 120 ?"
                                        << vbInformation + vbOKCancel;
    // The printed flag is looked at after the first confirmation, hence two answers: OK to the
    // question, OK to the refusal.
    QTest::newRow("stampata in definitivo") << "A  1" << 130 << QList<int>{vbOK, vbOK}
                                            << "Domanda già stampata in definitivo. Non è possibile cancellarla"
                                            << vbCritical;
    QTest::newRow("corrente, non confermata") << "B  3" << 300 << QList<int>{vbOK, vbCancel}
                                              << "Si sta cercando di cancellare la domanda attualmente "
                                                 "selezionata.\nSe si procede verrà selezionata automaticamente "
                                                 "un'altra domanda per lo stesso operatore.\nContinuare?"
                                              << vbExclamation + vbOKCancel;
}

// Every case ends without a deletion: the last box shown tells which check stopped it, while the
// five rows of init() and the current 300 must be intact.
void TestSeldoma::eliminaRifiutata()
{
    QFETCH(QString, operatore);
    QFETCH(int, domanda);
    QFETCH(QList<int>, risposte);
    QFETCH(QString, ultimoMessaggio);
    QFETCH(int, ultimoStile);
    rendiCorrente(300);
    Seldoma s;
    scegliOperatore(s, operatore);
    if (domanda)
        selezionaDomanda(s, domanda);
    else
        griglia(s)->setCurrentIndex(QModelIndex());
    for (int r : risposte)
        DialoghiScriptati::accoda(r);
    premi(s, "cmdElimina");
    QCOMPARE(DialoghiScriptati::mostrate().size(), risposte.size());
    QCOMPARE(DialoghiScriptati::ultima().testo, ultimoMessaggio);
    QCOMPARE(DialoghiScriptati::ultima().stile, ultimoStile);
    QCOMPARE(righe("SELECT COUNT(*) FROM Domande"), 5);
    QCOMPARE(Stato::NumDomaCorrente, 300);
}

void TestSeldoma::eliminaGiaCancellataAltrove()
{
    rendiCorrente(300);
    Seldoma s;
    scegliOperatore(s, "A  1");
    selezionaDomanda(s, 110);
    // Deleted behind the window's back, after its list was loaded: the row is still shown and
    // selected, but the database no longer has it.
    a_->esegui("DELETE FROM Domande WHERE NumDoma = 110");
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    premi(s, "cmdElimina");
    QCOMPARE(DialoghiScriptati::ultima(),
             (DialoghiScriptati::Finestra{"MsgBox",
                                          "Il record che si è deciso di eliminare è già stato cancellato da un'altra "
                                          "postazione. ",
                                          "Accesso concorrente", vbExclamation}));
    // The window must load the list again after the warning, so that 110 disappears from it too.
    // Since 110 was not current, the current application does not change.
    QCOMPARE(elenco(s), (QStringList{"120|2|No|No", "130|3|Sì|No"}));
    QCOMPARE(Stato::NumDomaCorrente, 300);
}

// Follows the exchange with the registration window, which goes through the globals of Stato: the
// selector sets filter, name and province before opening it, then reads NuovaDomandaOK and the new
// number once it closes.
void TestSeldoma::inserimentoRiuscito()
{
    Stato::IndirizzoServer = "https://registro.example";
    rendiCorrente(300);
    Seldoma s;
    scegliOperatore(s, "A  2");
    QString filtroConsegnato, denominazioneConsegnata, provinciaConsegnata;
    // Registered before the click, because the window opens and closes inside it. The handler
    // takes the place of a successful registration.
    quandoAppare<FrmnReg>([&](FrmnReg& f) {
        // Copied at this moment because the selector changes them later: the name is "Beta" here
        // and the full one once the new row has been read.
        filtroConsegnato = Stato::FiltroOperatore;
        denominazioneConsegnata = Stato::DenominazioneOPDomanda;
        provinciaConsegnata = Stato::ProvCodice;
        // What the registration guarantees on success: the whole row, its number current.
        CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp) "
                          "VALUES (401, ?, ?, ?, 1, 'Beta  Consulenze Srl')",
                          {Stato::GrupOpeDomanda, Stato::OperatoreDomanda.toInt(), Stato::ProvCodice});
        Stato::NumDomaCorrente = 401;
        Stato::NuovaDomandaOK = true;
        f.accept();
    });
    DialoghiScriptati::accoda(vbOK);
    premi(s, "cmdInserisci");

    QCOMPARE(filtroConsegnato, QStringLiteral("GrupOpe='A' AND Operatore=2"));
    // The name handed over stops at the first double blank, so "Beta  Consulenze Srl" arrives as
    // "Beta".
    QCOMPARE(denominazioneConsegnata, QStringLiteral("Beta"));
    QCOMPARE(provinciaConsegnata, QStringLiteral("0"));
    QCOMPARE(DialoghiScriptati::ultima(), (DialoghiScriptati::Finestra{"MsgBox",
                                                                        "Domanda inserita correttamente e selezionata.",
                                                                        TitoloProgramma(), vbInformation}));
    QCOMPARE(Stato::NumDomaCorrente, 401);
    // Now taken from the row just inserted, so the full name replaces the shortened one.
    QCOMPARE(Stato::DenominazioneOPDomanda, QStringLiteral("Beta  Consulenze Srl"));
    QCOMPARE(numDomaNelFile(), QStringLiteral("401"));
    QCOMPARE(elenco(s), QStringList{"401|1|No|No"});
    QCOMPARE(numeroRigaCorrente(s), QStringLiteral("401"));
    QVERIFY(s.findChild<QWidget*>("panel_Attesa")->isHidden());
}

void TestSeldoma::inserimentoNonRiuscitoRipristina_data()
{
    QTest::addColumn<Chiusura>("chiudi");
    // The boxes of the registration itself.
    QTest::addColumn<int>("scatoleDellaRegistrazione");
    QTest::addColumn<bool>("scatola");
    // Goes through the window's own Cancel button, while the next case rejects the dialog directly
    // as the Esc key does; both must count as the user giving up.
    QTest::newRow("Annulla dell'utente") << Chiusura([](FrmnReg& f) {
        f.findChild<QAbstractButton*>("Command2")->click();
    }) << 0 << false;
    QTest::newRow("Esc dell'utente") << Chiusura([](FrmnReg& f) { f.reject(); }) << 0 << false;
    // The address window closed, and "No" to giving one: the registration says it
    // cannot go on, and asks the server nothing.
    QTest::newRow("nessun indirizzo e-mail") << Chiusura([](FrmnReg& f) {
        // Prepared before CmdnReg is clicked, since the address window opens during that click.
        // The No and the OK queued next answer the registration's two boxes, hence the 2 in this
        // row.
        quandoAppare<frmMailAggInst>([](frmMailAggInst& indirizzo) { indirizzo.reject(); });
        DialoghiScriptati::accoda(vbNo);
        DialoghiScriptati::accoda(vbOK);
        f.findChild<QAbstractButton*>("CmdnReg")->click();
    }) << 2 << false;
    // The registration closes itself after a failure it has reported.
    QTest::newRow("fallimento") << Chiusura([](FrmnReg& f) { f.done(QDialog::Rejected); }) << 0 << true;
}

// The previous application stays current; only a failure says that the number did not
// come, the user's own giving up adds no message.
void TestSeldoma::inserimentoNonRiuscitoRipristina()
{
    QFETCH(Chiusura, chiudi);
    QFETCH(int, scatoleDellaRegistrazione);
    QFETCH(bool, scatola);
    Stato::IndirizzoServer = "https://registro.example";
    rendiCorrente(300);
    // Both are read before the selector is built, because handing over to the registration
    // overwrites them; the test ends by asking for these same values.
    const QString filtro = Stato::FiltroOperatore;
    const QString provincia = Stato::ProvCodice;
    Seldoma s;
    scegliOperatore(s, "A  1");
    quandoAppare<FrmnReg>(chiudi);
    if (scatola)
        DialoghiScriptati::accoda(vbOK);
    premi(s, "cmdInserisci");

    const QList<DialoghiScriptati::Finestra> fallimento{
        {"MsgBox",
         "Ritiro del numero di registrazione nuova domanda dal server https://registro.example non riuscito.\nE' "
         "pertanto impossibile inserire la domanda.",
         TitoloProgramma(), vbCritical}};
    // mid() skips the boxes that the registration showed itself: with 2 of them shown and 2
    // skipped the rest is empty, so a further message from the selector would fail the comparison.
    QCOMPARE(DialoghiScriptati::mostrate().mid(scatoleDellaRegistrazione),
             scatola ? fallimento : QList<DialoghiScriptati::Finestra>{});
    QVERIFY(!Stato::NuovaDomandaOK);
    QCOMPARE(Stato::NumDomaCorrente, 300);
    // rendiCorrente() set just the number, so group, operator and name are those of row 300 and
    // not of A 1, the operator chosen for the insertion.
    QCOMPARE(Stato::GrupOpeDomanda, QStringLiteral("B"));
    QCOMPARE(Stato::OperatoreDomanda, QStringLiteral("3"));
    QCOMPARE(Stato::DenominazioneOPDomanda, QStringLiteral("Ente 300"));
    QCOMPARE(Stato::FiltroOperatore, filtro);
    QCOMPARE(Stato::ProvCodice, provincia);
    QCOMPARE(righe("SELECT COUNT(*) FROM Domande"), 5);
    QVERIFY(s.findChild<QWidget*>("panel_Attesa")->isHidden());
}

QTEST_MAIN(TestSeldoma)
#include "tst_seldoma.moc"
