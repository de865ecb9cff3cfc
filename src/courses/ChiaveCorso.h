#pragma once
// The key of a course row (application, plan, seat, code). Statements on a course bind
// the key's values.
#include <QString>
#include <QVariantList>
#include <cstdint>

struct ChiaveCorso {
    std::int32_t NumDoma = 0;
    QString TLR;
    qint64 SedeInteressata = 0;
    QString Corso;

    // NumDoma, TLR, SedeInteressata, Corso: the values of the key condition below.
    QVariantList valori() const;
    // "NumDoma = ? AND TLR = ? AND SedeInteressata = ? AND Corso = ?"
    static QString condizione();
};

// The seat shown in the course form as a number (ComponenteSelezionato holds it as text).
qint64 SedeCorrente();

// The course `corso` of the current application and seat, with the plan code of the
// course rows (TLRCorrente) or with that of their iter, tools and answer rows
// (TLRSelezionato).
ChiaveCorso ChiaveCorsoCorrente(const QString& corso);
ChiaveCorso ChiaveRigheCorso(const QString& corso);
