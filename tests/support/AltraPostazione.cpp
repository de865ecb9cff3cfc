/*
 * Holds both ends of a line-by-line conversation between a test and a second process of its own
 * executable. In the parent, the methods of AltraPostazione write one command per line to the
 * child's standard input and read one line back from its output. In the child, tieniAperto opens
 * the database, reports how that went, then passes each line to esegui until its input ends. The
 * report on the opening comes first, so the constructor reads it before a command can be sent.
 * Answers then follow the order of the commands, and one left unread would be taken for the next
 * command's.
 */
#include "AltraPostazione.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "Stato.h"

#include <QCoreApplication>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// AvviatoComeAltraPostazione looks for this in argv[1], so the constructor has to pass it as the
// first argument.
const char* const Opzione = "--tieni";
// The parent writes these words and esegui compares them. They must hold no blank, as the verb is
// read with >>.
const std::string ComandoStampa = "STAMPA";
const std::string ComandoSezione11 = "SEZIONE11";
const std::string ComandoCorso = "CORSO";
const std::string ComandoEliminaCorso = "ELIMINACORSO";

// The command's answer, or "ERRORE <number>" when the database failed.
std::string esito(const std::function<std::string()>& comando)
{
    try {
        return comando();
    } catch (const ErroreVB& e) {
        return "ERRORE " + std::to_string(e.Number());
    }
}

// The final print's own marking, in its own transaction, on the print's own connection.
std::string segnaStampata(std::int32_t numDoma)
{
    // The transaction takes no number: it is given the application through Stato, so this is set
    // before it is built, and the outcome is read from Stato after segna().
    Stato::NumDomaCorrente = numDoma;
    return esito([] {
        TransazioneStampaDefinitiva stampa;
        stampa.segna();
        return Stato::DomandaStampataCorrente ? "STAMPATA" : "ASSENTE";
    });
}

// A write of the application's rows as the forms make it: refused once it is printed.
std::string scriviDomanda(std::int32_t numDoma, const QString& sql, const QVariantList& parametri)
{
    return esito([&]() -> std::string {
        // The refusal is caught here, inside esito, and so gets an answer of its own instead of an
        // error number. An exception from Execute skips conferma().
        try {
            ScritturaDomanda scrittura(numDoma);
            CorsiDB().Execute(sql, parametri);
            scrittura.conferma();
            return "SALVATA";
        } catch (const DomandaGiaStampata&) {
            return "RIFIUTATA";
        }
    });
}

std::string salvaSezione11(std::int32_t numDoma, const QString& denominazione)
{
    return scriviDomanda(numDoma, "UPDATE Domande SET DenominazioneOp = ? WHERE NumDoma = ?", {denominazione, numDoma});
}

std::string aggiungiCorso(std::int32_t numDoma, int sede, const QString& corso, const QString& nome)
{
    // The parameters follow the question marks in the text: seat, course and name fill the SELECT
    // list, the application number comes last in the WHERE. Course '0001' must already exist, as
    // the SELECT has no row to copy without it.
    return scriviDomanda(
        numDoma,
        "INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, TLR, Corso, IF_1, DenCorso, CodAsse, "
        "CodMisura, CodAzione, area, sottoarea, NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, a11_Ore, "
        "a11_ParamC1, Spesa1_10euro) SELECT NumDoma, GrupOpe, Operatore, ?, TLR, ?, IF_1, ?, CodAsse, CodMisura, "
        "CodAzione, area, sottoarea, NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, a11_Ore, a11_ParamC1, "
        "Spesa1_10euro FROM CorsiProp WHERE NumDoma = ? AND Corso = '0001'",
        {sede, corso, nome, numDoma});
}

std::string eliminaCorso(std::int32_t numDoma, const QString& corso)
{
    return scriviDomanda(numDoma, "DELETE FROM CorsiProp WHERE NumDoma = ? AND Corso = ?", {numDoma, corso});
}

// The rest of the line, after its blanks.
QString resto(std::istringstream& comando)
{
    std::string testo;
    // std::ws drops the blank that >> left before the name. From "SEZIONE11 7 Ente Uno", once the
    // verb and 7 are read, this gives "Ente Uno"; with nothing left, testo stays empty.
    std::getline(comando >> std::ws, testo);
    return QString::fromStdString(testo);
}

// "STAMPA <n>", "SEZIONE11 <n> <name>", "CORSO <n> <seat> <course> <name>" or
// "ELIMINACORSO <n> <course>": a name is the rest of the line.
std::string esegui(const std::string& riga)
{
    std::istringstream comando(riga);
    std::string verbo;
    std::int32_t numDoma = 0;
    if (!(comando >> verbo >> numDoma))
        return {};
    if (verbo == ComandoStampa)
        return segnaStampata(numDoma);
    if (verbo == ComandoSezione11)
        return salvaSezione11(numDoma, resto(comando));
    std::string corso;
    // The verb is tested before the extraction, so for a CORSO line the stream is untouched here
    // and the seat is still the next word.
    if (verbo == ComandoEliminaCorso && comando >> corso)
        return eliminaCorso(numDoma, QString::fromStdString(corso));
    int sede = 0;
    // "CORSO 7 2 0003 Corso breve" gives seat 2, course "0003" and name "Corso breve". The course
    // is out of the stream before resto takes the remainder.
    if (verbo == ComandoCorso && comando >> sede >> corso)
        return aggiungiCorso(numDoma, sede, QString::fromStdString(corso), resto(comando));
    return {};
}

int tieniAperto(const QString& percorso, const QString& modo)
{
    try {
        // Any mode other than "esclusivo" opens for shared reading and writing.
        CorsiDB().Open(percorso,
                       modo == "esclusivo" ? ModoApertura::CondivisioneEsclusiva : ModoApertura::LetturaScrittura);
    } catch (const ErroreVB& e) {
        std::cout << "ERRORE " << e.Number() << std::endl;
        return 1;
    }
    // std::endl also flushes: standard output is a pipe here, and a buffered line would leave the
    // parent waiting.
    std::cout << "APERTO" << std::endl;
    std::string riga;
    // Ends when the parent closes its write channel; the database stays open until then.
    while (std::getline(std::cin, riga)) {
        if (const std::string risposta = esegui(riga); !risposta.empty())
            std::cout << risposta << std::endl;
    }
    CorsiDB().Close();
    return 0;
}

} // namespace

AltraPostazione::AltraPostazione(const QString& percorsoDB, const QString& modo)
{
    // With the program's name these make the four arguments that the child checks for. The path
    // comes from the application object, which must exist by now.
    p_.start(QCoreApplication::applicationFilePath(), {Opzione, percorsoDB, modo});
    p_.waitForStarted();
    esito_ = risposta();
}

AltraPostazione::~AltraPostazione()
{
    // End of input is what makes the child leave its loop and close the database. The wait lets it
    // do so before the test goes on.
    p_.closeWriteChannel();
    p_.waitForFinished(10000);
}

QString AltraPostazione::segnaStampata(std::int32_t numDoma)
{
    invia(QByteArray::fromStdString(ComandoStampa) + ' ' + QByteArray::number(numDoma));
    return risposta();
}

void AltraPostazione::avviaSalvataggioSezione11(std::int32_t numDoma, const QString& denominazione)
{
    // The answer is not read here, so the test can act while the save is under way. Call
    // risposta() before the next command.
    invia(QByteArray::fromStdString(ComandoSezione11) + ' ' + QByteArray::number(numDoma) + ' '
          + denominazione.toUtf8());
}

QString AltraPostazione::aggiungiCorso(std::int32_t numDoma, int sede, const QString& corso, const QString& nome)
{
    // The course is read as a single word, so it must hold no blank; the name goes last because it
    // may.
    invia(QByteArray::fromStdString(ComandoCorso) + ' ' + QByteArray::number(numDoma) + ' ' + QByteArray::number(sede)
          + ' ' + corso.toUtf8() + ' ' + nome.toUtf8());
    return risposta();
}

QString AltraPostazione::eliminaCorso(std::int32_t numDoma, const QString& corso)
{
    invia(QByteArray::fromStdString(ComandoEliminaCorso) + ' ' + QByteArray::number(numDoma) + ' ' + corso.toUtf8());
    return risposta();
}

void AltraPostazione::invia(const QByteArray& riga)
{
    // The newline completes the command for the child's getline. Waiting for the write sends it
    // without an event loop.
    p_.write(riga + '\n');
    p_.waitForBytesWritten(10000);
}

QString AltraPostazione::risposta()
{
    // Data may arrive with only part of a line, hence the loop. The limit applies to each wait;
    // when one fails, readLine returns what there is, possibly nothing.
    while (!p_.canReadLine() && p_.waitForReadyRead(10000)) {
    }
    return QString::fromUtf8(p_.readLine()).trimmed();
}

bool AvviatoComeAltraPostazione(int argc, char** argv, int& esito)
{
    if (argc != 4 || QByteArray(argv[1]) != Opzione)
        return false;
    // Created only in the child, which returns from main() before the test builds its own
    // application object.
    QCoreApplication app(argc, argv);
    esito = tieniAperto(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return true;
}
