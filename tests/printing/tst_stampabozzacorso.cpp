// The course form's draft print of one course, through the hook the course editor calls:
// refused by the validation, printed, cancelled, and in an application printed in final
// form.
#include "AggancioStampaCorso.h"
#include "Ambiente.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaDiProva.h"
#include "MsgBox.h"
#include "PausaStampa.h"
#include "StampaCorsoDelForm.h"
#include "StampaInCorso.h"
#include "Stato.h"

#include <QApplication>
#include <QtTest>

namespace {

using DialoghiScriptati::Finestra;

const Finestra Effettuata{"MsgBox", "Stampa Bozza del Corso effettuata.", "Stampa Corso", vbInformation};

// The course form's side: what it was asked to do.
struct FormDiProva {
    bool valido = true;
    bool memorizzato = true;
    QStringList chiamate;
    QString mostrato; // the course AggControl found current

    CorsoDaStampare corso()
    {
        return {[this] {
                    chiamate << "VerifCorso";
                    return valido;
                },
                [this] {
                    chiamate << "AggQuery";
                    return memorizzato;
                },
                [this] {
                    chiamate << "AggControl";
                    mostrato = DE().rs("QryCorsi").Value("Corso").toString();
                },
                [] { return QStringLiteral("0002"); }, "NumDoma, SedeInteressata, Corso"};
    }
};

QVariantList rigaCorso()
{
    Recordset rs;
    rs.setActiveConnection(&CorsiDB());
    rs.Open("SELECT * FROM CorsiProp WHERE Corso = '0002'");
    QVariantList valori;
    for (int i = 0; i < rs.FieldCount(); ++i)
        valori << rs.Value(i);
    rs.Close();
    return valori;
}

} // namespace

class TestStampaBozzaCorso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rifiutata_data();
    void rifiutata();
    void stampata();
    void annullata();
    void domandaStampataInDefinitivo();

private:
    std::unique_ptr<Ambiente> amb_;
    FormDiProva form_;
};

void TestStampaBozzaCorso::initTestCase()
{
    RegistraStampaBozzaCorso(StampaBozzaDelCorso);
}

// The course form shows course 0002 of seat 1, the list on its row.
void TestStampaBozzaCorso::init()
{
    amb_ = std::make_unique<Ambiente>();
    preparaDomanda(*amb_);
    inserisciSede(*amb_, 1);
    for (const char* c : {"0001", "0002", "0003"})
        inserisciCorso(*amb_, 1, c);
    Stato::TLRSelezionato = "0001";
    Stato::ComponenteSelezionato = "1";
    Stato::CorsoCorrente = "0002";
    Recordset& corsi = DE().rs("QryCorsi");
    corsi.setFilter("NumDoma = ? AND SedeInteressata = ?", {NumeroDomandaProva, 1});
    corsi.setSort("Corso DESC");
    corsi.Open();
    corsi.MoveNext();
    form_ = FormDiProva();
}

void TestStampaBozzaCorso::cleanup()
{
    SostituisciPausaStampa({});
    amb_.reset();
}

void TestStampaBozzaCorso::rifiutata_data()
{
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QStringList>("chiamate");
    QTest::newRow("by the validation") << false << QStringList{"VerifCorso"};
    QTest::newRow("nothing stored") << true << QStringList{"VerifCorso", "AggQuery"};
}

// Nothing printed, nothing said, and the form is left as the refusal left it.
void TestStampaBozzaCorso::rifiutata()
{
    QFETCH(bool, valido);
    QFETCH(QStringList, chiamate);
    form_.valido = valido;
    form_.memorizzato = false;
    StampaBozzaCorsoForm(form_.corso());
    QCOMPARE(form_.chiamate, chiamate);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(!QFile::exists(FileCorsoPDF()));
}

void TestStampaBozzaCorso::stampata()
{
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    StampaBozzaCorsoForm(form_.corso());
    QCOMPARE(form_.chiamate, (QStringList{"VerifCorso", "AggQuery", "AggControl"}));
    QVERIFY(QFile::exists(FileCorsoPDF()));
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    QCOMPARE(mostrate[0].titolo, "stampa in PDF");
    QCOMPARE(mostrate[1], Effettuata);
    QCOMPARE(form_.mostrato, "0002");
    const Recordset& corsi = DE().rs("QryCorsi");
    QCOMPARE(corsi.Sort(), "NumDoma, SedeInteressata, Corso");
    QCOMPARE(corsi.AbsolutePosition(), 2);
}

// Cancelled: the course is shown again, with no word of a print done.
void TestStampaBozzaCorso::annullata()
{
    Stato::PausaStampa = 1;
    SostituisciPausaStampa([](qint64) {
        QMetaObject::invokeMethod(pulsante(*QApplication::activeModalWidget(), "cmAnnStamp"), "click",
                                  Qt::QueuedConnection);
    });
    StampaBozzaCorsoForm(form_.corso());
    QCOMPARE(form_.chiamate, (QStringList{"VerifCorso", "AggQuery", "AggControl"}));
    QCOMPARE(form_.mostrato, "0002");
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(!QFile::exists(FileCorsoPDF()));
}

// Printed in final form: the course is neither validated nor stored, and its row stays.
void TestStampaBozzaCorso::domandaStampataInDefinitivo()
{
    Stato::DomandaStampataCorrente = true;
    const QVariantList prima = rigaCorso();
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    StampaBozzaCorsoForm(form_.corso());
    QCOMPARE(form_.chiamate, QStringList{"AggControl"});
    QCOMPARE(rigaCorso(), prima);
    QVERIFY(QFile::exists(FileCorsoPDF()));
    QCOMPARE(DialoghiScriptati::ultima(), Effettuata);
}

QTEST_MAIN(TestStampaBozzaCorso)
#include "tst_stampabozzacorso.moc"
