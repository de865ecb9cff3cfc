// The boxes whose address becomes the sender's in the transmission file (the e-mail
// prompt, the operators' download confirmation, the upload window) keep out what would
// break its record: "#", a line break, a character Windows-1252 cannot hold.
#include "Ambiente.h"
#include "Controlli.h"
#include "FinestreMostrate.h"
#include "MsgBox.h"
#include "frmConferma.h"
#include "frmInet.h"
#include "frmMailAggInst.h"

#include <QClipboard>
#include <QtTest>

#include <functional>
#include <memory>

using DialoghiScriptati::Finestra;

namespace {

using Apri = std::function<std::unique_ptr<QDialog>()>;

const Finestra Cancelletto{"MsgBox", "Non è possibile inserire il carattere #.", "Verifica cancelletto",
                           vbInformation};

} // namespace

Q_DECLARE_METATYPE(Apri)

class TestIndirizzoMittente : public QObject {
    Q_OBJECT
private slots:
    void incollato_data();
    void incollato();
};

void TestIndirizzoMittente::incollato_data()
{
    QTest::addColumn<Apri>("apri");
    QTest::addColumn<QString>("casella");
    QTest::newRow("richiesta dell'indirizzo")
        << Apri([] { return std::make_unique<frmMailAggInst>(); }) << "txtEMail";
    QTest::newRow("conferma degli operatori scaricati")
        << Apri([] { return std::make_unique<frmConferma>(QStringList{}); }) << "txtEMail";
    QTest::newRow("invio della domanda") << Apri([] { return std::make_unique<frmInet>(); }) << "txFrom";
}

// Pasted over the address the box shows: one box, for the first character refused; the
// line break left as a blank, which the address check then refuses.
void TestIndirizzoMittente::incollato()
{
    QFETCH(Apri, apri);
    QFETCH(QString, casella);
    Ambiente a;
    const std::unique_ptr<QDialog> finestra = apri();
    finestra->show();
    QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
    QLineEdit* indirizzo = ::casella(*finestra, casella);
    indirizzo->setFocus();
    QApplication::processEvents();
    indirizzo->selectAll();
    QGuiApplication::clipboard()->setText("ma#rio\r\n\u0151@example.it");

    QCOMPARE(scatoleDi({Cancelletto}, [&] { QTest::keyClick(indirizzo, Qt::Key_V, Qt::ControlModifier); }),
             descrivi({Cancelletto}));
    QCOMPARE(indirizzo->text(), "mario @example.it");
}

QTEST_MAIN(TestIndirizzoMittente)
#include "tst_indirizzomittente.moc"
