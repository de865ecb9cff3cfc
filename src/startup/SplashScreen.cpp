#include "SplashScreen.h"
#include "ui_SplashScreen.h"

#include "Immagini.h"

#include <QPointer>

namespace {

constexpr int VersioneMaggiore = 1;
constexpr int VersioneMinore = 0;
constexpr int VersioneRevisione = 0;

// Not owned by a static object: a window must not outlive the application object.
QPointer<SplashScreen>& istanza()
{
    static QPointer<SplashScreen> s;
    return s;
}

} // namespace

SplashScreen::SplashScreen(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::SplashScreen>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    Immagini::ApplicaSfondo(*this);
    ui->imgLogo->setPixmap(Immagini::imgMarchio());
    ui->lblVer->setText(QStringLiteral("Ver. ") + VersioneProgramma());
}

SplashScreen::~SplashScreen() = default;

QString VersioneProgramma()
{
    return QStringLiteral("%1.%2.%3").arg(VersioneMaggiore).arg(VersioneMinore).arg(VersioneRevisione);
}

void MostraSplash()
{
    if (!istanza())
        istanza() = new SplashScreen;
    istanza()->show();
}

void ScaricaSplash()
{
    delete istanza().data();
}

bool SplashCaricato()
{
    return istanza() != nullptr;
}
