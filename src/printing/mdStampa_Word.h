#pragma once
// The running word processor of a print (AppWord) and the four operations with which
// every printed page fills its template: text into the page header or footer, a
// placeholder replaced by its value, a placeholder replaced by a check-box mark, page
// numbers. They work on AppWord's active document and selection, keep no state and trap
// nothing: once AppWord has quit or been released every call raises 91, which the page's
// error rule takes for a cancelled print.
#include <QString>
#include <QVariant>

class ApplicazioneTesti;

// Created when a print starts; released at its end and by the print window's cancel.
void CreaAppWord();
void RilasciaAppWord();
bool AppWordImpostata();
// Raises 91 when released.
ApplicazioneTesti& AppWord();

// The value a page puts in before each placeholder replacement.
inline QString ValoreSegnaposto;

// Views of ScriviIntestazione and NumeraPagine.
constexpr int VistaIntestazione = 9;
constexpr int VistaPiePagina = 10;

// The text (a number as its digits), or text "." suffix when the suffix is not empty,
// typed into the header (9) or footer (10) of every sheet with that alignment. Any
// other view does nothing.
void ScriviIntestazione(int vista, const QVariant& testo, int allineamento, const QVariant& suffisso);

// The first occurrence of the placeholder, searched from the selection and on from the
// top, without regard to letter case, becomes the value in that font (bold when asked;
// the border is not drawn); the selection then stands on the placeholder's next
// occurrence, or after the value. A placeholder not found changes nothing.
void SostituisciTesto(const QString& valore, const QString& segnaposto, const QString& carattere, int dimensione,
                      bool grassetto, bool bordo, bool sottolineato);

// The placeholder's first occurrence becomes a ticked (☒) or empty (☐) box; a
// placeholder not found changes nothing.
void SegnaCasella(const QString& segnaposto, bool spuntata);

// A page-number field in the header (9) or footer (10): every sheet shows the prefix and
// its number, counted from `primoNumero`. Any other view does nothing.
void NumeraPagine(int vista, qint64 primoNumero, int allineamento, const QString& prefisso);
