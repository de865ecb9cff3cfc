// The zip layer: archives written whole or not at all, read entry by entry with no
// folder parts, never beyond what the disk can hold or the entries declare.
#include "AccessoInstallazione.h"
#include "FileDiProva.h"
#include "clsUnzip.h"
#include "clsZip.h"

#include <QtTest>

// Qt Test runs each private slot as a test, calls init() before every test function and data row,
// and takes rows from the slots ending in _data. The tests put input in sorgenti_, archives in
// archivi_ and extracted files in destinazione_, then compare whole folder listings, so a stray or
// leftover file fails a test just as a missing one does.
class TestZip : public QObject {
    Q_OBJECT
private slots:
    void init();
    void andataERitorno();
    void archivioEsistenteSostituitoSoloDaUnoCompleto();
    void voceNonSemplice_data();
    void voceNonSemplice();
    void soloIFileRichiesti();
    void archivioRifiutato_data();
    void archivioRifiutato();
    void collegamentiNellaCartella_data();
    void collegamentiNellaCartella();

private:
    // Reads the archive of that name in the archives' folder into the destination.
    clsUnzip unzipDi(const QString& nomeArchivio) const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString sorgenti_, archivi_, destinazione_;
};

void TestZip::init()
{
    // Assigning the new directory destroys the previous one and its contents, so no test sees
    // files left by another.
    dir_ = std::make_unique<QTemporaryDir>();
    for (QString* c : {&sorgenti_, &archivi_, &destinazione_}) {
        // The counter is static, so it keeps rising across tests: the first run gets folders 1, 2
        // and 3, the next 4, 5 and 6.
        static int n = 0;
        *c = dir_->filePath(QString::number(++n));
        QVERIFY(QDir().mkpath(*c));
    }
}

// Only fills in the fields. Callers may still change them before UnZip(), and with FileDaEstrarre
// left unset every simple entry is extracted.
clsUnzip TestZip::unzipDi(const QString& nomeArchivio) const
{
    clsUnzip unzip;
    unzip.NomeDelloZIP = nomeArchivio;
    unzip.PercorsoDelloZIP = archivi_;
    unzip.PercorsoDiDestinazione = destinazione_;
    return unzip;
}

void TestZip::andataERitorno()
{
    const QByteArray binario = byteCasuali(300'000);
    scriviFile(sorgenti_ + "/QZ41VMK.db", binario);
    // The \r\n must come back byte for byte, which rules out any newline conversion on the way in
    // or out.
    scriviFile(sorgenti_ + "/note.txt", "testo\r\n");

    clsZip zip;
    zip.ElencoDeiFile = {sorgenti_ + "/QZ41VMK.db", sorgenti_ + "/note.txt"};
    zip.NomeDelloZIP = "QZ41VMK.zip";
    zip.PercorsoDiDestinazione = archivi_;
    QVERIFY2(zip.Zip(), qPrintable(zip.DescrizioneErrore()));
    QCOMPARE(contenutoCartella(archivi_), QStringList{"QZ41VMK.zip"});

    // A file of the same name is already there with other text, so the round trip also proves that
    // extraction replaces existing files.
    scriviFile(destinazione_ + "/note.txt", "vecchio");
    clsUnzip unzip = unzipDi("QZ41VMK.zip");
    // unzipDi() gives the folder without a final slash. This run adds one, so both forms must
    // work.
    unzip.PercorsoDelloZIP = archivi_ + "/";
    QVERIFY2(unzip.UnZip(), qPrintable(unzip.DescrizioneErrore()));
    // The files were added by full path and come back as bare names, because the archive stores no
    // folder part.
    QCOMPARE(unzip.FileEstratti(), (QStringList{"QZ41VMK.db", "note.txt"}));
    QVERIFY(unzip.VociIgnorate().isEmpty());
    QCOMPARE(leggiFile(destinazione_ + "/QZ41VMK.db"), binario);
    QCOMPARE(leggiFile(destinazione_ + "/note.txt"), QByteArray("testo\r\n"));
    QCOMPARE(contenutoCartella(destinazione_), (QStringList{"QZ41VMK.db", "note.txt"}));
}

void TestZip::archivioEsistenteSostituitoSoloDaUnoCompleto()
{
    const QString archivio = archivi_ + "/QZ41VMK.zip";
    // The old archive is plain text rather than a zip, so keeping it can be checked by comparing
    // bytes.
    scriviFile(archivio, "archivio precedente");
    scriviFile(sorgenti_ + "/QZ41VMK.db", "nuovo");

    clsZip zip;
    zip.NomeDelloZIP = "QZ41VMK.zip";
    zip.PercorsoDiDestinazione = archivi_;
    // The missing file follows a good one, so the failure comes from a list that is partly valid.
    // The old archive must stay as it was, with no partial file beside it.
    zip.ElencoDeiFile = {sorgenti_ + "/QZ41VMK.db", sorgenti_ + "/mancante.db"};
    QVERIFY(!zip.Zip());
    QVERIFY(zip.DescrizioneErrore().contains("mancante.db"));
    QCOMPARE(leggiFile(archivio), QByteArray("archivio precedente"));
    QCOMPARE(contenutoCartella(archivi_), QStringList{"QZ41VMK.zip"});

    // The same clsZip is used again after its failure, so a failed run must not spoil the next
    // one.
    zip.ElencoDeiFile = {sorgenti_ + "/QZ41VMK.db"};
    QVERIFY(zip.Zip());
    QCOMPARE(contenutoCartella(archivi_), QStringList{"QZ41VMK.zip"});
    clsUnzip unzip = unzipDi("QZ41VMK.zip");
    QVERIFY(unzip.UnZip());
    QCOMPARE(leggiFile(destinazione_ + "/QZ41VMK.db"), QByteArray("nuovo"));
}

void TestZip::voceNonSemplice_data()
{
    QTest::addColumn<QByteArray>("nome");
    QTest::addColumn<int>("modo");
    QTest::newRow("risale") << QByteArray("../QZ41VMK.db") << int(S_IFREG | 0644);
    QTest::newRow("risale con \\") << QByteArray("..\\QZ41VMK.db") << int(S_IFREG | 0644);
    // Rows are built before init() creates the test's directory, so the path is a placeholder that
    // the test itself fills in.
    QTest::newRow("assoluto") << QByteArray("@TMP@/QZ41VMK.db") << int(S_IFREG | 0644);
    QTest::newRow("sottocartella") << QByteArray("dati/QZ41VMK.db") << int(S_IFREG | 0644);
    QTest::newRow("cartella") << QByteArray("dati/") << int(S_IFDIR | 0755);
    // The name is a simple one here. Only the link type in the mode makes the entry unacceptable.
    QTest::newRow("collegamento") << QByteArray("QZ41VMK.db") << int(S_IFLNK | 0777);
    QTest::newRow("punto punto") << QByteArray("..") << int(S_IFREG | 0644);
}

void TestZip::voceNonSemplice()
{
    QFETCH(QByteArray, nome);
    QFETCH(int, modo);
    nome.replace("@TMP@", QFile::encodeName(dir_->path()));
    // For the link entry this content is the link's target; for the others it is plain data. The
    // second entry is ordinary and must still be extracted.
    creaArchivio(archivi_ + "/a.zip", {{nome, "/etc/passwd", mode_t(modo)}, {"buono.txt", "ok"}});
    // Taken after the archive is written. An entry such as ../QZ41VMK.db would land in this
    // folder, beside the destination, and change the listing.
    const QStringList primaSopra = contenutoCartella(dir_->path());

    clsUnzip unzip = unzipDi("a.zip");
    // An entry that is not simple is skipped and reported in VociIgnorate(), not treated as a
    // failure.
    QVERIFY(unzip.UnZip());
    QCOMPARE(unzip.FileEstratti(), QStringList{"buono.txt"});
    QCOMPARE(unzip.VociIgnorate(), QStringList{QString::fromUtf8(nome)});
    QCOMPARE(contenutoCartella(destinazione_), QStringList{"buono.txt"});
    QCOMPARE(contenutoCartella(dir_->path()), primaSopra);
}

void TestZip::soloIFileRichiesti()
{
    creaArchivio(archivi_ + "/a.zip", {{"leggimi.txt", "x"}, {"QZ41VMK.db", "dati"}, {"altro.db", "y"}});
    clsUnzip unzip = unzipDi("a.zip");
    unzip.FileDaEstrarre = {"QZ41VMK.db"};
    QVERIFY(unzip.UnZip());
    QCOMPARE(unzip.FileEstratti(), QStringList{"QZ41VMK.db"});
    // Skipped entries are listed in archive order: leggimi.txt comes before altro.db, which
    // sorting by name would reverse.
    QCOMPARE(unzip.VociIgnorate(), (QStringList{"leggimi.txt", "altro.db"}));
    QCOMPARE(contenutoCartella(destinazione_), QStringList{"QZ41VMK.db"});

    // The second run on the same object must restart both result lists: three ignored entries, not
    // the two from before plus three. Asking for a name the archive lacks is not an error.
    unzip.FileDaEstrarre = {"assente.db"};
    QVERIFY(unzip.UnZip());
    QVERIFY(unzip.FileEstratti().isEmpty());
    QCOMPARE(unzip.VociIgnorate().size(), 3);
}

// Each motivo is only the start of the expected message, so a row can stop where the text depends
// on the machine or on the zip library.
void TestZip::archivioRifiutato_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("non è un archivio") << "testo"
                                       << "Impossibile leggere l'archivio '@ARCHIVIO@': il file non è un archivio zip";
    QTest::newRow("danneggiato") << "danneggiato"
                                 << "Impossibile estrarre 'QZ41VMK.db': l'archivio è danneggiato: i dati non "
                                    "corrispondono al controllo di integrità.";
    // The declared 2^40 bytes divided by 2^20 give 1,048,576 MB. The text stops before the free
    // space, which differs from disk to disk.
    QTest::newRow("dichiara più dello spazio libero") << "enorme"
                                                      << "Spazio su disco insufficiente per estrarre l'archivio: "
                                                         "servono 1.048.576 MB, nella cartella '@DESTINAZIONE@' ne "
                                                         "sono liberi ";
    QTest::newRow("contiene più di quanto dichiara") << "più lungo"
                                                     << "Impossibile estrarre 'QZ41VMK.db': il contenuto non "
                                                        "corrisponde alla dimensione dichiarata.";
    QTest::newRow("contiene meno di quanto dichiara") << "più corto" << "Impossibile estrarre 'QZ41VMK.db': ";
}

// Refused whole: nothing of the archive reaches the destination, not even its sound
// entries, and nothing large is written for an archive that only claims to be large.
void TestZip::archivioRifiutato()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    const QString archivio = archivi_ + "/a.zip";
    const QByteArray mille(1000, 'x');
    if (caso == "testo") {
        scriviFile(archivio, "testo qualsiasi");
    } else if (caso == "danneggiato") {
        const QByteArray contenuto(4096, 'A');
        creaArchivio(archivio, {{"primo.txt", "integro"}, {"QZ41VMK.db", contenuto}});
        QByteArray grezzo = leggiFile(archivio);
        // The search works only if the content is stored uncompressed; otherwise indexOf() gives
        // -1 and the check below stops the test.
        const qsizetype pos = grezzo.indexOf(contenuto);
        QVERIFY(pos > 0);
        // Changing one byte of data leaves names and sizes valid, so only the checksum can reveal
        // the damage, after primo.txt has been read as sound.
        grezzo[pos + 100] = 'B';
        scriviFile(archivio, grezzo);
    } else {
        // The real content is 1000 bytes: declared as 10 it is too long, as 5000 too short. The
        // cast comes before the shift because 1 << 40 does not fit an int.
        const quint64 dichiarata = caso == "enorme" ? quint64(1) << 40 : caso == "più lungo" ? 10 : 5000;
        creaArchivioConDimensioneDichiarata(archivio, "QZ41VMK.db", mille, dichiarata);
    }
    scriviFile(destinazione_ + "/QZ41VMK.db", "corrente");

    clsUnzip unzip = unzipDi("a.zip");
    QVERIFY(!unzip.UnZip());
    motivo.replace("@ARCHIVIO@", archivio).replace("@DESTINAZIONE@", destinazione_);
    QVERIFY2(unzip.DescrizioneErrore().startsWith(motivo), qPrintable(unzip.DescrizioneErrore()));
    QVERIFY(unzip.FileEstratti().isEmpty());
    QCOMPARE(contenutoCartella(destinazione_), QStringList{"QZ41VMK.db"});
    QCOMPARE(leggiFile(destinazione_ + "/QZ41VMK.db"), QByteArray("corrente"));
}

void TestZip::collegamentiNellaCartella_data()
{
    QTest::addColumn<bool>("condivisa");
    QTest::newRow("cartella condivisa") << true;
    QTest::newRow("cartella propria") << false;
}

// In a shared folder a file to archive whose name has become a link is not archived (the
// archive would carry another account's file), and an extraction folder that has become
// a link is not written into. In the user's own folder the user's links are followed.
void TestZip::collegamentiNellaCartella()
{
    QFETCH(bool, condivisa);
    const QString radice = dir_->path();
    AccessoInstallazione::ImpostaCartellaCondivisa([=] { return radice; });
    QVERIFY(rendiCondivisa(radice, condivisa));
    // The shared folder is a program-wide setting, so it is reset on leaving the test, even when a
    // later check returns early.
    const auto ripristina = qScopeGuard([] { AccessoInstallazione::ImpostaCartellaCondivisa({}); });
    const QString fuori = dir_->filePath("privata");
    QVERIFY(QDir().mkpath(fuori));
    scriviFile(fuori + "/privato.txt", "privato");

    QVERIFY(QFile::link(fuori + "/privato.txt", sorgenti_ + "/QZ41VMK.key"));
    clsZip zip;
    zip.ElencoDeiFile = {sorgenti_ + "/QZ41VMK.key"};
    zip.NomeDelloZIP = "QZ41VMK.zip";
    zip.PercorsoDiDestinazione = archivi_;
    QCOMPARE(zip.Zip(), !condivisa);
    if (condivisa) {
        QCOMPARE(zip.DescrizioneErrore(), "Impossibile leggere il file '" + sorgenti_ + "/QZ41VMK.key'.");
        QVERIFY(contenutoCartella(archivi_).isEmpty());
        // Nothing was archived in the shared case, so an archive of the same name is made by hand
        // for the extraction half.
        creaArchivio(archivi_ + "/QZ41VMK.zip", {{"QZ41VMK.key", "chiave"}});
    }

    // The folder has to go before a link can take its path, and && keeps that order.
    QVERIFY(QDir(destinazione_).removeRecursively() && QFile::link(fuori, destinazione_));
    clsUnzip unzip = unzipDi("QZ41VMK.zip");
    QCOMPARE(unzip.UnZip(), !condivisa);
    const QStringList attesi = condivisa ? QStringList{"privato.txt"} : QStringList{"QZ41VMK.key", "privato.txt"};
    QCOMPARE(contenutoCartella(fuori), attesi);
    QCOMPARE(leggiFile(fuori + "/privato.txt"), QByteArray("privato"));
    // The text passed through two links: read through the one in sorgenti_, written through the
    // one at destinazione_.
    if (!condivisa)
        QCOMPARE(leggiFile(fuori + "/QZ41VMK.key"), QByteArray("privato"));
}

QTEST_GUILESS_MAIN(TestZip)
#include "tst_zip.moc"
