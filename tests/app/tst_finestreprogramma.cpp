// The windows the program's entry lends to the libraries that cannot name them: the
// transmission asks the user's address with the registration's e-mail window.
#include "Ambiente.h"
#include "Controlli.h"
#include "FinestraModale.h"
#include "FinestreMenu.h"
#include "FinestreProgramma.h"
#include "Programma.h"
#include "Stato.h"
#include "frmMailAggInst.h"

#include <QToolButton>
#include <QtTest>

class TestFinestreProgramma : public QObject {
    Q_OBJECT
private slots:
    void emailDellaTrasmissione();
};

void TestFinestreProgramma::emailDellaTrasmissione()
{
    Ambiente a;
    Stato::EmailValida = false;
    RegistraFinestreProgramma();
    QWidget padre;
    QWidget* sopra = nullptr;
    quandoAppare<frmMailAggInst>([&sopra](frmMailAggInst& f) {
        sopra = f.parentWidget();
        casella(f, "txtEMail")->setText("nuovo@esempio.it");
        controllo<QToolButton>(f, "imgConferma")->click();
    });
    ChiediIndirizzoEmail(&padre);
    QCOMPARE(sopra, &padre);
    QVERIFY(Stato::EmailValida);
    QCOMPARE(LeggiEmailUtente(), QStringLiteral("nuovo@esempio.it"));
}

QTEST_MAIN(TestFinestreProgramma)
#include "tst_finestreprogramma.moc"
