#include "Validatori.h"

#include "ErroreVB.h"
#include "FuocoControlli.h"
#include "MsgBox.h"
#include "NumeriItaliani.h"
#include "Puntatore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace {

QString testoDel(QWidget* controllo)
{
    if (auto* c = qobject_cast<QLineEdit*>(controllo))
        return c->text();
    if (auto* c = qobject_cast<QComboBox*>(controllo))
        return c->currentText();
    if (auto* c = qobject_cast<QPlainTextEdit*>(controllo))
        return c->toPlainText();
    if (auto* c = qobject_cast<QTextEdit*>(controllo))
        return c->toPlainText();
    throw ErroreStandard(ErrArgomentoNonValido);
}

// Reads the box's number with its grouping points wherever they stand, as the old
// program's conversion did: "1.2345" (a digit typed after "1.234") is 12345.
std::optional<double> numeroDella(const QString& testo)
{
    return NumeriIt::Leggi(QString(testo).remove(u'.'));
}

// A new text only when it differs, so that the box's change handler does not run again.
void impostaTesto(QLineEdit* casella, const QString& testo)
{
    if (casella->text() != testo)
        casella->setText(testo);
}

// The places the caret moves for a value: one per grouping separator of a whole number
// of that size, four for any other value.
int spostamentoCursore(double valore)
{
    struct Fascia {
        double minimo;
        double massimo;
        int posti;
    };
    constexpr Fascia fasce[] = {{0, 999, 0},
                                {1000, 999999, 1},
                                {1000000, 999999999, 2},
                                {1000000000, 999999999999, 3}};
    for (const Fascia& f : fasce) {
        if (valore >= f.minimo && valore <= f.massimo)
            return f.posti;
    }
    return 4;
}

bool eNumero(const QVariant& valore)
{
    switch (valore.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

bool ControllaCampoObbligatorio(QWidget* controllo, const QString& messaggio)
{
    if (!testoDel(controllo).isEmpty())
        return true;
    Puntatore::Normale();
    MsgBox(messaggio, vbCritical, QStringLiteral("Verifica dati"));
    if (controllo->isEnabled() && controllo->isVisible())
        FuocoPerCorreggere(*controllo);
    return false;
}

void FormattaNumero(QLineEdit* casella, const QString& formato)
{
    const int cursore = casella->cursorPosition();
    if (const std::optional<double> letto = numeroDella(casella->text()))
        impostaTesto(casella, NumeriIt::Formatta(*letto, formato));
    const std::optional<double> valore = numeroDella(casella->text());
    if (!valore)
        impostaTesto(casella, QString());
    const int nuovo = cursore + spostamentoCursore(valore.value_or(0));
    if (nuovo > 32767)
        throw ErroreStandard(ErrOverflow);
    casella->setCursorPosition(std::min(nuovo, int(casella->text().size())));
}

QVariant ValoreCheck(bool valore)
{
    return QVariant(qint32(valore ? 1 : 0));
}

bool ValoreBool(const QVariant& valore)
{
    return !valore.isNull() && eNumero(valore) && valore.toDouble() == 1.0;
}
