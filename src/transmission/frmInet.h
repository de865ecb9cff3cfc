#pragma once
// The upload window: takes the sender's address, checks it and stores it as the user's
// setting, asks the version service whether this version may transmit, writes the
// transmission file and posts it to the upload service (InvioDomanda). On the service's
// confirmation the application is marked as transmitted, the file is deleted and the
// window closes; after any other answer the window stays for another attempt and keeps
// the file. While a request runs its buttons are disabled but "Esci", which (like
// Escape) gives the request up at once and closes the window, leaving no file and the
// application as it was.
#include <QDialog>
#include <memory>

namespace Ui {
class frmInet;
}
class Inet;
class RichiestaServer;

class frmInet : public QDialog {
    Q_OBJECT
public:
    explicit frmInet(QWidget* parent = nullptr);
    ~frmInet() override;

    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void txFrom_GotFocus();
    void Cmd_Send_Click();
    void Inet_StateChanged(int stato);
    // How a send ends for the window (Annullata: given up, the window has closed).
    enum class Esito { Resta, Trasmessa, Interrotta, Annullata };
    // The steps after a valid address; ErroreVB reaches the caller.
    Esito invia();
    Esito accogliConferma();

    std::unique_ptr<Ui::frmInet> ui;
    Inet* inet_;
    RichiestaServer* richiesta_;
    bool inCorso_ = false;
};
