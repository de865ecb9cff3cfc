#pragma once
// Where the help stands among the windows as the window manager shows them (an X server
// of the test's own): its frame, the window it stands above, the commands and the field
// of that window it hides, and the keys the manager gives; each look waits, for a
// bounded time, until the manager shows what was asked of it.
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class FinestraGuida;
class QTextBrowser;
class QWidget;

// The topic of the help that the tests' windows of their own ask for.
constexpr int ContestoProva = 20000;

// The size the help opens at, its frame excluded.
constexpr QSize DimensioneGuida(640, 480);

// Whether the window manager gives the keys to `finestra` within AttesaX.
bool prendeLaTastiera(const QWidget& finestra);

// Whether the window manager stacks `alta` above `bassa`.
bool sopra(const QWidget& alta, const QWidget& bassa);

// A rectangle as a failure names it.
QString descrivi(const QRect& r);

// The frame of the help on the screen once the window manager shows it where the
// program put it; empty when it does not within AttesaX.
QRect postoDellaGuida(const FinestraGuida& guida);

// The page the help shows its text in.
QTextBrowser& paginaDi(const FinestraGuida& guida);

// Where in the help's text the line at the top of its page begins.
int inCima(const FinestraGuida& guida);

// Whether the line at the top of the help's page holds the text at `posizione`.
bool restaInCima(const FinestraGuida& guida, int posizione);

// A point of the client area of the frame `finestra` off the frame `sopra`: the middle
// of its largest part beside, above or below it; its middle when `sopra` holds it all.
QPoint fuoriDa(const QRect& finestra, const QRect& sopra);

// A click on the help off `finestra`, as the user gives the help the keys to read it;
// false when they do not go to it.
bool cliccaSullaGuida(const FinestraGuida& guida, const QWidget& finestra);

// What the help hides of `finestra` that it need not (empty when nothing): more of the
// controls the user clicks or types in (buttons, fields, lists, tabs, each with the
// label that names it), the field `conLaTastiera` aside, than a place of the help's
// smallest size (DimensioneMinima) off that field hides somewhere on the screen; the
// title bar, where such a place off it hides no more; or a size smaller than that.
QStringList copreSenzaBisogno(const FinestraGuida& guida, const QWidget& finestra, const QWidget& conLaTastiera);

// The commands of `finestra` the user sees: its buttons and the labels that name them
// (their buddy), which a click runs as the button.
QList<const QWidget*> comandiDi(const QWidget& finestra);

// The commands of `finestra` that the help among the windows above them hides in part.
QStringList comandiCoperti(const QWidget& finestra);

// Where the help stands by `finestra` as the window manager shows them (empty when all
// is well): both within the screen, the help beside the window when the two fit side by
// side at the help's own size, and in any case, frame and all, off the field with the
// keys, hiding no more of the window than it need (copreSenzaBisogno), above the window
// it stands on.
QStringList ostacoliDiPosto(const QWidget& guida, const QWidget& finestra, const QWidget& campo);

// A test of the help on an X server of its own: the server there, the help's page the
// file of help (a long one, with the topics `argomenti`, by default that of
// ContestoProva after a first one, so that the text above it flows again when the help's
// width changes, in `cartella_`), the help hidden after each test.
class ProvaDellaGuida : public QObject {
    Q_OBJECT

protected:
    explicit ProvaDellaGuida(QList<int> argomenti = {ContestoProva - 1, ContestoProva});

    QTemporaryDir cartella_;
    QList<int> argomenti_;

private slots:
    void initTestCase();
    void cleanup();
};
