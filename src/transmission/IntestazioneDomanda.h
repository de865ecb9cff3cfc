#pragma once
// The header of the send windows: the selected application's operator (group, number
// and name), its number and its province's initials.
class QLabel;

void MostraDomandaSelezionata(QLabel& gruppo, QLabel& operatore, QLabel& denominazione, QLabel& proposta,
                              QLabel& provincia);
