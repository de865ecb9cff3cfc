/*
 * Posts a form or a raw body to the service address held in Stato, gathers the answer, judges it
 * and words the messages shown when it fails. ImpostaServizio must run before a send, because both
 * send methods post to the Stato::UrlServizio it fills. The two senders meet in invia, which
 * resets the outcome fields and starts the request; alCambioStato then fills those fields as Inet
 * reports its progress. The acceptance tests and message methods read that stored outcome, so they
 * describe the latest request until the next one clears it. ControllaVersione runs the whole
 * sequence once, for the version service.
 */
#include "RichiestaServer.h"

#include "CartellaAperta.h"
#include "FileTesto.h"
#include "Inet.h"
#include "LetturaLimitata.h"
#include "MsgBox.h"
#include "Puntatore.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "VisLog.h"
#include "clsFileINI.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QUrl>

namespace {

constexpr qsizetype DimensionePezzo = 1024;
constexpr int PosizioneInizioServizio = 7; // the 8th character, counted from 0
const QString FileCertificatoRegione = QStringLiteral("CA_ROOT.DER");
constexpr qint64 DimensioneMassimaCertificato = 1024 * 1024; // a larger file is no certificate

const QString ACapo = QStringLiteral("\r\n");
const QString DueACapo = QStringLiteral("\r\n\r\n");
const QString TitoloControlloVersione = QStringLiteral("Controllo Versione");
const QString TitoloTrasmissione = QStringLiteral("Trasmissione");
const QString AssistenzaKalvor = QStringLiteral("oppure contattare il servizio di assistenza Kalvor riportando questo "
                                                "messaggio.");

// 200 to 299 inclusive; a redirect such as 302 counts as a failure.
bool stato2xx(int stato)
{
    return stato >= 200 && stato < 300;
}

QString avvisoPaginaCertificato()
{
    return DueACapo + "E' necessario installare il certificato di autorizzazione per l'accesso al server "
        + Stato::IndirizzoServer + "." + ACapo
        + "Il certificato e le istruzioni per l'installazione sono reperibili all'indirizzo:" + DueACapo
        + IndirizzoPaginaCertificato() + DueACapo
        + "Se, dopo l'installazione, il problema persiste contattare il servizio assistenza Kalvor riportando "
          "questo messaggio";
}

QString avvisoFileRegione()
{
    // host() leaves out any user name and password, so a credential inserted by ConCredenziale
    // does not reach the message.
    return QStringLiteral("\n\nE' necessario installare il certificato di autorizzazione per l'accesso al server "
                          "sicuro ")
        + QUrl(Stato::UrlServizio).host().toUpper()
        + QStringLiteral(".\nPer procedere alla reinstallazione, cercare nel sistema il file CA_ROOT.DER ed eseguire "
                         "un doppio click su di esso.\nSe il file è assente dal sistema, contattare il servizio "
                         "assistenza");
}

QString nomeDelServizio(RichiestaServer::Dicitura dicitura)
{
    return (dicitura == RichiestaServer::Dicitura::Servizio ? QStringLiteral("servizio: ")
                                                             : QStringLiteral("server di destinazione: "))
        + Stato::NomeServizio;
}

// With Dicitura::Servizio the text names both the server address and the service; the other
// wording gives the service name alone, labelled as the destination server.
QString testoErroreConnessione(RichiestaServer::Dicitura dicitura)
{
    const QString server = dicitura == RichiestaServer::Dicitura::Servizio
        ? "server: " + Stato::IndirizzoServer + ", " + nomeDelServizio(dicitura)
        : nomeDelServizio(dicitura);
    return "Errore di connessione al server (" + server + "). Riprovare in un secondo momento, " + AssistenzaKalvor;
}

QString testoRispostaRifiutata(RichiestaServer::Dicitura dicitura, const QString& risposta)
{
    return "Operazione non riuscita (" + nomeDelServizio(dicitura)
        + "). Il server ha restituito il seguente messaggio di errore: " + DueACapo + risposta + DueACapo
        + "Controllare i dati immessi e ritentare l'operazione, " + AssistenzaKalvor;
}

QString versioneTraParentesi(const QString& versione)
{
    return "La presente versione dell'applicativo ( " + versione + " ) ";
}

// The decision on an accepted answer of the version service.
bool decidiVersione(const QString& risposta, const QString& versione)
{
    const QString minima = EstraiCampo(risposta, u'#', 1);
    const QString recente = EstraiCampo(risposta, u'#', 2);
    const QString stato = EstraiCampo(risposta, u'#', 3);
    if (stato == u"S") {
        Puntatore::Normale();
        MsgBox(versioneTraParentesi(versione) + "non è più gestita dalla Regione." + ACapo
                   + "Impossibile effettuare la trasmissione, per ulteriori informazioni contattare il servizio di "
                     "assistenza Kalvor.",
               vbExclamation, TitoloControlloVersione);
        Puntatore::Normale();
        return false;
    }
    // "A" and "M" both show the server's own text from field 4. "A" then refuses, while "M" is
    // just a notice and goes on to the version tests below.
    if (stato == u"A" || stato == u"M") {
        MsgBox(EstraiCampo(risposta, u'#', 4), stato == u"A" ? vbCritical : vbInformation, TitoloTrasmissione);
        Puntatore::Normale();
        if (stato == u"A")
            return false;
    }
    if (versione < minima) {
        Puntatore::Normale();
        MsgBox(versioneTraParentesi(versione) + "non è autorizzata a trasmettere." + ACapo
                   + "Scaricare da Internet la nuova versione: " + recente,
               vbCritical, TitoloControlloVersione);
        return false;
    }
    if (versione < recente)
        MsgBox(versioneTraParentesi(versione) + "non è la più recente." + ACapo
                   + "Si consiglia di scaricare da Internet la nuova versione: " + recente + ACapo
                   + "La trasmissione avverrà comunque.",
               vbExclamation, TitoloControlloVersione);
    return true;
}

} // namespace

const QString RichiestaServer::IntestazioniModulo = QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n"
                                                                   "Proxy-Connection: Keep-Alive\r\n"
                                                                   "HTTP: Protocol Version = HTTP/1.1 \r\n");

// Names and values become Windows-1252 bytes before percent-encoding, so "è" travels as %E8 and
// not as the UTF-8 pair %C3%A8. A space becomes %20, and "&" or "=" inside a value is escaped, so
// it can't be taken for a separator. Order and repeated names are kept.
QByteArray CodificaModulo(const CampiModulo& campi)
{
    QList<QByteArray> coppie;
    for (const auto& [nome, valore] : campi)
        coppie << Win1252::codifica(nome).toPercentEncoding() + '=' + Win1252::codifica(valore).toPercentEncoding();
    return coppie.join('&');
}

// For a scheme longer than four letters the "/" at the 8th character is still one of
// the "//": the service then starts after the host.
QString NomeServizioDa(const QString& url)
{
    qsizetype barra = url.indexOf(u'/', PosizioneInizioServizio);
    const qsizetype schema = url.indexOf(QLatin1String("://"));
    if (barra >= 0 && schema >= 0 && barra < schema + 3)
        barra = url.indexOf(u'/', schema + 3);
    return barra < 0 ? url : url.mid(barra + 1);
}

QString ConCredenziale(const QString& url, const QString& credenziale)
{
    const qsizetype taglio = qMin(url.indexOf(u'/') + 2, url.size());
    return url.left(taglio) + credenziale + url.mid(taglio);
}

// Fields count from 1 and each is expected to end with the separator, the last one included,
// because chopped(1) takes off the final character of the piece. From "3.0#3.2#N#", number 2 skips
// "3.0#", collects "3.2#" and returns "3.2". An empty text gives an empty field.
QString EstraiCampo(const QString& testo, QChar separatore, int numero)
{
    QString pezzo;
    int contati = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        pezzo += testo[i];
        const bool ultimo = i == testo.size() - 1;
        if (!pezzo.endsWith(separatore) && !ultimo)
            continue;
        if (++contati == numero || ultimo)
            return pezzo.chopped(1);
        pezzo.clear();
    }
    return {};
}

// A cheap test for the opening of tags such as "<html", "<head" or "<H1"; the match can be
// anywhere in the answer.
bool PaginaHtml(const QString& risposta)
{
    return risposta.contains(QLatin1String("<h")) || risposta.contains(QLatin1String("<H"));
}

QString PercorsoErrServer()
{
    return PercorsoNelProgramma(QStringLiteral("ErrServer.html"));
}

QString IndirizzoPaginaCertificato()
{
    const QUrl server(Stato::IndirizzoServer);
    QUrl pagina;
    pagina.setScheme(QStringLiteral("http"));
    pagina.setHost(server.host());
    // A port is carried over just for an http server: the page is requested over plain http, and a
    // port meant for https would not answer it. When the address gives no port, port() is -1,
    // which setPort takes as the default.
    if (server.scheme() == QLatin1String("http"))
        pagina.setPort(server.port());
    pagina.setPath(QStringLiteral("/qnv/procedure-sw/certificato.html"));
    return pagina.toString();
}

// The file may hold DER or PEM data, whatever its extension says: PEM is tried when DER yields
// nothing. Data that is neither gives an empty list.
QList<QSslCertificate> CertificatiDellaRegione()
{
    const QByteArray byte =
        LetturaLimitata::Leggi(PercorsoNelProgramma(FileCertificatoRegione), DimensioneMassimaCertificato).byte;
    QList<QSslCertificate> certificati = QSslCertificate::fromData(byte, QSsl::Der);
    if (certificati.isEmpty())
        certificati = QSslCertificate::fromData(byte, QSsl::Pem);
    return certificati;
}

// Inet is held by reference and not owned, so it must outlive this object. The single connection
// made here serves every later request.
RichiestaServer::RichiestaServer(Inet& inet, QObject* parent) : QObject(parent), inet_(inet)
{
    connect(&inet_, &Inet::StateChanged, this, &RichiestaServer::alCambioStato);
}

void RichiestaServer::ImpostaServizio(const QString& chiave, Credenziale credenziale)
{
    FileINI().setSezione(QStringLiteral("CONNESSIONE"));
    Stato::UrlServizio = FileINI().Leggi(chiave, QString());
    // The name is taken before the credential goes in: for an address without a path the name is
    // the whole address, and the credential would then show up in the messages.
    Stato::NomeServizio = NomeServizioDa(Stato::UrlServizio);
    if (credenziale == Credenziale::Inserita)
        Stato::UrlServizio = ConCredenziale(Stato::UrlServizio, Stato::CredenzialiServer);
}

void RichiestaServer::InviaModulo(const CampiModulo& campi)
{
    invia(CodificaModulo(campi), IntestazioniModulo);
}

void RichiestaServer::InviaCorpo(const QByteArray& corpo)
{
    invia(corpo, QString());
}

void RichiestaServer::invia(const QByteArray& corpo, const QString& intestazioni)
{
    // Everything left by the previous request is cleared before Execute, since state changes may
    // start arriving from then on. If Execute returns false there is no wait, and the cleared
    // fields make RispostaAccolta refuse.
    risposta_.clear();
    ricezioneCompletata_ = false;
    codiceErrore_ = 0;
    annullata_ = false;
    richiestaInviata_ = false;
    inet_.setCertificatiAttendibili(CertificatiDellaRegione());
    if (inet_.Execute(Stato::UrlServizio, QStringLiteral("POST"), corpo, intestazioni))
        AttendiRisposta(inet_);
}

// Does nothing when no request is running, so a finished answer is kept. The fields are set after
// Cancel so that they overwrite whatever a state change during it may have stored.
void RichiestaServer::Annulla()
{
    if (!inet_.StillExecuting())
        return;
    inet_.Cancel();
    annullata_ = true;
    ricezioneCompletata_ = false;
    risposta_.clear();
}

bool RichiestaServer::InAttesa() const
{
    return inet_.StillExecuting();
}

// Tells a window whether it may close. If the caller is busy but no request is pending, there is
// nothing to cancel and the answer is no; otherwise a pending request is cancelled and closing is
// allowed.
bool RichiestaServer::LasciaChiudere(bool occupata)
{
    if (occupata && !InAttesa())
        return false;
    Annulla();
    return true;
}

void RichiestaServer::alCambioStato(int stato)
{
    if (stato == Inet::icRequestSent)
        richiestaInviata_ = true;
    if (stato == Inet::icResponseCompleted) {
        // Set before reading, because leggiRisposta lets events run: an Annulla handled there puts
        // it back to false, and setting it afterwards would undo that.
        ricezioneCompletata_ = true;
        codiceErrore_ = 0;
        leggiRisposta();
        // The wait was given up during the reading, so listeners are not told of a completed
        // answer.
        if (annullata_)
            return;
    } else if (stato == Inet::icError) {
        ricezioneCompletata_ = false;
        codiceErrore_ = inet_.ResponseCode();
    }
    emit StatoCambiato(stato);
}

// The answer in pieces, letting window events run after each read; a wait given up
// meanwhile keeps none of it.
void RichiestaServer::leggiRisposta()
{
    // After an Annulla the loop fetches one more piece, but the condition stops it before that
    // piece is added to the emptied answer.
    for (QString pezzo = inet_.GetChunk(DimensionePezzo); !pezzo.isEmpty() && !annullata_;
         pezzo = inet_.GetChunk(DimensionePezzo)) {
        risposta_ += pezzo;
        QCoreApplication::processEvents();
    }
}

int RichiestaServer::StatoHttp() const
{
    return inet_.StatoHttp();
}

// Both rules need a completed reception and a 2xx status. SenzaERRORE looks for the exact capitals
// and lets HTML through; the other rule ignores case and refuses HTML too. "Errore 5" therefore
// passes the first and fails the second.
bool RichiestaServer::RispostaAccolta(Regola regola) const
{
    if (!ricezioneCompletata_ || !stato2xx(StatoHttp()))
        return false;
    if (regola == Regola::SenzaERRORE)
        return !risposta_.contains(QLatin1String("ERRORE"));
    return !risposta_.contains(QLatin1String("ERRORE"), Qt::CaseInsensitive) && !PaginaHtml(risposta_);
}

// The text is matched with its letter case, and the word "ERRORE" is not looked for; an empty text
// accepts any completed 2xx answer.
bool RichiestaServer::RispostaConTesto(const QString& testo) const
{
    return ricezioneCompletata_ && stato2xx(StatoHttp()) && risposta_.contains(testo);
}

QString RichiestaServer::TestoErroreTrasmissione(AvvisoCertificato avviso) const
{
    // Code and description come straight from Inet, not from codiceErrore_, so the text must be
    // built before another request replaces them.
    QString testo = "Si è verificato un errore in trasmissione, " + QString::number(inet_.ResponseCode()) + " : "
        + inet_.ResponseInfo();
    if (avviso == AvvisoCertificato::Pagina)
        testo += " (servizio: " + Stato::NomeServizio + ")";
    if (inet_.ResponseCode() == Inet::ErrCertificato)
        testo += avviso == AvvisoCertificato::Pagina ? avvisoPaginaCertificato() : avvisoFileRegione();
    return testo;
}

void RichiestaServer::MostraErroreTrasmissione(AvvisoCertificato avviso) const
{
    MsgBox(TestoErroreTrasmissione(avviso), vbCritical, QStringLiteral("Errore di trasmissione"));
}

void RichiestaServer::MostraFallimento(Dicitura dicitura) const
{
    // A certificate error shows nothing here; its instructions are in TestoErroreTrasmissione.
    if (codiceErrore_ == Inet::ErrCertificato)
        return;
    // The connection error comes first because no answer was read in that case. What remains is an
    // answer that arrived but was refused: a page is opened for viewing, plain text is quoted in
    // the message.
    if (codiceErrore_ != 0)
        MsgBox(testoErroreConnessione(dicitura), vbCritical, QStringLiteral("Errore di connessione"));
    else if (PaginaHtml(risposta_))
        MostraErroreServer(dicitura);
    else
        MostraRispostaRifiutata(dicitura);
}

void RichiestaServer::MostraRispostaRifiutata(Dicitura dicitura) const
{
    MsgBox(testoRispostaRifiutata(dicitura, risposta_), vbCritical, QStringLiteral("Errore restituito dal Server"));
}

// Unlike MostraFallimento, this also reports certificate errors: a transmission error's text takes
// the place of the server's answer inside the refusal message.
void RichiestaServer::MostraRifiuto() const
{
    const QString risposta =
        codiceErrore_ != 0 ? TestoErroreTrasmissione(AvvisoCertificato::FileRegione) : risposta_;
    if (PaginaHtml(risposta))
        MostraErroreServer();
    else
        MsgBox(testoRispostaRifiutata(Dicitura::Servizio, risposta), vbCritical,
               QStringLiteral("Errore restituito dal Server"));
}

void RichiestaServer::MostraErroreServer(Dicitura dicitura) const
{
    const QString servizio = dicitura == Dicitura::Servizio ? " (servizio: " + Stato::NomeServizio + ")" : QString();
    MsgBox("Si è verificato un errore sul server " + Stato::IndirizzoServer + servizio
               + ", cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni sull'errore. "
                 "Contattare il servizio assistenza Kalvor riportando questo messaggio e le informazioni visualizzate",
           vbCritical, QStringLiteral("ERRORE"));
    MostraPaginaErrore();
}

bool RichiestaServer::ControllaVersione(Credenziale credenziale, const QString& versione)
{
    // This leaves Stato::UrlServizio and Stato::NomeServizio on the version service, so the caller
    // must call ImpostaServizio again before sending its own data.
    ImpostaServizio(QStringLiteral("VERSIONE"), credenziale);
    InviaModulo({{QStringLiteral("applicativo"), QStringLiteral("QZ41VMK")}, {QStringLiteral("anno"), QStringLiteral("2018")}});
    // A cancelled check returns false without a message; it is tested first because the emptied
    // answer would otherwise be reported as a failure.
    if (annullata_) {
        Puntatore::Normale();
        return false;
    }
    // An empty answer grants nothing: with no pieces, every version would pass.
    if (!RispostaAccolta(Regola::SenzaErroreNePagina) || risposta_.isEmpty()) {
        MostraFallimento(Dicitura::Servizio);
        inet_.Cancel();
        Puntatore::Normale();
        return false;
    }
    return decidiVersione(risposta_, versione);
}

void RichiestaServer::MostraPaginaErrore() const
{
    const QString percorso = PercorsoErrServer();
    RimuoviNonCartella(percorso);
    // The answer goes in as a single element, and the file has to be written before VisLog is
    // given its path.
    ScriviRigheFile(percorso, {risposta_});
    VisLog(percorso);
}
