#pragma once
// The program's help window: the HTML help file, scrolled to the anchor named after a
// context number (<a name="20000">). One window, reused by every help call.
//
// While it is shown, the help stays above the program's windows and usable, whichever
// the user works in: a modal window opened after the help, or the help asked from inside
// one, leaves the help on top, taking mouse and keys. A modal window blocks every window
// but those that stand on it, so the help stands on the modal window on top (its
// transient window), else on the active window, and follows them as they open and close.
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
    // brings the window to the front, without blocking.
    void mostra(const QString& fileAiuto, int contesto);

protected:
    bool event(QEvent* evento) override;

private:
    explicit FinestraGuida(QWidget* parent = nullptr);

    // Makes the help the transient window of the modal window on top, else of the
    // active window (of the one it stands on already while the help itself is active).
    void poggiaSullaFinestraAttiva();

    QTextBrowser* testo_;
    QPointer<QWindow> sotto_;
    QMetaObject::Connection chiusuraSotto_;
};
