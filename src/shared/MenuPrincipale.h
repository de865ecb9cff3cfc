#pragma once
// The main menu as the routines it starts see it: the window their own windows open
// over, its caption, the registry update's wait panel with its record counter and the
// pre-print check's panel with its progress bar. The menu implements it and installs
// itself while it exists, so that a routine reports there without knowing the menu's
// form. With no menu installed the routines show nothing and open their windows
// without a parent.
class QString;
class QWidget;

class MenuPrincipale {
public:
    virtual ~MenuPrincipale() = default;

    // The parent of the windows a routine opens.
    virtual QWidget* Finestra() = 0;
    // The menu's caption, which ends with the workstation's role (" ***SERVER***" or
    // " ___CLIENT___").
    virtual QString Didascalia() const = 0;

    // The registry update's wait panel, its caption, and the counter of the table being
    // loaded (on screen at once; AzzeraContatore empties it).
    virtual void MostraAttesaAggiornamento(bool mostra) = 0;
    virtual void DidascaliaAttesaAggiornamento(const QString& testo) = 0;
    virtual void MostraContatore(const QString& testo) = 0;
    virtual void AzzeraContatore() = 0;

    // The pre-print check's panel, its bar set to the first of `passi` steps; each
    // AvanzaControllo moves the bar on by one step.
    virtual void MostraControllo(int passi) = 0;
    virtual void AvanzaControllo() = 0;
    virtual void NascondiControllo() = 0;
};

// The menu installed, or one that shows nothing when there is none.
MenuPrincipale& MenuDelProgramma();
// Installs the menu; Ritira removes it, when it is the one installed.
void InstallaMenu(MenuPrincipale& menu);
void RitiraMenu(const MenuPrincipale& menu);
