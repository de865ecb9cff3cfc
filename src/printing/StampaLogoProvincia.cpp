// The province-logo page (_QZ62TRWEN02), which no print type runs: the picture of the
// application's province, the file of the program folder named exactly ProvDomanda,
// linked at 176 points from the left and 700 from the top of the sheet, in front of the
// text, at half its size. Only a name of letters and digits alone is looked for: any
// other code, like a missing file, is error 53 and the print stops there.
#include "DocumentoTesti.h"
#include "ElaboratoreTesti.h"
#include "ErroreTesti.h"
#include "ErroreVB.h"
#include "PassiPagina.h"
#include "Stato.h"
#include "mdStampa_Word.h"

#include <QDir>

namespace {

constexpr qreal Sinistra = 176;
constexpr qreal Alto = 700;
constexpr qreal Scala = 0.5;

bool nomeSemplice(const QString& nome)
{
    if (nome.isEmpty())
        return false;
    for (QChar c : nome)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

QString fileImmagine()
{
    if (!nomeSemplice(Stato::ProvDomanda))
        throw ErroreStandard(ErrFileNonTrovato, Stato::ProvDomanda);
    return QDir(Stato::CartellaProgramma).filePath(Stato::ProvDomanda);
}

void StampaLogoProvincia(PaginaInStampa& p)
{
    ImmagineTesti* logo = nullptr;
    p.Esegui([&] { logo = &AppWord().ActiveDocument().AggiungiImmagine(fileImmagine(), Sinistra, Alto); });
    // Without the picture the scaling finds no shape to act on, the object error of a
    // lost word processor: the page ends before its page file, and the print with it.
    p.Esegui([&] {
        if (!logo)
            throw ErroreStandard(ErrTestiOggettoNonImpostato);
        logo->ScalaLarghezza(Scala);
        logo->ScalaAltezza(Scala);
    });
}

const bool registrata = RegistraCorpoPagina(PaginaStampa::LogoProvincia, StampaLogoProvincia);

} // namespace
