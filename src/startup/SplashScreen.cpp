/*
 * Builds the splash dialog and keeps its one instance behind free functions that show it, unload
 * it and tell whether it is loaded.
 */
#include "SplashScreen.h"
#include "ui_SplashScreen.h"

#include "Eventi.h"
#include "Immagini.h"
#include "IstanzaUnica.h"
#include "VersioneProgramma.h"

namespace {

IstanzaUnica<SplashScreen> istanza;

} // namespace

SplashScreen::SplashScreen(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::SplashScreen>())
{
    ui->setupUi(this);
    // This replaces the flags that QDialog had set, so the window has no title bar or border.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    Immagini::ApplicaSfondo(*this);
    ui->imgLogo->setPixmap(Immagini::imgMarchio());
    ui->lblVer->setText(QStringLiteral("Ver. ") + VersioneProgramma());
}

SplashScreen::~SplashScreen() = default;

void MostraSplash()
{
    MostraSubito(istanza.ottieni());
}

void ScaricaSplash()
{
    istanza.scarica();
}

bool SplashCaricato()
{
    return istanza.caricata();
}
