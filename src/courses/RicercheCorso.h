#pragma once
// The look-up lists of the course form and the cascade between them: asse, misura and
// azione of the application's province (each choice refills the lists below it), the
// target groups and schooling levels of the chosen action, the one-measure rule of a
// new course, area and sub-area, certification, qualification and the hidden sector,
// compartment and aim lists. Each fill traps its errors under its own name.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace Ui {
class Corsi;
}
class GestoreEventi;
class QComboBox;

class RicercheCorso : public QObject {
public:
    // `inInserimento`: whether a new course is being entered (the one-measure rule);
    // `caricamentoInCorso`: whether the form is loading a course into the lists.
    RicercheCorso(Ui::Corsi& ui, GestoreEventi& eventi, std::function<bool()> inInserimento,
                  std::function<bool()> caricamentoInCorso, QObject* parent);

    // Every fill, in the order of the form's loading.
    void RiempiTutte();

    void IniQualifica();
    void IniAsse();
    void IniMisura();
    void IniAzione();
    void IniDesta();
    void IniScol();
    void IniSetto();
    void IniComp();
    void IniCert();
    void IniCmbArea();
    void IniCmbSottoArea();
    void IniCmbFinalita();

private:
    // Fills the list with what `voci` reads, under EseguiConRiprovaOFine.
    void riempi(QComboBox& lista, const QString& titolo, const std::function<QStringList()>& voci,
                bool ricollega = false);
    // The handler runs on a change of the chosen entry, not on a fill.
    void suScelta(QComboBox& lista, void (RicercheCorso::*gestore)());
    // After a refill, the empty entry of the list below a changed choice.
    void scegliVuota(QComboBox& lista);

    void cmbQualifica_Click();
    void cmbAsse_Click();
    void cmbMisura_Click();
    void cmbAzione_Click();
    void cmbSetto_Click();
    // A new course must share the application's asse, misura and azione.
    void RegolaUnaMisura();

    Ui::Corsi& ui;
    GestoreEventi& eventi_;
    std::function<bool()> inInserimento_;
    std::function<bool()> caricamentoInCorso_;
};
