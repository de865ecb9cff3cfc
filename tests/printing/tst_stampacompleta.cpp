// Whole prints of a small complete application, read back from their PDFs: the draft of
// the application with its section and course pages, the empty-template test and the
// page-numbering test, each page against its golden text and numbered in its footer.
#include "Ambiente.h"
#include "DialoghiScriptati.h"
#include "DomandaCompleta.h"
#include "LetturaPDF.h"
#include "MsgBox.h"
#include "StampaInCorso.h"
#include "Stato.h"
#include "TestiAttesi.h"
#include "ViewStam.h"

#include <QtTest>

class TestStampaCompleta : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stampe_data();
    void stampe();

private:
    std::unique_ptr<Ambiente> amb_;
};

void TestStampaCompleta::init()
{
    amb_ = std::make_unique<Ambiente>();
    preparaDomandaCompleta(*amb_);
}

void TestStampaCompleta::cleanup()
{
    amb_.reset();
}

void TestStampaCompleta::stampe_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("prova");
    QTest::addColumn<QStringList>("pagine");
    QTest::newRow("bozza") << "BOZZA" << false
                           << QStringList{"frontespizio",          "sezione02",           "allegati",
                                          "soggettoproponente",    "pianoformativo",      "daticorso_1_0001",
                                          "preventivocorso_1_0001", "daticorso_1_0002",   "preventivocorso_1_0002",
                                          "daticorso_2_0001",      "preventivocorso_2_0001"};
    QTest::newRow("modelli vuoti") << "PROVA-VUOTA" << true
                                   << QStringList{"frontespiziovuoto", "sezione02vuota", "allegativuoto",
                                                  "soggettoproponentevuoto"};
    QTest::newRow("numerazione") << "PROVA NUM PAG" << false << QStringList(5, "paginamodello");
}

// Every page in its order, numbered from 1 in its footer, as its golden text reads.
void TestStampaCompleta::stampe()
{
    QFETCH(QString, tipo);
    QFETCH(bool, prova);
    QFETCH(QStringList, pagine);
    Stato::TipoStampaCorrente = tipo;
    DialoghiScriptati::accoda(vbOK);
    QVERIFY(MostraViewStam());
    const QString pdf = prova ? FileProvaPDF() : FileDomandaPDF();
    QCOMPARE(pagineDi(pdf), pagine.size());
    for (int p = 1; p <= pagine.size(); ++p) {
        QStringList righe = righePagina(pdf, p, true);
        QCOMPARE(righe.takeLast(), QString::number(p));
        QCOMPARE(righe, testoAtteso(pagine[p - 1]));
    }
}

QTEST_MAIN(TestStampaCompleta)
#include "tst_stampacompleta.moc"
