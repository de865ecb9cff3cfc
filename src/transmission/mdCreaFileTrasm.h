#pragma once
// The transmission file: the text in which an application travels to the region.
// One '#'-record a line, in Windows-1252 with CR LF after every line: the header (Z),
// the applicant (A), its legal seat (B), the training plan with its totals (J), one
// record per course (E, ordered by seat, plan and course code) and "#Z#,#EOF#".
// It is named "QZ41VMK_" + application number + "." + operator group and number, and
// lies in the program folder; under the command line "DEBUG" the name begins with
// "DEBUG_", so that the region does not take the file in.
//
// The file is built in memory and then written beside its name and renamed over it,
// so a reader never sees half of it. Every failure is shown to the user in a box of
// its own and leaves no file of that name behind.
#include <cstdint>

// Writes the file of the application `NumDoma`, which must be the current one
// (Stato::NumDomaCorrente: the plan's totals are the current application's), with
// Stato::EmailMittente as the sender. True: the file is complete, its name is in
// Stato::NomeFileTrasmissione and its bytes in Stato::ByteTrasmissione. False: the user
// has been told why, both are empty and no file of that name remains.
bool CreaFile(std::int32_t NumDoma);
