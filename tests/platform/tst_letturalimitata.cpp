// The reading of the program's own files: whole up to the size of their kind and not a
// byte more, whatever size the system reports; nothing at the name, a link to nothing
// included where a link is followed, tells a missing file; a link, at the name or in
// place of a folder on the way, is followed only in a folder that no other account can
// write.
#include "AccessoInstallazione.h"
#include "FileDiProva.h"
#include "LetturaLimitata.h"

#include <QTemporaryDir>
#include <QtTest>

using LetturaLimitata::Esito;
Q_DECLARE_METATYPE(LetturaLimitata::Esito)

namespace {

constexpr qint64 Piccolo = 16;

enum class Voce { File, Niente, Collegamento, CollegamentoANulla, CartellaCollegata, FileDiSistema };

} // namespace

Q_DECLARE_METATYPE(Voce)

class TestLetturaLimitata : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void leggi_data();
    void leggi();

private:
    QString prepara(Voce voce, const QByteArray& byte);
    QTemporaryDir cartella_;
};

void TestLetturaLimitata::cleanup()
{
    AccessoInstallazione::ImpostaCartellaCondivisa({});
}

QString TestLetturaLimitata::prepara(Voce voce, const QByteArray& byte)
{
    const QString percorso = cartella_.filePath(QStringLiteral("voce"));
    const QString altrove = cartella_.filePath(QStringLiteral("altrove"));
    QFile::remove(percorso);
    switch (voce) {
    case Voce::File:
        scriviFile(percorso, byte);
        break;
    case Voce::Niente:
        break;
    case Voce::Collegamento:
        scriviFile(altrove, byte);
        QFile::link(altrove, percorso);
        break;
    case Voce::CollegamentoANulla:
        QFile::link(cartella_.filePath(QStringLiteral("manca")), percorso);
        break;
    case Voce::CartellaCollegata: {
        // The folder that held the file has become a link to a folder elsewhere.
        const QString sotto = cartella_.filePath(QStringLiteral("sotto"));
        const QString fuori = cartella_.filePath(QStringLiteral("fuori"));
        scriviFile(fuori + QStringLiteral("/voce"), byte);
        QFile::remove(sotto);
        QFile::link(fuori, sotto);
        return sotto + QStringLiteral("/voce");
    }
    case Voce::FileDiSistema:
        // Reported as 0 bytes, it holds well over 16.
        return QStringLiteral("/proc/self/status");
    }
    return percorso;
}

void TestLetturaLimitata::leggi_data()
{
    QTest::addColumn<Voce>("voce");
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<qint64>("massimo");
    QTest::addColumn<bool>("condivisa");
    QTest::addColumn<Esito>("esito");
    QTest::addColumn<bool>("leggibile");

    const QByteArray alLimite(Piccolo, 'x');
    QTest::newRow("vuoto") << Voce::File << QByteArray() << Piccolo << false << Esito::Letto << true;
    QTest::newRow("al limite") << Voce::File << alLimite << Piccolo << false << Esito::Letto << true;
    QTest::newRow("un byte oltre") << Voce::File << alLimite + 'y' << Piccolo << false << Esito::Illeggibile
                                   << false;
    QTest::newRow("mancante") << Voce::Niente << QByteArray() << Piccolo << false << Esito::Mancante << false;
    QTest::newRow("collegamento a nulla")
        << Voce::CollegamentoANulla << QByteArray() << Piccolo << false << Esito::Mancante << false;
    QTest::newRow("collegamento seguito") << Voce::Collegamento << alLimite << Piccolo << false << Esito::Letto
                                          << true;
    QTest::newRow("collegamento rifiutato")
        << Voce::Collegamento << alLimite << Piccolo << true << Esito::Illeggibile << false;
    QTest::newRow("cartella collegata seguita")
        << Voce::CartellaCollegata << alLimite << Piccolo << false << Esito::Letto << true;
    QTest::newRow("cartella collegata rifiutata")
        << Voce::CartellaCollegata << alLimite << Piccolo << true << Esito::Illeggibile << false;
    QTest::newRow("collegamento a nulla rifiutato")
        << Voce::CollegamentoANulla << QByteArray() << Piccolo << true << Esito::Illeggibile << false;
    QTest::newRow("dichiara meno di quanto contiene")
        << Voce::FileDiSistema << QByteArray() << Piccolo << false << Esito::Illeggibile << true;
}

void TestLetturaLimitata::leggi()
{
    QFETCH(Voce, voce);
    QFETCH(QByteArray, byte);
    QFETCH(qint64, massimo);
    QFETCH(bool, condivisa);
    QFETCH(Esito, esito);
    QFETCH(bool, leggibile);
    const QString percorso = prepara(voce, byte);
    AccessoInstallazione::ImpostaCartellaCondivisa([cartella = cartella_.path()] { return cartella; });
    QVERIFY(rendiCondivisa(cartella_.path(), condivisa));

    const LetturaLimitata::Lettura lettura = LetturaLimitata::Leggi(percorso, massimo);

    QCOMPARE(lettura.esito, esito);
    QCOMPARE(lettura.byte, esito == Esito::Letto ? byte : QByteArray());
    QVERIFY2(lettura.byte.capacity() <= massimo + 1, qPrintable(QString::number(lettura.byte.capacity())));
    QCOMPARE(LetturaLimitata::Leggibile(percorso, massimo), leggibile);
}

QTEST_GUILESS_MAIN(TestLetturaLimitata)
#include "tst_letturalimitata.moc"
