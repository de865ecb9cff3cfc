#include "NavigazioneCorsi.h"

#include "Recordset.h"

StatoNavigazione PosizioneCorso(Recordset& rs)
{
    rs.MovePrevious();
    if (rs.Bof()) {
        rs.MoveFirst();
        return StatoNavigazione::PrimoCorso;
    }
    rs.Move(2);
    if (rs.Eof()) {
        rs.MoveLast();
        return StatoNavigazione::UltimoCorso;
    }
    rs.MovePrevious();
    return StatoNavigazione::CorsoIntermedio;
}
