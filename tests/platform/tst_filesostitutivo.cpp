// A copy is the file as it stood when it was opened: a writer that keeps it growing
// meanwhile cannot lengthen it, and one that cuts it short fails it, leaving the copy
// made before in place and nothing beside it.
#include "CartellaAperta.h"
#include "FileDiProva.h"
#include "FileSostitutivo.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// More than one block of the copy, so that the change falls between two reads.
constexpr qsizetype DimensioneSorgente = 200 * 1024;

} // namespace

class TestFileSostitutivo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ImpostaTraDuePassi({}); }
    void copiaDellaDimensioneAllApertura_data();
    void copiaDellaDimensioneAllApertura();
};

void TestFileSostitutivo::copiaDellaDimensioneAllApertura_data()
{
    QTest::addColumn<qsizetype>("nuovaDimensione");
    QTest::addColumn<bool>("copiato");
    QTest::newRow("sorgente che cresce") << DimensioneSorgente * 2 << true;
    QTest::newRow("sorgente che si accorcia") << DimensioneSorgente / 2 << false;
    QTest::newRow("sorgente svuotata") << qsizetype(0) << false;
}

void TestFileSostitutivo::copiaDellaDimensioneAllApertura()
{
    QFETCH(qsizetype, nuovaDimensione);
    QFETCH(bool, copiato);
    QTemporaryDir cartella;
    const QString sorgente = cartella.filePath("QZ41VMK.db");
    const QString copia = cartella.filePath("copia.db");
    const QByteArray byte = byteCasuali(DimensioneSorgente);
    scriviFile(sorgente, byte);
    scriviFile(copia, "copia precedente");
    // Another writer changes the source once the copy has opened it.
    ImpostaTraDuePassi([&](const QByteArray& nome) {
        if (nome == "QZ41VMK.db")
            QVERIFY(QFile::resize(sorgente, nuovaDimensione));
    });

    QCOMPARE(CopiaSostituendo(sorgente, copia), copiato);

    QCOMPARE(leggiFile(copia), copiato ? byte : QByteArray("copia precedente"));
    QCOMPARE(contenutoCartella(cartella.path()), (QStringList{"QZ41VMK.db", "copia.db"}));
}

QTEST_GUILESS_MAIN(TestFileSostitutivo)
#include "tst_filesostitutivo.moc"
