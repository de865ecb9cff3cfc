#pragma once
// The stored mark of an application printed in final form (Domande.DomandaStampata),
// which alone lets the send dialog save and send it, and which closes the application
// to every write: once set it is never cleared. The mark is read where it is written:
// a window that read the application before another workstation printed it still
// holds the old state, so every write of an application's rows checks the stored mark
// inside its own transaction.
#include "Connessione.h"

#include <cstdint>
#include <exception>
#include <functional>

// The stored mark of the current application (Stato::NumDomaCorrente); false when it
// has no row. Throws ErroreVB when the database fails.
bool TrasDoma();

// Sets the stored mark of the current application; false when it has no row to mark.
// Throws ErroreVB when the database fails.
bool SegnaDomandaStampata();

// The write transaction in which a final print marks the current application. Opening it
// takes the database for writing (another workstation's write then waits, up to the
// busy timeout), so that what the print reads inside it is what it marks; the print
// opens it only once its pages are made, and reads them again inside it only when the
// database changed since. `segna` sets the stored mark in it (a mark already set is
// left as it is), commits, and sets Stato::DomandaStampataCorrente; called again, it
// does nothing. Unless marked, it is rolled back.
class TransazioneStampaDefinitiva {
public:
    TransazioneStampaDefinitiva();
    void segna();

private:
    Transazione transazione_;
    bool segnata_ = false;
};

// What a write of an application's rows raises when the application is printed in
// final form. It is no database error: no error box traps it, and nothing is retried.
class DomandaGiaStampata : public std::exception {
public:
    const char* what() const noexcept override;
};

// The transaction of a write of the application `numDoma`'s rows. Opening it reads the
// stored mark inside it; when the application is printed it raises DomandaGiaStampata,
// the transaction rolled back before anything was written, and, when it is the current
// application, Stato::DomandaStampataCorrente is set. Otherwise as Transazione: rolled
// back unless confirmed, a savepoint inside a transaction already open.
class ScritturaDomanda {
public:
    explicit ScritturaDomanda(std::int32_t numDoma);
    void conferma() { transazione_.conferma(); }

private:
    Transazione transazione_;
};

// Runs a window's command that writes the application's rows; true when it ran
// through. When one of its writes met the application printed, `allaStampa` (the
// window's own message for a printed application, and its read-only mode) runs, and
// the answer is false.
bool EseguiSeNonStampata(const std::function<void()>& comando, const std::function<void()>& allaStampa);
