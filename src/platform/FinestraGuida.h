#pragma once
// The program's help window: the HTML help file, scrolled to the anchor named after a
// context number (<a name="20000">). One window, reused by every help call.
//
// The help stands on the window it is asked from (its transient window): the window
// manager keeps it above that window, and a modal window blocks every window but those
// that stand on it, so the help asked from a modal window takes mouse and keys while that
// window stays open. It is asked from the window its caller names, else from the modal
// window on top, else from the active one.
// It opens beside that window where the screen has room (moving that window aside when
// that makes the room), else over the part of it away from the field with the keys, and moves aside when the keys go to a field it hides:
// the window the user types in stays in sight. It comes forward when asked (F1, a click
// on it), never by itself.
// A window opened after the help opens above it with the keyboard, as any window of the
// program: what the user must answer is never under the help. When the help's window
// closes, it stands on the window beneath, where it was.
#include <QDialog>
#include <QPointer>
#include <QWindow>

class QTextBrowser;

class FinestraGuida : public QDialog {
    Q_OBJECT
public:
    // The one window, created on first use.
    static FinestraGuida* istanza();

    // Loads `fileAiuto` (when it is not the page already shown), scrolls to the
    // context's anchor (context 0: the beginning, where the topics are listed) and
    // brings the window to the front, without blocking, above the window it is asked
    // from: `finestra`, or by default the one the user works in. False, with nothing
    // shown, when the file cannot be read.
    bool mostra(const QString& fileAiuto, int contesto, const QWidget* finestra = nullptr);

private:
    explicit FinestraGuida(QWidget* parent = nullptr);

    // The modal window on top, else the active window; none while the help itself is
    // the active window.
    QWindow* finestraDellaRichiesta() const;
    // Makes the help the transient window of `finestra`.
    void poggiaSu(QWindow* finestra);
    // Shows the help file, unless it is the page already shown; false when it cannot
    // be read.
    bool carica(const QString& fileAiuto);
    // Makes the help stand on the window beneath when its own closes.
    void poggiaSullaFinestraSotto();
    // Moves the help where it hides least of its window and of that window's field
    // with the keys, and its window aside when that makes room beside it.
    void mettitiAccanto();
    // Moves the help aside when the keys go to a field of its window that it hides.
    void scopriIlCampo(QWidget* prima, QWidget* campo);

    QTextBrowser* testo_;
    QString pagina_; // the help file shown, as an absolute path
    QPointer<QWindow> sotto_;
    QMetaObject::Connection chiusuraSotto_;
};
