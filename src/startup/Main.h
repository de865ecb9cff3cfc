#pragma once
// The main menu: a top-level window (not a child of the MDI frame) from which the user
// reaches every section of the current application, the prints, the transmission,
// the registry update, the backups, the options, the help and the help desk.
//
// It holds no application data: it reads the current-application state (Stato), refuses
// every application-bound button while no application is current, forces the choice of
// an application at its first activation and opens the other subsystems' windows
// through one table of openers (RegistraFinestraMenu). The routines it starts report
// on its wait panels through MenuPrincipale, which it installs while it exists; the
// panels float over the menu's bottom, so that the menu keeps its size and place
// whatever panels it shows and hides. Its unload ends the program.
// Over its buttons the hover help names each function (AiutoPassaggio); it also offers
// four web links (Collegamenti), a clock in the status bar and a month calendar.
#include "FinestreMenu.h"
#include "MenuPrincipale.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

namespace Ui {
class Main;
}
class QAbstractButton;
class QLabel;
class QTimer;

class Main : public QWidget, public MenuPrincipale {
    Q_OBJECT
public:
    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // Load step: caption with the workstation's role, pictures, hover options. Ends the
    // program when [Installazione] Versione is neither "SERVER" nor "CLIENT".
    // The wait panel and the hourglass stay on until the first activation.
    void Form_Load();

    // Runs whenever the window becomes active (also on return from each modal form).
    // The first time it disables the MDI frame and forces the choice of an application:
    // leaving the selector without one ends the program. Every time it refreshes the
    // header and the update button. A re-entrant activation (the window system
    // activating the menu again while the selector is open) does nothing.
    void Form_Activate();

    // The selector; when it leaves no application current, presses cmdEsci.
    void cmdSelDoma_Click();
    // Unloads the menu, which ends the program.
    [[noreturn]] void cmdEsci_Click();
    // The clock's tick, every second: the time as "hh:mm" in status panel 3.
    void Timer_Timer();
    // Shows the month calendar, or hides it when shown; the arrow beside it and its tool
    // tip say what the next click does.
    void lblCalendario_Click();

    bool PrimaAttivazione() const { return primaAttivazione_; }

    QWidget* Finestra() override;
    QString Didascalia() const override;
    void MostraAttesaAggiornamento(bool mostra) override;
    void DidascaliaAttesaAggiornamento(const QString& testo) override;
    void MostraContatore(const QString& testo) override;
    void AzzeraContatore() override;
    void MostraControllo(int passi) override;
    void AvanzaControllo() override;
    void NascondiControllo() override;

    // Status bar panels 1 (maker), 2 (hover help) and 3 (clock).
    QLabel* PannelloStato(int numero) const;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QList<QAbstractButton*> pulsanti() const;
    QList<QLabel*> didascalie() const;
    void impostaAspetto();
    void impostaAiuti();
    void mostraCalendario(bool mostra);
    void impostaPulsanti();
    void collega(QAbstractButton* pulsante, void (Main::*gestore)());
    void impostaRuolo();
    void PrimaAttivazioneMenu();
    void ScegliDomandaIniziale();
    void impostaCursoreMenu();
    void AggiornaIntestazione();
    void AggiornaPulsanteAggiorna();
    void abilitaAggiorna(bool abilitato);
    void disabilitaCornice();
    bool cancello();
    void apriFinestra(PulsanteMenu pulsante);
    [[noreturn]] void Form_Unload();

    void cmdOpe_Click();
    void cmdSoggPromotori_Click();
    void cmdPianoArea_Click();
    void cmdCorsi_Click();
    void cmdAllega_Click();
    void cmdStBozza_Click();
    void cmdInvia1_Click();
    void cmdAggInst_Click();
    void cmdBackup_Click();
    void DomandaDopoRecupero();
    void cmdOpzioni_Click();
    void cmdMailHelp_Click();
    void cmdHelp_Click();
    void cmdProvaStampa_Click();
    void cmdAnnullaAgg_Click();

    std::unique_ptr<Ui::Main> ui;
    std::array<QLabel*, 3> pannelliStato_{};
    QTimer* timer_ = nullptr;
    bool primaAttivazione_ = true;
    bool attivazioneInCorso_ = false;
};

// The one main menu of the program: created and loaded (Form_Load) on the first call.
// A load that ends the program leaves no menu behind.
Main& FormMain();
bool MainCaricato();
// Shows the menu, not modal, and brings it to the front. Its first activation (the
// forced choice of an application) then runs from the event loop.
void MostraMain();
// Drops the menu without its unload sequence, so that the next FormMain() loads a new
// one (tests of the start-up).
void ScaricaMain();
