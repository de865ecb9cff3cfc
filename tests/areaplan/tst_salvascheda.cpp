// The area-plan sheet's check, save, deletion and exit: the rules with their message,
// tab and focus; the row as stored; a save given up; the deletion refused while the
// plan has courses and, when confirmed, done in one transaction; the ways of leaving.
#include "FinestreMostrate.h"
#include "MsgBox.h"
#include "PianoAreaProva.h"
#include "SchedaTLR.h"
#include "frmPianoArea.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace PianoAreaProva;

namespace {

// The box of a save that went through. It is compared whole, so source, text, title and icon must
// all match.
const Finestra Effettuato{"MsgBox", "Salvataggio della scheda T.L.R. effettuato.", "Sezione 2 - Brisanta",
                          vbInformation};

// The box of a refused check: the rules share title and icon, so a data row only has to carry the
// text.
Finestra verifica(const QString& testo)
{
    return {"MsgBox", testo, "Verifica dati", vbCritical};
}

// The stored sheets of the test application as one text, columns parted by "|" and rows by " / ".
// An empty text shows as nothing and an SQL NULL as "NULL", so "0001||0|||NULL|NULL|NULL|0|0" is
// plan 0001 with no name, kind 0, empty description and territory, no codes and both boxes off.
QString scheda()
{
    // The expected texts in the tests depend on this column order; a column added or moved here
    // shifts them all. The sort keeps the text stable when two plans are stored.
    return righe("SELECT TLR, DenTLR, COD_AREA, Professionale_Descr, AmbitoTerr, CodAsse, CodMisura, CodAzione, "
                 "chkPOC, chkPOC2 FROM SchedeTLR WHERE NumDoma = ? ORDER BY TLR",
                 {NumDoma})
        .join(" / ");
}

QTabWidget* schede(const QObject& f)
{
    return controllo<QTabWidget>(f, "SSTab1");
}

QPlainTextEdit* descrizione(const QObject& f)
{
    return controllo<QPlainTextEdit>(f, "txtProfessionale");
}

} // namespace

// Each test opens the real window on a fresh database, queues the answers to the message boxes
// before the click that raises them, then compares the boxes shown and the rows stored. Lists and
// failures are set up straight in the database, through the helpers or a trigger, while name, kind
// and description go through the controls.
class TestSalvaScheda : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void regole_data();
    void regole();
    void salvataggio_data();
    void salvataggio();
    void salvataggioAbbandonato();
    void eliminazioneConCorsi();
    void eliminazione();
    void eliminazioneInUnaTransazione();
    void uscita_data();
    void uscita();
    void uscitaConSalvataggioAbbandonato();
    void nomeConUnACapo();

private:
    // Opens the window and keeps it in f_; the reference is good until cleanup() or the next
    // apri().
    frmPianoArea& apri();
    // The sheet on screen: its name, the kind chosen (none: ""), the lists written.
    void compila(frmPianoArea& f, const QString& nome, const QString& area);

    // Declared before the window, so that even without cleanup() the window would be destroyed
    // first, members going in reverse order.
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmPianoArea> f_;
};

// Qt Test runs this before each test and before each data row, so no row sees what an earlier one
// stored.
void TestSalvaScheda::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
}

void TestSalvaScheda::cleanup()
{
    // The window goes before the environment it was opened in; the other order would leave it
    // alive without it.
    f_.reset();
    a_.reset();
}

frmPianoArea& TestSalvaScheda::apri()
{
    f_ = mostra<frmPianoArea>();
    return *f_;
}

// Only controls are touched here. Municipalities and sectors come from inserisciComuni and
// inserisciSettori, which the tests call themselves.
void TestSalvaScheda::compila(frmPianoArea& f, const QString& nome, const QString& area)
{
    casella(f, "txtDenTLR")->setText(nome);
    // With an empty kind no option is touched, which on a new sheet leaves none chosen.
    if (!area.isEmpty())
        opzione(f, area)->setChecked(true);
}

// The sectors are a flat list of pairs, code then section, so four sectors take eight values. An
// empty "fuoco" means that the focus is not compared.
void TestSalvaScheda::regole_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QVariantList>("settori");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("fuoco");
    // Three blanks count as no name. The territorial kind has no municipality here either, so the
    // row also shows that the name is checked before the list.
    QTest::newRow("nome di soli spazi") << "   " << "optTerritoriale" << QVariantList() << ""
                                        << "Indicare la Denominazione del T.L.R." << "txtDenTLR";
    QTest::newRow("nessuna area") << "PIANO" << "" << QVariantList() << "" << "Indicare l' Area del T.L.R." << "";
    QTest::newRow("territoriale senza comuni") << "PIANO" << "optTerritoriale" << QVariantList() << ""
                                               << "Indicare un elenco per l'area Territoriale." << "";
    // One message serves three failures: no sector, more than three, and sections that differ.
    const QString settori = QStringLiteral("Indicare da 1 a 3 Settori che presentano lo stesso codice sezione.");
    QTest::newRow("settoriale senza settori") << "PIANO" << "optSettoriale" << QVariantList() << "" << settori << "";
    // All four are in section A, so only the count breaks the rule.
    QTest::newRow("quattro settori") << "PIANO" << "optSettoriale" << QVariantList{12, "A", 13, "A", 14, "A", 15, "A"}
                                     << "" << settori << "";
    // Two sectors are within the count; sections A and P are what is refused.
    QTest::newRow("due sezioni") << "PIANO" << "optSettoriale" << QVariantList{12, "A", 7, "P"} << "" << settori << "";
    // Sections are compared with regard to case: "A" and "a" are two sections.
    QTest::newRow("sezioni diverse per lettera") << "PIANO" << "optSettoriale" << QVariantList{12, "A", 16, "a"}
                                                 << "" << settori << "";
    QTest::newRow("descrizione di soli spazi")
        << "PIANO" << "optProfessionale" << QVariantList() << "   " << "Indicare una descrizione per l'area Professionale."
        << "txtProfessionale";
}

// The rule's box, tab 0 in front, then the focus; nothing stored.
void TestSalvaScheda::regole()
{
    QFETCH(QString, nome);
    QFETCH(QString, area);
    QFETCH(QVariantList, settori);
    QFETCH(QString, testo);
    QFETCH(QString, messaggio);
    QFETCH(QString, fuoco);
    frmPianoArea& f = apri();
    compila(f, nome, area);
    inserisciSettori(PrimoPiano, settori);
    // Typed for whatever kind the row has; an empty text sends no key.
    QTest::keyClicks(descrizione(f), testo);
    // Put on the other tab first, so that finding tab 0 in front afterwards proves that the
    // refusal brought it there.
    schede(f)->setCurrentIndex(1);
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSalva")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{verifica(messaggio)});
    QCOMPARE(schede(f)->currentIndex(), 0);
    if (!fuoco.isEmpty())
        QCOMPARE(QApplication::focusWidget(), controllo<QWidget>(f, fuoco));
    // Kind 0 is a sheet without a stored kind; a save of one of the three kinds would have written
    // 1, 2 or 3.
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR WHERE COD_AREA <> 0"), 0);
}

// The kinds are stored as 1, 2 and 3. The first two rows keep the old description VECCHIA although
// another was typed; only the professional kind replaces it, with " saldatore " trimmed and in
// capitals. The blanks around the name stay.
void TestSalvaScheda::salvataggio_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("attesa");
    QTest::newRow("territoriale")
        << "optTerritoriale"
        << "0001|  PIANO  |1|VECCHIA|" + AmbitoQuattro + "|A1|M3|Z2|0|1";
    QTest::newRow("settoriale, tre settori di una sezione")
        << "optSettoriale" << "0001|  PIANO  |2|VECCHIA|" + AmbitoQuattro + "|A1|M3|Z2|0|1";
    QTest::newRow("professionale") << "optProfessionale"
                                   << "0001|  PIANO  |3|SALDATORE|" + AmbitoQuattro + "|A1|M3|Z2|0|1";
}

// The name as typed, the codes before the first blank of each entry, the description
// trimmed and only for its kind.
void TestSalvaScheda::salvataggio()
{
    QFETCH(QString, area);
    QFETCH(QString, attesa);
    frmPianoArea& f = apri();
    compila(f, "  PIANO  ", area);
    // Planted after the window is open, so a kind that must leave the column alone is told apart
    // from one that writes the typed text or an empty one.
    CorsiDB().Execute("UPDATE SchedeTLR SET Professionale_Descr = 'VECCHIA'");
    // Both lists are filled for each kind, so every row meets its own rule. They are written after
    // opening, so the check has to see the lists as they are at the click.
    inserisciComuni(PrimoPiano, {"L407"});
    // Three sectors of one section are the most the rule accepts.
    inserisciSettori(PrimoPiano, {12, "A", 13, "A", 14, "A"});
    QTest::keyClicks(descrizione(f), " saldatore ");
    // Only this box is ticked, hence the closing "0|1" of the expected rows.
    spunta(f, "chkPOC2")->setChecked(true);
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSalva")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{Effettuato});
    QCOMPARE(scheda(), attesa);
}

// A failing save asks Retry or Cancel; Cancel stores nothing and says nothing more.
void TestSalvaScheda::salvataggioAbbandonato()
{
    frmPianoArea& f = apri();
    // The professional kind needs no list, just a description, so the check passes and the save
    // reaches the database.
    compila(f, "PIANO", "optProfessionale");
    QTest::keyClicks(descrizione(f), "X");
    // Makes every update of the table fail. It is created after the window is open, so only the
    // save meets it, and being temporary it ends with the connection.
    CorsiDB().Execute("CREATE TEMP TRIGGER rifiuta BEFORE UPDATE ON SchedeTLR BEGIN SELECT RAISE(ABORT, 'no'); END");
    DialoghiScriptati::accoda(vbCancel);
    pulsante(f, "cmdSalva")->click();
    // One box only: after Cancel neither a second question nor the confirmation follows.
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Accesso concorrente"));
    QCOMPARE(DialoghiScriptati::ultima().stile, vbRetryCancel + vbExclamation);
    QCOMPARE(scheda(), "0001||0|||NULL|NULL|NULL|0|0");
}

void TestSalvaScheda::eliminazioneConCorsi()
{
    inserisciScheda(PrimoPiano, AreaTerritoriale);
    inserisciComuni(PrimoPiano, {"L407"});
    // Three courses, because the message states their number.
    for (const char* corso : {"0001", "0002", "0003"})
        inserisciCorso(PrimoPiano, corso, 1, 1, 1, 1, 1, 1);
    frmPianoArea& f = apri();
    // Taken after the window has opened, so the comparison below covers the deletion alone.
    const QString prima = scheda();
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdElimina")->click();
    QCOMPARE(DialoghiScriptati::ultima(),
             (Finestra{"MsgBox",
                       "ATTENZIONE: 3 corsi sono collegati alla presente scheda T.L.R.\r\nE' pertanto impossibile "
                       "cancellarla. Per procedere all'eliminaizone, è necessario cancellare i corsi ad essa "
                       "associata. Questa operazione può essere effettuata dalla finestra di gestione dei Corsi.",
                       "Elimina Scheda T.L.R.", vbCritical}));
    QCOMPARE(scheda(), prima);
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR_Comuni"), 1);
}

// Yes: the lists and the row go, an empty row and an empty sheet stay; the members and
// the other plan are left. No changes nothing.
void TestSalvaScheda::eliminazione()
{
    // The second plan lists the same municipality, so a deletion not limited to the plan would
    // show up in the counts below.
    inserisciScheda(PrimoPiano, AreaTerritoriale);
    inserisciScheda(SecondoPiano, AreaTerritoriale, "ALTRO");
    inserisciComuni(PrimoPiano, {"L407"});
    inserisciComuni(SecondoPiano, {"L407"});
    inserisciSede(PrimoPiano, "A", 10, 1);
    inserisciMembro("A", 10, 0);
    frmPianoArea& f = apri();
    const Finestra domanda{"MsgBox", "Sei sicuro di voler eliminare la scheda 0001?", "Elimina Scheda T.L.R.",
                           vbYesNo + vbInformation};
    // The refusal is tried first, on the same window and data, so that the following Yes starts
    // from an intact sheet.
    DialoghiScriptati::accoda(vbNo);
    pulsante(f, "cmdElimina")->click();
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{domanda});
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR_Comuni WHERE TLR = '0001'"), 1);

    DialoghiScriptati::accoda(vbYes);
    pulsante(f, "cmdElimina")->click();
    // Plan 0001 is back as an empty row under its own number, while 0002 keeps name, kind and
    // territory.
    QCOMPARE(scheda(), "0001||0|||NULL|NULL|NULL|0|0 / 0002|ALTRO|1||" + AmbitoQuattro + "|NULL|NULL|NULL|1|0");
    // Of the two municipality rows stored, the one of the second plan is left.
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR_Comuni"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR_SediAccreditate"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM CorsiOperAtt"), 1);
    QCOMPARE(casella(f, "txtDenTLR")->text(), QString());
    QVERIFY(!opzione(f, "optTerritoriale")->isChecked());
    // The seats belonged to the plan and are gone from the grid; the member is not part of it and
    // is still listed.
    QCOMPARE(controllo<QTableView>(f, "grdSedi")->model()->rowCount(), 0);
    QCOMPARE(controllo<QTableView>(f, "grdATSAtt")->model()->rowCount(), 1);
    QCOMPARE(controllo<QComboBox>(f, "cmbTLR")->currentText(), PrimoPiano);
}

void TestSalvaScheda::eliminazioneInUnaTransazione()
{
    inserisciScheda(PrimoPiano, AreaTerritoriale);
    inserisciComuni(PrimoPiano, {"L407"});
    inserisciSede(PrimoPiano, "A", 10, 1);
    // No window is open in this test, so the current plan is set by hand.
    Stato::TLRCorrente = PrimoPiano;
    // The deletion also puts an empty row in place of the old one. Refusing that insert makes it
    // fail part way, so what it had already done must be rolled back.
    CorsiDB().Execute("CREATE TEMP TRIGGER rifiuta BEFORE INSERT ON SchedeTLR BEGIN SELECT RAISE(ABORT, 'no'); END");
    QVERIFY_THROWS_EXCEPTION(ErroreVB, EliminaScheda(PrimoPiano));
    QCOMPARE(scheda(), "0001|PIANO|1||" + AmbitoQuattro + "|NULL|NULL|NULL|1|0");
    // One municipality and one seat, 1 + 1 = 2: both lists are still there.
    QCOMPARE(conta("SELECT COUNT(*) FROM SchedeTLR_Comuni") + conta("SELECT COUNT(*) FROM SchedeTLR_SediAccreditate"),
             2);
}

// "boxes" holds the texts expected on leaving, "chiusa" whether the window goes, and "attesa" the
// row as scheda() gives it.
void TestSalvaScheda::uscita_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<bool>("conComune");
    QTest::addColumn<bool>("stampata");
    QTest::addColumn<bool>("chiudendo");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("chiusa");
    QTest::addColumn<QString>("attesa");
    const QString vuota = "0001||0|||NULL|NULL|NULL|0|0";
    // Without a kind there is no check and no save: the window closes and the typed name is not
    // stored.
    QTest::newRow("senza area: il nome va perso") << "" << false << false << false << QStringList() << true << vuota;
    QTest::newRow("scheda valida: salvata in silenzio") << "optTerritoriale" << true << false << false << QStringList()
                                                        << true << "0001|PIANO|1||" + AmbitoQuattro + "|A1|M3|Z2|0|0";
    QTest::newRow("scheda non valida: resta aperta")
        << "optTerritoriale" << false << false << false
        << QStringList{"Indicare un elenco per l'area Territoriale."} << false << vuota;
    // The sheet is valid and would be saved; the printed state alone keeps the stored row as it
    // was.
    QTest::newRow("domanda stampata: nulla salvato")
        << "optTerritoriale" << true << true << false << QStringList() << true << vuota;
    QTest::newRow("pulsante di chiusura come Esci") << "optTerritoriale" << true << false << true << QStringList()
                                                    << true << "0001|PIANO|1||" + AmbitoQuattro + "|A1|M3|Z2|0|0";
}

void TestSalvaScheda::uscita()
{
    QFETCH(QString, area);
    QFETCH(bool, conComune);
    QFETCH(bool, stampata);
    QFETCH(bool, chiudendo);
    QFETCH(QStringList, boxes);
    QFETCH(bool, chiusa);
    QFETCH(QString, attesa);
    frmPianoArea& f = apri();
    compila(f, "PIANO", area);
    if (conComune)
        inserisciComuni(PrimoPiano, {"L407"});
    // Set after opening, so the window has to look at it when it is left.
    Stato::DomandaStampataCorrente = stampata;
    DialoghiScriptati::pulisci();
    // One OK for each expected box.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        DialoghiScriptati::accoda(vbOK);
    if (chiudendo)
        f.close();
    else
        pulsante(f, "cmdEsci")->click();
    QStringList mostrati;
    for (const Finestra& box : DialoghiScriptati::mostrate())
        mostrati << box.testo;
    // Texts only; title and icon of the refusals are compared in regole().
    QCOMPARE(mostrati, boxes);
    QCOMPARE(f.isVisible(), !chiusa);
    QCOMPARE(scheda(), attesa);
}

// A save given up on leaving keeps the window open; the next save confirms again.
void TestSalvaScheda::uscitaConSalvataggioAbbandonato()
{
    frmPianoArea& f = apri();
    compila(f, "PIANO", "optTerritoriale");
    inserisciComuni(PrimoPiano, {"L407"});
    CorsiDB().Execute("CREATE TEMP TRIGGER rifiuta BEFORE UPDATE ON SchedeTLR BEGIN SELECT RAISE(ABORT, 'no'); END");
    DialoghiScriptati::accoda(vbCancel);
    pulsante(f, "cmdEsci")->click();
    QVERIFY(f.isVisible());
    // The obstacle is removed, so the next save can go through on the same window.
    CorsiDB().Execute("DROP TRIGGER rifiuta");
    // Forgets the box of the failed save, so the last comparison holds the confirmation alone.
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSalva")->click();
    // Saving on exit is silent. This shows that the silence does not outlast an exit that was
    // given up.
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{Effettuato});
}

// A stored name with a line break shows it as a blank, which the exit's save stores.
void TestSalvaScheda::nomeConUnACapo()
{
    // The kind is stored with the row and the municipality follows, so the sheet is valid on exit
    // without touching a control.
    inserisciScheda(PrimoPiano, AreaTerritoriale, "PIANO\r\nUNO");
    inserisciComuni(PrimoPiano, {"L407"});
    frmPianoArea& f = apri();
    // The two characters of the line break become one blank, not two.
    QCOMPARE(casella(f, "txtDenTLR")->text(), QStringLiteral("PIANO UNO"));
    pulsante(f, "cmdEsci")->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(righe("SELECT DenTLR FROM SchedeTLR WHERE NumDoma = ?", {NumDoma}), QStringList{"PIANO UNO"});
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

QTEST_MAIN(TestSalvaScheda)
#include "tst_salvascheda.moc"
