/*
 * Decides what follows an error while a course is shown: repeat after reconnecting, repeat in
 * debug mode, offer to delete the course and end the program, or ask whether to retry.
 */
#include "AnomaliaCorso.h"

#include "AccessoConcorrente.h"
#include "ArchivioCorsi.h"
#include "DomandaStampata.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Puntatore.h"
#include "RigaComando.h"

namespace {

// With this limit, ripetizioni of 0, 1 and 2 repeat after a message; from 3 on the normal
// questions follow.
constexpr int MaxRipetizioniDebug = 3;

bool eliminareIlCorso()
{
    return MsgBox(QStringLiteral("Il corso che si sta cercando di visualizzare presenta delle anomalie.") + "\r\n"
                      + "E' possibile che il precedente tentativo di salvataggio non sia andato a buon fine." + "\r\n"
                      + "Si consiglia di eliminare il corso in questione, quindi reinserirlo al successivo avvio."
                      + "\r\n" + "Eliminare il corso?",
                  vbYesNo + vbCritical, QStringLiteral("Anomalia del corso"))
        == vbYes;
}

} // namespace

// The course comes as a function, so its key is read only when a deletion needs it.
AnomaliaCorso::AnomaliaCorso(std::function<ChiaveCorso()> corso, bool conDebug)
    : corso_(std::move(corso)), conDebug_(conDebug)
{
}

DopoErrore AnomaliaCorso::operator()(const ErroreVB& e, int ripetizioni)
{
    if (ricollegamento_.dopo(e))
        return DopoErrore::Ripeti;
    if (conDebug_ && RigaComando::Debug() && ripetizioni < MaxRipetizioniDebug) {
        MsgBox("Resume - " + e.Description());
        return DopoErrore::Ripeti;
    }
    Puntatore::Normale();
    if (eliminareIlCorso()) {
        // A printed application keeps even a course it cannot show.
        EseguiSeNonStampata([this] { EliminaCorso(corso_()); }, [] {});
        // Called after a Yes whether or not the course was deleted.
        Programma::Fine();
    }
    RiprovaOppureFine(e, QStringLiteral("AggControl"));
    // Reached only when the user chose to retry.
    return DopoErrore::Ripeti;
}
