#pragma once
// The area-plan sheet of the current application ("Sezione 2 - Brisanta"): the sheet of
// plan "0001" or "0002" with its name, territorial area, area kind and its list or
// description, accredited seats and regional priorities, the plan's course totals, and
// on its second tab the members of the application's temporary association. Choosing a
// plan whose sheet is not filled in wipes its lists and leaves an empty row; the lists
// are written at once, the sheet's own row only by Salva (also on leaving). A printed
// application opens read-only, writing nothing. Nothing of the program opens it.
//
// Modal. The sheet's rows go through SchedaTLR, ElenchiPiano, AreaPiano, SediPiano and
// MembriATS; the area and members parts of the window are SezioneAreaTLR and
// SezioneMembriATS.
#include <QDialog>
#include <memory>

namespace Ui {
class frmPianoArea;
}
class LegameGriglia;
class SezioneAreaTLR;
class SezioneMembriATS;
struct SchedaPiano;

class frmPianoArea : public QDialog {
    Q_OBJECT
public:
    explicit frmPianoArea(QWidget* parent = nullptr);
    ~frmPianoArea() override;

    // The close box and Escape leave as "Esci" does.
    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    void collegaControlli();
    void Form_Load();
    void CaricaAsse();
    void CaricaMisura();
    void CaricaAzione();
    void CaricaAmbitoTerr();
    void cmbTLR_Click();
    void PreparaScheda();
    void PulisciScheda();
    void CaricaSchedaTLR(const SchedaPiano& scheda);
    void MostraTotali();
    void cmdSez23_Click();
    void ChiudiPannelli();
    void ImpostaSolaLettura();

    bool VerificaDati();
    SchedaPiano ValoriScheda() const;
    bool cmdSalva_Click();
    void cmdElimina_Click();
    void cmdEsci_Click();

    void CaricaSediAccreditate();
    void cmdAggiungi_Click();
    void cmdCancella_Click();

    std::unique_ptr<Ui::frmPianoArea> ui;
    SezioneAreaTLR* area_;
    SezioneMembriATS* membri_;
    LegameGriglia* sedi_;
    QString OrigineSalvataggio;
};
