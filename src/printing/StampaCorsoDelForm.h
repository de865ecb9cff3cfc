#pragma once
// The course form's draft print of one course: the course is validated and stored
// (unless the application was printed in final form, when nothing is written), printed
// alone into its own PDF, then found again in the course list, reopened in the form's
// order, and shown again; "Stampa Bozza del Corso effettuata." only when the PDF is there.
// A store that stored nothing ends it: nothing is printed, the form stays as the store
// left it.
#include "AggancioStampaCorso.h"

void StampaBozzaDelCorso(const CorsoDaStampare& corso);
