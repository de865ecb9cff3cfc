#include "BaseDati.h"
#include "DomandaCorrente.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RigaComando.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RigaComando::imposta(app.arguments().mid(1));
    Stato::CartellaProgramma = CartellaProgrammaPredefinita();
    QDir::setCurrent(Stato::CartellaProgramma);
    ImpostaCartellaINI(Stato::CartellaProgramma);
    ImpostaTitoloProgramma(QStringLiteral("Corvalde ZELTARO 2018"));
    return app.exec();
}
