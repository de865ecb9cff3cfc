/*
 * Tests an address against a fixed chain of rules and reports the first one broken. RegolaEmail
 * holds the chain and gives message and position; VerificaEmail reduces that to the message, and
 * MessaggioRegolaEmail puts the empty-address rule in front. ControllaEmail shows the message, and
 * ControllaEmailCampo does so for a box, recording the outcome in Stato::EmailValida.
 */
#include "ControlloEmail.h"

#include "FuocoControlli.h"
#include "MsgBox.h"
#include "Stato.h"

#include <QLineEdit>

namespace {

QString titoloEmail()
{
    return QStringLiteral("Indirizzo e-mail");
}

} // namespace

QString MessaggioRegolaEmail(const QString& indirizzo)
{
    if (indirizzo.isEmpty())
        return QStringLiteral("E' indispensabile indicare un indirizzo e-mail.");
    return VerificaEmail(indirizzo);
}

std::optional<RegolaEmailViolata> RegolaEmail(const QString& indirizzo)
{
    // The default of -1 marks a rule broken by something the address lacks, so there is no
    // character to select.
    const auto rifiuta = [](const QString& messaggio, qsizetype carattere = -1) {
        return std::optional<RegolaEmailViolata>(RegolaEmailViolata{messaggio, carattere});
    };
    if (indirizzo.contains(u','))
        return rifiuta(QStringLiteral("L'indirizzo e-mail non può contenere virgole."), indirizzo.indexOf(u','));
    if (indirizzo.contains(u' '))
        return rifiuta(QStringLiteral("L'indirizzo e-mail non può contenere spazi all'inizio, alla fine "
                                      "o internamente."),
                       indirizzo.indexOf(u' '));
    if (indirizzo.contains(u'/'))
        return rifiuta(QStringLiteral("L'indirizzo e-mail non può contenere il carattere '/'."),
                       indirizzo.indexOf(u'/'));
    if (indirizzo.contains(QLatin1String("..")))
        return rifiuta(QStringLiteral("L'indirizzo e-mail non può contenere punti consecutivi."),
                       indirizzo.indexOf(QLatin1String("..")) + 1);
    const qsizetype chiocciola = indirizzo.indexOf(u'@');
    if (chiocciola < 0)
        return rifiuta(QStringLiteral("L'indirizzo e-mail deve contenere il carattere '@'."));
    // The search starts after the "@", so dots in the user name don't count: "a.b@c" gives -1,
    // while "a@.it" gives 2, the place right after the "@"; both are refused.
    const qsizetype punto = indirizzo.indexOf(u'.', chiocciola + 1);
    if (punto < 0 || punto == chiocciola + 1)
        return rifiuta(QStringLiteral("L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il "
                                      "carattere '@', e non nella forma '@.'"),
                       punto);
    if (punto == indirizzo.size() - 1)
        return rifiuta(QStringLiteral("Dopo l'ultimo '.' deve essere specificato il provider "
                                      "(es. 'it', 'com', ecc.)"));
    if (chiocciola == 0 || indirizzo.startsWith(u'.'))
        return rifiuta(QStringLiteral("L'indirizzo e-mail deve iniziare con il proprio user-name "
                                      "(es. 'mario.rossi', 'mrossi', ecc.)"),
                       0);
    if (indirizzo.indexOf(u'@', chiocciola + 1) >= 0)
        return rifiuta(QStringLiteral("L'indirizzo e-mail non può contenere più di 1 carattere '@'."),
                       indirizzo.indexOf(u'@', chiocciola + 1));
    return std::nullopt;
}

QString VerificaEmail(const QString& indirizzo)
{
    const std::optional<RegolaEmailViolata> violata = RegolaEmail(indirizzo);
    return violata ? violata->messaggio : QString();
}

bool ControllaEmail(const QString& indirizzo, QString& titolo)
{
    if (titolo.isEmpty())
        titolo = titoloEmail();
    const QString messaggio = MessaggioRegolaEmail(indirizzo);
    if (messaggio.isEmpty())
        return true;
    MsgBox(messaggio, vbInformation, titolo);
    return false;
}

void ControllaEmailCampo(QLineEdit* casella)
{
    Stato::EmailValida = false;
    QString titolo = titoloEmail();
    const QString indirizzo = casella->text();
    if (!ControllaEmail(indirizzo, titolo)) {
        // Asked again because ControllaEmail returns only true or false. An empty box breaks the
        // "@" rule here, so it gives -1.
        const std::optional<RegolaEmailViolata> violata = RegolaEmail(indirizzo);
        FuocoPerCorreggere(*casella, violata ? violata->carattere : -1);
        return;
    }
    Stato::EmailValida = true;
}
