// The long-text window on the course form's three long texts: opened read-only from
// "Visualizza tutto il testo", editable by a click or a key in a box, with its title,
// line limit and the text and caret that come back; "#" refused, the case kept, and a
// text longer than the limit shown whole.
#include "DialoghiScriptati.h"
#include "FinestraModale.h"
#include "FinestreMostrate.h"
#include "FixtureCorsi.h"
#include "MsgBox.h"
#include "Stato.h"
#include "Testo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

QPlainTextEdit* testo(QObject& f, const char* nome)
{
    return c<QPlainTextEdit>(f, nome);
}

int cursore(QPlainTextEdit* t)
{
    return t->textCursor().position();
}

void mettiCursore(QPlainTextEdit* t, int posizione)
{
    QTextCursor c = t->textCursor();
    c.setPosition(posizione);
    t->setTextCursor(c);
}

void clicSu(QPlainTextEdit* t)
{
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent evento(tipo, QPointF(2, 2), t->viewport()->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                           tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t->viewport(), &evento);
    }
}

// What the window showed when it appeared.
struct Finestra {
    bool vista = false;
    QString titolo;
    QString righe;
    QString testo;
    int cursore = -1;
    bool nonModificabile = false;
    bool conferma = false;
    QString annulla;
    bool solaLettura = false;
};

// Runs `apri`, records the window, then `azione` in it (typing, a button).
Finestra nellaFinestra(const std::function<void()>& apri, const std::function<void(Testo&)>& azione)
{
    Finestra vista;
    quandoAppare<Testo>([&](Testo& w) {
        QPlainTextEdit* t = testo(w, "txtTesto");
        vista = {true,
                 etichetta(w, "lblTesto")->text(),
                 etichetta(w, "lblMaxRighe")->text(),
                 t->toPlainText(),
                 cursore(t),
                 etichetta(w, "lblNonModif")->isVisible(),
                 pulsante(w, "cmdConfTesto")->isEnabled(),
                 pulsante(w, "cmAnnTesto")->text(),
                 t->isReadOnly()};
        azione(w);
        if (w.isVisible()) {
            w.reject();
            QFAIL("the window is still open");
        }
    });
    apri();
    // The caller's checks fail on a window never seen.
    [[maybe_unused]] const bool vista_ = QTest::qWaitFor([&vista] { return vista.vista; });
    return vista;
}

// The form on one course, active, with the long texts' page brought forward.
std::unique_ptr<Corsi> moduloConUnCorso(FixtureCorsi& fx)
{
    fx.inserisciCorso("0001");
    auto f = fx.apri();
    rendiAttivo(*f);
    portaAvanti(*f, SchedaTesti);
    return f;
}

} // namespace

class TestTestoLungo : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void solaLettura();
    void modificabile_data();
    void modificabile();
    void limiti_data();
    void limiti();
    void cancellettoRifiutatoMinuscoleTenute();
    void testoPiuLungoDelLimite();
};

void TestTestoLungo::cleanup()
{
    Stato::DomandaStampataCorrente = false;
    DialoghiScriptati::pulisci();
}

void TestTestoLungo::solaLettura()
{
    FixtureCorsi fx;
    Stato::DomandaStampataCorrente = true;
    DialoghiScriptati::accoda(vbOK);  // the read-only notice
    auto f = moduloConUnCorso(fx);
    QPlainTextEdit* contenuti = testo(*f, "txtConAzi");
    contenuti->setPlainText("CONTENUTO DEL CORSO");
    mettiCursore(contenuti, 5);

    const Finestra w = nellaFinestra([&] { pulsante(*f, "cmdViewA")->click(); },
                                     [](Testo& t) { pulsante(t, "cmAnnTesto")->click(); });

    QCOMPARE(w.titolo, QString("CONTENUTI."));
    QCOMPARE(w.testo, QString("CONTENUTO DEL CORSO"));
    QCOMPARE(w.cursore, 5);
    QVERIFY(w.nonModificabile);
    QVERIFY(!w.conferma);
    QCOMPARE(w.annulla, QString("Esci"));
    QVERIFY(w.solaLettura);
    QCOMPARE(contenuti->toPlainText(), QString("CONTENUTO DEL CORSO"));
    QCOMPARE(cursore(contenuti), 5);
}

void TestTestoLungo::modificabile_data()
{
    QTest::addColumn<QString>("pulsanteFinestra");
    QTest::addColumn<QString>("testoDopo");
    QTest::addColumn<int>("cursoreDopo");

    QTest::newRow("Conferma") << "cmdConfTesto" << "UNO DUE TREXabc QUATTRO" << 0;
    QTest::newRow("Annulla") << "cmAnnTesto" << "UNO DUE TREX QUATTRO" << 12;
}

// The key typed in the box lands there and opens the window on the whole text, where
// typing goes on; writing the text back does not open the window again.
void TestTestoLungo::modificabile()
{
    QFETCH(QString, pulsanteFinestra);
    QFETCH(QString, testoDopo);
    QFETCH(int, cursoreDopo);
    FixtureCorsi fx;
    auto f = moduloConUnCorso(fx);
    QPlainTextEdit* contenuti = testo(*f, "txtConAzi");
    contenuti->setPlainText("UNO DUE TRE QUATTRO");
    mettiCursore(contenuti, 11);

    const Finestra w = nellaFinestra([&] { QTest::keyClick(contenuti, Qt::Key_X); }, [&](Testo& t) {
        QTest::keyClicks(testo(t, "txtTesto"), "abc");
        pulsante(t, qPrintable(pulsanteFinestra))->click();
    });
    bool riaperta = false;
    QTimer::singleShot(500, f.get(), [&riaperta] {
        if (auto* altra = qobject_cast<Testo*>(QApplication::activeModalWidget())) {
            riaperta = true;
            altra->reject();
        }
    });
    QTest::qWait(20);

    QCOMPARE(w.titolo, QString("CONTENUTI."));
    QCOMPARE(w.righe, QString("Numero massimo di righe: 10"));
    QCOMPARE(w.testo, QString("UNO DUE TREX QUATTRO"));
    QCOMPARE(w.cursore, 12);
    QVERIFY(!w.nonModificabile);
    QVERIFY(w.conferma);
    QCOMPARE(w.annulla, QString("Annulla"));
    QVERIFY(!w.solaLettura);
    QCOMPARE(contenuti->toPlainText(), testoDopo);
    QCOMPARE(cursore(contenuti), cursoreDopo);
    QVERIFY(!riaperta);
    QVERIFY(!Stato::TastoPremutoTesto);
}

void TestTestoLungo::limiti_data()
{
    QTest::addColumn<QString>("casella");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<int>("righe");

    QTest::newRow("motivation") << "txtMotivCorso" << "MOTIVAZIONE DEL CORSO." << 10;
    QTest::newRow("contents") << "txtConAzi" << "CONTENUTI." << 10;
    QTest::newRow("target groups") << "txtProfIn" << "DESTINATARI." << 6;
}

// A click on the box opens the window; typing stops at 70 characters a line.
void TestTestoLungo::limiti()
{
    QFETCH(QString, casella);
    QFETCH(QString, titolo);
    QFETCH(int, righe);
    FixtureCorsi fx;
    auto f = moduloConUnCorso(fx);
    QPlainTextEdit* box = testo(*f, qPrintable(casella));
    const int massimo = righe * 70;
    box->setPlainText(QString(massimo - 2, 'A'));

    QString scritto;
    const Finestra w = nellaFinestra([&] { clicSu(box); }, [&](Testo& t) {
        QTest::keyClicks(testo(t, "txtTesto"), "bcde");
        scritto = testo(t, "txtTesto")->toPlainText();
        pulsante(t, "cmdConfTesto")->click();
    });

    QCOMPARE(w.titolo, titolo);
    QCOMPARE(w.righe, "Numero massimo di righe: " + QString::number(righe));
    // The click put the caret at the start.
    QCOMPARE(scritto, "bc" + QString(massimo - 2, 'A'));
    QCOMPARE(box->toPlainText(), scritto);
}

void TestTestoLungo::cancellettoRifiutatoMinuscoleTenute()
{
    FixtureCorsi fx;
    auto f = moduloConUnCorso(fx);
    QPlainTextEdit* profilo = testo(*f, "txtProfIn");

    QString scritto;
    nellaFinestra([&] { clicSu(profilo); }, [&](Testo& t) {
        DialoghiScriptati::accoda(vbOK);
        QTest::keyClicks(testo(t, "txtTesto"), "a#b");
        scritto = testo(t, "txtTesto")->toPlainText();
        pulsante(t, "cmdConfTesto")->click();
    });

    QCOMPARE(scritto, QString("ab"));
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             QStringList({"MsgBox|Verifica cancelletto|Non è possibile inserire il carattere #.|64"}));
    QCOMPARE(profilo->toPlainText(), QString("ab"));
}

// Nothing can be added to a text longer than the limit until it is shorter.
void TestTestoLungo::testoPiuLungoDelLimite()
{
    FixtureCorsi fx;
    auto f = moduloConUnCorso(fx);
    QPlainTextEdit* motivazione = testo(*f, "txtMotivCorso");
    motivazione->setPlainText(QString(750, 'M'));

    QList<int> lunghezze;
    const Finestra w = nellaFinestra([&] { clicSu(motivazione); }, [&](Testo& t) {
        QPlainTextEdit* box = testo(t, "txtTesto");
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X);
        lunghezze << int(box->toPlainText().size());
        for (int i = 0; i < 51; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        lunghezze << int(box->toPlainText().size());
        QTest::keyClicks(box, "yz");
        lunghezze << int(box->toPlainText().size());
        QVERIFY(box->toPlainText().endsWith("My"));
        pulsante(t, "cmAnnTesto")->click();
    });

    QCOMPARE(w.testo.size(), 750);
    QCOMPARE(lunghezze, QList<int>({750, 699, 700}));
    QCOMPARE(motivazione->toPlainText(), QString(750, 'M'));
}

QTEST_MAIN(TestTestoLungo)
#include "tst_testolungo.moc"
