// The windows the program's entry lends to the libraries that cannot name them: the
// transmission asks the user's address with the registration's e-mail window; the
// help-desk command reports a window library that is not beside the program.
#include "Ambiente.h"
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "FinestraModale.h"
#include "FinestreMenu.h"
#include "FinestreProgramma.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Stato.h"
#include "frmMailAggInst.h"

#include <QToolButton>
#include <QtTest>

class TestFinestreProgramma : public QObject {
    Q_OBJECT
private slots:
    void emailDellaTrasmissione();
    void assistenzaSenzaLaSuaLibreria();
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

// The tests' folder holds no window library: the box names the one file the program
// looks for, beside the program.
void TestFinestreProgramma::assistenzaSenzaLaSuaLibreria()
{
    Ambiente a;
    RegistraFinestreProgramma();
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(ApriFinestraMenu(PulsanteMenu::cmdMailHelp));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const DialoghiScriptati::Finestra errore = DialoghiScriptati::mostrate().first();
    QCOMPARE(errore.titolo, QStringLiteral("Errore durante l'invio della posta"));
    QCOMPARE(errore.stile, vbCritical);
    QCOMPARE(errore.testo, "Errore 48\r\nErrore durante il caricamento della DLL (" +
                               QCoreApplication::applicationDirPath() + "/libassistenza.so)");
}

QTEST_MAIN(TestFinestreProgramma)
#include "tst_finestreprogramma.moc"
