// The zip backup and restore of the database without the window: archives that carry
// their key and restore on another installation, and the restores refused before
// anything is replaced.
#include "ArchivioBaseDati.h"

#include "Ambiente.h"
#include "BaseDati.h"
#include "CartellaAperta.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "FileDiProva.h"
#include "Stato.h"

#include <QtTest>

#include <sqlcipher/sqlite3.h>

namespace {

const QString NonSostituita = QStringLiteral("\nLa base dati corrente non è stata sostituita.");

// A database that opens with `chiave` and holds only the given statement's tables.
QByteArray baseDatiEstranea(const QByteArray& chiave, const char* sql)
{
    QTemporaryDir d;
    const QString percorso = d.filePath("estranea.db");
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const QByteArray grezza = "x'" + chiave + "'";
    sqlite3_key(db, grezza.constData(), int(grezza.size()));
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc == SQLITE_OK ? leggiFile(percorso) : QByteArray();
}

QStringList copieInBackupDB()
{
    return QDir(Stato::CartellaProgramma + "BackupDB").entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestArchivioBaseDati : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void archivioDiUnAltraInstallazione();
    void recuperoRifiutato_data();
    void recuperoRifiutato();
    void residuiDiUnRecuperoInterrotto();
    void estrazioneScambiata_data();
    void estrazioneScambiata();
    void salvataggioInCorsoTieneLaSuaCartella();
    void sostituzioneFallitaRimetteLaChiave();

private:
    void scriviStato(const QString& descrizione);
    QString statoDB();
    QString salva();

    std::unique_ptr<Ambiente> a_;
    QTemporaryDir archivi_;
};

void TestArchivioBaseDati::init()
{
    a_ = std::make_unique<Ambiente>();
    a_->apriDB();
    a_->esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'corrente')");
}

void TestArchivioBaseDati::cleanup()
{
    ImpostaTraDuePassi({});
    a_.reset();
}

void TestArchivioBaseDati::scriviStato(const QString& descrizione)
{
    if (!CorsiDB().aperta())
        a_->apriDB();
    a_->esegui("UPDATE TipoCompo SET Descrizione = ?", {descrizione});
    CorsiDB().Close();
}

QString TestArchivioBaseDati::statoDB()
{
    if (!CorsiDB().aperta())
        a_->apriDB();
    return CorsiDB().Scalare("SELECT group_concat(Descrizione) FROM TipoCompo").toString();
}


// The current database's archive, made with the connection closed, as the window does.
QString TestArchivioBaseDati::salva()
{
    CorsiDB().Close();
    const QString archivio = archivi_.filePath(QString::number(QRandomGenerator::global()->generate()) + ".zip");
    QString motivo;
    [&] { QVERIFY2(SalvaArchivio(archivio, motivo), qPrintable(motivo)); }();
    return archivio;
}

// Everything of the first installation is gone but its archive; the new installation
// has a key of its own.
void TestArchivioBaseDati::archivioDiUnAltraInstallazione()
{
    scriviStato("installazione perduta");
    const QString archivio = salva();
    const QByteArray chiavePerduta = LeggiChiaveDB(Stato::PercorsoDB);
    QCOMPARE(vociArchivio(archivio), (QStringList{"QZ41VMK.db", "QZ41VMK.key"}));
    a_ = std::make_unique<Ambiente>();
    const QByteArray chiaveNuova = LeggiChiaveDB(Stato::PercorsoDB);
    QVERIFY(chiaveNuova != chiavePerduta);

    QCOMPARE(RecuperaArchivio(archivio, CopiaSostituita::InBackupDB), QString());

    QCOMPARE(LeggiChiaveDB(Stato::PercorsoDB), chiavePerduta);
    QVERIFY(!(QFile::permissions(PercorsoFileChiave(Stato::PercorsoDB))
              & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    QCOMPARE(statoDB(), QStringLiteral("installazione perduta"));
    QVERIFY(!QFileInfo::exists(a_->percorso("DBUnzip")));

    // The replaced database is kept with the key that opens it.
    QCOMPARE(copieInBackupDB(), (QStringList{"QZ41VMK.db", "QZ41VMK.key"}));
    const QString copia = a_->percorso("BackupDB/QZ41VMK.db");
    QCOMPARE(LeggiChiaveDB(copia), chiaveNuova);
    Connessione vecchia;
    vecchia.Open(copia, ModoApertura::LetturaScrittura);
    QCOMPARE(vecchia.Scalare("SELECT count(*) FROM TipoCompo").toInt(), 0);
}

void TestArchivioBaseDati::recuperoRifiutato_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("rifiuto");
    QTest::newRow("senza tabelle del programma")
        << "estranea" << "Il file \"QZ41VMK.db\" dell'archivio non è una base dati di questo programma: mancano le "
                         "tabelle Asse, AttEcono, Azione, AzioneDestin, AzioneScolari e altre ";
    QTest::newRow("una tabella mancante")
        << "senza CorsiOper" << "Il file \"QZ41VMK.db\" dell'archivio non è una base dati di questo programma: "
                                "mancano le tabelle CorsiOper." + NonSostituita;
    QTest::newRow("chiave dell'archivio di un'altra base dati")
        << "altra chiave" << "Il file \"QZ41VMK.db\" dell'archivio non è una base dati valida o non si apre con la "
                             "chiave \"QZ41VMK.key\" dell'archivio." + NonSostituita;
    QTest::newRow("chiave dell'archivio non valida")
        << "chiave non valida" << "Il file 'QZ41VMK.key' non contiene una chiave della base dati valida." + NonSostituita;
    QTest::newRow("voce più grande del disco")
        << "enorme" << "Recupero fallito\nSpazio su disco insufficiente per estrarre l'archivio: servono 1.048.576 MB";
}

// Nothing is replaced, nothing is left behind, and nothing large is ever written.
void TestArchivioBaseDati::recuperoRifiutato()
{
    QFETCH(QString, caso);
    QFETCH(QString, rifiuto);
    const QByteArray chiave = LeggiChiaveDB(Stato::PercorsoDB);
    const QString archivio = archivi_.filePath("rifiutato.zip");
    if (caso == "estranea") {
        creaArchivio(archivio, {{"QZ41VMK.db", baseDatiEstranea(chiave, "CREATE TABLE Estranea (x)")}});
    } else if (caso == "senza CorsiOper") {
        a_->esegui("DROP TABLE CorsiOper");
        creaArchivio(archivio, {{"QZ41VMK.db", a_->copiaBaseDati()}});
    } else if (caso == "altra chiave") {
        creaArchivio(archivio, {{"QZ41VMK.db", a_->copiaBaseDati()}, {"QZ41VMK.key", QByteArray(64, 'a')}});
    } else if (caso == "chiave non valida") {
        creaArchivio(archivio, {{"QZ41VMK.db", a_->copiaBaseDati()}, {"QZ41VMK.key", "x'; ATTACH"}});
    } else {
        creaArchivioConDimensioneDichiarata(archivio, "QZ41VMK.db", "piccolo", quint64(1) << 40);
    }
    CorsiDB().Close();
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());
    const QByteArray dbPrima = leggiFile(Stato::PercorsoDB);

    const QString rifiutato = RecuperaArchivio(archivio, CopiaSostituita::InBackupDB);

    QVERIFY2(rifiutato.startsWith(rifiuto), qPrintable(rifiutato));
    QCOMPARE(leggiFile(Stato::PercorsoDB), dbPrima);
    QCOMPARE(LeggiChiaveDB(Stato::PercorsoDB), chiave);
    QCOMPARE(contenutoCartella(a_->cartella()), cartellaPrima);
}

// A restore killed half-way left its extraction and a file beside the database; the
// next restore, or the next start, clears them.
void TestArchivioBaseDati::residuiDiUnRecuperoInterrotto()
{
    const QString archivio = salva();
    const QStringList cartellaPrima = contenutoCartella(a_->cartella());
    const QByteArray grande(4 << 20, 'x');
    scriviFile(a_->percorso("DBUnzip/QZ41VMK.db"), grande);
    scriviFile(a_->percorso("DBUnzip/.estrazione-AbCdEf.tmp"), grande);
    scriviFile(a_->percorso(".ripristino-AbCdEf.tmp"), grande);
    scriviFile(a_->percorso("ripristino-da-tenere.tmp"), "non è un residuo");

    QCOMPARE(RecuperaArchivio(archivio, CopiaSostituita::Nessuna), QString());
    QStringList attesi = cartellaPrima + QStringList{"ripristino-da-tenere.tmp"};
    attesi.sort();
    QCOMPARE(contenutoCartella(a_->cartella()), attesi);

    scriviFile(a_->percorso("DBUnzip/QZ41VMK.db"), grande);
    PulisciResiduiInterrotti();
    QCOMPARE(contenutoCartella(a_->cartella()), attesi);
}

void TestArchivioBaseDati::estrazioneScambiata_data()
{
    QTest::addColumn<bool>("dopoLApertura");
    QTest::newRow("collegamento a una cartella privata") << false;
    QTest::newRow("cartella scambiata con un collegamento appena aperta") << true;
}

// Another account of the group puts at the name of a restore's extraction folder a link
// to a private folder of this account, beforehand or between the opening of the folder
// and the removal of what it holds (renaming the folder away): the removal takes only
// what was in the folder it opened, never a file of the folder outside.
void TestArchivioBaseDati::estrazioneScambiata()
{
    QFETCH(bool, dopoLApertura);
    QTemporaryDir privata;
    for (const char* nome : {"a.txt", "b.txt", "sotto/c.txt"})
        scriviFile(privata.filePath(nome), "privato");
    const QString estrazione = a_->percorso("DBUnzip");
    const auto collega = [&] { QVERIFY(QFile::link(privata.path(), estrazione)); };
    if (dopoLApertura) {
        scriviFile(a_->percorso("DBUnzip/QZ41VMK.db"), "estratto");
        scriviFile(a_->percorso("DBUnzip/sotto/c.txt"), "estratto");
        ImpostaTraDuePassi([&, fatto = false](const QByteArray& nome) mutable {
            if (nome != "DBUnzip" || std::exchange(fatto, true))
                return;
            QVERIFY(QFile::rename(estrazione, a_->percorso("spostata")));
            collega();
        });
    } else {
        collega();
    }

    PulisciResiduiInterrotti();

    QCOMPARE(contenutoCartella(privata.path()), (QStringList{"a.txt", "b.txt", "sotto"}));
    QCOMPARE(leggiFile(privata.filePath("sotto/c.txt")), "privato");
    QVERIFY(!QFileInfo(estrazione).isSymLink() && !QFileInfo::exists(estrazione));
    QVERIFY(contenutoCartella(a_->percorso("spostata")).isEmpty());
}

// A start-up elsewhere while a backup is writing its archive leaves the backup's folder
// alone; the folder goes with the backup's end.
void TestArchivioBaseDati::salvataggioInCorsoTieneLaSuaCartella()
{
    const QString archivio = salva();
    const QString descrizione = QFileInfo(archivio).path() + "/" + QFileInfo(archivio).completeBaseName() + ".txt";
    scriviFile(descrizione, "descrive l'archivio sostituito");
    const QStringList salvataggi{".salvataggio-*"};
    const QDir cartella(a_->cartella());
    QStringList durante;
    ImpostaTraDuePassi([&](const QByteArray& nome) {
        if (nome != NomeDi(descrizione) || !durante.isEmpty())
            return;
        durante = cartella.entryList(salvataggi, QDir::AllEntries | QDir::Hidden);
        PulisciResiduiInterrotti();
        durante << cartella.entryList(salvataggi, QDir::AllEntries | QDir::Hidden);
    });

    QString motivo;
    QVERIFY2(SalvaArchivio(archivio, motivo), qPrintable(motivo));

    QCOMPARE(durante.size(), 2);
    QCOMPARE(durante.first(), durante.last());
    QVERIFY(!QFileInfo::exists(descrizione));
    QCOMPARE(cartella.entryList(salvataggi, QDir::AllEntries | QDir::Hidden), QStringList());
}

// The archive's key went in first; when its database cannot follow, the old key comes
// back, so the database and its key still match.
void TestArchivioBaseDati::sostituzioneFallitaRimetteLaChiave()
{
    const QString archivio = archivi_.filePath("altra.zip");
    {
        QTemporaryDir altra;
        CreaBaseDati(altra.filePath("QZ41VMK.db"), SchemaBaseDati());
        creaArchivio(archivio, {{"QZ41VMK.db", leggiFile(altra.filePath("QZ41VMK.db"))},
                                {"QZ41VMK.key", leggiFile(altra.filePath("QZ41VMK.key"))}});
    }
    CorsiDB().Close();
    const QByteArray chiave = LeggiChiaveDB(Stato::PercorsoDB);
    QFile::remove(Stato::PercorsoDB);
    scriviFile(Stato::PercorsoDB + "/occupato", "una cartella al posto della base dati");

    try {
        RecuperaArchivio(archivio, CopiaSostituita::Nessuna);
        QFAIL("base dati sostituita");
    } catch (const ErroreVB& e) {
        QCOMPARE(e.Number(), ErrAccessoFile);
        QCOMPARE(e.Description(), "Impossibile sostituire la base dati '" + Stato::PercorsoDB + "'.");
    }
    QCOMPARE(LeggiChiaveDB(Stato::PercorsoDB), chiave);
    QCOMPARE(contenutoCartella(Stato::PercorsoDB), QStringList{"occupato"});
}

QTEST_MAIN(TestArchivioBaseDati)
#include "tst_archiviobasedati.moc"
