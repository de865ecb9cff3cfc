// Section 1.1's check before a save: the first broken rule in the fixed order, its
// message and title, the control given the focus and the tab brought to the front;
// nothing stored while a rule is broken.
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "Operator.h"
#include "Sezione11Prova.h"
#include "VerificaSezione11.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

using namespace Sezione11Prova;

// Values given to controls, in order: a text for a box, an entry's position for a list,
// a bool for the enabled state of the province box of birth ("txtProvLeg.enabled").
using Modifiche = QList<std::pair<QString, QVariant>>;
// Lets a Modifiche travel in a QVariant, as a column of a test table does. The macro has to stand
// outside any namespace, hence its place before the unnamed one.
Q_DECLARE_METATYPE(Modifiche)

namespace {

// Finds out what each name is by trying a combo box, then a multi-line text, and falls back to a
// line edit. The changes are applied in list order, so a later one for the same control wins.
void applica(QWidget& f, const Modifiche& modifiche)
{
    for (const auto& [nome, valore] : modifiche) {
        // Not a control's name but a key of this test, so it has to be caught before the lookups
        // by name.
        if (nome == "txtProvLeg.enabled")
            casella(f, "txtProvLeg")->setEnabled(valore.toBool());
        else if (auto* lista = f.findChild<QComboBox*>(nome))
            lista->setCurrentIndex(valore.toInt());
        else if (auto* testo = f.findChild<QPlainTextEdit*>(nome))
            testo->setPlainText(valore.toString());
        else
            casella(f, nome)->setText(valore.toString());
    }
}

// A previous application with all its fields filled, only the directive's year left to the caller:
// "2015" passes the check and "18" breaks it.
Modifiche precedente(const QString& anno)
{
    return {{"txtDomPrece", "12"}, {"txtGGPrece", "01"},  {"txtMMPrece", "02"},         {"txtAAAAPrece", "2015"},
            {"cmbDomProv", 1},     {"txtDirettiva", "BANDO"}, {"txtAnnoDirettiva", anno}};
}

} // namespace

// There is no init(): regole() builds the environment itself, while date() calls a plain function
// and needs neither database nor window.
class TestVerificaSezione11 : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void regole_data();
    void regole();
    void date_data();
    void date();

private:
    // Null during the date() rows, where the reset in cleanup() does nothing.
    std::unique_ptr<Ambiente> a_;
};

void TestVerificaSezione11::cleanup()
{
    a_.reset();
}

void TestVerificaSezione11::regole_data()
{
    QTest::addColumn<Modifiche>("modifiche");
    // For a rule that moves the focus, the row starts on the other tab, so that the check has to
    // bring the right one to the front: 1 becomes 0 for a missing denomination, 0 becomes 1 for
    // the CCIAA.
    QTest::addColumn<int>("schedaIniziale");
    QTest::addColumn<QString>("messaggio");  // "": the check passes
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("fuoco");      // "": the focus stays where it was
    QTest::addColumn<int>("scheda");

    const QString dati = "Verifica dati";
    // The two rules on the birthplace use a title with a capital D. Titles are compared exactly,
    // so the two constants cannot be merged.
    const QString Dati = "Verifica Dati";
    // Birthplace, birth date and CCIAA are optional as long as each group is empty as a whole; the
    // rows below break them by filling a group in part.
    QTest::newRow("solo i tre obbligatori")
        << Modifiche{{"txtcomleg", ""}, {"txtGGLeg", ""}, {"txtMMLeg", ""}, {"txtAAAALeg", ""}, {"txtProvCC", ""},
                     {"txtCodCC", ""}, {"txtAnnCC", ""}}
        << 1 << "" << "" << "" << 1;
    // Only an empty text counts as missing: blanks are not trimmed before the test.
    QTest::newRow("denominazione di soli spazi") << Modifiche{{"txtDenomi", "   "}} << 1 << "" << "" << "" << 1;
    QTest::newRow("denominazione vuota") << Modifiche{{"txtDenomi", ""}} << 1 << "Inserire denominazione operatore"
                                         << dati << "txtDenomi" << 0;
    QTest::newRow("nessuna sede") << Modifiche{{"cmbCorrispondenza", 0}} << 1
                                  << "Inserire il componente responsabile della corrispondenza" << dati
                                  << "cmbCorrispondenza" << 0;
    QTest::newRow("nessun legale") << Modifiche{{"txtLegNome", ""}} << 1 << "Inserire il legale rappresentante"
                                   << dati << "txtLegNome" << 0;
    QTest::newRow("luogo senza provincia")
        << Modifiche{{"txtcomleg", "ASOLO"}, {"txtProvLeg", ""}} << 1
        << "Inserire la provincia di nascita del legale rappresentante" << Dati << "txtProvLeg" << 0;
    // The same empty province as in the row above, but with its box disabled, which lifts the
    // rule.
    QTest::newRow("stato estero") << Modifiche{{"txtcomleg", "FRANCIA"}, {"txtProvLeg", ""}, {"txtProvLeg.enabled", false}}
                                  << 1 << "" << "" << "" << 1;
    QTest::newRow("provincia senza luogo") << Modifiche{{"txtcomleg", ""}, {"txtProvLeg", "TV"}} << 1
                                           << "Inserire il comune di nascita del legale rappresentante" << Dati
                                           << "txtcomleg" << 0;
    // The focus goes to the first box of the group, not to the year that is missing.
    QTest::newRow("CCIAA senza anno") << Modifiche{{"txtAnnCC", ""}} << 0 << "Inserire tutti i dati relativi alla CCIAA"
                                      << dati << "txtProvCC" << 1;
    QTest::newRow("CCIAA, anno di due cifre") << Modifiche{{"txtAnnCC", "99"}} << 0
                                              << "L'anno di iscrizione alla CCIAA non è valido" << dati << "txtAnnCC"
                                              << 1;
    // Two rules are broken at once, and only the earlier one in the order, the CCIAA, is reported.
    QTest::newRow("regole 6 e 7 violate") << Modifiche{{"txtAnnCC", ""}, {"txtGGLeg", "31"}, {"txtMMLeg", "02"}} << 0
                                          << "Inserire tutti i dati relativi alla CCIAA" << dati << "txtProvCC" << 1;
    const QString nascita = "Data di nascita del legale\nrappresentante non valida";
    QTest::newRow("31 febbraio") << Modifiche{{"txtGGLeg", "31"}, {"txtMMLeg", "02"}, {"txtAAAALeg", "2018"}} << 1
                                 << nascita << dati << "txtGGLeg" << 0;
    // Day and month of one digit are accepted, so the year 197 is the only fault and takes the
    // focus.
    QTest::newRow("anno di tre cifre") << Modifiche{{"txtGGLeg", "5"}, {"txtMMLeg", "3"}, {"txtAAAALeg", "197"}} << 1
                                       << nascita << dati << "txtAAAALeg" << 0;
    // A year alone is not an empty date, so it is refused, with the focus on the day.
    QTest::newRow("solo l'anno") << Modifiche{{"txtGGLeg", ""}, {"txtMMLeg", ""}} << 1 << nascita << dati << "txtGGLeg"
                                 << 0;
    QTest::newRow("virgola nel giorno") << Modifiche{{"txtGGLeg", "5,"}} << 1 << nascita << dati << "txtGGLeg" << 0;
    QTest::newRow("precedente completo") << precedente("2015") << 0 << "" << "" << "" << 0;
    // The rules on the previous application report without moving focus or tab, hence the empty
    // focus and the unchanged tab 1.
    QTest::newRow("precedente, anno della direttiva 18") << precedente("18") << 1
                                                          << "L'anno indicato per la direttiva non è valido" << dati
                                                          << "" << 1;
    // A lone day breaks both the date rule and the all-or-nothing rule; the date is tested first.
    // The message ends with a blank, which belongs to the comparison.
    QTest::newRow("precedente, solo il giorno") << Modifiche{{"txtGGPrece", "01"}} << 1
                                                << "Data domanda precedente non valida " << dati << "" << 1;
    // With the date valid, the check gets as far as the fields still missing.
    QTest::newRow("precedente, solo numero e data")
        << Modifiche{{"txtDomPrece", "12"}, {"txtGGPrece", "01"}, {"txtMMPrece", "02"}, {"txtAAAAPrece", "2015"}} << 0
        << "Per i dati riguardanti l'eventuale domanda precedente è obbligatorio\n"
           "compilare tutti i campi o non compilarne nessuno."
        << dati << "" << 0;
}

// Each row starts with the focus on a box of the tab shown, so that a rule that moves
// neither shows it.
void TestVerificaSezione11::regole()
{
    QFETCH(Modifiche, modifiche);
    QFETCH(int, schedaIniziale);
    QFETCH(QString, messaggio);
    QFETCH(QString, titolo);
    QFETCH(QString, fuoco);
    QFETCH(int, scheda);
    a_ = std::make_unique<Ambiente>();
    prepara(*a_);
    // Taken before the window opens, so that it also shows a change made by merely opening it.
    const QVariantMap prima = domanda();
    const std::unique_ptr<Operator> finestra = mostra<Operator>();
    Operator& f = *finestra;
    applica(f, modifiche);
    auto* schede = controllo<QTabWidget>(f, "SSTab1");
    // The tab comes before the focus, because a box on a hidden page cannot take it. txtLegNome
    // lies on tab 0 and txtIntCC on tab 1.
    schede->setCurrentIndex(schedaIniziale);
    const QString inizio = schedaIniziale == 0 ? "txtLegNome" : "txtIntCC";
    casella(f, inizio)->setFocus();

    if (!messaggio.isEmpty())
        DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdSalva")->click();

    if (messaggio.isEmpty()) {
        QVERIFY(DialoghiScriptati::mostrate().isEmpty());
        // The record must differ after the click, which proves that the save ran and was not just
        // silently skipped.
        QVERIFY(domanda() != prima);
        return;
    }
    const DialoghiScriptati::Finestra atteso{"MsgBox", messaggio, titolo, vbCritical};
    QCOMPARE(DialoghiScriptati::mostrate(), QList<DialoghiScriptati::Finestra>{atteso});
    QCOMPARE(schede->currentIndex(), scheda);
    // A rule without a focus of its own must leave it on the box chosen above.
    QCOMPARE(QApplication::focusWidget()->objectName(), fuoco.isEmpty() ? inizio : fuoco);
    QCOMPARE(domanda(), prima);
}

void TestVerificaSezione11::date_data()
{
    QTest::addColumn<QString>("giorno");
    QTest::addColumn<QString>("mese");
    QTest::addColumn<QString>("anno");
    QTest::addColumn<bool>("valida");
    // 2016 is a leap year and 2017 is not, so the same day and month change from valid to invalid.
    QTest::newRow("29 febbraio bisestile") << "29" << "02" << "2016" << true;
    QTest::newRow("29 febbraio") << "29" << "02" << "2017" << false;
    QTest::newRow("una cifra") << "5" << "3" << "1970" << true;
    QTest::newRow("mese 13") << "01" << "13" << "1970" << false;
    QTest::newRow("giorno 0") << "00" << "01" << "1970" << false;
    QTest::newRow("virgola") << "1," << "01" << "1970" << false;
    // Five digits are refused although day and month are good: the year must have exactly four.
    QTest::newRow("anno di cinque cifre") << "01" << "01" << "19700" << false;
    // A blank before the digit is refused, while the digit alone passes in the row "una cifra".
    QTest::newRow("spazio") << "01" << " 1" << "1970" << false;
}

void TestVerificaSezione11::date()
{
    QFETCH(QString, giorno);
    QFETCH(QString, mese);
    QFETCH(QString, anno);
    QFETCH(bool, valida);
    QCOMPARE(DataValida(giorno, mese, anno), valida);
}

QTEST_MAIN(TestVerificaSezione11)
#include "tst_verificasezione11.moc"
