// The e-mail window with the keyboard alone: Enter in the box confirms, Tab reaches its
// two picture buttons and Enter presses the focused one; a refused address stays in the
// box to be corrected; the window without border or title bar that Escape closes.
#include "Ambiente.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Stato.h"
#include "TastoInvio.h"
#include "frmMailAggInst.h"

#include <QLineEdit>
#include <QtTest>

namespace {

const QString Salvato = QStringLiteral("vecchio@esempio.it");

} // namespace

class TestFrmMailAggInst : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InvioPremeIlPulsante(); }

    void init()
    {
        a_ = std::make_unique<Ambiente>();
        SalvaEmailUtente(Salvato);
        Stato::EmailValida = false;
    }

    void cleanup() { a_.reset(); }

    void soloTastiera_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<int>("tab");   // from the box: 1 Conferma, 2 Annulla
        QTest::addColumn<bool>("aperta");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("salvato");
        QTest::addColumn<QString>("nellaCasella");
        QTest::newRow("Invio nella casella: Conferma") << "nuovo@esempio.it" << 0 << false << true << "nuovo@esempio.it" << "";
        QTest::newRow("Invio nella casella, indirizzo rifiutato: resta da correggere")
            << "nuovo@esempio" << 0 << true << false << Salvato << "nuovo@esempio";
        QTest::newRow("Conferma") << "nuovo@esempio.it" << 1 << false << true << "nuovo@esempio.it" << "";
        QTest::newRow("Annulla") << "nuovo@esempio.it" << 2 << false << false << Salvato << "";
        QTest::newRow("Conferma, indirizzo rifiutato: resta da correggere")
            << "nuovo@esempio" << 1 << true << false << Salvato << "nuovo@esempio";
    }

    void soloTastiera()
    {
        QFETCH(QString, scritto);
        QFETCH(int, tab);
        QFETCH(bool, aperta);
        QFETCH(bool, valida);
        QFETCH(QString, salvato);
        QFETCH(QString, nellaCasella);
        frmMailAggInst f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto* casella = f.findChild<QLineEdit*>("txtEMail");
        QTRY_COMPARE(casella->selectedText(), Salvato);
        QTest::keyClicks(casella, scritto);
        for (int i = 0; i < tab; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (aperta)
            DialoghiScriptati::accoda(vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(f.isVisible(), aperta);
        QCOMPARE(Stato::EmailValida, valida);
        QCOMPARE(LeggiEmailUtente(), salvato);
        if (aperta) {
            QTRY_VERIFY(casella->hasFocus());
            QCOMPARE(casella->text(), nellaCasella);
        }
    }

    // Without a title bar, its buttons and Escape close it: Escape leaves without storing.
    void senzaBordoChiusaDaEsc()
    {
        frmMailAggInst f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.windowFlags().testFlag(Qt::FramelessWindowHint));
        QTest::keyClicks(QApplication::focusWidget(), "nuovo@esempio.it");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!Stato::EmailValida);
        QCOMPARE(LeggiEmailUtente(), Salvato);
    }

private:
    std::unique_ptr<Ambiente> a_;
};

QTEST_MAIN(TestFrmMailAggInst)
#include "tst_frmmailagginst.moc"
