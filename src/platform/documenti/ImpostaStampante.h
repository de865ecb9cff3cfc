#pragma once
// The system's printer set-up dialog (the common dialog with flag 64: set-up rather than
// print). The program prints only into PDF files, so nothing reads what the user picks.
// Under the scripted dialogs of the tests it is only recorded, as "ImpostaStampante".
class QWidget;

void MostraImpostaStampante(QWidget* genitore);
