#pragma once
// The main menu's four web links to the home pages of the bodies behind the call. Their
// addresses are settings of the installation, in the INI section [Collegamenti]:
//   Kalvor     the maker's home page                      (label lblKalvor)
//   Regione    the region's vocational-training pages     (label lblRegione)
//   FSE        the European Social Fund's site            (label lblFSE)
//   Ministero  the Ministry of Labour's site              (label lblMinistero)
// No address is built into the program; only http and https addresses are opened.
class QGridLayout;
class QString;
class QWidget;

// Puts the four link labels into `griglia`, each captioned with its body's name, " - "
// and the address read from the INI; a click offers to open the address.
void MostraCollegamenti(QWidget& menu, QGridLayout& griglia);

// Asks "Collegamento alla pagina principale del" + titolo + "." and "Procedere?" and, on
// Yes, opens the address with the system's default browser. An address that is missing,
// is not http or https, or that the system cannot open is reported as an error under
// "Errore di collegamento" (a missing or unusable one before the question).
void ApriCollegamento(const QString& titolo, const QString& indirizzo);
