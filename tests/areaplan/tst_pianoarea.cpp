// The area-plan sheet as it opens and follows the plan chosen: the preparation of a
// sheet not filled in (its lists wiped, an empty row, in one transaction), the refusal
// of the second plan, a filled sheet of each kind, the plan totals and the spending
// warning, a printed application, the classification combos and the territorial area.
#include "FinestreMostrate.h"
#include "MsgBox.h"
#include "PianoAreaProva.h"
#include "Programma.h"
#include "SchedaTLR.h"
#include "frmPianoArea.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace PianoAreaProva;

namespace {

const Finestra Rifiuto0002{"MsgBox", "Compilare prima i dati del TLR 0001", TitoloProgramma(), vbOKOnly};

QComboBox* lista(const QObject& f, const QString& nome)
{
    return controllo<QComboBox>(f, nome);
}

QString testo(const QObject& f, const QString& nome)
{
    return controllo<QLabel>(f, nome)->text();
}

// The sheets of the current application only, by plan; one not yet filled in reads "0001|0|".
QStringList schede()
{
    return righe("SELECT TLR, COD_AREA, DenTLR FROM SchedeTLR WHERE NumDoma = ? ORDER BY TLR", {NumDoma});
}

// Adds up the plan's rows in the three list tables, so 0 proves all three empty, and 3 after
// inserisciSchedaNonSalvata means that nothing was lost. Only the table name is put into the text;
// the values are bound.
qint64 elenchi(const QString& piano)
{
    qint64 n = 0;
    for (const char* t : {"SchedeTLR_Comuni", "SchedeTLR_ATECO", "SchedeTLR_SediAccreditate"})
        n += conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumDoma = ? AND TLR = ?").arg(QLatin1String(t)),
                   {NumDoma, piano});
    return n;
}

// A sheet of plan "0001" never saved: an empty row with a list of each kind.
void inserisciSchedaNonSalvata()
{
    // Area 0 with an empty name is what marks the sheet as not filled in, and so makes its lists
    // liable to be wiped at the opening.
    inserisciScheda(PrimoPiano, 0, "");
    inserisciComuni(PrimoPiano, {"L407"});
    inserisciSettori(PrimoPiano, {7, "P"});
    inserisciSede(PrimoPiano, "A", 10, 1);
}

} // namespace

// Most tests store a plan's rows, set the global state if needed, open the sheet through apri and
// compare the controls with the tables. Changing cmbTLR from code stands for the user's choice of
// a plan and runs the same preparation and loading as the opening.
class TestPianoArea : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nuovaDomanda();
    void secondoPianoDopoIlSalvataggio();
    void pianoCompilato_data();
    void pianoCompilato();
    void membriDellaDomanda();
    void totali_data();
    void totali();
    void spesaMassima_data();
    void spesaMassima();
    void domandaStampata();
    void preparazioneInUnaTransazione();
    void classificazione();
    void classificazioneVuota();
    void ambitoTerritoriale_data();
    void ambitoTerritoriale();
    void aiuto();

private:
    frmPianoArea& apri();

    // Declared before the sheet, so that it outlives the window even if cleanup has not run.
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<frmPianoArea> f_;
};

void TestPianoArea::init()
{
    // A new environment before every test and data row, since the tests count on the prepared rows
    // alone and change shared state such as Stato::ProvCodice.
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
}

void TestPianoArea::cleanup()
{
    // The sheet is destroyed first, while the environment it was opened in still exists.
    f_.reset();
    a_.reset();
}

frmPianoArea& TestPianoArea::apri()
{
    // The window stays owned by the fixture; the reference is good until cleanup or the next call.
    f_ = mostra<frmPianoArea>();
    return *f_;
}

// The first opening leaves an empty row of "0001"; its unsaved lists go, and so they
// do again when "0002" is refused and "0001" is prepared anew.
void TestPianoArea::nuovaDomanda()
{
    inserisciSchedaNonSalvata();
    frmPianoArea& f = apri();
    QCOMPARE(f.windowTitle(), QStringLiteral("Sezione 2 - Brisanta"));
    QCOMPARE(Stato::TLRCorrente, PrimoPiano);
    QCOMPARE(lista(f, "cmbTLR")->currentText(), PrimoPiano);
    // The row looks the same as before the opening, so it is the count below that shows the
    // preparation has run.
    QCOMPARE(schede(), QStringList{"0001|0|"});
    QCOMPARE(elenchi(PrimoPiano), 0);
    // The four labels read in a row: group D, number 123, application 900 and province 4.
    QCOMPARE(testo(f, "lblGrOpePres") + testo(f, "lblOpePres") + testo(f, "lblProposta") + testo(f, "lblProvincia"),
             QStringLiteral("D1239004"));

    // The lists were emptied by the opening, so a new town is needed to see whether the refusal
    // wipes them again.
    inserisciComuni(PrimoPiano, {"H829"});
    DialoghiScriptati::accoda(vbOK);
    // Index 1 is "0002". The refusal must take back everything the choice began: the combo, the
    // current plan in Stato, and any row for "0002".
    lista(f, "cmbTLR")->setCurrentIndex(1);
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{Rifiuto0002});
    QCOMPARE(lista(f, "cmbTLR")->currentText(), PrimoPiano);
    QCOMPARE(Stato::TLRCorrente, PrimoPiano);
    QCOMPARE(schede(), QStringList{"0001|0|"});
    QCOMPARE(elenchi(PrimoPiano), 0);
}

void TestPianoArea::secondoPianoDopoIlSalvataggio()
{
    // A named sheet with an area counts as filled in, which is what lets "0002" be chosen below.
    inserisciScheda(PrimoPiano, AreaTerritoriale, "PRIMO");
    inserisciComuni(PrimoPiano, {"L407"});
    frmPianoArea& f = apri();
    lista(f, "cmbTLR")->setCurrentIndex(1);
    QCOMPARE(Stato::TLRCorrente, SecondoPiano);
    QCOMPARE(schede(), (QStringList{"0001|1|PRIMO", "0002|0|"}));
    // The town of "0001" is still there: the preparation wipes only the lists of a sheet not
    // filled in.
    QCOMPARE(elenchi(PrimoPiano), 1);
    // The name, kind and towns of "0001" must not linger on the empty sheet, or they could be
    // saved under "0002".
    QCOMPARE(casella(f, "txtDenTLR")->text(), QString());
    QVERIFY(!opzione(f, "optTerritoriale")->isChecked());
    QCOMPARE(voci(controllo<QListWidget>(f, "lstTerritoriale")), QStringList());

    // Going back loads the first plan again from the tables, its list included.
    lista(f, "cmbTLR")->setCurrentIndex(0);
    QCOMPARE(casella(f, "txtDenTLR")->text(), QStringLiteral("PRIMO"));
    QCOMPARE(voci(controllo<QListWidget>(f, "lstTerritoriale")), QStringList{"L407 - TREVISO - TV"});
}

void TestPianoArea::pianoCompilato_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("opzioneScelta");
    QTest::addColumn<QString>("pulsanteMostrato");
    QTest::addColumn<QStringList>("elenco");
    QTest::addColumn<QString>("descrizione");
    QTest::newRow("territoriale") << int(AreaTerritoriale) << "optTerritoriale" << "cmdComu"
                                  << QStringList{"H829 - SAN ZENONE - TV", "L407 - TREVISO - TV"} << "";
    // Sector 12 comes before sector 7, so the order does not follow the number shown first.
    QTest::newRow("settoriale") << int(AreaSettoriale) << "optSettoriale" << "cmdsett"
                                << QStringList{"12 - 01.1 (A)   COLTIVAZIONI AGRICOLE",
                                               "  7 - 85.5 (P)   ALTRI SERVIZI DI ISTRUZIONE"}
                                << "";
    // The empty button name matches neither cmdComu nor cmdsett, so both must be hidden for this
    // kind.
    QTest::newRow("professionale") << int(AreaProfessionale) << "optProfessionale" << "" << QStringList()
                                   << "SALDATORE";
}

// The stored kind is chosen with its steps; its list or description, the seats and
// the other fields follow the row.
void TestPianoArea::pianoCompilato()
{
    QFETCH(int, area);
    QFETCH(QString, opzioneScelta);
    QFETCH(QString, pulsanteMostrato);
    QFETCH(QStringList, elenco);
    QFETCH(QString, descrizione);
    // The name ends with two blanks, which must reach the text box untouched.
    inserisciScheda(PrimoPiano, area, "PIANO  ", descrizione);
    // The towns are inserted in the opposite order to the one expected, so the sheet has to sort
    // them.
    if (area == AreaTerritoriale)
        inserisciComuni(PrimoPiano, {"L407", "H829"});
    if (area == AreaSettoriale)
        inserisciSettori(PrimoPiano, {7, "P", 12, "A"});
    // The seats too go in reversed, D before A, and must be shown as A, D.
    inserisciSede(PrimoPiano, "D", 123, 2);
    inserisciSede(PrimoPiano, "A", 10, 1);
    frmPianoArea& f = apri();

    QCOMPARE(casella(f, "txtDenTLR")->text(), QStringLiteral("PIANO  "));
    QCOMPARE(lista(f, "cmbAmbitoTerr")->currentText(), AmbitoQuattro);
    QVERIFY(spunta(f, "chkPOC")->isChecked());
    QVERIFY(!spunta(f, "chkPOC2")->isChecked());
    QVERIFY(opzione(f, opzioneScelta)->isChecked());
    for (const char* nome : {"cmdComu", "cmdsett"})
        QCOMPARE(pulsante(f, nome)->isVisible(), pulsanteMostrato == QLatin1String(nome));
    QCOMPARE(controllo<QPlainTextEdit>(f, "txtProfessionale")->isVisible(), area == AreaProfessionale);
    // For the other two kinds the description is hidden, and it must be empty as well.
    QCOMPARE(controllo<QPlainTextEdit>(f, "txtProfessionale")->toPlainText(), descrizione);
    // The professional kind has no list of its own; the territorial one is read in its place and
    // must be empty.
    const QString elencoMostrato = area == AreaSettoriale ? "lstSettoriale" : "lstTerritoriale";
    QCOMPARE(voci(controllo<QListWidget>(f, elencoMostrato)), elenco);
    QCOMPARE(celle(controllo<QTableView>(f, "grdSedi")),
             (QStringList{"900|0001|A|10|1|ALFA SEDE LEGALE|PIAZZA UNO|TREVISO",
                          "900|0001|D|123|2|SEDE DI TREVISO|VIA VERDI 2|TREVISO"}));
    QCOMPARE(lista(f, "cmbAsse")->currentText(), QStringLiteral("A1  ASSE UNO"));
}

// Members belong to the application: both plans show them, by group and number.
void TestPianoArea::membriDellaDomanda()
{
    inserisciScheda(PrimoPiano, AreaProfessionale, "P", "X");
    // Inserted as D, then A; the grid must sort them. These rows take no plan at all, only the
    // member's data.
    inserisciMembro("D", 123, 2, true, "F");
    inserisciMembro("A", 10, 0);
    frmPianoArea& f = apri();
    const QStringList attesi{"900|A|10|ALFA FORMAZIONE|||", "900|D|123|ENTE DI PROVA|x|2|F"};
    QTableView* g = controllo<QTableView>(f, "grdATSAtt");
    QCOMPARE(celle(g), attesi);
    QVERIFY(g->isColumnHidden(0));
    // "0001" is filled in, so the change is not refused and the same two rows must be shown for
    // "0002".
    lista(f, "cmbTLR")->setCurrentIndex(1);
    QCOMPARE(celle(g), attesi);
}

void TestPianoArea::totali_data()
{
    QTest::addColumn<bool>("conCorsi");
    QTest::addColumn<QStringList>("attesi");
    // Without courses the labels read zero, the amounts with two decimals, and are not left blank.
    QTest::newRow("senza corsi") << false << QStringList{"0", "0", "0", "0,00", "0,00", "0,00"};
    QTest::newRow("due corsi del piano") << true
                                         << QStringList{"2", "15", "330", "12.345,50", "1.000,25", "13.345,75"};
}

// Only the plan's own courses count; another plan's course is left out.
void TestPianoArea::totali()
{
    QFETCH(bool, conCorsi);
    QFETCH(QStringList, attesi);
    if (conCorsi) {
        // With the next line the figures are 10 + 5 = 15 people, 10 x 20 + 5 x 26 = 330 hours, 10
        // x 100 x 12.3455 = 12,345.50 plus 0, and 1000 + 0.25 = 1,000.25, which make 13,345.75 in
        // all.
        inserisciCorso(PrimoPiano, "0001", 10, 20, 10, 100, 12.3455, 1000);
        inserisciCorso(PrimoPiano, "0002", 5, 26, 1, 1, 0, 0.25);
        // Its 99s would alter every figure if this course of the other plan were counted.
        inserisciCorso(SecondoPiano, "0001", 99, 99, 99, 99, 99, 99);
    }
    frmPianoArea& f = apri();
    QStringList mostrati;
    for (const char* nome : {"lblTotC", "lblTotA", "lblMonte", "lblFrontale", "lblTrasferte", "lblTotale"})
        mostrati << testo(f, nome);
    QCOMPARE(mostrati, attesi);
}

// An invalid QVariant means that no row is inserted. Province 5 then has no maximum, while
// province 4 already has a positive one from the prepared data. A maximum of 0 counts as missing.
void TestPianoArea::spesaMassima_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QVariant>("massimo");
    QTest::addColumn<bool>("avviso");
    QTest::newRow("nessuna riga") << "5" << QVariant() << true;
    QTest::newRow("massimo zero") << "5" << QVariant(0) << true;
    QTest::newRow("massimo positivo") << "4" << QVariant() << false;
}

void TestPianoArea::spesaMassima()
{
    QFETCH(QString, provincia);
    QFETCH(QVariant, massimo);
    QFETCH(bool, avviso);
    // Set before the sheet opens, so that it is loaded for this province.
    Stato::ProvCodice = provincia;
    if (massimo.isValid())
        CorsiDB().Execute("INSERT INTO ParamTLR (SIGPROV, MaxSpesaCorsi) VALUES (?, ?)", {provincia, massimo});
    frmPianoArea& f = apri();
    QGroupBox* totali = controllo<QGroupBox>(f, "frmDatiComp");
    QPushButton* mostraTotali = pulsante(f, "cmdSez23");
    // isVisible() is true only when all the parents are showing too, so the checks below hold with
    // this tab in front.
    controllo<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
    QVERIFY(!totali->isVisible());
    mostraTotali->click();
    QVERIFY(totali->isVisible());
    QCOMPARE(mostraTotali->text(), QStringLiteral("Nascondi dati complessivi del piano formativo <<"));
    QCOMPARE(controllo<QLabel>(f, "lblWarning")->isVisible(), avviso);
    if (avviso)
        QCOMPARE(testo(f, "lblWarning"),
                 QStringLiteral("ATTENZIONE: non sono presenti i parametri si spesa (minimo e massimo)."));
    // The same button hides the totals again, and its caption has to follow.
    mostraTotali->click();
    QVERIFY(!totali->isVisible());
    QCOMPARE(mostraTotali->text(), QStringLiteral("Visualizza dati complessivi del piano formativo >>"));
}

// A printed application: the box at load, nothing written by the preparation of either
// plan, no editing control enabled; both plans can still be viewed.
void TestPianoArea::domandaStampata()
{
    // These are rows that the opening would normally wipe, which makes the count of 3 further down
    // meaningful.
    inserisciSchedaNonSalvata();
    inserisciScheda(SecondoPiano, AreaTerritoriale, "SECONDO");
    rendiCorrente(true);
    DialoghiScriptati::accoda(vbOK);
    frmPianoArea& f = apri();
    const Finestra avviso{"MsgBox", "Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati",
                          "Sezione 2 - Brisanta", vbExclamation};
    // This box alone: for a printed application the unfilled "0001" gives rise to no other
    // message.
    QCOMPARE(DialoghiScriptati::mostrate(), QList<Finestra>{avviso});
    QCOMPARE(elenchi(PrimoPiano), 3);
    QCOMPARE(voci(controllo<QListWidget>(f, "lstTerritoriale")), QStringList{"L407 - TREVISO - TV"});
    // QVERIFY2 prints the name of the control, without which a failure in the loop would not tell
    // which one was still enabled.
    for (const char* nome : {"txtDenTLR", "cmbAmbitoTerr", "optTerritoriale", "optSettoriale", "optProfessionale",
                             "cmdAggCom", "cmdEliminaCom", "cmdAggSett", "cmdCancSett", "txtProfessionale",
                             "cmdAggiungi", "cmdCancella", "cmdAggiungiEnte", "cmdCancellaEnte", "cmdSedeAccreditata",
                             "cmdRimuoviSede", "cmdElimina", "cmdSalva", "cmbAsse", "cmbAzione", "cmbMisura", "chkPOC",
                             "chkPOC2"})
        QVERIFY2(!controllo<QWidget>(f, nome)->isEnabled(), nome);
    for (const char* nome : {"cmbTLR", "cmdSez23", "cmdComu", "cmdsett", "lstTerritoriale", "cmdEsci", "cmdAiuto"})
        QVERIFY2(controllo<QWidget>(f, nome)->isEnabled(), nome);

    // No answer is queued for this change. With "0001" not filled in, "0002" would be refused on
    // an open application; on a printed one it can be viewed.
    lista(f, "cmbTLR")->setCurrentIndex(1);
    QCOMPARE(casella(f, "txtDenTLR")->text(), QStringLiteral("SECONDO"));
    QCOMPARE(schede(), (QStringList{"0001|0|", "0002|1|SECONDO"}));
    QCOMPARE(elenchi(PrimoPiano), 3);
}

// A failure while the empty sheet takes the old one's place puts everything back.
void TestPianoArea::preparazioneInUnaTransazione()
{
    inserisciSchedaNonSalvata();
    // Created after the old row is in place, because it refuses every insert of a sheet. The
    // preparation thus fails when it comes to store the empty row.
    CorsiDB().Execute("CREATE TEMP TRIGGER rifiuta BEFORE INSERT ON SchedeTLR BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The preparation is called directly, without a window, so that its exception reaches the
    // test.
    QVERIFY_THROWS_EXCEPTION(ErroreVB, PreparaScheda(PrimoPiano, false));
    // The old row and its three lists are all back, so the deletions and the failed insert belong
    // to one transaction.
    QCOMPARE(schede(), QStringList{"0001|0|"});
    QCOMPARE(elenchi(PrimoPiano), 3);
}

// One entry each: the first allowed in "001", the measure of the axis offered and the
// action of both; none of them shown.
void TestPianoArea::classificazione()
{
    frmPianoArea& f = apri();
    QCOMPARE(voci(lista(f, "cmbAsse")), QStringList{"A1  ASSE UNO"});
    QCOMPARE(voci(lista(f, "cmbMisura")), QStringList{"M3  MISURA TRE"});
    QCOMPARE(voci(lista(f, "cmbAzione")), QStringList{"Z2  AZIONE DUE"});
    for (const char* nome : {"cmbAsse", "cmbMisura", "cmbAzione"})
        QVERIFY(!lista(f, nome)->isVisible());
}

// No axis allowed for "001": the loader's own Retry/Cancel box, and Cancel ends.
void TestPianoArea::classificazioneVuota()
{
    // Removed before the sheet is built, since the combos are filled while it is being built.
    CorsiDB().Execute("DELETE FROM Prov_Asse");
    DialoghiScriptati::accoda(vbCancel);
    // Built directly and not through apri, because the constructor itself throws: Cancel ends the
    // program by way of this exception, and f_ stays empty.
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, frmPianoArea());
    const Finestra box = DialoghiScriptati::ultima();
    QCOMPARE(box.titolo, QStringLiteral("IniAsse"));
    QCOMPARE(box.stile, vbRetryCancel + vbExclamation);
    // Only the beginning and the end of the text are fixed here; the description between them is
    // left unchecked.
    QVERIFY(box.testo.startsWith("Errore 3021\n"));
    QVERIFY(box.testo.endsWith("\n\nSi è verificato un errore imprevisto,scegliere riprova per ritentare l'operazione."));
}

// The last column is the expected index, where -1 means that nothing is chosen. A stored text that
// is not among the entries is neither added to the list nor replaced by the first entry.
void TestPianoArea::ambitoTerritoriale_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("memorizzato");
    QTest::addColumn<QStringList>("voci");
    QTest::addColumn<int>("scelta");
    QTest::newRow("area dell'applicazione") << "4" << AmbitoQuattro << QStringList{AmbitoQuattro} << 0;
    QTest::newRow("testo diverso") << "4" << "ALTRO AMBITO" << QStringList{AmbitoQuattro} << -1;
    QTest::newRow("testo vuoto") << "4" << "" << QStringList{AmbitoQuattro} << -1;
    // This province has no area to offer, so the list is empty and even the usual text finds no
    // match.
    QTest::newRow("codice senza area") << "1" << AmbitoQuattro << QStringList() << -1;
}

void TestPianoArea::ambitoTerritoriale()
{
    QFETCH(QString, provincia);
    QFETCH(QString, memorizzato);
    QFETCH(QStringList, voci);
    QFETCH(int, scelta);
    Stato::ProvCodice = provincia;
    // The sheet is filled in, so the opening keeps its row and the stored text is there to be
    // matched.
    inserisciScheda(PrimoPiano, AreaProfessionale, "P", "X", memorizzato);
    frmPianoArea& f = apri();
    // The qualified name is needed because the fetched column voci hides the function of the same
    // name.
    QCOMPARE(PianoAreaProva::voci(lista(f, "cmbAmbitoTerr")), voci);
    QCOMPARE(lista(f, "cmbAmbitoTerr")->currentIndex(), scelta);
}

void TestPianoArea::aiuto()
{
    // An empty file is enough: the button is checked for the call it makes, not for the guide's
    // content.
    QFile guida(a_->percorso("guida.html"));
    QVERIFY(guida.open(QIODevice::WriteOnly));
    guida.close();
    Stato::FileAiuto = guida.fileName();
    frmPianoArea& f = apri();
    pulsante(f, "cmdAiuto")->click();
    // The request for the guide is logged along with the boxes, under its own type and with its
    // number kept in stile.
    QCOMPARE(DialoghiScriptati::ultima().tipo, QStringLiteral("MostraGuida"));
    QCOMPARE(DialoghiScriptati::ultima().stile, 4000);
}

QTEST_MAIN(TestPianoArea)
#include "tst_pianoarea.moc"
