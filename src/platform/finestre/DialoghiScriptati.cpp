/*
 * Answers dialog calls from a first-in, first-out queue and logs them, both held in one state that
 * the free functions share. A test switches the hook on and queues answers; prendiRisposta then
 * logs each call, takes the oldest answer, runs its callback and checks its type.
 */
#include "DialoghiScriptati.h"

#include <QMetaType>

namespace DialoghiScriptati {

namespace {

struct Risposta {
    QVariant valore;
    std::function<void()> mentreAperta;
};

struct Stato {
    bool attivo = false;
    QList<Risposta> coda;
    QList<Finestra> mostrate;
};

Stato& stato()
{
    static Stato s;
    return s;
}

QMetaType tipoAtteso(const Finestra& f)
{
    return f.tipo == QLatin1String("MsgBox") ? QMetaType::fromType<int>()
                                               : QMetaType::fromType<QString>();
}

[[noreturn]] void interrompi(const Finestra& f, const QString& motivo)
{
    qFatal("DialoghiScriptati: %s \"%s\" (title \"%s\"): %s", qPrintable(f.tipo),
           qPrintable(f.testo), qPrintable(f.titolo), qPrintable(motivo));
}

} // namespace

void attiva() { stato().attivo = true; }
void disattiva() { stato().attivo = false; }
bool attivo() { return stato().attivo; }

void accoda(const QVariant& risposta) { stato().coda.append({risposta, {}}); }
void accoda(const QVariant& risposta, std::function<void()> mentreAperta)
{
    stato().coda.append({risposta, std::move(mentreAperta)});
}
int inCoda() { return int(stato().coda.size()); }

QList<Finestra> mostrate() { return stato().mostrate; }
Finestra ultima() { return stato().mostrate.isEmpty() ? Finestra{} : stato().mostrate.last(); }

// Leaves the hook on or off as it was; while on, the next call to prendiRisposta aborts unless an
// answer is queued first.
void pulisci()
{
    stato().coda.clear();
    stato().mostrate.clear();
}

void registra(const Finestra& f) { stato().mostrate.append(f); }

bool prendiRisposta(const Finestra& f, QVariant& risposta)
{
    if (!attivo())
        return false;
    registra(f);
    if (stato().coda.isEmpty())
        interrompi(f, QStringLiteral("no answer in the queue"));
    // Removed before the callback runs, so a dialog opened inside it gets the following answer,
    // not this one.
    const Risposta presa = stato().coda.takeFirst();
    if (presa.mentreAperta)
        presa.mentreAperta();
    risposta = presa.valore;
    // The types must match exactly, without conversion: a QString "6" queued for a MsgBox aborts.
    if (risposta.metaType() != tipoAtteso(f))
        interrompi(f, QStringLiteral("the queued answer is a %1, not a %2")
                          .arg(QLatin1String(risposta.typeName()),
                               QLatin1String(tipoAtteso(f).name())));
    return true;
}

} // namespace DialoghiScriptati
