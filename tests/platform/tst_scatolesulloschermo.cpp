// Where the program's boxes stand as the user sees them on a screen of 1366x768, or of
// 1024x768, with a window manager (an X server of the test's own, tests/SuServerX.sh):
// each box a window's button raises, one after the other, stands centred on that
// window and whole on the screen, its title bar included, and stays there while it is
// open, also when the window manager says late where the box's window was before.
// The clicks and keys are the user's, through the X server.
#include "DialoghiScriptati.h"
#include "FinestraModale.h"
#include "MsgBox.h"
#include "SchermoX.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// What the course form says to three presses of "Salva Corso" in a row: two refusals,
// then the course stored.
struct Messaggio {
    QString testo;
    int stile;
    QString titolo;
};
const QList<Messaggio> Messaggi = {
    {QStringLiteral("La DURATA in ore del corso deve essere compresa tra 30 e 200"), vbCritical,
     QStringLiteral("Verifica dati")},
    {QStringLiteral("Occorre indicare il preventivo di spesa del corso."), vbCritical, QStringLiteral("Verifica dati")},
    {QStringLiteral("VERIFICHE OK\r\nCorso inserito"), vbInformation, QStringLiteral("Inserimento Corso")},
};

// A modal window at `posto` whose button "Salva" raises the next of Messaggi at each
// press.
struct Finestra {
    QDialog dialogo;
    QPushButton* salva = new QPushButton(QStringLiteral("Salva"), &dialogo);
    int premuto = 0;

    explicit Finestra(const QRect& posto)
    {
        dialogo.setObjectName(QStringLiteral("finestra"));
        dialogo.setGeometry(posto);
        salva->setGeometry(20, posto.height() - 50, 120, 30);
        QObject::connect(salva, &QPushButton::clicked, &dialogo, [this] {
            const Messaggio& m = Messaggi.at(premuto++ % Messaggi.size());
            MsgBox(m.testo, m.stile, m.titolo);
        });
        dialogo.setWindowModality(Qt::ApplicationModal);
        dialogo.show();
        if (!QTest::qWaitFor([this] { return dialogo.isActiveWindow() && PilaX().contains(dialogo.winId()); },
                             AttesaX))
            qFatal("la finestra non si attiva");
    }
};

QString descrivi(const QRect& r)
{
    return QStringLiteral("%1x%2 in %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What keeps the frame of `box` from standing centred on the frame of `finestra`,
// moved no more than it takes to lie whole on the screen (empty when nothing does).
QString fuoriPosto(const QMessageBox& box, const QWidget& finestra)
{
    const QRect cornice = CorniceX(box.winId());
    const QRect schermo = box.screen()->availableGeometry();
    QRect atteso(QPoint(), cornice.size());
    atteso.moveCenter(CorniceX(finestra.winId()).center());
    atteso.moveLeft(qBound(schermo.left(), atteso.left(), schermo.right() - atteso.width() + 1));
    atteso.moveTop(qBound(schermo.top(), atteso.top(), schermo.bottom() - atteso.height() + 1));
    if (schermo.contains(cornice) && (cornice.topLeft() - atteso.topLeft()).manhattanLength() <= 4)
        return {};
    return QStringLiteral("\"%1\" in %2, non in %3").arg(box.text(), descrivi(cornice), descrivi(atteso));
}

} // namespace

class TstScatoleSulloSchermo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(SuServerX());
        DialoghiScriptati::disattiva();
    }

    void alCentroDellaFinestra_data()
    {
        QTest::addColumn<QRect>("finestra");
        QTest::addColumn<bool>("riportoInRitardo");
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        QRect centrata(QPoint(), QSize(900, 600));
        centrata.moveCenter(schermo.center());
        const QRect nellAngolo(schermo.topLeft() + QPoint(1, 20), QSize(300, 120));
        QTest::newRow("al centro dello schermo") << centrata << false;
        QTest::newRow("nell'angolo dello schermo") << nellAngolo << false;
        QTest::newRow("al centro, il posto di prima riportato in ritardo") << centrata << true;
        QTest::newRow("nell'angolo, il posto di prima riportato in ritardo") << nellAngolo << true;
    }

    // "Salva" pressed three times in a row, each box closed by Return: each box centred
    // on the window, whole on the screen, and there still a while later. Where asked,
    // the window manager says, once the box is in its place, that the box's window is
    // where and as large as it was made, as a busy manager says it late.
    void alCentroDellaFinestra()
    {
        QFETCH(QRect, finestra);
        QFETCH(bool, riportoInRitardo);
        Finestra f(finestra);
        for (const Messaggio& m : Messaggi) {
            QStringList ostacoli;
            bool vista = false;
            quandoAppare<QMessageBox>([&](QMessageBox& box) {
                QString fuori;
                const auto alSuoPosto = [&] {
                    return PilaX().contains(box.winId()) && (fuori = fuoriPosto(box, f.dialogo)).isEmpty();
                };
                if (!QTest::qWaitFor(alSuoPosto, AttesaX))
                    ostacoli << fuori;
                if (riportoInRitardo)
                    RiportoX(box.winId(), QRect(0, 0, 100, 30));
                // The box the user saw had moved within a second and a half.
                QTest::qWait(1500);
                if (const QString dopo = fuoriPosto(box, f.dialogo); !dopo.isEmpty())
                    ostacoli << QStringLiteral("poi ") + dopo;
                TastiX({QStringLiteral("Return")});
                vista = true;
            });
            CliccaX(RettangoloX(*f.salva).center());
            QVERIFY2(QTest::qWaitFor([&vista] { return vista; }, 3 * AttesaX), qPrintable(m.testo));
            QTRY_VERIFY_WITH_TIMEOUT(f.dialogo.isActiveWindow(), AttesaX);
            QVERIFY2(ostacoli.isEmpty(), qPrintable(ostacoli.join(u'\n')));
        }
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TstScatoleSulloSchermo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scatolesulloschermo.moc"
