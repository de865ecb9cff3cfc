// The course form from the main menu: what it shows and offers when it opens (no
// course, one, three, an application printed in final form), the tabs the user can
// reach, and its ways out, which leave the course list closed and unfiltered.
#include "ControlliConFuoco.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest>

#include <functional>

namespace {

const QString Nessuno = "MsgBox|Corsi proposti| Nessun corso \r\n Vuoi inserirne uno ? |68";
const QString Stampata =
    "MsgBox|Sezione 3 - Corsi|Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati|48";
const QString Modificati = "MsgBox|Corsi proposti|Sono stati modificati uno o più dati del corso\r\nSalvare le modifiche ?|67";

enum class Uscita { Esci, Escape, Chiusura };

// A way of the keyboard or the mouse from one tab to the next or the previous.
enum class Passaggio { CtrlTab, CtrlPagina, Frecce, Rotella };

// A questionnaire on its first two pages: twelve titles fill the first.
QList<VoceDiProva> questionarioSuDuePagine()
{
    QList<VoceDiProva> voci;
    for (int i = 0; i < 12; ++i)
        voci << VoceDiProva{"T", QString("TITOLO %1").arg(i + 1), QVariant(), 100 + i};
    voci << VoceDiProva{"C", "DOMANDA", QVariant(), 1};
    return voci;
}

// One step towards the next tab (or the previous), as the user takes it: the Ctrl keys
// in the control that has the focus, the arrows and the wheel on the tab bar.
void passa(Corsi& f, Passaggio passaggio, bool avanti)
{
    QTabBar* barra = schede(f)->tabBar();
    QWidget* fuoco = QApplication::focusWidget();
    switch (passaggio) {
    case Passaggio::CtrlTab:
        QTest::keyClick(fuoco, avanti ? Qt::Key_Tab : Qt::Key_Backtab,
                        avanti ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Passaggio::CtrlPagina:
        QTest::keyClick(fuoco, avanti ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
        break;
    case Passaggio::Frecce:
        barra->setFocus();
        QTest::keyClick(barra, avanti ? Qt::Key_Right : Qt::Key_Left);
        break;
    case Passaggio::Rotella: {
        const QPointF punto = barra->tabRect(barra->currentIndex()).center();
        QWheelEvent rotella(punto, barra->mapToGlobal(punto), QPoint(), QPoint(0, avanti ? -120 : 120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(barra, &rotella);
        break;
    }
    }
}

// The form from the menu on a seat with one course, with or without the questionnaire on
// two pages, once it is the active window.
void suUnCorso(bool questionario, const std::function<void(Corsi&)>& nelModulo)
{
    FixtureCorsi fx;
    if (questionario)
        fx.questionario(questionarioSuDuePagine());
    fx.inserisciCorso("0001");
    fx.dalMenu("7", [&](Corsi& f) {
        QTRY_COMPARE(QApplication::activeWindow(), &f);
        nelModulo(f);
    });
}

// The tabs met from `schede[da]` on, one step at a time, all the way round.
QList<int> giro(const QList<int>& schede, qsizetype da, bool avanti)
{
    QList<int> tappe;
    for (qsizetype i = 0; i <= schede.size(); ++i) {
        const qsizetype passi = avanti ? i : -i;
        tappe << schede.at(((da + passi) % schede.size() + schede.size()) % schede.size());
    }
    return tappe;
}

QString elenco(const QList<int>& schede)
{
    QStringList testi;
    for (int s : schede)
        testi << QString::number(s);
    return testi.join(' ');
}

} // namespace

Q_DECLARE_METATYPE(Uscita)
Q_DECLARE_METATYPE(Passaggio)

class TestAperturaCorsi : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void apertura_data();
    void apertura();
    void uscita_data();
    void uscita();
    void chiusuraDaCodiceChiudeIlCursore();
    void schedeSpenteIrraggiungibili_data();
    void schedeSpenteIrraggiungibili();
    void ctrlTabDaOgniControllo_data();
    void ctrlTabDaOgniControllo();
    void domandaStampataEsceSenzaScrivere();
};

void TestAperturaCorsi::cleanup()
{
    Stato::DomandaStampataCorrente = false;
    DialoghiScriptati::pulisci();
}

void TestAperturaCorsi::apertura_data()
{
    QTest::addColumn<int>("corsi");
    QTest::addColumn<bool>("stampata");
    QTest::addColumn<QStringList>("scatole");
    QTest::addColumn<QString>("corso");
    QTest::addColumn<QStringList>("comandi");
    QTest::addColumn<bool>("campi");

    QTest::newRow("no course: the offer, answered No")
        << 0 << false << QStringList{Nessuno} << " ---- " << QStringList{"cmdInserisci", "cmdAiuto", "cmdEsci"} << false;
    QTest::newRow("one course: no move")
        << 1 << false << QStringList() << "0001"
        << QStringList{"cmdInserisci", "cmdSalva", "cmdElimina", "cmdDuplica", "cmdStampa", "cmdAiuto", "cmdEsci"}
        << true;
    QTest::newRow("three courses: on the first")
        << 3 << false << QStringList() << "0001"
        << QStringList{"cmdInserisci", "cmdSalva", "cmdElimina", "cmdDuplica", "cmdStampa", "cmdAiuto", "cmdEsci",
                       "cmdNext", "cmdLast", "cmdVai"}
        << true;
    QTest::newRow("printed, two courses: read-only")
        << 2 << true << QStringList{Stampata} << "0001"
        << QStringList{"cmdStampa", "cmdAiuto", "cmdEsci", "cmdNext", "cmdLast", "cmdVai"} << false;
    QTest::newRow("printed, no course: no offer, no print")
        << 0 << true << QStringList{Stampata} << " ---- " << QStringList{"cmdAiuto", "cmdEsci"} << false;
}

void TestAperturaCorsi::apertura()
{
    QFETCH(int, corsi);
    QFETCH(bool, stampata);
    QFETCH(QStringList, scatole);
    QFETCH(QString, corso);
    QFETCH(QStringList, comandi);
    QFETCH(bool, campi);
    FixtureCorsi fx;
    fx.questionario({{"C", "VOCE DEL QUESTIONARIO", 1, 2}});
    for (int i = 1; i <= corsi; ++i)
        fx.inserisciCorso(codiceCorso(i));
    Stato::DomandaStampataCorrente = stampata;
    for (int i = 0; i < scatole.size(); ++i)
        DialoghiScriptati::accoda(scatole.at(i) == Nessuno ? vbNo : vbOK);

    bool visto = false;
    fx.dalMenu("7", [&](Corsi& f) {
        visto = true;
        QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
        QCOMPARE(etichetta(f, "lblCorso")->text(), corso);
        QCOMPARE(comandiAbilitati(f), comandi);
        QCOMPARE(schede(f)->currentIndex(), 0);
        // The pages built later take the state the opening set.
        portaAvanti(f, SchedaTesti);
        portaAvanti(f, SchedaRighe);
        for (const char* campo : {"txtDenCorso", "chkIF_1", "cmbDest", "cmbArea", "cmbSottoArea", "cmbFinalita",
                                  "txtDurataOre", "GrdIter", "cmdInsIter", "ChkTipoC_0"})
            QVERIFY2(c<QWidget>(f, campo)->isEnabled() == campi, campo);
        QVERIFY(!lista(f, "cmbAsse")->isEnabled());
        // On a printed application the long texts are read through their buttons.
        for (const char* vedi : {"cmdViewA", "cmdViewB", "cmdViewC"}) {
            QCOMPARE(!pulsante(f, vedi)->isHidden(), stampata);
            QCOMPARE(pulsante(f, vedi)->isEnabled(), stampata);
        }
        pulsante(f, "cmdEsci")->click();
        QVERIFY(!f.isVisible());
    });
    QVERIFY(visto);
    QVERIFY(!DE().rs("QryCorsi").aperto());
}

void TestAperturaCorsi::uscita_data()
{
    QTest::addColumn<QVariantMap>("memorizzato");
    QTest::addColumn<QString>("titolo");  // typed into the course name; "" for none
    QTest::addColumn<Uscita>("uscita");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QStringList>("scatole");
    QTest::addColumn<bool>("chiuso");
    QTest::addColumn<QString>("denominazione");  // the stored name afterwards

    const QVariantMap valido;
    QTest::newRow("unchanged and valid: closes") << valido << "" << Uscita::Esci << QList<int>() << QStringList()
                                                  << true << "CORSO 0001";
    QTest::newRow("unchanged, breaking a rule: stays")
        << QVariantMap{{"DenCorso", ""}} << "" << Uscita::Esci << QList<int>{vbOK}
        << QStringList{"MsgBox|Verifica dati|Inserire la DENOMINAZIONE del corso|16"} << false << "";
    QTest::newRow("changed, Yes: stored") << valido << "NUOVO TITOLO" << Uscita::Esci << QList<int>{vbYes}
                                          << QStringList{Modificati} << true << "NUOVO TITOLO";
    QTest::newRow("changed, No: not stored") << valido << "NUOVO TITOLO" << Uscita::Esci << QList<int>{vbNo}
                                             << QStringList{Modificati} << true << "CORSO 0001";
    QTest::newRow("changed, Cancel: stays") << valido << "NUOVO TITOLO" << Uscita::Esci << QList<int>{vbCancel}
                                            << QStringList{Modificati} << false << "CORSO 0001";
    QTest::newRow("Escape asks as Esci") << valido << "NUOVO TITOLO" << Uscita::Escape << QList<int>{vbCancel}
                                         << QStringList{Modificati} << false << "CORSO 0001";
    QTest::newRow("the close box asks as Esci") << valido << "NUOVO TITOLO" << Uscita::Chiusura << QList<int>{vbNo}
                                                << QStringList{Modificati} << true << "CORSO 0001";
    QTest::newRow("Escape on an unchanged course closes") << valido << "" << Uscita::Escape << QList<int>()
                                                          << QStringList() << true << "CORSO 0001";
}

void TestAperturaCorsi::uscita()
{
    QFETCH(QVariantMap, memorizzato);
    QFETCH(QString, titolo);
    QFETCH(Uscita, uscita);
    QFETCH(QList<int>, risposte);
    QFETCH(QStringList, scatole);
    QFETCH(bool, chiuso);
    QFETCH(QString, denominazione);
    FixtureCorsi fx;
    fx.inserisciCorso("0001", memorizzato);

    fx.dalMenu("7", [&](Corsi& f) {
        if (!titolo.isEmpty())
            box(f, "txtDenCorso")->setText(titolo);
        for (int r : risposte)
            DialoghiScriptati::accoda(r);
        switch (uscita) {
        case Uscita::Esci: pulsante(f, "cmdEsci")->click(); break;
        case Uscita::Escape: QTest::keyClick(&f, Qt::Key_Escape); break;
        case Uscita::Chiusura: f.close(); break;
        }
        QCOMPARE(descrivi(DialoghiScriptati::mostrate()), scatole);
        QCOMPARE(f.isVisible(), !chiuso);
        if (!chiuso && !titolo.isEmpty())
            QCOMPARE(box(f, "txtDenCorso")->text(), titolo);
    });

    QCOMPARE(fx.riga("0001").value("DenCorso").toString(), denominazione);
    if (chiuso) {
        QVERIFY(!DE().rs("QryCorsi").aperto());
        QVERIFY(DE().rs("QryCorsi").Filter().isEmpty());
        QVERIFY(!DE().rs("CorsiIter").aperto());
        QVERIFY(DE().rs("CorsiStrum").Filter().isEmpty());
    }
}

void TestAperturaCorsi::schedeSpenteIrraggiungibili_data()
{
    QTest::addColumn<Passaggio>("passaggio");
    QTest::addColumn<bool>("questionario");
    QTest::addColumn<QList<int>>("raggiunte");

    const std::pair<Passaggio, const char*> passaggi[] = {{Passaggio::CtrlTab, "Ctrl+Tab, Ctrl+Shift+Tab"},
                                                          {Passaggio::CtrlPagina, "Ctrl+PgDown, Ctrl+PgUp"},
                                                          {Passaggio::Frecce, "arrows on the tab bar"},
                                                          {Passaggio::Rotella, "wheel on the tab bar"}};
    for (auto [passaggio, nome] : passaggi) {
        // Ctrl+PgDown and Ctrl+PgUp move to no tab at all.
        const bool muove = passaggio != Passaggio::CtrlPagina;
        QTest::addRow("%s, no questionnaire", nome)
            << passaggio << false << (muove ? QList<int>{0, 1, 2} : QList<int>{0});
        QTest::addRow("%s, questionnaire on two pages", nome)
            << passaggio << true << (muove ? QList<int>{0, 1, 2, 4, 5} : QList<int>{0});
    }
}

// From the form as it opens, every way from tab to tab reaches the tabs shown and none of
// those switched off (the priorities, the questionnaire pages it does not use, the long
// texts, the iter and tools grids).
void TestAperturaCorsi::schedeSpenteIrraggiungibili()
{
    QFETCH(Passaggio, passaggio);
    QFETCH(bool, questionario);
    QFETCH(QList<int>, raggiunte);
    suUnCorso(questionario, [&](Corsi& f) {
        QSet<int> viste{schede(f)->currentIndex()};
        for (bool avanti : {true, false})
            for (int i = 0; i < 2 * schede(f)->count(); ++i) {
                passa(f, passaggio, avanti);
                viste << schede(f)->currentIndex();
            }
        QList<int> ordinate = viste.values();
        std::sort(ordinate.begin(), ordinate.end());
        QCOMPARE(ordinate, raggiunte);
    });
}

void TestAperturaCorsi::ctrlTabDaOgniControllo_data()
{
    QTest::addColumn<bool>("questionario");
    QTest::addColumn<QList<int>>("mostrate");
    QTest::newRow("no questionnaire") << false << QList<int>{0, 1, 2};
    QTest::newRow("questionnaire on two pages") << true << QList<int>{0, 1, 2, 4, 5};
}

// Whichever control of a shown page has the focus, Ctrl+Tab and Ctrl+Shift+Tab go round
// the shown tabs in their order, the focus staying where each tab's coming forward puts
// it: a drop-down list (the area, the target groups, ...) holds no one on its page.
void TestAperturaCorsi::ctrlTabDaOgniControllo()
{
    QFETCH(bool, questionario);
    QFETCH(QList<int>, mostrate);
    suUnCorso(questionario, [&](Corsi& f) {
        for (qsizetype da = 0; da < mostrate.size(); ++da) {
            portaAvanti(f, mostrate.at(da));
            for (QWidget* controllo : controlliConFuoco(*schede(f)->currentWidget()))
                for (bool avanti : {true, false}) {
                    portaAvanti(f, mostrate.at(da));
                    controllo->setFocus();
                    QList<int> tappe{schede(f)->currentIndex()};
                    for (qsizetype i = 0; i < mostrate.size(); ++i) {
                        passa(f, Passaggio::CtrlTab, avanti);
                        tappe << schede(f)->currentIndex();
                    }
                    const QList<int> atteso = giro(mostrate, da, avanti);
                    QVERIFY2(tappe == atteso, qPrintable(QString("from %1 %2: %3, not %4")
                                                             .arg(controllo->objectName(), avanti ? "forward" : "back",
                                                                  elenco(tappe), elenco(atteso))));
                }
        }
    });
}

// However the form is closed, the course list does not stay open and filtered on the seat.
void TestAperturaCorsi::chiusuraDaCodiceChiudeIlCursore()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    QVERIFY(DE().rs("QryCorsi").aperto());

    f->done(QDialog::Accepted);

    QVERIFY(!DE().rs("QryCorsi").aperto());
    QVERIFY(DE().rs("QryCorsi").Filter().isEmpty());
}

// A printed application's form writes nothing: "Esci" after a change leaves at once.
void TestAperturaCorsi::domandaStampataEsceSenzaScrivere()
{
    FixtureCorsi fx;
    fx.inserisciCorso("0001");
    Stato::DomandaStampataCorrente = true;
    DialoghiScriptati::accoda(vbOK);
    const QVariantMap prima = fx.riga("0001");

    fx.dalMenu("7", [&](Corsi& f) {
        box(f, "txtDenCorso")->setText("CAMBIATO SENZA POTERLO SALVARE");
        pulsante(f, "cmdEsci")->click();
        QVERIFY(!f.isVisible());
    });

    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), QStringList{Stampata});
    QCOMPARE(fx.riga("0001"), prima);
}

QTEST_MAIN(TestAperturaCorsi)
#include "tst_aperturacorsi.moc"
