#pragma once
// The start-up form: a window of its own that is never shown by the start-up itself;
// the reference-data loaders show it as their progress window, with a title, a wait
// line and the file, table and record counter being loaded. They show it with
// MostraSubito and bring each change of a label on screen with Ridisegna (Eventi.h):
// their work does not return to the event loop.
#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;

namespace Ui {
class Avvio;
}

class Avvio : public QDialog {
    Q_OBJECT
public:
    explicit Avvio(QWidget* parent = nullptr);
    ~Avvio() override;

    QLabel* lblTitolo() const;
    QLabel* Label4() const;   // the wait line
    QLabel* lblFile() const;  // the file being loaded
    QLabel* lblTabe() const;  // its table
    QLabel* lblNRec() const;  // the records loaded so far
    // Hidden until a loader that knows its total shows it.
    QProgressBar* pbAvanzamento() const;

private:
    std::unique_ptr<Ui::Avvio> ui;
};

// The one start-up form, made on first use; the start-up unloads it at its end.
Avvio& FormAvvio();
bool AvvioCaricato();
void ScaricaAvvio();
