#pragma once
// The zip backup and restore window (the work itself: ArchivioBaseDati). While it is
// open the database connection is closed, its lock kept so that no other workstation
// takes the database meanwhile, and the main menu (the parent) is out of reach;
// closing the window opens the connection again and binds every data command to it,
// and after a restore tells its opener that the database was replaced.
#include "BloccoBaseDati.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmBackup;
}

class QLineEdit;
enum class ModoFile;

class frmBackup : public QDialog {
    Q_OBJECT
public:
    // Loads the window: disables the parent's controls and closes the connection. A
    // failing step asks to retry it; giving up closes the window once it is shown.
    // Meant to be shown modeless (show()); it deletes itself when closed.
    explicit frmBackup(QWidget* parent = nullptr);
    ~frmBackup() override;

    // Every way of closing the window ends here: the connection is reopened and the
    // commands re-bound (the program ends if the user gives up on a failed reopening),
    // then the main menu is enabled again.
    void done(int risultato) override;

signals:
    // Emitted once the window has closed, when a restore replaced the database: the
    // current application is to be settled again on the restored one.
    void baseDatiRecuperata();

private:
    void CollegaGestori();
    void Carica();
    bool EseguiPassoDiCaricamento(const std::function<void()>& passo);
    void MostraUltimoArchivio();
    void DisabilitaMenu();
    void RiabilitaMenu();
    void RiapriBaseDati();

    void SSTab1_Click(int scheda);
    void Sfoglia(ModoFile modo, QLineEdit* casella);
    void cmdConfermaBak_Click();
    void cmdConfermaZip_Click();

    std::unique_ptr<Ui::frmBackup> ui;
    // The file dialog's initial folder and proposed file, kept between its uses.
    QString cartellaIniziale_;
    QString fileProposto_;
    QList<QPointer<QWidget>> menuDisabilitato_;
    std::optional<BloccoBaseDati> blocco_;
    bool chiusa_ = false;
    bool recuperata_ = false;
};
