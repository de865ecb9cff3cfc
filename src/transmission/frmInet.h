#pragma once
// The upload window: takes the sender's address, checks it and stores it as the user's
// setting, asks the version service whether this version may transmit, writes the
// transmission file and posts it to the upload service (InvioDomanda). On the service's
// confirmation the application is marked as transmitted, the file is deleted and the
// window closes; after any other answer the window stays for another attempt and keeps
// the file. While a request runs a line says what the window waits for and its buttons
// are disabled but "Esci", which (like Escape) gives the request up at once and closes
// the window, and the "Annulla" shown meanwhile, which gives it up and leaves the window
// open: either way no file is left and the application is as it was. A send given up
// once the application had gone out says that it may have reached the region.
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
    // How a send ends for the window (Annullata: given up, by "Annulla" with the window
    // open or by "Esci" with the window closed).
    enum class Esito { Resta, Trasmessa, Interrotta, Annullata };
    // The steps after a valid address; ErroreVB reaches the caller.
    Esito invia();
    Esito accogliConferma();
    void avvisaInvioInterrotto();

    std::unique_ptr<Ui::frmInet> ui;
    Inet* inet_;
    RichiestaServer* richiesta_;
    bool inCorso_ = false;
};
