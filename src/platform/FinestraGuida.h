#pragma once
// The program's help window: the HTML help file, scrolled to the anchor named after a
// context number (<a name="20000">). One window, reused by every help call.
//
// A modal window blocks every other window but its own: help asked from one is shown as
// that window's own, above it and usable while it stays open, and goes back to the
// window beneath when it closes.
#include <QDialog>

class QTextBrowser;

class FinestraGuida : public QDialog {
    Q_OBJECT
public:
    // The one window, created on first use.
    static FinestraGuida* istanza();

    // Loads `fileAiuto` (when it is not the page already shown), scrolls to the
    // context's anchor and brings the window to the front, without blocking.
    void mostra(const QString& fileAiuto, int contesto);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    explicit FinestraGuida(QWidget* parent = nullptr);

    // Makes the window the active modal window's own (top level when there is none).
    void seguiFinestraModale();

    QTextBrowser* testo_;
};
