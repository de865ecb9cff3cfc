#pragma once
// "Selezione Operatori": the user lists, by group letter and number, the operators whose
// registry records are to be downloaded; CONFERMA posts the list to the operator-registry
// service ([CONNESSIONE] AGGIORNADB, with the server credential), splits the answer, a
// download bundle, into its member files in the program folder (oper.tx1, compo.tx1,
// sediocc.tx1, sediutil.tx1, the decoding-table files and their flag file; any other name
// is not written) and opens the review window frmConferma.
//
// Modal: `frmInstOper f(parent); f.exec();`. It closes either through the review's
// CONFERMA, leaving the downloaded files in the program folder, or by ANNULLA, which sets
// Stato::SceltaAggiornamento to "annulla" and downloads nothing: pressed while the answer
// is awaited, it ends the request at once. Only operators of group "D" may be sent; the
// user may type at most 150 entries, while a caller may fill the list with more (the
// registry update lists every operator it holds).
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class frmInstOper;
}
class Inet;
class RichiestaServer;

// The help topic (F1) of the operator choice and its review: 15000 while the first-run
// installation runs (Stato::InstallazioneInCorso when the window is made), else 18000.
int ContestoAiutoSceltaOperatori();

class frmInstOper : public QDialog {
    Q_OBJECT
public:
    // The entries a user may type into the list.
    static constexpr int MassimoVoci = 150;

    explicit frmInstOper(QWidget* parent = nullptr);
    ~frmInstOper() override;

    // True when the list holds an entry equal to `ExtElemento` (whole lines, exactly).
    bool TrovaDoppi(const QString& ExtElemento) const;
    // The list, sorted, as it would be sent.
    QStringList Voci() const;
    void SvuotaElenco();
    // Adds the entry (VoceOperatore) unless it is listed already, beyond the limit of the
    // typed entries.
    void AggiungiVoce(const QString& voce);
    // The instruction above the boxes (Label1).
    void ImpostaIstruzione(const QString& testo);

    // Escape and the window's close button act as ANNULLA, also while the answer is
    // awaited.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CmdIns_Click();
    void CmdCanc_Click();
    void LstElenco_Click();
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void Inet_StateChanged(int stato);

    bool ElencoInviabile() const;
    void AccogliRisposta();
    void RifiutaRisposta();

    std::unique_ptr<Ui::frmInstOper> ui;
    Inet* inet_;
    RichiestaServer* richiesta_;
};
