/*
 * Moves a recordset cursor and learns where it stands from the BOF and EOF flags alone, without
 * row numbers or a count. The functions share the caller's cursor, so each one that probes past an
 * end also brings it back onto a row. ChiaveRiga reads the current row, and the two searches rely
 * on it, so they call it only with the cursor on a row.
 */
#include "NavigazioneCorsi.h"

#include "Recordset.h"

StatoNavigazione PosizioneCorso(Recordset& rs)
{
    rs.MovePrevious();
    if (rs.Bof()) {
        rs.MoveFirst();
        return StatoNavigazione::PrimoCorso;
    }
    // The cursor is one row before its start, so two forward tests the row after it. On row 2 of 3
    // it goes to 1, 3 and back to 2; on row 3 it goes to 2, then past the end, and MoveLast
    // returns it to 3.
    rs.Move(2);
    if (rs.Eof()) {
        rs.MoveLast();
        return StatoNavigazione::UltimoCorso;
    }
    rs.MovePrevious();
    return StatoNavigazione::CorsoIntermedio;
}

namespace {

// Two rows back (verso -1) or forward (1): past the first or last row, that row itself;
// otherwise one row back again, so the net move is one row.
StatoNavigazione passoDoppio(Recordset& rs, int verso)
{
    const bool indietro = verso < 0;
    // Going back from row 3 of 5, the double step reaches row 1, still a row, and one step forward
    // gives row 2, CorsoIntermedio. From row 2 it passes the start, so MoveFirst lands on row 1 as
    // PrimoCorso.
    rs.Move(2 * verso);
    if (indietro ? rs.Bof() : rs.Eof()) {
        indietro ? rs.MoveFirst() : rs.MoveLast();
        return indietro ? StatoNavigazione::PrimoCorso : StatoNavigazione::UltimoCorso;
    }
    rs.Move(-verso);
    return StatoNavigazione::CorsoIntermedio;
}

} // namespace

StatoNavigazione SpostaCursore(Recordset& rs, ModoSpostamento modo)
{
    switch (modo) {
    case ModoSpostamento::Primo:
        rs.MoveFirst();
        return StatoNavigazione::PrimoCorso;
    case ModoSpostamento::Precedente:
        return passoDoppio(rs, -1);
    case ModoSpostamento::Successivo:
        return passoDoppio(rs, 1);
    case ModoSpostamento::Ultimo:
        break;
    }
    rs.MoveLast();
    return StatoNavigazione::UltimoCorso;
}

ChiaveCorso ChiaveRiga(const Recordset& rs)
{
    return {std::int32_t(rs.Value(QStringLiteral("NumDoma")).toLongLong()), rs.Value(QStringLiteral("TLR")).toString(),
            rs.Value(QStringLiteral("SedeInteressata")).toLongLong(), rs.Value(QStringLiteral("Corso")).toString()};
}

bool TrovaCorso(Recordset& rs, const ChiaveCorso& corso)
{
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const ChiaveCorso riga = ChiaveRiga(rs);
        if (riga.NumDoma == corso.NumDoma && riga.SedeInteressata == corso.SedeInteressata && riga.Corso == corso.Corso)
            return true;
    }
    return false;
}

std::optional<ChiaveCorso> CorsoVicino(Recordset& rs, const ChiaveCorso& corso)
{
    rs.MoveNext();
    if (rs.Eof()) {
        // The cursor is past the end here; finding the course again puts it back on its row, so
        // that one step back gives the neighbour, or BOF when there is no other row.
        TrovaCorso(rs, corso);
        rs.MovePrevious();
        if (rs.Bof())
            return std::nullopt;
    }
    return ChiaveRiga(rs);
}
