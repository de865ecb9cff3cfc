// Qt's own texts, as the user reads them in Qt's controls and dialogs, in Italian.
#include "LinguaItaliana.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

// Both ends are included, so 0 to 3 gives four headers, joined by single blanks into one string
// that a test row can compare whole.
QString intestazioni(const QAbstractItemModel& modello, int prima, int ultima, Qt::Orientation verso)
{
    QStringList testi;
    for (int i = prima; i <= ultima; ++i)
        testi << modello.headerData(i, verso).toString();
    return testi.join(u' ');
}

// December 2026 in a calendar like the menu's: the month's name, and the day names of
// the header row (column 0 is the week number's).
QString meseDelCalendario()
{
    QCalendarWidget calendario;
    // A fixed page keeps the result independent of today's date.
    calendario.setCurrentPage(2026, 12);
    return calendario.findChild<QToolButton*>("qt_calendar_monthbutton")->text();
}

QString giorniDelCalendario()
{
    QCalendarWidget calendario;
    calendario.setCurrentPage(2026, 12);
    const QAbstractItemModel& giorni = *calendario.findChild<QTableView*>("qt_calendar_calendarview")->model();
    QStringList testi;
    // Starting at 1 skips the week number; the seven names come in the order shown, so the
    // expected text also checks that the week starts on Monday.
    for (int colonna = 1; colonna <= 7; ++colonna)
        testi << giorni.index(0, colonna).data().toString();
    return testi.join(u' ');
}

QString pulsantiStandard()
{
    QDialogButtonBox pulsanti(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    return pulsanti.button(QDialogButtonBox::Save)->text() + u' ' + pulsanti.button(QDialogButtonBox::Cancel)->text();
}

QString colonneSceltaFile()
{
    QFileDialog dialogo;
    // The headers are read from the tree view of Qt's own dialog, which a native dialog would not
    // provide.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setViewMode(QFileDialog::Detail);
    return intestazioni(*dialogo.findChild<QTreeView*>()->model(), 0, 3, Qt::Horizontal);
}

// The text is held as a function, not a value, so that its widget is built only when the row's
// test runs, after the language is set.
struct TestoQt {
    const char* dove;
    std::function<QString()> leggi;
    QString atteso;
};

const QList<TestoQt>& testiQt()
{
    static const QList<TestoQt> testi = {
        {"mese del calendario", meseDelCalendario, "dicembre"},
        {"giorni del calendario", giorniDelCalendario, "lun mar mer gio ven sab dom"},
        {"pulsanti standard", pulsantiStandard, "Salva Annulla"},
        {"colonne della scelta file", colonneSceltaFile, "Nome Dimensione Tipo Data di modifica"},
    };
    return testi;
}

} // namespace

class TestLinguaItaliana : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the data functions and tests, and a failure here stops them all
    // from running.
    void initTestCase() { QVERIFY(ImpostaLinguaItaliana()); }

    void testiDiQt_data()
    {
        QTest::addColumn<int>("indice");
        // The row carries only the index into the table, which the test uses to find the entry
        // again.
        for (int i = 0; i < testiQt().size(); ++i)
            QTest::newRow(testiQt()[i].dove) << i;
    }

    void testiDiQt()
    {
        QFETCH(int, indice);
        const TestoQt& testo = testiQt()[indice];
        QCOMPARE(testo.leggi(), testo.atteso);
    }

    void localeItaliano()
    {
        QCOMPARE(QLocale().language(), QLocale::Italian);
        // That day is a Tuesday, so the default locale must supply both the day's and the month's
        // Italian names, accent included.
        QCOMPARE(QLocale().toString(QDate(2026, 12, 1), QStringLiteral("dddd d MMMM yyyy")),
                 QStringLiteral("martedì 1 dicembre 2026"));
    }
};

QTEST_MAIN(TestLinguaItaliana)
#include "tst_linguaitaliana.moc"
