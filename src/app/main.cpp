#include "Browser.h"
#include "ComandoAggiorna.h"
#include "FinestrePromotori.h"
#include "FinestreSoggettoProponente.h"
#include "Inizializza.h"
#include "InstallaBaseDati.h"
#include "Invia.h"
#include "LinguaItaliana.h"
#include "Main.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RegistraStampa.h"
#include "RigaComando.h"
#include "SelComp.h"
#include "Stato.h"
#include "TabelleDecodifica.h"
#include "TastoInvio.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ImpostaLinguaItaliana();
    InvioPremeIlPulsante();
    RigaComando::imposta(app.arguments().mid(1));
    ImpostaTitoloProgramma(QStringLiteral("Corvalde ZELTARO 2018"));
    Stato::CartellaProgramma = CartellaProgrammaPredefinita();
    QDir::setCurrent(Stato::CartellaProgramma);
    ImpostaPassiDatiRiferimento(AggiornaTabelleDecodifica, InstallaBaseDati);
    RegistraFinestraMenu(PulsanteMenu::cmdMailHelp, MostraBrowser);
    RegistraFinestraMenu(PulsanteMenu::cmdInvia1, MostraInvia);
    RegistraFinestreSoggettoProponente();
    RegistraFinestrePromotori();
    RegistraFinestreCorsi();
    RegistraStampa();
    RegistraAggiornamentoBaseDati();
    AvviaProgramma();
    return app.exec();
}
