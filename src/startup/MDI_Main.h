#pragma once
// The program's frame. It holds nothing of its own: when it becomes the active window
// it takes the splash away and brings up the main menu, which is a window of its own.
#include <QMainWindow>
#include <memory>

namespace Ui {
class MDI_Main;
}

class MDI_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit MDI_Main(QWidget* parent = nullptr);
    ~MDI_Main() override;

    // The activation step: unloads the splash, loads the main menu when it is not
    // loaded yet and shows it. Runs at every activation; running it again is harmless.
    void MDIForm_Activate();

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::MDI_Main> ui;
    bool attivato_ = false;
    bool inAttivazione_ = false;
};

// The one frame, made on first use.
MDI_Main& FormMDI_Main();
bool MDI_MainCaricato();
void ScaricaMDI_Main();
