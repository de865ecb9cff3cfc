// The column widths of a grid while the grid goes: a shown grid destroyed with them
// still following its viewport, whose own destruction still sends it events. Only the
// sanitizer build sees a fault here, as a call on a view that is no longer one.
#include "LarghezzeColonne.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

class TestLarghezzeColonne : public QObject {
    Q_OBJECT
private slots:
    void grigliaDistruttaMentreMostrata();
};

void TestLarghezzeColonne::grigliaDistruttaMentreMostrata()
{
    QWidget finestra;
    QStandardItemModel modello(2, 2);
    auto griglia = std::make_unique<QTableView>(&finestra);
    griglia->setModel(&modello);
    new LarghezzeColonne(*griglia, 0);
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    QVERIFY(griglia->viewport()->isVisible());

    griglia.reset();
}

QTEST_MAIN(TestLarghezzeColonne)
#include "tst_larghezzecolonne.moc"
