/*
 * Keeps the address of the installed menu and hands out a do-nothing one in its absence, so
 * callers need no null test.
 */
#include "MenuPrincipale.h"

#include <QString>

namespace {

class NessunMenu : public MenuPrincipale {
public:
    QWidget* Finestra() override { return nullptr; }
    QString Didascalia() const override { return {}; }
    void MostraAttesaAggiornamento(bool) override {}
    void DidascaliaAttesaAggiornamento(const QString&) override {}
    void MostraContatore(const QString&) override {}
    void AzzeraContatore() override {}
    void MostraControllo(int) override {}
    void AvanzaControllo() override {}
    void NascondiControllo() override {}
};

// Returns the pointer itself by reference, so that installing and withdrawing can assign to it.
MenuPrincipale*& installato()
{
    static MenuPrincipale* menu = nullptr;
    return menu;
}

} // namespace

MenuPrincipale& MenuDelProgramma()
{
    static NessunMenu nessuno;
    return installato() ? *installato() : nessuno;
}

void InstallaMenu(MenuPrincipale& menu)
{
    installato() = &menu;
}

void RitiraMenu(const MenuPrincipale& menu)
{
    // A menu withdrawn after another was installed leaves the newer one in place.
    if (installato() == &menu)
        installato() = nullptr;
}
