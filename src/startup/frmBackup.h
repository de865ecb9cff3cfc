#pragma once
// The zip backup and restore window. While it is open the database connection is
// closed and the main menu (the parent) is out of reach; closing the window opens the
// connection again and binds every data command to it.
//
// A backup zips a consistent copy of the database file, under the file's own name;
// the key file stays out of the archive, so an archive restores only on an
// installation with the same key. A restore takes from the archive only the file
// named as the database, checks that it opens with the installation's key, keeps a
// copy of the current database in "BackupDB" and puts the new one in place in one
// rename; it refuses while another workstation is connected.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <memory>

namespace Ui {
class frmBackup;
}

class QLineEdit;
enum class ModoFile;

class frmBackup : public QDialog {
    Q_OBJECT
public:
    // Loads the window: closes the connection and disables the parent's controls.
    // Meant to be shown modeless (show()); it deletes itself when closed.
    explicit frmBackup(QWidget* parent = nullptr);
    ~frmBackup() override;

    // Every way of closing the window ends here: the connection is reopened and the
    // commands re-bound (the program ends if the user gives up on a failed reopening),
    // then the main menu is enabled again.
    void done(int risultato) override;

private:
    void CollegaGestori();
    void Carica();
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
    bool chiusa_ = false;
};
