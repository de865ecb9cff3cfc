#pragma once
// The program's log viewer: a log file shown read-only in a fixed-pitch font, in a
// modal window that the caller waits on until the user closes it.
#include <QDialog>
#include <memory>

namespace Ui {
class FinestraLog;
}

class FinestraLog : public QDialog {
    Q_OBJECT
public:
    FinestraLog(const QString& titolo, const QString& testo, QWidget* parent = nullptr);
    ~FinestraLog() override;

private:
    std::unique_ptr<Ui::FinestraLog> ui_;
};

// Shows the log file at `percorso` and returns once its window is closed. A log that
// cannot be read is reported in a critical box instead; nothing reaches the caller.
// With scripted dialogs (tests) the viewer is only recorded, as "VisLog" with the path.
void VisLog(const QString& percorso);
