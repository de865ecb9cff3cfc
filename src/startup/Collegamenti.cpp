/*
 * Builds one clickable label for each entry of a fixed table and opens its web address on request.
 * Each address is read from the INI when the label is created and kept in its click handler, which
 * calls ApriCollegamento. There the address is checked, the user is asked, and the browser is
 * started; the ErroreVB failures of these steps end in one message box.
 */
#include "Collegamenti.h"

#include "ErroreVB.h"
#include "EvidenziaLabel.h"
#include "IndirizzoWeb.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QGridLayout>
#include <QLabel>
#include <QUrl>

namespace {

const QString SezioneCollegamenti = QStringLiteral("Collegamenti");
constexpr int CollegamentiPerRiga = 2;

struct Collegamento {
    const char* etichetta;
    const char* ente;     // the caption's beginning
    // Joined directly after "del", so the leading blank matters: " Ministero del lavoro" gives
    // "del Ministero del lavoro", while "la Regione" without one gives "della Regione".
    const char* titolo;   // completes "Collegamento alla pagina principale del"
    const char* chiave;   // the address's key in [Collegamenti]
};

const Collegamento Collegamenti[] = {
    {"lblKalvor", "Kalvor Valdessa", " Kalvor Valdessa", "Kalvor"},
    {"lblRegione", "Regione Valdessa", "la Regione Valdessa (formazione professionale)", "Regione"},
    {"lblFSE", "Fondo sociale europeo", " Fondo sociale europeo", "FSE"},
    {"lblMinistero", "Ministero del lavoro", " Ministero del lavoro", "Ministero"},
};

QString leggiIndirizzo(const char* chiave)
{
    // The section is state kept by the shared FileINI object, so it is set before each read,
    // whatever section was used last.
    FileINI().setSezione(SezioneCollegamenti);
    return FileINI().Leggi(QLatin1String(chiave), QString()).trimmed();
}

// The address as a web page's: anything else (no address, another scheme, a file or a
// program) is refused before anything is opened.
QUrl indirizzoWeb(const QString& indirizzo)
{
    if (indirizzo.isEmpty())
        throw ErroreVB(ErrArgomentoNonValido, QStringLiteral("Indirizzo del collegamento non impostato"));
    // StrictMode makes a malformed address invalid, where the default mode would try to mend it.
    const QUrl url(indirizzo, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty())
        throw ErroreVB(ErrArgomentoNonValido, "Indirizzo del collegamento non valido: " + indirizzo);
    return url;
}

void apri(const QUrl& url)
{
    Puntatore::Clessidra();
    const bool aperto = ApriIndirizzoWeb(url);
    // The pointer is restored before the throw, so it is normal by the time the failure is shown.
    Puntatore::Normale();
    if (!aperto)
        throw ErroreVB(ErrArgomentoNonValido, "Impossibile aprire l'indirizzo " + url.toString());
}

QLabel* creaEtichetta(QWidget& menu, const Collegamento& c)
{
    const QString indirizzo = leggiIndirizzo(c.chiave);
    // The menu is the parent and so owns the label.
    auto* etichetta = new QLabel(QString::fromUtf8(c.ente) + QStringLiteral(" - ") + indirizzo, &menu);
    etichetta->setObjectName(QLatin1String(c.etichetta));
    etichetta->setCursor(Qt::PointingHandCursor);
    AspettoNormale(*etichetta);
    // Both texts are captured by value, because the click comes long after this function has
    // returned.
    AlClic(*etichetta, [titolo = QString::fromUtf8(c.titolo), indirizzo] { ApriCollegamento(titolo, indirizzo); });
    return etichetta;
}

} // namespace

void MostraCollegamenti(QWidget& menu, QGridLayout& griglia)
{
    int posizione = 0;
    for (const Collegamento& c : Collegamenti) {
        // Fills the grid row by row: position 3 goes to row 3 / 2 = 1, column 3 % 2 = 1.
        griglia.addWidget(creaEtichetta(menu, c), posizione / CollegamentiPerRiga, posizione % CollegamentiPerRiga);
        ++posizione;
    }
}

void ApriCollegamento(const QString& titolo, const QString& indirizzo)
{
    try {
        // Checked before the question, so the user is never asked about an address that would then
        // be refused.
        const QUrl url = indirizzoWeb(indirizzo);
        if (MsgBox("Collegamento alla pagina principale del" + titolo + ".\nProcedere?", vbYesNo + vbInformation,
                   "Collegamento a " + indirizzo)
            == vbYes)
            apri(url);
    } catch (const ErroreVB& e) {
        // Covers an ErroreVB raised while the hourglass is still on, before apri could restore the
        // pointer.
        Puntatore::Normale();
        MsgBox(TestoErrore(e), vbCritical, QStringLiteral("Errore di collegamento"));
    }
}
