// The help among the program's windows as the user sees them on a screen of 1366x768
// with a window manager (an X server of the test's own, tests/SuServerX.sh): F1 in a
// modal window of the menu opens the help where it hides neither that window, where the
// screen has room, nor its field with the keys; a box opened after the help is above
// it, and the field the box sends the user to is in sight once it closes; a click into
// the window does not bury the help, nor does a click into the menu once the window
// has closed.
#include "Aiuto.h"
#include "Controlli.h"
#include "FinestraGuida.h"
#include "FinestraModale.h"
#include "GuidaSopra.h"
#include "MsgBox.h"
#include "SchermoX.h"
#include "Stato.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {

constexpr int ContestoProva = 20000;

// The menu with one of its modal windows open, shown as the menu shows it: two fields
// and a button whose box sends the user to the second field.
struct Finestre {
    QWidget menu;
    QDialog finestra{&menu};
    QLineEdit* primo = new QLineEdit(&finestra);
    QLineEdit* secondo = new QLineEdit(&finestra);
    QPushButton* conferma = new QPushButton(QStringLiteral("Conferma"), &finestra);

    Finestre(QSize dimensione, QPoint postoPrimo, QPoint postoSecondo)
    {
        menu.setObjectName(QStringLiteral("menu"));
        finestra.setObjectName(QStringLiteral("finestra"));
        menu.resize(1000, 700);
        finestra.resize(dimensione);
        primo->setGeometry(QRect(postoPrimo, QSize(200, 24)));
        secondo->setGeometry(QRect(postoSecondo, QSize(200, 24)));
        conferma->move(dimensione.width() / 2, dimensione.height() - 40);
        QObject::connect(conferma, &QPushButton::clicked, secondo, [this] {
            MsgBox(QStringLiteral("Inserire il legale rappresentante"), vbExclamation);
            secondo->setFocus();
        });
        AiutoConF1(finestra, ContestoProva);
        menu.show();
        if (!QTest::qWaitForWindowActive(&menu))
            qFatal("il menu non si attiva");
        finestra.setWindowModality(Qt::ApplicationModal);
        finestra.show();
        // The window manager frames a window a little after Qt has shown it.
        if (!QTest::qWaitForWindowActive(&finestra)
            || !QTest::qWaitFor([this] { return PilaX().contains(finestra.winId()); }))
            qFatal("la finestra non si attiva");
        primo->setFocus();
    }
};

// F1 in the first field, as the user presses it; the help on screen.
FinestraGuida& premiF1(Finestre& f)
{
    QTest::keyClick(f.primo, Qt::Key_F1);
    FinestraGuida* guida = FinestraGuida::istanza();
    if (!QTest::qWaitForWindowExposed(guida) || !QTest::qWaitFor([guida] { return PilaX().contains(guida->winId()); }))
        qFatal("la guida non si mostra");
    return *guida;
}

bool sopra(const QWidget& alta, const QWidget& bassa)
{
    const QList<WId> pila = PilaX();
    return pila.indexOf(alta.winId()) > pila.indexOf(bassa.winId());
}

QString descrivi(const QRect& r)
{
    return QStringLiteral("%1x%2 in %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

class TstGuidaAccanto : public QObject {
    Q_OBJECT

    QTemporaryDir cartella_;

private slots:
    void initTestCase()
    {
        QVERIFY(SuServerX());
        Stato::FileAiuto = cartella_.filePath(QStringLiteral("guida.htm"));
        scriviGuidaLunga(Stato::FileAiuto, {ContestoProva});
    }

    void cleanup() { FinestraGuida::istanza()->hide(); }

    void doveSiApre_data()
    {
        QTest::addColumn<QSize>("dimensione");
        QTest::addColumn<QPoint>("campo");
        QTest::addColumn<bool>("spazioAccanto");
        QTest::newRow("640x480") << QSize(640, 480) << QPoint(20, 20) << true;
        QTest::newRow("1000x600, campo a sinistra") << QSize(1000, 600) << QPoint(20, 20) << false;
        QTest::newRow("1000x600, campo a destra in basso") << QSize(1000, 600) << QPoint(760, 540) << false;
    }

    // Within the screen; beside the window where there is room, else not over its field
    // with the keys; the help above the window, readable and scrolled by the keys.
    void doveSiApre()
    {
        QFETCH(QSize, dimensione);
        QFETCH(QPoint, campo);
        QFETCH(bool, spazioAccanto);
        Finestre f(dimensione, campo, QPoint(20, 60));
        const FinestraGuida& guida = premiF1(f);
        const QRect posto = CorniceX(guida.winId());
        const QRect finestra = CorniceX(f.finestra.winId());
        QVERIFY2(guida.screen()->geometry().contains(posto), qPrintable(descrivi(posto)));
        if (spazioAccanto)
            QVERIFY2(!posto.intersects(finestra), qPrintable(descrivi(posto) + QStringLiteral(" su ") + descrivi(finestra)));
        QCOMPARE(CopertoDa(*f.primo), QStringList());
        QCOMPARE(ostacoliAllaGuida(f.finestra), QStringList());
    }

    void scatolaDopoLaGuida_data()
    {
        QTest::addColumn<QSize>("dimensione");
        QTest::addColumn<QPoint>("secondo");
        QTest::newRow("640x480") << QSize(640, 480) << QPoint(420, 400);
        QTest::newRow("1000x600, il secondo campo dove si è aperta la guida") << QSize(1000, 600) << QPoint(760, 60);
    }

    // The box of "Conferma" above the help with the keys; after "OK" the window has the
    // keys again, in the field the box named, and the help hides no part of it.
    void scatolaDopoLaGuida()
    {
        QFETCH(QSize, dimensione);
        QFETCH(QPoint, secondo);
        Finestre f(dimensione, QPoint(20, 20), secondo);
        premiF1(f);
        QStringList ostacoli = {QStringLiteral("la scatola non si è aperta")};
        quandoAppare<QMessageBox>([&ostacoli](QMessageBox& box) {
            ostacoli = ostacoliSopraLaGuida(box);
            QTest::keyClick(&box, Qt::Key_Return);
        });
        f.conferma->click();
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        QTRY_COMPARE(QApplication::focusWidget(), f.secondo);
        QTRY_COMPARE(CopertoDa(*f.secondo), QStringList());
    }

    // Clicks into the window, then into the menu once the window has closed: the help
    // stays above each, in its place, scrolled where it was.
    void restaRaggiungibile()
    {
        Finestre f(QSize(640, 480), QPoint(20, 20), QPoint(20, 60));
        FinestraGuida& guida = premiF1(f);
        const QRect posto = CorniceX(guida.winId());
        const int scorrimento = guida.findChild<QTextBrowser*>()->verticalScrollBar()->value();
        for (int clic = 0; clic < 2; ++clic)
            CliccaX(CorniceX(f.finestra.winId()).center());
        QTRY_VERIFY(f.finestra.isActiveWindow());
        QCOMPARE(CopertoDa(guida), QStringList());

        f.finestra.reject();
        QTRY_COMPARE(FinestraSottoX(guida.winId()), f.menu.winId());
        const QRect menu = CorniceX(f.menu.winId());
        const QPoint fuoriDallaGuida = posto.left() > menu.left() + 20 ? menu.topLeft() + QPoint(10, 40)
                                                                         : menu.topRight() + QPoint(-10, 40);
        for (int clic = 0; clic < 2; ++clic)
            CliccaX(fuoriDallaGuida);
        QTRY_VERIFY(f.menu.isActiveWindow());
        QVERIFY(sopra(guida, f.menu));
        QCOMPARE(CorniceX(guida.winId()), posto);
        QCOMPARE(guida.findChild<QTextBrowser*>()->verticalScrollBar()->value(), scorrimento);
        QCOMPARE(ostacoliAllaGuida(f.menu), QStringList());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TstGuidaAccanto test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guidaaccanto.moc"
