// bench-corsi: the course form on a seat of 500 courses (3 iter rows, 2 tools rows and
// 10 answers each), offscreen, against the floor of the same work. The form's opening
// and 499 presses of "Corso Successivo" (each validates and stores the course shown with
// its answers, moves, and loads the next one with its look-up cascade, grids and answers)
// stand beside the same reads and writes as plain prepared statements: the seat's list,
// whether the seat holds more than one stored course, the course row and its answers
// written back, the list read again, the look-ups the combos cascade through, the next
// course's iter and tools rows and answers. Each figure is the best of three runs. The last line is "ratio apertura=<x> spostamento=<y>": the
// form's time over the floor's.
#include "ColonneCorso.h"
#include "Cronometro.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FixtureCorsi.h"
#include "Stato.h"

#include <QApplication>
#include <QPushButton>
#include <QTextStream>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

// Builds one seat of courses, then times the real form and a hand-written SQL equivalent on that
// same data. main creates the fixture and preparaSede fills it once; each repetition then runs
// misuraModulo, which opens a Corsi form and clicks it to the last course, and misuraPavimento,
// which walks the same list through Pavimento. Istruzione wraps one prepared statement, and
// Pavimento groups those that replay an opening (apri) and a move (sposta); apri has to come
// first, because it fills the list that sposta indexes. Both sides keep their best times in one
// Tempi, from which main prints the figures and ratios.
constexpr int Ripetizioni = 3;
constexpr int NumeroCorsi = 500;
constexpr int Risposte = 10;
// The floor finds its rows by these three values, and elenco.front() in apri needs at least one
// row, so they must agree with the keys under which the fixture stores its courses.
constexpr int Sede = 7;
const QString Piano = QStringLiteral("0001");
const QString Prov = QStringLiteral("0");

// Every other course has the second action, so that each move runs the look-up cascade.
void preparaSede(FixtureCorsi& fx)
{
    // Ids 1 to 10 are shared by the questions, the stored answers and the updates in sposta, which
    // address an answer by its id.
    QList<VoceDiProva> voci;
    for (int id = 1; id <= Risposte; ++id)
        voci << VoceDiProva{"C", QStringLiteral("VOCE %1").arg(id), id, id};
    // One transaction spans the whole seeding: 16 insert calls for a course (1 course, 3 iter, 2
    // tools, 10 answers), so 8,000 for the 500 courses.
    Transazione t(CorsiDB());
    fx.ambiente.esegui("INSERT INTO AzioneScolari (CodAsse, CodMisura, CodAzione, CodScol) VALUES ('A1', 'M1', 'Z2', 5)");
    fx.questionario(voci);
    for (int n = 1; n <= NumeroCorsi; ++n) {
        const QString codice = codiceCorso(n);
        // Odd courses keep the fixture's defaults and even ones get Z2 with recipient 5, so course
        // 1 to 2 and course 2 to 3 both change the action.
        fx.inserisciCorso(codice, n % 2 ? QVariantMap() : QVariantMap{{"CodAzione", "Z2"}, {"CodDest", 5}});
        fx.inserisciIter(codice, 20, 20, 0);
        fx.inserisciIter(codice, 20, 10, 0);
        fx.inserisciIter(codice, 20, 10, 0);
        fx.inserisciStrumento(codice, QStringLiteral("PC"), 1);
        fx.inserisciStrumento(codice, QStringLiteral("DISPENSE"), 2);
        for (int id = 1; id <= Risposte; ++id)
            fx.inserisciRisposta(codice, id, id % 2 == 0);
    }
    t.conferma();
}

struct Tempi {
    double apertura = NessunTempo;
    double spostamento = NessunTempo;
    double aperturaPavimento = NessunTempo;
    double spostamentoPavimento = NessunTempo;
};

// Opens a new form for each run and times its construction and its moves separately; finding the
// button stays outside both timings.
void misuraModulo(Tempi& tempi)
{
    std::unique_ptr<Corsi> form;
    tempi.apertura = std::min(tempi.apertura, secondi([&] { form = std::make_unique<Corsi>(); }));
    auto* successivo = form->findChild<QPushButton*>(QStringLiteral("cmdNext"));
    tempi.spostamento = std::min(tempi.spostamento, secondi([&] {
        // Starts at 1 because the first course is already on show: 499 clicks lead from course 1
        // to course 500.
        for (int i = 1; i < NumeroCorsi; ++i)
            successivo->click();
    }));
    // A refused move or a message box would make the timing meaningless, so the run counts when
    // the current course is the last one and no dialog was recorded.
    if (Stato::CorsoCorrente != codiceCorso(NumeroCorsi) || !DialoghiScriptati::mostrate().isEmpty())
        qFatal("the form did not reach the last course on its own");
    form->done(0);
}

// ---- The floor: the same reads and writes, each statement prepared once ---------------

using Riga = QVariantList;

// A value as its type reads it.
QVariant valore(sqlite3_stmt* st, int c)
{
    // Goes by the storage class of the value in this row, not by the column's declared type. NULL
    // becomes an invalid QVariant, which lega binds as NULL again, so a row read here can be
    // written back unchanged.
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: return sqlite3_column_double(st, c);
    case SQLITE_NULL: return QVariant();
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    }
}

// Owns one statement on the shared connection, from its preparation to its finalizing. Each run
// rebinds it through lega, so a caller passes a value for every placeholder, in the order of the
// question marks.
class Istruzione {
public:
    explicit Istruzione(const QString& sql)
    {
        if (sqlite3_prepare_v2(CorsiDB().handle(), sql.toUtf8().constData(), -1, &st_, nullptr) != SQLITE_OK)
            qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(CorsiDB().handle()));
    }
    ~Istruzione() { sqlite3_finalize(st_); }
    // A copy would hold the same handle and finalize it a second time.
    Istruzione(const Istruzione&) = delete;
    Istruzione& operator=(const Istruzione&) = delete;

    // Steps to the end and copies each row out. Callers that drop the result still pay for the
    // reading, which is the work being timed; reaching the end also lets SQLite finish the
    // statement's implicit read transaction.
    std::vector<Riga> righe(const QVariantList& parametri = {})
    {
        lega(parametri);
        std::vector<Riga> letto;
        const int colonne = sqlite3_column_count(st_);
        while (passo() == SQLITE_ROW) {
            Riga r;
            r.reserve(colonne);
            for (int c = 0; c < colonne; ++c)
                r << valore(st_, c);
            letto.push_back(std::move(r));
        }
        return letto;
    }

    QStringList colonne() const
    {
        QStringList nomi;
        for (int c = 0; c < sqlite3_column_count(st_); ++c)
            nomi << QString::fromUtf8(sqlite3_column_name(st_, c));
        return nomi;
    }

    // For statements that return no rows: a row coming back aborts the bench, as an error does.
    void esegui(const QVariantList& parametri = {})
    {
        lega(parametri);
        if (passo() != SQLITE_DONE)
            qFatal("%s", sqlite3_errmsg(CorsiDB().handle()));
    }

private:
    void lega(const QVariantList& parametri)
    {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset comes first. It leaves old bindings in place, hence the need to pass the full list
        // each time.
        sqlite3_reset(st_);
        for (int i = 0; i < parametri.size(); ++i) {
            const QVariant& v = parametri.at(i);
            // Tested before the types, so that a null value of any type is stored as NULL and not
            // as 0 or an empty text.
            if (v.isNull())
                sqlite3_bind_null(st_, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st_, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st_, i + 1, v.toDouble());
            else
                sqlite3_bind_text(st_, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
    }

    // Lets just a row or the end through; a busy database or a broken constraint stops the program
    // here, so callers have no error code to handle.
    int passo()
    {
        const int rc = sqlite3_step(st_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            qFatal("%s", sqlite3_errmsg(CorsiDB().handle()));
        return rc;
    }

    sqlite3_stmt* st_ = nullptr;
};

const QString ChiaveSql = QStringLiteral("NumDoma = ? AND TLR = ? AND SedeInteressata = ? AND Corso = ?");

// The order follows the placeholders of ChiaveSql: plan before seat. The corsi and conta
// statements want the seat before the plan, so they get {1, Sede, Piano} and not this list.
QVariantList chiave(const QString& corso)
{
    return {1, Piano, Sede, corso};
}

// Members are prepared as the object is built, which misuraPavimento does before its timers start.
// The handles are finalized when it goes out of scope.
struct Pavimento {
    Istruzione voci{"SELECT * FROM QryMetadati WHERE Prov = ? ORDER BY Ordine, ID"};
    Istruzione corsi{"SELECT * FROM QryCorsi WHERE NumDoma = ? AND SedeInteressata = ? AND TLR = ? "
                     "ORDER BY NumDoma, SedeInteressata, Corso"};
    // The inner LIMIT 2 stops the scan at the second row: the answer is 0, 1 or 2, enough to tell
    // whether there is more than one course without counting 500.
    Istruzione conta{"SELECT COUNT(*) FROM (SELECT 1 FROM CorsiProp WHERE NumDoma = ? AND SedeInteressata = ? "
                     "AND TLR = ? LIMIT 2)"};
    Istruzione qualifiche{"SELECT * FROM Qualifica ORDER BY CodPosizione, CodQualif"};
    Istruzione assi{"SELECT A.CodAsse, A.DesAsse FROM Asse A, Prov_Asse B WHERE A.CodAsse = B.CodAsse AND B.Prov = ? "
                    "ORDER BY A.CodAsse"};
    Istruzione misure{"SELECT A.CodMisura, A.DesMisura FROM Misura A, Prov_Misura B WHERE A.CodAsse = B.CodAsse "
                      "AND A.CodMisura = B.CodMisura AND B.Prov = ? AND A.CodAsse = ? ORDER BY A.CodAsse, A.CodMisura"};
    Istruzione azioni{"SELECT A.CodAzione, A.DesAzione FROM Azione A, Prov_Azione B WHERE A.CodAsse = B.CodAsse "
                      "AND A.CodMisura = B.CodMisura AND A.CodAzione = B.CodAzione AND B.Prov = ? AND A.CodAsse = ? "
                      "AND A.CodMisura = ? ORDER BY A.CodAzione"};
    Istruzione destinatari{"SELECT A.CodDest, B.DesDest FROM AzioneDestin A, Destin B WHERE A.CodAsse = ? "
                           "AND A.CodMisura = ? AND A.CodAzione = ? AND A.CodDest = B.CodDest ORDER BY A.CodDest"};
    Istruzione scolarita{"SELECT A.CodScol, B.DesScol FROM AzioneScolari A, Scolari B WHERE A.CodAsse = ? "
                         "AND A.CodMisura = ? AND A.CodAzione = ? AND A.CodScol = B.CodScol ORDER BY A.CodScol"};
    Istruzione settori{"SELECT * FROM Settore ORDER BY CodSetto"};
    Istruzione comparti{"SELECT * FROM Comparto WHERE CodSetto = ? ORDER BY CodSetto, CodComp"};
    Istruzione certificazioni{"SELECT * FROM Certif ORDER BY CodCert"};
    Istruzione aree{"SELECT * FROM T_AreaProfessionale ORDER BY CodAreaProf"};
    Istruzione sottoaree{"SELECT * FROM T_SottoAreaProfessionale WHERE CodAreaProf = ? "
                         "ORDER BY CodAreaProf, CodSottAreaProf"};
    Istruzione finalita{"SELECT * FROM Finalita ORDER BY CodFin"};
    Istruzione iter{"SELECT * FROM CorsiIter WHERE " + ChiaveSql + " ORDER BY Progre"};
    Istruzione strumenti{"SELECT * FROM CorsiStrum WHERE " + ChiaveSql + " ORDER BY Progre"};
    Istruzione risposte{"SELECT ID, Valore FROM ValoriChk WHERE " + ChiaveSql + " AND Prov = ?"};
    // TOTAL gives 0.0 where SUM would give NULL, so a course without iter rows still yields
    // numbers.
    Istruzione oreIter{"SELECT TOTAL(Ore_Teo), TOTAL(Ore_Pra), TOTAL(Ore_FAD) FROM CorsiIter WHERE " + ChiaveSql};
    Istruzione scriviCorso{aggiornamentoCorso()};
    Istruzione scriviRisposta{"UPDATE ValoriChk SET Valore = ? WHERE " + ChiaveSql + " AND Prov = ? AND ID = ?"};
    Istruzione inizio{"BEGIN IMMEDIATE"};
    Istruzione fine{"COMMIT"};

    // The seat's courses in key order, as last read. Filled by apri, replaced by every sposta.
    std::vector<Riga> elenco;

    // Static, because it runs while the members are still being initialized. Columns A and B would
    // give "SET A = ?, B = ?", followed by the four key placeholders.
    static QString aggiornamentoCorso()
    {
        QStringList assegnazioni;
        for (const QString& c : colonneNonChiave())
            assegnazioni << c + QStringLiteral(" = ?");
        return "UPDATE CorsiProp SET " + assegnazioni.join(", ") + " WHERE " + ChiaveSql;
    }

    // Serves both the SQL text and the values bound in sposta, which keeps placeholders and values
    // in the same order. The key columns are left out since they stand in the WHERE.
    static QStringList colonneNonChiave()
    {
        QStringList colonne = ColonneScritte();
        for (const char* c : {"NumDoma", "TLR", "SedeInteressata", "Corso"})
            colonne.removeOne(QString::fromLatin1(c));
        return colonne;
    }

    // Finds the position by name, since the view is read with SELECT *. The match is
    // case-sensitive and a missing name gives -1, which the callers do not test before using it
    // with at().
    int indice(const QString& colonna) const { return int(corsi.colonne().indexOf(colonna)); }

    // The look-ups below a course's classification, as its loading refills them.
    void cascata(const Riga& corso)
    {
        const QVariant asse = corso.at(indice("CodAsse"));
        const QVariant misura = corso.at(indice("CodMisura"));
        const QVariant azione = corso.at(indice("CodAzione"));
        misure.righe({Prov, asse});
        azioni.righe({Prov, asse, misura});
        destinatari.righe({asse, misura, azione});
        scolarita.righe({asse, misura, azione});
    }

    void caricaCorso(const Riga& corso)
    {
        const QString codice = corso.at(indice("Corso")).toString();
        iter.righe(chiave(codice));
        strumenti.righe(chiave(codice));
        risposte.righe(chiave(codice) << Prov);
    }

    void apri()
    {
        voci.righe({Prov});
        elenco = corsi.righe({1, Sede, Piano});
        qualifiche.righe();
        assi.righe({Prov});
        settori.righe();
        comparti.righe({"0"});
        certificazioni.righe();
        aree.righe();
        finalita.righe();
        cascata(elenco.front());
        // The sub-areas are filtered by the first character of the course's area: "12" would look
        // up "1".
        sottoaree.righe({elenco.front().at(indice("area")).toString().left(1)});
        caricaCorso(elenco.front());
        conta.righe({1, Sede, Piano});
    }

    // Stores course `n` as it was read, with its answers, reads the list again and
    // loads course n + 1.
    void sposta(std::size_t n)
    {
        const Riga corso = elenco.at(n);
        const QString codice = corso.at(indice("Corso")).toString();
        oreIter.righe(chiave(codice));
        QVariantList valori;
        for (const QString& c : colonneNonChiave())
            valori << corso.at(indice(c));
        // Committed on its own, before BEGIN; the ten answers then share a second commit.
        scriviCorso.esegui(valori + chiave(codice));
        inizio.esegui();
        for (int id = 1; id <= Risposte; ++id)
            scriviRisposta.esegui(QVariantList{id % 2 == 0 ? 1 : 0} + chiave(codice) + QVariantList{Prov, id});
        fine.esegui();
        elenco = corsi.righe({1, Sede, Piano});
        cascata(elenco.at(n + 1));
        caricaCorso(elenco.at(n + 1));
    }
};

void misuraPavimento(Tempi& tempi)
{
    Pavimento p;
    tempi.aperturaPavimento = std::min(tempi.aperturaPavimento, secondi([&] { p.apri(); }));
    tempi.spostamentoPavimento = std::min(tempi.spostamentoPavimento, secondi([&] {
        // n goes from 0 to 498: 499 moves, as many as the form's clicks.
        for (std::size_t n = 0; n + 1 < NumeroCorsi; ++n)
            p.sposta(n);
    }));
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed. A value already
    // set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Tempi tempi;
    try {
        // Lives outside the loop, so the seeding is done once and is not timed.
        FixtureCorsi fx;
        preparaSede(fx);
        for (int i = 0; i < Ripetizioni; ++i) {
            misuraModulo(tempi);
            misuraPavimento(tempi);
        }
    } catch (const ErroreVB& e) {
        qFatal("%s", qPrintable(e.Description()));
    }

    QTextStream out(stdout);
    const auto riga = [&](const char* nome, double s) {
        out << nome << ": " << QString::number(s * 1000, 'f', 2) << " ms\n";
    };
    riga("modulo, apertura", tempi.apertura);
    riga("pavimento, le stesse letture", tempi.aperturaPavimento);
    // The 499 is plain text: it has to follow NumeroCorsi if that changes.
    riga("modulo, 499 volte Corso Successivo", tempi.spostamento);
    riga("pavimento, le stesse letture e scritture", tempi.spostamentoPavimento);
    // Above 1 the form is slower than the floor: 300 ms against 200 ms prints 1.50.
    out << "ratio apertura=" << QString::number(tempi.apertura / tempi.aperturaPavimento, 'f', 2)
        << " spostamento=" << QString::number(tempi.spostamento / tempi.spostamentoPavimento, 'f', 2) << "\n";
    return 0;
}
