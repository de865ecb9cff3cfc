#pragma once
// The program's help window: the HTML help file, scrolled to the anchor named after a
// context number (<a name="20000">). One window, reused by every help call.
//
// The help is beside the window it is asked from: the window its caller names, else the
// modal window on top, else the active one. Beside a modal window it stands on it (its
// transient window): the window manager keeps it above that window, and it takes mouse
// and keys while that window blocks every other. Beside any other window (the menu) it
// is an ordinary window: a click into that window brings the window above it.
// Whenever the window it is beside changes (F1 pressed, again too, that window closing)
// it is placed by one rule: beside that window where the screen has room (moving that
// window aside when that makes the room), else where it hides least of it: never the
// field with the keys, as few of its controls (each with the label that names it, its
// buddy; the tabs and the controls of the page a tab widget shows each one) as the
// screen allows, then not its title bar, then as few of its other labels, narrower or
// shorter when only that keeps them in sight, beside that window moved to a side of the
// screen when that hides less (PostoAccanto). It moves aside when the keys go to a field
// it hides, and its page keeps its topic at the top whatever size it takes.
// It comes forward when asked (F1, a click on it), never by itself, and it shows without
// taking the keys: they stay in the field they were in, and only a click on the help
// gives them to it. A box opened over a window asks the window manager to keep the help
// above that window and below the box (the box stands on the help), and gives the keys
// back to that window when it closes, while the user stays in the program and has not
// clicked on the help.
// A window opened after the help opens above it with the keyboard, as any window of the
// program: what the user must answer is never under the help. When the help's window
// closes, the help is beside the window beneath (the one it stood on, else the program's
// window on top), which takes the keys, at that window's topic (ArgomentoGuida) where it
// has one; with no window of the program left on screen it hides.
#include <QDialog>
#include <QPointer>
#include <QWindow>

#include <array>

class PaginaGuida;
class QTimer;

class FinestraGuida : public QDialog {
    Q_OBJECT
public:
    // The one window, created on first use.
    static FinestraGuida* istanza();

    // Loads `fileAiuto` (when it is not the page already shown), scrolls to the
    // context's anchor (context 0: the beginning, where the topics are listed) and
    // brings the window to the front, without blocking, beside the window it is asked
    // from: `finestra`, or by default the one the user works in. False, with nothing
    // shown, when the file cannot be read.
    bool mostra(const QString& fileAiuto, int contesto, const QWidget* finestra = nullptr);

    // The program's window the shown help is beside, where a box the help cannot have
    // raised belongs; none when the help is hidden or beside no window.
    static QWidget* finestraAccanto();

    // While `box`, not yet shown, is open over the window it belongs to (its parent):
    // the help that was above that window is named to the window manager as standing on
    // it, and the box as standing on the help, so that the manager keeps the help above
    // that window and the windows beneath it, below the box. Once the box closes (this
    // object goes), the help is named again as standing on the window beneath, and that
    // window has the keys again, whichever window had them before the box.
    class AlSuoPosto {
    public:
        explicit AlSuoPosto(QWidget& box);
        ~AlSuoPosto();
        AlSuoPosto(const AlSuoPosto&) = delete;
        AlSuoPosto& operator=(const AlSuoPosto&) = delete;

    private:
        QPointer<QWindow> finestra_;
        QPointer<QWidget> scatola_;
        bool sopra_ = false;
    };

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    explicit FinestraGuida(QWidget* parent = nullptr);

    // The modal window on top, else the active window; none while the help itself is
    // the active window.
    QWindow* finestraDellaRichiesta() const;
    // Puts the help beside `finestra`, standing on it when it is modal.
    void poggiaSu(QWindow* finestra);
    void seguiLaFinestra();
    // The window the help stands on: the one it is beside, when that is modal.
    QWindow* finestraSotto() const;
    // Shows the help file, unless it is the page already shown; false when it cannot
    // be read.
    bool carica(const QString& fileAiuto);
    // Scrolls the page to the context's anchor (context 0: its beginning).
    void vaiAllArgomento(int contesto);
    // Puts the help beside the window beneath when its own closes, that window with the
    // keys.
    void passaAllaFinestraSotto();
    // Gives the keys to `sotto`, the window the help is now beside once `chiusa` has
    // closed, the shown help above it and then placed beside it.
    void restaSopra(QWindow* sotto, WId chiusa);
    // Gives the keys to `finestra` once `chiusa` (a box or a window; 0 for none) has
    // closed, asking the window manager again until it has given them and has let go of
    // `chiusa`, for a few seconds at most, while the user stays in the program and does
    // not click on the help; when `sopra`, the help goes back above that window once the
    // manager has raised it with the keys. Then, when `mettiti`, the help is placed
    // beside its window.
    void passaLaTastiera(QWindow* finestra, WId chiusa, bool sopra, bool mettiti);
    void chiediLaTastiera();
    void smettiDiChiedere();
    // Moves the help where it hides least of its window and of that window's field
    // with the keys, and its window aside when that makes room beside it.
    void mettitiAccanto();
    // Brings the help back above the modal window it stands on when that window takes
    // the keys or a click.
    void restaSullaModale(QWindow* attiva);
    // Once the keys are in another window of the program, the manager gives the help
    // none again until the next click on it.
    void lasciaLaTastiera(QWindow* attiva);
    // Moves the help aside when the keys go to a field of its window that it hides.
    void scopriIlCampo(QWidget* prima, QWidget* campo);
    // The frame the window manager draws around the help, also before it is shown.
    QMargins cornice() const;
    // The size the help would have: its own, or the one the user gave it. A place that
    // made it smaller does not keep it so.
    QSize dimensioneVoluta();
    // Puts the help's frame, `bordi` wide, at `posto`.
    void prendiPosto(const QRect& posto, const QMargins& bordi);

    PaginaGuida* testo_;
    QString pagina_; // the help file shown, as an absolute path
    QPointer<QWindow> accanto_;
    QMetaObject::Connection chiusuraAccanto_;
    std::array<QMetaObject::Connection, 2> spostamentoAccanto_;
    QSize voluta_{640, 480};
    QSize data_; // the size the help last gave itself
    // The window the keys are being given to, asked again at each tick.
    QTimer* tastiera_;
    QPointer<QWindow> perLaTastiera_;
    WId chiusa_ = 0; // the window whose closing the keys are given back after
    bool sopraDopo_ = false;
    bool mettitiDopo_ = false;
    int richieste_ = 0;
};
