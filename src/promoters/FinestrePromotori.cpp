#include "FinestrePromotori.h"

#include "Main.h"
#include "MostraFinestra.h"
#include "frmAziendeInteressate.h"
#include "frmRiepDomanda.h"

void RegistraFinestrePromotori()
{
    RegistraFinestraMenu(PulsanteMenu::cmdPianoArea, [] { MostraSeCaricata<frmAziendeInteressate>(); });
    RegistraFinestraMenu(PulsanteMenu::cmdAllega, [] {
        frmRiepDomanda finestra(QApplication::activeWindow());
        finestra.exec();
    });
}
