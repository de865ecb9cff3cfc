// The backup's file chooser as the user reads it on a small screen: every text of its
// detailed list in Italian, every heading and every text whole, every column in sight
// without scrolling, the dialog on the screen.
#include "frmBackup.h"

#include "Ambiente.h"
#include "Controlli.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FinestraModale.h"
#include "LinguaItaliana.h"
#include "SchermoX.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

namespace {

// The day, 1, and the month, 12, differ and the hour and minute have one digit, so the expected
// "01/12/26 09:05" proves both the day-first order and the zero padding.
const QDateTime Modificato(QDate(2026, 12, 1), QTime(9, 5));

// The texts of the list's row of `nome`, column by column.
QStringList riga(const QTreeView& elenco, const QString& nome)
{
    // The view shows one folder of a larger tree, so rows and columns are counted under its root
    // index, not at the model's top.
    const QAbstractItemModel& modello = *elenco.model();
    for (int r = 0; r < modello.rowCount(elenco.rootIndex()); ++r) {
        if (modello.index(r, 0, elenco.rootIndex()).data().toString() != nome)
            continue;
        QStringList testi;
        for (int c = 0; c < modello.columnCount(elenco.rootIndex()); ++c)
            testi << modello.index(r, c, elenco.rootIndex()).data().toString();
        return testi;
    }
    // An empty result means that the row is not listed, or not yet: the test's wait polls on it.
    return {};
}

// What of the list is cut: a heading or a text narrower than its column, by its text.
QStringList tagliati(const QTreeView& elenco)
{
    const QAbstractItemView& vista = elenco;
    const QHeaderView& intestazione = *elenco.header();
    const QAbstractItemModel& modello = *elenco.model();
    QStringList cut;
    for (int c = 0; c < modello.columnCount(elenco.rootIndex()); ++c) {
        if (intestazione.sectionSize(c) < intestazione.sectionSizeHint(c))
            cut << modello.headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < modello.rowCount(elenco.rootIndex()); ++r) {
            const QModelIndex indice = modello.index(r, c, elenco.rootIndex());
            // The size hint covers the item alone. In the first column the branch decoration takes
            // room too, so with an indentation of 20 a text of 90 needs 110 pixels.
            const int rientro = c == 0 ? elenco.indentation() * int(elenco.rootIsDecorated()) : 0;
            // A cut cell without text still adds an entry, an empty string, so isEmpty() on the
            // result stays a reliable test.
            if (intestazione.sectionSize(c) < vista.sizeHintForIndex(indice).width() + rientro)
                cut << indice.data().toString();
        }
    }
    return cut;
}

} // namespace

class TestSceltaArchivio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ImpostaLinguaItaliana()); }

    void elencoInItalianoEIntero()
    {
        QVERIFY(SuServerX());
        Ambiente a;
        a.apriDB();
        const QString archivi = a.percorso("archivi");
        QVERIFY(QDir().mkpath(archivi + "/vecchi"));
        const QString archivio = archivi + "/QZ41VMK.zip";
        scriviFile(archivio, QByteArray(22, 'x'));
        QFile file(archivio);
        // ReadWrite keeps the 22 bytes already written, and the time is set after them because a
        // later write would move it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(Modificato, QFileDevice::FileModificationTime));
        file.close();
        FileINI().setSezione("BaseDati");
        FileINI().Scrivi("FileBackup", archivio);

        frmBackup finestra;
        finestra.show();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        // Filled inside the handler but compared after it: a failing QCOMPARE returns from the
        // function it stands in, and in the lambda that would skip d.reject() and leave the dialog
        // open.
        QStringList cartella, zip, cut;
        QStringList intestazioni;
        // No scroll bar maximum is expected to be -1, and a null rectangle lies within no screen,
        // so the checks fail if the handler never ran.
        int scorrimento = -1;
        QRect cornice;
        quandoAppare<QFileDialog>([&](QFileDialog& d) {
            auto* elenco = d.findChild<QTreeView*>();
            // The folder is read in the background, so the rows may come after the dialog. A
            // timeout does not stop the test here; the values are read as they are and the
            // comparisons report them.
            QTest::qWaitFor([&] { return riga(*elenco, "vecchi").size() == 4 && !riga(*elenco, "QZ41VMK.zip").isEmpty(); },
                            AttesaX);
            // The columns and the dialog take their width once the folder's list is in.
            QTest::qWaitFor([&] { return tagliati(*elenco).isEmpty() && elenco->horizontalScrollBar()->maximum() == 0
                                         && d.screen()->availableGeometry().contains(CorniceX(d.winId())); },
                            AttesaX);
            cartella = riga(*elenco, "vecchi");
            zip = riga(*elenco, "QZ41VMK.zip");
            cut = tagliati(*elenco);
            for (int c = 0; c < elenco->model()->columnCount(elenco->rootIndex()); ++c)
                intestazioni << elenco->model()->headerData(c, Qt::Horizontal).toString();
            scorrimento = elenco->horizontalScrollBar()->maximum();
            cornice = CorniceX(d.winId());
            d.reject();
        });
        DialoghiScriptati::disattiva();
        pulsante(finestra, "cmdSfogliaBak")->click();
        DialoghiScriptati::attiva();

        QCOMPARE(intestazioni, (QStringList{"Nome", "Dimensione", "Tipo", "Data di modifica"}));
        // The folder's date is left out because it is the moment of this run.
        QCOMPARE(cartella.mid(1, 2), (QStringList{"", "Cartella"}));
        // value() yields an empty string for a missing row, so the comparison fails instead of
        // reading out of range.
        QCOMPARE(zip.value(1), "22 byte");
        QCOMPARE(zip.value(3), "01/12/26 09:05");
        QCOMPARE(cut, QStringList{});
        QCOMPARE(scorrimento, 0);
        QVERIFY2(finestra.screen()->availableGeometry().contains(cornice),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(cornice.x()).arg(cornice.y()).arg(cornice.width())
                                .arg(cornice.height())));
    }
};

QTEST_MAIN(TestSceltaArchivio)
#include "tst_sceltaarchivio.moc"
