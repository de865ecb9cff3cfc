/*
 * Answers downloads from two registry files: both are read into lists of non-blank lines, a
 * caller's function picks the records, and the picked ones are joined into one text with a section
 * per file. The file names serve both to find the files and to title the sections.
 */
#include "RegistroRegionale.h"

#include "TestoWin1252.h"

#include <QCoreApplication>
#include <QDir>

namespace {

std::optional<QStringList> leggiRegistro(const QString& cartella, const QString& nome)
{
    bool letto = false;
    QStringList righe = LeggiRigheFile(QDir(cartella).filePath(nome), &letto);
    if (!letto)
        return std::nullopt;
    righe.removeIf([](const QString& riga) { return riga.trimmed().isEmpty(); });
    return righe;
}

// An empty list still gives a section, the name line followed directly by the EOF line.
QString membro(const QString& nome, const QStringList& righe)
{
    QString testo = nome + QStringLiteral("\r\n");
    for (const QString& riga : righe)
        testo += riga + QStringLiteral("\r\n");
    return testo + QStringLiteral("EOF\r\n");
}

RispostaServizio registroNonDisponibile()
{
    return RispostaServizio::Html(QStringLiteral("<html><head><title>ERRORE</title></head><body><h1>ERRORE: "
                                                 "anagrafica regionale non disponibile</h1></body></html>"),
                                  500);
}

} // namespace

QString CartellaRegistroPredefinita()
{
    const QString dati = qEnvironmentVariable("QZ_DATA_DIR");
    if (!dati.isEmpty())
        return QDir(dati).filePath(QStringLiteral("registro"));
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../data/registro"));
}

// Splitting "#a##b#" gives "", "a", "", "b", "", so field 0 is part 1 and field 1 is part 3. A
// field needs its closing "#": in "#a##b" field 1 comes back empty, as does one past the end.
QString CampoRecord(const QString& riga, int k)
{
    const QStringList parti = riga.split(u'#');
    const int indice = 2 * k + 1;
    return indice + 1 < parti.size() ? parti.at(indice).trimmed() : QString();
}

RispostaServizio PacchettoDelRegistro(const QString& cartella, const QString& fileSoggetti, const QString& fileSedi,
                                      const std::function<RecordScelti(const QStringList& soggetti,
                                                                       const QStringList& sedi)>& scegli)
{
    const std::optional<QStringList> soggetti = leggiRegistro(cartella, fileSoggetti);
    const std::optional<QStringList> sedi = leggiRegistro(cartella, fileSedi);
    if (!soggetti || !sedi)
        return registroNonDisponibile();
    // Only RichiestaRifiutata becomes an answer here; any other exception from the chooser goes on
    // to the caller.
    try {
        const RecordScelti scelti = scegli(*soggetti, *sedi);
        return RispostaServizio::Testo(membro(fileSoggetti, scelti.soggetti) + membro(fileSedi, scelti.sedi));
    } catch (const RichiestaRifiutata& rifiuto) {
        return RispostaServizio::Testo(QStringLiteral("ERRORE: ") + rifiuto.motivo);
    }
}
