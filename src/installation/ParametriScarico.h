#pragma once
// The request of the promoting and supporting subjects download, built from the lines of
// the download list (VoceOperatore, sorted): every subject that does not belong to a run
// of consecutive numbers of its group is a single element, the pair g=<group>&c=<number>;
// every run of two or more is a range element, grda=<group>&da=<first>&a=<last>. All the
// singles come first, in list order, then all the ranges.
#include "RichiestaServer.h"

#include <QString>
#include <QStringList>
#include <optional>

constexpr int MassimoRighe = 5000;  // lines of the list
constexpr int MassimoSingoli = 100; // single elements of a request
constexpr int MassimoRange = 50;    // range elements of a request

struct ParametriScarico {
    enum class Esito { Creati, TroppiRange, TroppiSingoli, ElencoVuoto };
    Esito esito = Esito::ElencoVuoto;
    CampiModulo campi; // only with Creati
};

// The request of the list; the limits are tested once the whole list is read, the
// ranges first.
ParametriScarico CreaParametriScarico(const QStringList& righe);

// A typed subject number as the list keeps it, so that a subject has one line: without
// its outer blanks and leading zeros ("007" is "7", "00" is "0"); "" for an empty text;
// none for a text that is not a whole number (one with a decimal comma).
std::optional<QString> NumeroSoggetto(const QString& digitato);
