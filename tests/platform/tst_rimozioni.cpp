// The removals of one name in the shared program folder: each removes only what its
// name says, and only in the folder it names. Another account of the group may have
// swapped a folder on the way for a link to a private folder of the user: what the
// removal was given to remove, found there, stays.
#include "AccessoInstallazione.h"
#include "CartellaAperta.h"
#include "CartellaTiene.h"
#include "FileDiProva.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

enum class Rimozione { NonCartella, NonRegolare, Regolare };
enum class Voce { File, Collegamento, Pipe, Cartella };

// What stands at the name afterwards: its kind, or nothing.
QString cheCosa(const QString& percorso)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0)
        return QStringLiteral("niente");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("collegamento");
    return S_ISDIR(st.st_mode) ? QStringLiteral("cartella") : QStringLiteral("pipe");
}

void metti(const QString& percorso, Voce voce, const QString& altrove)
{
    switch (voce) {
    case Voce::File:
        scriviFile(percorso, "privato");
        break;
    case Voce::Collegamento:
        scriviFile(altrove, "privato");
        QVERIFY(QFile::link(altrove, percorso));
        break;
    case Voce::Pipe:
        QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
        break;
    case Voce::Cartella:
        QVERIFY(QDir().mkpath(percorso + "/dentro"));
        break;
    }
}

bool rimuovi(Rimozione rimozione, const QString& percorso)
{
    switch (rimozione) {
    case Rimozione::NonCartella:
        return RimuoviNonCartella(percorso);
    case Rimozione::NonRegolare:
        return RimuoviNonRegolare(QFile::encodeName(percorso));
    case Rimozione::Regolare: {
        const CartellaAperta cartella = CartellaAperta::Di(percorso);
        return cartella.valida() && RimuoviRegolare(cartella.fd(), NomeDi(percorso));
    }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Rimozione)
Q_DECLARE_METATYPE(Voce)

class TestRimozioni : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void soloCioCheDice_data();
    void soloCioCheDice();
    void cartellaScambiata_data();
    void cartellaScambiata();

private:
    std::unique_ptr<QTemporaryDir> radice_;
    std::unique_ptr<QTemporaryDir> privata_;
};

void TestRimozioni::init()
{
    radice_ = std::make_unique<QTemporaryDir>();
    privata_ = std::make_unique<QTemporaryDir>();
    const QString radice = radice_->path();
    QVERIFY(rendiCondivisa(radice, true));
    AccessoInstallazione::ImpostaCartellaCondivisa([radice] { return radice; });
}

void TestRimozioni::cleanup()
{
    AccessoInstallazione::ImpostaCartellaCondivisa({});
}

void TestRimozioni::soloCioCheDice_data()
{
    QTest::addColumn<Rimozione>("rimozione");
    QTest::addColumn<Voce>("voce");
    QTest::addColumn<QString>("resta");
    const struct {
        const char* nome;
        Rimozione valore;
        const char* resta[4]; // file, link, pipe, folder
    } rimozioni[] = {
        {"non cartella", Rimozione::NonCartella, {"niente", "niente", "niente", "cartella"}},
        {"non regolare", Rimozione::NonRegolare, {"file", "niente", "niente", "cartella"}},
        {"regolare", Rimozione::Regolare, {"niente", "collegamento", "pipe", "cartella"}},
    };
    const struct {
        const char* nome;
        Voce valore;
    } voci[] = {{"file", Voce::File}, {"collegamento", Voce::Collegamento}, {"pipe", Voce::Pipe},
                {"cartella", Voce::Cartella}};
    for (const auto& r : rimozioni)
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s: %s", r.nome, voci[i].nome) << r.valore << voci[i].valore << QString(r.resta[i]);
}

// A link goes as a name: the file it points to stays.
void TestRimozioni::soloCioCheDice()
{
    QFETCH(Rimozione, rimozione);
    QFETCH(Voce, voce);
    QFETCH(QString, resta);
    if (voce == Voce::Pipe)
        SALTA_SE_NON_TIENE(radice_->path(), Tiene::Pipe);
    const QString percorso = radice_->filePath("sotto/voce");
    QVERIFY(QDir().mkpath(radice_->filePath("sotto")));
    const QString altrove = privata_->filePath("puntato");
    metti(percorso, voce, altrove);

    QCOMPARE(rimuovi(rimozione, percorso), resta == "niente");

    QCOMPARE(cheCosa(percorso), resta);
    if (voce == Voce::Collegamento)
        QCOMPARE(leggiFile(altrove), "privato");
}

void TestRimozioni::cartellaScambiata_data()
{
    QTest::addColumn<Rimozione>("rimozione");
    QTest::addColumn<Voce>("voce");
    QTest::newRow("non cartella: un file") << Rimozione::NonCartella << Voce::File;
    QTest::newRow("non regolare: una pipe") << Rimozione::NonRegolare << Voce::Pipe;
    QTest::newRow("regolare: un file") << Rimozione::Regolare << Voce::File;
}

// The subfolder of the shared folder is a link to the user's private folder, which holds
// at the name something the removal would take: nothing is removed.
void TestRimozioni::cartellaScambiata()
{
    QFETCH(Rimozione, rimozione);
    QFETCH(Voce, voce);
    if (voce == Voce::Pipe)
        SALTA_SE_NON_TIENE(privata_->path(), Tiene::Pipe);
    metti(privata_->filePath("voce"), voce, QString());
    QVERIFY(QFile::link(privata_->path(), radice_->filePath("sotto")));

    QVERIFY(!rimuovi(rimozione, radice_->filePath("sotto/voce")));

    QCOMPARE(cheCosa(privata_->filePath("voce")), voce == Voce::File ? "file" : "pipe");
}

QTEST_MAIN(TestRimozioni)
#include "tst_rimozioni.moc"
