// The grid bound to a recordset: the view's current row and the recordset's current
// row stay one, whichever side moves.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "LegameGriglia.h"

#include <QTableView>
#include <QtTest>

namespace {

void inserisciStati()
{
    for (const auto& [codice, nome] : {std::pair{"Z100", "ALBANIA"}, {"Z200", "BELGIO"}, {"Z300", "CIPRO"}})
        CorsiDB().Execute("INSERT INTO StatiEsteri (CodStato, DenomStato) VALUES (?, ?)", {codice, nome});
}

} // namespace

class TestLegameGriglia : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void collegaApreEMostraLaRigaCorrente();
    void laVistaSpostaIlRecordset();
    void ilRecordsetSpostaLaVista();
    void aggiornaDopoUnaNuovaLettura();
    void unaVistaMostrataDopo();
    void cercaDalPrimo_data();
    void cercaDalPrimo();

private:
    Recordset& stati() { return DE().rs("StatiEsteri"); }
    QString codiceCorrente() { return stati().Value("CodStato").toString(); }

    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<QTableView> vista_;
    LegameGriglia* legame_ = nullptr;
};

void TestLegameGriglia::init()
{
    a_ = std::make_unique<Ambiente>();
    a_->apriDB();
    inserisciStati();
    stati().setSort("DenomStato");
    vista_ = std::make_unique<QTableView>();
    legame_ = new LegameGriglia(*vista_, {{"Codice", "CodStato", {}}, {"Nome", "DenomStato", {}}});
}

void TestLegameGriglia::cleanup()
{
    vista_.reset();
    a_.reset();
}

void TestLegameGriglia::collegaApreEMostraLaRigaCorrente()
{
    QVERIFY(!stati().aperto());
    legame_->collega(stati());
    QVERIFY(stati().aperto());
    QCOMPARE(vista_->model()->rowCount(), 3);
    QCOMPARE(vista_->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    QCOMPARE(legame_->rigaCorrente(), 0);
    QCOMPARE(legame_->testoCorrente(1), QStringLiteral("ALBANIA"));
    QCOMPARE(vista_->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestLegameGriglia::laVistaSpostaIlRecordset()
{
    legame_->collega(stati());
    vista_->setCurrentIndex(vista_->model()->index(2, 1));
    QCOMPARE(stati().AbsolutePosition(), 3);
    QCOMPARE(codiceCorrente(), QStringLiteral("Z300"));
    QTest::keyClick(vista_.get(), Qt::Key_Up);
    QCOMPARE(codiceCorrente(), QStringLiteral("Z200"));
}

// After a find the view selects the found row; past the last row no row is current,
// and the recordset is not moved by the view for it.
void TestLegameGriglia::ilRecordsetSpostaLaVista()
{
    legame_->collega(stati());
    stati().MoveFirst();
    QVERIFY(stati().Find("DenomStato", Recordset::IniziaCon, "cip"));
    legame_->seguiRecordset();
    QCOMPARE(legame_->rigaCorrente(), 2);
    QCOMPARE(vista_->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(vista_->selectionModel()->selectedRows().first().row(), 2);

    QVERIFY(!stati().Find("DenomStato", "=", "DANIMARCA"));
    legame_->seguiRecordset();
    QCOMPARE(legame_->rigaCorrente(), -1);
    QCOMPARE(legame_->testoCorrente(0), QString());
    QVERIFY(stati().Eof());
}

void TestLegameGriglia::aggiornaDopoUnaNuovaLettura()
{
    legame_->collega(stati());
    CorsiDB().Execute("INSERT INTO StatiEsteri (CodStato, DenomStato) VALUES ('Z050', 'AUSTRIA')");
    stati().Requery();
    stati().setAbsolutePosition(2);
    legame_->aggiorna();
    QCOMPARE(vista_->model()->rowCount(), 4);
    QCOMPARE(legame_->testoCorrente(1), QStringLiteral("AUSTRIA"));

    stati().Close();
    legame_->aggiorna();
    QCOMPARE(vista_->model()->rowCount(), 0);
}

// A grid bound before it has a view reads and follows its rows all the same; the view
// given later shows them with the recordset's row selected, and moves it from then on.
void TestLegameGriglia::unaVistaMostrataDopo()
{
    LegameGriglia senzaVista({{"Codice", "CodStato", {}}, {"Nome", "DenomStato", {}}}, nullptr);
    senzaVista.collega(stati());
    QCOMPARE(senzaVista.modello().rowCount(), 3);
    QVERIFY(senzaVista.CercaDalPrimo(1, "cip"));
    QCOMPARE(senzaVista.rigaCorrente(), -1);

    QTableView vista;
    senzaVista.mostraIn(vista);
    QCOMPARE(vista.model()->rowCount(), 3);
    QCOMPARE(senzaVista.rigaCorrente(), 2);
    QCOMPARE(senzaVista.testoCorrente(0), QStringLiteral("Z300"));
    vista.setCurrentIndex(vista.model()->index(0, 1));
    QCOMPARE(codiceCorrente(), QStringLiteral("Z100"));
}

void TestLegameGriglia::cercaDalPrimo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("trovato");  // "": not found, the row stays
    QTest::newRow("senza maiuscole") << "bel" << "Z200";
    QTest::newRow("dal primo, non dalla riga corrente") << "A" << "Z100";
    QTest::newRow("testo vuoto: la prima riga non nulla") << "" << "Z100";
    QTest::newRow("% letterale") << "%" << "";
    QTest::newRow("* letterale") << "C*" << "";
    QTest::newRow("apostrofo") << "COSTA D'" << "Z400";
    QTest::newRow("solo l'inizio") << "PRO" << "";
}

// The search reads the grid's rows, as the recordset's Find with IniziaCon would; a
// row with a null name never matches.
void TestLegameGriglia::cercaDalPrimo()
{
    QFETCH(QString, testo);
    QFETCH(QString, trovato);
    CorsiDB().Execute("INSERT INTO StatiEsteri (CodStato, DenomStato) VALUES ('Z000', NULL), "
                      "('Z400', 'COSTA D''AVORIO')");
    legame_->collega(stati());
    stati().setAbsolutePosition(4);
    legame_->seguiRecordset();
    QCOMPARE(legame_->CercaDalPrimo(1, testo), !trovato.isEmpty());
    QCOMPARE(codiceCorrente(), trovato.isEmpty() ? QStringLiteral("Z300") : trovato);
    QCOMPARE(legame_->testoCorrente(0), codiceCorrente());
}

QTEST_MAIN(TestLegameGriglia)
#include "tst_legamegriglia.moc"
