#pragma once
// Section 2 of the current application, the firm's plan sheet: the plan's name, its
// aim (exactly one of three), two regional priorities, the company's size and number
// of employees, read from and written into the application's row of rsQryDomande
// (eight columns, nothing else), and four totals over the application's courses.
// Without widgets: the window frmAziendeInteressate shows what this module reads.
#include <QString>
#include <optional>

// What the window's controls hold, under the controls' names. DimAziendaScelta is the
// size code chosen: "G", "M", or the "P" and "Y" that only a stored row can give; ""
// for none.
struct ValoriPiano {
    QString txtDenVKR;
    QString txNumAddetti;
    QString DimAziendaScelta;
    bool optGrande = false;
    bool optMedia = false;
    bool chkFINvmk1 = false;
    bool chkFINvmk2 = false;
    bool chkFINvmk3 = false;
    bool chkPRS1 = false;
    bool chkPRS2 = false;
};

// The four totals as shown: courses, trainees, hours times trainees, public
// contribution ("##,##0.00").
struct TotaliPiano {
    QString txtTotCorsi;
    QString txtTotAllievi;
    QString txtMonteOre;
    QString txtTotSpesaCorsi;
};

enum class CampoPiano { Nessuno, txtDenVKR, txNumAddetti };

// The first rule the sheet breaks: its message (critical icon, title "Controllo
// dati") and the control that takes the focus.
struct RegolaPiano {
    QString messaggio;
    CampoPiano campo;
};

// Opens rsQryDomande on the application's row, leaves it open there and reads the
// sheet: a stored size other than "G", "M", "P", "Y" chooses none, a null or 0 number
// of employees shows "0", a null name the empty text. Raises 3021 without a row.
ValoriPiano LeggiPiano();
TotaliPiano LeggiTotaliPiano();

std::optional<RegolaPiano> PrimaRegolaPianoViolata(const ValoriPiano& v);

// Opens the row afresh, writes the eight columns into it and closes the cursor. The
// number of employees goes as the box's text, for the database to convert. Raises 0x80040E38
// when another workstation deleted the row, also when nothing changes; after any
// failure the pending change is dropped. An application printed in final form raises
// DomandaGiaStampata before anything is written.
void SalvaPiano(const ValoriPiano& v);
