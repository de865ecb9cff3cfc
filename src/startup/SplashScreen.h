#pragma once
// The splash window: the measure's name, the call, the year and the program's version.
// Shown without waiting while the program starts; the frame's activation (or the
// installation settings, when they are needed) unloads it.
#include <QDialog>
#include <memory>

namespace Ui {
class SplashScreen;
}

class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    ~SplashScreen() override;

private:
    std::unique_ptr<Ui::SplashScreen> ui;
};

// Shows the splash and waits, a moment at most, until it is on screen.
void MostraSplash();
void ScaricaSplash();
bool SplashCaricato();
