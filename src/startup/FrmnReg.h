#pragma once
// The registration window: asks for the user's e-mail address, asks the region's
// registration service (INI [CONNESSIONE] NREG) for a new application number for the
// operator handed over in Stato::GrupOpeDomanda / OperatoreDomanda / ProvCodice, and
// creates the application's row with it.
//
// Modal: `FrmnReg f(parent); f.exec();`. On success Stato::NuovaDomandaOK is true and
// Stato::NumDomaCorrente holds the new number; its Domande row is complete (number,
// progressive Domanda, operator block and legal seat, written in one transaction once
// the number has arrived). On any failure or cancellation NuovaDomandaOK is left
// false and nothing is written; "Annulla" while the number is awaited ends the request
// at once. AnnullataDallUtente then tells the user's own giving up ("Annulla", Escape,
// or no e-mail address given) from a failure, which the window has already reported.
#include <QDialog>
#include <memory>

namespace Ui {
class FrmnReg;
}
class Inet;
class RichiestaServer;

class FrmnReg : public QDialog {
    Q_OBJECT
public:
    explicit FrmnReg(QWidget* parent = nullptr);
    ~FrmnReg() override;

    // The OK button: the whole registration, which ends by closing the window or,
    // when the user gives up after a failed connection, the program (Programma::Fine).
    void CmdnReg_Click();

    // Escape and the window's close button cancel, as "Annulla" does, also while the
    // request waits on the server; ignored during the rest of OK's procedure.
    void reject() override;

    // The window closed on the user's "Annulla", Escape or close button.
    bool AnnullataDallUtente() const { return annullata_; }

private:
    void RegistraNuovaDomanda();
    bool ChiediEmail();
    void MostraAttesa();
    void Inet_StateChanged(int stato);
    [[noreturn]] void AbbandonaConnessione();
    void Command2_Click();
    void chiudi();

    std::unique_ptr<Ui::FrmnReg> ui;
    Inet* inet_;
    RichiestaServer* richiesta_;
    bool inCorso_ = false;
    bool annullata_ = false;
};
