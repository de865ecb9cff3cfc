#include "Aiuto.h"

#include "MsgBox.h"
#include "Stato.h"

#include <QFileInfo>

void MostraAiuto(int contesto)
{
    if (QFileInfo(Stato::FileAiuto).isFile())
        MostraGuida(Stato::FileAiuto, contesto);
    else
        MsgBox(QStringLiteral("File di Aiuto non presente"), vbInformation, QStringLiteral("Aiuto"));
}
