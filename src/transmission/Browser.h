#pragma once
// The help-desk window: on "Accedi" it zips a copy of the database (with its key) into
// the program folder, holding the database exclusively while it copies, then opens the
// help desk's web form in the system's browser with the request's parameters
// (RichiestaAssistenza). The form needs nothing back from the program, so no page is
// embedded here. The window is shown without blocking the rest of the program.
#include <QDialog>
#include <memory>

namespace Ui {
class Browser;
}

class Browser : public QDialog {
    Q_OBJECT
public:
    explicit Browser(QWidget* parent = nullptr);
    ~Browser() override;

private:
    void Command2_Click();
    void Command1_Click();
    // The zip; false after its message.
    bool comprimiBaseDati();
    // CorsiDB in the installation's mode again; false after its message.
    bool riapriBaseDati();
    void ApriModulo();
    void mostraStato(const QString& testo);

    std::unique_ptr<Ui::Browser> ui;
    QString SistemaOperativo_;
    QString VersioneBrowser_;
};

// Shows the one help-desk window, making it when there is none.
void MostraBrowser();
