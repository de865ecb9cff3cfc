#pragma once
// The program's help window: the HTML help file, scrolled to the anchor named after a
// context number (<a name="20000">). One window, reused by every help call.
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

private:
    explicit FinestraGuida(QWidget* parent = nullptr);

    QTextBrowser* testo_;
};
