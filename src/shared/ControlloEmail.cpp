#include "ControlloEmail.h"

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

QString VerificaEmail(const QString& indirizzo)
{
    if (indirizzo.contains(u','))
        return QStringLiteral("L'indirizzo e-mail non può contenere virgole.");
    if (indirizzo.contains(u' '))
        return QStringLiteral("L'indirizzo e-mail non può contenere spazi all'inizio, alla fine "
                              "o internamente.");
    if (indirizzo.contains(u'/'))
        return QStringLiteral("L'indirizzo e-mail non può contenere il carattere '/'.");
    if (indirizzo.contains(QLatin1String("..")))
        return QStringLiteral("L'indirizzo e-mail non può contenere punti consecutivi.");
    const qsizetype chiocciola = indirizzo.indexOf(u'@');
    if (chiocciola < 0)
        return QStringLiteral("L'indirizzo e-mail deve contenere il carattere '@'.");
    const qsizetype punto = indirizzo.indexOf(u'.', chiocciola + 1);
    if (punto < 0 || punto == chiocciola + 1)
        return QStringLiteral("L'indirizzo di e-mail deve contenere almeno 1 '.' dopo il "
                              "carattere '@', e non nella forma '@.'");
    if (punto == indirizzo.size() - 1)
        return QStringLiteral("Dopo l'ultimo '.' deve essere specificato il provider "
                              "(es. 'it', 'com', ecc.)");
    if (chiocciola == 0 || indirizzo.startsWith(u'.'))
        return QStringLiteral("L'indirizzo e-mail deve iniziare con il proprio user-name "
                              "(es. 'mario.rossi', 'mrossi', ecc.)");
    if (indirizzo.indexOf(u'@', chiocciola + 1) >= 0)
        return QStringLiteral("L'indirizzo e-mail non può contenere più di 1 carattere '@'.");
    return {};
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
    if (!ControllaEmail(casella->text(), titolo)) {
        casella->setFocus();
        return;
    }
    Stato::EmailValida = true;
}
