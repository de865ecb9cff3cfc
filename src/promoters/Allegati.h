#pragma once
// The checklist of the documents attached to the current application: the flags
// Allega_1 to Allega_10 (attachments A to J) of its row, read and written through
// rsQryDomande, nothing else.
#include <array>

constexpr int NumeroAllegati = 10;
using FlagAllegati = std::array<bool, NumeroAllegati>;

// The flags of rsQryDomande's row (ApriRigaDomanda); a column that is not true (null
// included) is false. Raises 3021 when the application has no row.
FlagAllegati LeggiAllegati();
// Writes the ten flags into the row; only the columns that change are sent, so a
// checklist stored again unchanged leaves the row as it is. Raises 0x80040E38 when the
// row is gone, DomandaGiaStampata (nothing written) when the application is printed in
// final form.
void ScriviAllegati(const FlagAllegati& flag);