#pragma once
// "Verifica dati immessi": the review of a confirmed operator download. It lists the
// operators of oper.tx1 in the program folder, one line each in a fixed-pitch font, and
// asks for the user's e-mail address. CONFERMA stores a valid address as the per-user
// setting "E-Mail" and accepts; ANNULLA (Escape, the close button) deletes the member
// files the download wrote, and only those, and rejects.
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class frmConferma;
}

class frmConferma : public QDialog {
    Q_OBJECT
public:
    // `scaricati`: the names, in the program folder, of the files the download wrote.
    explicit frmConferma(const QStringList& scaricati, QWidget* parent = nullptr);
    ~frmConferma() override;

    // The review line of one line of oper.tx1: group letter, operator number padded with
    // blanks to six characters, three blanks, tax code, three blanks and the name, cut to
    // 42 characters and followed by "..." when longer. Field k is the text between the
    // (2k+1)-th and the (2k+2)-th "#" of the line; a missing one is empty.
    static QString RigaVerifica(const QString& rigaOperatore);

    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CaricaOperatoriScaricati();
    void cmdConferma_Click();

    std::unique_ptr<Ui::frmConferma> ui;
    QStringList scaricati_;
};
