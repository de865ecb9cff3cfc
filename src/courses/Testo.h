#pragma once
// The long-text window "Testo Descrittivo": one of the course's long texts with its
// title and line limit (70 characters a line), in a fixed-pitch font, editable or
// read-only (ModalitaTesto "READWRITE" or "READ"). It reads and hands back its text,
// caret, title and limit through Stato (TestoDescrittivo, PosizioneCursoreTesto,
// TitoloTesto, MaxRigheTesto); Conferma writes the text back, Annulla or Esci leave
// everything as it was.
#include <QDialog>
#include <memory>

namespace Ui {
class Testo;
}

class Testo : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 6000;
    static constexpr int CaratteriPerRiga = 70;

    explicit Testo(QWidget* parent = nullptr);
    ~Testo() override;

private:
    void Form_Load();
    void cmdConfTesto_Click();

    std::unique_ptr<Ui::Testo> ui;
};
