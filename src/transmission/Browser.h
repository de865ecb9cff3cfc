#pragma once
// The help-desk window: on "Accedi" it zips a copy of the database (with its key) into
// the program folder, holding the database exclusively while it copies, then opens the
// help desk's web form with the request's parameters (RichiestaAssistenza) in the
// browser embedded under its top band, saying "Collegamento effettuato" once the
// form's page has arrived. The program reads nothing back from the page.
// The window is shown without blocking the rest of the program; the web engine starts
// when the window is made (MotoreWeb). The window is a library of its own, "assistenza",
// which the program loads when the window is first asked for.
#include <QDialog>
#include <memory>

class QUrl;
class QWebEngineLoadingInfo;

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
    void WebBrowser1_LoadingChanged(const QWebEngineLoadingInfo& caricamento);
    // Sends the embedded browser to the address; false after the box when the engine
    // cannot start.
    bool naviga(const QUrl& indirizzo);
    void mostraStato(const QString& testo);

    std::unique_ptr<Ui::Browser> ui;
    QString SistemaOperativo_;
    QString VersioneBrowser_;
};

// The title of the boxes of a browser that cannot start or be loaded.
inline const QString TitoloErroreBrowser = QStringLiteral("Errore durante l'invio della posta");

// Shows the one help-desk window, making it when there is none. Unmangled, so that the
// program finds it in the library it loads (CaricaAssistenza).
extern "C" void MostraBrowser();
