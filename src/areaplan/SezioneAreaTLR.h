#pragma once
// The area part of the area-plan sheet (frmPianoArea): the three area kinds with their
// panels, the municipalities of a territorial plan, the sectors of a sectoral plan with
// their full-text box, and the description of a professional one. Choosing another kind
// after data was entered asks, and on Yes deletes the data of the old kind at once. The
// lists show the plan on screen (Stato::TLRCorrente) and are written at once; the kind
// and the description reach the sheet's row only through its save.
#include <QObject>
#include <QString>

namespace Ui {
class frmPianoArea;
}
class QAbstractButton;
class QDialog;
class QWidget;

class SezioneAreaTLR : public QObject {
    Q_OBJECT
public:
    SezioneAreaTLR(Ui::frmPianoArea& ui, QDialog& finestra);

    // No kind chosen (without its steps), every panel dark, the lists' frames and the
    // full text hidden, the description emptied and hidden.
    void Pulisci();
    // The stored kind chosen, with its steps: 1 territorial, 2 sectoral, 3 professional
    // with its description; any other value chooses none.
    void MostraArea(int codArea, const QString& descrizione);
    // The kind chosen, as COD_AREA stores it (0 for none), and the description.
    int AreaScelta() const;
    QString Descrizione() const;

    void CaricaComuniTLR();
    void CaricaSettoriTLR();
    // The lists' frames hidden and their buttons' captions reset.
    void ChiudiElenchi();

    // The first of the sheet's area rules that the screen breaks: its message, and in
    // `fuoco` the control to take the focus (or none); "" when every rule holds.
    QString RegolaViolata(QWidget*& fuoco) const;

    void SolaLettura();

private:
    void collegaControlli();
    bool CambiaArea(QChar tipo);
    void optTerritoriale_Click();
    void optSettoriale_Click();
    void optProfessionale_Click();
    void ImpostaArea(QChar tipo);
    void cmdAggCom_Click();
    void cmdEliminaCom_Click();
    void cmdAggSett_Click();
    void cmdCancSett_Click();
    void lstSettoriale_DblClick();
    void MostraONascondi(QWidget& elenco, QAbstractButton& pulsante);

    Ui::frmPianoArea& ui;
    QDialog& finestra_;
};
