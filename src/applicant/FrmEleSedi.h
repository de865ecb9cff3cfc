#pragma once
// The seat picker of section 1.4 ("Elenco Sedi Interessate"): the seats of the
// application's operator in the application's province (ElencoSedi), with the seat
// that section 1.4 shows selected when it is listed. "Conferma", or a double click,
// hands the selected line's seat code back in Stato::SedeScelta ("" with no line
// selected) with SedeSceltaOK true; "Annulla" and the close box leave both as section
// 1.4 set them.
#include <QDialog>
#include <memory>

namespace Ui {
class FrmEleSedi;
}

class FrmEleSedi : public QDialog {
    Q_OBJECT
public:
    explicit FrmEleSedi(QWidget* parent = nullptr);
    ~FrmEleSedi() override;

private:
    void Form_Load();
    void cmdSele2_Click();

    std::unique_ptr<Ui::FrmEleSedi> ui;
};
