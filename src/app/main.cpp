/*
 * Prepares the application, its folder and its windows in a fixed order, then starts the program
 * and enters the event loop.
 */
#include "BaseDati.h"
#include "FinestreProgramma.h"
#include "Inizializza.h"
#include "LinguaItaliana.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RigaComando.h"
#include "Stato.h"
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
    CollegaAccessoInstallazione();
    // Relative paths resolve against the program folder from here on.
    QDir::setCurrent(Stato::CartellaProgramma);
    RegistraFinestreProgramma();
    AvviaProgramma();
    return app.exec();
}
