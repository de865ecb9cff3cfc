#include "LunghezzaMassima.h"

#include <QLineEdit>
#include <QValidator>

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

} // namespace

void LimitaLunghezza(QLineEdit& casella, int massimo)
{
    casella.setValidator(new ValidatoreLunghezza(casella, massimo));
}
