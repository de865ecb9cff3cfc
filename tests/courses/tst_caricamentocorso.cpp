// The course form opening on a seat: the cleared form, a course loaded into the
// controls, the command and navigation bars, and a course that cannot be shown.
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "ImmaginePulsante.h"
#include "Immagini.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Stato.h"

#include <QTableView>
#include <QtTest>

namespace {

using Immagine = const QPixmap& (*)();

// The button's state and the picture it shows.
void verificaPulsante(Corsi& f, const char* nome, bool abilitato, Immagine attesa)
{
    // A failed check in here returns from this helper only. The failure is recorded, but the
    // calling test goes on with its next button.
    QPushButton* p = pulsante(f, nome);
    QCOMPARE(p->isEnabled(), abilitato);
    QVERIFY(MostraImmagine(*p, attesa()));
}

QStringList titoli()
{
    QStringList t;
    for (const auto& f : DialoghiScriptati::mostrate())
        t << f.titolo;
    return t;
}

// Opens the form with the boxes' answers queued; true when the program ended in it. The
// end of the program closes the database: it is opened again for the checks.
bool apreFinoAllaFine(FixtureCorsi& fx, const QList<int>& risposte)
{
    // The boxes appear while the form is opening, so their answers must be in the queue before
    // apri() is called.
    for (int r : risposte)
        DialoghiScriptati::accoda(r);
    bool finito = false;
    try {
        // The form itself is not kept: what matters is whether opening it throws FineProgramma,
        // the exception by which the program ends.
        fx.apri();
    } catch (const Programma::FineProgramma&) {
        finito = true;
    }
    if (!CorsiDB().aperta())
        fx.ambiente.apriDB();
    return finito;
}

// What keeps the first course from being shown: its row, or its answers.
enum class Guasto { Corso, Risposte };

} // namespace

// The test data column needs this registration. It stands outside the unnamed namespace because
// the macro specialises a Qt template and must be used at global scope.
Q_DECLARE_METATYPE(Guasto)

class TestCaricamentoCorso : public QObject {
    Q_OBJECT
private slots:
    void pulisciCorsoSuUnaSedeSenzaCorsi();
    void provinciaSenzaAssiFermaLaPulizia();
    void caricamento_data();
    void caricamento();
    void prioritaDelCorso();
    void barreSecondoICorsiDellaSede_data();
    void barreSecondoICorsiDellaSede();
    void corsoNonCaricabile_data();
    void corsoNonCaricabile();
};

void TestCaricamentoCorso::pulisciCorsoSuUnaSedeSenzaCorsi()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001", {{"SedeInteressata", 8}});  // another seat's course and iter row
    fx.inserisciIter("0001", 10, 0, 0, 8);
    auto f = fx.apri();

    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString(" ---- "));
    // Axis, measure and action start on their first entry, while target group and schooling start
    // on a blank one.
    QCOMPARE(lista(*f, "cmbAsse")->currentText(), QString("A1  ASSE UNO"));
    QCOMPARE(lista(*f, "cmbMisura")->currentText(), QString("M1  MISURA UNO"));
    QCOMPARE(lista(*f, "cmbAzione")->currentText(), QString("Z1  AZIONE UNO"));
    QCOMPARE(lista(*f, "cmbDest")->currentText(), QString());
    // The entries follow the number of the code, not its text: 12 comes before 100 here, and 5
    // before 10 in the schooling list, where a text order would put 10 first.
    QCOMPARE(voci(lista(*f, "cmbDest")), QStringList({"", "12  OCCUPATI", "100  ALTRI"}));
    QCOMPARE(lista(*f, "cmbScol")->currentText(), QString());
    QCOMPARE(voci(lista(*f, "cmbScol")), QStringList({"", "5  DIPLOMA", "10  LAUREA"}));
    QCOMPARE(box(*f, "txtDurataOre")->text(), QString("0"));
    QCOMPARE(box(*f, "txt11A1")->text(), QString("0,00"));
    QCOMPARE(etichetta(*f, "lblTot")->text(), QString("0,00"));
    // The grids are looked up once their page has been brought forward. They must be empty
    // although an iter row for course 0001 exists, because that row belongs to seat 8.
    portaAvanti(*f, SchedaRighe);
    QCOMPARE(c<QTableView>(*f, "GrdIter")->model()->rowCount(), 0);
    QCOMPARE(c<QTableView>(*f, "GrdStrum")->model()->rowCount(), 0);
    // Having no course is a normal state: the flag is set and the title box is disabled, but no
    // message appears.
    QVERIFY(f->NessunCorso);
    QVERIFY(!box(*f, "txtDenCorso")->isEnabled());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestCaricamentoCorso::provinciaSenzaAssiFermaLaPulizia()
{
    FixtureCorsi fx;
    // The province has to be changed before apri(), since the form is cleared while it opens.
    Stato::ProvDomanda = "9";
    // The failing step shows one box during the opening, and this is its answer.
    DialoghiScriptati::accoda(vbOK);
    auto f = fx.apri();

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             QStringList({"MsgBox|" + TitoloProgramma() + "|380 - Valore della proprietà non valido.|0"}));
    // The steps before the failing one ran, those after it did not.
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString(" ---- "));
    // A completed clearing would write 0 into the duration box, so its empty text shows that the
    // clearing stopped earlier. The area list likewise has no current entry yet.
    QCOMPARE(lista(*f, "cmbAsse")->count(), 1);
    QCOMPARE(box(*f, "txtDurataOre")->text(), QString());
    QCOMPARE(lista(*f, "cmbArea")->currentIndex(), -1);
}

// The map colonne overrides columns of the fixture's row, attesi maps control names to a tick or a
// text, and scatole lists the messages expected while loading. A case names only the controls it
// cares about.
void TestCaricamentoCorso::caricamento_data()
{
    QTest::addColumn<QVariantMap>("colonne");
    QTest::addColumn<QVariantMap>("attesi");
    QTest::addColumn<QStringList>("scatole");

    QTest::newRow("GI no: NO ticked") << QVariantMap{{"GI", 0}, {"SL", 0}}
                                      << QVariantMap{{"chkGINO", true}, {"chkGISI", false}, {"chkSLNO", true}}
                                      << QStringList();
    QTest::newRow("both SI, no message") << QVariantMap{{"GI", 1}, {"SL", 1}}
                                         << QVariantMap{{"chkGISI", true}, {"chkGINO", false}, {"chkSLSI", true},
                                                        {"chkSLNO", false}}
                                         << QStringList();
    // The stored 10 is replaced by 13,30 without a message. With the fixture's 100 hours and 12
    // participants the total is 13,30 x 100 x 12 = 15.960,00.
    QTest::newRow("Parametro A fixed, total recomputed")
        << QVariantMap{{"a11_ParamA1", 10.0}}
        << QVariantMap{{"txt11A1", "13,30"}, {"lbl11Tot", "15.960,00"}, {"lblTot", "15.960,00"}} << QStringList();
    // The estimate keeps its own hours and participants apart from the course's: the course still
    // shows 100 and 12, while the estimate gives 13,30 x 80 x 10 = 10.640,00.
    QTest::newRow("stored estimate prevails over the copies")
        << QVariantMap{{"a11_Ore", 80}, {"a11_ParamC1", 10}}
        << QVariantMap{{"txtDurataOre", "100"}, {"txt11Ore", "80"}, {"txtNumAll", "12"}, {"txt11C1", "10"},
                       {"lbl11Tot", "10.640,00"}}
        << QStringList();
    // The minimum attendance is stored as text and the hours as numbers, yet both are shown with
    // the thousands point.
    QTest::newRow("thousands shown") << QVariantMap{{"IF_1", 1}, {"PresenzaMinimaOre", "1234"},
                                                    {"DurataAnnOre", 12345}, {"a11_Ore", 12345}}
                                     << QVariantMap{{"txtPresenza", "1.234"}, {"txtDurataOre", "12.345"},
                                                    {"txt11Ore", "12.345"}, {"chkIF_1", true}}
                                     << QStringList();
    // The amount is added once and not multiplied by its 2 participants: 15.960,00 + 100,00 =
    // 16.060,00.
    QTest::newRow("travel amount with two decimals")
        << QVariantMap{{"Spesa1_10euro", 100.0}, {"Spesa1_10allievi", 2}}
        << QVariantMap{{"txtSpesa1_10euro", "100,00"}, {"lblSpesa1_10Tot", "100,00"}, {"lblTot", "16.060,00"},
                       {"txtSpesa1_10NumAll", "2"}}
        << QStringList();
    // Unlike a value below 13,30, which is replaced silently, one above it is reported before it
    // is replaced.
    QTest::newRow("Parametro A above the limit: message, then 13,30")
        << QVariantMap{{"a11_ParamA1", 14.0}} << QVariantMap{{"txt11A1", "13,30"}}
        << QStringList({"MsgBox|Preventivo spesa di Corso|Il Parametro A non può superare il valore di 13,30.|16"});
}

void TestCaricamentoCorso::caricamento()
{
    QFETCH(QVariantMap, colonne);
    QFETCH(QVariantMap, attesi);
    QFETCH(QStringList, scatole);
    FixtureCorsi fx;
    fx.inserisciCorso("0001", colonne);
    // One OK is queued for each expected message. They are all queued before the form opens,
    // because loading happens inside apri().
    for (int i = 0; i < scatole.size(); ++i)
        DialoghiScriptati::accoda(vbOK);
    auto f = fx.apri();

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0001"));
    QCOMPARE(etichetta(*f, "lblDenCorso")->text(), QString("CORSO 0001"));
    QCOMPARE(lista(*f, "cmbDest")->currentText(), QString("12  OCCUPATI"));
    QCOMPARE(lista(*f, "cmbSottoArea")->currentText(), QString("1  SOTTO UNO UNO"));
    // The loading flag must be down again once the form is open, also after a message interrupted
    // the loading.
    QVERIFY(!f->CaricamentoInCorso);
    // Controls are found by object name. Check boxes are compared by their tick, whereas labels
    // and text boxes both offer a text property, so one branch serves them.
    for (auto it = attesi.begin(); it != attesi.end(); ++it) {
        QObject* w = f->findChild<QObject*>(it.key());
        // A missing control is reported by its name here, instead of ending in a null pointer
        // below.
        QVERIFY2(w, qPrintable(it.key()));
        if (auto* s = qobject_cast<QCheckBox*>(w))
            QCOMPARE(s->isChecked(), it.value().toBool());
        else
            QCOMPARE(w->property("text").toString(), it.value().toString());
    }
}

// The priority ticks of the stored row: the change test sees them before their page was
// ever shown, and the boxes show them, with the province's captions, once it is.
void TestCaricamentoCorso::prioritaDelCorso()
{
    FixtureCorsi fx;
    // The province code is global state. The guard puts it back even when a failed check returns
    // early, so later tests do not inherit province 4.
    const QString provincia = std::exchange(Stato::ProvCodice, "4");
    const auto ripristina = qScopeGuard([&] { Stato::ProvCodice = provincia; });
    fx.inserisciCorso("0001", {{"chkPOC_1", 1}, {"chkPOC_3", 1}});
    auto f = fx.apri();
    QVERIFY(f->CorsoInvariato());

    portaAvanti(*f, SchedaCaratteristiche);
    QStringList spunte;
    for (const char* nome : {"chkPOC_0", "chkPOC_1", "chkPOC_2", "chkPOC_3", "chkPOC_4"})
        spunte << QString::number(spunta(*f, nome)->isChecked());
    // One digit per box, from chkPOC_0 to chkPOC_4: the stored ticks 1 and 3 give 01010.
    QCOMPARE(spunte.join(""), QString("01010"));
    QCOMPARE(spunta(*f, "chkPOC_3")->text(), QString("Intervento i cui contenuti sono riferiti al settore orafo"));
    // Showing the page fills the boxes, and that must not count as an edit. Only the tick set by
    // hand below does.
    QVERIFY(f->CorsoInvariato());
    spunta(*f, "chkPOC_0")->setChecked(true);
    QVERIFY(!f->CorsoInvariato());
}

// The commands on a course need at least one course, and moving forward needs at least two. Hence
// the separate columns comandi and avanti, which differ only for a single course.
void TestCaricamentoCorso::barreSecondoICorsiDellaSede_data()
{
    QTest::addColumn<int>("corsi");
    QTest::addColumn<bool>("comandi");
    QTest::addColumn<bool>("avanti");

    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("one") << 1 << true << false;
    QTest::newRow("three, on the first") << 3 << true << true;
}

void TestCaricamentoCorso::barreSecondoICorsiDellaSede()
{
    QFETCH(int, corsi);
    QFETCH(bool, comandi);
    QFETCH(bool, avanti);
    FixtureCorsi fx;
    for (int i = 1; i <= corsi; ++i)
        fx.inserisciCorso(QString("%1").arg(i, 4, 10, QChar('0')));
    auto f = fx.apri();

    QCOMPARE(etichetta(*f, "lblCorso")->text(), corsi ? QString("0001") : QString(" ---- "));
    // New, Help and Exit stay available in all three cases, even on a seat without courses.
    verificaPulsante(*f, "cmdInserisci", true, Immagini::imgNuovo);
    verificaPulsante(*f, "cmdAiuto", true, Immagini::imgHelp);
    verificaPulsante(*f, "cmdEsci", true, Immagini::imgExit);
    verificaPulsante(*f, "cmdDuplica", comandi, comandi ? Immagini::imgDuplica : Immagini::imgDuplicaD);
    verificaPulsante(*f, "cmdElimina", comandi, comandi ? Immagini::imgCance : Immagini::imgCanceD);
    verificaPulsante(*f, "cmdSalva", comandi, comandi ? Immagini::imgSalva : Immagini::imgSalvaD);
    verificaPulsante(*f, "cmdStampa", comandi, comandi ? Immagini::imgStampa : Immagini::imgStampaD);
    // The form opens on the first course, so the two backward buttons are off however many courses
    // there are, and they show their disabled pictures.
    verificaPulsante(*f, "cmdFirst", false, Immagini::imgPrimoD);
    verificaPulsante(*f, "cmdPrevious", false, Immagini::imgDietroD);
    verificaPulsante(*f, "cmdNext", avanti, avanti ? Immagini::imgAvanti : Immagini::imgAvantiD);
    verificaPulsante(*f, "cmdLast", avanti, avanti ? Immagini::imgUltimo : Immagini::imgUltimoD);
    verificaPulsante(*f, "cmdVai", avanti, avanti ? Immagini::imgVai : Immagini::imgVaiD);
}

void TestCaricamentoCorso::corsoNonCaricabile_data()
{
    QTest::addColumn<Guasto>("guasto");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QStringList>("titoliAttesi");
    QTest::addColumn<bool>("eliminato");

    // Both faults run through the same answers and expect the same boxes, so the outcome may not
    // depend on what kept the course from loading.
    for (auto [guasto, nome] : {std::pair{Guasto::Corso, "row"}, std::pair{Guasto::Risposte, "answers"}}) {
        QTest::addRow("%s: Yes deletes the course and ends", nome)
            << guasto << QList<int>{vbYes} << QStringList{"Anomalia del corso"} << true;
        // Refusing the deletion leads to a second box that offers another attempt. Cancel there
        // ends the program with the course still stored.
        QTest::addRow("%s: No, Cancel ends without deleting", nome)
            << guasto << QList<int>{vbNo, vbCancel} << QStringList{"Anomalia del corso", "AggControl"} << false;
        // Retry loads the course again. The fault is still there, so both boxes come back, and the
        // second Cancel ends the sequence.
        QTest::addRow("%s: No, Retry asks again", nome)
            << guasto << QList<int>{vbNo, vbRetry, vbNo, vbCancel}
            << QStringList{"Anomalia del corso", "AggControl", "Anomalia del corso", "AggControl"} << false;
    }
}

// The course shown first cannot be loaded: its row names an action the province no
// longer offers, or its answers cannot be read (a table that stands in front of them
// for this connection, without their columns). Either way the course is offered for
// deletion.
void TestCaricamentoCorso::corsoNonCaricabile()
{
    QFETCH(Guasto, guasto);
    QFETCH(QList<int>, risposte);
    QFETCH(QStringList, titoliAttesi);
    QFETCH(bool, eliminato);
    FixtureCorsi fx;
    fx.inserisciCorso("0001", guasto == Guasto::Corso ? QVariantMap{{"CodAzione", "Z9"}} : QVariantMap{});
    fx.inserisciCorso("0002");
    fx.inserisciIter("0001", 10, 0, 0);
    fx.inserisciRisposta("0001", 1, true);
    // SQLite looks up an unqualified table name among the temporary tables first, so this one
    // hides the real ValoriChk. It must be created after inserisciRisposta, which still has to
    // write to the real table.
    if (guasto == Guasto::Risposte)
        fx.ambiente.esegui("CREATE TEMP TABLE ValoriChk (Altro)");

    // All cases end the program, even the one that deletes the course, although 0002 could still
    // be shown.
    QVERIFY(apreFinoAllaFine(fx, risposte));
    // The answers checked below must come from the real table. The temp prefix keeps the statement
    // from dropping that one, and IF EXISTS covers the cases where the temporary table was not
    // made or went with its closed connection.
    fx.ambiente.esegui("DROP TABLE IF EXISTS temp.ValoriChk");
    QCOMPARE(titoli(), titoliAttesi);
    QCOMPARE(DialoghiScriptati::mostrate().first().testo,
             QString("Il corso che si sta cercando di visualizzare presenta delle anomalie.\r\n"
                     "E' possibile che il precedente tentativo di salvataggio non sia andato a buon fine.\r\n"
                     "Si consiglia di eliminare il corso in questione, quindi reinserirlo al successivo avvio.\r\n"
                     "Eliminare il corso?"));
    QCOMPARE(DialoghiScriptati::mostrate().first().stile, vbYesNo + vbCritical);
    // When the answer was Yes the list has no such box and the loop checks nothing. The titles
    // compared above already settle which boxes appeared.
    for (const auto& m : DialoghiScriptati::mostrate())
        if (m.titolo == "AggControl") {
            QCOMPARE(m.stile, vbRetryCancel + vbExclamation);
            QVERIFY(m.testo.endsWith("Si è verificato un errore imprevisto,scegliere riprova per ritentare l'operazione."));
        }
    // Deletion is complete or absent: the course row, its iter row and its answer go together or
    // all stay.
    QCOMPARE(fx.riga("0001").isEmpty(), eliminato);
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiIter WHERE Corso = '0001'"), eliminato ? 0 : 1);
    QCOMPARE(fx.risposte("0001"), (eliminato ? QMap<int, bool>() : QMap<int, bool>{{1, true}}));
    // Course 0002 must survive in every case, deletion of 0001 included.
    QVERIFY(!fx.riga("0002").isEmpty());
}

QTEST_MAIN(TestCaricamentoCorso)
#include "tst_caricamentocorso.moc"
