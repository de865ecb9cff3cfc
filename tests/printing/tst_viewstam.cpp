// The print window and its print driver: the print types, the section order of the
// whole application, the page steps with their error rule, the cancel, the PDF names.
#include "Ambiente.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaDiProva.h"
#include "ErroreVB.h"
#include "FileDiProva.h"
#include "FinestreMostrate.h"
#include "General.h"
#include "LetturaPDF.h"
#include "MsgBox.h"
#include "PassiPagina.h"
#include "PausaStampa.h"
#include "Programma.h"
#include "StampaInCorso.h"
#include "Stato.h"
#include "ValoreStringa.h"
#include "ViewStam.h"
#include "mdStampa_Word.h"

#include <QApplication>
#include <QLabel>
#include <QDate>
#include <QtTest>

namespace {

using DialoghiScriptati::Finestra;

const QString TitoloDomanda = QStringLiteral("Compilazione File di stampa");

Finestra informazione(const QString& testo, const QString& titolo)
{
    return {QStringLiteral("MsgBox"), testo, titolo, vbInformation};
}

Finestra erroreDiPagina(const QString& testo)
{
    return {QStringLiteral("MsgBox"), testo, QStringLiteral("Errore in fase di stampa"), vbCritical};
}

Finestra erroreGenerico(const QString& testo)
{
    return {QStringLiteral("MsgBox"), testo, QStringLiteral("Errore generico"), vbExclamation};
}

// The titles of the templates, one a page.
const QString Lettera = QStringLiteral("Lettera di trasmissione della domanda");
const QString Sezione2 = QStringLiteral("Sezione 2 - Dichiarazioni del soggetto attuatore");
const QString Allegati = QStringLiteral("Allegati alla domanda");
const QString Soggetto = QStringLiteral("Sezione 1 - Soggetto attuatore");
const QString Piano = QStringLiteral("Sezione 2 - Scheda del piano formativo aziendale");
const QString DatiCorso = QStringLiteral("Sezione 3 - Dati del corso");
const QString Preventivo = QStringLiteral("Sezione 3 - Preventivo del corso");

// The course pages show the seat and code of the course they print.
void corsoNelleSuePagine(PaginaInStampa& p)
{
    p.Sostituisci(QStringLiteral("<Corso>"), [] {
        const Recordset& rs = DE().rs(QStringLiteral("QryCorsi"));
        return NonNull_Str(rs.Value(QStringLiteral("SedeInteressata"))) + u'/'
            + NonNull_Str(rs.Value(QStringLiteral("Corso")));
    });
}

QString corsoDellaPagina(const QStringList& righe)
{
    const QString etichetta = QStringLiteral("Corso: ");
    for (const QString& r : righe)
        if (r.startsWith(etichetta))
            return r.mid(etichetta.size());
    return QString();
}

// What a print shows of its progress, for the driver run without its window.
struct AvanzamentoMuto : AvanzamentoStampa {
    void MostraPagina(const QString&) override {}
    void MostraCreazionePDF(bool) override {}
};

} // namespace

class TestViewStam : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void senzaSedi();
    void dueSediDueCorsi();
    void tipi_data();
    void tipi();
    void bozzaCorso();
    void annullataAllaTerzaPagina_data();
    void annullataAllaTerzaPagina();
    void modelloMancante_data();
    void modelloMancante();
    void erroreDiPaginaInBozza_data();
    void erroreDiPaginaInBozza();
    void paginaNonScritta_data();
    void paginaNonScritta();
    void nullDiventaVuoto();
    void connessioneChiusa_data();
    void connessioneChiusa();
    void erroreDelDriver();
    void pausa();
    void nomiPDF_data();
    void nomiPDF();
    void valoreStringa_data();
    void valoreStringa();

private:
    // Prints as TipoStampaCorrente asks, answering the closing box when there is one.
    bool stampa(int scatole = 1);
    QString pdf() const { return FileDomandaPDF(); }

    std::unique_ptr<Ambiente> amb_;
};

void TestViewStam::initTestCase()
{
    RegistraCorpoPagina(PaginaStampa::DatiCorso, corsoNelleSuePagine);
    RegistraCorpoPagina(PaginaStampa::PreventivoCorso, corsoNelleSuePagine);
}

void TestViewStam::init()
{
    amb_ = std::make_unique<Ambiente>();
    preparaDomanda(*amb_);
    Stato::TipoStampaCorrente = QStringLiteral("BOZZA");
}

void TestViewStam::cleanup()
{
    SostituisciPausaStampa({});
    RegistraCorpoPagina(PaginaStampa::Allegati, {});
    RegistraCorpoPagina(PaginaStampa::DatiCorso, corsoNelleSuePagine);
    amb_.reset();
}

bool TestViewStam::stampa(int scatole)
{
    for (int i = 0; i < scatole; ++i)
        DialoghiScriptati::accoda(vbOK);
    return MostraViewStam();
}

// An application without courses: its five section pages, headed and numbered.
void TestViewStam::senzaSedi()
{
    QVERIFY(stampa());
    QCOMPARE(DialoghiScriptati::mostrate(),
             {informazione("E' stato creato il file " + pdf() + ".", TitoloDomanda)});
    QCOMPARE(QFileInfo(pdf()).fileName(), "QZ41VMK-A123-XY-Domanda45.pdf");
    QCOMPARE(pagineDi(pdf()), 5);
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    const QStringList titoli{Lettera, Sezione2, Allegati, Soggetto, Piano};
    for (int p = 1; p <= 5; ++p) {
        const QStringList righe = righePagina(pdf(), p);
        QCOMPARE(righe.mid(0, 3), (QStringList{"Corvalde ZELTARO 2018 - Domanda n. 45 - BOZZA",
                                              "Data di stampa: " + oggi + " (ver. 1.0.0)", titoli[p - 1]}));
        QCOMPARE(righe.last(), QString::number(p));
    }
    QCOMPARE(righePagina(pdf(), 2).mid(2),
             (QStringList{Sezione2, "Il soggetto attuatore dichiara:",
                          "- di conoscere le disposizioni del bando e di accettarle senza riserve;",
                          "- che gli interventi proposti non hanno ottenuto altri finanziamenti pubblici;",
                          "- di rendere disponibile la documentazione dei corsi per i controlli previsti;",
                          "- di comunicare ogni variazione dei dati riportati nella domanda.",
                          "Firma del legale rappresentante ______________________", "2"}));
    for (int p = 1; p <= 5; ++p)
        QVERIFY(!QFile::exists(FilePagina(p)));
}

// Two seats with two courses each: 5 + 2 x 2 x 2 pages, the courses seat by seat, then
// by plan and code; the seat state is left on the last seat.
void TestViewStam::dueSediDueCorsi()
{
    inserisciSede(*amb_, 1);
    inserisciSede(*amb_, 2);
    inserisciCorso(*amb_, 2, "0002");
    inserisciCorso(*amb_, 2, "0001");
    inserisciCorso(*amb_, 1, "0001", "0002");
    inserisciCorso(*amb_, 1, "0003");
    QVERIFY(stampa());
    QCOMPARE(pagineDi(pdf()), 13);
    const QStringList corsi{"1/0003", "1/0001", "2/0001", "2/0002"};
    for (int p = 1; p <= 13; ++p) {
        const QStringList righe = righePagina(pdf(), p);
        QCOMPARE(righe.last(), QString::number(p));
        if (p > 5) {
            QCOMPARE(righe.value(2), p % 2 ? Preventivo : DatiCorso);
            QCOMPARE(corsoDellaPagina(righe), corsi[(p - 6) / 2]);
        }
    }
    QCOMPARE(Stato::ComponenteSelezionato, "2");
    QCOMPARE(Stato::FiltroCorsi, "NumDoma=45 AND SedeInteressata=2");
    QVERIFY(!DE().rs("QryCorsi").aperto());
    QVERIFY(!DE().rs("QryCompoCorsi").aperto());
}

void TestViewStam::tipi_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("pagine");
    QTest::addColumn<QString>("file");
    QTest::newRow("originale") << "ORIGINALE" << 5 << "QZ41VMK-A123-XY-Domanda45.pdf";
    QTest::newRow("copia") << "COPIA" << 5 << "QZ41VMK-A123-XY-Domanda45.pdf";
    QTest::newRow("prova numerazione") << "PROVA NUM PAG" << 5 << "QZ41VMK-A123-XY-Domanda45.pdf";
    QTest::newRow("prova modelli vuoti") << "PROVA-VUOTA" << 4 << "QZ41VMK-Prova Modelli Vuoti-45.pdf";
    QTest::newRow("minuscolo") << "bozza" << 0 << "";
    QTest::newRow("sconosciuto") << "ALTRO" << 0 << "";
}

// The print types differ in their routine and in the text of the heading; any other
// type prints nothing.
void TestViewStam::tipi()
{
    QFETCH(QString, tipo);
    QFETCH(int, pagine);
    QFETCH(QString, file);
    Stato::TipoStampaCorrente = tipo;
    QCOMPARE(stampa(pagine ? 1 : 0), pagine > 0);
    QVERIFY(!AppWordImpostata());
    if (!pagine) {
        QVERIFY(DialoghiScriptati::mostrate().isEmpty());
        QVERIFY(contenutoCartella(amb_->cartella()).filter(".pdf").isEmpty());
        return;
    }
    const QString percorso = amb_->percorso(file);
    QCOMPARE(pagineDi(percorso), pagine);
    for (int p = 1; p <= pagine; ++p) {
        const QStringList righe = righePagina(percorso, p);
        QCOMPARE(righe.value(0), "Corvalde ZELTARO 2018 - Domanda n. 45 - " + tipo);
        QCOMPARE(righe.last(), QString::number(p));
    }
}

// One course as the course form leaves rsQryCorsi: its two pages, its own PDF name.
void TestViewStam::bozzaCorso()
{
    inserisciCorso(*amb_, 1, "0001");
    inserisciCorso(*amb_, 1, "0002");
    Recordset& corsi = DE().rs("QryCorsi");
    corsi.setFilter("NumDoma = ?", {NumeroDomandaProva});
    corsi.setSort("Corso");
    corsi.Open();
    corsi.MoveNext();
    Stato::CorsoCorrente = "0002";
    Stato::TipoStampaCorrente = "BOZZA CORSO";
    QVERIFY(stampa());
    const QString file = FileCorsoPDF();
    QCOMPARE(QFileInfo(file).fileName(), "QZ41VMK-A123-XY-Domanda45-Corso0002.pdf");
    QCOMPARE(DialoghiScriptati::mostrate(),
             {informazione("E' stato creato il file " + file + ".", "stampa in PDF")});
    QCOMPARE(pagineDi(file), 2);
    QCOMPARE(corsoDellaPagina(righePagina(file, 1)), "1/0002");
    QCOMPARE(righePagina(file, 2).value(0), "Corvalde ZELTARO 2018 - Domanda n. 45 - BOZZA CORSO");
    QCOMPARE(corsi.Value("Corso").toString(), "0002");
}

void TestViewStam::annullataAllaTerzaPagina_data()
{
    QTest::addColumn<bool>("chiudendo");
    QTest::newRow("Annulla") << false;
    QTest::newRow("finestra chiusa") << true;
}

// "Annulla" pressed (or the window closed) while page 2 pauses acts when page 3 starts:
// no PDF, no message, and the page files of pages 1 and 2 go.
void TestViewStam::annullataAllaTerzaPagina()
{
    QFETCH(bool, chiudendo);
    Stato::PausaStampa = 1;
    int pause = 0;
    QStringList scritte;
    SostituisciPausaStampa([&](qint64) {
        if (++pause != 2)
            return;
        scritte = fileDiPagina(amb_->cartella());
        QWidget* finestra = QApplication::activeModalWidget();
        if (chiudendo)
            QMetaObject::invokeMethod(finestra, "close", Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(pulsante(*finestra, "cmAnnStamp"), "click", Qt::QueuedConnection);
    });
    QVERIFY(!stampa(0));
    QCOMPARE(pause, 2);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(scritte, (QStringList{"Pagina1.tmp", "Pagina2.tmp"}));
    QCOMPARE(fileDiPagina(amb_->cartella()), QStringList());
    QVERIFY(!QFile::exists(pdf()));
}

void TestViewStam::modelloMancante_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("bozza") << "BOZZA";
    QTest::newRow("originale") << "ORIGINALE";
}

// A missing template: its page's one box, and the print ends there, a draft as the
// final print: no further page, no PDF, none of the boxes of the statements that would
// need the document, and the page file of page 1 goes.
void TestViewStam::modelloMancante()
{
    QFETCH(QString, tipo);
    Stato::TipoStampaCorrente = tipo;
    const QString modello = FileModello(PaginaStampa::Sezione02);
    QVERIFY(QFile::remove(modello));
    QStringList scritte;
    DialoghiScriptati::accoda(vbOK, [&] { scritte = fileDiPagina(amb_->cartella()); });
    QVERIFY(!MostraViewStam());

    QCOMPARE(DialoghiScriptati::mostrate(),
             QList<Finestra>{erroreDiPagina("53\r\nModello di stampa non trovato: " + modello)});
    QCOMPARE(scritte, QStringList{"Pagina1.tmp"});
    QCOMPARE(fileDiPagina(amb_->cartella()), QStringList());
    QVERIFY(!QFile::exists(pdf()));
}

void TestViewStam::erroreDiPaginaInBozza_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("pagina"); // the course data page's number in the PDF; 0: no PDF
    QTest::newRow("bozza della domanda") << "BOZZA" << 6;
    QTest::newRow("bozza del corso") << "BOZZA CORSO" << 1;
    QTest::newRow("copia") << "COPIA" << 6;
    QTest::newRow("originale") << "ORIGINALE" << 0;
}

// A statement of the course data page that fails: its box. A draft or a copy goes on
// with the page's next statement and its further pages and makes its PDF; the final
// print ends there, with no further page and no PDF. Neither leaves a page file.
void TestViewStam::erroreDiPaginaInBozza()
{
    QFETCH(QString, tipo);
    QFETCH(int, pagina);
    inserisciSede(*amb_, 1);
    inserisciCorso(*amb_, 1, "0001");
    Stato::TipoStampaCorrente = tipo;
    if (tipo == "BOZZA CORSO") {
        Recordset& corsi = DE().rs("QryCorsi");
        corsi.setFilter("NumDoma = ?", {NumeroDomandaProva});
        corsi.Open();
        Stato::CorsoCorrente = "0001";
    }
    RegistraCorpoPagina(PaginaStampa::DatiCorso, [](PaginaInStampa& p) {
        p.Esegui([] { throw ErroreStandard(ErrTipoNonCorrispondente); });
        corsoNelleSuePagine(p);
    });
    const QString file = tipo == "BOZZA CORSO" ? FileCorsoPDF() : pdf();
    QList<Finestra> attese{erroreDiPagina("13\r\n" + ErroreStandard(ErrTipoNonCorrispondente).Description())};
    if (pagina > 0)
        attese << informazione("E' stato creato il file " + file + ".",
                               tipo == "BOZZA CORSO" ? QStringLiteral("stampa in PDF") : TitoloDomanda);

    QCOMPARE(scatoleDi(attese, [&] { QCOMPARE(MostraViewStam(), pagina > 0); }), descrivi(attese));
    QCOMPARE(fileDiPagina(amb_->cartella()), QStringList());
    if (pagina == 0) {
        QVERIFY(!QFile::exists(file));
        return;
    }
    QCOMPARE(pagineDi(file), pagina + 1);
    QCOMPARE(corsoDellaPagina(righePagina(file, pagina)), "1/0001");
    QCOMPARE(righePagina(file, pagina + 1).value(2), Preventivo);
}

void TestViewStam::paginaNonScritta_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QList<int>>("pagine"); // the pages whose file cannot be written
    QTest::newRow("bozza, una pagina") << "BOZZA" << QList<int>{2};
    QTest::newRow("bozza, due pagine") << "BOZZA" << QList<int>{2, 4};
    QTest::newRow("bozza, l'ultima pagina") << "BOZZA" << QList<int>{5};
    QTest::newRow("originale") << "ORIGINALE" << QList<int>{2, 4};
}

// A page file that cannot be written (a folder stands at its name) shows its page's box,
// naming it, in page order, though the files are written while the print goes on and
// the PDF is drawn. A draft goes on with its further pages and then makes no PDF, a page
// missing (the last one too, found only once the PDF was drawn); the final print ends on
// the first one: no PDF, nothing marked. The folders stay, no page file.
void TestViewStam::paginaNonScritta()
{
    QFETCH(QString, tipo);
    QFETCH(QList<int>, pagine);
    Stato::TipoStampaCorrente = tipo;
    const bool finale = tipo == "ORIGINALE";
    QStringList cartelle;
    for (int n : pagine) {
        QVERIFY(QDir().mkdir(FilePagina(n)));
        cartelle << QFileInfo(FilePagina(n)).fileName();
    }
    QList<Finestra> attese;
    for (int n : finale ? pagine.mid(0, 1) : pagine)
        attese << erroreDiPagina("75\r\nImpossibile scrivere il file " + FilePagina(n));
    if (!finale)
        attese << erroreGenerico("Errore  53 --> Impossibile trovare il file");

    QCOMPARE(scatoleDi(attese, [&] { QVERIFY(!MostraViewStam()); }), descrivi(attese));
    QVERIFY(!QFile::exists(pdf()));
    QVERIFY(!Stato::DomandaStampataCorrente);
    QCOMPARE(fileDiPagina(amb_->cartella()), cartelle);
}

// A value that cannot be read for a null leaves its placeholder empty, never with the
// value of the placeholder before it; the page goes on.
void TestViewStam::nullDiventaVuoto()
{
    RegistraCorpoPagina(PaginaStampa::Allegati, [](PaginaInStampa& p) {
        p.Sostituisci("<SA_DomPrece>", [] { return QStringLiteral("PRIMO"); });
        p.Sostituisci("<SA_DataPrece>", []() -> QString { throw ErroreStandard(ErrUsoNonValidoNull); });
        p.Segna("<chk1>", []() -> bool { throw ErroreStandard(ErrUsoNonValidoNull); });
    });
    QVERIFY(stampa());
    const QStringList righe = righePagina(pdf(), 3);
    QVERIFY2(righe.contains("Domanda presentata in precedenza: numero PRIMO del"), qPrintable(righe.join('\n')));
    const qsizetype allegatoA = righe.indexOf("A - Modulo di domanda prodotto dalla procedura, compilato e firmato");
    QCOMPARE(righe.value(allegatoA - 1), "\u2610");
    QCOMPARE(pagineDi(pdf()), 5);
}

void TestViewStam::connessioneChiusa_data()
{
    QTest::addColumn<int>("guasti");
    QTest::addColumn<bool>("completa");
    QTest::newRow("guarita al terzo tentativo") << 3 << true;
    QTest::newRow("mai guarita") << 100 << false;
}

// A closed connection binds the page's recordset again and repeats the statement, three
// times at most; then it is an error like any other: its box, and the draft goes on.
void TestViewStam::connessioneChiusa()
{
    QFETCH(int, guasti);
    QFETCH(bool, completa);
    int tentativi = 0;
    RegistraCorpoPagina(PaginaStampa::Allegati, [&](PaginaInStampa& p) {
        p.Esegui([&] {
            if (++tentativi <= guasti)
                throw ErroreStandard(ErrConnessioneChiusa);
        });
    });
    if (completa) {
        QVERIFY(stampa());
        QCOMPARE(tentativi, 4);
        return;
    }
    const QList<Finestra> attese{erroreDiPagina("3709\r\n" + ErroreStandard(ErrConnessioneChiusa).Description()),
                                 informazione("E' stato creato il file " + pdf() + ".", TitoloDomanda)};
    QCOMPARE(scatoleDi(attese, [&] { QVERIFY(MostraViewStam()); }), descrivi(attese));
    QCOMPARE(tentativi, 4);
    QCOMPARE(pagineDi(pdf()), 5);
}

// An error of the driver's own statements: Retry repeats, Cancel ends the program.
void TestViewStam::erroreDelDriver()
{
    CorsiDB().Close();
    AvanzamentoMuto muto;
    StampaInCorso s(muto);
    CreaAppWord();
    DialoghiScriptati::accoda(vbRetry);
    DialoghiScriptati::accoda(vbCancel);
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, s.StampaDomanda("BOZZA"));
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    QCOMPARE(mostrate[0].stile, vbRetryCancel + vbExclamation);
    QVERIFY(mostrate[0].testo.startsWith("Errore 3709\n"));
    QVERIFY(mostrate[0].testo.endsWith("Si è verificato un errore imprevisto,scegliere riprova per ritentare "
                                       "l'operazione."));
    QCOMPARE(mostrate[0].titolo, TitoloProgramma());
    RilasciaAppWord();
}

// Every page waits the pause once it is saved, the window showing the print and the page.
void TestViewStam::pausa()
{
    Stato::PausaStampa = 5000;
    QList<qint64> pause;
    QStringList finestra;
    SostituisciPausaStampa([&](qint64 ms) {
        pause << ms;
        const QWidget& f = *QApplication::activeModalWidget();
        finestra << controllo<QLabel>(f, "Label4")->text() + " | " + controllo<QLabel>(f, "lblPagina")->text() + " "
                + controllo<QLabel>(f, "lblPag")->text();
    });
    QVERIFY(stampa());
    QCOMPARE(pause, QList<qint64>(5, 5000));
    QStringList attese;
    for (int p = 1; p <= 5; ++p)
        attese << "Compilazione BOZZA in corso ... | Pagina " + QString::number(p);
    QCOMPARE(finestra, attese);
}

void TestViewStam::nomiPDF_data()
{
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<QString>("operatore");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("corso");
    QTest::addColumn<QString>("domanda");
    QTest::addColumn<QString>("unCorso");
    QTest::newRow("provincia senza sigla") << "B" << "12" << "9" << "0001" << "QZ41VMK-B12--Domanda45.pdf"
                                           << "QZ41VMK-B12--Domanda45-Corso0001.pdf";
    QTest::newRow("caratteri fuori posto") << "A/" << "1 2" << "1" << "../x" << "QZ41VMK-A_1_2-XY-Domanda45.pdf"
                                           << "QZ41VMK-A_1_2-XY-Domanda45-Corso___x.pdf";
}

// The PDFs lie in the program folder; the name's parts from the database keep only
// letters, digits, "-" and "_".
void TestViewStam::nomiPDF()
{
    QFETCH(QString, gruppo);
    QFETCH(QString, operatore);
    QFETCH(QString, provincia);
    QFETCH(QString, corso);
    QFETCH(QString, domanda);
    QFETCH(QString, unCorso);
    Stato::GrupOpeDomanda = gruppo;
    Stato::OperatoreDomanda = operatore;
    Stato::ProvDomanda = provincia;
    Stato::CorsoCorrente = corso;
    QCOMPARE(FileDomandaPDF(), amb_->percorso(domanda));
    QCOMPARE(FileCorsoPDF(), amb_->percorso(unCorso));
    QCOMPARE(FileProvaPDF(), amb_->percorso("QZ41VMK-Prova Modelli Vuoti-45.pdf"));
}

void TestViewStam::valoreStringa_data()
{
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("testo") << QVariant("7") << "7";
    QTest::newRow("intero") << QVariant(7) << " 7";
    QTest::newRow("negativo") << QVariant(qlonglong(-3)) << "-3";
    QTest::newRow("zero") << QVariant(0) << " 0";
    QTest::newRow("decimale") << QVariant(13.3) << " 13.3";
    QTest::newRow("meno di uno") << QVariant(0.5) << " .5";
    QTest::newRow("negativo meno di uno") << QVariant(-0.25) << "-.25";
}

void TestViewStam::valoreStringa()
{
    QFETCH(QVariant, valore);
    QFETCH(QString, atteso);
    QCOMPARE(ValoreStringa(valore), atteso);
}

QTEST_MAIN(TestViewStam)
#include "tst_viewstam.moc"
