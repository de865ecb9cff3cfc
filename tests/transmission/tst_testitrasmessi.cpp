// What the transmission file sends, the check before a print tests: every column of an
// application or a course that the file's writer refuses for a "#" is refused by the
// check too, naming its field, and every text the check tests is one the writer sends.
// A text of the lists that no window lets the user edit is refused by neither: the file
// carries a blank in place of its "#".
#include "Ambiente.h"
#include "ControlloDomanda.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaDaTrasmettere.h"
#include "ErroreVB.h"
#include "MsgBox.h"
#include "Stato.h"
#include "TestiTrasmessi.h"
#include "mdCreaFileTrasm.h"

#include <QtTest>
#include <optional>

namespace {

// The application to transmit, completed so that it passes every test of the check.
void domandaCompleta()
{
    InserisciDomandaCompletaDaTrasmettere();
    Stato::EmailMittente = QStringLiteral("mittente@example.it");
}

// Stores a "#" in the column of every row: appended, or in place of the last character
// where the column's length is fixed. False when the column takes neither.
bool conCancelletto(const QString& tabella, const QString& colonna)
{
    const QString accodato = "COALESCE(" + colonna + ", '') || '#'";
    const QString alPostoDellUltimo = "substr(" + colonna + ", 1, length(" + colonna + ") - 1) || '#'";
    for (const QString& valore : {accodato, alPostoDellUltimo}) {
        try {
            CorsiDB().Execute("UPDATE " + tabella + " SET " + colonna + " = " + valore);
            return true;
        } catch (const ErroreVB&) {
        }
    }
    return false;
}

// The box of a step, if any, answered OK.
QList<DialoghiScriptati::Finestra> scatoleDi(const std::function<void()>& passo)
{
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbOK);
    passo();
    return DialoghiScriptati::mostrate();
}

// The column's entry in the lists of the texts sent: a course's for CorsiProp, the
// application row's for Domande.
std::optional<TestoTrasmesso> nelleListe(const QString& tabella, const QString& colonna)
{
    std::vector<const TestiRecord*> records = TestiDellaDomanda();
    records.push_back(&TestiCorso());
    for (const TestiRecord* record : records)
        for (const TestoTrasmesso& t : record->testi)
            if (t.colonna == colonna && (tabella == u"CorsiProp") == (record == &TestiCorso()))
                return t;
    return std::nullopt;
}

} // namespace

class TestTestiTrasmessi : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        a_ = std::make_unique<Ambiente>();
        a_->apriDB();
        domandaCompleta();
    }
    void cleanup() { a_.reset(); }

    void completaSiTrasmette();
    void ogniColonna_data();
    void ogniColonna();

private:
    std::unique_ptr<Ambiente> a_;
};

// The fixture itself passes the check and makes its file.
void TestTestiTrasmessi::completaSiTrasmette()
{
    QVERIFY(scatoleDi([] { QVERIFY(Completezza::ControllaDomanda()); }).isEmpty());
    QVERIFY(scatoleDi([] { QVERIFY(CreaFile(NumeroDomandaDaTrasmettere)); }).isEmpty());
}

void TestTestiTrasmessi::ogniColonna_data()
{
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<QString>("colonna");
    Ambiente schema;
    schema.apriDB();
    for (const QString tabella : {"Domande", "CorsiProp"})
        for (const QVariantList& c : CorsiDB().Seleziona("PRAGMA table_info('" + tabella + "')").righe)
            QTest::newRow(qPrintable(tabella + '.' + c.at(1).toString())) << tabella << c.at(1).toString();
}

// A column the writer refuses for its "#" is one the check refuses; when the check gets
// to its texts, it names that field. A text that no window edits is written with a blank
// for its "#", and no message of the check names it.
void TestTestiTrasmessi::ogniColonna()
{
    QFETCH(QString, tabella);
    QFETCH(QString, colonna);
    if (!conCancelletto(tabella, colonna))
        return; // a key or a column whose rule takes no "#"
    const QList<DialoghiScriptati::Finestra> scrittura = scatoleDi([] { CreaFile(NumeroDomandaDaTrasmettere); });
    const bool inviata = std::any_of(scrittura.begin(), scrittura.end(), [&](const DialoghiScriptati::Finestra& f) {
        return f.testo.contains("Il campo " + colonna + " contiene il carattere \"#\"");
    });
    const std::optional<TestoTrasmesso> testo = nelleListe(tabella, colonna);
    QCOMPARE(testo.has_value() && testo->modificabile(), inviata);
    bool passata = true;
    const QList<DialoghiScriptati::Finestra> controllo =
        scatoleDi([&passata] { passata = Completezza::ControllaDomanda(); });
    if (testo && !testo->modificabile()) {
        QVERIFY(scrittura.isEmpty());
        const QString memorizzato = CorsiDB().Scalare("SELECT " + colonna + " FROM " + tabella).toString();
        // The operator type's field begins with the group.
        QVERIFY(Stato::ByteTrasmissione.contains((QString(memorizzato).replace('#', ' ') + "#,#").toLatin1()));
        for (const DialoghiScriptati::Finestra& f : controllo)
            QVERIFY2(!f.testo.contains(" il campo " + testo->nome + " contiene"), qPrintable(f.testo));
        return;
    }
    if (!inviata)
        return;
    QVERIFY(!passata);
    QCOMPARE(controllo.size(), 1);
    QCOMPARE(controllo.first().titolo, QStringLiteral("Stampa non disponibile"));
    if (controllo.first().testo.contains(" il campo "))
        QVERIFY2(controllo.first().testo.startsWith(testo->dove)
                     && controllo.first().testo.contains(" il campo " + testo->nome + " contiene il carattere \"#\""),
                 qPrintable(controllo.first().testo));
}

QTEST_MAIN(TestTestiTrasmessi)
#include "tst_testitrasmessi.moc"
