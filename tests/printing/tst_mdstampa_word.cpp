// The template operations over the word processor: placeholders replaced and marked,
// header and footer texts, page numbers, bookmarks, and the word processor that has
// gone. Each case fills a small template and reads the pages of its PDF back.
#include "Ambiente.h"
#include "DocumentoTesti.h"
#include "ElaboratoreTesti.h"
#include "ErroreTesti.h"
#include "FileDiProva.h"
#include "LetturaPDF.h"
#include "ScrittorePDF.h"
#include "mdStampa_Word.h"

#include <QTextBlock>
#include <QTextTable>
#include <QTextDocument>
#include <QtTest>

using Operazioni = std::function<void()>;
// The macro lets a test row hold a callable, because addColumn and QFETCH pass values through
// QVariant. It specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(Operazioni)

namespace {

const QString Arial = QStringLiteral("Arial");

// Fixes the face and size of the whole body, so that what fits on a sheet does not depend on a
// default font. The two-sheet test relies on this for its page count.
QString corpo(const QString& html)
{
    return QStringLiteral("<html><body style=\"font-family:'Liberation Sans'; font-size:10pt\">") + html
        + QStringLiteral("</body></html>");
}

// Takes the value first and the placeholder second, at a fixed face and size. With an empty value
// the placeholder goes and the selection stays in its place, so several cases use such a call to
// position the typing that follows.
void sostituisci(const QString& valore, const QString& segnaposto, bool grassetto = false)
{
    SostituisciTesto(valore, segnaposto, Arial, 10, grassetto, false, false);
}

// The text of the characters drawn bold.
QString testoGrassetto(const QTextDocument& d)
{
    // The walk goes through the blocks in document order, those in table cells included. Fragments
    // are joined with no separator, so two bold pieces written one after the other, "T" and "U",
    // come back as "TU".
    QString grassetto;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold)
                grassetto += it.fragment().text();
    return grassetto;
}

// The number of the error the call raises; 0 when it runs through.
long numero(const std::function<void()>& chiamata)
{
    // Only ErroreTesti is turned into a number; an exception of another type passes through and is
    // not mistaken for a result. A call that wrongly succeeds gives 0 and so fails the comparison
    // with the expected number.
    try {
        chiamata();
    } catch (const ErroreTesti& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

class TestMdStampaWord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void operazioni_data();
    void operazioni();
    void numeriSuDueFogli();
    void segnalibri();
    void paginaScrittaDaCapo();
    void dopoLaChiusura();
    void celleERiga();
    void errori();

private:
    DocumentoTesti& apri(const QString& html);
    QString stampa(const DocumentoTesti& d);

    std::unique_ptr<Ambiente> amb_;
};

// Qt Test runs this before each test function and before each data row, so every case gets its own
// folder and its own word processor. The folder comes first and cleanup takes the two down in the
// opposite order.
void TestMdStampaWord::init()
{
    amb_ = std::make_unique<Ambiente>();
    CreaAppWord();
}

void TestMdStampaWord::cleanup()
{
    // Also reached after dopoLaChiusura, which has already released the word processor, so a
    // second release in a row has to be harmless.
    RilasciaAppWord();
    amb_.reset();
}

// Writes the fragment to modello.html in the case's folder and opens it, which makes it the
// document the template operations act on. The file name is fixed, so a second call in one case
// overwrites the first template.
DocumentoTesti& TestMdStampaWord::apri(const QString& html)
{
    const QString file = amb_->percorso(QStringLiteral("modello.html"));
    scriviFile(file, corpo(html).toUtf8());
    return AppWord().ApriDocumento(file);
}

// Prints the one document to a PDF and returns its path, so the checks read what reached the page
// and not what the document holds in memory.
QString TestMdStampaWord::stampa(const DocumentoTesti& d)
{
    const QString pdf = amb_->percorso(QStringLiteral("prova.pdf"));
    ScriviPDF({&d}, pdf, {QStringLiteral("t"), QStringLiteral("a"), QDateTime::currentDateTime()});
    return pdf;
}

// The lambdas are only stored here; operazioni() runs them after it has opened the row's template.
// Placeholders are written with &lt; and &gt;, since a bare <A> would be parsed as a tag and not
// remain as text.
void TestMdStampaWord::operazioni_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<Operazioni>("operazioni");
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<QString>("grassetto");

    const QString due = QStringLiteral("<p>&lt;A&gt; e &lt;A&gt;</p>");
    QTest::newRow("una sola occorrenza per volta")
        << due << Operazioni([] { sostituisci("uno", "<A>"); }) << QStringList{"uno e <A>"} << "";
    // The first call has used up the first <A>, so the second finds the one that is left: "uno e
    // <A>" becomes "uno e due".
    QTest::newRow("la seconda alla chiamata dopo")
        << due << Operazioni([] {
               sostituisci("uno", "<A>");
               sostituisci("due", "<A>");
           })
        << QStringList{"uno e due"} << "";
    // The template has <NUMDOMA> and the call asks for <NumDoma>: the search must ignore case.
    QTest::newRow("maiuscole nel modello")
        << "<p>Domanda &lt;NUMDOMA&gt;</p>" << Operazioni([] { sostituisci("45", "<NumDoma>"); })
        << QStringList{"Domanda 45"} << "";
    // <B> is replaced first, which leaves the selection beyond <A>. The second call succeeds only
    // if the search does not stop at the end of the document.
    QTest::newRow("dal principio dopo la fine")
        << "<p>&lt;A&gt; &lt;B&gt;</p>" << Operazioni([] {
               sostituisci("bi", "<B>");
               sostituisci("a", "<A>");
           })
        << QStringList{"a bi"} << "";
    QTest::newRow("grassetto") << "<p>x &lt;B&gt; y</p>" << Operazioni([] { sostituisci("12", "<B>", true); })
                               << QStringList{"x 12 y"} << "12";
    QTest::newRow("valore vuoto") << "<p>x&lt;B&gt;y</p>" << Operazioni([] { sostituisci("", "<B>"); })
                                  << QStringList{"xy"} << "";
    // A placeholder that the template lacks is no error: neither call may raise or write, and the
    // bold asked for must not spill onto other text.
    QTest::newRow("segnaposto assente")
        << "<p>niente</p>" << Operazioni([] {
               sostituisci("v", "<Z>", true);
               SegnaCasella("<Z>", true);
           })
        << QStringList{"niente"} << "";
    // A true value gives the crossed box U+2612 and a false one the empty box U+2610.
    QTest::newRow("caselle") << "<p>&lt;c1&gt; sì &lt;c2&gt; no</p>" << Operazioni([] {
        SegnaCasella("<c1>", true);
        SegnaCasella("<c2>", false);
    }) << QStringList{"\u2612 sì \u2610 no"} << "";
    QTest::newRow("pie di pagina 3") << "<p>testo</p>"
                                     << Operazioni([] { ScriviIntestazione(VistaPiePagina, 3, 1, QString()); })
                                     << QStringList{"testo", "3"} << "";
    // The suffix is passed without its dot, which the call puts between number and suffix: 3 and
    // "a" print "3.a", while the empty suffix of the row above prints a plain "3".
    QTest::newRow("pie di pagina 3.a") << "<p>testo</p>"
                                       << Operazioni([] { ScriviIntestazione(VistaPiePagina, 3, 1, "a"); })
                                       << QStringList{"testo", "3.a"} << "";
    const QString tabella = QStringLiteral("<table><tr><td><a name=\"Uno\">&nbsp;</a>&lt;A&gt;</td><td>b</td></tr>"
                                           "</table><p>fine</p>");
    // The anchor is named "Uno" and is asked for as "UNO", so bookmark names are matched without
    // regard to case. The text typed there comes before the placeholder of the same cell.
    QTest::newRow("al segnalibro") << tabella << Operazioni([] {
        AppWord().Selection().VaiASegnalibro("UNO");
        AppWord().Selection().ScriviTesto("x");
    }) << QStringList{"x <A> b", "fine"} << "";
    // Each \r\n starts a new line. The empty line between "due" and "tre" gives no entry among the
    // lines read back, so four typed lines are expected as three.
    QTest::newRow("a capo") << "<p>&lt;A&gt;</p>" << Operazioni([] {
        sostituisci("", "<A>");
        AppWord().Selection().ScriviTesto("uno\r\ndue\r\n\r\ntre");
    }) << QStringList{"uno", "due", "tre"} << "";
    // Face and bold hold over successive writes, so T and U are both bold, and end with the move
    // to the next cell, where v is plain. The move selects that cell's "b", which v replaces; x in
    // Wingdings then prints as the crossed box U+2612.
    QTest::newRow("carattere fino allo spostamento") << tabella << Operazioni([] {
        SelezioneTesti& s = AppWord().Selection();
        sostituisci("", "<A>");
        s.setNomeCarattere("Times New Roman");
        s.setGrassetto(true);
        s.ScriviTesto("T");
        s.ScriviTesto("U");
        s.SpostaCelleDestra(1);
        s.ScriviTesto("v");
        s.setNomeCarattere("Wingdings");
        s.ScriviTesto("x");
    }) << QStringList{"TU v\u2612", "fine"} << "TU";
    // Calls with view 0 or 1 here write nothing and raise nothing, so "mai" and the page number
    // must be absent, while the text given for the header view prints above the body.
    QTest::newRow("intestazione, altra vista") << "<p>testo</p>" << Operazioni([] {
        ScriviIntestazione(VistaIntestazione, "in alto", 2, QString());
        ScriviIntestazione(0, "mai", 1, QString());
        NumeraPagine(1, 1, 1, QString());
    }) << QStringList{"in alto", "testo"} << "";
}

void TestMdStampaWord::operazioni()
{
    QFETCH(QString, html);
    QFETCH(Operazioni, operazioni);
    QFETCH(QStringList, righe);
    QFETCH(QString, grassetto);

    DocumentoTesti& d = apri(html);
    operazioni();
    // Bold is read from the document, since the lines read from the PDF are plain text and carry
    // no weight.
    QCOMPARE(testoGrassetto(d.corpo()), grassetto);
    const QString pdf = stampa(d);
    QCOMPARE(pagineDi(pdf), 1);
    QCOMPARE(righePagina(pdf, 1), righe);
}

// A page-number field counts the sheets from its first number, after its prefix.
void TestMdStampaWord::numeriSuDueFogli()
{
    QString html;
    for (int i = 1; i <= 70; ++i)
        html += QStringLiteral("<p>Riga %1</p>").arg(i);
    DocumentoTesti& d = apri(html);
    // With first number 4, sheet 1 shows 4 and sheet 2 shows 5, each after "p. ". The seventy
    // paragraphs have to fill more than one sheet and no more than two.
    NumeraPagine(VistaPiePagina, 4, 1, "p. ");
    // The count taken from the document and the one of the printed PDF must agree.
    QCOMPARE(d.NumeroPagine(), 2);
    const QString pdf = stampa(d);
    QCOMPARE(pagineDi(pdf), 2);
    const QStringList prima = righePagina(pdf, 1);
    const QStringList seconda = righePagina(pdf, 2);
    QCOMPARE(prima.first(), "Riga 1");
    QCOMPARE(prima.last(), "p. 4");
    QVERIFY(seconda.contains("Riga 70"));
    QCOMPARE(seconda.last(), "p. 5");
}

// Bookmarks are the named anchors of the cells; removing them leaves the text alone.
void TestMdStampaWord::segnalibri()
{
    DocumentoTesti& d = apri(QStringLiteral("<table><tr><td><a name=\"uno\">&nbsp;</a>A</td>"
                                            "<td><a name=\"due\">&nbsp;</a>B</td></tr></table><p>C</p>"));
    QCOMPARE(d.ContaSegnalibri(), 2);
    const QString pagina = amb_->percorso(QStringLiteral("Pagina1.tmp"));
    // Saved once before the removals, to show that anchors do reach the page file; without this
    // the last check would also pass if they were never written.
    d.SalvaCome(pagina);
    QVERIFY(QString::fromUtf8(leggiFile(pagina)).contains(QLatin1String("<a name=\"uno\">")));
    const QString testo = d.corpo().toPlainText();
    // Each call takes away one bookmark, so emptying the document needs as many calls as it has
    // bookmarks: 2, then 1, then 0.
    d.EliminaPrimoSegnalibro();
    QCOMPARE(d.ContaSegnalibri(), 1);
    d.EliminaPrimoSegnalibro();
    QCOMPARE(d.ContaSegnalibri(), 0);
    QCOMPARE(d.corpo().toPlainText(), testo);
    d.SalvaCome(pagina);
    QVERIFY(!QString::fromUtf8(leggiFile(pagina)).contains(QLatin1String("<a name=")));
}

// A page file is written anew at its name: a link standing there goes and the file it
// pointed to keeps its content; the page is its owner's alone. A name that cannot be
// written raises 75.
void TestMdStampaWord::paginaScrittaDaCapo()
{
    const DocumentoTesti& d = apri(QStringLiteral("<p>Pagina nuova</p>"));
    const QString altrui = amb_->percorso(QStringLiteral("altrui.txt"));
    const QString pagina = amb_->percorso(QStringLiteral("Pagina1.tmp"));
    scriviFile(altrui, "altrui");
    QVERIFY(QFile::link(altrui, pagina));

    d.SalvaCome(pagina);
    QCOMPARE(leggiFile(altrui), QByteArray("altrui"));
    QVERIFY(!QFileInfo(pagina).isSymLink());
    QVERIFY(QString::fromUtf8(leggiFile(pagina)).contains(QLatin1String("Pagina nuova")));
    // Qt reports the owner's rights twice when the owner is also the current user, hence four
    // flags for plain read and write. Any group or other right would make the comparison fail.
    QCOMPARE(QFile::permissions(pagina), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // A directory already bearing the page's name makes the write impossible; it must survive the
    // failed attempt.
    const QString cartella = amb_->percorso(QStringLiteral("Pagina2.tmp"));
    QVERIFY(QDir().mkpath(cartella));
    QCOMPARE(numero([&] { d.SalvaCome(cartella); }), ErrTestiScrittura);
    QVERIFY(QFileInfo(cartella).isDir());
}

// Once the word processor has quit, or has been released, every call raises 91.
void TestMdStampaWord::dopoLaChiusura()
{
    apri(QStringLiteral("<p>&lt;A&gt;</p>"));
    AppWord().Quit();
    QCOMPARE(numero([] { sostituisci("x", "<A>"); }), 91);
    QCOMPARE(numero([] { SegnaCasella("<A>", true); }), 91);
    QCOMPARE(numero([] { ScriviIntestazione(VistaPiePagina, 1, 1, QString()); }), 91);
    // The template file is still written here, as that is plain file work; the error comes from
    // asking the word processor to open it.
    QCOMPARE(numero([this] { apri(QStringLiteral("<p>x</p>")); }), 91);
    RilasciaAppWord();
    QCOMPARE(numero([] { AppWord().ChiudiDocumenti(); }), 91);
}

// Moving right from a table's last cell adds a row and enters its first cell, its contents
// selected; typing there replaces them.
void TestMdStampaWord::celleERiga()
{
    // From the emptied first cell, one step right reaches "b", which "1" replaces. Two more steps
    // add row 2 and go to its second cell, where "2" is typed, so the cells read "", "1", "", "2".
    DocumentoTesti& d = apri(QStringLiteral("<table><tr><td>&lt;A&gt;</td><td>b</td></tr></table>"));
    SelezioneTesti& s = AppWord().Selection();
    sostituisci("", "<A>");
    s.SpostaCelleDestra(1);
    s.ScriviTesto("1");
    s.SpostaCelleDestra(2);
    s.ScriviTesto("2");
    const auto* tabella = qobject_cast<QTextTable*>(d.corpo().rootFrame()->childFrames().value(0));
    QVERIFY(tabella);
    QCOMPARE(tabella->rows(), 2);
    QStringList celle;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            QTextCursor cella = tabella->cellAt(r, c).firstCursorPosition();
            // Extends the cursor from the cell's first to its last position, so that selectedText
            // gives the whole cell.
            cella.setPosition(tabella->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
            celle << cella.selectedText();
        }
    QCOMPARE(celle, (QStringList{"", "1", "", "2"}));
}

// What the selection's moves and the pictures refuse.
void TestMdStampaWord::errori()
{
    apri(QStringLiteral("<p>testo</p>"));
    SelezioneTesti& s = AppWord().Selection();
    DocumentoTesti& d = AppWord().ActiveDocument();
    const QString nonImmagine = amb_->percorso("testo.png");
    // The name ends in .png but the content is text, so the refusal must come from reading the
    // file and not from its extension. It has its own number, distinct from that of a file not
    // found.
    scriviFile(nonImmagine, "non un'immagine");
    QCOMPARE(numero([&] { s.VaiASegnalibro("manca"); }), ErrTestiSegnalibroAssente);
    QCOMPARE(numero([&] { s.SpostaCelleDestra(1); }), ErrTestiFuoriTabella);
    QCOMPARE(numero([&] { d.AggiungiImmagine(amb_->percorso("manca.png"), 0, 0); }), ErrTestiFileNonTrovato);
    QCOMPARE(numero([&] { d.AggiungiImmagine(nonImmagine, 0, 0); }), ErrTestiImmagineNonValida);
    // A refused picture must leave no entry behind in the document.
    QVERIFY(d.Immagini().empty());
}

QTEST_MAIN(TestMdStampaWord)
#include "tst_mdstampa_word.moc"
