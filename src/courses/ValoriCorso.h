#pragma once
// What the course form shows of a course: the texts of its boxes, combos and labels
// and the ticks of its check boxes, as the record routines read them. The form fills
// it; storing, validating and the change test work on it without widgets.
#include <QString>
#include <array>

struct ValoriCorso {
    bool IF_1 = false;
    QString Presenza;
    QString DenCorso;

    // Combo texts: "" or an entry "code  description".
    QString Asse, Misura, Azione, Dest, Scol;
    QString Area, SottoArea, Finalita, Cert;

    QString DurataOre, DurataOreFaD, NumAll;
    bool GISI = false, GINO = false, SLSI = false, SLNO = false;

    // The spending estimate: boxes and the captions of its labels.
    QString A1, Ore11, C1, Tot11;
    QString Spesa, SpesaNumAll, TotSpesa;
    QString Tot;

    std::array<bool, 5> POC{};
    QString MotivCorso, ConAzi, ProfIn;
};
