#include "FinestrePromotori.h"

#include "DataEnvironment.h"
#include "FinestreMenu.h"
#include "MostraFinestra.h"
#include "frmAziendeInteressate.h"
#include "frmElencoSchedePrecedenti.h"
#include "frmRiepDomanda.h"
#include "frmSoggettiPromotori.h"

#include <QApplication>

namespace {

// The import offer first; section 1.1.6 follows unless the user closed the offer with
// its close box. The registry's cursor is left closed.
void apriSoggettiPromotori()
{
    bool prosegui = false;
    {
        frmElencoSchedePrecedenti offerta(QApplication::activeWindow());
        prosegui = offerta.NienteDaOffrire() || offerta.exec() == QDialog::Accepted;
    }
    if (prosegui) {
        frmSoggettiPromotori sezione(QApplication::activeWindow());
        sezione.exec();
    }
    Recordset& registro = DE().rs(QStringLiteral("PromotoriSostenitori_Oper"));
    if (registro.aperto())
        registro.Close();
}

} // namespace

void RegistraFinestrePromotori()
{
    RegistraFinestraMenu(PulsanteMenu::cmdPianoArea, [] { MostraSeCaricata<frmAziendeInteressate>(); });
    RegistraFinestraMenu(PulsanteMenu::cmdAllega, [] {
        frmRiepDomanda finestra(QApplication::activeWindow());
        finestra.exec();
    });
    RegistraFinestraMenu(PulsanteMenu::cmdSoggPromotori, apriSoggettiPromotori);
}
