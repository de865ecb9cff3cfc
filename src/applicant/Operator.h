#pragma once
// Section 1.1 of the current application ("Sezione 1.1 - Soggetto Proponente"): the
// proposing subject's codes, name, type and correspondence seat, its legal
// representative with the birthplace picked or checked against the tables, its bank
// details, chamber of commerce and economic activity. Controls that are never shown
// carry the previous-application block and the temporary-association flag, so that a
// save writes them back unchanged. A printed application opens read-only.
//
// Modal: the main menu opens it with exec(), unless ChiudiSubito() says that the
// loading found no row or failed (its message already shown). The window's rows go
// through SoggettoProponente.
#include "SoggettoProponente.h"
#include "VerificaSezione11.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class Operator;
}
class QLineEdit;
enum class EsitoSalvataggio;

class Operator : public QDialog {
    Q_OBJECT
public:
    explicit Operator(QWidget* parent = nullptr);
    ~Operator() override;

    // The loading found no application row, or failed: the window is not to be shown.
    bool ChiudiSubito() const { return ChiudiSubito_; }

    // Escape and the window's close button leave as "Esci" does.
    void reject() override;

private:
    void collegaControlli();
    void installaFiltri();

    void Form_Load();
    void Carica();
    void CaricaCombo();
    void CaricaDati();
    void AbilitaSalva();
    void DisabilitaSalva();
    void AbilitaCampi(bool abilitati);
    // The warning of a printed application, then the save and every data control
    // disabled.
    void ModalitaSolaLettura();
    // Another workstation printed the application after the window read it: nothing
    // was written, and the window shows the stored row read-only, as it opens on a
    // printed application.
    void StampataAltrove();
    ValoriSezione11 ValoriControlli() const;

    bool Salva();
    bool ControllaDati();
    bool SalvaDati();
    EsitoSalvataggio EseguiSalva(const std::function<void()>& scrivi, const ValoriSezione11& valori);
    void RicaricaDopoRifiuto();
    void Chiudi();

    void cmdSalva_Click();
    void cmdEsci_Click();
    void cmdAiuto_Click();
    void cmdSedeLeg_Click();
    void cmdComuNasc_Click();
    void cmdStatoEstero_Click();
    void txtcomleg_GotFocus();
    void txtcomleg_Change(const QString& testo);
    void txtcomleg_LostFocus();
    void ChkATS_Click(bool spuntata);

    void ProvinciaEstera();
    void ProvinciaDigitabile(bool digitabile);
    QWidget* Controllo(CampoSezione11 campo) const;

    std::unique_ptr<Ui::Operator> ui;
    SoggettoProponente dati_;
    bool ChiudiSubito_ = false;
    bool chiusa_ = false;
    QString ComuneAllIngresso;
    bool RicontrollaComune = false;
};
