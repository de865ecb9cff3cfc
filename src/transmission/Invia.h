#pragma once
// The send notice: tells the user what sending the current application involves (final
// print, optional saved copy, upload) and, on confirmation, opens the send dialog
// Trasmis; it closes when the send dialog does.
#include <QDialog>
#include <memory>

namespace Ui {
class Invia;
}

class Invia : public QDialog {
    Q_OBJECT
public:
    explicit Invia(QWidget* parent = nullptr);
    ~Invia() override;

private:
    void cmdConf_Click();

    std::unique_ptr<Ui::Invia> ui;
};

// What the main menu's send button opens, once the application has courses and has
// passed the pre-print check.
void MostraInvia();
