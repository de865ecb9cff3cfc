// The decoding-table loader on any file: it must never crash, it either loads the file
// or fails with a run-time error, and a failure leaves the table as it was. The first
// byte picks the table, the second the load mode; the rest is the file.
#include "Connessione.h"
#include "DataEnvironment.h"
#include "ErroreVB.h"
#include "TabelleDecodifica.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void verifica(bool condizione)
{
    if (!condizione)
        std::abort();
}

struct Cartella {
    QTemporaryDir dir;
    QString percorso = dir.path() + u'/';
    Cartella()
    {
        try {
            CreaBaseDati(percorso + QStringLiteral("QZ41VMK.db"), SchemaBaseDati());
            CorsiDB().Open(percorso + QStringLiteral("QZ41VMK.db"), ModoApertura::CondivisioneEsclusiva);
        } catch (const ErroreVB&) {
            std::abort();
        }
    }
    // Closed before the data environment goes, as the program's end closes it.
    ~Cartella() { CorsiDB().Close(); }
};

// Every row of the table, as text, in storage order.
QString contenuto(const QString& tabella)
{
    QString testo;
    for (const QVariantList& riga : CorsiDB().Seleziona("SELECT * FROM " + QuotaNome(tabella) + " ORDER BY rowid").righe)
        for (const QVariant& valore : riga)
            testo += (valore.isNull() ? QStringLiteral("<null>") : valore.toString()) + u'|';
    return testo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    static Cartella cartella;
    static const QList<VoceTabellaDecodifica> voci = VociTabelleServer();
    if (quanti < 2)
        return 0;
    const VoceTabellaDecodifica& voce = voci.at(dati[0] % voci.size());
    const ModoCaricamento modo = dati[1] & 1 ? ModoCaricamento::Aggiornamento : ModoCaricamento::Installazione;
    QFile file(cartella.percorso + voce.file);
    verifica(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(dati + 2), static_cast<qint64>(quanti - 2));
    file.close();

    const bool conTabella = !CorsiDB().ColonneTabella(voce.tabella).isEmpty();
    const QString prima = conTabella ? contenuto(voce.tabella) : QString();
    try {
        CaricaTabelleDecodifica({voce}, cartella.percorso, modo);
    } catch (const ErroreVB&) {
        verifica(!conTabella || contenuto(voce.tabella) == prima);
    }
    verifica(!CorsiDB().inTransazione());
    return 0;
}
