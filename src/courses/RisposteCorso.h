#pragma once
// The province questionnaire of the course form: its items (QryMetadati) and each
// course's answers (ValoriChk, one row per item: ticked or not).
#include "ChiaveCorso.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

struct VoceQuestionario {
    QString tipo;       // "T" title, "L" numbered line, "C" check box; anything else is skipped
    QString etichetta;
    QVariant numero;    // the number shown before a line's text; may be empty or null
    qint64 id = 0;
};

// The items of the province, in the order "Ordine, ID", read through rsQryMetadati,
// which stays open with its filter.
QList<VoceQuestionario> VociQuestionario(const QString& prov);

// What a line or check-box item shows: its number, " - " and its text, or four blanks
// and its text when it has no number.
QString DidascaliaVoce(const VoceQuestionario& voce);

struct Risposta {
    qint64 id = 0;
    bool valore = false;
};

// The stored answers of a course by item, read by the course's key alone: every move
// reads them, and the whole table would grow with every course. An item without a row
// has no entry.
QHash<qint64, bool> RisposteMemorizzate(const ChiaveCorso& chiave, const QString& prov);

// Stores the answers of a course, one row per item (found or added), all of them in
// one transaction, through a recordset of its own: the data environment's is read-only.
// An application printed in final form raises DomandaGiaStampata, with nothing written.
void SalvaRisposte(const ChiaveCorso& chiave, const QString& prov, const QList<Risposta>& risposte);
