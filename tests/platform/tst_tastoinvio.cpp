// Enter on the focused button clicks it; elsewhere Enter keeps Qt's meaning.
#include "TastoInvio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// A dialog like the program's: a box, a check box, a tool button and two push buttons
// that are no automatic default, the second of them the dialog's default button.
struct Finestra {
    // Declared before its child widgets so that it is destroyed after them. Each child then leaves
    // its parent first; the other way round the dialog would delete members it did not allocate.
    QDialog dialogo;
    QLineEdit casella{&dialogo};
    QCheckBox spunta{QStringLiteral("Spunta"), &dialogo};
    QToolButton immagine{&dialogo};
    QPushButton primo{QStringLiteral("Primo"), &dialogo};
    QPushButton predefinito{QStringLiteral("Predefinito"), &dialogo};
    QStringList cliccati;

    Finestra()
    {
        auto* disposizione = new QHBoxLayout(&dialogo);
        for (QWidget* w : std::initializer_list<QWidget*>{&casella, &spunta, &immagine, &primo, &predefinito})
            disposizione->addWidget(w);
        immagine.setFocusPolicy(Qt::TabFocus);
        // Push buttons in a dialog are automatic defaults unless told otherwise, and one with the
        // focus then takes Enter by itself. With that off, plain Qt would click "predefinito" even
        // while "primo" has the focus, so the rows on "primo" really test the new behaviour.
        primo.setAutoDefault(false);
        predefinito.setAutoDefault(false);
        predefinito.setDefault(true);
        // Each click adds a name, so a button clicked twice, or the default button clicked along
        // with the focused one, shows up as an extra entry.
        for (auto [pulsante, nome] : {std::pair<QAbstractButton*, const char*>{&immagine, "immagine"},
                                      {&primo, "primo"}, {&predefinito, "predefinito"}, {&spunta, "spunta"}})
            QObject::connect(pulsante, &QAbstractButton::clicked, &dialogo,
                             [this, nome = QString::fromLatin1(nome)] { cliccati << nome; });
    }

    // Gives the widgets that can be named in the `fuoco` column; any other name makes at() throw
    // std::out_of_range.
    QWidget* controllo(const QString& nome)
    {
        const std::map<QString, QWidget*> controlli = {
            {"casella", &casella}, {"spunta", &spunta}, {"immagine", &immagine}, {"primo", &primo}};
        return controlli.at(nome);
    }
};

} // namespace

class TestTastoInvio : public QObject {
    Q_OBJECT
private slots:
    // One call before the first row has to serve every dialog, since invio() builds a new one for
    // each row.
    void initTestCase() { InvioPremeIlPulsante(); }

    void invio_data()
    {
        QTest::addColumn<QString>("fuoco");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QStringList>("cliccati");
        QTest::newRow("pulsante") << "primo" << int(Qt::Key_Return) << int(Qt::NoModifier) << QStringList{"primo"};
        // Enter on the keypad arrives with KeypadModifier set, so that modifier must not block the
        // click as Ctrl does below.
        QTest::newRow("pulsante, tastierino")
            << "primo" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QStringList{"primo"};
        QTest::newRow("pulsante immagine")
            << "immagine" << int(Qt::Key_Return) << int(Qt::NoModifier) << QStringList{"immagine"};
        // Neither the focused button nor the default one is clicked.
        QTest::newRow("pulsante con Ctrl: nulla")
            << "primo" << int(Qt::Key_Return) << int(Qt::ControlModifier) << QStringList{};
        QTest::newRow("casella: il predefinito")
            << "casella" << int(Qt::Key_Return) << int(Qt::NoModifier) << QStringList{"predefinito"};
        // A check box is a QAbstractButton too, yet Enter must pass it by and reach the default
        // button.
        QTest::newRow("spunta: il predefinito")
            << "spunta" << int(Qt::Key_Return) << int(Qt::NoModifier) << QStringList{"predefinito"};
    }

    void invio()
    {
        QFETCH(QString, fuoco);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QStringList, cliccati);
        Finestra f;
        f.dialogo.show();
        // A widget has the keyboard focus only in an active window, so the wait comes before
        // setFocus().
        QVERIFY(QTest::qWaitForWindowActive(&f.dialogo));
        f.controllo(fuoco)->setFocus();
        QTRY_VERIFY(f.controllo(fuoco)->hasFocus());
        QTest::keyClick(f.controllo(fuoco), Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        QCOMPARE(f.cliccati, cliccati);
        // Catches a check box that changed state without emitting clicked(), which the list would
        // miss.
        QVERIFY(!f.spunta.isChecked());
    }
};

QTEST_MAIN(TestTastoInvio)
#include "tst_tastoinvio.moc"
