#pragma once
// The help's page. When the window makes it narrower or wider its paragraphs flow
// again, and what the reader had at the top (the topic the help was asked for, or where
// the reader scrolled to) stays at the top, as far as the page reaches below it.
#include <QTextBrowser>

class PaginaGuida : public QTextBrowser {
    Q_OBJECT
public:
    explicit PaginaGuida(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    // Where in the text the top of the page is.
    int inCima() const;
    void mettiInCima(int posizione);
};
