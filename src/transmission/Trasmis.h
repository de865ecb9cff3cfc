#pragma once
// The send dialog of the current application. Its final print (through the print
// dialogs) marks the application as printed in final form, which locks it against
// editing: the print sets the mark itself, and the dialog shows the mark it left. Only an
// application whose stored mark says so may then be saved as a copy of its transmission
// file (after an optional version check and the sender's address) and sent through the
// upload window (frmInet). While the version check runs, a line says so and the
// dialog's buttons are disabled but "Esci", which (like Escape) gives the check up at
// once and closes the dialog, and the "Annulla" shown beside the line, which gives it up
// and leaves the dialog open: either way no copy is made.
#include <QDialog>
#include <memory>

namespace Ui {
class Trasmis;
}
class Inet;
class RichiestaServer;

// The help topic of the send windows.
constexpr int ContestoAiutoInvio = 9000;

class Trasmis : public QDialog {
    Q_OBJECT
public:
    explicit Trasmis(QWidget* parent = nullptr);
    ~Trasmis() override;

    void reject() override;

private:
    // Print always; save and send only when `stampata`: the stored mark.
    void AbilitaInvio(bool stampata);
    void cmdStampa_Click();
    void cmdSalva_Click();
    // The saved copy's steps; ErroreVB reaches the caller.
    void salvaCopia();
    // The version check before a copy; false when the user stops the copy or gives the
    // check up.
    bool controlloVersioneAccettato();
    void cmdSend_Click();
    void Inet_StateChanged(int stato);

    std::unique_ptr<Ui::Trasmis> ui;
    Inet* inet_;
    RichiestaServer* richiesta_;
    bool inCorso_ = false;
};
