#pragma once
// Section 1.4 of the current application ("Sede Legale"): the contact data of the
// operator's legal seat and, through the seat picker, of its other seats. The seat's
// registry data are shown only; its six contact boxes are checked and stored by
// "Salva" and by the exit's Yes, and stored unchecked before every move and before the
// picker. A printed application opens read-only, with the moves and the picker still
// at hand to look at the seats, and nothing it shows is ever stored. The rows go
// through SediOperatore.
//
// Modal: section 1.1 opens it with exec(), unless ChiudiSubito() says that the
// operator has no legal seat or the loading failed (its message already shown).
#include "SediOperatore.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class Componen;
}
enum class EsitoSalvataggio;
class QLineEdit;

class Componen : public QDialog {
    Q_OBJECT
public:
    explicit Componen(QWidget* parent = nullptr);
    ~Componen() override;

    bool ChiudiSubito() const { return ChiudiSubito_; }

    // Sets the navigation for the seat `ExtCod` among all of the operator's seats and
    // shows the cursor's current seat.
    void ControllaPuls(const QString& ExtCod);

    // Escape and the window's close button leave as "Esci" does.
    void reject() override;

private:
    void collegaControlli();
    void installaFiltri();

    void Form_Load();
    void Carica();
    void CaricaTipiSede();
    void CaricaDati();
    void SvuotaSede();
    void ModalitaSolaLettura();
    ValoriSede ValoriControlli() const;
    ContattiSede Contatti() const;

    void PulsantiPrimoComponente();
    void PulsantiUltimoComponente();
    void DisabilitaNavigazione();
    void AbilitaNavigazione();
    void StatoNavigazione(bool indietro, bool avanti, bool vai);
    void AbilitaSalva();
    void DisabilitaSalva();
    void AbilitaContatti(bool abilitati);

    bool ControllaDati();
    bool ControllaEmail(QLineEdit* casella);
    bool Salva();
    bool SalvaDati();
    bool Memorizza();
    EsitoSalvataggio EseguiSalva(const ValoriSede& valori);
    void RicaricaDopoRifiuto();
    // Another workstation printed the application after the window read it: nothing
    // was written, and the window shows the seats read again, read-only as it opens on
    // a printed application.
    void StampataAltrove();
    bool DatiModificati();
    void Chiudi();

    void Naviga(const QString& direzione);
    void cmdVai_Click();
    void cmdSalva_Click();
    void cmdEsci_Click();

    void txtComDes_Change(const QString& testo);
    void RegolaEstero(const QString& testo);

    std::unique_ptr<Ui::Componen> ui;
    SediOperatore sedi_;
    bool ChiudiSubito_ = false;
    bool chiusa_ = false;
    bool ControlloRichiesto = false;
    // The seat shown was loaded whole: only then is it stored.
    bool sedeCaricata_ = false;
};
