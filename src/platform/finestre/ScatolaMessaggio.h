#pragma once
// The message box as the program shows it: as wide as its text and its whole title need
// (the title beside the window manager's icon and buttons), never larger than the
// screen (a text too long for it scrolls inside the box), and opened at the centre of
// the window it belongs to. A box whose text and title fit keeps the size its text gives
// when a window manager reports another size for it meanwhile, taking it back once or
// twice in a row: a manager that insists has the last word. It stays where it opened
// whatever the window system reports late of the places its window had before.
#include <QMessageBox>

class ScatolaMessaggio : public QMessageBox {
public:
    // `finestra`: the window the box belongs to, or none.
    explicit ScatolaMessaggio(QWidget* finestra);

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The room the box may take on its screen, the window manager's frame excluded.
    QRect spazio() const;
    // Sizes the box that the message box has sized to its text.
    void entraNelloSchermo();
    // Takes back the box's size, when the window system has reported another (`dalSistema`)
    // and the box has not taken it back too many times in a row.
    void contaLaDimensioneRiportata(bool dalSistema);
    void riprendiLaSuaDimensione();
    // Gives the window system the box's place again where it has heard another.
    void restaAlSuoPosto();
    // Puts the text in an area that scrolls, where it stood.
    void rendiScorrevole();

    bool scorrevole_ = false;
    // Where the box stands, frame excluded, from the time it is shown.
    QPoint posto_;
    // The size the box's window was made with, before the box took its own.
    QSize fatta_;
    // How many times the box has taken back its size from a late report of `fatta_`
    // since it was shown, and from another size in a row.
    int ritardi_ = 0;
    int riprese_ = 0;
};
