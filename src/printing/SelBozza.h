#pragma once
// The seat choice of the draft and final prints. It is never seen: once loaded, it
// refuses an application without seats with courses, or confirms its all-seats option by
// itself and shows the print dialog StBozza; then it closes.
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
};

// What the draft-print button and the send dialog open, after setting TitoloStampa.
void MostraSelBozza();
