#pragma once
// Section 2 of the current application ("SEZIONE 2 - Scheda V.K.R."): the firm's plan
// sheet with the totals of the application's courses. "Salva" checks the sheet and
// stores it; "Esci" and the close box leave without storing. A printed application
// is never written to: it opens with every frame and "Salva" disabled, so only "Esci"
// remains. The rows go through PianoFormativo.
//
// Modal: the main menu opens it with exec(), unless ChiudiSubito() says that the
// loading failed (its message already shown).
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmAziendeInteressate;
}
struct ValoriPiano;

class frmAziendeInteressate : public QDialog {
    Q_OBJECT
public:
    explicit frmAziendeInteressate(QWidget* parent = nullptr);
    ~frmAziendeInteressate() override;

    bool ChiudiSubito() const { return ChiudiSubito_; }

private:
    void Form_Load();
    void PrimaAttivazione();
    void AbilitaToolbar(bool modificabile);
    // The warning of a printed application, then the sheet and "Salva" disabled.
    void ModalitaSolaLettura();
    // Another workstation printed the application after the window read it: nothing
    // was stored, and the sheet shows the stored row read-only, as it opens on a
    // printed application.
    void StampataAltrove();
    void CaricaDati();
    void ScegliDimensione(const QString& codice);
    ValoriPiano ValoriControlli() const;
    bool ControllaDati();
    bool SalvaDati();
    void Salva_Click();

    std::unique_ptr<Ui::frmAziendeInteressate> ui;
    QString DimAziendaScelta;
    bool ChiudiSubito_ = false;
};
