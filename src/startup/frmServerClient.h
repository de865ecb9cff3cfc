#pragma once
// The workstation's role: "SERVER" (installs and updates the database) or "CLIENT"
// (works on a SERVER's database). The choice is written to [Installazione] Versione;
// a CLIENT also takes the program folder's own database and operator files out of use.
#include <QDialog>
#include <memory>

namespace Ui {
class frmServerClient;
}

class frmServerClient : public QDialog {
    Q_OBJECT
public:
    explicit frmServerClient(QWidget* parent = nullptr);
    ~frmServerClient() override;

private:
    void cmdOK_Click();

    std::unique_ptr<Ui::frmServerClient> ui;
};

// Renames the program folder's database and operator files to ".cli", each on its own:
// a file that is missing, or whose new name is taken, is left as it is.
void RinominaFileClient();
