// bench-caricatabelle [ROWS]: the decoding-table loader against the floor of the same
// work. A Comuni file of ROWS rows (100,000 by default) is loaded in install mode, then
// again in update mode with every key existing; beside it a bare loop of prepared
// INSERTs stores the same rows in one transaction on a new encrypted database. An
// update that changes an indexed column of every row is shown too, for information:
// the loader writes only the columns that differ. Each figure is the best of three
// runs, each on new database files. The last line is "ratio install=<x> update=<y>":
// the loader's time over the floor's.
#include "Connessione.h"
#include "Cronometro.h"
#include "DataEnvironment.h"
#include "TabelleDecodifica.h"
#include "TestoWin1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

constexpr int Ripetizioni = 3;
const QString Tabella = QStringLiteral("Comuni");
const QString NomeFile = QStringLiteral("Comuni.txt");
const QString NomeDB = QStringLiteral("QZ41VMK.db");

using Righe = QList<QStringList>;

Righe generaRighe(int quante, const QString& variante = QString())
{
    Righe righe;
    righe.reserve(quante);
    for (int i = 0; i < quante; ++i)
        righe << QStringList{QStringLiteral("C%1").arg(i, 6, 10, QChar(u'0')),
                             QStringLiteral("COMUNE DI PROVA NUMERO %1%2").arg(i).arg(variante),
                             QStringLiteral("P%1").arg(i % 100, 2, 10, QChar(u'0')),
                             QStringLiteral("%1").arg(10000 + i % 90000, 5, 10, QChar(u'0')),
                             QString::number(3 + i % 3), QStringLiteral("ALTRO %1").arg(i % 7)};
    return righe;
}

void scriviFile(const QString& percorso, const QString& intestazione, const Righe& righe)
{
    QStringList linee{intestazione};
    linee.reserve(righe.size() + 1);
    for (const QStringList& r : righe)
        linee << u'#' + r.join(QStringLiteral("#,#")) + u'#';
    if (!ScriviRigheFile(percorso, linee))
        qFatal("cannot write %s", qPrintable(percorso));
}

struct Tempi {
    double installazione = std::numeric_limits<double>::max();
    double aggiornamento = std::numeric_limits<double>::max();
    double aggiornamentoCambiato = std::numeric_limits<double>::max();
    double pavimento = std::numeric_limits<double>::max();
};

// The loader on a new database: install mode, then update mode over the same keys.
void misuraCaricatore(const QString& cartella, const Righe& righe, const Righe& cambiate, Tempi& tempi)
{
    const QString percorsoDB = cartella + NomeDB;
    CreaBaseDati(percorsoDB, SchemaBaseDati());
    CorsiDB().Open(percorsoDB, ModoApertura::CondivisioneEsclusiva);
    const QList<VoceTabellaDecodifica> voci{{Tabella, NomeFile, 6, {QStringLiteral("CodComune")}}};

    scriviFile(cartella + NomeFile, QStringLiteral("INSTALLAZIONE"), righe);
    tempi.installazione = std::min(tempi.installazione, secondi([&] { CaricaTabelleDecodifica(voci, cartella); }));
    scriviFile(cartella + NomeFile, QStringLiteral("AGGIORNAMENTO"), righe);
    tempi.aggiornamento = std::min(tempi.aggiornamento, secondi([&] { CaricaTabelleDecodifica(voci, cartella); }));
    scriviFile(cartella + NomeFile, QStringLiteral("AGGIORNAMENTO"), cambiate);
    tempi.aggiornamentoCambiato =
        std::min(tempi.aggiornamentoCambiato, secondi([&] { CaricaTabelleDecodifica(voci, cartella); }));

    if (CorsiDB().Scalare(QStringLiteral("SELECT count(*) FROM Comuni")).toLongLong() != righe.size())
        qFatal("the loader stored a wrong number of rows");
    CorsiDB().Close();
}

void verifica(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        qFatal("sqlite: %s", sqlite3_errmsg(db));
}

// The floor: one prepared INSERT reused for every row of one transaction.
void misuraPavimento(const QString& cartella, const Righe& righe, Tempi& tempi)
{
    const QString percorsoDB = cartella + QStringLiteral("pavimento.db");
    CreaBaseDati(percorsoDB, SchemaBaseDati());
    Connessione c;
    c.Open(percorsoDB, ModoApertura::CondivisioneEsclusiva);
    sqlite3* db = c.handle();
    tempi.pavimento = std::min(tempi.pavimento, secondi([&] {
        verifica(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        sqlite3_stmt* st = nullptr;
        verifica(db, sqlite3_prepare_v2(db,
                                        "INSERT INTO Comuni (CodComune, Denominazione, Prov, Cap, codAreaTerr, "
                                        "Extra1) VALUES (?, ?, ?, ?, ?, ?)",
                                        -1, &st, nullptr));
        for (const QStringList& r : righe) {
            for (int i = 0; i < r.size(); ++i) {
                const QByteArray t = r.at(i).toUtf8();
                sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            verifica(db, sqlite3_step(st));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        verifica(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int quante = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    if (quante <= 0)
        qFatal("uso: bench-caricatabelle [RIGHE]");
    const Righe righe = generaRighe(quante);
    const Righe cambiate = generaRighe(quante, QStringLiteral(" BIS"));

    Tempi tempi;
    try {
        for (int i = 0; i < Ripetizioni; ++i) {
            QTemporaryDir cartella;
            misuraCaricatore(cartella.path() + u'/', righe, cambiate, tempi);
            misuraPavimento(cartella.path() + u'/', righe, tempi);
        }
    } catch (const ErroreVB& e) {
        qFatal("%s", qPrintable(e.Description()));
    }

    QTextStream out(stdout);
    const auto riga = [&](const char* nome, double s) {
        out << nome << ": " << qRound64(quante / s) << " righe/s (" << QString::number(s * 1000, 'f', 1)
            << " ms)\n";
    };
    riga("caricatore, installazione", tempi.installazione);
    riga("caricatore, aggiornamento", tempi.aggiornamento);
    riga("caricatore, aggiornamento di una colonna indicizzata", tempi.aggiornamentoCambiato);
    riga("pavimento, INSERT preparati", tempi.pavimento);
    out << "ratio install=" << QString::number(tempi.installazione / tempi.pavimento, 'f', 2)
        << " update=" << QString::number(tempi.aggiornamento / tempi.pavimento, 'f', 2) << "\n";
    return 0;
}
