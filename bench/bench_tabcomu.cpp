// bench-tabcomu [ROWS]: the municipality picker against the floor of the same work. A
// new encrypted database holds ROWS generated municipalities (10,000 by default). The
// picker's opening (its cursor over the municipalities with their province, sorted by
// name, and the grid's model; the window is not shown) and 200 searches through its
// search box stand beside one prepared sorted SELECT into a vector and 200 linear
// begins-with scans of it. Each figure is the best of three runs. The last line is
// "ratio apertura=<x> ricerca=<y>": the picker's time over the floor's.
#include "Connessione.h"
#include "Cronometro.h"
#include "DataEnvironment.h"
#include "TabComu.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

// Fills a database with invented municipalities and runs the same searches through the TabComu
// window and through a plain vector. creaComuni stores the rows and hands back their names, from
// which testiDiRicerca cuts the search texts. In each repetition misuraSelettore and
// misuraPavimento work on those texts and each return the names found; main requires the two lists
// to be equal before the times are worth printing. Both share the one open connection, and Tempi
// keeps the best time of each step.
constexpr int Ripetizioni = 3;
constexpr int Ricerche = 200;
const char* const Sillabe[] = {"SAN", "TA", "MON", "TE", "VAL", "LE", "BOR", "GO", "CA", "STEL",
                               "RI", "VA", "PIE", "VE", "LA", "NO", "COR", "TI", "MA", "RO"};

// Joins 2 to 5 syllables and, about one time in three, adds " DI " and one more. Names may repeat,
// so a name does not identify a row.
QString nomeComune(QRandomGenerator& caso)
{
    QString nome;
    const int sillabe = 2 + int(caso.bounded(4));
    for (int i = 0; i < sillabe; ++i)
        nome += QLatin1String(Sillabe[caso.bounded(int(std::size(Sillabe)))]);
    if (caso.bounded(3) == 0)
        nome += QLatin1String(" DI ") + QLatin1String(Sillabe[caso.bounded(int(std::size(Sillabe)))]);
    return nome;
}

void creaComuni(int quanti, QStringList& nomi)
{
    // A fixed seed gives the same names at every launch, so figures from different launches
    // compare the same work.
    QRandomGenerator caso(20180);
    Transazione t(CorsiDB());
    IstruzionePreparata provincia(CorsiDB(), QStringLiteral("INSERT INTO Province (Prov, DesProv, SigProv, REGIONE) "
                                                            "VALUES (?, ?, ?, '01')"));
    for (int p = 0; p < 100; ++p)
        provincia.Execute({QStringLiteral("%1").arg(p, 3, 10, QChar(u'0')), QStringLiteral("PROVINCIA %1").arg(p),
                           QStringLiteral("P%1").arg(p % 26 + 10, 0, 36).toUpper()});
    IstruzionePreparata comune(CorsiDB(), QStringLiteral("INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap) "
                                                         "VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < quanti; ++i) {
        const QString nome = nomeComune(caso);
        nomi << nome;
        // Row 123 becomes C00123, province 023, postcode 10123. The modulo keeps the province
        // among the 100 just inserted, so the join with the provinces finds a match.
        comune.Execute({QStringLiteral("C%1").arg(i, 5, 10, QChar(u'0')), nome,
                        QStringLiteral("%1").arg(i % 100, 3, 10, QChar(u'0')),
                        QStringLiteral("%1").arg(10000 + i % 90000, 5, 10, QChar(u'0'))});
    }
    t.conferma();
}

// Beginnings of the names of rows picked at random: every search finds a row.
QStringList testiDiRicerca(const QStringList& nomi)
{
    QRandomGenerator caso(2018);
    QStringList testi;
    for (int i = 0; i < Ricerche; ++i)
        testi << nomi.at(caso.bounded(int(nomi.size()))).left(3 + int(caso.bounded(5)));
    return testi;
}

struct Tempi {
    double apertura = NessunTempo;
    double ricerca = NessunTempo;
    double aperturaPavimento = NessunTempo;
    double ricercaPavimento = NessunTempo;
};

// The child widgets are looked up by object name between the two timings, so neither includes that
// cost.
void misuraSelettore(const QStringList& testi, QStringList& trovati, Tempi& tempi)
{
    std::unique_ptr<TabComu> finestra;
    tempi.apertura = std::min(tempi.apertura, secondi([&] { finestra = std::make_unique<TabComu>(); }));
    auto* casella = finestra->findChild<QLineEdit*>(QStringLiteral("txtRicComu"));
    auto* cerca = finestra->findChild<QPushButton*>(QStringLiteral("cmdCerca2"));
    auto* griglia = finestra->findChild<QTableView*>(QStringLiteral("GrdComu"));
    trovati.clear();
    tempi.ricerca = std::min(tempi.ricerca, secondi([&] {
        for (const QString& testo : testi) {
            casella->setText(testo);
            cerca->click();
            // Column 1 is compared with the floor's Denominazione. Without a current row the chain
            // of calls yields an empty string, the same answer the floor gives for no match.
            trovati << griglia->currentIndex().siblingAtColumn(1).data().toString();
        }
    }));
    finestra->reject();
}

struct Comune {
    QString codice;
    QString denominazione;
    QString cap;
    QString sigla;
};

// A NULL column comes as a null pointer with length 0, which fromUtf8 turns into an empty string.
QString testoColonna(sqlite3_stmt* st, int colonna)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, colonna)),
                             sqlite3_column_bytes(st, colonna));
}

void misuraPavimento(const QStringList& testi, QStringList& trovati, Tempi& tempi)
{
    std::vector<Comune> comuni;
    // Preparing, sorting, copying into the vector and finalizing are all timed, since together
    // they stand against the picker's opening.
    tempi.aperturaPavimento = std::min(tempi.aperturaPavimento, secondi([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(CorsiDB().handle(),
                           "SELECT CodComune, Denominazione, Cap, SigProv FROM QryComuniProv ORDER BY Denominazione",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            comuni.push_back({testoColonna(st, 0), testoColonna(st, 1), testoColonna(st, 2), testoColonna(st, 3)});
        sqlite3_finalize(st);
    }));
    trovati.clear();
    tempi.ricercaPavimento = std::min(tempi.ricercaPavimento, secondi([&] {
        for (const QString& testo : testi) {
            // The vector is sorted by name, so the first hit is the first match in that order, the
            // row the picker is expected to select too.
            const auto c = std::find_if(comuni.begin(), comuni.end(), [&](const Comune& m) {
                return m.denominazione.startsWith(testo, Qt::CaseInsensitive);
            });
            trovati << (c == comuni.end() ? QString() : c->denominazione);
        }
    }));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // toInt gives 0 for text that is not a number, so a mistyped argument ends in the usage
    // message below.
    const int quanti = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    if (quanti <= 0)
        qFatal("uso: bench-tabcomu [RIGHE]");

    Tempi tempi;
    try {
        QTemporaryDir cartella;
        const QString percorsoDB = cartella.path() + QStringLiteral("/QZ41VMK.db");
        CreaBaseDati(percorsoDB, SchemaBaseDati());
        CorsiDB().Open(percorsoDB, ModoApertura::CondivisioneEsclusiva);
        DE().RicollegaComandiDE();
        QStringList nomi;
        creaComuni(quanti, nomi);
        const QStringList testi = testiDiRicerca(nomi);
        for (int i = 0; i < Ripetizioni; ++i) {
            QStringList delSelettore, delPavimento;
            misuraSelettore(testi, delSelettore, tempi);
            misuraPavimento(testi, delPavimento, tempi);
            // Compares names in search order. Rows sharing a name count as equal, so their
            // relative order in the two sorted reads does not matter.
            if (delSelettore != delPavimento)
                qFatal("the picker and the floor found different rows");
        }
        // Closed before cartella goes out of scope, because the temporary folder removes the
        // database file with it.
        CorsiDB().Close();
    } catch (const ErroreVB& e) {
        qFatal("%s", qPrintable(e.Description()));
    }

    QTextStream out(stdout);
    const auto riga = [&](const char* nome, double s) {
        out << nome << ": " << QString::number(s * 1000, 'f', 2) << " ms\n";
    };
    riga("selettore, apertura", tempi.apertura);
    riga("pavimento, SELECT ordinata in un vettore", tempi.aperturaPavimento);
    // The 200 here and in the next label is literal text and must follow Ricerche.
    riga("selettore, 200 ricerche", tempi.ricerca);
    riga("pavimento, 200 scansioni", tempi.ricercaPavimento);
    out << "ratio apertura=" << QString::number(tempi.apertura / tempi.aperturaPavimento, 'f', 2)
        << " ricerca=" << QString::number(tempi.ricerca / tempi.ricercaPavimento, 'f', 2) << "\n";
    return 0;
}
