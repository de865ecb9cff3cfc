/*
 * Splits a downloaded bundle into its members and writes them as separate files. `DividiPacchetto`
 * works on lines alone, with one optional open member as its whole state; `EsplodiFileScaricato`
 * reads the bundle before it and writes the files after it.
 */
#include "PacchettoScarico.h"

#include "ElencoTabelleDecodifica.h"
#include "FileTesto.h"
#include "Stato.h"
#include "TestoWin1252.h"

#include <optional>
#include <utility>

namespace {

const QString kTabellaFileTx1 = QStringLiteral("ParamTLR");

// The list's spelling of the file that `nome` names; empty when it names none of them.
QString nomeAmmesso(const QString& nome, const QStringList& ammessi)
{
    for (const QString& ammesso : ammessi) {
        if (nome.compare(ammesso, Qt::CaseInsensitive) == 0)
            return ammesso;
    }
    return QString();
}

bool rigaDiChiusura(const QString& spogliata)
{
    return spogliata.isEmpty() || spogliata == QLatin1String("EOF");
}

// The "#" must be the first character of the untrimmed line, while the two header words are
// compared after trimming.
bool rigaDiContenuto(const QString& riga, const QString& spogliata)
{
    return riga.startsWith(u'#') || spogliata == QLatin1String("AGGIORNAMENTO")
        || spogliata == QLatin1String("INSTALLAZIONE");
}

} // namespace

const QStringList& TabelleDecodifica()
{
    static const QStringList tabelle = [] {
        QStringList nomi;
        for (const TabellaDecodifica& t : ElencoTabelleDecodifica())
            nomi << t.nome;
        return nomi;
    }();
    return tabelle;
}

QString FileTabellaDecodifica(const QString& tabella)
{
    return tabella + (tabella == kTabellaFileTx1 ? QStringLiteral(".tx1") : QStringLiteral(".txt"));
}

PacchettoScarico DividiPacchetto(const QStringList& righe, const QStringList& ammessi)
{
    PacchettoScarico membri;
    // The member receiving the content lines. After a refused name none is open, so
    // the content that follows is dropped until a closing line or an accepted name.
    std::optional<MembroPacchetto> aperto;
    // With "A.txt" allowed, the lines "a.TXT", "#1#", "B.txt", "#2#", "EOF" give one member,
    // "A.txt", holding "#1#" and "#2#".
    for (const QString& riga : righe) {
        const QString spogliata = TogliSpazi(riga);
        if (rigaDiChiusura(spogliata)) {
            // A closing line with nothing open adds nothing, so repeated blank lines make no empty
            // members; a name closed at once gives a member without lines.
            if (aperto)
                membri << *std::exchange(aperto, std::nullopt);
        } else if (rigaDiContenuto(riga, spogliata)) {
            if (aperto)
                aperto->righe << riga;
        } else if (!aperto) {
            const QString nome = nomeAmmesso(spogliata, ammessi);
            if (!nome.isEmpty())
                aperto = MembroPacchetto{nome, {}};
        }
    }
    if (aperto)
        membri << *aperto;
    return membri;
}

void EsplodiFileScaricato(const QString& nomeFile, const QStringList& ammessi)
{
    bool letto = false;
    const QStringList righe = LeggiRigheFile(PercorsoNelProgramma(nomeFile), &letto);
    if (!letto)
        return;
    // The path is built from the list's spelling of the name, not from the bundle's text.
    for (const MembroPacchetto& membro : DividiPacchetto(righe, ammessi))
        ScriviRigheFile(Stato::CartellaProgramma + membro.nome, membro.righe);
}
