#pragma once
// The change test of the course form: whether what the form shows still equals the
// stored row, compared column by column in a fixed order.
#include "ValoriCorso.h"

class Recordset;

// True when every value equals its column of the recordset's current row. Texts
// compare exactly. A null column counts as unchanged, except the numeric codes
// (null is 0 there) and the distance-learning hours (changed). A box that holds no
// number where the column needs one counts as changed.
bool ValoriInvariati(const ValoriCorso& v, const Recordset& riga);
