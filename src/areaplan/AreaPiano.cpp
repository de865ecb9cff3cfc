/*
 * Finds out which kinds of area data a plan holds and deletes the kinds it is told to.
 * DatiPresenti gives the flags that CancellaDatiArea takes, so a caller can clear some of them
 * before passing them on. Both work on the application in Stato::NumDomaCorrente, which must be
 * set beforehand.
 */
#include "AreaPiano.h"

#include "DataEnvironment.h"
#include "Stato.h"

namespace {

// The order follows the placeholders: NumDoma first, then TLR.
QVariantList domandaEPiano(const QString& piano)
{
    return {Stato::NumDomaCorrente, piano};
}

bool haRighe(const QString& sql, const QString& piano)
{
    return CorsiDB().Scalare(sql, domandaEPiano(piano)).toLongLong() > 0;
}

} // namespace

DatiArea DatiPresenti(const QString& piano)
{
    DatiArea d;
    d.territoriale = haRighe(QStringLiteral("SELECT COUNT(*) FROM QryComuniTLR WHERE NumDoma = ? AND TLR = ?"), piano);
    d.settoriale = haRighe(QStringLiteral("SELECT COUNT(*) FROM QryAttEcoTLR WHERE NumDoma = ? AND TLR = ?"), piano);
    // The plan's row exists whatever its kind, so the row alone proves nothing: a null description
    // is read as '' and one of blanks is trimmed to it, and neither counts.
    d.professionale = haRighe(QStringLiteral("SELECT COUNT(*) FROM SchedeTLR WHERE NumDoma = ? AND TLR = ? "
                                             "AND TRIM(IFNULL(Professionale_Descr, '')) <> ''"),
                              piano);
    return d;
}

void CancellaDatiArea(const QString& piano, const DatiArea& dati)
{
    // The statements take effect together at conferma, so it must stay after the last of them.
    Transazione t(CorsiDB());
    if (dati.territoriale)
        CorsiDB().Execute(QStringLiteral("DELETE FROM SchedeTLR_Comuni WHERE NumDoma = ? AND TLR = ?"),
                          domandaEPiano(piano));
    if (dati.settoriale)
        CorsiDB().Execute(QStringLiteral("DELETE FROM SchedeTLR_ATECO WHERE NumDoma = ? AND TLR = ?"),
                          domandaEPiano(piano));
    // The description lives in the plan's own row, which has to survive: the text is emptied and
    // the row kept.
    if (dati.professionale)
        CorsiDB().Execute(
            QStringLiteral("UPDATE SchedeTLR SET Professionale_Descr = '' WHERE NumDoma = ? AND TLR = ?"),
            domandaEPiano(piano));
    t.conferma();
}

QString AmbitoTerritoriale(const QString& provincia)
{
    return CorsiDB()
        .Scalare(QStringLiteral("SELECT Descrizione FROM AreeTerritoriali WHERE CodAreaTerr = ?"), {provincia})
        .toString();
}
