/*
 * Builds the transmission file of one application from the database and leaves its name and bytes
 * in Stato. CreaFile calls Nomina_e_Crea, which has NomeFile read the shared header data into a
 * Testata, gathers the lines in the order Z, A, B, J, E and closing line, and writes them in the
 * program folder. The writers append to one list, and a failed one shows its box and returns
 * false, which stops the rest; nothing is written until all the lines exist. Stato::EmailMittente
 * must be set before the call, since the A record reads it.
 */
#include "mdCreaFileTrasm.h"

#include "CampiTrasmissione.h"
#include "CartellaAperta.h"
#include "DataEnvironment.h"
#include "ErroreVB.h"
#include "FileSostitutivo.h"
#include "LetturaDomanda.h"
#include "MsgBox.h"
#include "RigaComando.h"
#include "Stato.h"
#include "TestiTrasmessi.h"
#include "TestoWin1252.h"
#include "TotaliCorsi.h"

#include <QDate>
#include <QFile>
#include <optional>
#include <tuple>
#include <utility>

namespace {

const QString CodiceBando = QStringLiteral("72");
const QString AnnoBando = QStringLiteral("2018");
const QString PianoFormativo = QStringLiteral("0001");
const QString NomeAllegato = QStringLiteral("KALVOR_ALLEGATO_CORVALDE_ZELTARO_2018");
const QString PrefissoNome = QStringLiteral("QZ41VMK_");
const QString PrefissoDebug = QStringLiteral("DEBUG_");
const QString RigaFineFile = QStringLiteral("#Z#,#EOF#");
constexpr int TentativiInDebug = 3;

// A routine of the writer: its name titles its boxes. Under "DEBUG" a routine with a
// retry text shows it after a failed step and runs the step again.
struct Routine {
    const char* nome;
    // Null means that passo() runs the routine's steps once, under "DEBUG" too.
    QString (*testoRiprova)(const ErroreVB&) = nullptr;
};

const Routine RoutineNomina{"Nomina_e_Crea", [](const ErroreVB& e) { return e.Description(); }};
const Routine RoutineNomeFile{"NomeFile"};
const Routine RoutineA{"ScriviRec_A"};
const Routine RoutineB{"ScriviRec_B", [](const ErroreVB&) { return QStringLiteral("resume"); }};
const Routine RoutineJ{"ScriviRec_J"};
const Routine RoutineE{"ScriviRec_E", [](const ErroreVB&) { return QStringLiteral("RESUME"); }};

QString titolo(const Routine& r)
{
    return QStringLiteral("Creazione file di trasmissione - ") + QLatin1String(r.nome);
}

void mostraErrore(const Routine& r, const ErroreVB& e)
{
    MsgBox(TestoErrore(e, QStringLiteral(" --> "), FormaNumero::ConSegno) + QStringLiteral("\n\rdurante la creazione del file di trasmissione con i dati della domanda"),
           vbCritical, titolo(r));
}

void mostraAnomalia(const Routine& r, const QString& testo)
{
    MsgBox(testo, vbCritical, titolo(r));
}

// One step of a routine. Under "DEBUG" a routine that retries shows its box after a
// failure and runs the step again, three attempts in all; then, as without the switch,
// the error reaches the routine's trap.
template <typename Passo>
auto passo(const Routine& r, Passo&& p) -> decltype(p())
{
    // With a retry text and "DEBUG", failures 1 and 2 show the box and loop, and failure 3 is
    // thrown on. A step can thus run three times, so it must not leave partial results behind: the
    // steps that build records add nothing to the lines until everything that can fail has
    // succeeded. A step that returns false has not failed in this sense and is not repeated.
    for (int tentativo = 1;; ++tentativo) {
        try {
            return p();
        } catch (const ErroreVB& e) {
            if (!r.testoRiprova || !RigaComando::Debug() || tentativo >= TentativiInDebug)
                throw;
            MsgBox(r.testoRiprova(e));
        }
    }
}

// A routine's trap: an error shows the error box under the routine's title, and the
// routine fails.
template <typename Corpo>
bool intrappola(const Routine& r, Corpo&& corpo)
{
    // A false from the body passes through unchanged: there the user has already had a box. Errors
    // of other types are not caught.
    try {
        return corpo();
    } catch (const ErroreVB& e) {
        mostraErrore(r, e);
        return false;
    }
}

// What the records of one file share: the application, its operator as NomeFile read
// them, the file's name and the one date of the file.
struct Testata {
    std::int32_t numDoma = 0;
    QString grupOpe;
    QString operatore;
    QString nome;
    // Empty until Nomina_e_Crea sets it, once, so that a run across midnight cannot put two dates
    // in one file.
    QString dataCreazione;
};

// The row's texts as the record sends them, by column name.
auto testiDi(const RigaLetta& r, const TestiRecord& testi)
{
    // Both captures are references: the row and the table of texts must outlive the returned
    // function.
    return [&r, &testi](const char* colonna) { return r.trasmesso(testi, QLatin1String(colonna)); };
}

// The six fields with which every record but the header begins.
QStringList testa(const QString& tipo, const Testata& t)
{
    return {tipo, QString::number(t.numDoma), CodiceBando, AnnoBando, t.grupOpe, t.operatore};
}

std::optional<Testata> NomeFile(std::int32_t numDoma)
{
    // Filled as the last step, so every failure leaves it empty; that is why the result of
    // intrappola can be ignored.
    std::optional<Testata> risultato;
    intrappola(RoutineNomeFile, [&] {
        Testata t;
        t.numDoma = numDoma;
        const TestiRecord& testata = TestiTestata();
        const RigheLette d = LeggiDomanda(testata.colonne() << QStringLiteral("Operatore"), testata.sorgente, numDoma);
        if (!d.righe.isEmpty()) {
            const RigaLetta r(d.colonne, d.righe.first());
            t.grupOpe = r.trasmesso(testata, QStringLiteral("GrupOpe"));
            t.operatore = Intero32(r.valore(QStringLiteral("Operatore")));
        }
        // No row and a row with an empty group both end here, since grupOpe starts empty.
        if (t.grupOpe.isEmpty()) {
            mostraAnomalia(RoutineNomeFile, QStringLiteral("ANOMALIA: domanda non trovata nella tavola delle "
                                                           "domande. Impossibile continuare"));
            return false;
        }
        // The group letter is part of a path: it must not lead out of the program folder.
        if (t.grupOpe.contains(u'/'))
            throw ErroreVB(ErrArgomentoNonValido, QStringLiteral("Il campo GrupOpe contiene il carattere \"/\", "
                                                                 "che il nome di un file non può contenere"));
        // Application 123 with group "A" and operator "45" gives "QZ41VMK_123.A45", and
        // "DEBUG_QZ41VMK_123.A45" under "DEBUG".
        t.nome = PrefissoNome + QString::number(numDoma) + u'.' + t.grupOpe + t.operatore;
        if (RigaComando::Debug()) {
            MsgBox(QStringLiteral("Modifico il nome dell'allegato in modo che non venga acquisito."));
            t.nome.prepend(PrefissoDebug);
        }
        risultato = t;
        return true;
    });
    return risultato;
}

void ScriviRec_Z(const Testata& t, QStringList& righe)
{
    // Built from constants and the Testata alone, without a database read. The application number
    // stands near the end here, not second as in testa().
    righe << ComponiRecord({QStringLiteral("Z"), NomeAllegato, CodiceBando, AnnoBando, t.grupOpe, t.operatore,
                            QString::number(t.numDoma), t.dataCreazione});
}

bool ScriviRec_A(const Testata& t, QStringList& righe)
{
    return intrappola(RoutineA, [&] {
        const TestiRecord& testi = TestiAttuatore();
        const RigheLette d =
            LeggiDomanda(testi.colonne() << QStringLiteral("Corrispondenza"), testi.sorgente, t.numDoma);
        if (d.righe.isEmpty()) {
            mostraAnomalia(RoutineA, QStringLiteral("ANOMALIA: Soggetto Attuatore della Domanda non trovato. "
                                                    "Impossibile continuare"));
            return false;
        }
        const RigaLetta r(d.colonne, d.righe.first());
        const auto campo = testiDi(r, testi);
        // The sender's address comes from the user's settings, which no box filters.
        const QString mittente = TestoDelCampo(Stato::EmailMittente, QStringLiteral("EmailMittente"));
        // The fields are positional, so the order of this chain is the record's layout. The group
        // is joined to TipoOper in one field ("A" and "1" give "A1"), and the three birth columns
        // become one date. The line is appended only after all the conversions have succeeded.
        righe << ComponiRecord(testa(QStringLiteral("A"), t)
                               << t.grupOpe + campo("TipoOper") << campo("CodFisc") << mittente
                               << Intero16(r.valore(QStringLiteral("Corrispondenza"))) << campo("LegNome")
                               << campo("LegComNasc") << campo("LegProvNasc")
                               << DataAAAAMMGG(campo("LegGGNasc"), campo("LegMMNasc"), campo("LegAAAANasc"))
                               << campo("ContDesBanca") << campo("ContIBAN") << campo("ContAge")
                               << campo("ContIndirAge") << campo("ContNumCC") << campo("ContIntCC")
                               << t.dataCreazione);
        return true;
    });
}

bool ScriviRec_B(const Testata& t, QStringList& righe)
{
    return intrappola(RoutineB, [&] {
        return passo(RoutineB, [&] {
            const TestiRecord& testi = TestiSedeLegale();
            const QStringList colonne = testi.colonne();
            const RigheLette d = LeggiDomanda(colonne, testi.sorgente, t.numDoma);
            if (d.righe.isEmpty()) {
                mostraAnomalia(RoutineB, QStringLiteral("ANOMALIA: Sede Legale del Soggetto Attuatore non "
                                                        "trovata. Impossibile continuare"));
                return false;
            }
            const RigaLetta r(d.colonne, d.righe.first());
            QStringList campi = testa(QStringLiteral("B"), t);
            // The same list gives the query its columns and the record its fields, so reordering
            // the columns of TestiSedeLegale reorders the line.
            for (const QString& colonna : colonne)
                campi << r.trasmesso(testi, colonna);
            righe << ComponiRecord(campi << t.dataCreazione);
            return true;
        });
    });
}

// The plan's fields that are not texts as stored.
const QStringList AltreColonnePiano{"FINvmk1", "FINvmk2", "FINvmk3", "PRSvmk1", "PRSvmk2"};

// The plan's purpose: the last of the three aims that is set, "" when none is.
QString finalitaPiano(const RigaLetta& r)
{
    static constexpr std::pair<const char*, const char*> Finalita[] = {
        {"FINvmk1", "10"}, {"FINvmk2", "20"}, {"FINvmk3", "30"}};
    QString finalita;
    // There is no break, so a later aim overwrites an earlier one: with FINvmk1 and FINvmk3 set
    // the code becomes "10", then "30". The order of the table therefore decides the result.
    for (const auto& [colonna, codice] : Finalita) {
        if (BoolSN(r.valore(QLatin1String(colonna))) == u"S")
            finalita = QLatin1String(codice);
    }
    return finalita;
}

bool ScriviRec_J(const Testata& t, QStringList& righe)
{
    return intrappola(RoutineJ, [&] {
        const TestiRecord& testi = TestiPiano();
        const RigheLette d = LeggiDomanda(testi.colonne() + AltreColonnePiano, testi.sorgente, t.numDoma);
        // Thrown rather than shown as an anomaly, so the message comes from the trap's error box.
        if (d.righe.isEmpty())
            throw ErroreStandard(ErrNessunRecordCorrente);
        const RigaLetta r(d.colonne, d.righe.first());
        const auto campo = testiDi(r, testi);
        righe << ComponiRecord(testa(QStringLiteral("J"), t)
                               << PianoFormativo << campo("DenomVKR") << finalitaPiano(r) << campo("DimAzienda")
                               << campo("NumAddetti")
                               << BoolSN(r.valore(QStringLiteral("PRSvmk1")))
                               << BoolSN(r.valore(QStringLiteral("PRSvmk2"))) << QString::number(ContaCorsiBis())
                               << QString::number(TotaleAllieviBis()) << QString::number(TotaleOreAllievoBis())
                               << Importo(CalcolaCostoDomandaBis()) << t.dataCreazione);
        return true;
    });
}

// A course's fields that are not texts as stored, and the area and sub-area that give its scope.
const QStringList AltreColonneCorso{"IF_1",        "area",    "sottoarea",   "DurataAnnOre", "DurataAnnOreFAD",
                                    "a11_ParamA1", "a11_Ore", "a11_ParamC1", "Spesa1_10euro"};

const QString SqlAmbito = QStringLiteral(
    "SELECT ID_AMBITO FROM T_AreaSottoarea WHERE ID_AREA_PROFESSIONALE = ? AND ID_SOTTOAREA = ?");

// The code with which an area or sub-area entry begins: "01  AREA ..." gives 1.
qint64 codiceArea(const QVariant& voce)
{
    if (voce.isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    // At most two characters are read after leading blanks: "7 AREA" gives "7 ", trimmed to 7,
    // while "AREA" gives "AR" and an empty entry gives "", both a type mismatch.
    const QString codice = voce.toString().trimmed().left(2).trimmed();
    bool ok = false;
    const qint64 numero = codice.toLongLong(&ok);
    if (!ok)
        throw ErroreStandard(ErrTipoNonCorrispondente);
    return numero;
}

QString RecuperaAmbito(IstruzionePreparata& ricerca, const QVariant& area, const QVariant& sottoarea)
{
    const qint64 codiceA = codiceArea(area);
    const qint64 codiceS = codiceArea(sottoarea);
    // The codes are bound in the order of the placeholders in SqlAmbito, area first.
    const QVariantList riga = ricerca.PrimaRiga({codiceA, codiceS});
    if (riga.isEmpty())
        throw ErroreVB(ErrNessunRecordCorrente,
                       QStringLiteral("Nessun ambito per l'area %1 e la sottoarea %2").arg(codiceA).arg(codiceS));
    if (riga.first().isNull())
        throw ErroreStandard(ErrUsoNonValidoNull);
    return ComeMemorizzato(riga.first(), QStringLiteral("ID_AMBITO"));
}

// Parameter A times hours times trainees, plus the travel amount, in this order.
double costoCorso(const RigaLetta& c)
{
    // For 9.5, 40 hours, 12 trainees and 100 of travel the value goes 380, 4560, then 4660.
    // Doubles round at each operation, so another grouping could change the last digits and with
    // them the amount sent.
    return Numero(c.valore(QStringLiteral("a11_ParamA1"))) * Numero(c.valore(QStringLiteral("a11_Ore")))
        * Numero(c.valore(QStringLiteral("a11_ParamC1")))
        + Numero(c.valore(QStringLiteral("Spesa1_10euro")));
}

QString RecCorso(const Testata& t, const RigaLetta& c, IstruzionePreparata& ambito)
{
    const auto campo = testiDi(c, TestiCorso());
    const auto valore = [&](const char* colonna) { return c.valore(QLatin1String(colonna)); };
    return ComponiRecord(testa(QStringLiteral("E"), t)
                         << campo("TLR") << campo("Corso") << BoolSN(valore("IF_1")) << campo("PresenzaMinimaOre")
                         << campo("DenCorso") << campo("CodAsse") << campo("CodMisura") << campo("CodAzione")
                         << campo("CodDest") << campo("CodScol")
                         << RecuperaAmbito(ambito, valore("area"), valore("sottoarea")) << campo("CodCert")
                         << campo("NumAll") << Intero16(valore("DurataAnnOre")) << Intero16(valore("DurataAnnOreFAD"))
                         << Importo(costoCorso(c)) << Importo(Numero(valore("a11_ParamA1")))
                         << Intero32(valore("a11_Ore")) << Intero32(valore("a11_ParamC1")) << t.dataCreazione);
}

bool ScriviRec_E(const Testata& t, QStringList& righe)
{
    return intrappola(RoutineE, [&] {
        // Reading the courses, preparing the search and composing a course are separate steps, so
        // a retry under "DEBUG" repeats just the part that failed.
        const RigheLette corsi = passo(RoutineE, [&] {
            const TestiRecord& testi = TestiCorso();
            // SedeInteressata orders the lines first, though it is not itself a field of the E
            // record.
            return Leggi(testi.colonne() + AltreColonneCorso,
                         "FROM " + testi.sorgente + " WHERE NumDoma = ? ORDER BY SedeInteressata, TLR, Corso",
                         {t.numDoma});
        });
        if (corsi.righe.isEmpty()) {
            mostraAnomalia(RoutineE, QStringLiteral("ANOMALIA: nessun corso trovato. Impossibile continuare"));
            return false;
        }
        // One prepared search serves all the courses. It is optional because it is built inside a
        // step: a failed attempt leaves it empty and the next one emplaces it anew.
        std::optional<IstruzionePreparata> ambito;
        passo(RoutineE, [&] { ambito.emplace(CorsiDB(), SqlAmbito); });
        // An error at the third course leaves two lines already in the list; righeDelFile then
        // discards the list, so no partial file follows.
        for (const QVariantList& valori : corsi.righe)
            righe << passo(RoutineE, [&] { return RecCorso(t, RigaLetta(corsi.colonne, valori), *ambito); });
        return true;
    });
}

// The whole file beside its name, then renamed over it.
void ScriviFileTrasmissione(const QString& percorso, const QByteArray& byte)
{
    // The failed return becomes an ErroreVB, which passo can retry and the trap can show.
    if (!ScriviSostituendo(percorso, byte))
        throw ErroreVB(ErrAccessoFile, QStringLiteral("Impossibile scrivere il file %1").arg(percorso));
}

// Every line of the file; none when a writer failed (it has told the user why).
std::optional<QStringList> righeDelFile(const Testata& t)
{
    // Declared outside the lambda so that it lives until the function returns, across the reads of
    // all the writers below; NomeFile has done its reading before it.
    std::optional<LetturaCoerente> lettura;
    if (!intrappola(RoutineNomina, [&] {
            lettura.emplace();
            return true;
        }))
        return std::nullopt;
    QStringList righe;
    ScriviRec_Z(t, righe);
    // The && chain fixes the order A, B, J, E and stops at the first failure, so the user is not
    // shown a box for each remaining record.
    if (!(ScriviRec_A(t, righe) && ScriviRec_B(t, righe) && ScriviRec_J(t, righe) && ScriviRec_E(t, righe)))
        return std::nullopt;
    return righe << RigaFineFile;
}

// The file's name and the bytes written under it; nothing when it was not written.
std::optional<std::pair<QString, QByteArray>> Nomina_e_Crea(std::int32_t numDoma)
{
    std::optional<Testata> t = NomeFile(numDoma);
    if (!t)
        return std::nullopt;
    t->dataCreazione = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Plain joining of texts: CartellaProgramma must end with its separator.
    const QString percorso = Stato::CartellaProgramma + t->nome;

    const std::optional<QStringList> righe = righeDelFile(*t);
    // The same bytes are written and returned, so Stato ends up with what was put in the file.
    const QByteArray byte = righe ? ByteDelleRighe(*righe) : QByteArray();
    const bool scritto = righe && intrappola(RoutineNomina, [&] {
                             passo(RoutineNomina, [&] { ScriviFileTrasmissione(percorso, byte); });
                             return true;
                         });
    if (!scritto) {
        // Also reached when the lines could not be built: a file left under this name by an
        // earlier run must not pass for the new one.
        RimuoviNonCartella(percorso);
        return std::nullopt;
    }
    return std::pair{t->nome, byte};
}

} // namespace

bool CreaFile(std::int32_t NumDoma)
{
    // Cleared before anything can fail, so after a false return no name or bytes of an earlier
    // file remain.
    Stato::NomeFileTrasmissione.clear();
    Stato::ByteTrasmissione.clear();
    const auto scritto = Nomina_e_Crea(NumDoma);
    if (!scritto)
        return false;
    std::tie(Stato::NomeFileTrasmissione, Stato::ByteTrasmissione) = *scritto;
    return true;
}
