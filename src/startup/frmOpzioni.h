#pragma once
// The options window: installation mode and database path (INI file), the user's
// e-mail address and mail server for the help desk, and the main menu's hover effects
// (per-user settings). Everything is read afresh when the window is made; nothing is
// written before every entry has passed its check. A changed installation is written
// to the INI file and ends the program, which must be started again.
#include "clsFileINI.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmOpzioni;
}

class frmOpzioni : public QDialog {
    Q_OBJECT
public:
    explicit frmOpzioni(QWidget* parent = nullptr);
    ~frmOpzioni() override;

    // "Salva": checks the e-mail address and the own server's name, then writes;
    // returns true when everything was stored and the window accepted. A changed
    // installation type or database path shows the restart message, closes the
    // connection and ends the program (Programma::Fine) instead of returning.
    bool SalvaOpzioni();

private:
    void CollegaGestori();
    void Carica();
    void CaricaInstallazione();
    void CaricaServerPosta();
    void MostraServerProprio(bool visibile);

    bool EmailAccettata();
    bool ServerPostaValido();
    bool ScriviInstallazione();
    void SalvaServerPosta();
    [[noreturn]] void RiavvioNecessario();

    void cmdSfoglia_Click();
    void cmdAnnulla_Click();

    void SegnaModifica();
    void SegnaModificaInstallazione();

    std::unique_ptr<Ui::frmOpzioni> ui;
    clsFileINI ini_;
    QString serverPosta1_;
    QString serverPosta2_;
    bool OpzioniModificate_ = false;
    bool InstallazioneModificata_ = false;
};
