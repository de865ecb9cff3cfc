#pragma once
// Panels that float over the bottom of a window, just above one of its widgets (the
// status bar), instead of taking a place in the window's layout: showing one, hiding it
// or changing its caption never changes the window's size or place. The panels shown
// stack upwards, the last one lowest, each as wide as the window's content and as tall
// as its own contents need, over what lies beneath them; each paints its own
// background.
#include <QList>
#include <QObject>

class QWidget;

class PannelliSovrapposti : public QObject {
    Q_OBJECT
public:
    // The panels are children of `finestra` outside its layout; `base` lies in it.
    PannelliSovrapposti(QWidget& finestra, QWidget& base, QList<QWidget*> pannelli);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void disponi();

    QWidget& finestra_;
    QWidget& base_;
    QList<QWidget*> pannelli_;
};
