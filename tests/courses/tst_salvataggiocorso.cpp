// Storing the course shown: the row written from the form, the code of a new course,
// the insert and its states, a row deleted meanwhile, a failed store, a store that meets
// the database held by another workstation (the box in Italian, the engine's text in the
// log), and the questionnaire answers stored with each course, written with the row in
// one transaction.
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "ScarichiSuDisco.h"
#include "ScatoleAccesso.h"
#include "ScritturaAltrui.h"
#include "Stato.h"
#include "TestoWin1252.h"

#include <QtTest>

namespace {

// Pads with zeros to at least four digits, so 7 gives "0007" and 10 gives "0010". Four is a
// minimum width: a number above 9999 would come out longer, not cut.
QString codice(int n)
{
    return QString("%1").arg(n, 4, 10, QChar('0'));
}

// The form in insert mode, cleared, as "Inserisci Nuovo Corso" leaves it.
void modoInserimento(Corsi& f)
{
    // The state is set on the form directly, without a click on cmdInserisci. The form is still
    // empty afterwards, so a test has to fill it with compilaCorsoValido before a store can
    // succeed.
    f.InInserimento = true;
    f.PulisciCorso();
    f.AbilitaPulsantiInserimento();
    f.NavDisabilitata();
}

// Checks just the columns named in attese; the others of the row may hold anything. A failed check
// returns from this helper alone: the test is marked failed, but the caller goes on with its next
// line.
void verificaColonne(const QVariantMap& riga, const QVariantMap& attese)
{
    // Without this check a row that does not exist would satisfy each expected null, because a
    // missing key also reads as a null value.
    QVERIFY(!riga.isEmpty());
    for (auto it = attese.begin(); it != attese.end(); ++it) {
        const QVariant valore = riga.value(it.key());
        // Null is tested first, since a null read as text equals an empty string. Doubles are
        // compared with a relative tolerance, which leaves no margin around 0.0: there the stored
        // value must be exactly zero. The rest is compared as text, so an expected 100 does not
        // depend on the column's numeric type.
        if (it.value().isNull())
            QVERIFY2(valore.isNull(), qPrintable(it.key()));
        else if (it.value().typeId() == QMetaType::Double)
            QVERIFY2(qFuzzyCompare(valore.toDouble(), it.value().toDouble()), qPrintable(it.key()));
        else
            QCOMPARE(valore.toString(), it.value().toString());
    }
}

// The two stores of "Salva Corso": a new course and a change of a stored one.
void righeNuovoOModificato()
{
    // The column goes into the table of the test being prepared, so a data function that calls
    // this helper needs no column of its own, and its test fetches "nuovo".
    QTest::addColumn<bool>("nuovo");
    QTest::newRow("a new course") << true;
    QTest::newRow("a course changed") << false;
}

// The form with a new course entered after "Inserisci Nuovo Corso", or with the title of
// the course shown changed.
void titoloDaSalvare(Corsi& f, bool nuovo)
{
    rendiAttivo(f);
    // Neither branch stores anything: the caller clicks cmdSalva. For a new course it must also
    // queue an answer for the box that confirms the insert; a change is stored without a box.
    if (nuovo) {
        pulsante(f, "cmdInserisci")->click();
        compilaCorsoValido(f, "TITOLO NUOVO");
        mostraPreventivo(f);
    } else {
        box(f, "txtDenCorso")->setText("TITOLO NUOVO");
    }
}

// The texts have the form that descrivi gives a box: kind, title, text and the MsgBox number,
// which adds buttons and icon. 67 is 3 (Yes, No, Cancel) plus 64 (information); 52 is 4 (Yes, No)
// plus 48 (exclamation).
const QString Inserito = "MsgBox|Inserimento Corso|VERIFICHE OK\r\nCorso inserito|64";
const QString Modificati = "MsgBox|Corsi proposti|Sono stati modificati uno o più dati del corso\r\nSalvare le "
                           "modifiche ?|67";
const QString Reinserire = "MsgBox|Accesso concorrente|Il record che si sta cercando di aggiornare è stato "
                           "cancellato da un altro operatore.\nReinserire il record?|52";

} // namespace

// Each test builds its own FixtureCorsi and opens the form on it, so no course passes from one
// test to the next. Answers to the boxes are queued in DialoghiScriptati before the call that
// opens them, in the order the boxes will appear; afterwards the boxes shown are compared. Qt Test
// pairs a slot ending in _data with the test of the same name and runs the test once for each row.
class TestSalvataggioCorso : public QObject {
    Q_OBJECT
private slots:
    void salvaCorsoScriveLaRiga_data();
    void salvaCorsoScriveLaRiga();
    void totaleZeroAzzeraIFattori();
    void nuovoCorso_data();
    void nuovoCorso();
    void nuovoCorsoRifiutatoDallaVerifica();
    void rigaEliminataNelFrattempo_data();
    void rigaEliminataNelFrattempo();
    void riprovaDopoUnNuovoCorsoFallito();
    void baseDatiOccupata_data();
    void baseDatiOccupata();
    void risposteDiOgniCorso();
    void unaTransazionePerSalvataggio_data();
    void unaTransazionePerSalvataggio();
    void risposteRifiutate_data();
    void risposteRifiutate();
};

void TestSalvataggioCorso::salvaCorsoScriveLaRiga_data()
{
    // memorizzate replaces values of the row before the form opens, modifiche maps a control to
    // the value entered in it, and attese lists the columns to check after the store.
    QTest::addColumn<QVariantMap>("memorizzate");
    QTest::addColumn<QVariantMap>("modifiche");
    QTest::addColumn<QVariantMap>("attese");

    // The three combo boxes store just the number that starts their text, so "100  ALTRI" becomes
    // 100, while area keeps its whole text. The total is the product of the three factors: 13.3 x
    // 100 x 12 = 15960.
    QTest::newRow("the form's values") << QVariantMap{}
                                       << QVariantMap{{"txtDenCorso", "TITOLO CAMBIATO"},
                                                      {"cmbDest", "100  ALTRI"},
                                                      {"cmbScol", "10  LAUREA"},
                                                      {"cmbCert", "2  QUALIFICA"}}
                                       << QVariantMap{{"DenCorso", "TITOLO CAMBIATO"}, {"CodDest", 100},
                                                      {"CodScol", 10}, {"CodCert", 2}, {"CodQualif", ""},
                                                      {"finalita", ""}, {"CompoResp", QVariant()},
                                                      {"a11_ParamA1", 13.3}, {"a11_Ore", 100}, {"a11_ParamC1", 12},
                                                      {"CostoTotale", 15960.0}, {"CodAsse", "A1"},
                                                      {"area", "1  AREA UNO"}};
    // Nothing is changed in the form, yet the store rewrites the row: these columns must come
    // through it and not fall back to the values of a new course. The amount is rounded to two
    // decimals, 100.456 to 100.46, and enters the total once, without being multiplied by the 2
    // trainees: 15960 + 100.46 = 16060.46.
    QTest::newRow("hidden values kept")
        << QVariantMap{{"DurataAnnOreFAD", 20}, {"Spesa1_10euro", 100.456}, {"Spesa1_10allievi", 2}, {"GI", 0},
                       {"SL", 1}}
        << QVariantMap{}
        << QVariantMap{{"DurataAnnOreFAD", 20}, {"Spesa1_10euro", 100.46}, {"Spesa1_10allievi", 2}, {"GI", 0},
                       {"SL", 1}, {"CostoTotale", 16060.46}};
    // 12,5 lies halfway between 12 and 13 and goes to the even one; rounding half up would store
    // 13. The factor a11_ParamC1 follows the number of trainees.
    QTest::newRow("trainees rounded half to even") << QVariantMap{} << QVariantMap{{"txtNumAll", "12,5"}}
                                                   << QVariantMap{{"NumAll", 12}, {"a11_ParamC1", 12}};
    QTest::newRow("presence stored as shown")
        << QVariantMap{} << QVariantMap{{"chkIF_1", true}, {"txtPresenza", "80"}}
        << QVariantMap{{"IF_1", 1}, {"PresenzaMinimaOre", "80"}};
}

void TestSalvataggioCorso::salvaCorsoScriveLaRiga()
{
    QFETCH(QVariantMap, memorizzate);
    QFETCH(QVariantMap, modifiche);
    QFETCH(QVariantMap, attese);
    FixtureCorsi fx;
    fx.inserisciCorso("0001", memorizzate);
    auto f = fx.apri();
    // A QVariantMap is walked in key order, not in the order written in the data row, so chkIF_1
    // is set before txtPresenza.
    for (auto it = modifiche.begin(); it != modifiche.end(); ++it)
        imposta(*f, it.key(), it.value());

    QVERIFY(f->SalvaCorso());

    // Changing a stored course succeeds silently; a box appears when a course is inserted or
    // something goes wrong.
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    verificaColonne(fx.riga("0001"), attese);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0001"));
    QCOMPARE(f->rsQryCorsi().Value("Corso").toString(), QString("0001"));
}

// One factor at zero makes the total zero, and the store then writes all three factors as zero,
// even the two still filled in. The number of trainees of the course, NumAll, is a separate column
// and stays 12.
void TestSalvataggioCorso::totaleZeroAzzeraIFattori()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    box(*f, "txt11C1")->setText("0");
    // The total is already recalculated when the text changes, before anything is stored.
    QCOMPARE(etichetta(*f, "lbl11Tot")->text(), QString("0,00"));

    QVERIFY(f->AggQuery());

    verificaColonne(fx.riga("0001"),
                    {{"a11_ParamA1", 0.0}, {"a11_Ore", 0}, {"a11_ParamC1", 0}, {"CostoTotale", 0.0}, {"NumAll", 12}});
}

void TestSalvataggioCorso::nuovoCorso_data()
{
    // eliminato is a course deleted after the form has opened, and an empty atteso means that the
    // store must be refused.
    QTest::addColumn<QStringList>("esistenti");
    QTest::addColumn<QString>("eliminato");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("first course") << QStringList() << QString() << "0001";
    QStringList nove;
    for (int i = 1; i <= 9; ++i)
        nove << codice(i);
    // Nine courses make the next code gain a digit: 0009 is followed by 0010.
    QTest::newRow("after nine") << nove << QString() << "0010";
    // The code comes from the rows present at the time of the store, not from those read when the
    // form opened. With 0003 gone the last one is 0002, so 0003 is given out again.
    QTest::newRow("a deleted last code again") << QStringList({"0001", "0002", "0003"}) << "0003" << "0003";
    // The single course 9999 is enough for the refusal: what counts is the highest code, not how
    // many courses there are or which lower codes are free.
    QTest::newRow("after 9999: refused") << QStringList({"9999"}) << QString() << QString();
}

void TestSalvataggioCorso::nuovoCorso()
{
    QFETCH(QStringList, esistenti);
    QFETCH(QString, eliminato);
    QFETCH(QString, atteso);
    FixtureCorsi fx;
    for (const QString& c : esistenti)
        fx.inserisciCorso(c);
    auto f = fx.apri();
    if (!eliminato.isEmpty())
        CorsiDB().Execute("DELETE FROM CorsiProp WHERE Corso = ?", {eliminato});
    modoInserimento(*f);
    compilaCorsoValido(*f);
    mostraPreventivo(*f);
    // One answer serves both outcomes, because the confirmation of the insert and the refusal each
    // show a single box.
    DialoghiScriptati::accoda(vbOK);

    const bool salvato = f->SalvaCorso();

    // A refused store leaves the form in insert mode with the placeholder in place of a code, so
    // the data typed is not lost and cmdSalva can be tried again.
    if (atteso.isEmpty()) {
        QVERIFY(!salvato);
        QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
                 QStringList({"MsgBox|Inserimento Corso|Raggiunto il numero massimo di corsi (9999) per questa sede: "
                              "impossibile inserire un nuovo corso.|16"}));
        QCOMPARE(etichetta(*f, "lblCorso")->text(), QString(" ---- "));
        QVERIFY(f->InInserimento);
        QVERIFY(pulsante(*f, "cmdSalva")->isEnabled());
        QVERIFY(!pulsante(*f, "cmdInserisci")->isEnabled());
        QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiProp"), qint64(esistenti.size()));
        return;
    }
    QVERIFY(salvato);
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), QStringList({Inserito}));
    QCOMPARE(etichetta(*f, "lblCorso")->text(), atteso);
    QCOMPARE(f->rsQryCorsi().Value("Corso").toString(), atteso);
    QVERIFY(!f->InInserimento);
    QVERIFY(!f->NessunCorso);
    for (const char* p : {"cmdInserisci", "cmdSalva", "cmdElimina", "cmdDuplica", "cmdStampa"})
        QVERIFY2(pulsante(*f, p)->isEnabled(), p);
    // The new course is the last of the seat.
    const bool altri = esistenti.size() > (eliminato.isEmpty() ? 0 : 1);
    // cmdPrevious needs another course besides the new one. Three courses with one deleted leave
    // two, so it is enabled; for the first course it is not.
    QCOMPARE(pulsante(*f, "cmdPrevious")->isEnabled(), altri);
    QVERIFY(!pulsante(*f, "cmdNext")->isEnabled());
    // GI, SL, DurataAnnOreFAD and the two Spesa1_10 columns, which a change keeps as stored, get
    // fixed starting values in a new row.
    verificaColonne(fx.riga(atteso),
                    {{"DenCorso", "CORSO NUOVO"}, {"GI", 1}, {"SL", 1}, {"DurataAnnOreFAD", 0}, {"Spesa1_10euro", 0.0},
                     {"Spesa1_10allievi", 0}, {"CodDest", 12}, {"CodScol", 5}, {"CodQualif", ""}, {"finalita", ""},
                     {"CompoResp", QVariant()}, {"sottoarea", "1  SOTTO UNO UNO"}, {"CostoTotale", 15960.0},
                     {"GrupOpe", "D"}, {"Operatore", 1203}, {"TLR", "0001"}});
}

void TestSalvataggioCorso::nuovoCorsoRifiutatoDallaVerifica()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    modoInserimento(*f);
    compilaCorsoValido(*f, QString());
    DialoghiScriptati::accoda(vbOK);

    QVERIFY(!f->SalvaCorso());

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             QStringList({"MsgBox|Verifica dati|Inserire la DENOMINAZIONE del corso|16"}));
    // The check of the data comes before a code is assigned, so the label still shows the
    // placeholder and no row is added.
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString(" ---- "));
    QVERIFY(f->InInserimento);
    QVERIFY(pulsante(*f, "cmdSalva")->isEnabled());
    QVERIFY(!pulsante(*f, "cmdDuplica")->isEnabled());
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiProp"), 1);
}

void TestSalvataggioCorso::rigaEliminataNelFrattempo_data()
{
    // corsi is how many courses exist at the start, mostrato the label expected after the store,
    // and riga tells whether the deleted row must be back.
    QTest::addColumn<int>("corsi");
    QTest::addColumn<int>("risposta");
    QTest::addColumn<QString>("mostrato");
    QTest::addColumn<bool>("riga");

    QTest::newRow("Yes: stored again") << 2 << vbYes << "0002" << true;
    QTest::newRow("No: the first course") << 2 << vbNo << "0001" << false;
    QTest::newRow("No, no course left") << 1 << vbNo << " ---- " << false;
}

void TestSalvataggioCorso::rigaEliminataNelFrattempo()
{
    QFETCH(int, corsi);
    QFETCH(int, risposta);
    QFETCH(QString, mostrato);
    QFETCH(bool, riga);
    FixtureCorsi fx;
    for (int i = 1; i <= corsi; ++i)
        fx.inserisciCorso(codice(i));
    auto f = fx.apri();
    // Moving the recordset is followed by AggControl, which brings the controls to the row
    // reached. The title is typed after that and the row deleted last, so the form holds an
    // unsaved change to a course that no longer exists.
    f->rsQryCorsi().MoveLast();
    f->AggControl();
    const QString ultimo = codice(corsi);
    box(*f, "txtDenCorso")->setText("TITOLO DI QUESTA POSTAZIONE");
    CorsiDB().Execute("DELETE FROM CorsiProp WHERE Corso = ?", {ultimo});  // another workstation
    DialoghiScriptati::accoda(risposta);
    // Yes leads to a second box, which confirms that the course was stored again; after No there
    // is none.
    if (risposta == vbYes)
        DialoghiScriptati::accoda(vbOK);

    QCOMPARE(f->SalvaCorso(), risposta == vbYes);

    QStringList attese{Reinserire};
    if (risposta == vbYes)
        attese << "MsgBox|Accesso concorrente|Corso reinserito.|64";
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), attese);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), mostrato);
    // When the row is gone, fx.riga has no DenCorso, and its text equals the empty string expected
    // here.
    QCOMPARE(fx.riga(ultimo).value("DenCorso").toString(), riga ? QString("TITOLO DI QUESTA POSTAZIONE") : QString());
    QCOMPARE(f->NessunCorso, mostrato == " ---- ");
    QCOMPARE(pulsante(*f, "cmdElimina")->isEnabled(), mostrato != " ---- ");
}

void TestSalvataggioCorso::riprovaDopoUnNuovoCorsoFallito()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    // The trigger is temporary, so it exists for this connection alone, and it stops just the
    // title GUASTO. SQLite reports RAISE(ABORT) as a constraint error, hence the words about a
    // violated constraint in the box.
    CorsiDB().Execute("CREATE TEMP TRIGGER guasto BEFORE INSERT ON CorsiProp WHEN NEW.DenCorso = 'GUASTO' "
                      "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    auto f = fx.apri();
    // The form must be visible first, or the check at the end that it has closed would prove
    // nothing.
    f->show();
    modoInserimento(*f);
    compilaCorsoValido(*f, "GUASTO");
    mostraPreventivo(*f);
    // Retry runs the store again, which fails on the same trigger and opens the same box; Cancel
    // then ends it. That makes two boxes.
    DialoghiScriptati::accoda(vbRetry);
    DialoghiScriptati::accoda(vbCancel);

    QVERIFY(!f->SalvaCorso());

    const auto mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    for (const auto& m : mostrate) {
        QCOMPARE(m.titolo, QString("AggQuery - Accesso concorrente"));
        QVERIFY(m.testo.contains("I dati violano un vincolo della base dati"));
        QVERIFY(m.testo.endsWith("Si è verificato un errore inaspettato durante l'aggiornamento del record.\n"
                                 "Scegliere riprova per cercare di ripetere l'operazione, altrimenti annullare."));
    }
    // The values typed for the failed new course must not end up in the course that was current
    // before it.
    verificaColonne(fx.riga("0001"), {{"DenCorso", "CORSO 0001"}, {"CodDest", 12}, {"NumAll", 12}});
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    // Cancel after this kind of error closes the form and its recordset, unlike Cancel on the box
    // for a busy database, which keeps the form open.
    QVERIFY(!f->isVisible());
    QVERIFY(!f->rsQryCorsi().aperto());
}

void TestSalvataggioCorso::baseDatiOccupata_data()
{
    QTest::addColumn<bool>("nuovo");
    QTest::addColumn<bool>("uscita");      // "Esci" and Yes to its question, in place of "Salva"
    QTest::addColumn<QString>("codice");   // where the title is stored in the end
    QTest::addColumn<QStringList>("dopo"); // the boxes of the store once the lock is free

    QTest::newRow("a course changed") << false << false << "0001" << QStringList();
    QTest::newRow("a new course") << true << false << "0002" << QStringList{Inserito};
    QTest::newRow("a course changed, at the exit") << false << true << "0001" << QStringList{Modificati};
}

// A store while another workstation holds the database for writing: Cancel on its box
// keeps the form and the title typed, nothing is stored, and once the lock is free the
// same button stores it.
void TestSalvataggioCorso::baseDatiOccupata()
{
    QFETCH(bool, nuovo);
    QFETCH(bool, uscita);
    // This local variable hides the helper function codice for the rest of the test.
    QFETCH(QString, codice);
    QFETCH(QStringList, dopo);
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    fx.ambiente.apriDBCondiviso();
    auto f = fx.apri();
    rendiAttivo(*f);
    if (nuovo) {
        pulsante(*f, "cmdInserisci")->click();
        compilaCorsoValido(*f, "TITOLO DI QUESTA POSTAZIONE");
        mostraPreventivo(*f);
    } else {
        box(*f, "txtDenCorso")->setText("TITOLO DI QUESTA POSTAZIONE");
    }
    const QVariantMap prima = fx.riga("0001");
    const char* premuto = uscita ? "cmdEsci" : "cmdSalva";
    // The lock is held from here until rilascia. It is taken after the form has been opened and
    // filled, so that the store is what meets it. Reading still works meanwhile, as the checks on
    // the row and on the count below require.
    ScritturaAltrui altra;
    // Leaving the form first asks whether to save the changes, and the Yes starts the store that
    // finds the database busy: two boxes there, one with cmdSalva.
    if (uscita)
        DialoghiScriptati::accoda(vbYes);
    DialoghiScriptati::accoda(vbCancel);
    pulsante(*f, premuto)->click();

    QCOMPARE(DialoghiScriptati::mostrate().size(), uscita ? 2 : 1);
    QVERIFY2(BoxBaseDatiOccupata(DialoghiScriptati::ultima()), qPrintable(DialoghiScriptati::ultima().testo));
    const QStringList log = LeggiRigheFile(fx.ambiente.percorso("BaseDati.log"));
    QVERIFY(!log.isEmpty());
    QVERIFY2(log.last().endsWith(" - La base dati è occupata da un'altra postazione: riprovare tra qualche istante. "
                                 "(database is locked)"),
             qPrintable(log.last()));
    QVERIFY(f->isVisible());
    QCOMPARE(box(*f, "txtDenCorso")->text(), QString("TITOLO DI QUESTA POSTAZIONE"));
    QCOMPARE(f->InInserimento, nuovo);
    QCOMPARE(fx.riga("0001"), prima);
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiProp"), 1);

    // The boxes of the first attempt are cleared too, so that the comparison below sees just those
    // of the second.
    altra.rilascia();
    DialoghiScriptati::pulisci();
    for (const QString& finestra : dopo)
        DialoghiScriptati::accoda(finestra == Modificati ? vbYes : vbOK);
    pulsante(*f, premuto)->click();
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), dopo);
    // The form closes at the exit once the store has succeeded; the failed attempt above left it
    // open.
    QCOMPARE(f->isVisible(), !uscita);
    QCOMPARE(fx.riga(codice).value("DenCorso").toString(), QString("TITOLO DI QUESTA POSTAZIONE"));
}

void TestSalvataggioCorso::risposteDiOgniCorso()
{
    FixtureCorsi fx;
    // The last number of each question is the key its answer is stored under. The form's check
    // boxes are numbered by position instead and carry that key in their Tag: ChkTipoC_0 stands
    // for 11 and ChkTipoC_1 for 12.
    fx.questionario({{"C", "PRIMA DOMANDA", "1", 11}, {"C", "SECONDA DOMANDA", "2", 12}});
    fx.inserisciCorso("0001");
    fx.inserisciCorso("0002");
    auto f = fx.apri();
    QCheckBox* prima = spunta(*f, "ChkTipoC_0");
    QCheckBox* seconda = spunta(*f, "ChkTipoC_1");
    QCOMPARE(prima->property("Tag").toString(), QString("11"));

    prima->setChecked(true);
    QVERIFY(f->SalvaCorso());
    f->rsQryCorsi().MoveNext();
    f->AggControl();
    // The same check boxes serve all courses, so a tick left over from 0001 would be stored as an
    // answer of 0002.
    QVERIFY2(!prima->isChecked() && !seconda->isChecked(), "the next course shows its own answers");
    seconda->setChecked(true);
    QVERIFY(f->SalvaCorso());
    f->rsQryCorsi().MoveFirst();
    f->AggControl();
    QVERIFY(prima->isChecked());
    QVERIFY(!seconda->isChecked());
    // Storing 0001 again after 0002 was edited shows that the answers written are those reloaded
    // for the course, not the last ones ticked.
    QVERIFY(f->SalvaCorso());

    // A box left unticked is stored as false, not left out.
    QCOMPARE(fx.risposte("0001"), (QMap<int, bool>{{11, true}, {12, false}}));
    QCOMPARE(fx.risposte("0002"), (QMap<int, bool>{{11, false}, {12, true}}));
}

void TestSalvataggioCorso::unaTransazionePerSalvataggio_data()
{
    righeNuovoOModificato();
}

// On a shared folder each flush to disk is slow: "Salva Corso" commits the row and its
// answers once, whose flushes are the journal's two, its folder's and the database's.
void TestSalvataggioCorso::unaTransazionePerSalvataggio()
{
    QFETCH(bool, nuovo);
    FixtureCorsi fx;
    fx.questionario({{"C", "PRIMA DOMANDA", "1", 11}, {"C", "SECONDA DOMANDA", "2", 12}});
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    titoloDaSalvare(*f, nuovo);
    if (nuovo)
        DialoghiScriptati::accoda(vbOK);
    spunta(*f, "ChkTipoC_1")->setChecked(true);
    const QString corso = nuovo ? "0002" : "0001";
    // Set after the preparation, so that just the store is measured. With flushes turned off the
    // count would stay low however many transactions were used.
    CorsiDB().Execute("PRAGMA synchronous = FULL"); // the program's, which the fixture turns off
    const quint64 prima = ScarichiEseguiti();

    pulsante(*f, "cmdSalva")->click();

    // The counter keeps growing, so the difference is what the click cost. Four is the price of
    // one commit: two for the journal, one for its folder, one for the database. Writing the row
    // and the answers in two commits would double it and exceed the limit.
    QVERIFY2(ScarichiEseguiti() - prima <= 4, qPrintable(QString::number(ScarichiEseguiti() - prima)));
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), nuovo ? QStringList{Inserito} : QStringList());
    QCOMPARE(fx.riga(corso).value("DenCorso").toString(), QString("TITOLO NUOVO"));
    QCOMPARE(fx.risposte(corso), (QMap<int, bool>{{11, false}, {12, true}}));
}

void TestSalvataggioCorso::risposteRifiutate_data()
{
    righeNuovoOModificato();
}

// Answers that cannot be written take the row back with them: the save's own box, and
// neither the new course nor the change is stored.
void TestSalvataggioCorso::risposteRifiutate()
{
    QFETCH(bool, nuovo);
    FixtureCorsi fx;
    fx.questionario({{"C", "PRIMA DOMANDA", "1", 11}});
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    titoloDaSalvare(*f, nuovo);
    // Read from the database after the new title was typed, so it holds the row as stored, still
    // with the old title.
    const QVariantMap prima = fx.riga("0001");
    const QMap<int, bool> risposte = fx.risposte("0001");
    // The row itself can be written; the answers that follow cannot. ABORT undoes just the failing
    // statement and leaves the transaction open, so the row disappears only if the store rolls the
    // whole transaction back.
    CorsiDB().Execute("CREATE TEMP TRIGGER guasto BEFORE INSERT ON ValoriChk BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    DialoghiScriptati::accoda(vbCancel);

    pulsante(*f, "cmdSalva")->click();

    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(DialoghiScriptati::ultima().titolo, QString("AggQuery - Accesso concorrente"));
    // The unchanged row and answers of 0001 cover the case of a change; the count and the missing
    // answers of 0002 cover that of a new course.
    QCOMPARE(fx.riga("0001"), prima);
    QCOMPARE(fx.conta("SELECT COUNT(*) FROM CorsiProp"), 1);
    QCOMPARE(fx.risposte("0001"), risposte);
    QVERIFY(fx.risposte("0002").isEmpty());
}

// Supplies main, which creates the application object that widgets need and runs the test slots.
// The moc file is included below because the Q_OBJECT class is declared in a source file, not in a
// header.
QTEST_MAIN(TestSalvataggioCorso)
#include "tst_salvataggiocorso.moc"
