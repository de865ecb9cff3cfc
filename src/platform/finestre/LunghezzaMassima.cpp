#include "LunghezzaMassima.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>

#include <algorithm>

namespace {

// The box's own text changes (setText) clear its undo history before they are
// validated; an edit of the user's is on it.
class ValidatoreLunghezza : public QValidator {
public:
    ValidatoreLunghezza(QLineEdit& casella, int massimo) : QValidator(&casella), casella_(casella), massimo_(massimo) {}

    State validate(QString& testo, int&) const override
    {
        return casella_.isUndoAvailable() && testo.size() > massimo_ ? Invalid : Acceptable;
    }

private:
    QLineEdit& casella_;
    int massimo_;
};

// Cuts the end of what an edit inserted, once the edit is in the document.
class LimiteTesto : public QObject {
public:
    LimiteTesto(QPlainTextEdit& casella, int massimo)
        : QObject(&casella), casella_(casella), massimo_(massimo), lunghezza_(lunghezza())
    {
        connect(casella.document(), &QTextDocument::contentsChange, this, &LimiteTesto::cambiato);
    }

private:
    qsizetype lunghezza() const { return casella_.toPlainText().size(); }

    void cambiato(int posizione, int rimossi, int aggiunti)
    {
        const qsizetype tetto = std::max<qsizetype>(massimo_, lunghezza_);
        const qsizetype eccesso = lunghezza() - tetto;
        if (aggiunti > rimossi && eccesso > 0) {
            QTextCursor cursore(casella_.document());
            cursore.setPosition(posizione + aggiunti - int(std::min<qsizetype>(eccesso, aggiunti)));
            cursore.setPosition(posizione + aggiunti, QTextCursor::KeepAnchor);
            cursore.removeSelectedText();  // raises this handler again, with nothing added
        }
        lunghezza_ = lunghezza();
    }

    QPlainTextEdit& casella_;
    int massimo_;
    qsizetype lunghezza_;
};

} // namespace

void LimitaLunghezza(QLineEdit& casella, int massimo)
{
    casella.setValidator(new ValidatoreLunghezza(casella, massimo));
}

void LimitaLunghezza(QPlainTextEdit& casella, int massimo)
{
    new LimiteTesto(casella, massimo);
}
