// bench-trasmissione [CORSI]: the transmission file of an application with CORSI
// courses (500 by default) against the floor of the same work: the same rows read with
// plain prepared statements, the same bytes built and written the same way (beside the
// file, then renamed over it). The two files must be identical. Each figure is the best
// of five runs. The last line is "ratio crea=<x>": CreaFile's time over the floor's.
#include "Connessione.h"
#include "Cronometro.h"
#include "DataEnvironment.h"
#include "NumeriItaliani.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "mdCreaFileTrasm.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

constexpr int Ripetizioni = 5;
constexpr int Domanda = 1234;
// popola fills every pair of these, 20 × 10 = 200 rows, and draws each course's area and sub-area
// from the same ranges, so the lookup in righeDelPavimento finds a row for each course.
constexpr int Aree = 20;
constexpr int SottoAree = 10;
const QString NomeFile = QStringLiteral("QZ41VMK_1234.D56");
const QString NomeFilePavimento = QStringLiteral("pavimento.txt");

// Courses vary with i. For i = 7: seat 3, TLR "0002", course "0008", area "08  AREA 08", sub-area
// "08  SOTTOAREA 08", 12 in NumAll and a11_ParamC1, 27 in DurataAnnOre and a11_Ore.
void popola(int corsi)
{
    Transazione t(CorsiDB());
    for (int a = 1; a <= Aree; ++a) {
        for (int s = 1; s <= SottoAree; ++s)
            CorsiDB().Execute(QStringLiteral("INSERT INTO T_AreaSottoarea VALUES (?, ?, ?)"),
                              {a, s, QStringLiteral("AMB%1.%2").arg(a).arg(s)});
    }
    CorsiDB().Execute(
        QStringLiteral("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp, TipoOper, CodFisc, "
                       "LegNome, LegComNasc, LegProvNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ContDesBanca, ContIBAN, "
                       "Corrispondenza, Componente, CodComune, Cap, Indirizzo, AttEcono, Tel, EMail, Riferimento, "
                       "DenomVKR, NumAddetti, DimAzienda, FINvmk2, PRSvmk1) VALUES (?, 'D', 56, 1, 'ENTE DI PROVA', "
                       "'02', '01234567890', 'ROSSI MARIO', 'TORINO', 'TO', '5', '3', '1970', 'BANCA', "
                       "'IT60X0542811101000000123456', 1, 1, '001272', '10100', 'VIA ROMA 1', 85, '011/123456', "
                       "'ente@example.it', 'BIANCHI', 'PIANO DI PROVA', 40, 'M', 1, 1)"),
        {Domanda});
    // Amounts in quarters, so that every order of summing gives the same total.
    for (int i = 0; i < corsi; ++i)
        CorsiDB().Execute(
            QStringLiteral("INSERT INTO CorsiProp (NumDoma, SedeInteressata, TLR, Corso, IF_1, PresenzaMinimaOre, "
                           "DenCorso, CodAsse, CodMisura, CodAzione, CodDest, CodScol, area, sottoarea, CodCert, "
                           "NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro) "
                           "VALUES (?, ?, ?, ?, ?, '70', ?, 'A', 'M1', '3', 101, 4, ?, ?, 2, ?, ?, 0, 13.25, ?, ?, "
                           "0.5)"),
            {Domanda, 1 + i % 5, i % 2 ? QStringLiteral("0002") : QStringLiteral("0001"),
             QStringLiteral("%1").arg(i + 1, 4, 10, QChar(u'0')), i % 2,
             QStringLiteral("CORSO DI PROVA NUMERO %1").arg(i),
             QStringLiteral("%1  AREA %1").arg(1 + i % Aree, 2, 10, QChar(u'0')),
             QStringLiteral("%1  SOTTOAREA %1").arg(1 + i % SottoAree, 2, 10, QChar(u'0')), 5 + i % 10,
             20 + i % 30, 20 + i % 30, 5 + i % 10});
    t.conferma();
}

// A prepared statement of the floor, its columns read by position.
class Istruzione {
public:
    // The connection is borrowed: it must stay open until this object has finalized its statement.
    // SQL that does not compile ends the program.
    Istruzione(sqlite3* db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
            qFatal("sqlite: %s", sqlite3_errmsg(db));
    }
    ~Istruzione() { sqlite3_finalize(st_); }
    // Parameters count from 1, while the columns read below count from 0.
    void lega(int i, sqlite3_int64 valore) { sqlite3_bind_int64(st_, i, valore); }
    // True while there is a row to read, false at the end of the result; any other code ends the
    // program, so a failed read cannot pass for a short result.
    bool riga()
    {
        const int rc = sqlite3_step(st_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            qFatal("sqlite: %s", sqlite3_errmsg(db_));
        return rc == SQLITE_ROW;
    }
    // Bindings can be changed only after a reset once the statement has been stepped, so a
    // statement used again goes through here before the next lega.
    void azzera() { sqlite3_reset(st_); }
    QString testo(int i) const
    {
        // The text is asked for before its length, so that sqlite3_column_bytes counts the bytes
        // of the UTF-8 form. fromUtf8 copies them, and the string outlives the next step. NULL
        // becomes an empty field.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        return t ? QString::fromUtf8(t, sqlite3_column_bytes(st_, i)) : QString();
    }
    // NULL reads as 0, which sn then turns into "N".
    sqlite3_int64 intero(int i) const { return sqlite3_column_int64(st_, i); }
    double reale(int i) const { return sqlite3_column_double(st_, i); }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// The separator closes one field and opens the next, and the outer marks complete the ends: {"Z",
// "72", ""} gives #Z#,#72#,##.
QString record(const QStringList& campi)
{
    return u'#' + campi.join(QStringLiteral("#,#")) + u'#';
}

QString importo(double valore)
{
    return NumeriIt::FormattaPerFile(valore, QStringLiteral("###########0.00"));
}

QString sn(sqlite3_int64 valore)
{
    return valore ? QStringLiteral("S") : QStringLiteral("N");
}

// "5" becomes "05"; "12" and an empty part stay as they are, so a missing day or month still shows
// in the length of the whole date.
QString dueCifre(const QString& parte)
{
    return parte.size() == 1 ? u'0' + parte : parte;
}

// The floor: the same fields from the same rows, with the totals summed on the way.
QStringList righeDelPavimento(sqlite3* db, const QString& data)
{
    // Fields are taken by position, so the order of this list matters: columns 17 to 32,
    // Componente to PECSL, are copied in a row into the B record.
    Istruzione d(db, "SELECT GrupOpe, Operatore, TipoOper, CodFisc, Corrispondenza, LegNome, LegComNasc, LegProvNasc, "
                     "LegGGNasc, LegMMNasc, LegAAAANasc, ContDesBanca, ContIBAN, ContAge, ContIndirAge, ContNumCC, "
                     "ContIntCC, Componente, DenominazioneOp, CodComune, Cap, Indirizzo, StatoEstero, CittaEstero, "
                     "ProvCCIAA, CodCCIAA, AnnoCCIAA, AttEcono, Tel, Fax, EMail, Riferimento, PECSL "
                     "FROM Domande WHERE NumDoma = ?");
    d.lega(1, Domanda);
    if (!d.riga())
        qFatal("no application");
    const QStringList testa{QString::number(Domanda), QStringLiteral("72"), QStringLiteral("2018"), d.testo(0),
                            d.testo(1)};
    // Puts the record's letter before the shared fields: for "A" the record starts with A, 1234,
    // 72, 2018, D, 56. The Z record is built by hand because its application number comes after
    // the operator.
    const auto conTesta = [&](const QString& tipo) { return QStringList{tipo} + testa; };
    QStringList righe{record({QStringLiteral("Z"), QStringLiteral("KALVOR_ALLEGATO_CORVALDE_ZELTARO_2018"),
                              QStringLiteral("72"), QStringLiteral("2018"), d.testo(0), d.testo(1),
                              QString::number(Domanda), data})};
    // Year, month and day: the test row's 5, 3 and 1970 give "19700305". A result that is not 8
    // characters long is written as an empty field.
    const QString nascita = d.testo(10) + dueCifre(d.testo(9)) + dueCifre(d.testo(8));
    righe << record(conTesta(QStringLiteral("A"))
                    << d.testo(0) + d.testo(2) << d.testo(3) << Stato::EmailMittente << d.testo(4) << d.testo(5)
                    << d.testo(6) << d.testo(7) << (nascita.size() == 8 ? nascita : QString()) << d.testo(11)
                    << d.testo(12) << d.testo(13) << d.testo(14) << d.testo(15) << d.testo(16) << data);
    QStringList sede = conTesta(QStringLiteral("B"));
    for (int i = 17; i <= 32; ++i)
        sede << d.testo(i);
    righe << record(sede << data);

    Istruzione ambito(db, "SELECT ID_AMBITO FROM T_AreaSottoarea WHERE ID_AREA_PROFESSIONALE = ? AND ID_SOTTOAREA = ?");
    // The sort fixes the order of the E records, which the byte comparison depends on. It differs
    // from the order of insertion: seat 1 with TLR "0001" gives courses 0001, 0011, 0021, and only
    // then come those with "0002", from 0006.
    Istruzione c(db, "SELECT TLR, Corso, IF_1, PresenzaMinimaOre, DenCorso, CodAsse, CodMisura, CodAzione, CodDest, "
                     "CodScol, area, sottoarea, CodCert, NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, a11_Ore, "
                     "a11_ParamC1, Spesa1_10euro FROM CorsiProp WHERE NumDoma = ? "
                     "ORDER BY SedeInteressata, TLR, Corso");
    c.lega(1, Domanda);
    // The course records wait in their own list, because the J record holds their count and totals
    // and stands before them in the file.
    QStringList corsi;
    qint64 allievi = 0, oreAllievo = 0;
    double costoTotale = 0;
    while (c.riga()) {
        // Only the two leading digits are the key: "08  AREA 08" is looked up as 8.
        ambito.lega(1, c.testo(10).trimmed().left(2).toLongLong());
        ambito.lega(2, c.testo(11).trimmed().left(2).toLongLong());
        if (!ambito.riga())
            qFatal("no field of activity");
        // For the course with i = 7: 13.25 × 27 × 12 + 0.5 = 4293.5.
        const double costo = c.reale(16) * c.reale(17) * c.reale(18) + c.reale(19);
        allievi += c.intero(13);
        // Hours times pupils, summed course by course: 27 × 12 = 324 for i = 7.
        oreAllievo += c.intero(14) * c.intero(13);
        costoTotale += costo;
        corsi << record(conTesta(QStringLiteral("E"))
                        << c.testo(0) << c.testo(1) << sn(c.intero(2)) << c.testo(3) << c.testo(4) << c.testo(5)
                        << c.testo(6) << c.testo(7) << c.testo(8) << c.testo(9) << ambito.testo(0) << c.testo(12)
                        << c.testo(13) << c.testo(14) << c.testo(15) << importo(costo) << importo(c.reale(16))
                        << c.testo(17) << c.testo(18) << data);
        // Comes after the record is built, since ambito.testo(0) needs the current row, and before
        // the next course binds its own keys.
        ambito.azzera();
    }

    Istruzione p(db, "SELECT DenomVKR, FINvmk1, FINvmk2, FINvmk3, DimAzienda, NumAddetti, PRSvmk1, PRSvmk2 "
                     "FROM QryDomande WHERE NumDoma = ?");
    p.lega(1, Domanda);
    if (!p.riga())
        qFatal("no plan");
    // The highest flag set wins: FINvmk3 over FINvmk2 over FINvmk1. The test row sets only FINvmk2
    // and gives "20"; with no flag the field is empty.
    const QString finalita = p.intero(3) ? QStringLiteral("30")
        : p.intero(2)                     ? QStringLiteral("20")
        : p.intero(1)                     ? QStringLiteral("10")
                                          : QString();
    righe << record(conTesta(QStringLiteral("J"))
                    << QStringLiteral("0001") << p.testo(0) << finalita << p.testo(4) << p.testo(5)
                    << sn(p.intero(6)) << sn(p.intero(7)) << QString::number(corsi.size())
                    << QString::number(allievi) << QString::number(oreAllievo) << importo(costoTotale) << data);
    // The final order is Z, A, B, J, the E records, then the closing line.
    return righe << corsi << QStringLiteral("#Z#,#EOF#");
}

void scriviPavimento(const QString& percorso, const QStringList& righe)
{
    QByteArray byte;
    // Each line ends in CR LF, the last one too.
    for (const QString& riga : righe)
        byte.append(Win1252::codifica(riga)).append("\r\n");
    QSaveFile file(percorso);
    // commit renames the temporary file over the target and is reached only after a complete
    // write; a short write ends the program with the target untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(byte) != byte.size() || !file.commit())
        qFatal("cannot write %s", qPrintable(percorso));
}

QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    // Opened without the Text flag, so that line ends are compared byte for byte.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(percorso));
    return f.readAll();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An argument that is not a number converts to 0 and is refused below together with negative
    // counts.
    const int quanti = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    if (quanti <= 0)
        qFatal("uso: bench-trasmissione [CORSI]");

    double crea = std::numeric_limits<double>::max();
    double pavimento = std::numeric_limits<double>::max();
    try {
        QTemporaryDir cartella;
        // The closing slash is needed: file names are appended to this folder directly.
        Stato::CartellaProgramma = cartella.path() + u'/';
        const QString percorsoDB = Stato::CartellaProgramma + QStringLiteral("QZ41VMK.db");
        CreaBaseDati(percorsoDB, SchemaBaseDati());
        CorsiDB().Open(percorsoDB, ModoApertura::CondivisioneEsclusiva);
        popola(quanti);
        Stato::NumDomaCorrente = Domanda;
        // Set before the timed runs, because the floor writes it into its A record.
        Stato::EmailMittente = QStringLiteral("mittente@example.it");

        // Both sides are timed in every round, so a slow spell of the machine is less likely to
        // weigh on one alone.
        for (int i = 0; i < Ripetizioni; ++i) {
            crea = std::min(crea, secondi([] {
                if (!CreaFile(Domanda))
                    qFatal("CreaFile failed");
            }));
            pavimento = std::min(pavimento, secondi([&] {
                // The date is worked out inside the timed part, so its cost counts in the floor's
                // time.
                const QString data = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
                scriviPavimento(Stato::CartellaProgramma + NomeFilePavimento, righeDelPavimento(CorsiDB().handle(), data));
            }));
        }
        // Compares what the last round left on disk. A floor that skipped part of the work would
        // be faster and make the ratio meaningless, so a difference stops the program before any
        // figure is printed.
        if (contenuto(Stato::CartellaProgramma + NomeFile) != contenuto(Stato::CartellaProgramma + NomeFilePavimento))
            qFatal("the floor wrote other bytes than CreaFile");
        // Closed while the temporary folder still exists; the folder is removed at the end of this
        // block.
        CorsiDB().Close();
    } catch (const ErroreVB& e) {
        qFatal("%s", qPrintable(e.Description()));
    }

    QTextStream out(stdout);
    out << "CreaFile, " << quanti << " corsi: " << QString::number(crea * 1000, 'f', 2) << " ms\n";
    out << "pavimento, istruzioni preparate: " << QString::number(pavimento * 1000, 'f', 2) << " ms\n";
    // 30 ms against 20 ms prints 1.50; 1.00 would mean no cost above the floor.
    out << "ratio crea=" << QString::number(crea / pavimento, 'f', 2) << "\n";
    return 0;
}
