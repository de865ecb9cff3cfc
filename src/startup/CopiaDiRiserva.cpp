#include "CopiaDiRiserva.h"

#include "BaseDati.h"
#include "Connessione.h"
#include "DataEnvironment.h"
#include "ErroreVB.h"
#include "FileSostitutivo.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "Stato.h"
#include "clsFileINI.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

// The one line of a marker file: the words between double quotes, then CR LF.
const QByteArray TestoMarcatore = QByteArrayLiteral("\"ultimo backup\"\r\n");

struct Rotazione {
    QString marcatoreVecchio; // the marker to delete, as it is named on disk; "" for none
    QString copia;
    QString marcatoreNuovo;
};

bool InstallazioneServer()
{
    FileINI().setSezione(QStringLiteral("Installazione"));
    return FileINI().Leggi(QStringLiteral("Versione"), QString()) == QLatin1String("SERVER");
}

[[noreturn]] void ErroreFile(const QString& percorso)
{
    throw ErroreVB(ErrAccessoFile,
                   QStringLiteral("Errore di accesso al percorso/file (%1)").arg(QDir::toNativeSeparators(percorso)));
}

// The first marker in name order; the pattern, like the letter case of the names,
// is matched without regard to case ("002.LST" counts as 002.lst).
QString PrimoMarcatore(const QDir& cartella)
{
    const QStringList nomi = cartella.entryList({QStringLiteral("00?.lst")}, QDir::Files, QDir::Name);
    return nomi.isEmpty() ? QString() : nomi.first();
}

// 001 → 002 → 003 → 001; any other marker (or none) starts again at 001, and only
// 003 is deleted among those.
Rotazione ProssimaRotazione(const QString& marcatore)
{
    const QStringList copie = NomiCopieDiRiserva();
    const QString nome = marcatore.toUpper();
    if (nome == QLatin1String("001.LST"))
        return {marcatore, copie[1], QStringLiteral("002.lst")};
    if (nome == QLatin1String("002.LST"))
        return {marcatore, copie[2], QStringLiteral("003.lst")};
    return {nome == QLatin1String("003.LST") ? marcatore : QString(), copie[0], QStringLiteral("001.lst")};
}

void CopiaConsistenteIn(FileSostitutivo& copia)
{
    if (CorsiDB().aperta()) {
        CorsiDB().CopiaNelFile(copia);
        return;
    }
    Connessione propria;
    propria.Open(Stato::PercorsoDB, ModoApertura::LetturaScrittura);
    propria.CopiaNelFile(copia);
}

// Written beside the target as FileSostitutivo writes a file and renamed over it, so an
// earlier copy of that name is replaced only by a complete one. The key that opens it
// goes beside it, so that the copy still opens once the database has another key (a
// restore from another installation's archive) or is lost with its key file.
void CopiaBaseDati(const QString& destinazione)
{
    FileSostitutivo copia(destinazione);
    CopiaConsistenteIn(copia);
    if (!copia.conferma())
        ErroreFile(destinazione);
    ScriviFileChiave(destinazione + QStringLiteral(".key"), LeggiChiaveDB(Stato::PercorsoDB), Stato::PercorsoDB);
}

void ScriviMarcatore(const QString& percorso)
{
    if (!ScriviSostituendo(percorso, TestoMarcatore))
        ErroreFile(percorso);
}

// The old marker goes first: a copy that fails leaves no marker, and the next exit
// starts again at backup.001.
void RuotaCopie(const QDir& cartella)
{
    const Rotazione r = ProssimaRotazione(PrimoMarcatore(cartella));
    if (!r.marcatoreVecchio.isEmpty() && !RimuoviNonCartella(cartella.filePath(r.marcatoreVecchio)))
        ErroreFile(cartella.filePath(r.marcatoreVecchio));
    CopiaBaseDati(cartella.filePath(r.copia));
    ScriviMarcatore(cartella.filePath(r.marcatoreNuovo));
}

} // namespace

void CopiaDiRiserva()
{
    if (!InstallazioneServer())
        return;
    try {
        Puntatore::Clessidra();
        RuotaCopie(QDir(Stato::CartellaProgramma));
        Puntatore::Normale();
    } catch (const ErroreVB& e) {
        Puntatore::Normale();
        MsgBox(TestoErrore(e, QStringLiteral(" -> ")), vbExclamation,
               QStringLiteral("Errore nella copia di riserva"));
    }
}
