// The print tests: the advice window and its empty-template print, which goes on after a
// page's error and also makes every later PDF step start deleting at page file 1.
#include "Ambiente.h"
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "DomandaDiProva.h"
#include "FileDiProva.h"
#include "LetturaPDF.h"
#include "MsgBox.h"
#include "PassiPagina.h"
#include "StampaInCorso.h"
#include "Stato.h"
#include "clsCreaPDF.h"
#include "frmNOTEstampa.h"

#include <QLabel>
#include <QtTest>

class TestFrmNOTEstampa : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void testi();
    void provaSenzaDomanda();
    void modelloMancante();
    void esci();

private:
    std::unique_ptr<Ambiente> amb_;
};

void TestFrmNOTEstampa::init()
{
    amb_ = std::make_unique<Ambiente>();
    preparaDomanda(*amb_);
}

void TestFrmNOTEstampa::cleanup()
{
    amb_.reset();
}

void TestFrmNOTEstampa::testi()
{
    frmNOTEstampa f;
    QCOMPARE(f.windowTitle(), "Prova stampa modelli");
    QCOMPARE(controllo<QLabel>(f, "Label6")->text(), "C:\\ ProgrammiKalvor \\ QZ29TLRDOS");
    QCOMPARE(controllo<QLabel>(f, "Label8")->text(),
             "C:\\Users\\ NomeUtente\\AppData\\Local\\ VirtualStore\\Program Files (x86)\\QZ29TLRDOS");
    QCOMPARE(controllo<QLabel>(f, "Label3")->text(),
             "Al fine di prevenire eventuali ANOMALIE e consentire la presentazione del documento cartaceo entro i "
             "termini previsti, si invita ad effettuare la 'PROVA DI STAMPA'");
    QCOMPARE(pulsante(f, "cmdProvaStampa")->text(), "PROVA DI STAMPA");
}

// With no current application: four pages of the empty templates under number 0, headed
// "PROVA-VUOTA"; pressed twice, the whole test twice under the same name. The page file 0
// of the program folder is no longer deleted.
void TestFrmNOTEstampa::provaSenzaDomanda()
{
    Stato::NumDomaCorrente = 0;
    scriviFile(FilePagina(0), "zero");
    const QString pdf = amb_->percorso("QZ41VMK-Prova Modelli Vuoti-0.pdf");
    const DialoghiScriptati::Finestra fatto{"MsgBox", "E' stato creato il file " + pdf + ".",
                                            "Compilazione File di stampa", vbInformation};
    frmNOTEstampa f;
    f.show();
    for (int volta = 1; volta <= 2; ++volta) {
        DialoghiScriptati::accoda(vbOK);
        pulsante(f, "cmdProvaStampa")->click();
        QCOMPARE(DialoghiScriptati::mostrate(), QList<DialoghiScriptati::Finestra>(volta, fatto));
    }
    QVERIFY(f.isVisible());
    QCOMPARE(Stato::PrimaPaginaTmp, 1);
    QCOMPARE(pagineDi(pdf), 4);
    const QStringList titoli{"Lettera di trasmissione della domanda", "Sezione 2 - Dichiarazioni del soggetto attuatore",
                             "Allegati alla domanda", "Sezione 1 - Soggetto attuatore"};
    for (int p = 1; p <= 4; ++p) {
        const QStringList righe = righePagina(pdf, p);
        QCOMPARE(righe.value(0), "Corvalde ZELTARO 2018 - Domanda n. 0 - PROVA-VUOTA");
        QCOMPARE(righe.value(2), titoli[p - 1]);
        QCOMPARE(righe.last(), QString::number(p));
    }
    QVERIFY(QFile::exists(FilePagina(0)));
}

// A template missing: the test shows that page's one box and ends there: no later page,
// no PDF, the page file of page 1 gone, the advice window still open.
void TestFrmNOTEstampa::modelloMancante()
{
    const QString modello = FileModello(PaginaStampa::Sezione02Vuota);
    QVERIFY(QFile::remove(modello));
    QStringList scritte;
    DialoghiScriptati::accoda(vbOK, [&] { scritte = fileDiPagina(amb_->cartella()); });
    frmNOTEstampa f;
    f.show();
    pulsante(f, "cmdProvaStampa")->click();

    const DialoghiScriptati::Finestra errore{"MsgBox", "53\r\nModello di stampa non trovato: " + modello,
                                             "Errore in fase di stampa", vbCritical};
    QCOMPARE(DialoghiScriptati::mostrate(), QList<DialoghiScriptati::Finestra>{errore});
    QCOMPARE(scritte, QStringList{"Pagina1.tmp"});
    QCOMPARE(fileDiPagina(amb_->cartella()), QStringList());
    QVERIFY(!QFile::exists(FileProvaPDF()));
    QVERIFY(f.isVisible());
}

void TestFrmNOTEstampa::esci()
{
    frmNOTEstampa f;
    f.show();
    pulsante(f, "cmdEsci")->click();
    QVERIFY(!f.isVisible());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(contenutoCartella(amb_->cartella()).filter(".pdf").isEmpty());
}

QTEST_MAIN(TestFrmNOTEstampa)
#include "tst_frmnotestampa.moc"
