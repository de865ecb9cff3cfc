// The plan selector: a plan is accepted only when its sheet is filled in, neither
// option chosen tests the second plan, and a refusal or Annulla leaves no plan.
#include "FinestraAttiva.h"
#include "MsgBox.h"
#include "PianoAreaProva.h"
#include "SchedaTLR.h"
#include "selezionaTLR.h"

#include <QApplication>
#include <QtTest>

using DialoghiScriptati::Finestra;
using namespace PianoAreaProva;

class TestSelezionaTLR : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void selezionePiano_data();
    void selezionePiano();

private:
    std::unique_ptr<Ambiente> a_;
};

void TestSelezionaTLR::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
}

// Drops the environment after each row, before init builds the next one, so sheets inserted for
// one row never reach another.
void TestSelezionaTLR::cleanup()
{
    a_.reset();
}

// `aree` holds one number per sheet, first plan then second: an empty list means no sheets at all,
// and 0 a sheet that does not count as filled in. Thus {2, 0} gets 0002 refused, while {1, 0} lets
// 0001 through.
void TestSelezionaTLR::selezionePiano_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<QVariantList>("aree");
    QTest::addColumn<QString>("rifiutato");
    QTest::addColumn<QString>("scelto");
    QTest::newRow("nessuna scheda: 0001 rifiutato") << "Opt0001" << QVariantList() << "0001" << "";
    QTest::newRow("scheda non salvata: 0002 rifiutato") << "Opt0002" << QVariantList{2, 0} << "0002" << "";
    // Both sheets are filled in here, so the result 0002 comes from the missing choice and not
    // from 0001 being unusable.
    QTest::newRow("nessuna opzione: si prova 0002") << "" << QVariantList{1, 2} << "" << "0002";
    QTest::newRow("0002 senza 0001") << "Opt0002" << QVariantList{0, 3} << "" << "0002";
    QTest::newRow("0001 compilato") << "Opt0001" << QVariantList{1, 0} << "" << "0001";
}

// A refusal leaves TLRCorrente "" and TLRSelezionato untouched; an accepted plan sets
// both and closes.
void TestSelezionaTLR::selezionePiano()
{
    QFETCH(QString, opzione);
    QFETCH(QVariantList, aree);
    QFETCH(QString, rifiutato);
    QFETCH(QString, scelto);
    for (qsizetype i = 0; i < aree.size(); ++i)
        inserisciScheda(i == 0 ? PrimoPiano : SecondoPiano, aree.at(i).toInt());
    // Both globals start with a value, so an emptied TLRCorrente and an untouched "PRIMA" can each
    // be told from a variable that was never set.
    Stato::TLRCorrente = "0001";
    Stato::TLRSelezionato = "PRIMA";
    auto f = mostra<selezionaTLR>();
    QCOMPARE(QApplication::focusWidget(), controllo<QWidget>(*f, "cmdConfer"));
    // The fetched string hides the helper of the same name; the leading :: reaches the function.
    if (!opzione.isEmpty())
        ::opzione(*f, opzione)->setChecked(true);
    if (!rifiutato.isEmpty())
        DialoghiScriptati::accoda(vbOK);
    pulsante(*f, "cmdConfer")->click();
    QCOMPARE(Stato::TLRCorrente, scelto);
    QCOMPARE(Stato::TLRSelezionato, scelto.isEmpty() ? QStringLiteral("PRIMA") : scelto);
    QCOMPARE(f->isVisible(), scelto.isEmpty());
    if (!rifiutato.isEmpty())
        QCOMPARE(DialoghiScriptati::mostrate(),
                 (QList<Finestra>{{"MsgBox",
                                   "Il TLR " + rifiutato
                                       + " non è stato compilato in modo completo, non è possibile selezionarlo",
                                   "TLR incompleto.", vbInformation}}));
    if (!scelto.isEmpty())
        return;
    // Only refused rows get here, with the window still open. The refusal has already emptied
    // TLRCorrente, so it is filled again; otherwise the check after Annulla would pass even if the
    // button did nothing.
    Stato::TLRCorrente = "0001";
    pulsante(*f, "cmdAnnul")->click();
    QCOMPARE(Stato::TLRCorrente, QString());
    QVERIFY(!f->isVisible());
}

QTEST_MAIN(TestSelezionaTLR)
#include "tst_selezionatlr.moc"
