/*
 * Builds the help-desk request in steps that hand their results on through Stato. ComprimiBaseDati
 * sets the zip's path, CreaParametriRichiesta encodes the pairs with that path among them, and
 * IndirizzoModulo appends the encoded text to the form's address. They have to run in this order,
 * or a later step uses what an earlier request left.
 */
#include "RichiestaAssistenza.h"

#include "ArchivioBaseDati.h"
#include "ErroreVB.h"
#include "FileTesto.h"
#include "General.h"
#include "InfoSistema.h"
#include "Stato.h"
#include "VersioneProgramma.h"
#include "clsFileINI.h"

namespace {

const QString NomeProgramma = QStringLiteral("QZ41VMK");

// The section stays set in the shared FileINI object, so it is chosen again before each reading.
QString leggiConnessione(const QString& chiave)
{
    FileINI().setSezione(QStringLiteral("CONNESSIONE"));
    return FileINI().Leggi(chiave, QString());
}

} // namespace

QString OggettoAssistenza()
{
    return NomeProgramma + QStringLiteral(" (ver. ") + VersioneProgramma() + QStringLiteral(")");
}

// CreaParametriRichiesta looks up the pair named "so" to place another behind it, so that name
// must stay in the list.
CampiModulo CoppieAssistenza(const DatiAssistenza& dati)
{
    return {{QStringLiteral("fr"), dati.mittente},
            {QStringLiteral("su"), dati.oggetto},
            {QStringLiteral("g"), Stato::GrupOpeDomanda},
            {QStringLiteral("c"), Stato::OperatoreDomanda},
            {QStringLiteral("d"), Stato::DenominazioneOPDomanda},
            {QStringLiteral("cp"), QString()},
            {QStringLiteral("so"), dati.sistemaOperativo},
            {QStringLiteral("ie"), dati.versioneBrowser},
            {QStringLiteral("mem"), InfoMemoria()},
            {QStringLiteral("tel"), dati.telefono},
            {QStringLiteral("rif"), dati.riferimento},
            {QStringLiteral("prb"), dati.problema},
            {QStringLiteral("ap"), NomeProgramma}};
}

QString NomeZipAssistenza(const QDate& giorno)
{
    // For 5 March 2024, group "01", operator "234" and application 7 the name is
    // "QZ41VMK_05-03-2024_01234-0007.zip".
    return NomeProgramma + u'_' + giorno.toString(QStringLiteral("dd-MM-yyyy")) + u'_' + Stato::GrupOpeDomanda
        + Stato::OperatoreDomanda + u'-' + RiempiZeri(Stato::NumeroDomanda, 4) + QStringLiteral(".zip");
}

void ComprimiBaseDati()
{
    // The path is set before the zip is made, so it is there even when the archive then fails.
    Stato::FileZipAssistenza = PercorsoNelProgramma(NomeZipAssistenza(QDate::currentDate()));
    QString motivo;
    if (!SalvaArchivio(Stato::FileZipAssistenza, motivo, SorgenteArchivio::CorsiDB))
        throw ErroreVB(ErrAccessoFile, motivo);
}

void CreaParametriRichiesta(const DatiAssistenza& dati)
{
    CampiModulo coppie = CoppieAssistenza(dati);
    const auto so = std::find_if(coppie.begin(), coppie.end(), [](const auto& c) { return c.first == u"so"; });
    coppie.insert(so + 1, {QStringLiteral("h"), leggiConnessione(QStringLiteral("MAILASSISTENZA"))});
    // The path is read from Stato at this moment, so the zip must have been named already.
    coppie.append({QStringLiteral("file"), Stato::FileZipAssistenza});
    Stato::ParametriRichiesta = QString::fromLatin1(CodificaModulo(coppie));
}

QUrl IndirizzoModulo()
{
    const QUrl modulo(leggiConnessione(QStringLiteral("FORMASSISTENZA")), QUrl::StrictMode);
    const QString schema = modulo.scheme().toLower();
    // An empty QUrl is not valid, which is how the caller can tell an unusable setting.
    if (!modulo.isValid() || modulo.host().isEmpty() || (schema != u"http" && schema != u"https"))
        return {};
    // The parameters are already percent-encoded, so they are joined to the encoded address as
    // bytes and not encoded twice. A query or fragment in the setting is removed first: an address
    // ending in "/f?x=1#y" continues as "/f?" and the parameters.
    return QUrl::fromEncoded(modulo.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment) + '?'
                                 + Stato::ParametriRichiesta.toLatin1(),
                             QUrl::StrictMode);
}
