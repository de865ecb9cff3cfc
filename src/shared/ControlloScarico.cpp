/*
 * Finds which requested entries are absent from the received file and reports them in a log. Both
 * sides are compared as whole strings, so a match needs exactly the same text. ControllaScarico
 * runs the steps in order: read and compare, write the log, announce it, show it; with nothing
 * absent it stops silently after the comparison.
 */
#include "ControlloScarico.h"

#include "ErroreVB.h"
#include "FileTesto.h"
#include "MsgBox.h"
#include "RecordCancelletto.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "VisLog.h"
#include "VoceOperatore.h"

#include <QFileInfo>
#include <QSet>

namespace {

QSet<QString> vociRicevute(const QString& percorso)
{
    QSet<QString> voci;
    for (const QString& riga : RigheDelFile(percorso)) {
        // SeparaCampi leaves its result in the shared Stato::CampiRecord, so the two fields must
        // be used before the next line is split.
        SeparaCampi(TogliSpazi(riga));
        voci.insert(VoceOperatore(Stato::CampiRecord[0], Stato::CampiRecord[1]));
    }
    return voci;
}

// The requested entries, in their order, that equal none of the received ones.
QStringList nonArrivate(const QStringList& richieste, const QString& operatori)
{
    const QSet<QString> ricevute = vociRicevute(operatori);
    QStringList mancanti;
    // Walking the list rather than the set keeps the request order; an entry requested twice and
    // not received is listed twice.
    for (const QString& voce : richieste) {
        if (!ricevute.contains(voce))
            mancanti << voce;
    }
    return mancanti;
}

QStringList righeDelLog(const QStringList& mancanti)
{
    QStringList righe{
        QStringLiteral("Le seguenti aziende, indicate da procedura per lo scarico dei dati da Internet:"),
        QString()};
    for (const QString& voce : mancanti)
        righe << QStringLiteral("Azienda: ") + voce;
    righe << QString() << QStringLiteral("non sono presenti nel DataBase centrale.")
          << QStringLiteral("Verificare la correttezza dei dati ed effettuare un nuovo scarico da Internet.");
    return righe;
}

void scriviLog(const QString& percorso, const QStringList& mancanti)
{
    // A false result becomes an error so that ControllaScarico's catch reports it and the log is
    // neither announced nor shown.
    if (!ScriviRigheFile(percorso, righeDelLog(mancanti)))
        throw ErroreStandard(ErrAccessoFile, percorso);
}

void avvisaLogCreato(const QString& percorso)
{
    MsgBox(QStringLiteral("E' stato creato un file di log con nome: ") + percorso
               + QStringLiteral(", contenente gli errori riscontrati in fase di scarico da Internet. "
                                "E' possibile leggerlo usando il Blocco Note di Windows.")
               + QStringLiteral("\n\nPremendo OK il file verrà visualizzato."),
           vbInformation, QStringLiteral("SCARICO AZIENDE"));
}

} // namespace

void ControllaScarico(const QStringList& richieste)
{
    const QString operatori = Stato::CartellaProgramma + QStringLiteral("Operatori.txt");
    if (!QFileInfo::exists(operatori))
        return;
    const QString log = Stato::CartellaProgramma + QStringLiteral("Scarico.log");
    try {
        const QStringList mancanti = nonArrivate(richieste, operatori);
        if (mancanti.isEmpty())
            return;
        scriviLog(log, mancanti);
    } catch (const ErroreVB& e) {
        MsgBox(QStringLiteral("Errore nel controllo dei dati scaricati.") + e.Description(), vbCritical,
               QStringLiteral("ControllaScarico"));
        return;
    }
    avvisaLogCreato(log);
    VisLog(log);
}
