#pragma once
// The installation settings asked once per workstation, before the database is
// opened: the operating mode (alone on this computer, or on a network) and the
// database file. On a workstation whose role is not set yet it first asks for the
// role (SERVER or CLIENT). The window writes nothing: its choice is left in
// TipoInstallazione, PercorsoDB and NomeFileDB for the start-up to store. It has no
// close box and is left only through "Salva" or the end of the program.
#include <QDialog>
#include <memory>

namespace Ui {
class Frm_Impostazioni;
}

class Frm_Impostazioni : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Impostazioni(QWidget* parent = nullptr);
    ~Frm_Impostazioni() override;

    // Whenever the window becomes active: while [Installazione] Versione is empty,
    // the SERVER/CLIENT choice is shown, again after each close that chose nothing.
    void Form_Activate();

    // Escape and the window manager's close do nothing.
    void reject() override {}

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void cmdSfoglia_Click();
    void Cmd_Ok_Click();
    void cmdEsci_Click();
    bool SceltaValida();

    std::unique_ptr<Ui::Frm_Impostazioni> ui;
    QString fileScelto_;
    bool inAttivazione_ = false;
};

// The question of both installation windows' exit buttons; Yes ends the program.
void ConfermaInterruzioneInstallazione();
