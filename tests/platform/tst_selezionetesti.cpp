// The selection's search finds what the document's own search finds, paragraph by
// paragraph, from the selection's start and then from the top, whatever the letter case,
// no-break spaces, table cells and edits made between one search and the next.
#include "SelezioneTesti.h"

#include <QTextDocument>
#include <QtTest>

namespace {

// The document's own search as the selection's is to behave: from `da` to the end, then
// from the top; a null cursor when neither finds it.
QTextCursor ricercaDelDocumento(const QTextDocument& d, const QString& testo, int da)
{
    QTextCursor c = d.find(testo, da);
    return c.isNull() ? d.find(testo, 0) : c;
}

} // namespace

class TestSelezioneTesti : public QObject {
    Q_OBJECT
private slots:
    void trovaComeIlDocumento_data();
    void trovaComeIlDocumento();
};

void TestSelezioneTesti::trovaComeIlDocumento_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("cercati"); // searched in turn, each found one typed over

    const QString tabella = QStringLiteral("<table><tr><td>&lt;A&gt;</td><td>&lt;b&gt;</td></tr></table><p>&lt;a&gt;</p>");
    QTest::newRow("segnaposto ripetuti") << "<p>&lt;A&gt; e &lt;A&gt; e &lt;a&gt;</p>"
                                         << QStringList{"<A>", "<A>", "<a>", "<A>"};
    QTest::newRow("maiuscole e minuscole") << "<p>Domanda &lt;NUMDOMA&gt; numero</p>"
                                           << QStringList{"<NumDoma>", "NUMERO", "domanda", "assente"};
    QTest::newRow("dal principio dopo la fine") << "<p>&lt;A&gt; &lt;B&gt;</p>" << QStringList{"<B>", "<A>", "<B>"};
    QTest::newRow("spazio indivisibile") << "<p>a&nbsp;b &lt;x&nbsp;y&gt;</p>" << QStringList{"a b", "<x y>", "a\u00a0b"};
    QTest::newRow("mai a cavallo di due paragrafi") << "<p>fine</p><p>inizio</p>"
                                                     << QStringList{"fineinizio", "fine\ninizio", "e\u2029i", "inizio"};
    QTest::newRow("celle di tabella") << tabella << QStringList{"<b>", "<A>", "<a>", "<A>"};
    QTest::newRow("lettere che si piegano altrove") << "<p>\u212Aelvin e kelvin, \u017Fole e sole</p>"
                                                    << QStringList{"kelvin", "KELVIN", "sole", "SOLE", "kelvin"};
    QTest::newRow("testo vuoto") << "<p>abc</p>" << QStringList{""};
}

void TestSelezioneTesti::trovaComeIlDocumento()
{
    QFETCH(QString, html);
    QFETCH(QStringList, cercati);

    QTextDocument provato;
    QTextDocument atteso;
    provato.setHtml(html);
    atteso.setHtml(html);
    SelezioneTesti s;
    s.setDocumento(&provato);
    QTextCursor cursore(&atteso);
    for (qsizetype i = 0; i < cercati.size(); ++i) {
        const QTextCursor trovato = ricercaDelDocumento(atteso, cercati[i], cursore.selectionStart());
        QCOMPARE(s.Trova(cercati[i]), !trovato.isNull());
        if (trovato.isNull())
            continue;
        cursore = trovato;
        const QString segno = QStringLiteral("[%1]").arg(i);
        cursore.insertText(segno);
        s.ScriviTesto(segno);
        QCOMPARE(provato.toRawText(), atteso.toRawText());
    }
}

QTEST_MAIN(TestSelezioneTesti)
#include "tst_selezionetesti.moc"
