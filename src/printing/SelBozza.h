#pragma once
// The seat choice of the draft and final prints. It is never seen: once loaded, it
// refuses an application without seats with courses, or confirms its all-seats option by
// itself and shows the print dialog StBozza; then it closes. A final print whose seats
// could not be read, the database being held by another workstation, ends here.
#include <QDialog>
#include <memory>

namespace Ui {
class SelBozza;
}

class SelBozza : public QDialog {
    Q_OBJECT
public:
    explicit SelBozza(QWidget* parent = nullptr);
    ~SelBozza() override;

    void Form_Activate();
    void cmdConfe_Click();

private:
    void Form_Load();
    void CaricaSedi();

    std::unique_ptr<Ui::SelBozza> ui;
    bool abbandonata_ = false; // the final print given up while the seats were read
};

// What the draft-print button and the send dialog open, after setting TitoloStampa.
void MostraSelBozza();
