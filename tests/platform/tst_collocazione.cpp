// Where a path really leads: the user's own links are followed one at a time and judged
// again where they lead, ".." is taken in the folder really reached, a chain of links
// ends at the system's bound, and a link is never followed where another account may
// have put it (a folder the group writes, another account's link in the system's
// sticky temporary folder).
#include "CartellaTiene.h"
#include "Collocazione.h"
#include "FileDiProva.h"
#include "StessoFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

// An account that is not the test's, to own what another account left.
constexpr uid_t AltroAccount = 12345;

void cartella(const QDir& radice, const QString& nome, mode_t modo)
{
    QVERIFY(radice.mkpath(nome));
    QCOMPARE(::chmod(QFile::encodeName(radice.filePath(nome)).constData(), modo), 0);
}

void collegamento(const QDir& radice, const QString& bersaglio, const QString& nome, uid_t proprietario = ::geteuid())
{
    const QByteArray percorso = QFile::encodeName(radice.filePath(nome));
    QCOMPARE(::symlink(QFile::encodeName(bersaglio).constData(), percorso.constData()), 0);
    if (proprietario != ::geteuid())
        QCOMPARE(::lchown(percorso.constData(), proprietario, gid_t(-1)), 0);
}

// As the system bounds a chain of links.
constexpr int MassimoSalti = 40;

// A chain of `n` links of the user's, "catena1" to "catena<n>", the last one leading to
// "file".
void catena(const QDir& radice, int n)
{
    for (int i = 1; i <= n; ++i)
        collegamento(radice, i == n ? QStringLiteral("file") : "catena" + QString::number(i + 1),
                     "catena" + QString::number(i));
}

struct Caso {
    const char* nome;
    std::function<void(const QDir&)> prepara;
    QString percorso; // below the test's private folder
    AlNome alNome;
    QString cartella; // the folder that really holds the name ("" the test's own); null: none is reached
    QByteArray voce;  // the name there
    bool fidata;
    int errore = 0;   // errno when no folder is reached
    bool soloRoot = false;
};

const std::vector<Caso>& casi()
{
    static const std::vector<Caso> elenco{
        {"collegamento proprio seguito",
         [](const QDir& r) {
             cartella(r, "altrove", 0700);
             collegamento(r, r.filePath("altrove/file"), "voce");
         },
         "voce", AlNome::Seguito, "altrove", "file", true},
        {"collegamento proprio lasciato",
         [](const QDir& r) { collegamento(r, r.filePath("altrove/file"), "voce"); }, "voce", AlNome::Lasciato, "",
         "voce", true},
        {"\"..\" dopo un collegamento, nella cartella raggiunta",
         [](const QDir& r) {
             cartella(r, "a/b", 0700);
             collegamento(r, "a/b", "via");
         },
         "via/../file", AlNome::Lasciato, "a", "file", true},
        {"bersaglio relativo alla cartella del collegamento",
         [](const QDir& r) {
             cartella(r, "a/b", 0700);
             cartella(r, "c", 0700);
             collegamento(r, "../../c/file", "a/b/voce");
         },
         "a/b/voce", AlNome::Seguito, "c", "file", true},
        {"anello di collegamenti",
         [](const QDir& r) {
             collegamento(r, "due", "uno");
             collegamento(r, "uno", "due");
         },
         "uno/file", AlNome::Lasciato, {}, {}, false, ELOOP},
        {"cartella del gruppo raggiunta da un collegamento proprio",
         [](const QDir& r) {
             cartella(r, "gruppo", 0770);
             collegamento(r, r.filePath("gruppo"), "voce");
         },
         "voce/file", AlNome::Seguito, "gruppo", "file", false},
        {"collegamento nella cartella del gruppo, sul cammino",
         [](const QDir& r) {
             cartella(r, "gruppo", 0770);
             cartella(r, "altrove", 0700);
             collegamento(r, r.filePath("altrove"), "gruppo/via");
         },
         "gruppo/via/file", AlNome::Seguito, {}, {}, false, ELOOP},
        {"collegamento nella cartella del gruppo, al nome",
         [](const QDir& r) {
             cartella(r, "gruppo", 0770);
             collegamento(r, r.filePath("privato"), "gruppo/voce");
         },
         "gruppo/voce", AlNome::Seguito, "gruppo", "voce", false},
        {"collegamento proprio in una cartella appiccicosa",
         [](const QDir& r) {
             cartella(r, "tmp", 01777);
             collegamento(r, r.filePath("privato"), "tmp/voce");
         },
         "tmp/voce", AlNome::Seguito, "", "privato", true},
        {"collegamento altrui in una cartella appiccicosa",
         [](const QDir& r) {
             cartella(r, "tmp", 01777);
             collegamento(r, r.filePath("privato"), "tmp/voce", AltroAccount);
         },
         "tmp/voce", AlNome::Seguito, "tmp", "voce", false, 0, true},
        // Another account may make the name first, and the program would then find its file.
        {"nome assente in una cartella appiccicosa", [](const QDir& r) { cartella(r, "tmp", 01777); }, "tmp/voce",
         AlNome::Seguito, "tmp", "voce", false},
        {"catena di 40 collegamenti seguita", [](const QDir& r) { catena(r, MassimoSalti); }, "catena1",
         AlNome::Seguito, "", "file", true},
        {"catena di 41 collegamenti rifiutata", [](const QDir& r) { catena(r, MassimoSalti + 1); }, "catena1",
         AlNome::Seguito, {}, {}, false, ELOOP},
    };
    return elenco;
}

} // namespace

class TestCollocazione : public QObject {
    Q_OBJECT
private slots:
    void colloca_data();
    void colloca();
    void cartellaTenutaPerIlPasso();
};

void TestCollocazione::colloca_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<bool>("tenuta"); // the walk starts at the folder a walk to another name kept
    for (size_t i = 0; i < casi().size(); ++i) {
        QTest::newRow(casi()[i].nome) << int(i) << false;
        QTest::newRow(qPrintable(QString::fromUtf8(casi()[i].nome) + " (cartella tenuta)")) << int(i) << true;
    }
}

void TestCollocazione::colloca()
{
    QFETCH(int, caso);
    QFETCH(bool, tenuta);
    const Caso& c = casi()[size_t(caso)];
    if (c.soloRoot && ::geteuid() != 0)
        QSKIP("only root gives a link to another account");
    QTemporaryDir dir;
    if (c.soloRoot)
        SALTA_SE_NON_TIENE(dir.path(), Tiene::CollegamentoAltrui);
    const QDir radice(dir.path());
    c.prepara(radice);
    if (QTest::currentTestFailed())
        return;

    const QString percorso = radice.filePath(c.percorso);
    const UnCamminoPerCartella cammino;
    if (tenuta)
        Colloca(percorso.left(percorso.lastIndexOf(u'/') + 1) + "altra");
    errno = 0;
    const Collocazione dove = Colloca(percorso, c.alNome);

    if (c.cartella.isNull()) {
        QVERIFY(!dove.valida());
        QCOMPARE(errno, c.errore);
        return;
    }
    QVERIFY2(dove.valida(), strerror(errno));
    const QString cartellaAttesa = c.cartella.isEmpty() ? radice.path() : radice.filePath(c.cartella);
    const int attesa = ::open(QFile::encodeName(cartellaAttesa).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(StessoFile(dove.cartella.fd(), attesa));
    ::close(attesa);
    QCOMPARE(dove.nome, c.voce);
    QCOMPARE(dove.fidata, c.fidata);
}

// While a step lives, the names of one folder are reached from that folder, held once:
// one walk for them all, and the folder it holds is the one the step works in even when
// the path, meanwhile, leads elsewhere. Once the step ends the path is walked again.
void TestCollocazione::cartellaTenutaPerIlPasso()
{
    QTemporaryDir dir;
    const QDir radice(dir.path());
    cartella(radice, "lavoro", 0700);
    cartella(radice, "altrove", 0700);
    const auto collocaIn = [&](const QString& nome) {
        const Collocazione dove = Colloca(radice.filePath("lavoro/" + nome));
        struct stat st{};
        return dove.valida() && ::fstat(dove.cartella.fd(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t lavoro = inodeDi(radice.filePath("lavoro"));
    {
        const UnCamminoPerCartella cammino;
        const quint64 prima = CamminiEseguiti();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(collocaIn(QString("file%1").arg(i)), lavoro);
        QCOMPARE(CamminiEseguiti() - prima, quint64(1));
        QVERIFY(QDir(radice).rename("lavoro", "lavoro.vecchia"));
        collegamento(radice, radice.filePath("altrove"), "lavoro");
        QCOMPARE(collocaIn("dopo"), lavoro);
    }
    QCOMPARE(collocaIn("dopo"), inodeDi(radice.filePath("altrove")));
}

QTEST_GUILESS_MAIN(TestCollocazione)
#include "tst_collocazione.moc"
