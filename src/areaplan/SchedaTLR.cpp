/*
 * Reads, saves and resets the plan sheets of the current application. Single-row work goes through
 * the shared SchedeTLR cursor, which apriScheda reopens on the wanted plan, while counts,
 * deletions and the empty row go straight to the database as statements. A row with COD_AREA 0
 * stands for a sheet not filled in, and both PreparaScheda and EliminaScheda bring a plan back to
 * that state. A caller whose SalvaScheda fails must follow with AnnullaSalvataggioScheda, which
 * works on the same cursor.
 */
#include "SchedaTLR.h"

#include "DataEnvironment.h"
#include "General.h"
#include "Stato.h"
#include "Validatori.h"

namespace {

Recordset& rsSchedeTLR()
{
    return DE().rs(QStringLiteral("SchedeTLR"));
}

// rsSchedeTLR opened afresh on the plan's row.
Recordset& apriScheda(const QString& piano)
{
    // The cursor may still be open from an earlier call, on another plan, so it is closed before
    // the filter changes.
    Recordset& rs = rsSchedeTLR();
    if (rs.aperto())
        rs.Close();
    rs.setFilter(QStringLiteral("NumDoma = ? AND TLR = ?"), {Stato::NumDomaCorrente, piano});
    rs.Open();
    return rs;
}

// Must run inside the caller's transaction: these are four separate statements, and a failure
// halfway would otherwise leave a sheet without part of its lists.
void eliminaElenchiERiga(const QString& piano)
{
    // The plan's own row goes last, after its lists. A table name cannot be a bound parameter, so
    // it is put into the text from this fixed set.
    for (const char* tabella : {"SchedeTLR_Comuni", "SchedeTLR_SediAccreditate", "SchedeTLR_ATECO", "SchedeTLR"})
        CorsiDB().Execute(QStringLiteral("DELETE FROM %1 WHERE NumDoma = ? AND TLR = ?").arg(QLatin1String(tabella)),
                          {Stato::NumDomaCorrente, piano});
}

void scriviRigaVuota(const QString& piano)
{
    // With COD_AREA 0 the row counts for EsisteScheda but not for PianoCompilato or
    // ContaPianiCompilati.
    CorsiDB().Execute(QStringLiteral("INSERT INTO SchedeTLR (NumDoma, TLR, DenTLR, COD_AREA, Professionale_Descr, "
                                     "AmbitoTerr) VALUES (?, ?, '', 0, '', '')"),
                      {Stato::NumDomaCorrente, piano});
}

// The cursor must stand on a row; the caller tests Eof first.
SchedaPiano leggiScheda(const Recordset& rs)
{
    SchedaPiano s;
    s.DenTLR = NonNull_Str(rs.Value(QStringLiteral("DenTLR")));
    s.COD_AREA = rs.Value(QStringLiteral("COD_AREA")).toInt();
    s.Professionale_Descr = NonNull_Str(rs.Value(QStringLiteral("Professionale_Descr")));
    s.AmbitoTerr = NonNull_Str(rs.Value(QStringLiteral("AmbitoTerr")));
    s.chkPOC = rs.Value(QStringLiteral("chkPOC")).toInt() != 0;
    s.chkPOC2 = rs.Value(QStringLiteral("chkPOC2")).toInt() != 0;
    return s;
}

} // namespace

qint64 ContaPianiCompilati()
{
    return CorsiDB()
        .Scalare(QStringLiteral("SELECT COUNT(*) AS numRec FROM SchedeTLR WHERE NumDoma = ? AND COD_AREA <> 0"),
                 {Stato::NumDomaCorrente})
        .toLongLong();
}

bool PianoCompilato(const QString& piano)
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT COUNT(*) AS numRec FROM SchedeTLR WHERE COD_AREA > 0 AND NumDoma = ? "
                                       "AND TLR = ?"),
                        {Stato::NumDomaCorrente, piano})
               .toLongLong()
        > 0;
}

std::optional<SchedaPiano> PreparaScheda(const QString& piano, bool soloLettura)
{
    Recordset& rs = apriScheda(piano);
    // The sheet is returned with the cursor still open; the next apriScheda closes it.
    if (!rs.Eof() && rs.Value(QStringLiteral("COD_AREA")).toInt() != AreaNessuna)
        return leggiScheda(rs);
    // Closed before the row it stands on is deleted and written again.
    rs.Close();
    if (!soloLettura) {
        Transazione t(CorsiDB());
        eliminaElenchiERiga(piano);
        scriviRigaVuota(piano);
        t.conferma();
    }
    return std::nullopt;
}

void SalvaScheda(const QString& piano, const SchedaPiano& scheda)
{
    Recordset& rs = apriScheda(piano);
    if (rs.Eof())
        rs.AddNew();
    rs.SetValue(QStringLiteral("NumDoma"), Stato::NumDomaCorrente);
    rs.SetValue(QStringLiteral("TLR"), piano);
    rs.SetValue(QStringLiteral("DenTLR"), scheda.DenTLR);
    // A sheet with no kind leaves the stored COD_AREA as it is, so saving does not turn a
    // filled-in sheet into an empty one.
    if (scheda.COD_AREA != AreaNessuna)
        rs.SetValue(QStringLiteral("COD_AREA"), scheda.COD_AREA);
    if (scheda.COD_AREA == AreaProfessionale)
        rs.SetValue(QStringLiteral("Professionale_Descr"), scheda.Professionale_Descr);
    rs.SetValue(QStringLiteral("AmbitoTerr"), scheda.AmbitoTerr);
    rs.SetValue(QStringLiteral("CodAsse"), scheda.CodAsse);
    rs.SetValue(QStringLiteral("CodMisura"), scheda.CodMisura);
    rs.SetValue(QStringLiteral("CodAzione"), scheda.CodAzione);
    rs.SetValue(QStringLiteral("chkPOC"), ValoreCheck(scheda.chkPOC));
    rs.SetValue(QStringLiteral("chkPOC2"), ValoreCheck(scheda.chkPOC2));
    rs.Update();
    rs.Close();
}

void AnnullaSalvataggioScheda()
{
    // Both tests are needed because the save may have failed at any step, even before the cursor
    // was open or an edit begun.
    Recordset& rs = rsSchedeTLR();
    if (rs.editMode() != EditMode::Nessuna)
        rs.CancelUpdate();
    if (rs.aperto())
        rs.Close();
}

bool EsisteScheda(const QString& piano)
{
    return CorsiDB()
               .Scalare(QStringLiteral("SELECT COUNT(*) FROM SchedeTLR WHERE NumDoma = ? AND TLR = ?"),
                        {Stato::NumDomaCorrente, piano})
               .toLongLong()
        > 0;
}

// Replaces the row whatever its kind, where PreparaScheda spares a filled-in one. Afterwards
// EsisteScheda is still true and PianoCompilato false.
void EliminaScheda(const QString& piano)
{
    Transazione t(CorsiDB());
    eliminaElenchiERiga(piano);
    scriviRigaVuota(piano);
    t.conferma();
}

double MassimoSpesaCorsi(const QString& provincia)
{
    return CorsiDB()
        .Scalare(QStringLiteral("SELECT MaxSpesaCorsi FROM ParamTLR WHERE SIGPROV = ?"), {provincia})
        .toDouble();
}
