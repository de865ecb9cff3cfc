// The pages that no print type runs, each run alone on a print context of its own over
// a small complete application: their text and bold, their tables, how they move the
// page counter, how they print directly or under STAMPA_SU_FILE, the province's picture,
// the long texts cut into lines, the questionnaire, and their errors.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "DomandaCompleta.h"
#include "ErroreTesti.h"
#include "FileDiProva.h"
#include "FinestreMostrate.h"
#include "LetturaPDF.h"
#include "ModelloAllungato.h"
#include "MsgBox.h"
#include "PaginaDaSola.h"
#include "QuestionarioStampa.h"
#include "RigaComando.h"
#include "StampaTestiCorso.h"
#include "StampanteTesti.h"
#include "Stato.h"
#include "TestiAttesi.h"

#include <QDir>
#include <QImage>
#include <QPrinterInfo>
#include <QTextTable>
#include <QTime>
#include <QtTest>

namespace {

using DialoghiScriptati::Finestra;
using Tabella = QList<QStringList>;

const QString SuFile = QStringLiteral("STAMPA_SU_FILE");

// The files a page leaves in the program folder under STAMPA_SU_FILE.
QStringList fileStampati(const QString& cartella)
{
    return QDir(cartella).entryList({"*ModQZ37LUR_p1?.doc"}, QDir::Files);
}

// The tables of a document, in text order: their rows, each the text of its cells (a
// bookmark's blank left out).
QList<Tabella> tabelle(const QTextDocument& d)
{
    QList<Tabella> tutte;
    for (QTextFrame* f : d.rootFrame()->childFrames()) {
        const auto* t = qobject_cast<QTextTable*>(f);
        if (!t)
            continue;
        Tabella righe;
        for (int r = 0; r < t->rows(); ++r) {
            QStringList testi;
            for (int c = 0; c < t->columns(); ++c) {
                QTextCursor cella = t->cellAt(r, c).firstCursorPosition();
                cella.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                testi << cella.selectedText().replace(QChar::ParagraphSeparator, u'\n').remove(QChar::Nbsp);
            }
            righe << testi;
        }
        tutte << righe;
    }
    return tutte;
}

Tabella celle(const QTextDocument& d, int tabella)
{
    return tabelle(d).value(tabella);
}

QList<Tabella> tabelleSalvate(const QString& percorso)
{
    return tabelle(*documentoSalvato(percorso));
}

// The runs of bold text of a document.
QStringList grassetto(const QTextDocument& d)
{
    QStringList tratti;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold)
                tratti << it.fragment().text();
    return tratti;
}

// A picture of 200 x 100 pixels at 96 dots per inch.
void scriviLogo(const QString& percorso)
{
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    logo.setDotsPerMeterX(3780);
    logo.setDotsPerMeterY(3780);
    QVERIFY(logo.save(percorso, "PNG"));
}

Finestra errore(const QString& titolo, long numero, const QString& descrizione)
{
    return {QStringLiteral("MsgBox"), QString::number(numero) + "\r\n" + descrizione, titolo, vbCritical};
}

const QString ErroreStampa = QStringLiteral("Errore in fase di stampa");
const QString ErroreCompilazione = QStringLiteral("Errore in fase di compilazione file di stampa");

} // namespace

Q_DECLARE_METATYPE(PaginaStampa)

class TestPagineNonStampate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pagine_data();
    void pagine();
    void tabelle_data();
    void tabelle();
    void associazione_data();
    void associazione();
    void senzaPromotore();
    void questionario_data();
    void questionario();
    void contatori_data();
    void contatori();
    void stampaDiretta_data();
    void stampaDiretta();
    void senzaStampante_data();
    void senzaStampante();
    void valoriMetadatiInterrotta();
    void logo();
    void logoMancante_data();
    void logoMancante();
    void scriviTestoSegnalibro_data();
    void scriviTestoSegnalibro();
    void segnalibroMancante();

private:
    QString stampaDiProva() const { return amb_->percorso("stampante.pdf"); }

    std::unique_ptr<Ambiente> amb_;
    bool modelliCambiati_ = false; // a case changed the templates of the program folder
};

void TestPagineNonStampate::initTestCase()
{
    amb_ = std::make_unique<Ambiente>();
    preparaDomandaCompleta(*amb_);
    scriviLogo(amb_->percorso("5"));
}

void TestPagineNonStampate::cleanupTestCase()
{
    amb_.reset();
}

// Each case prints to a PDF in place of the printer and starts without a command line.
void TestPagineNonStampate::init()
{
    iniziaCaso();
    RigaComando::imposta({});
    ImpostaStampanteDiProva(stampaDiProva());
    DialoghiScriptati::pulisci();
}

void TestPagineNonStampate::cleanup()
{
    chiudiCaso();
    ImpostaStampanteDiProva(QString());
    RigaComando::imposta({});
    QDir cartella(amb_->cartella());
    for (const QString& f : cartella.entryList({"Pagina*.tmp", "*.doc", "*.pdf"}, QDir::Files))
        QVERIFY(cartella.remove(f));
    if (std::exchange(modelliCambiati_, false)) {
        for (const QString& f : cartella.entryList({"*.html"}, QDir::Files))
            QVERIFY(cartella.remove(f));
        amb_->copiaModelliStampa();
    }
}

void TestPagineNonStampate::pagine_data()
{
    QTest::addColumn<PaginaStampa>("pagina");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<QStringList>("grassetto");
    const QStringList testa{"45", "BOZZA"};
    QTest::newRow("_04") << PaginaStampa::SoggettiPromotori << "soggettipromotori"
                         << testa + QStringList{"Sezione 1.1.6 - Soggetti promotori e sostenitori", "Soggetto promotore",
                                                "B77", "C2", "CONSORZIO BETA", "Soggetti sostenitori", "Codice",
                                                "Denominazione"};
    QTest::newRow("_06_1 domanda") << PaginaStampa::TotaliDomanda << "totalidomanda"
                                   << testa + QStringList{"Sezione 2.1 - Totali della domanda", "3", "30", "2.120",
                                                          "26.660,00", "100,50", "26.760,50"};
    QTest::newRow("_06_1 piano") << PaginaStampa::TotaliPiano << "totalipiano"
                                 << testa + QStringList{"Sezione 2.1 - Totali della domanda", "3", "30", "2.120",
                                                        "26.760,50"};
    QTest::newRow("_09") << PaginaStampa::CaratteristicheCorso << "caratteristichecorso"
                         << testa + QStringList{"Sezione 3 - Caratteristiche del corso", "0001",
                                                "Questionario della provincia", "ESPERIENZA DEL SOGGETTO"};
    QTest::newRow("_10") << PaginaStampa::TestiCorso << "testicorso"
                         << testa + QStringList{"Sezione 3 - Testi del corso", "0001", "Motivazione del corso",
                                                "Contenuti dell'azione", "Profilo in ingresso"};
    QTest::newRow("_11") << PaginaStampa::ModuliCorso << "modulicorso"
                         << testa + QStringList{"Sezione 3 - Moduli e strumenti del corso", "0001", "Moduli", "Argomento",
                                                "Ore di teoria", "Ore di pratica", "Ore a distanza", "Strumenti",
                                                "Descrizione", "Quantità"};
    QTest::newRow("_12") << PaginaStampa::ValoriMetadati << "valorimetadati"
                         << testa + QStringList{"Questionario della provincia", "FORLANO", "0001",
                                                "ESPERIENZA DEL SOGGETTO"};
    QTest::newRow("_QZ62TRWEN02") << PaginaStampa::LogoProvincia << "logoprovincia"
                                  << testa + QStringList{"Logo della provincia"};
    QTest::newRow("_ATS") << PaginaStampa::ATS << "ats"
                          << testa + QStringList{"Associazione temporanea di scopo", "Componenti dell'associazione",
                                                 "Codice", "Denominazione", "Capofila", "Erogazione", "Sede",
                                                 "Soggetti promotori", "Codice", "Denominazione"};
}

// Each page as its golden text reads: the pages saved for the PDF from their PDF, with
// their footer; those that print directly from the file STAMPA_SU_FILE saves. Bold: the
// heading's number and type, the template's titles and the values the page makes bold.
void TestPagineNonStampate::pagine()
{
    QFETCH(PaginaStampa, pagina);
    QFETCH(QString, atteso);
    QFETCH(QStringList, grassetto);
    RigaComando::imposta({SuFile});
    PaginaDaSola s;
    QCOMPARE(s.esegui(pagina, 1), 1);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    const QStringList stampati = fileStampati(amb_->cartella());
    if (!stampati.isEmpty()) {
        QVERIFY(!QFile::exists(FilePagina(1)));
        QCOMPARE(righeSalvate(amb_->percorso(stampati.value(0))), testoAtteso(atteso));
        QCOMPARE(grassettoSalvato(amb_->percorso(stampati.value(0))), grassetto);
        return;
    }
    QCOMPARE(grassettoSalvato(FilePagina(1)), grassetto);
    QStringList righe = righePagina(s.pdf(1), 1, true);
    QCOMPARE(righe.takeLast(), "1");
    QCOMPARE(righe, testoAtteso(atteso));
}

void TestPagineNonStampate::tabelle_data()
{
    QTest::addColumn<PaginaStampa>("pagina");
    QTest::addColumn<QString>("modifica");
    QTest::addColumn<QList<int>>("righe");
    QTest::addColumn<QStringList>("primeCelle");

    QTest::newRow("_04 due sostenitori") << PaginaStampa::SoggettiPromotori << "" << QList<int>{1, 2}
                                         << QStringList{"Codice", "B5"};
    QTest::newRow("_04 nessun sostenitore")
        << PaginaStampa::SoggettiPromotori << "DELETE FROM SchedePromotoriSostenitori WHERE Promotore = 0"
        << QList<int>{1, 1} << QStringList{"Codice", "NESSUN SOGGETTO SOSTENITORE"};
    QTest::newRow("_ATS tre componenti") << PaginaStampa::ATS << "" << QList<int>{1, 4, 1, 3}
                                         << QStringList{"Codice", "A - 123", "Codice", "B5"};
    QTest::newRow("_ATS nessuno") << PaginaStampa::ATS
                                  << "DELETE FROM CorsiOperAtt; DELETE FROM SchedePromotoriSostenitori"
                                  << QList<int>{1, 1, 1, 1}
                                  << QStringList{"Codice", "", "Codice", "NESSUN SOGGETTO PROMOTORE"};
    QTest::newRow("_11 moduli e strumenti") << PaginaStampa::ModuliCorso << "" << QList<int>{1, 2, 1, 1}
                                            << QStringList{"Argomento", "NORMATIVA", "Descrizione", "MANUALE DEL CORSO"};
    QTest::newRow("_11 senza moduli né strumenti")
        << PaginaStampa::ModuliCorso << "DELETE FROM CorsiIter; DELETE FROM CorsiStrum" << QList<int>{1, 1, 1, 1}
        << QStringList{"Argomento", "", "Descrizione", ""};
}

// The rows the tables end with, and what their first cells hold: one row a subject,
// member or module, an empty last row only in the members' table, the template's one
// row where there is nothing to type.
void TestPagineNonStampate::tabelle()
{
    QFETCH(PaginaStampa, pagina);
    QFETCH(QString, modifica);
    QFETCH(QList<int>, righe);
    QFETCH(QStringList, primeCelle);
    for (const QString& istruzione : modifica.split(';', Qt::SkipEmptyParts))
        amb_->esegui(istruzione);
    apriRecordsetPagine();
    RigaComando::imposta({SuFile});
    PaginaDaSola s;
    s.esegui(pagina, 1);
    const QStringList stampati = fileStampati(amb_->cartella());
    QList<int> contate;
    QStringList celle;
    for (const Tabella& t : tabelleSalvate(stampati.isEmpty() ? FilePagina(1) : amb_->percorso(stampati.value(0)))) {
        contate << int(t.size());
        celle << t.value(0).value(0);
    }
    QCOMPARE(contate, righe);
    QCOMPARE(celle, primeCelle);
}

void TestPagineNonStampate::associazione_data()
{
    QTest::addColumn<QString>("erogazione");
    QTest::addColumn<int>("sede");
    QTest::addColumn<QStringList>("celle");
    QTest::newRow("formazione, sede 5") << "F" << 5 << QStringList{"A - 123", "ENTE ALFA FORMAZIONE", "☒", "X", " 5"};
    QTest::newRow("lavoro, sede 0") << "L" << 0 << QStringList{"A - 123", "ENTE ALFA FORMAZIONE", "☒", "L", ""};
    QTest::newRow("entrambe") << "E" << 12 << QStringList{"A - 123", "ENTE ALFA FORMAZIONE", "☒", "E", " 12"};
    QTest::newRow("nessuna formazione") << "N" << 1 << QStringList{"A - 123", "ENTE ALFA FORMAZIONE", "☒", "", " 1"};
    QTest::newRow("senza tipo") << QString() << 1 << QStringList{"A - 123", "ENTE ALFA FORMAZIONE", "☒", "", " 1"};
}

// The lead member's row: its code, name, mark, delivery type and seat.
void TestPagineNonStampate::associazione()
{
    QFETCH(QString, erogazione);
    QFETCH(int, sede);
    QFETCH(QStringList, celle);
    amb_->esegui("UPDATE CorsiOperAtt SET TipoErogazione = ?, Componente = ? WHERE Capofila = 1",
                 {erogazione.isNull() ? QVariant() : QVariant(erogazione), sede});
    PaginaDaSola s;
    s.esegui(PaginaStampa::ATS, 1);
    const Tabella membri = tabelleSalvate(FilePagina(1)).value(1);
    QCOMPARE(membri.value(0), celle);
    QCOMPARE(membri.value(1).value(0), "D - 1457");
    QCOMPARE(membri.value(2).value(0), "D - 20318");
}

// An application without a promoting subject: its ten places empty, no box shown.
void TestPagineNonStampate::senzaPromotore()
{
    amb_->esegui("DELETE FROM SchedePromotoriSostenitori WHERE Promotore = 1");
    apriRecordsetPagine();
    PaginaDaSola s;
    s.esegui(PaginaStampa::SoggettiPromotori, 1);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    const QStringList righe = righeSalvate(FilePagina(1));
    QCOMPARE(righe.mid(4, 10), (QStringList{"Codice anagrafico:", "Tipo operatore:", "Denominazione:", "Codice fiscale:",
                                            "Sede per la corrispondenza:", "E-mail:", "Telefono:", "Fax:", "PEC:",
                                            "Persona di riferimento:"}));
}

void TestPagineNonStampate::questionario_data()
{
    QTest::addColumn<QString>("modifica");
    QTest::addColumn<Tabella>("tabella");
    QTest::newRow("voci della provincia")
        << "INSERT INTO Legami (PROV, ID, Numero, Ordine) VALUES ('5', 7, '4', 7)"
        << Tabella{{"\nESPERIENZA DEL SOGGETTO\n", ""}, {"1 - Anni di attività nel settore", ""},
                   {"2 - Sede accreditata", "☒"},           {"    Docenti interni", "☐"},
                   {"4 - Senza risposta", "☐"},             {"", ""}};
    QTest::newRow("nessuna voce") << "DELETE FROM Legami WHERE PROV = '5'" << Tabella{{"", ""}};
    QTest::newRow("solo voci di altri tipi") << "DELETE FROM Legami WHERE ID < 5" << Tabella{{"", ""}};
}

// The questionnaire typed from the cell of the placeholder: the items of the province in
// their order, each by its kind (the title bold between two paragraph breaks, the
// numbered line, the box items with their answers: true, false, none; an empty Numero as
// four blanks; other kinds, "t" too, type nothing and do not move), an empty row last.
void TestPagineNonStampate::questionario()
{
    QFETCH(QString, modifica);
    QFETCH(Tabella, tabella);
    amb_->esegui("INSERT INTO Metadati (ID, Tipo, Etichetta) VALUES (7, 'C', 'Senza risposta')");
    amb_->esegui(modifica);
    const QString file = amb_->percorso("questionario.html");
    scriviFile(file, "<html><body><table><tr><td>&lt;V&gt;</td><td></td></tr></table>"
                     "</body></html>");
    PaginaDaSola s;
    DocumentoTesti& d = AppWord().ApriDocumento(file);
    PaginaInStampa p(s.stampa, {});
    p.Sostituisci("<V>", [] { return QString(); });
    ScriviQuestionario(p);
    QCOMPARE(celle(d.corpo(), 0), tabella);
    QCOMPARE(grassetto(d.corpo()), tabella.size() > 1 ? QStringList{"ESPERIENZA DEL SOGGETTO"} : QStringList());
    QVERIFY(!DE().rs("QryMetadati").aperto());
    QVERIFY(!DE().rs("ValoriChk").aperto());
}

void TestPagineNonStampate::contatori_data()
{
    QTest::addColumn<PaginaStampa>("pagina");
    QTest::addColumn<int>("entrata");
    QTest::addColumn<int>("fogli");
    QTest::addColumn<int>("uscita");
    QTest::addColumn<QString>("etichetta");
    QTest::addColumn<QStringList>("piedi");

    QTest::newRow("_04 su due fogli") << PaginaStampa::SoggettiPromotori << 1 << 2 << 2 << "1"
                                      << QStringList{"1", "1"};
    QTest::newRow("_06_1 domanda su tre fogli")
        << PaginaStampa::TotaliDomanda << 6 << 3 << 8 << "6.1" << QStringList{"6", "6", "6"};
    QTest::newRow("_06_1 piano su tre fogli")
        << PaginaStampa::TotaliPiano << 6 << 3 << 6 << "6.1" << QStringList{"6", "6", "6"};
    QTest::newRow("_09 su due fogli") << PaginaStampa::CaratteristicheCorso << 4 << 2 << 4 << "4"
                                      << QStringList{"4", "4"};
    QTest::newRow("_QZ62TRWEN02") << PaginaStampa::LogoProvincia << 3 << 1 << 3 << "3" << QStringList{"3"};
    QTest::newRow("_ATS su due fogli") << PaginaStampa::ATS << 7 << 2 << 8 << "7" << QStringList{"7", "7"};
    QTest::newRow("_10 su due fogli") << PaginaStampa::TestiCorso << 9 << 2 << 10 << "9" << QStringList{"9", "10"};
    QTest::newRow("_11 su tre fogli") << PaginaStampa::ModuliCorso << 7 << 3 << 9 << "7"
                                      << QStringList{"7", "8", "9"};
    QTest::newRow("_12 su due fogli") << PaginaStampa::ValoriMetadati << 7 << 2 << 7 << "7" << QStringList{"7", "7"};
}

// The number the print window shows, the counter the page leaves, the footers of its
// sheets and, for a page saved for the PDF, the number of its one page file: the
// multi-page pages count their sheets beyond the first.
void TestPagineNonStampate::contatori()
{
    QFETCH(PaginaStampa, pagina);
    QFETCH(int, entrata);
    QFETCH(int, fogli);
    QFETCH(int, uscita);
    QFETCH(QString, etichetta);
    QFETCH(QStringList, piedi);
    allungaModello(pagina, fogli);
    modelliCambiati_ = true;
    PaginaDaSola s;
    for (int p = 1; p < entrata; ++p)
        s.esegui(PaginaStampa::PaginaModello, p);
    s.avanzamento.pagine.clear();
    QCOMPARE(s.esegui(pagina, entrata), uscita);
    QCOMPARE(s.avanzamento.pagine, QStringList{etichetta});
    QStringList stampati;
    const bool stampata = QFile::exists(stampaDiProva());
    if (!stampata) {
        for (int n = entrata; n < uscita; ++n)
            QVERIFY(!QFile::exists(FilePagina(n)));
        QVERIFY(QFile::exists(FilePagina(uscita)));
    }
    const QString pdf = stampata ? stampaDiProva() : s.pdf(uscita);
    const int primo = stampata ? 1 : entrata;
    QCOMPARE(pagineDi(pdf), primo - 1 + fogli);
    for (int f = 0; f < fogli; ++f)
        stampati << righePagina(pdf, primo + f, true).last();
    QCOMPARE(stampati, piedi);
}

void TestPagineNonStampate::stampaDiretta_data()
{
    QTest::addColumn<QString>("riga");
    QTest::addColumn<bool>("suFile");
    QTest::newRow("STAMPA_SU_FILE") << SuFile << true;
    QTest::newRow("minuscolo") << "stampa_su_file" << false;
    QTest::newRow("con altro") << "STAMPA_SU_FILE X" << false;
    QTest::newRow("DEBUG") << "DEBUG" << false;
    QTest::newRow("nessuna") << "" << false;
}

// The pages that print directly: under exactly "STAMPA_SU_FILE" the document in the
// program folder as the time of day and the page's own name, nothing printed; under any
// other command line printed, no file. Neither saves a page file.
void TestPagineNonStampate::stampaDiretta()
{
    QFETCH(QString, riga);
    QFETCH(bool, suFile);
    RigaComando::imposta(riga.split(' ', Qt::SkipEmptyParts));
    const std::pair<PaginaStampa, const char*> diretta[]{
        {PaginaStampa::TestiCorso, "_p10"}, {PaginaStampa::ModuliCorso, "_p11"}, {PaginaStampa::ValoriMetadati, "_p12"}};
    for (const auto& [pagina, nome] : diretta) {
        const QTime prima = QTime::currentTime();
        PaginaDaSola s;
        s.esegui(pagina, 1);
        const QTime dopo = QTime::currentTime();
        const QStringList stampati = fileStampati(amb_->cartella());
        QVERIFY(!QFile::exists(FilePagina(1)));
        QCOMPARE(QFile::exists(stampaDiProva()), !suFile);
        if (suFile) {
            QCOMPARE(stampati.size(), 1);
            const QString file = stampati.value(0);
            QCOMPARE(file.mid(8), QString("ModQZ37LUR%1.doc").arg(nome));
            const QTime ora = QTime::fromString(file.left(8), "hh-mm-ss");
            QVERIFY2(ora.isValid() && ora >= prima.addMSecs(-prima.msec()) && ora <= dopo, qPrintable(file));
            QVERIFY(QFile::remove(amb_->percorso(file)));
        } else {
            QVERIFY(stampati.isEmpty());
            QVERIFY(QFile::remove(stampaDiProva()));
        }
    }
}

void TestPagineNonStampate::senzaStampante_data()
{
    QTest::addColumn<PaginaStampa>("pagina");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("_10") << PaginaStampa::TestiCorso << ErroreStampa;
    QTest::newRow("_11") << PaginaStampa::ModuliCorso << ErroreStampa;
    QTest::newRow("_12") << PaginaStampa::ValoriMetadati << ErroreCompilazione;
}

// No printer: error 482 in the page's box; the print goes on, by the page error rule of
// a print that is not the final one (no print type runs these pages) as by the metadata
// page's own rule.
void TestPagineNonStampate::senzaStampante()
{
    QFETCH(PaginaStampa, pagina);
    QFETCH(QString, titolo);
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this system has a default printer");
    ImpostaStampanteDiProva(QString());
    PaginaDaSola s;
    const Finestra atteso = errore(titolo, 482, "Errore della stampante");
    QCOMPARE(scatoleDi({atteso}, [&] { s.esegui(pagina, 1); }), descrivi({atteso}));
    QVERIFY(!s.stampa.Fermata());
}

// A missing template ends the metadata page after its one box, and nothing is printed.
// With the word processor gone it ends without a box. Neither stops the print.
void TestPagineNonStampate::valoriMetadatiInterrotta()
{
    RigaComando::imposta({SuFile});
    const QString modello = FileModello(PaginaStampa::ValoriMetadati);
    QVERIFY(QFile::remove(modello));
    modelliCambiati_ = true;
    PaginaDaSola s;
    DialoghiScriptati::accoda(vbOK);
    QCOMPARE(s.esegui(PaginaStampa::ValoriMetadati, 7), 7);
    QCOMPARE(DialoghiScriptati::mostrate(),
             QList<Finestra>{errore(ErroreCompilazione, 53, "Modello di stampa non trovato: " + modello)});
    QVERIFY(fileStampati(amb_->cartella()).isEmpty());
    QVERIFY(!s.stampa.Fermata());
    RilasciaAppWord();
    DialoghiScriptati::pulisci();
    QCOMPARE(s.esegui(PaginaStampa::ValoriMetadati, 7), 7);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(!s.stampa.Fermata());
}

// The province's picture: linked to its file in the page file, drawn in the PDF at 176 by
// 700 points from the sheet's top-left corner at half its own size (75 x 37.5 points).
void TestPagineNonStampate::logo()
{
    PaginaDaSola s;
    QCOMPARE(s.esegui(PaginaStampa::LogoProvincia, 1), 1);
    const QRegularExpressionMatch immagine =
        QRegularExpression("<img src=\"([^\"]*)\" style=\"position:absolute; left:([0-9.]+)pt; top:([0-9.]+)pt; "
                           "width:([0-9.]+)pt; height:([0-9.]+)pt\" />")
            .match(QString::fromUtf8(leggiFile(FilePagina(1))));
    QVERIFY(immagine.hasMatch());
    QCOMPARE(immagine.captured(1), QUrl::fromLocalFile(amb_->percorso("5")).toString());
    const QList<double> misure{immagine.captured(2).toDouble(), immagine.captured(3).toDouble(),
                               immagine.captured(4).toDouble(), immagine.captured(5).toDouble()};
    const QList<double> attese{176, 700, 75, 37.5};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(qAbs(misure[i] - attese[i]) < 0.05, qPrintable(immagine.captured(0)));
    const QString pdf = s.pdf(1);
    uscitaDi("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, amb_->percorso("foglio")});
    const QImage foglio(amb_->percorso("foglio.ppm"));
    QRect rosso;
    for (int y = 0; y < foglio.height(); ++y)
        for (int x = 0; x < foglio.width(); ++x) {
            const QColor c = foglio.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                rosso |= QRect(x, y, 1, 1);
        }
    QFile::remove(amb_->percorso("foglio.ppm"));
    QVERIFY2(qAbs(rosso.left() - 176) <= 1 && qAbs(rosso.top() - 700) <= 1 && qAbs(rosso.width() - 75) <= 2
                 && qAbs(rosso.height() - 37.5) <= 2,
             qPrintable(QString("%1, %2: %3 x %4").arg(rosso.left()).arg(rosso.top()).arg(rosso.width()).arg(rosso.height())));
}

void TestPagineNonStampate::logoMancante_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<bool>("fileEsiste");
    QTest::newRow("file mancante") << "9" << false;
    QTest::newRow("nessuna provincia") << "" << false;
    QTest::newRow("in un'altra cartella") << "loghi/5" << true;
    QTest::newRow("con estensione") << "5.png" << true;
}

// A picture that is not there, or a code that is not letters and digits alone (even
// when a file of that name exists): error 53 in the page's box, and the print stops there
// without a page file.
void TestPagineNonStampate::logoMancante()
{
    QFETCH(QString, provincia);
    QFETCH(bool, fileEsiste);
    Stato::ProvDomanda = provincia;
    const QString file = amb_->percorso(provincia);
    if (fileEsiste) {
        QVERIFY(QDir(amb_->cartella()).mkpath(QFileInfo(file).path()));
        QVERIFY(QFile::copy(amb_->percorso("5"), file));
    }
    PaginaDaSola s;
    DialoghiScriptati::accoda(vbOK);
    s.esegui(PaginaStampa::LogoProvincia, 1);
    if (fileEsiste)
        QVERIFY(QFile::remove(file));
    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 1);
    QCOMPARE(mostrate[0].titolo, ErroreStampa);
    QVERIFY2(mostrate[0].testo.startsWith("53\r\n"), qPrintable(mostrate[0].testo));
    QVERIFY(s.stampa.Fermata());
    QVERIFY(!QFile::exists(FilePagina(1)));
}

void TestPagineNonStampate::scriviTestoSegnalibro_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<QStringList>("celle");

    QTest::newRow("due parole") << "ab cdefg" << 5 << 3 << QStringList{"ab", "cdefg"};
    QTest::newRow("una parola lunga") << "abcdefgh" << 5 << 3 << QStringList{"abcde", "fgh"};
    QTest::newRow("spazio alla rottura") << "abcde fg" << 5 << 3 << QStringList{"abcde", "fg"};
    QTest::newRow("spazi interni restano") << "a b c d e f" << 5 << 3 << QStringList{"a b c", "d e f"};
    QTest::newRow("a capo") << "ab\r\ncd" << 5 << 3 << QStringList{"ab", "cd"};
    QTest::newRow("a capo in fondo") << "ab\r\n" << 5 << 3 << QStringList{"ab", ""};
    QTest::newRow("ritorno senza avanzamento in fondo") << "ab\r" << 5 << 3 << QStringList{"ab", ""};
    QTest::newRow("testo vuoto") << "" << 5 << 3 << QStringList{""};
    QStringList venti;
    for (int r = 1; r <= 20; ++r)
        venti << QString("riga %1").arg(r);
    QTest::newRow("venti righe, sette al massimo") << venti.join("\r\n") << 100 << 7 << venti.mid(0, 7);
    QTest::newRow("troppo lungo per le righe") << "abcdefghijklmno" << 5 << 2 << QStringList{"abcde", "fghij"};
    const QString parola(130, u'w');
    QTest::newRow("parola di 130 caratteri") << parola << 100 << 12 << QStringList{parola.left(100), parola.mid(100)};
}

// The text typed line by line, one table cell each from the bookmark: the lines typed,
// and the cells of the one-column table (the one after the last line stays empty).
void TestPagineNonStampate::scriviTestoSegnalibro()
{
    QFETCH(QString, testo);
    QFETCH(int, larghezza);
    QFETCH(int, massimo);
    QFETCH(QStringList, celle);
    const QString file = amb_->percorso("testo.html");
    scriviFile(file, "<html><body><table><tr><td><a name=\"Testo\">&nbsp;</a></td></tr></table></body></html>");
    CreaAppWord();
    DocumentoTesti& d = AppWord().ApriDocumento(file);
    QCOMPARE(ScriviTestoSegnalibro(testo, "Testo", larghezza, massimo), qint64(celle.size()));
    Tabella righe;
    for (const QString& c : celle + QStringList{""})
        righe << QStringList{c};
    QCOMPARE(::celle(d.corpo(), 0), righe);
    RilasciaAppWord();
}

// A long text whose bookmark the template lacks: the page error rule's box, and the page
// goes on with the next text: the document is still printed.
void TestPagineNonStampate::segnalibroMancante()
{
    QString html = QString::fromUtf8(leggiFile(FileModello(PaginaStampa::TestiCorso)));
    scriviFile(FileModello(PaginaStampa::TestiCorso), html.replace("name=\"Cont_Azio\"", "name=\"Altro\"").toUtf8());
    modelliCambiati_ = true;
    RigaComando::imposta({SuFile});
    PaginaDaSola s;
    const Finestra atteso = errore(ErroreStampa, ErrTestiSegnalibroAssente, "Questo segnalibro non esiste.");
    QCOMPARE(scatoleDi({atteso}, [&] { s.esegui(PaginaStampa::TestiCorso, 1); }), descrivi({atteso}));
    QCOMPARE(fileStampati(amb_->cartella()).size(), 1);
}

QTEST_MAIN(TestPagineNonStampate)
#include "tst_paginenonstampate.moc"
