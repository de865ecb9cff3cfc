/*
 * Reads a province's questionnaire items and loads and saves a course's answers to them. Loading
 * and saving select the rows with the same condition and parameters, so they work on the same set.
 * Loading is one plain query; saving goes through a recordset, where each answer is looked up by
 * its item ID and added if absent.
 */
#include "RisposteCorso.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"

namespace {

const QString CondizioneRisposte = ChiaveCorso::condizione() + QStringLiteral(" AND Prov = ?");

// The values must follow the order of the placeholders in `CondizioneRisposte`: the course key's
// first, the province last.
QVariantList parametriRisposte(const ChiaveCorso& chiave, const QString& prov)
{
    return chiave.valori() << prov;
}

} // namespace

QList<VoceQuestionario> VociQuestionario(const QString& prov)
{
    Recordset& rs = DE().rs(QStringLiteral("QryMetadati"));
    // The recordset is shared and may still be open from an earlier call, perhaps for another
    // province; it is closed so that the new filter and order take effect on opening.
    if (rs.aperto())
        rs.Close();
    rs.setFilter(QStringLiteral("Prov = ?"), {prov});
    rs.setSort(QStringLiteral("Ordine, ID"));
    rs.Open();
    QList<VoceQuestionario> voci;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        voci << VoceQuestionario{rs.Value(QStringLiteral("Tipo")).toString(),
                                 rs.Value(QStringLiteral("Etichetta")).toString(), rs.Value(QStringLiteral("Numero")),
                                 rs.Value(QStringLiteral("ID")).toLongLong()};
    return voci;
}

QString DidascaliaVoce(const VoceQuestionario& voce)
{
    const QString numero = voce.numero.isNull() ? QString() : voce.numero.toString();
    return numero.isEmpty() ? QStringLiteral("    ") + voce.etichetta : numero + QStringLiteral(" - ") + voce.etichetta;
}

QHash<qint64, bool> RisposteMemorizzate(const ChiaveCorso& chiave, const QString& prov)
{
    const RisultatoQuery r = CorsiDB().Seleziona(QStringLiteral("SELECT ID, Valore FROM ValoriChk WHERE ") + CondizioneRisposte,
                                                 parametriRisposte(chiave, prov));
    QHash<qint64, bool> risposte;
    // Any value other than 0 counts as ticked; if an ID came twice, the later row would replace
    // the earlier one.
    for (const QVariantList& riga : r.righe)
        risposte.insert(riga.at(0).toLongLong(), riga.at(1).toLongLong() != 0);
    return risposte;
}

void SalvaRisposte(const ChiaveCorso& chiave, const QString& prov, const QList<Risposta>& risposte)
{
    const ComandoDE& comando = DE().comando(QStringLiteral("ValoriChk"));
    // The command holds its key columns as one text separated by commas: "A,B" becomes two names.
    Recordset rs(QString::fromLatin1(comando.sorgente), QString::fromLatin1(comando.tabellaBase),
                 QString::fromLatin1(comando.chiavi).split(u','), false);
    rs.setActiveConnection(&CorsiDB());
    // Opened before the rows are read, so the search for existing answers and the writes fall
    // within the same transaction.
    ScritturaDomanda transazione(chiave.NumDoma);
    rs.setFilter(CondizioneRisposte, parametriRisposte(chiave, prov));
    rs.Open();
    // Rows of items not in `risposte` stay as they are; nothing is deleted.
    for (const Risposta& r : risposte) {
        // Each search restarts from the first row, so the answers may come in any order.
        rs.MoveFirst();
        if (!rs.Find(QStringLiteral("ID"), QStringLiteral("="), r.id)) {
            rs.AddNew();
            rs.SetValue(QStringLiteral("NumDoma"), chiave.NumDoma);
            rs.SetValue(QStringLiteral("TLR"), chiave.TLR);
            rs.SetValue(QStringLiteral("SedeInteressata"), chiave.SedeInteressata);
            rs.SetValue(QStringLiteral("Corso"), chiave.Corso);
            rs.SetValue(QStringLiteral("Prov"), prov);
            rs.SetValue(QStringLiteral("ID"), r.id);
        }
        // An existing row changes only here; a new one has just received its key columns above.
        rs.SetValue(QStringLiteral("Valore"), qint32(r.valore ? 1 : 0));
        rs.Update();
    }
    rs.Close();
    transazione.conferma();
}
