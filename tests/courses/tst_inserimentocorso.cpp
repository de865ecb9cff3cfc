// "Inserisci Nuovo Corso", "Salva Corso" and "Cancella Corso": the course shown stored
// before the form is cleared, a new course under its next code, and a deletion that
// shows the neighbour or the no-course state, takes the course's rows with it, and
// copes with a course already deleted elsewhere; and the controls as the field rules
// leave them on every way into a course to fill.
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Stato.h"

#include <QApplication>
#include <QtTest>

namespace {

const QStringList BarraInserimento = {"cmdSalva", "cmdAiuto", "cmdEsci"};
const QStringList BarraVuota = {"cmdInserisci", "cmdAiuto", "cmdEsci"};
const QStringList BarraCompleta = {"cmdInserisci", "cmdSalva", "cmdElimina", "cmdDuplica", "cmdStampa", "cmdAiuto",
                                   "cmdEsci"};
const QString Conferma = "MsgBox|Corsi proposti|Confermi cancellazione corso?|68";
const QString Offerta = "MsgBox|Corsi proposti| Nessun corso \r\n Vuoi inserirne uno ? |68";
const QString GiaCancellato = "MsgBox|Accesso concorrente|Il record che si è deciso di eliminare è già stato "
                              "cancellato da un altro operatore. |48";

QStringList codici()
{
    QStringList c;
    for (const QVariantList& r : CorsiDB().Seleziona("SELECT Corso FROM CorsiProp ORDER BY Corso").righe)
        c << r.first().toString();
    return c;
}

qint64 righeDi(const QString& corso)
{
    qint64 n = 0;
    for (const char* tabella : {"CorsiIter", "CorsiStrum", "ValoriChk"})
        n += FixtureCorsi::conta(QString("SELECT COUNT(*) FROM %1 WHERE Corso = ?").arg(tabella), {corso});
    return n;
}

// The ways into a course the user is to fill: the offer of a seat without courses as the
// form opens, "Inserisci Nuovo Corso", the offer after the last course is deleted, the
// copy of "Duplica Corso"; a stored course as the form opens; and the move to the next
// course of an application printed in final form, which nobody may fill.
enum class Via { OffertaAllApertura, Inserisci, OffertaDopoEliminazione, Duplica, Apertura, SuccessivoInStampata };

const QStringList ControlliDiDati = {"chkIF_1", "txtPresenza", "txtDenCorso", "cmbAsse", "cmbMisura", "cmbAzione",
                                     "cmbDest", "cmbScol", "cmbArea", "cmbSottoArea", "cmbCert", "txtDurataOre",
                                     "txtNumAll", "txt11A1", "txt11Ore", "txt11C1", "ChkTipoC_0"};

// The data controls of the first three pages and the questionnaire's box that are
// disabled.
QStringList controlliSpenti(Corsi& f)
{
    QStringList spenti;
    for (const QString& nome : ControlliDiDati)
        if (!c<QWidget>(f, qPrintable(nome))->isEnabled())
            spenti << nome;
    return spenti;
}

} // namespace

Q_DECLARE_METATYPE(Via)

class TestInserimentoCorso : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void primaAttivazioneInserisce();
    void inserisciSuCorsoNonValido();
    void controlliSecondoLeRegole_data();
    void controlliSecondoLeRegole();
    void inserisciMemorizzaIlCorsoMostrato();
    void salvaUnNuovoCorso_data();
    void salvaUnNuovoCorso();
    void elimina_data();
    void elimina();
};

void TestInserimentoCorso::cleanup()
{
    Stato::DomandaStampataCorrente = false;
    DialoghiScriptati::pulisci();
}

// Yes to the offer of a seat without courses: the cleared form on its first page.
void TestInserimentoCorso::primaAttivazioneInserisce()
{
    FixtureCorsi fx;
    DialoghiScriptati::accoda(vbYes);
    fx.dalMenu("7", [](Corsi& f) {
        QVERIFY(f.InInserimento);
        QCOMPARE(comandiAbilitati(f), BarraInserimento);
        QCOMPARE(schede(f)->currentIndex(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), box(f, "txtDenCorso"));
        QVERIFY(box(f, "txtDenCorso")->isEnabled());
        QCOMPARE(etichetta(f, "lblCorso")->text(), QString(" ---- "));
    });
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), QStringList{Offerta});
}

void TestInserimentoCorso::inserisciSuCorsoNonValido()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    box(*f, "txtDenCorso")->clear();

    const QStringList scatole = scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdInserisci")->click(); });

    QCOMPARE(scatole, QStringList({"MsgBox|Verifica dati|Inserire la DENOMINAZIONE del corso|16"}));
    QVERIFY(!f->InInserimento);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0001"));
    QCOMPARE(comandiAbilitati(*f), BarraCompleta);
}

void TestInserimentoCorso::controlliSecondoLeRegole_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<bool>("vincolo");  // the stored course is subject to particular constraints
    QTest::addColumn<QStringList>("spenti");

    // The classification is preset; the presence takes input only with the constraint.
    const QStringList classificazione = {"cmbAsse", "cmbMisura", "cmbAzione"};
    const QStringList senzaVincolo = QStringList{"txtPresenza"} + classificazione;
    QTest::newRow("the offer as the form opens") << Via::OffertaAllApertura << false << senzaVincolo;
    QTest::newRow("Inserisci on a course without the constraint") << Via::Inserisci << false << senzaVincolo;
    QTest::newRow("Inserisci on a course with the constraint") << Via::Inserisci << true << senzaVincolo;
    QTest::newRow("the offer after deleting the last course") << Via::OffertaDopoEliminazione << false << senzaVincolo;
    QTest::newRow("the copy of a course without the constraint") << Via::Duplica << false << senzaVincolo;
    QTest::newRow("the copy of a course with the constraint") << Via::Duplica << true << classificazione;
    QTest::newRow("a stored course without the constraint") << Via::Apertura << false << senzaVincolo;
    QTest::newRow("printed: the next course, with the constraint") << Via::SuccessivoInStampata << true << ControlliDiDati;
}

// However the user comes to a course to fill, its controls stand as the field rules
// leave them: the presence box takes no key while the constraint is unticked, so it is
// disabled, as it is when the tick is taken off by a click; on a printed application it
// stays disabled with the rest, whatever tick a course shows.
void TestInserimentoCorso::controlliSecondoLeRegole()
{
    QFETCH(Via, via);
    QFETCH(bool, vincolo);
    QFETCH(QStringList, spenti);
    FixtureCorsi fx;
    fx.questionario({{"C", "VOCE UNO", 1, 1}});
    const QVariantMap memorizzato = vincolo ? QVariantMap{{"IF_1", 1}, {"PresenzaMinimaOre", "50"}} : QVariantMap{};
    if (via == Via::SuccessivoInStampata) {
        fx.inserisciCorso("0001");
        fx.inserisciCorso("0002", memorizzato);
        Stato::DomandaStampataCorrente = true;
        DialoghiScriptati::accoda(vbOK);
    } else if (via != Via::OffertaAllApertura) {
        fx.inserisciCorso("0001", memorizzato);
    } else {
        DialoghiScriptati::accoda(vbYes);
    }

    fx.dalMenu("7", [&](Corsi& f) {
        switch (via) {
        case Via::OffertaAllApertura:
        case Via::Apertura: break;
        case Via::Inserisci: pulsante(f, "cmdInserisci")->click(); break;
        case Via::OffertaDopoEliminazione:
            DialoghiScriptati::accoda(vbYes);
            DialoghiScriptati::accoda(vbYes);
            pulsante(f, "cmdElimina")->click();
            break;
        case Via::Duplica:
            QCOMPARE(scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(f, "cmdDuplica")->click(); }).size(), 1);
            break;
        case Via::SuccessivoInStampata: pulsante(f, "cmdNext")->click(); break;
        }
        QCOMPARE(f.InInserimento, via == Via::OffertaAllApertura || via == Via::Inserisci
                                      || via == Via::OffertaDopoEliminazione);
        QCOMPARE(spunta(f, "chkIF_1")->isChecked(), (via == Via::Duplica || via == Via::SuccessivoInStampata) && vincolo);
        QCOMPARE(controlliSpenti(f), spenti);
    });
}

// The course shown and its answers are stored before the clearing drops them.
void TestInserimentoCorso::inserisciMemorizzaIlCorsoMostrato()
{
    FixtureCorsi fx;
    fx.questionario({{"C", "VOCE UNO", 1, 1}});
    fx.inserisciCorso("0001");
    fx.inserisciCorso("0002");
    auto f = fx.apri();
    box(*f, "txtDenCorso")->setText("TITOLO CAMBIATO");
    spunta(*f, "ChkTipoC_0")->setChecked(true);

    pulsante(*f, "cmdInserisci")->click();

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(fx.riga("0001").value("DenCorso").toString(), QString("TITOLO CAMBIATO"));
    QCOMPARE(fx.risposte("0001"), (QMap<int, bool>{{1, true}}));
    QVERIFY(f->InInserimento);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString(" ---- "));
    QVERIFY(box(*f, "txtDenCorso")->text().isEmpty());
    QVERIFY(!spunta(*f, "ChkTipoC_0")->isChecked());
    QCOMPARE(comandiAbilitati(*f), BarraInserimento);
}

void TestInserimentoCorso::salvaUnNuovoCorso_data()
{
    QTest::addColumn<bool>("preventivoVisto");

    QTest::newRow("the estimate's page seen: stored at once") << true;
    QTest::newRow("the estimate's page never clicked: stored at the second save") << false;
}

// Whether or not the user looked at the estimate, the course is stored with the fixed
// Parametro A: the first save that finds no estimate brings its page forward, which
// sets it.
void TestInserimentoCorso::salvaUnNuovoCorso()
{
    QFETCH(bool, preventivoVisto);
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    pulsante(*f, "cmdInserisci")->click();
    compilaCorsoValido(*f, "CORSO INSERITO");
    if (preventivoVisto)
        mostraPreventivo(*f);
    const auto salva = [&] { return scatoleDi({{"MsgBox", "", "", 0}}, [&] { pulsante(*f, "cmdSalva")->click(); }); };

    if (!preventivoVisto) {
        QCOMPARE(salva(), QStringList({"MsgBox|Verifica dati|Occorre indicare il preventivo di spesa del corso.|16"}));
        QCOMPARE(schede(*f)->currentIndex(), 2);
        QCOMPARE(box(*f, "txt11A1")->text(), QString("13,30"));
        QCOMPARE(etichetta(*f, "lblTot")->text(), QString("15.960,00"));
        QVERIFY(f->InInserimento);
        QCOMPARE(comandiAbilitati(*f), BarraInserimento);
        QCOMPARE(codici(), QStringList({"0001"}));
    }

    QCOMPARE(salva(), QStringList({"MsgBox|Inserimento Corso|VERIFICHE OK\r\nCorso inserito|64"}));
    QCOMPARE(etichetta(*f, "lblCorso")->text(), QString("0002"));
    const QVariantMap riga = fx.riga("0002");
    QCOMPARE(riga.value("DenCorso").toString(), QString("CORSO INSERITO"));
    QCOMPARE(riga.value("a11_ParamA1").toDouble(), 13.3);
    QCOMPARE(riga.value("a11_Ore").toInt(), 100);
    QCOMPARE(riga.value("a11_ParamC1").toInt(), 12);
    QCOMPARE(riga.value("CostoTotale").toDouble(), 15960.0);
    QCOMPARE(comandiAbilitati(*f), BarraCompleta + QStringList({"cmdFirst", "cmdPrevious", "cmdVai"}));
}

void TestInserimentoCorso::elimina_data()
{
    QTest::addColumn<int>("corsi");
    QTest::addColumn<QString>("mostrato");        // the course shown and deleted
    QTest::addColumn<QString>("altrove");         // a course another workstation deletes first
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QStringList>("scatole");
    QTest::addColumn<QString>("poi");             // the course shown afterwards
    QTest::addColumn<QStringList>("restano");
    QTest::addColumn<QStringList>("barra");

    QTest::newRow("No changes nothing")
        << 3 << "0002" << "" << QList<int>{vbNo} << QStringList{Conferma} << "0002"
        << QStringList{"0001", "0002", "0003"} << BarraCompleta + QStringList{"cmdFirst", "cmdPrevious", "cmdNext",
                                                                               "cmdLast", "cmdVai"};
    QTest::newRow("the middle one: the next shown")
        << 3 << "0002" << "" << QList<int>{vbYes} << QStringList{Conferma} << "0003" << QStringList{"0001", "0003"}
        << BarraCompleta + QStringList{"cmdFirst", "cmdPrevious", "cmdVai"};
    QTest::newRow("the last one: the previous shown")
        << 3 << "0003" << "" << QList<int>{vbYes} << QStringList{Conferma} << "0002" << QStringList{"0001", "0002"}
        << BarraCompleta + QStringList{"cmdFirst", "cmdPrevious", "cmdVai"};
    QTest::newRow("the only one, then No")
        << 1 << "0001" << "" << QList<int>{vbYes, vbNo} << QStringList{Conferma, Offerta} << " ---- " << QStringList()
        << BarraVuota;
    QTest::newRow("the only one, then Yes") << 1 << "0001" << "" << QList<int>{vbYes, vbYes}
                                            << QStringList{Conferma, Offerta} << " ---- " << QStringList()
                                            << BarraInserimento;
    QTest::newRow("already deleted elsewhere: one notice")
        << 2 << "0001" << "0001" << QList<int>{vbYes, vbOK} << QStringList{Conferma, GiaCancellato} << "0002"
        << QStringList{"0002"} << BarraCompleta;
    QTest::newRow("the neighbour deleted elsewhere: the first")
        << 3 << "0002" << "0003" << QList<int>{vbYes} << QStringList{Conferma} << "0001" << QStringList{"0001"}
        << BarraCompleta;
}

void TestInserimentoCorso::elimina()
{
    QFETCH(int, corsi);
    QFETCH(QString, mostrato);
    QFETCH(QString, altrove);
    QFETCH(QList<int>, risposte);
    QFETCH(QStringList, scatole);
    QFETCH(QString, poi);
    QFETCH(QStringList, restano);
    QFETCH(QStringList, barra);
    FixtureCorsi fx;
    fx.questionario({{"C", "VOCE UNO", 1, 1}});
    for (int i = 1; i <= corsi; ++i) {
        const QString c = codiceCorso(i);
        fx.inserisciCorso(c);
        fx.inserisciIter(c, 60, 40, 0);
        fx.inserisciStrumento(c, "PC", 1);
        fx.inserisciRisposta(c, 1, true);
    }
    auto f = fx.apri();
    f->rsQryCorsi().MoveFirst();
    QVERIFY(f->rsQryCorsi().Find("Corso", "=", mostrato));
    f->AggControl();
    f->AggNavigazione();
    if (!altrove.isEmpty())
        fx.ambiente.esegui("DELETE FROM CorsiProp WHERE Corso = ?", {altrove});
    for (int r : risposte)
        DialoghiScriptati::accoda(r);

    pulsante(*f, "cmdElimina")->click();

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
    QCOMPARE(etichetta(*f, "lblCorso")->text(), poi);
    QCOMPARE(codici(), restano);
    QCOMPARE(comandiAbilitati(*f), barra);
    for (int i = 1; i <= corsi; ++i) {
        const QString c = codiceCorso(i);
        QCOMPARE(righeDi(c), restano.contains(c) ? 3 : 0);
    }
    QCOMPARE(f->NessunCorso, restano.isEmpty());
    if (poi != " ---- ") {
        QCOMPARE(f->rsQryCorsi().Value("Corso").toString(), poi);
        QCOMPARE(DE().rs("CorsiIter").RecordCount(), 1);
    }
}

QTEST_MAIN(TestInserimentoCorso)
#include "tst_inserimentocorso.moc"
