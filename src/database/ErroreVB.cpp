/*
 * Pairs error numbers with their Italian descriptions and builds the texts that report a trapped
 * error. ErroreStandard() returns the error and leaves the throwing to its caller; a handler later
 * passes the caught object to one of the Testo functions, which read number and description back
 * from it. No state is kept between calls.
 */
#include "ErroreVB.h"

ErroreVB ErroreStandard(long numero)
{
    switch (numero) {
    case ErrNessunRecordCorrente:
        return {numero, QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato. "
                                       "L'operazione richiesta richiede un record corrente.")};
    case ErrOperazioneNonConsentita:
        return {numero, QStringLiteral("Operazione non consentita in questo contesto.")};
    case ErrOggettoChiuso:
        return {numero, QStringLiteral("Operazione non consentita se l'oggetto è chiuso.")};
    case ErrOggettoAperto:
        return {numero, QStringLiteral("Operazione non consentita se l'oggetto è aperto.")};
    case ErrConnessioneChiusa:
        return {numero, QStringLiteral("Impossibile utilizzare una connessione chiusa o non valida "
                                       "in questo contesto.")};
    case ErrRigaNonTrovata:
        return {numero, QStringLiteral("Impossibile trovare la riga per l'aggiornamento. Alcuni valori "
                                       "potrebbero essere stati modificati dall'ultima lettura.")};
    case ErrRigaEliminata:
        return {numero, QStringLiteral("L'handle di riga fa riferimento a una riga eliminata o "
                                       "contrassegnata per l'eliminazione.")};
    case ErrNonSupportata:
        return {numero, QStringLiteral("L'operazione richiesta non è supportata dal provider.")};
    case ErrElementoNonTrovato:
        return {numero, QStringLiteral("Impossibile trovare l'elemento nell'insieme corrispondente "
                                       "al nome o al numero richiesto.")};
    case ErrUsoNonValidoNull:
        return {numero, QStringLiteral("Utilizzo non valido di Null")};
    case ErrOverflow:
        return {numero, QStringLiteral("Overflow")};
    case ErrIndiceFuoriIntervallo:
        return {numero, QStringLiteral("Indice non incluso nell'intervallo")};
    case ErrTipoNonCorrispondente:
        return {numero, QStringLiteral("Tipo non corrispondente")};
    case ErrCaricamentoDLL:
        return {numero, QStringLiteral("Errore durante il caricamento della DLL")};
    case ErrFileNonTrovato:
        return {numero, QStringLiteral("Impossibile trovare il file")};
    case ErrAccessoFile:
        return {numero, QStringLiteral("Errore di accesso al percorso/file")};
    case ErrPercorsoNonTrovato:
        return {numero, QStringLiteral("Impossibile trovare il percorso")};
    case ErrArgomentoNonValido:
        return {numero, QStringLiteral("Chiamata di routine o argomento non valido")};
    // ErrBaseDati and ErrBaseDatiBloccata have no case of their own and end here as well. The
    // number is passed on unchanged, so a handler that chooses by number still can, even though
    // the text is generic.
    default:
        return {numero, QStringLiteral("Errore definito dall'applicazione o dall'oggetto")};
    }
}

// Builds on the plain form, so an unlisted number gets the generic text followed by the object.
ErroreVB ErroreStandard(long numero, const QString& oggetto)
{
    return {numero, ErroreStandard(numero).Description() + " (" + oggetto + ")"};
}

// Error 6 raised in Crea_DB_Backup gives "Crea_DB_Backup - 6 - Overflow".
QString TestoErroreRoutine(const QString& routine, const ErroreVB& e)
{
    return routine + " - " + QString::number(e.Number()) + " - " + e.Description();
}

QString TestoErrore(const ErroreVB& e, const QString& separatore, FormaNumero forma)
{
    // With ConSegno the number 6 is written with two blanks after "Errore", and so is zero with
    // its own digit. A negative number such as -2147217864 reads the same in both forms, its minus
    // sign taking the place of the blank.
    const QString segno = forma == FormaNumero::ConSegno && e.Number() >= 0 ? QStringLiteral(" ") : QString();
    return "Errore " + segno + QString::number(e.Number()) + separatore + e.Description();
}
