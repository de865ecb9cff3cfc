// The look-up lists of the course form with their cascade and the one-measure rule,
// and the province questionnaire laid out on its pages.
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "ImpaginazioneQuestionario.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QFrame>
#include <QtTest>

namespace {

// Ids run on from primoId, so a test that calls this twice passes different starts to keep them
// distinct: 12 titles from 100 use 100 to 111, and a second batch starts at 200. The numbers in
// the texts restart at 1 in each call.
QList<VoceDiProva> titoli(int quanti, int primoId = 100)
{
    QList<VoceDiProva> voci;
    for (int i = 0; i < quanti; ++i)
        voci << VoceDiProva{"T", QString("TITOLO %1").arg(i + 1), QVariant(), primoId + i};
    return voci;
}

// The visible items of a page, as "objectName@top in twips".
QStringList pagina(Corsi& f, int n)
{
    // isHidden() is used and not isVisible(), because items on a tab that is not in front are not
    // visible even though nothing hid them. Positions are turned from pixels into twips at 15 per
    // pixel, so y = 18 reads 270.
    QStringList voci;
    for (QWidget* w : c<QFrame>(f, qPrintable(QString("Frm_%1").arg(n)))->findChildren<QWidget*>()) {
        if (!w->isHidden())
            voci << w->objectName() + "@" + QString::number(w->y() * 15);
    }
    // Sorting makes the result independent of the order in which the widgets were created.
    voci.sort();
    return voci;
}

} // namespace

// The first tests drive the linked lists, by choosing an entry or by moving between courses. The
// last ones fill the questionnaire through the fixture and read back where its items landed, while
// impaginazione checks the placing arithmetic alone, without a form.
class TestRicercheCorso : public QObject {
    Q_OBJECT
private slots:
    void cascata_data();
    void cascata();
    void listeDelCorsoRaggiunto_data();
    void listeDelCorsoRaggiunto();
    void sottoAreaSegueLArea();
    void unaSolaMisuraPerDomanda();
    void impaginazione();
    void questionario_data();
    void questionario();
    void oltreLaQuartaPagina();
};

// voce is an index in the chosen list, where 0 is the empty entry. The codes repeat on purpose: M1
// exists under both axes and Z1 under several measures, so a list filtered by the last code alone
// would show entries of another branch.
void TestRicercheCorso::cascata_data()
{
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<int>("voce");
    QTest::addColumn<QStringList>("misure");
    QTest::addColumn<QStringList>("azioni");
    QTest::addColumn<QStringList>("destinatari");
    QTest::addColumn<QStringList>("scolarita");

    QTest::newRow("no axis: every measure and action of the province")
        << "cmbAsse" << 0 << QStringList{"", "M1  MISURA UNO", "M2  MISURA DUE", "M1  MISURA ASSE DUE"}
        << QStringList{"", "Z1  AZIONE UNO", "Z2  AZIONE DUE", "Z1  AZIONE MISURA DUE", "Z1  AZIONE ASSE DUE"}
        << QStringList{""} << QStringList{""};
    // Choosing an axis narrows measures and actions at once, although no measure is chosen yet.
    // The two lists that depend on an action hold just their empty entry.
    QTest::newRow("second axis") << "cmbAsse" << 2 << QStringList{"", "M1  MISURA ASSE DUE"}
                                 << QStringList{"", "Z1  AZIONE ASSE DUE"} << QStringList{""} << QStringList{""};
    // Z2 is chosen with the axis and measure left as the form presets them, so the lists above
    // keep the entries of A1 and M1. Its recipients are filled, and its missing schooling levels
    // leave the empty entry rather than those of another action.
    QTest::newRow("an action without schooling levels")
        << "cmbAzione" << 2 << QStringList{"", "M1  MISURA UNO", "M2  MISURA DUE"}
        << QStringList{"", "Z1  AZIONE UNO", "Z2  AZIONE DUE"} << QStringList{"", "5  DISOCCUPATI"} << QStringList{""};
}

void TestRicercheCorso::cascata()
{
    QFETCH(QString, scelta);
    QFETCH(int, voce);
    QFETCH(QStringList, misure);
    QFETCH(QStringList, azioni);
    QFETCH(QStringList, destinatari);
    QFETCH(QStringList, scolarita);
    FixtureCorsi fx;
    auto f = fx.apri();

    f->findChild<QComboBox*>(scelta)->setCurrentIndex(voce);

    QCOMPARE(voci(lista(*f, "cmbMisura")), misure);
    QCOMPARE(voci(lista(*f, "cmbAzione")), azioni);
    QCOMPARE(voci(lista(*f, "cmbDest")), destinatari);
    QCOMPARE(voci(lista(*f, "cmbScol")), scolarita);
    // Each refilled list below the choice stands on its empty entry.
    QCOMPARE(lista(*f, "cmbDest")->currentIndex(), 0);
    QCOMPARE(lista(*f, "cmbScol")->currentIndex(), 0);
}

// classificazione holds just what differs from A1, M1, Z1. The expected recipients and schooling
// lists must end with the course's own entry, since the test takes last() as the one to be
// selected.
void TestRicercheCorso::listeDelCorsoRaggiunto_data()
{
    QTest::addColumn<QVariantMap>("classificazione");
    QTest::addColumn<QStringList>("misure");
    QTest::addColumn<QStringList>("azioni");
    QTest::addColumn<QStringList>("destinatari");
    QTest::addColumn<QStringList>("scolarita");

    QTest::newRow("another action")
        << QVariantMap{{"CodAzione", "Z2"}, {"CodDest", 5}, {"CodScol", 10}}
        << QStringList{"", "M1  MISURA UNO", "M2  MISURA DUE"} << QStringList{"", "Z1  AZIONE UNO", "Z2  AZIONE DUE"}
        << QStringList{"", "5  DISOCCUPATI"} << QStringList{"", "10  LAUREA"};
    QTest::newRow("another measure")
        << QVariantMap{{"CodMisura", "M2"}, {"CodDest", 5}, {"CodScol", 10}}
        << QStringList{"", "M1  MISURA UNO", "M2  MISURA DUE"} << QStringList{"", "Z1  AZIONE MISURA DUE"}
        << QStringList{"", "5  DISOCCUPATI"} << QStringList{"", "10  LAUREA"};
    QTest::newRow("another axis") << QVariantMap{{"CodAsse", "A2"}, {"CodDest", 5}, {"CodScol", 10}}
                                  << QStringList{"", "M1  MISURA ASSE DUE"} << QStringList{"", "Z1  AZIONE ASSE DUE"}
                                  << QStringList{"", "5  DISOCCUPATI"} << QStringList{"", "10  LAUREA"};
}

// The lists below the classification follow the course the form moves to, each on the
// course's own entry.
void TestRicercheCorso::listeDelCorsoRaggiunto()
{
    QFETCH(QVariantMap, classificazione);
    QFETCH(QStringList, misure);
    QFETCH(QStringList, azioni);
    QFETCH(QStringList, destinatari);
    QFETCH(QStringList, scolarita);
    FixtureCorsi fx;
    // The row's values overwrite the defaults of the same key: {CodAzione: Z2} gives A1, M1, Z2.
    // The links below need the complete key, not just the changed part.
    QVariantMap corso{{"CodAsse", "A1"}, {"CodMisura", "M1"}, {"CodAzione", "Z1"}};
    corso.insert(classificazione);
    const QVariantList azione{corso["CodAsse"], corso["CodMisura"], corso["CodAzione"]};
    // The recipient link may exist already, as it does for A1, M1, Z2, which the cascade test
    // shows with recipient 5; OR IGNORE lets one statement serve all the rows. The links go in
    // before the form opens and fills its lists.
    CorsiDB().Execute("INSERT OR IGNORE INTO AzioneDestin VALUES (?, ?, ?, 5)", azione);
    CorsiDB().Execute("INSERT INTO AzioneScolari VALUES (?, ?, ?, 10)", azione);
    fx.inserisciCorso("0001");
    fx.inserisciCorso("0002", classificazione);
    auto f = fx.apri();

    pulsante(*f, "cmdNext")->click();

    // Refilling the lists while moving must not be taken for a choice by the user that raises a
    // message.
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), QStringList());
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0002"));
    QCOMPARE(voci(lista(*f, "cmbMisura")), misure);
    QCOMPARE(voci(lista(*f, "cmbAzione")), azioni);
    QCOMPARE(voci(lista(*f, "cmbDest")), destinatari);
    QCOMPARE(voci(lista(*f, "cmbScol")), scolarita);
    // The right entries are not enough: the refill must also end with the course's own code
    // selected, not on the empty entry.
    QCOMPARE(lista(*f, "cmbDest")->currentText(), destinatari.last());
    QCOMPARE(lista(*f, "cmbScol")->currentText(), scolarita.last());

    // Going back checks that the lists are filled again for the first course and not left from the
    // second.
    pulsante(*f, "cmdPrevious")->click();

    QCOMPARE(voci(lista(*f, "cmbAzione")), QStringList({"", "Z1  AZIONE UNO", "Z2  AZIONE DUE"}));
    // 12 comes before 100, so the codes are in numeric order; as text, 100 would come first. The
    // schooling codes 5 and 10 below show the same.
    QCOMPARE(voci(lista(*f, "cmbDest")), QStringList({"", "12  OCCUPATI", "100  ALTRI"}));
    QCOMPARE(lista(*f, "cmbDest")->currentText(), QString("12  OCCUPATI"));
    QCOMPARE(voci(lista(*f, "cmbScol")), QStringList({"", "5  DIPLOMA", "10  LAUREA"}));
}

void TestRicercheCorso::sottoAreaSegueLArea()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    QCOMPARE(voci(lista(*f, "cmbArea")), QStringList({"", "1  AREA UNO", "2  AREA DUE"}));
    QCOMPARE(lista(*f, "cmbSottoArea")->currentText(), QString("1  SOTTO UNO UNO"));

    // Both areas have a sub-area with code 1. The earlier choice must still be dropped, because
    // the same code now means another entry.
    lista(*f, "cmbArea")->setCurrentText("2  AREA DUE");

    QCOMPARE(voci(lista(*f, "cmbSottoArea")), QStringList({"", "1  SOTTO DUE UNO"}));
    QCOMPARE(lista(*f, "cmbSottoArea")->currentText(), QString());
    QCOMPARE(voci(lista(*f, "cmbCert")), QStringList({"", "1  ATTESTATO DI FREQUENZA", "2  QUALIFICA"}));
    QCOMPARE(voci(lista(*f, "cmbQualifica")), QStringList({"", "OPERATORE", "Altro"}));
}

void TestRicercheCorso::unaSolaMisuraPerDomanda()
{
    FixtureCorsi fx;
    // The application's course is classified under the second axis, not the province's first.
    CorsiDB().Execute("INSERT INTO AzioneDestin VALUES ('A2', 'M1', 'Z1', 12)");
    // A2, M1, Z1 gets its own recipient and schooling links before the form opens on the course
    // classified there.
    CorsiDB().Execute("INSERT INTO AzioneScolari VALUES ('A2', 'M1', 'Z1', 5)");
    fx.inserisciCorso("0001", {{"CodAsse", "A2"}, {"CodMisura", "M1"}, {"CodAzione", "Z1"}});
    auto f = fx.apri();
    QVERIFY2(DialoghiScriptati::mostrate().isEmpty(), "the rule holds only for a new course");
    // The flag alone switches the rule on here; the course on screen has not changed since the
    // check above.
    f->InInserimento = true;
    // Two boxes are expected, so two answers are queued.
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);

    f->PulisciCorso();

    const QString rifiuto = "MsgBox|" + TitoloProgramma()
        + "|Ogni Piano deve presentare solo macrocorsi della stessa misura ( A2.M1.Z1)|16";
    // Once at the preset, once when the clearing chooses the action again.
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), QStringList({rifiuto, rifiuto}));
    // After the refusal the province's axis stays, but the action goes back to empty, and with it
    // the recipients list.
    QCOMPARE(lista(*f, "cmbAsse")->currentText(), QString("A1  ASSE UNO"));
    QCOMPARE(lista(*f, "cmbAzione")->currentText(), QString());
    QCOMPARE(voci(lista(*f, "cmbDest")), QStringList({""}));
}

void TestRicercheCorso::impaginazione()
{
    const int pagina = 5175;
    ImpaginazioneQuestionario esatta(pagina);
    // The running position starts at 90, so the greatest height that fits is 5175 - 90 - 110 =
    // 4975.
    QVERIFY(esatta.VerificaSpazioPagina(pagina - 90 - 110));  // top + 110 + height equal to the page: it fits
    QCOMPARE(esatta.pagina(), 0);
    ImpaginazioneQuestionario oltre(pagina);
    // One twip more does not fit. The call then does more than answer false: it has already moved
    // on to the next page, counted from 0.
    QVERIFY(!oltre.VerificaSpazioPagina(pagina - 90 - 110 + 1));
    QCOMPARE(oltre.pagina(), 1);

    ImpaginazioneQuestionario i(pagina);
    // The title's top is 270. The line follows its 240 of height after a gap of 90: 270 + 240 + 90
    // = 600.
    const auto titolo = i.colloca(240, ImpaginazioneQuestionario::DistanzaTitolo);
    const auto riga = i.colloca(195, ImpaginazioneQuestionario::DistanzaRiga);
    QCOMPARE(titolo.top, 270);
    QCOMPARE(riga.top, 600);
    // An item as tall as the page cannot fit after the line, so a page is turned once and the item
    // is placed there at 90 + 90 = 180. It is not pushed on to further pages.
    const auto nuova = i.colloca(pagina, ImpaginazioneQuestionario::DistanzaRiga);
    QCOMPARE(nuova.pagina, 1);
    QCOMPARE(nuova.top, 180);
}

// primaPagina is just tested for being empty: a filled one marks the row whose check box is to be
// examined.
void TestRicercheCorso::questionario_data()
{
    QTest::addColumn<QList<VoceDiProva>>("voci");
    QTest::addColumn<QStringList>("primaPagina");
    QTest::addColumn<QStringList>("didascalie");  // LblTipoL_0, LblTipoC_0

    QTest::newRow("none: the pages stay off") << QList<VoceDiProva>() << QStringList() << QStringList{"", ""};
    // A number is put before the caption as "3 - "; without one, whether empty or null, four
    // blanks take its place.
    QTest::newRow("title, line, check box")
        << QList<VoceDiProva>{{"T", "TITOLO", QVariant(), 1}, {"L", "RIGA", "3", 2}, {"C", "DOMANDA", "", 3}}
        << QStringList{"ChkTipoC_0@"} << QStringList{"3 - RIGA", "    DOMANDA"};
    // The kind is matched with its case, so a lower case t is not a title. The skipped items leave
    // no gap: the line still stands at 600, right below the title.
    QTest::newRow("other kinds take no room")
        << QList<VoceDiProva>{{"T", "TITOLO", QVariant(), 1}, {"X", "ALTRO", QVariant(), 2},
                              {"t", "MINUSCOLO", QVariant(), 3}, {"L", "RIGA", QVariant(), 4}}
        << QStringList() << QStringList{"    RIGA", ""};
}

void TestRicercheCorso::questionario()
{
    QFETCH(QList<VoceDiProva>, voci);
    QFETCH(QStringList, primaPagina);
    QFETCH(QStringList, didascalie);
    FixtureCorsi fx;
    fx.questionario(voci);
    auto f = fx.apri();

    // The captions numbered 0 can be read even when there are no questions; they are then empty.
    QCOMPARE(etichetta(*f, "LblTipoL_0")->text(), didascalie.at(0));
    QCOMPARE(etichetta(*f, "LblTipoC_0")->text(), didascalie.at(1));
    // Tab 4 is the questionnaire's first page. The other tabs of this range stay off while the
    // items fit on one page, and tab 4 too when there are none.
    for (int scheda = 3; scheda <= 9; ++scheda)
        QCOMPARE(schede(*f)->isTabVisible(scheda), scheda == 4 && !voci.isEmpty());
    if (voci.isEmpty())
        return;
    QCOMPARE(etichetta(*f, "LblTipoT_0")->y() * 15, 270);
    QCOMPARE(etichetta(*f, "LblTipoL_0")->y() * 15, 600);
    if (!primaPagina.isEmpty()) {
        // The check box and its caption are separate widgets, so they have to be given the same
        // height on the page. Tag carries the id of the question, 3 in this row.
        QCOMPARE(spunta(*f, "ChkTipoC_0")->y(), etichetta(*f, "LblTipoC_0")->y());
        QCOMPARE(spunta(*f, "ChkTipoC_0")->property("Tag").toString(), QString("3"));
    }
}

void TestRicercheCorso::oltreLaQuartaPagina()
{
    FixtureCorsi fx;
    // Twelve titles fill a page; a check box then opens the second page.
    QList<VoceDiProva> voci = titoli(12);
    voci << VoceDiProva{"C", "DOMANDA", QVariant(), 1};
    voci << titoli(60, 200);
    fx.questionario(voci);
    auto f = fx.apri();

    // A title takes 180 of gap and 240 of height, so the twelfth one stands at 270 + 11 x 420 =
    // 4890 and ends at 5130. Anything more goes over the 5175 of the page.
    QCOMPARE(pagina(*f, 0).size(), 12);
    QVERIFY(pagina(*f, 0).contains("LblTipoT_0@270"));
    QVERIFY(pagina(*f, 1).contains("ChkTipoC_0@180"));
    QVERIFY(pagina(*f, 1).contains("LblTipoC_0@180"));
    for (int scheda = 4; scheda <= 7; ++scheda)
        QVERIFY(schede(*f)->isTabVisible(scheda));
    int titoliCostruiti = 0;
    for (int n = 0; n < 4; ++n)
        titoliCostruiti += int(pagina(*f, n).filter("LblTipoT_").size());
    // The second page loses one title to the check box. Of the 72 titles given, 47 are built.
    QCOMPARE(titoliCostruiti, 12 + 11 + 12 + 12);  // nothing beyond the fourth page
    // Counting over the whole form shows that the other 25 were not created somewhere else, hidden
    // or off the pages.
    QCOMPARE(f->findChildren<QLabel*>(QRegularExpression("^LblTipoT_")).size(), titoliCostruiti);
}

QTEST_MAIN(TestRicercheCorso)
#include "tst_ricerchecorso.moc"
