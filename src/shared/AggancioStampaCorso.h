#pragma once
// The course form's draft print of the course on display ("Stampa Bozza del Corso"). The
// course editor calls StampaBozzaCorsoForm with its own routines; the printing, which the
// course editor does not link, puts the print in place when the program starts.
#include <QString>
#include <functional>

struct CorsoDaStampare {
    std::function<bool()> VerifCorso;  // validates the course shown; false once it said why
    // Stores it, leaving rsQryCorsi on its row; false when nothing was stored (the form
    // then shows what the store left, and nothing is to be printed).
    std::function<bool()> AggQuery;
    // Shows the current row of rsQryCorsi in the form, the questionnaire's boxes as they
    // are; at the list's end (the course is gone) the seat's courses from the first.
    std::function<void()> AggControl;
    std::function<QString()> Corso;    // the code on display (lblCorso), read when it is wanted
    QString Ordine;                    // the order the form gives the course list at load
};

void RegistraStampaBozzaCorso(std::function<void(const CorsoDaStampare&)> stampa);

// What cmdStampa_Click runs. Without a registered print it says the function is not
// available, and nothing is validated or stored.
void StampaBozzaCorsoForm(const CorsoDaStampare& corso);
