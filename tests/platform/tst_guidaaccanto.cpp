// The help beside a window of the test's own over another, as the user sees them on a
// screen of 1366x768, or of 1024x768, with a window manager (an X server of the test's
// own, tests/SuServerX.sh): F1 in a modal window opens the help where it hides
// neither that window, where the screen has room, nor its field with the keys, frame
// and all, nor its commands where the screen leaves room; a box opened after the help
// is above it, the field the box sends the user to is in sight once it closes, and the
// help is where it was among the windows; a click into the window does not bury the
// help. Once the window closes the window beneath has the keys, and the help is placed
// beside it as F1 there places it, the text at the top of its page staying there: an
// ordinary window, which a click into the window beneath covers and a click on it
// brings forward. The help follows its window where the window goes.
// The keys and clicks are the user's, through the X server: the help takes the keys
// only from a click on it. After F1 what the user types goes on into the field it was
// pressed in, and after a box or a window that closes into the window beneath.
#include "Aiuto.h"
#include "DialoghiScriptati.h"
#include "FinestraGuida.h"
#include "FinestraModale.h"
#include "GuidaSopra.h"
#include "GuidaSulloSchermo.h"
#include "MsgBox.h"
#include "SchermoX.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

namespace {

// The menu, with a field, and one of its windows open (modal, or shown beside the menu
// as the help desk's is), shown as the menu shows it: two fields and a button whose box
// sends the user to the second field.
struct Finestre {
    QWidget menu;
    QLineEdit* campoMenu = new QLineEdit(&menu);
    QDialog finestra{&menu};
    QLineEdit* primo = new QLineEdit(&finestra);
    QLineEdit* secondo = new QLineEdit(&finestra);
    QPushButton* conferma = new QPushButton(QStringLiteral("Conferma"), &finestra);

    Finestre(QSize dimensione, QPoint postoPrimo, QPoint postoSecondo,
             Qt::WindowModality modalita = Qt::ApplicationModal, Qt::WindowFlags tipo = Qt::Dialog)
    {
        finestra.setWindowFlags(tipo);
        menu.setObjectName(QStringLiteral("menu"));
        campoMenu->setObjectName(QStringLiteral("campoMenu"));
        finestra.setObjectName(QStringLiteral("finestra"));
        primo->setObjectName(QStringLiteral("primo"));
        secondo->setObjectName(QStringLiteral("secondo"));
        menu.resize(1000, 700);
        campoMenu->setGeometry(20, 20, 200, 24);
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
        if (!prendeLaTastiera(menu))
            qFatal("il menu non si attiva");
        finestra.setWindowModality(modalita);
        finestra.show();
        // The window manager frames a window a little after Qt has shown it.
        if (!prendeLaTastiera(finestra)
            || !QTest::qWaitFor([this] { return PilaX().contains(finestra.winId()); }, AttesaX))
            qFatal("la finestra non si attiva");
        primo->setFocus();
    }
};

// F1 in the first field of `f`, which has the keys, pressed on the keyboard; the help
// on screen.
FinestraGuida& premiF1(const Finestre& f)
{
    if (QApplication::focusWidget() != f.primo)
        qFatal("la tastiera non è nel primo campo");
    TastiX({QStringLiteral("F1")});
    FinestraGuida* guida = FinestraGuida::istanza();
    if (!QTest::qWaitFor([guida] { return guida->isVisible() && PilaX().contains(guida->winId()); }, AttesaX))
        qFatal("la guida non si mostra");
    return *guida;
}

} // namespace

class TstGuidaAccanto : public ProvaDellaGuida {
    Q_OBJECT

private slots:
    void doveSiApre_data()
    {
        QTest::addColumn<QSize>("dimensione");
        QTest::addColumn<QPoint>("campo");
        QTest::newRow("640x480") << QSize(640, 480) << QPoint(20, 20);
        QTest::newRow("1000x600, campo a sinistra") << QSize(1000, 600) << QPoint(20, 20);
        QTest::newRow("1000x600, campo a destra in basso") << QSize(1000, 600) << QPoint(760, 540);
    }

    // Within the screen; beside the window where there is room, else not over its field
    // with the keys nor, where the screen has room, over its button; the help above the
    // window, readable and scrolled by the keys. What the user types next goes on into
    // the field F1 was pressed in.
    void doveSiApre()
    {
        QFETCH(QSize, dimensione);
        QFETCH(QPoint, campo);
        Finestre f(dimensione, campo, QPoint(20, 60));
        const FinestraGuida& guida = premiF1(f);
        QStringList ostacoli;
        QVERIFY2(QTest::qWaitFor([&] { return (ostacoli = ostacoliDiPosto(guida, f.finestra, *f.primo)).isEmpty(); }, AttesaX),
                 qPrintable(ostacoli.join(u'\n')));
        QCOMPARE(ostacoliAllaGuida(f.finestra), QStringList());
        TastiX({QStringLiteral("a"), QStringLiteral("b")});
        QTRY_COMPARE_WITH_TIMEOUT(f.primo->text(), QStringLiteral("ab"), AttesaX);
        QVERIFY(!guida.isActiveWindow());
    }

    void scatolaDopoLaGuida_data()
    {
        QTest::addColumn<QSize>("dimensione");
        QTest::addColumn<QPoint>("secondo");
        QTest::addColumn<bool>("gestoreInRitardo");
        QTest::newRow("640x480") << QSize(640, 480) << QPoint(420, 400) << false;
        QTest::newRow("640x480, il gestore in ritardo") << QSize(640, 480) << QPoint(420, 400) << true;
        QTest::newRow("1000x600, il secondo campo dove si è aperta la guida") << QSize(1000, 600) << QPoint(760, 60)
                                                                              << false;
    }

    // The help given the keys by a click; the box of "Conferma" above it with the keys,
    // the help still above the window and the menu beneath; after "OK" the window has the keys again, in the field the box named, what the
    // user types goes there, and the help hides no part of it, the help still above the
    // window and nothing of it hidden. A window manager that comes late to the box's
    // closing, and gives the keys back to the help that had them before it, takes none
    // of what the user types from the window.
    void scatolaDopoLaGuida()
    {
        QFETCH(QSize, dimensione);
        QFETCH(QPoint, secondo);
        QFETCH(bool, gestoreInRitardo);
        Finestre f(dimensione, QPoint(20, 20), secondo);
        const FinestraGuida& guida = premiF1(f);
        QVERIFY(cliccaSullaGuida(guida, f.finestra));
        QStringList ostacoli = {QStringLiteral("la scatola non si è aperta")};
        WId scatola = 0;
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            scatola = box.winId();
            ostacoli = ostacoliSopraLaGuida(box);
            if (!QTest::qWaitFor([&] { return sopra(guida, f.finestra) && sopra(guida, f.menu); }, AttesaX))
                ostacoli << QStringLiteral("con la scatola la guida è sotto la finestra o il menu (la copre: %1)")
                                .arg(CopertoDa(guida).join(u','));
            TastiX({QStringLiteral("Return")});
        });
        f.conferma->click();
        QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), f.secondo, AttesaX);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), f.finestra.windowHandle(), AttesaX);
        QTRY_VERIFY_WITH_TIMEOUT(SiVedeConLaTastiera(f.finestra, scatola), AttesaX);
        if (gestoreInRitardo) {
            // Later still, once the program has done what it does when a box closes.
            QTRY_VERIFY_WITH_TIMEOUT(sopra(guida, f.finestra), AttesaX);
            QTest::qWait(300);
            TastieraTardivaX(guida.winId());
        }
        TastiX({QStringLiteral("a"), QStringLiteral("b")});
        QTRY_COMPARE_WITH_TIMEOUT(f.secondo->text(), QStringLiteral("ab"), AttesaX);
        QTRY_COMPARE_WITH_TIMEOUT(CopertoDa(*f.secondo), QStringList(), AttesaX);
        QTRY_COMPARE_WITH_TIMEOUT(CopertoDa(guida), QStringList(), AttesaX);
        QTRY_VERIFY_WITH_TIMEOUT(sopra(guida, f.finestra), AttesaX);
    }

    // Clicks into the window, which has the keys already, off the help where the window
    // manager shows it, keep the help above the window. Once the window closes, the menu
    // has the keys and the help is an ordinary window beside it, placed as F1 there
    // places it, the same text at the top of its page: a click into the menu brings the
    // menu above the help, a click on the help brings the help back above the menu.
    void restaRaggiungibile()
    {
        Finestre f(QSize(640, 480), QPoint(20, 20), QPoint(20, 60));
        FinestraGuida& guida = premiF1(f);
        const QRect accanto = postoDellaGuida(guida);
        QVERIFY(!accanto.isEmpty());
        for (int clic = 0; clic < 2; ++clic) {
            CliccaX(fuoriDa(CorniceX(f.finestra.winId()), accanto));
            QTRY_VERIFY_WITH_TIMEOUT(f.finestra.isActiveWindow(), AttesaX);
            QStringList sopraLaGuida;
            QVERIFY2(QTest::qWaitFor([&] { return (sopraLaGuida = CopertoDa(guida)).isEmpty(); }, AttesaX),
                     qPrintable(QStringLiteral("%1 sopra la guida dopo il clic %2")
                                    .arg(sopraLaGuida.join(QStringLiteral(", ")))
                                    .arg(clic + 1)));
        }
        const int argomento = inCima(guida);

        f.finestra.reject();
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), f.menu.windowHandle(), AttesaX);
        QTRY_COMPARE_WITH_TIMEOUT(FinestraSottoX(guida.winId()), WId(0), AttesaX);
        QTRY_COMPARE_WITH_TIMEOUT(CopertoDa(*f.campoMenu), QStringList(), AttesaX);
        const QRect posto = postoDellaGuida(guida);
        QVERIFY(!posto.isEmpty());
        QVERIFY2(restaInCima(guida, argomento), qPrintable(QString::number(inCima(guida))));
        for (int clic = 0; clic < 2; ++clic)
            CliccaX(fuoriDa(CorniceX(f.menu.winId()), posto));
        QTRY_VERIFY_WITH_TIMEOUT(sopra(f.menu, guida), AttesaX);
        QTRY_VERIFY_WITH_TIMEOUT(f.menu.isActiveWindow(), AttesaX);
        QCOMPARE(CorniceX(guida.winId()), posto);

        for (int clic = 0; clic < 2; ++clic)
            CliccaX(fuoriDa(posto, CorniceX(f.menu.winId())));
        QTRY_VERIFY_WITH_TIMEOUT(sopra(guida, f.menu), AttesaX);
        QTRY_VERIFY_WITH_TIMEOUT(guida.isActiveWindow(), AttesaX);
        QCOMPARE(ostacoliAllaGuida(f.menu), QStringList());
    }

    // A window beside the menu that does not block it, as the help desk's: F1 there, the
    // help given the keys by a click, the window closed: the menu has the keys, and what
    // the user types goes into its field.
    void chiusaUnaFinestraNonModale()
    {
        Finestre f(QSize(640, 480), QPoint(20, 20), QPoint(20, 60), Qt::NonModal);
        FinestraGuida& guida = premiF1(f);
        QVERIFY(cliccaSullaGuida(guida, f.finestra));
        f.finestra.reject();
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), f.menu.windowHandle(), AttesaX);
        QTRY_VERIFY_WITH_TIMEOUT(SiVedeConLaTastiera(f.menu, f.finestra.winId()), AttesaX);
        TastiX({QStringLiteral("a"), QStringLiteral("b")});
        QTRY_COMPARE_WITH_TIMEOUT(f.campoMenu->text(), QStringLiteral("ab"), AttesaX);
        QCOMPARE(ostacoliAllaGuida(f.menu), QStringList());
    }

    // The user gone to another program while a window beside the help closes (a wait
    // that ends by itself): the keys stay in that program.
    void chiusaMentreSiEAltrove()
    {
        Finestre f(QSize(640, 480), QPoint(20, 20), QPoint(20, 60));
        premiF1(f);
        QProcess altro;
        altro.start(QStringLiteral("xmessage"), {QStringLiteral("Un altro programma")});
        QVERIFY(QTest::qWaitFor([] { return !QGuiApplication::focusWindow(); }, AttesaX));
        f.finestra.reject();
        QTest::qWait(1000);
        QCOMPARE(QGuiApplication::focusWindow(), nullptr);
        altro.kill();
        altro.waitForFinished();
    }

    // The help clicked while the keys are being asked for the menu after a window beside
    // the help closes (the window manager slow to give them, the menu taking none until
    // then): the help keeps the keys, what the user types goes to it, and nothing takes
    // them back once the menu could have them again.
    void cliccataMentreSiChiedeLaTastiera()
    {
        Finestre f(QSize(640, 480), QPoint(20, 20), QPoint(20, 60));
        const FinestraGuida& guida = premiF1(f);
        QWindow& menu = *f.menu.windowHandle();
        menu.setFlag(Qt::WindowDoesNotAcceptFocus, true);
        f.finestra.reject();
        QTRY_VERIFY_WITH_TIMEOUT(!PilaX().contains(f.finestra.winId()), AttesaX);
        QVERIFY(cliccaSullaGuida(guida, f.menu));
        menu.setFlag(Qt::WindowDoesNotAcceptFocus, false);
        QVERIFY(!QTest::qWaitFor([&guida] { return !guida.isActiveWindow(); }, AttesaX));
        TastiX({QStringLiteral("a")});
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &paginaDi(guida), AttesaX);
        QCOMPARE(f.campoMenu->text(), QString());
    }

    void seguitaLaFinestraSpostata_data()
    {
        QTest::addColumn<Qt::WindowFlags>("tipo");
        QTest::newRow("con la cornice") << Qt::WindowFlags(Qt::Dialog);
        QTest::newRow("senza cornice") << (Qt::Dialog | Qt::FramelessWindowHint);
    }

    // The window manager places the window only after F1 was pressed in it (or the user
    // moves it), and Qt may not know where it put one without a frame: the help goes
    // beside it where it now stands.
    void seguitaLaFinestraSpostata()
    {
        QFETCH(Qt::WindowFlags, tipo);
        Finestre f(QSize(400, 130), QPoint(20, 20), QPoint(20, 60), Qt::ApplicationModal, tipo);
        const FinestraGuida& guida = premiF1(f);
        QVERIFY(QTest::qWaitFor([&] { return ostacoliDiPosto(guida, f.finestra, *f.primo).isEmpty(); }, AttesaX));
        f.finestra.move(f.finestra.pos() + QPoint(150, 200));
        QStringList ostacoli;
        QVERIFY2(QTest::qWaitFor([&] { return (ostacoli = ostacoliDiPosto(guida, f.finestra, *f.primo)).isEmpty(); },
                                 AttesaX),
                 qPrintable(ostacoli.join(u'\n')));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TstGuidaAccanto test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guidaaccanto.moc"
