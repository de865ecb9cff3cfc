// The seat picker of section 1.4: its lines in fixed columns, the seats of the
// application's province alone, the seat shown preselected, and what it hands back.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "ElencoSedi.h"
#include "FrmEleSedi.h"
#include "MsgBox.h"
#include "SediProva.h"

#include <QListWidget>
#include <QtTest>

using namespace SediProva;

namespace {

QListWidget* elenco(const QWidget& f)
{
    return controllo<QListWidget>(f, "lstSedi");
}

} // namespace

// QtTest runs init() and cleanup() around each data row, so a row may rename or add seats and the
// next one still starts from the three seats of prepara(), with the province back at 026.
class TestFrmEleSedi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void righe_data();
    void righe();
    void soloLaProvincia_data();
    void soloLaProvincia();
    void consegna_data();
    void consegna();

private:
    std::unique_ptr<Ambiente> a_;
};

void TestFrmEleSedi::init()
{
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
}

void TestFrmEleSedi::cleanup()
{
    a_.reset();
}

// The name column is 21 characters wide. A name of 20 is padded with one blank, while one of 21 is
// cut to its first 20 and closed with a dot, so "SEDE DI SAN ZENONE 12" ends as "ZENONE 1.".
void TestFrmEleSedi::righe_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("riga");
    QTest::newRow("3 caratteri") << "ABC" << "2     - ABC                   - SO - VIA VERDI 2";
    QTest::newRow("20 caratteri") << "SEDE DI SAN ZENONE 1" << "2     - SEDE DI SAN ZENONE 1  - SO - VIA VERDI 2";
    QTest::newRow("21 caratteri") << "SEDE DI SAN ZENONE 12" << "2     - SEDE DI SAN ZENONE 1. - SO - VIA VERDI 2";
}

void TestFrmEleSedi::righe()
{
    QFETCH(QString, nome);
    QFETCH(QString, riga);
    CorsiDB().Execute("UPDATE CorsiCompo SET Denominazione = ? WHERE Componente = 2", {nome});
    const ElencoSedi sedi = LeggiElencoSedi("2");
    // Seat 3 lies in province 028 and is left out, so seat 2 is both the last line and index 1,
    // counting from 0.
    QCOMPARE(sedi.righe.last(), riga);
    QCOMPARE(sedi.scelta, 1);
    // The padded line must yield the bare code again, without its blanks.
    QCOMPARE(CodiceSede(riga), QStringLiteral("2"));
}

void TestFrmEleSedi::soloLaProvincia_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("mostrata");
    QTest::addColumn<QStringList>("codici");
    QTest::addColumn<int>("scelta");
    QTest::newRow("Treviso, la sede mostrata c'è") << "026" << "2" << QStringList{"1", "2"} << 1;
    QTest::newRow("Treviso, la sede mostrata è fuori") << "026" << "3" << QStringList{"1", "2"} << -1;
    QTest::newRow("Padova") << "028" << "3" << QStringList{"3"} << 0;
    // "0" is not read as "all provinces": the list is expected empty, and with nothing to select
    // the current row is -1.
    QTest::newRow("provincia 0 di ogni domanda") << "0" << "1" << QStringList{} << -1;
}

// Seats abroad, in another province or of another operator are not listed; the seat
// shown in section 1.4 is selected when it is listed. The pointer is the arrow again.
void TestFrmEleSedi::soloLaProvincia()
{
    QFETCH(QString, provincia);
    QFETCH(QString, mostrata);
    QFETCH(QStringList, codici);
    QFETCH(int, scelta);
    // Seat 4 belongs to the operator but has no municipality. Seat 5 lies in Treviso, the right
    // province, so only its operator, 124, can keep it out.
    CorsiDB().Execute("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, CodComune, StatoEstero) "
                      "VALUES ('D', 123, 4, 'SO', '', 'FRANCIA'), ('D', 124, 5, 'SO', 'L407', '')");
    Stato::ProvDomanda = provincia;
    Stato::SedeScelta = mostrata;
    // The window is not shown here, so the list and its selection must be ready when the
    // constructor ends; province and seat are therefore set before it.
    FrmEleSedi f;
    QStringList elencati;
    for (int i = 0; i < elenco(f)->count(); ++i)
        elencati << CodiceSede(elenco(f)->item(i)->text());
    QCOMPARE(elencati, codici);
    QCOMPARE(elenco(f)->currentRow(), scelta);
    // QFontInfo describes the font really in use, not the one requested; the padded columns line
    // up only if that one has a fixed pitch.
    QVERIFY(QFontInfo(elenco(f)->font()).fixedPitch());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestFrmEleSedi::consegna_data()
{
    QTest::addColumn<QString>("azione");
    QTest::addColumn<QString>("mostrata");  // the seat section 1.4 shows
    QTest::addColumn<QString>("scelta");    // the seat handed back
    QTest::addColumn<int>("esito");
    QTest::newRow("Conferma") << "cmdSele2" << "1" << "2" << int(QDialog::Accepted);
    QTest::newRow("doppio clic") << "doppio clic" << "1" << "2" << int(QDialog::Accepted);
    // Seat 3 is not in the list of province 026, so no line is selected: the confirmation is still
    // accepted, but hands back an empty code.
    QTest::newRow("Conferma senza riga") << "cmdSele2" << "3" << "" << int(QDialog::Accepted);
    QTest::newRow("Annulla") << "cmdEsci2" << "1" << "1" << int(QDialog::Rejected);
    QTest::newRow("chiusura della finestra") << "chiusura" << "1" << "1" << int(QDialog::Rejected);
}

// The picker never clears SedeSceltaOK, Annulla included.
void TestFrmEleSedi::consegna()
{
    QFETCH(QString, azione);
    QFETCH(QString, mostrata);
    QFETCH(QString, scelta);
    QFETCH(int, esito);
    Stato::SedeScelta = mostrata;
    Stato::SedeSceltaOK = true;
    FrmEleSedi f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Moves the selection from seat 1 to seat 2, so that leaving without confirming must still
    // give "1". With seat 3 the list stays without a selection.
    if (mostrata != "3")
        elenco(f)->setCurrentRow(1);
    if (azione == "doppio clic") {
        const QRect riga = elenco(f)->visualItemRect(elenco(f)->item(1));
        // Qt's item views report a double click only on the item pressed just before, hence the
        // single click first. Both go to the viewport, whose coordinates visualItemRect() uses.
        QTest::mouseClick(elenco(f)->viewport(), Qt::LeftButton, {}, riga.center());
        QTest::mouseDClick(elenco(f)->viewport(), Qt::LeftButton, {}, riga.center());
    } else if (azione == "chiusura") {
        f.close();
    } else {
        pulsante(f, azione)->click();
    }
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), esito);
    QCOMPARE(Stato::SedeScelta, scelta);
    QVERIFY(Stato::SedeSceltaOK);
}

QTEST_MAIN(TestFrmEleSedi)
#include "tst_frmelesedi.moc"
