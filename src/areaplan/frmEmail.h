#pragma once
// The help-desk request form ("Contatta l'assistenza"): the sender's address, the
// subject, a summary of the current application's operator and of this workstation,
// and the telephone number, contact person and problem the user types. Invia Messaggio
// checks them, stores the address in the per-user settings and posts the request as
// form fields to [CONNESSIONE] ASSISTENZA through the window's own transfer control,
// then shows the service's answer or why it failed. The window stays open after every
// outcome; while a request runs Invia Messaggio is disabled, and Esci (like Escape)
// gives the request up at once and closes the window, showing nothing.
// Writes nothing to the database. Nothing of the program opens it.
#include <QDialog>
#include <memory>

namespace Ui {
class frmEmail;
}
class Inet;
class QFrame;
class RichiestaServer;

class frmEmail : public QDialog {
    Q_OBJECT
public:
    explicit frmEmail(QWidget* parent = nullptr);
    ~frmEmail() override;

    void reject() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    void Form_Load();
    void InviaMail_Click();
    bool ControllaCampi();
    void invia();
    void Inet_StateChanged(int stato);
    void cmdEsci_Click();
    void evidenzia(QFrame* riquadro);

    std::unique_ptr<Ui::frmEmail> ui;
    Inet* inet_;
    RichiestaServer* richiesta_;
    QString TestoSistemaOperativo;
    QString TestoVersioneIE;
    bool inCorso_ = false;
};
