// The pages of every application print, each run alone on the application's rows and
// read back from its page file: what they print bold, and the cases of their values.
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "DomandaCompleta.h"
#include "FileDiProva.h"
#include "PaginaDaSola.h"
#include "Stato.h"

#include <QtTest>

namespace {

// The lines of the page printed alone as page 1.
QStringList pagina(PaginaStampa p)
{
    // The recordsets are opened here, after the case has changed its rows and before the page is
    // built from them. Each call writes page file 1 again, so whatever a test needs from an
    // earlier page must be read before the next call.
    apriRecordsetPagine();
    PaginaDaSola s;
    s.esegui(p, 1);
    return righeSalvate(FilePagina(1));
}

// The underlined text of a page file.
QString sottolineato(const QString& percorso)
{
    // The page file is loaded again as a document because righeSalvate gives plain lines, which
    // carry no underlining. Underlined fragments are joined in document order with no separator.
    const std::unique_ptr<QTextDocument> d = documentoSalvato(percorso);
    QString testo;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontUnderline())
                testo += it.fragment().text();
    return testo;
}

// The line that begins with the label, or "" when there is none.
QString riga(const QStringList& righe, const QString& etichetta)
{
    // The first line with the prefix wins, so a label must be long enough to tell its line from
    // earlier ones. A label not found gives "", which fails the comparison with a non-empty line.
    for (const QString& r : righe)
        if (r.startsWith(etichetta))
            return r;
    return QString();
}

} // namespace

// Needed for the PaginaStampa columns of the data tables, whose values travel in QVariant.
Q_DECLARE_METATYPE(PaginaStampa)

class TestPagineDomanda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void grassetto_data();
    void grassetto();
    void frontespizio();
    void impostazioniMancanti();
    void valori_data();
    void valori();
    void totali_data();
    void totali();
    void allegati_data();
    void allegati();
    void territorio_data();
    void territorio();

private:
    std::unique_ptr<Ambiente> amb_;
};

// One environment with the complete application serves the whole class, unlike a test that builds
// its own for each case. Files and rows are therefore shared by all the cases below.
void TestPagineDomanda::initTestCase()
{
    amb_ = std::make_unique<Ambiente>();
    preparaDomandaCompleta(*amb_);
}

void TestPagineDomanda::cleanupTestCase()
{
    amb_.reset();
}

// iniziaCaso and chiudiCaso bracket each data row. The test bodies update and even delete rows
// without putting them back themselves, yet each expects to start from the same application.
void TestPagineDomanda::init()
{
    iniziaCaso();
}

void TestPagineDomanda::cleanup()
{
    chiudiCaso();
}

// The expected texts stand in the order in which the page prints them, since the lists are
// compared whole.
void TestPagineDomanda::grassetto_data()
{
    QTest::addColumn<PaginaStampa>("pagina");
    QTest::addColumn<QStringList>("grassetto");
    // The heading's application number and print type come first on every page of the table, so
    // they are shared by all rows.
    const QStringList testa{"45", "BOZZA"};
    QTest::newRow("_01") << PaginaStampa::Frontespizio
                         << testa + QStringList{"Lettera di trasmissione della domanda",
                                                "Direzione Istruzione, Formazione e Lavoro",
                                                "Settore Formazione Professionale"};
    QTest::newRow("_01 vuota") << PaginaStampa::FrontespizioVuoto
                               << testa + QStringList{"Lettera di trasmissione della domanda",
                                                      "Servizio Formazione Professionale"};
    QTest::newRow("_02") << PaginaStampa::Sezione02
                         << testa + QStringList{"Sezione 2 - Dichiarazioni del soggetto attuatore"};
    QTest::newRow("_03") << PaginaStampa::Allegati
                         << testa + QStringList{"Allegati alla domanda", "1234", "3/5/2017", "REGIONE VALDESSA",
                                                "ZELTARO 2016", "2016"};
    // The empty attachments page prints bold rules where the filled one has values. They are the
    // same blanks that valori_data expects of the filled page when the application has no earlier
    // one.
    QTest::newRow("_03 vuota") << PaginaStampa::AllegatiVuoto
                               << testa + QStringList{"Allegati alla domanda", QString(14, '_'), "____/____/________",
                                                      QString(24, '_'), QString(24, '_'), QString(7, '_')};
    // Group and operator are parted by three blanks, whatever the number's length: "A   123" here
    // and "D   45" in valori_data.
    QTest::newRow("_05") << PaginaStampa::SoggettoProponente
                         << testa + QStringList{"Sezione 1 - Soggetto attuatore", "A   123", "1"};
    QTest::newRow("_05 vuota") << PaginaStampa::SoggettoProponenteVuoto
                               << testa + QStringList{"Sezione 1 - Soggetto attuatore", "XXX", "XXX"};
    // Numbers print in the Italian form, with a dot for thousands and a comma for decimals: 2.120
    // and 26.760,50.
    QTest::newRow("_06") << PaginaStampa::PianoFormativo
                         << testa + QStringList{"Sezione 2 - Scheda del piano formativo aziendale", "3", "30", "2.120",
                                                "26.760,50"};
    QTest::newRow("_07") << PaginaStampa::DatiCorso
                         << testa + QStringList{"Sezione 3 - Dati del corso", "0001", "0001", "80%"};
    QTest::newRow("_08") << PaginaStampa::PreventivoCorso
                         << testa + QStringList{"Sezione 3 - Preventivo del corso", "0001", "0001"};
    QTest::newRow("_p01MDL") << PaginaStampa::PaginaModello << testa + QStringList{"Pagina modello"};
}

// The heading's number and print type, the template's titles and the values the page
// writes bold; nothing else.
void TestPagineDomanda::grassetto()
{
    QFETCH(PaginaStampa, pagina);
    QFETCH(QStringList, grassetto);
    // The fetched variable hides the helper function of the same name, and the page is run
    // directly, since the test needs the weight of the characters and not the lines.
    PaginaDaSola s;
    s.esegui(pagina, 1);
    QCOMPARE(grassettoSalvato(FilePagina(1)), grassetto);
}

// The proposing body as stored, its blanks kept (the proposing-subject page trims it);
// the office's address underlined.
void TestPagineDomanda::frontespizio()
{
    const QStringList righe = pagina(PaginaStampa::Frontespizio);
    QVERIFY(righe.contains("Il soggetto attuatore  ENTE ALFA FORMAZIONE  trasmette la domanda di finanziamento "
                           "descritta nelle pagine che seguono e ne dichiara veritieri i contenuti."));
    // Read before the next call to pagina, which writes the proposing-subject page over the same
    // page file.
    QCOMPARE(sottolineato(FilePagina(1)), "Via dei Mille 12 - 10100 Corvalde");
    QVERIFY(pagina(PaginaStampa::SoggettoProponente).contains("Denominazione: ENTE ALFA FORMAZIONE"));
}

// A setting missing from the INI prints nothing in its place.
void TestPagineDomanda::impostazioniMancanti()
{
    const QString ini = amb_->percorso("QZ41VMK.INI");
    const QByteArray impostazioni = leggiFile(ini);
    QVERIFY(QFile::remove(ini));
    const QStringList righe = pagina(PaginaStampa::FrontespizioVuoto);
    // The settings go back before the comparison: a failing QCOMPARE leaves the function at once,
    // and the later cases would then run without the INI in the shared folder.
    scriviFile(ini, impostazioni);
    // Only the three lines from index 3 are compared. The first ends at "di" because the name that
    // follows comes from the INI; the other two print in full without it.
    QCOMPARE(righe.mid(3, 3), (QStringList{"Alla CITTA' METROPOLITANA di", "Servizio Formazione Professionale",
                                           "Oggetto: domanda di finanziamento di piani formativi aziendali - bando "
                                           "ZELTARO 2018."}));
}

// Each row holds a whole SQL statement and the lines it must change. The first pattern has no
// WHERE clause and so touches every row of Domande; the second is limited to course 0001 of seat
// 1.
void TestPagineDomanda::valori_data()
{
    QTest::addColumn<PaginaStampa>("pagina");
    QTest::addColumn<QString>("modifica");
    QTest::addColumn<QStringList>("righe");

    const QString domanda = "UPDATE Domande SET %1";
    const QString corso = "UPDATE CorsiProp SET %1 WHERE SedeInteressata = 1 AND Corso = '0001'";
    QTest::newRow("operatore") << PaginaStampa::SoggettoProponente
                               << domanda.arg("GrupOpe = 'D', Operatore = 45, Corrispondenza = 2, Componente = 7")
                               << QStringList{"Operatore: D   45", "Sede per la corrispondenza:  2", "Sede legale: 7"};
    // With all three parts empty the date vanishes, slashes included; NULL and an empty string
    // count alike.
    QTest::newRow("nascita vuota") << PaginaStampa::SoggettoProponente
                                   << domanda.arg("LegGGNasc = '', LegMMNasc = NULL, LegAAAANasc = ''")
                                   << QStringList{"Data di nascita:"};
    // One part present is enough to bring both slashes back: a month of 3 alone prints "/3/".
    QTest::newRow("nascita in parte") << PaginaStampa::SoggettoProponente
                                      << domanda.arg("LegGGNasc = NULL, LegMMNasc = '3', LegAAAANasc = ''")
                                      << QStringList{"Data di nascita: /3/"};
    // A code without a description leaves the description blank, but the code itself still prints.
    QTest::newRow("attività sconosciuta") << PaginaStampa::SoggettoProponente << domanda.arg("AttEcono = 99")
                                          << QStringList{"Attività economica:", "Codice attività: 99"};
    // Only "M" and "G" tick a box. "P" and the unknown "Y" leave both empty, and so does a small
    // "m", since the comparison is case-sensitive.
    for (const auto& [dimensione, righe] :
         std::initializer_list<std::pair<const char*, const char*>>{{"M", "☐ Grande Impresa   ☒ Media Impresa"},
                                                                     {"G", "☒ Grande Impresa   ☐ Media Impresa"},
                                                                     {"P", "☐ Grande Impresa   ☐ Media Impresa"},
                                                                     {"Y", "☐ Grande Impresa   ☐ Media Impresa"},
                                                                     {"m", "☐ Grande Impresa   ☐ Media Impresa"}})
        QTest::newRow(qPrintable(QString("dimensione %1").arg(dimensione)))
            << PaginaStampa::PianoFormativo << domanda.arg(QString("DimAzienda = '%1'").arg(dimensione))
            << QStringList{QString("2.1.3 - Dimensioni complessive dell'impresa: ") + righe};
    // Each aim and priority under the caption section 2 shows beside its box.
    QTest::newRow("finalità e priorità")
        << PaginaStampa::PianoFormativo << domanda.arg("FINvmk1 = 0, FINvmk3 = 1, PRSvmk1 = 1, NumAddetti = NULL")
        << QStringList{"☐ SITUAZIONI CONNESSE A PROCESSI DI RISTRUTTURAZIONE AZIENDALE E/O A NUOVE LOCALIZZAZIONI",
                       "☐ ATTIVAZIONE DI PROCESSI O PRODUZIONI INNOVATIVE PARTICOLARMENTE SIGNIFICATIVE PER LO "
                       "SVILUPPO REGIONALE",
                       "☒ PROGETTI AZIENDALI DI INVESTIMENTO GIA’ APPROVATI E FINANZIATI DA ALTRI FONDI STRUTTURALI "
                       "NELL’AMBITO DELLA PROGRAMMAZIONE COMUNITARIA PERIODO 2014-2020",
                       "Numero Addetti:",
                       "☒ Piani proposti da aziende che nel biennio precedente la presentazione della domanda abbiano "
                       "beneficiato di finanziamenti o contributi della Regione Valdessa per l’innovazione e la ricerca;",
                       "☒ Piani strettamente connessi allo sviluppo di progetti innovativi in almeno una delle seguenti "
                       "materie: biotecnologie, aerospazio, meccatronica, mobilità sostenibile, green economy."};

    const QStringList nessunPrecedente{"Domanda presentata in precedenza: numero ______________ del ____/____/________",
                                       "presentata a ________________________",
                                       "sulla direttiva ________________________ dell'anno _______"};
    // Here NULL and empty strings are mixed on purpose: each must give the ruled blanks to be
    // filled in by hand, and not an empty space.
    QTest::newRow("nessuna domanda precedente")
        << PaginaStampa::Allegati
        << domanda.arg("A_DomPrece = NULL, A_GGPrece = '', A_MMPrece = NULL, A_AAAAPrece = '', A_DomPROV = NULL, "
                       "A_Direttiva = '', A_AnnoDirettiva = NULL")
        << nessunPrecedente;
    // A number made of three blanks is not treated as empty: it prints as it is, with no ruled
    // line, so five blanks stand between "numero" and "del". The province code 5 is turned into
    // its name.
    QTest::newRow("presentata alla provincia")
        << PaginaStampa::Allegati << domanda.arg("A_DomPROV = '5', A_DomPrece = '   '")
        << QStringList{"Domanda presentata in precedenza: numero     del 3/5/2017", "presentata a PROVINCIA DI FORLANO"};
    // An unknown province code is not printed in place of the name; the line simply stops after
    // "PROVINCIA DI".
    QTest::newRow("provincia sconosciuta") << PaginaStampa::Allegati << domanda.arg("A_DomPROV = 'rvl'")
                                           << QStringList{"presentata a PROVINCIA DI"};
    // A date with only the year keeps its slashes, "//2017"; the ruled blanks appear only when all
    // three parts are empty.
    QTest::newRow("solo l'anno") << PaginaStampa::Allegati
                                 << domanda.arg("A_GGPrece = NULL, A_MMPrece = '', A_AAAAPrece = '2017'")
                                 << QStringList{"Domanda presentata in precedenza: numero 1234 del //2017"};

    // The dash between code and description always prints here, so an unknown code gives "9 -" and
    // a NULL one just " -". The professional area has no dash and is left blank.
    QTest::newRow("codici senza descrizione")
        << PaginaStampa::DatiCorso << corso.arg("CodAzione = '9', CodDest = NULL, CodScol = 7, area = NULL")
        << QStringList{"Asse, misura e azione: 1 ,  2 ,  9 -", "Destinatari prevalenti:  -", "Scolarità: 7 -",
                       "Area professionale:"};
    // NULL hours print as nothing, not as 0, while whole numbers get the thousands dot: 1500
    // becomes 1.500.
    QTest::newRow("numeri del corso")
        << PaginaStampa::DatiCorso << corso.arg("NumAll = 1234, DurataAnnOre = 1500, DurataAnnOreFAD = NULL, IF_1 = 0")
        << QStringList{"Corso soggetto a vincoli particolari: ☐", "Numero di allievi: 1.234", "Durata (ore): 1.500",
                       "di cui a distanza (ore):"};
    // The total is the product of the three factors: 13.3 x 100 hours x 12 trainees = 15960,
    // printed 15.960,00. Parameter A gets two decimals, 13,30.
    QTest::newRow("preventivo") << PaginaStampa::PreventivoCorso << corso.arg("a11_ParamA1 = 13.3")
                                << QStringList{"Parametro A (euro per ora e allievo): 13,30", "Ore: 100", "Allievi: 12",
                                               "Totale parametrico (euro): 15.960,00",
                                               "Totale del preventivo (euro): 15.960,00"};
    // A NULL factor prints blank on its own line but counts as zero in the product, so both totals
    // are 0,00 and not blank.
    QTest::newRow("fattore nullo") << PaginaStampa::PreventivoCorso << corso.arg("a11_Ore = NULL, a11_ParamA1 = 1234.5")
                                   << QStringList{"Parametro A (euro per ora e allievo): 1.234,50", "Ore:",
                                                  "Totale parametrico (euro): 0,00",
                                                  "Totale del preventivo (euro): 0,00"};
}

// One change to the fixture's rows, and the lines of the page that show it.
void TestPagineDomanda::valori()
{
    QFETCH(PaginaStampa, pagina);
    QFETCH(QString, modifica);
    QFETCH(QStringList, righe);
    // The change must come before the page is run, as pagina opens the recordsets on the rows as
    // they then are.
    amb_->esegui(modifica);
    // The leading colons reach the helper function, which the local variable of the same name
    // hides.
    const QStringList stampate = ::pagina(pagina);
    for (const QString& r : righe) {
        // The label runs up to and including the colon: "Ore: 100" is looked up as "Ore:". Without
        // a colon indexOf gives -1, the label is empty and the whole expected line becomes the
        // prefix; the comparison still rejects a printed line that goes on beyond it.
        const QString etichetta = r.left(r.indexOf(':') + 1);
        QCOMPARE(riga(stampate, etichetta.isEmpty() ? r : etichetta), r);
    }
}

void TestPagineDomanda::totali_data()
{
    QTest::addColumn<QString>("corsi");
    QTest::addColumn<QStringList>("righe");
    const QString corsi = "(NumDoma, TLR, GrupOpe, Operatore, SedeInteressata, Corso, NumAll, DurataAnnOre, "
                          "a11_ParamA1, a11_Ore, a11_ParamC1, Spesa1_10euro) VALUES ";
    // Trainees: 12 + 10 + 8 = 30. Trainee hours: 12 x 40 + 10 x 60 + 8 x 100 = 1880. Costs: 1 x 10
    // x 10 + 2 x 10 x 10 + 0.5 x 10 x 10 + 1150.75 = 1500.75, so the separate expense is added to
    // the products.
    QTest::newRow("tre corsi") << corsi + "(45, '0001', 'A', 123, 1, '0001', 12, 40, 1, 10, 10, 0), "
                                          "(45, '0001', 'A', 123, 1, '0002', 10, 60, 2, 10, 10, 0), "
                                          "(45, '0002', 'A', 123, 2, '0001', 8, 100, 0.5, 10, 10, 1150.75)"
                               << QStringList{"3", "30", "1.880", "1.500,75"};
    QTest::newRow("costo zero") << corsi + "(45, '0001', 'A', 123, 1, '0001', 5, 10, 0, 10, 10, 0)"
                                << QStringList{"1", "5", "50", "0,00"};
    // 40000 trainees exceed a signed 16-bit integer, and 40000 x 100000 = 4,000,000,000 hours
    // exceed a signed 32-bit one, whose limit is 2,147,483,647. The cost is 13.3 x 100 x 40000 =
    // 53,200,000.
    QTest::newRow("oltre 32767 allievi") << corsi + "(45, '0001', 'A', 123, 1, '0001', 40000, 100000, 13.3, 100, "
                                                    "40000, 0)"
                                         << QStringList{"1", "40.000", "4.000.000.000", "53.200.000,00"};
    // With no course at all the totals must print as zeros, not as blanks.
    QTest::newRow("nessun corso") << QString() << QStringList{"0", "0", "0", "0,00"};
}

// The plan sheet's totals over all the application's courses, whatever their seat or
// plan, wider than 16 and 32 bits.
void TestPagineDomanda::totali()
{
    QFETCH(QString, corsi);
    QFETCH(QStringList, righe);
    // The application's own courses go first, so the sums come from the row's courses alone. The
    // row without courses skips the INSERT, which would be invalid SQL with no values.
    amb_->esegui("DELETE FROM CorsiProp");
    if (!corsi.isEmpty())
        amb_->esegui("INSERT INTO CorsiProp " + corsi);
    const QStringList stampate = pagina(PaginaStampa::PianoFormativo);
    QCOMPARE((QStringList{riga(stampate, "Numero di corsi: "), riga(stampate, "Numero di allievi: "),
                          riga(stampate, "Monte ore allievo: "), riga(stampate, "Totale delle spese (euro): ")}),
             (QStringList{"Numero di corsi: " + righe[0], "Numero di allievi: " + righe[1],
                          "Monte ore allievo: " + righe[2], "Totale delle spese (euro): " + righe[3]}));
}

// The nth character of the second column is the box of attachment n: "2,10" ticks the second and
// the last.
void TestPagineDomanda::allegati_data()
{
    QTest::addColumn<QString>("spuntati");
    QTest::addColumn<QString>("caselle");
    QTest::newRow("nessuno") << "" << "☐☐☐☐☐☐☐☐☐☐";
    QTest::newRow("tutti") << "1,2,3,4,5,6,7,8,9,10" << "☒☒☒☒☒☒☒☒☒☒";
    QTest::newRow("il secondo e l'ultimo") << "2,10" << "☐☒☐☐☐☐☐☐☐☒";
}

// A box for each of the ten attachments, ticked as the application's flags say.
void TestPagineDomanda::allegati()
{
    QFETCH(QString, spuntati);
    QFETCH(QString, caselle);
    // Clears the two flags by name; the row "nessuno" holds only if the application leaves the
    // other eight unticked.
    amb_->esegui("UPDATE Domande SET Allega_1 = 0, Allega_3 = 0");
    // SkipEmptyParts matters for the row "nessuno": splitting an empty string would otherwise give
    // one empty part, and an UPDATE of a column named "Allega_".
    for (const QString& n : spuntati.split(',', Qt::SkipEmptyParts))
        amb_->esegui(QString("UPDATE Domande SET Allega_%1 = 1").arg(n));
    // The pattern keeps the lines made of a single box, so a box printed with text on its line is
    // not counted. Joining them in page order gives a string of ten to compare.
    QCOMPARE(pagina(PaginaStampa::Allegati).filter(QRegularExpression("^[☐☒]$")).join(QString()), caselle);
}

void TestPagineDomanda::territorio_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QStringList>("testi");
    // This common beginning already ends with a blank and the first text of each province adds
    // another, so two blanks are expected there and one in the second text.
    const QString riferiti = "Intervento i cui contenuti sono riferiti ";
    QTest::newRow("5") << "5"
                       << QStringList{riferiti + " alla filiera delle costruzioni o al settore della logistica",
                                      riferiti + "al settore tessile e/o al settore della meccanica"};
    QTest::newRow("4") << "4"
                       << QStringList{riferiti + " al settore della logistica e della meccanica",
                                      riferiti + "al settore orafo"};
    QTest::newRow("3") << "3"
                       << QStringList{riferiti + " al recupero edilizio e/o a nuove costruzioni in edilizia ad "
                                                 "impatto zero",
                                      riferiti + "al settore della meccanica"};
    QTest::newRow("0") << "0" << QStringList();
    QTest::newRow("altra provincia") << "1" << QStringList();
}

// The territorial priorities of the application's province; a province without them
// prints nothing in their places.
void TestPagineDomanda::territorio()
{
    QFETCH(QString, provincia);
    QFETCH(QStringList, testi);
    // The province is read from the program's state and not from a column, so it is set directly,
    // before the page runs.
    Stato::ProvDomanda = provincia;
    const QStringList righe = pagina(PaginaStampa::PreventivoCorso);
    const qsizetype priorita = righe.indexOf("Priorità territoriali");
    // indexOf gives -1 when the heading is absent, and mid(0) would then compare the whole page;
    // this check stops the test first.
    QVERIFY(priorita > 0);
    // Everything after the heading is compared, so the texts must be the last lines of the page.
    // For a province without priorities nothing at all may follow, not even an empty line.
    QCOMPARE(righe.mid(priorita + 1), testi);
}

QTEST_MAIN(TestPagineDomanda)
#include "tst_paginedomanda.moc"
