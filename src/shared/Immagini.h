#pragma once
// The picture holder: the program's own pictures (form background, button pictures
// with their disabled variant, confirm and cancel pictures, the menu's mouse cursor)
// and the screen's mouse pointer. The pictures are drawn on first use and kept for
// the whole run.
#include <QCursor>
#include <QIcon>
#include <QPixmap>

class QWidget;

namespace Immagini {

// Background of the program's forms: a small tile that repeats.
const QPixmap& imgSfondoForm();
// Gives the widget the background picture (and paints it behind its children).
void ApplicaSfondo(QWidget& finestra);

// Pictures of the main menu's buttons.
const QPixmap& imgSelDoma();
const QPixmap& imgOperator();
const QPixmap& imgComponen();
const QPixmap& ImgSedeLeg();
const QPixmap& imgCorsi();
const QPixmap& imgAllega();
const QPixmap& imgStBozza();
const QPixmap& imgMail();
const QPixmap& imgAggiorna();
const QPixmap& imgAggiornaD();   // the update picture, greyed: the button is disabled
const QPixmap& imgBackup();
const QPixmap& imgOpzioni();
const QPixmap& imgMailHelp();
const QPixmap& imgHelp();
const QPixmap& imgProvaStampa();
const QPixmap& imgExit();

// The maker's small mark, for the main menu's status bar.
const QPixmap& imgMarchio();

// Confirm and cancel pictures of the dialogs.
const QPixmap& imgConferma();
const QPixmap& imgAnnulla();

// Pictures of the editing windows' buttons (save, new, duplicate, delete, print, the
// moves to the first, previous, next and last row, go), each with its grey variant
// for the disabled button (the name ending in "D").
const QPixmap& imgSalva();
const QPixmap& imgSalvaD();
const QPixmap& imgNuovo();
const QPixmap& imgNuovoD();
const QPixmap& imgDuplica();
const QPixmap& imgDuplicaD();
const QPixmap& imgCance();
const QPixmap& imgCanceD();
const QPixmap& imgStampa();
const QPixmap& imgStampaD();
const QPixmap& imgPrimo();
const QPixmap& imgPrimoD();
const QPixmap& imgDietro();
const QPixmap& imgDietroD();
const QPixmap& imgAvanti();
const QPixmap& imgAvantiD();
const QPixmap& imgUltimo();
const QPixmap& imgUltimoD();
const QPixmap& imgVai();
const QPixmap& imgVaiD();
// The send dialog's send button: a letter that leaves.
const QPixmap& imgSend();
const QPixmap& imgSendD();

// A button's icon: the picture, and the grey one for its disabled mode, so that
// enabling or disabling the button shows the right one.
QIcon IconaPulsante(const QPixmap& attiva, const QPixmap& disattivata);

// The cursor the main menu gives its buttons and caption labels.
const QCursor& ImgMouse();

} // namespace Immagini
