#pragma once
// The list of the promoting and supporting subjects to download: subjects entered one
// at a time (group and number) or as a range of numbers of one group, kept in one sorted
// list, one line each (VoceOperatore), 5000 lines at most. "Conferma" turns the list into
// the request (ParametriScarico: at most 100 single and 50 range elements), sets
// Stato::SceltaAggiornamento to "aziende" and hides the window; "Annulla" sets it to
// "annulla". No title bar: only these two buttons close it.
//
// The program keeps one such list loaded from a confirmation until it is cancelled or a
// download has used it (ElencoScaricoAziende), so that a retry and the next subjects
// update show it as it was left.
#include "RichiestaServer.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

namespace Ui {
class FrmScaricoAziende;
}
class QLineEdit;

class FrmScaricoAziende : public QDialog {
    Q_OBJECT
public:
    explicit FrmScaricoAziende(QWidget* parent = nullptr);
    ~FrmScaricoAziende() override;

    // The lines of the list, in order.
    QStringList Voci() const;
    // The request of the last confirmation, and its body as posted.
    const CampiModulo& Parametri() const { return parametri_; }
    QByteArray DatiRichiesta() const;

    // Escape does not close it.
    void reject() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CmdIns_Click();
    void CmdCanc_Click();
    void cmdOk_Click();
    void cmdEsci_Click();
    void LstElenco_Click();
    void TxtGrup_Change();

    void InserisciSingolo();
    void InserisciRange();
    // The number of a box as the list keeps it; none, after the numeric box's message,
    // for one with a decimal comma.
    std::optional<QString> numeroDi(const QLineEdit* casella) const;
    // Adds the lines the list does not hold yet.
    void aggiungi(const QStringList& righe);
    bool oltreIlLimite(qint64 nuove) const;
    void aggiornaBarra();

    std::unique_ptr<Ui::FrmScaricoAziende> ui;
    CampiModulo parametri_;
};

// The program's list, loaded on first use with the main menu as its parent.
FrmScaricoAziende& ElencoScaricoAziende();
// Unloads it: the next use starts from an empty list.
void ScaricaElencoScaricoAziende();
// Shows it modally; "Annulla" unloads it.
void MostraElencoScaricoAziende();
