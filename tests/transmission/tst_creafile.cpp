// The transmission file of an application: its bytes, what a failure shows and
// leaves behind, and the DEBUG switch.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "FileDiProva.h"
#include "FinestreMostrate.h"
#include "MsgBox.h"
#include "RigaComando.h"
#include "Stato.h"
#include "mdCreaFileTrasm.h"

#include <QDir>
#include <QtTest>
#include <functional>

using Passo = std::function<void()>;
Q_DECLARE_METATYPE(Passo)

namespace {

constexpr int Domanda = 1234;
const QString NomeTrasmissione = "QZ41VMK_1234.D56";
const QString NomeDebug = "DEBUG_QZ41VMK_1234.D56";
const QByteArray SegnapostoData = "AAAAMMGG"; // the golden file's creation date

// The applicant: "È" and "€" are Windows-1252, "Ł" is not; null texts give empty fields;
// NumAddetti holds a fraction, written as stored.
void inserisciDomanda()
{
    CorsiDB().Execute(
        "INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DenominazioneOp, TipoOper, CodFisc, LegNome, "
        "LegComNasc, LegProvNasc, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, CodCCIAA, AnnoCCIAA, AttEcono, "
        "Corrispondenza, ContIBAN, ContDesBanca, ContAge, ContIndirAge, ContNumCC, ContIntCC, Componente, CodComune, "
        "Cap, Indirizzo, Tel, Fax, StatoEstero, CittaEstero, EMail, Riferimento, PECSL, DenomVKR, NumAddetti, "
        "DimAzienda, FINvmk1, FINvmk2, FINvmk3, PRSvmk1, PRSvmk2) VALUES (?, 'D', 56, 1, ?, '02', '01234567890', "
        "'ROSSI MARIO', 'TORINO', 'TO', '5', '3', '1970', 'TO', '1234567', '1999', 85, 1, NULL, 'BANCA', '00123', "
        "NULL, '', 'ENTE', 1, '001272', '10100', 'VIA ROMA 1', '011/123456', NULL, NULL, NULL, 'ente@example.it', "
        "'BIANCHI', NULL, 'PIANO FORMATIVO AZIENDALE', 12.5, 'M', 1, 0, 1, 1, 0)",
        {Domanda, QString::fromUtf8("ENTE DI FORMAZIONE È € Ł")});
}

// Three courses, stored out of their file order (seat, plan, course). Their costs are
// 3325, 0.125 (a half, rounded away from zero) and -2.5.
void inserisciCorsi()
{
    const QString sql =
        "INSERT INTO CorsiProp (NumDoma, SedeInteressata, TLR, Corso, IF_1, PresenzaMinimaOre, DenCorso, CodAsse, "
        "CodMisura, CodAzione, CodDest, CodScol, area, sottoarea, CodCert, NumAll, DurataAnnOre, DurataAnnOreFAD, "
        "a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro) VALUES (?, ?, ?, ?, ?, ?, ?, 'A', 'M1', '3', ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)";
    const QVariant null;
    const QList<QVariantList> corsi{
        {2, "0001", "0001", 0, "", "CORSO TRE", 101, 4, "01  AREA UNO", "02  SOTTOAREA DUE", 1, 5, 40, 8, -2.5, 1, 1, 0},
        {1, "0002", "0001", 0, null, null, null, null, " 03  AREA TRE", "04  SOTTOAREA QUATTRO", null, 0, 0, 0, 0, 0,
         0, 0.125},
        {1, "0001", "0002", 1, "70", "SICUREZZA SUL LAVORO", 101, 4, "01  AREA UNO", "02  SOTTOAREA DUE", 2, 10, 25, 0,
         13.3, 250, 1, 0},
    };
    for (const QVariantList& corso : corsi)
        CorsiDB().Execute(sql, QVariantList{Domanda} + corso);
}

QByteArray attesoIl(const QDate& giorno)
{
    const QString golden = QFINDTESTDATA("trasmissione.golden");
    return leggiFile(golden).replace(SegnapostoData, giorno.toString("yyyyMMdd").toLatin1());
}

QString erroreAtteso(const QString& numeroEDescrizione)
{
    return "Errore " + numeroEDescrizione + "\n\rdurante la creazione del file di trasmissione con i dati della domanda";
}

// The error of a text field that would break its record.
QString campoRifiutato(const QString& colonna)
{
    return " 5 --> Il campo " + colonna + " contiene il carattere \"#\" o un a capo, che il file di trasmissione "
           "non può contenere";
}

QString scatola(const QString& routine, const QString& testo)
{
    return "MsgBox|Creazione file di trasmissione - " + routine + "|" + testo + "|16";
}

QString scatolaDebug(const QString& testo)
{
    return "MsgBox|" + TitoloProgramma() + "|" + testo + "|0";
}

const QString AvvisoDebug = "Modifico il nome dell'allegato in modo che non venga acquisito.";

// Runs the step, answering OK to `quante` boxes, and returns what it showed.
QStringList scatoleMostrate(qsizetype quante, const std::function<void()>& passo)
{
    DialoghiScriptati::pulisci();
    for (qsizetype i = 0; i < quante; ++i)
        DialoghiScriptati::accoda(vbOK);
    passo();
    return descrivi(DialoghiScriptati::mostrate());
}

void esegui(const QString& sql)
{
    CorsiDB().Execute(sql);
}

} // namespace

class TestCreaFile : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        a_ = std::make_unique<Ambiente>();
        a_->apriDB();
        esegui("INSERT INTO T_AreaSottoarea VALUES (1, 2, 'A01'), (3, 4, 'B34')");
        inserisciDomanda();
        inserisciCorsi();
        Stato::NumDomaCorrente = Domanda;
        Stato::EmailMittente = "mittente@example.it";
        RigaComando::imposta({});
    }
    void cleanup()
    {
        RigaComando::imposta({});
        QLocale::setDefault(QLocale::system());
        a_.reset();
    }

    void fileCompleto_data();
    void fileCompleto();
    void fallimento_data();
    void fallimento();
    void fallimentoTogliePrecedente();
    void controlliComeSpazi_data();
    void controlliComeSpazi();
    void nomeDebug_data();
    void nomeDebug();
    void riprovaInDebug_data();
    void riprovaInDebug();

private:
    // Writes the file and checks it against the golden file of the day.
    void creaEConfronta(const QString& nome)
    {
        const QDate prima = QDate::currentDate();
        QVERIFY(CreaFile(Domanda));
        const QDate dopo = QDate::currentDate();
        QCOMPARE(Stato::NomeFileTrasmissione, nome);
        const QByteArray scritto = leggiFile(a_->percorso(nome));
        // The file's one date is the day of the call, which may have crossed midnight.
        const QByteArray atteso = attesoIl(scritto == attesoIl(dopo) ? dopo : prima);
        QCOMPARE(scritto.split('\n'), atteso.split('\n'));
    }
    QStringList contenuto() const { return contenutoCartella(a_->cartella()); }

    std::unique_ptr<Ambiente> a_;
};

void TestCreaFile::fileCompleto_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("italiano") << QLocale(QLocale::Italian, QLocale::Italy);
    QTest::newRow("C") << QLocale::c();
}

void TestCreaFile::fileCompleto()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const QStringList prima = contenuto();

    creaEConfronta(NomeTrasmissione);
    const QByteArray primo = leggiFile(a_->percorso(NomeTrasmissione));
    creaEConfronta(NomeTrasmissione);
    QCOMPARE(leggiFile(a_->percorso(NomeTrasmissione)), primo);

    QCOMPARE(DialoghiScriptati::mostrate().size(), 0);
    QStringList conFile = prima;
    conFile << NomeTrasmissione;
    conFile.sort();
    QCOMPARE(contenuto(), conFile);
}

void TestCreaFile::fallimento_data()
{
    QTest::addColumn<Passo>("guasto");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("domanda assente") << Passo([] { esegui("DELETE FROM Domande"); })
                                     << scatola("NomeFile", "ANOMALIA: domanda non trovata nella tavola delle "
                                                            "domande. Impossibile continuare");
    QTest::newRow("nessun corso") << Passo([] { esegui("DELETE FROM CorsiProp"); })
                                  << scatola("ScriviRec_E", "ANOMALIA: nessun corso trovato. Impossibile continuare");
    QTest::newRow("ambito sconosciuto")
        << Passo([] { esegui("UPDATE CorsiProp SET sottoarea = '09  ALTRA' WHERE TLR = '0002'"); })
        << scatola("ScriviRec_E", erroreAtteso(" 3021 --> Nessun ambito per l'area 3 e la sottoarea 9"));
    QTest::newRow("Corrispondenza vuota") << Passo([] { esegui("UPDATE Domande SET Corrispondenza = ''"); })
                                          << scatola("ScriviRec_A", erroreAtteso(" 13 --> Tipo non corrispondente"));
    QTest::newRow("durata oltre 16 bit") << Passo([] { esegui("UPDATE CorsiProp SET DurataAnnOre = 32768"); })
                                         << scatola("ScriviRec_E", erroreAtteso(" 6 --> Overflow"));
    // The plan's totals come before the course records and fail under the plan's writer.
    QTest::newRow("parametro A nullo") << Passo([] { esegui("UPDATE CorsiProp SET a11_ParamA1 = NULL"); })
                                       << scatola("ScriviRec_J", erroreAtteso(" 94 --> Utilizzo non valido di Null"));
    QTest::newRow("# nel titolo del corso")
        << Passo([] { esegui("UPDATE CorsiProp SET DenCorso = 'CORSO #1'"); })
        << scatola("ScriviRec_E", erroreAtteso(campoRifiutato("DenCorso")));
    QTest::newRow("a capo nel telefono") << Passo([] { esegui("UPDATE Domande SET Tel = '011' || char(13, 10)"); })
                                         << scatola("ScriviRec_B", erroreAtteso(campoRifiutato("Tel")));
    QTest::newRow("# nell'indirizzo del mittente") << Passo([] { Stato::EmailMittente = "a#b@example.it"; })
                                                   << scatola("ScriviRec_A", erroreAtteso(campoRifiutato("EmailMittente")));
    QTest::newRow("ritorno carrello nel riferimento")
        << Passo([] { esegui("UPDATE Domande SET Riferimento = 'BIANCHI' || char(13) || 'ANNA'"); })
        << scatola("ScriviRec_B", erroreAtteso(campoRifiutato("Riferimento")));
}

void TestCreaFile::fallimento()
{
    QFETCH(Passo, guasto);
    QFETCH(QString, atteso);
    guasto();
    const QStringList prima = contenuto();
    Stato::ByteTrasmissione = "di un file precedente";

    QCOMPARE(scatoleMostrate(1, [] { QVERIFY(!CreaFile(Domanda)); }), QStringList{atteso});
    QCOMPARE(Stato::NomeFileTrasmissione, QString());
    QCOMPARE(Stato::ByteTrasmissione, QByteArray());
    QCOMPARE(contenuto(), prima);
}

// A failed attempt leaves no file of its name, not even an earlier one; once the data
// are mended the file is written again.
void TestCreaFile::fallimentoTogliePrecedente()
{
    const QStringList senzaFile = contenuto();
    creaEConfronta(NomeTrasmissione);

    esegui("UPDATE CorsiProp SET DenCorso = 'CORSO #1' WHERE TLR = '0002'");
    scatoleMostrate(1, [] { QVERIFY(!CreaFile(Domanda)); });
    QCOMPARE(contenuto(), senzaFile);

    esegui("UPDATE CorsiProp SET DenCorso = NULL WHERE TLR = '0002'");
    creaEConfronta(NomeTrasmissione);
}

void TestCreaFile::controlliComeSpazi_data()
{
    QTest::addColumn<QString>("modifica");
    QTest::addColumn<QByteArray>("campo"); // as the file holds it
    QTest::newRow("tabulazione nel riferimento")
        << "UPDATE Domande SET Riferimento = 'BIANCHI' || char(9) || 'ANNA'" << QByteArray("#BIANCHI ANNA#");
    QTest::newRow("interruzione di riga manuale nel riferimento")
        << "UPDATE Domande SET Riferimento = 'BIANCHI' || char(11) || 'ANNA'" << QByteArray("#BIANCHI ANNA#");
    QTest::newRow("due tabulazioni e un DEL nel titolo del corso")
        << "UPDATE CorsiProp SET DenCorso = 'SICUREZZA' || char(9, 9) || 'SUL' || char(127) || 'LAVORO' "
           "WHERE DenCorso = 'SICUREZZA SUL LAVORO'"
        << QByteArray("#SICUREZZA  SUL LAVORO#");
    // The texts copied from the registry, which no window edits, go on one line.
    QTest::newRow("a capo nel nome dell'operatore")
        << "UPDATE Domande SET DenominazioneOp = 'ENTE' || char(13, 10) || 'DUE'" << QByteArray("#ENTE DUE#");
    QTest::newRow("# e ritorno carrello nell'indirizzo")
        << "UPDATE Domande SET Indirizzo = 'VIA #1' || char(13) || 'A'" << QByteArray("#VIA  1 A#");
}

// A control character that an earlier version stored (a pasted tab) is written as one
// blank, where the print shows a blank too, and so is a line break or a "#" of a text
// that no window lets the user edit: the file is made, and what the program keeps of it
// is what it wrote.
void TestCreaFile::controlliComeSpazi()
{
    QFETCH(QString, modifica);
    QFETCH(QByteArray, campo);
    esegui(modifica);
    QCOMPARE(scatoleMostrate(0, [] { QVERIFY(CreaFile(Domanda)); }), QStringList{});
    const QByteArray scritto = leggiFile(a_->percorso(NomeTrasmissione));
    QVERIFY2(scritto.contains(campo), scritto.constData());
    QCOMPARE(Stato::ByteTrasmissione, scritto);
}

void TestCreaFile::nomeDebug_data()
{
    QTest::addColumn<QString>("riga");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("mostrate");
    QTest::newRow("DEBUG") << "DEBUG" << NomeDebug << QStringList{scatolaDebug(AvvisoDebug)};
    QTest::newRow("debug") << "debug" << NomeTrasmissione << QStringList{};
}

void TestCreaFile::nomeDebug()
{
    QFETCH(QString, riga);
    QFETCH(QString, nome);
    QFETCH(QStringList, mostrate);
    RigaComando::imposta({riga});
    QCOMPARE(scatoleMostrate(mostrate.size(), [&] { creaEConfronta(nome); }), mostrate);
}

void TestCreaFile::riprovaInDebug_data()
{
    QTest::addColumn<Passo>("guasto");
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("errore");
    QTest::addColumn<QString>("riprova"); // empty: the routine does not retry

    // A folder in place of the file: it cannot be written.
    QTest::newRow("Nomina_e_Crea") << Passo([] { QVERIFY(QDir(Stato::CartellaProgramma).mkdir(NomeDebug)); })
                                   << "Nomina_e_Crea" << " 75 --> Impossibile scrivere il file @CARTELLA@" + NomeDebug
                                   << "Impossibile scrivere il file @CARTELLA@" + NomeDebug;
    QTest::newRow("ScriviRec_B") << Passo([] { esegui("UPDATE Domande SET Riferimento = '#'"); })
                                 << "ScriviRec_B" << campoRifiutato("Riferimento") << "resume";
    QTest::newRow("ScriviRec_E") << Passo([] { esegui("UPDATE CorsiProp SET DenCorso = '#'"); }) << "ScriviRec_E"
                                 << campoRifiutato("DenCorso") << "RESUME";
    QTest::newRow("ScriviRec_A") << Passo([] { esegui("UPDATE Domande SET Corrispondenza = ''"); }) << "ScriviRec_A"
                                 << " 13 --> Tipo non corrispondente" << "";
}

// Under "DEBUG" the retrying routines try a failed step three times in all, then fail
// as without the switch.
void TestCreaFile::riprovaInDebug()
{
    QFETCH(Passo, guasto);
    QFETCH(QString, routine);
    QFETCH(QString, errore);
    QFETCH(QString, riprova);
    RigaComando::imposta({"DEBUG"});
    guasto();
    riprova.replace("@CARTELLA@", a_->cartella());
    errore.replace("@CARTELLA@", a_->cartella());

    QStringList attese{scatolaDebug(AvvisoDebug)};
    if (!riprova.isEmpty())
        attese << scatolaDebug(riprova) << scatolaDebug(riprova);
    attese << scatola(routine, erroreAtteso(errore));

    QCOMPARE(scatoleMostrate(attese.size(), [] { QVERIFY(!CreaFile(Domanda)); }), attese);
    QVERIFY(!QFileInfo(a_->percorso(NomeDebug)).isFile());
}

QTEST_MAIN(TestCreaFile)
#include "tst_creafile.moc"
