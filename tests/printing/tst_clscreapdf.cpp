// The PDF maker: the pages handed over in this print, drawn in page order into one PDF
// with its document information; its refusals and failures, which leave any older PDF in
// place; and the page files it deletes.
#include "Ambiente.h"
#include "Collocazione.h"
#include "DialoghiScriptati.h"
#include "ElaboratoreTesti.h"
#include "FileDiProva.h"
#include "FinestreMostrate.h"
#include "LetturaPDF.h"
#include "MsgBox.h"
#include "Stato.h"
#include "clsCreaPDF.h"
#include "clsFileINI.h"
#include "mdStampa_Word.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtTest>

#include <ctime>

namespace {

using DialoghiScriptati::Finestra;

const QString TitoloErrore = QStringLiteral("Errore generico");

Finestra erroreGenerico(const QString& testo)
{
    return {QStringLiteral("MsgBox"), testo, TitoloErrore, vbExclamation};
}

Finestra rifiuto(const QString& motivo)
{
    return {QStringLiteral("MsgBox"), motivo + QStringLiteral("\rImpossibile creare il PDF!"), QStringLiteral("Errore"),
            vbExclamation};
}

} // namespace

class TestClsCreaPDF : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ordineEInformazioni();
    void titoloDallaImpostazione();
    void dataDiCreazione_data();
    void dataDiCreazione();
    void rifiuti_data();
    void rifiuti();
    void pagineMancanti_data();
    void pagineMancanti();
    void fileNonScrivibile_data();
    void fileNonScrivibile();
    void cancellazione_data();
    void cancellazione();
    void scartaPagine();
    void pagineInUnaCartellaRaggiunta();

private:
    // Page n: a template with its text, filled and handed over (sheets > 1: that many), its
// page file written.
    void salva(qint64 numero, const QString& testo, int fogli = 1);
    QString pdf() const { return amb_->percorso(QStringLiteral("prova.pdf")); }

    std::unique_ptr<Ambiente> amb_;
    std::unique_ptr<clsCreaPDF> maker_;
};

void TestClsCreaPDF::init()
{
    amb_ = std::make_unique<Ambiente>();
    maker_ = std::make_unique<clsCreaPDF>();
    CreaAppWord();
}

void TestClsCreaPDF::cleanup()
{
    RilasciaAppWord();
    maker_.reset();
    amb_.reset();
}

void TestClsCreaPDF::salva(qint64 numero, const QString& testo, int fogli)
{
    QString html = QStringLiteral("<p>%1</p>").arg(testo);
    for (int f = 1; f < fogli; ++f)
        html += QStringLiteral("<p style=\"page-break-before:always\">%1 seguito %2</p>").arg(testo).arg(f);
    const QString modello = amb_->percorso(QStringLiteral("modello%1.html").arg(numero));
    scriviFile(modello, html.toUtf8());
    AppWord().ApriDocumento(modello);
    maker_->SaveTmpRTF(AppWord(), numero);
    maker_->PagineSalvate(true);
    AppWord().ChiudiDocumenti();
}

// The pages come in page order, whatever the order they were saved in; the page files
// are gone afterwards.
void TestClsCreaPDF::ordineEInformazioni()
{
    salva(2, QStringLiteral("Seconda"));
    salva(1, QStringLiteral("Prima"));
    salva(3, QStringLiteral("Terza"));
    QVERIFY(QFile::exists(FilePagina(2)));
    maker_->setFilePDF(pdf());
    maker_->setTotPagine(3);
    QVERIFY(maker_->CreatePDF());

    QCOMPARE(pagineDi(pdf()), 3);
    QCOMPARE(righePagina(pdf(), 1), QStringList{"Prima"});
    QCOMPARE(righePagina(pdf(), 2), QStringList{"Seconda"});
    QCOMPARE(righePagina(pdf(), 3), QStringList{"Terza"});
    const auto info = infoPDF(pdf());
    QCOMPARE(info.value("Title"), "Corvalde ZELTARO 2018");
    QCOMPARE(info.value("Author"), "Kalvor Valdessa");
    QVERIFY2(info.value("CreationDate").contains(QString::number(QDate::currentDate().year())),
             qPrintable(info.value("CreationDate")));
    for (int n = 1; n <= 3; ++n)
        QVERIFY(!QFile::exists(FilePagina(n)));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 0);
}

void TestClsCreaPDF::titoloDallaImpostazione()
{
    clsFileINI ini;
    ini.setNomeFile(amb_->percorso("QZ41VMK.INI"));
    ini.setSezione("Stampa");
    ini.Scrivi("TitoloPDF", "Domanda di prova: città e qualità (€)");
    salva(1, QStringLiteral("Unica"));
    maker_->setFilePDF(pdf());
    maker_->setTotPagine(1);
    QVERIFY(maker_->CreatePDF());
    QCOMPARE(infoPDF(pdf()).value("Title"), "Domanda di prova: città e qualità (€)");
}

void TestClsCreaPDF::dataDiCreazione_data()
{
    QTest::addColumn<QByteArray>("fuso");
    QTest::newRow("est di Greenwich") << QByteArray("Europe/Rome");
    QTest::newRow("ovest di Greenwich") << QByteArray("America/New_York");
    QTest::newRow("Greenwich") << QByteArray("UTC");
    QTest::newRow("mezz'ora a est") << QByteArray("Asia/Kolkata");
}

// The creation date is the local time with the zone's offset, "D:YYYYMMDDHHmmSS+HH'mm'",
// and stands for the moment the file was made.
void TestClsCreaPDF::dataDiCreazione()
{
    QFETCH(QByteArray, fuso);
    const QByteArray fusoPrima = qgetenv("TZ");
    qputenv("TZ", fuso);
    tzset();
    salva(1, QStringLiteral("Unica"));
    maker_->setFilePDF(pdf());
    maker_->setTotPagine(1);
    const QDateTime prima = QDateTime::currentDateTimeUtc().addSecs(-1);
    QVERIFY(maker_->CreatePDF());
    const QDateTime dopo = QDateTime::currentDateTimeUtc().addSecs(1);
    qputenv("TZ", fusoPrima);
    tzset();

    const QString data = infoPDF(pdf(), true).value("CreationDate");
    const auto parti = QRegularExpression(QStringLiteral("^D:(\\d{14})([+-])(\\d\\d)'(\\d\\d)'$")).match(data);
    QVERIFY2(parti.hasMatch(), qPrintable(data));
    const int scarto = (parti.captured(3).toInt() * 60 + parti.captured(4).toInt()) * (parti.captured(2) == "-" ? -1 : 1);
    const QDateTime orologio = QDateTime::fromString(parti.captured(1), QStringLiteral("yyyyMMddHHmmss"));
    const QDateTime momento(orologio.date(), orologio.time(), QTimeZone(scarto * 60));
    QVERIFY2(momento >= prima && momento <= dopo, qPrintable(data));
    QCOMPARE(scarto * 60, QTimeZone(fuso).offsetFromUtc(momento));
}

void TestClsCreaPDF::rifiuti_data()
{
    QTest::addColumn<bool>("nome");
    QTest::addColumn<qint64>("pagine");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("senza nome") << false << qint64(1) << "Il nome del file PDF non è stato impostato.";
    QTest::newRow("senza pagine") << true << qint64(0) << "Il numero delle pagine create non è stato impostato.";
}

// A refusal says why; no PDF, and the page files stay.
void TestClsCreaPDF::rifiuti()
{
    QFETCH(bool, nome);
    QFETCH(qint64, pagine);
    QFETCH(QString, motivo);
    salva(1, QStringLiteral("Unica"));
    maker_->setFilePDF(nome ? pdf() : QString());
    maker_->setTotPagine(pagine);
    const QStringList mostrate = scatoleDi({rifiuto(motivo)}, [&] { QVERIFY(!maker_->CreatePDF()); });
    QCOMPARE(mostrate, descrivi({rifiuto(motivo)}));
    QVERIFY(!QFile::exists(pdf()));
    QVERIFY(QFile::exists(FilePagina(1)));
}

void TestClsCreaPDF::pagineMancanti_data()
{
    QTest::addColumn<int>("fogliDellaTerza");
    QTest::addColumn<bool>("completo");
    QTest::newRow("la terza copre anche la seconda") << 2 << true;
    QTest::newRow("una pagina mai salvata") << 1 << false;
}

// Pages 1 and 3 are this print's; a stale Pagina2.tmp of an earlier print is there too.
// A page of k sheets saved under n stands for n-k+1..n; a number nobody stands for stops
// the PDF, whatever file has its name, and the older PDF stays.
void TestClsCreaPDF::pagineMancanti()
{
    QFETCH(int, fogliDellaTerza);
    QFETCH(bool, completo);
    scriviFile(FilePagina(2), "<p>Stantia</p>");
    scriviFile(pdf(), "vecchio");
    salva(1, QStringLiteral("Prima"));
    salva(3, QStringLiteral("Terza"), fogliDellaTerza);
    maker_->setFilePDF(pdf());
    maker_->setTotPagine(3);

    if (completo) {
        QVERIFY(maker_->CreatePDF());
        QCOMPARE(pagineDi(pdf()), 3);
        QCOMPARE(righePagina(pdf(), 2), QStringList{"Terza"});
        QCOMPARE(righePagina(pdf(), 3), QStringList{"Terza seguito 1"});
        return;
    }
    const Finestra errore = erroreGenerico(QStringLiteral("Errore  53 --> Impossibile trovare il file"));
    QCOMPARE(scatoleDi({errore}, [&] { QVERIFY(!maker_->CreatePDF()); }), descrivi({errore}));
    QCOMPARE(leggiFile(pdf()), QByteArray("vecchio"));
    QVERIFY(QFile::exists(FilePagina(1)));
    QCOMPARE(leggiFile(FilePagina(2)), QByteArray("<p>Stantia</p>"));
}

void TestClsCreaPDF::fileNonScrivibile_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("cartella mancante") << "manca/prova.pdf";
    QTest::newRow("cartella al nome") << "cartella.pdf";
}

// A PDF that cannot be written: "Errore generico" naming the file, nothing left beside
// it, and the program goes on.
void TestClsCreaPDF::fileNonScrivibile()
{
    QFETCH(QString, nome);
    QVERIFY(QDir(amb_->cartella()).mkpath("cartella.pdf"));
    salva(1, QStringLiteral("Unica"));
    const QStringList prima = QDir(amb_->cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString percorso = amb_->percorso(nome);
    maker_->setFilePDF(percorso);
    maker_->setTotPagine(1);
    const Finestra errore =
        erroreGenerico(QStringLiteral("Errore  75 --> Errore di accesso al percorso/file (") + percorso + u')');
    QCOMPARE(scatoleDi({errore}, [&] { QVERIFY(!maker_->CreatePDF()); }), descrivi({errore}));
    QVERIFY(QFile::exists(FilePagina(1)));
    QCOMPARE(QDir(amb_->cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), prima);
}

void TestClsCreaPDF::cancellazione_data()
{
    QTest::addColumn<qint64>("prima");
    QTest::newRow("da 0") << qint64(0);
    QTest::newRow("da 1, dopo la prova dei modelli") << qint64(1);
}

// The page files this print wrote from PrimaPaginaTmp to TotPagine go; one it did not
// write stays, at 0 as above TotPagine (an earlier print's).
void TestClsCreaPDF::cancellazione()
{
    QFETCH(qint64, prima);
    Stato::PrimaPaginaTmp = prima;
    scriviFile(FilePagina(0), "zero");
    scriviFile(FilePagina(3), "tre");
    salva(1, QStringLiteral("Prima"));
    salva(2, QStringLiteral("Seconda"));
    maker_->setFilePDF(pdf());
    maker_->setTotPagine(2);
    QVERIFY(maker_->CreatePDF());
    QCOMPARE(fileDiPagina(amb_->cartella()), (QStringList{"Pagina0.tmp", "Pagina3.tmp"}));
}

// At the print's end the page files it wrote and has not yet deleted go, and nothing
// else: a name it deleted once and another workstation's print wrote again since stays,
// as does anything but a regular file put at one of its names.
void TestClsCreaPDF::scartaPagine()
{
    for (qint64 n = 1; n <= 4; ++n)
        salva(n, QStringLiteral("Pagina %1").arg(n));
    maker_->setFilePDF(pdf());
    maker_->setTotPagine(2);
    QVERIFY(maker_->CreatePDF());
    scriviFile(FilePagina(1), "altra postazione");
    QVERIFY(QFile::remove(FilePagina(3)));
    QVERIFY(QFile::link(amb_->percorso("altrove"), FilePagina(3)));
    QCOMPARE(fileDiPagina(amb_->cartella()), (QStringList{"Pagina1.tmp", "Pagina3.tmp", "Pagina4.tmp"}));

    maker_->ScartaPagine();
    QCOMPARE(fileDiPagina(amb_->cartella()), (QStringList{"Pagina1.tmp", "Pagina3.tmp"}));
    QCOMPARE(leggiFile(FilePagina(1)), "altra postazione");
    QVERIFY(QFileInfo(FilePagina(3)).isSymLink());
}

// A print of many pages reaches the program folder once for its page files, and still
// writes each at its name there: a link another account put at the next page's name is
// replaced, and the file it points to is left as it was.
void TestClsCreaPDF::pagineInUnaCartellaRaggiunta()
{
    const QString modello = amb_->percorso(QStringLiteral("modello.html"));
    scriviFile(modello, "<p>Pagina</p>");
    const QString privato = amb_->percorso(QStringLiteral("privato"));
    scriviFile(privato, "privato");
    const quint64 cammini = CamminiEseguiti();
    for (qint64 n = 1; n <= 5; ++n) {
        AppWord().ApriDocumento(modello);
        if (n == 3)
            QVERIFY(QFile::link(privato, FilePagina(n)));
        maker_->SaveTmpRTF(AppWord(), n);
        AppWord().ChiudiDocumenti();
    }
    maker_->ScartaPagine();

    QCOMPARE(CamminiEseguiti() - cammini, quint64(2)); // the template once, the page files' folder once
    QCOMPARE(leggiFile(privato), "privato");
    QCOMPARE(fileDiPagina(amb_->cartella()), QStringList());
}

QTEST_MAIN(TestClsCreaPDF)
#include "tst_clscreapdf.moc"
