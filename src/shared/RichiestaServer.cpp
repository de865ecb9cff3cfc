#include "RichiestaServer.h"

#include "FileTesto.h"
#include "Inet.h"
#include "MsgBox.h"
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
constexpr qint64 DimensioneMassimaCertificato = 1024 * 1024; // only so much of it is read

} // namespace

const QString RichiestaServer::IntestazioniModulo = QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n"
                                                                   "Proxy-Connection: Keep-Alive\r\n"
                                                                   "HTTP: Protocol Version = HTTP/1.1 \r\n");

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
    if (server.scheme() == QLatin1String("http"))
        pagina.setPort(server.port());
    pagina.setPath(QStringLiteral("/qnv/procedure-sw/certificato.html"));
    return pagina.toString();
}

QList<QSslCertificate> CertificatiDellaRegione()
{
    const QString percorso = PercorsoNelProgramma(FileCertificatoRegione);
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray byte = file.read(DimensioneMassimaCertificato);
    QList<QSslCertificate> certificati = QSslCertificate::fromData(byte, QSsl::Der);
    if (certificati.isEmpty())
        certificati = QSslCertificate::fromData(byte, QSsl::Pem);
    return certificati;
}

RichiestaServer::RichiestaServer(Inet& inet, QObject* parent) : QObject(parent), inet_(inet)
{
    connect(&inet_, &Inet::StateChanged, this, &RichiestaServer::alCambioStato);
}

void RichiestaServer::ImpostaServizio(const QString& chiave, Credenziale credenziale)
{
    FileINI().setSezione(QStringLiteral("CONNESSIONE"));
    Stato::UrlServizio = FileINI().Leggi(chiave, QString());
    Stato::NomeServizio = NomeServizioDa(Stato::UrlServizio);
    if (credenziale == Credenziale::Inserita)
        Stato::UrlServizio = ConCredenziale(Stato::UrlServizio, Stato::CredenzialiServer);
}

void RichiestaServer::InviaModulo(const CampiModulo& campi)
{
    risposta_.clear();
    ricezioneCompletata_ = false;
    codiceErrore_ = 0;
    inet_.setCertificatiAttendibili(CertificatiDellaRegione());
    if (inet_.Execute(Stato::UrlServizio, QStringLiteral("POST"), CodificaModulo(campi), IntestazioniModulo))
        AttendiRisposta(inet_);
}

void RichiestaServer::alCambioStato(int stato)
{
    if (stato == Inet::icResponseCompleted) {
        ricezioneCompletata_ = true;
        codiceErrore_ = 0;
        leggiRisposta();
    } else if (stato == Inet::icError) {
        ricezioneCompletata_ = false;
        codiceErrore_ = inet_.ResponseCode();
    }
    emit StatoCambiato(stato);
}

// The answer in pieces, letting window events run after each read.
void RichiestaServer::leggiRisposta()
{
    for (QString pezzo = inet_.GetChunk(DimensionePezzo); !pezzo.isEmpty(); pezzo = inet_.GetChunk(DimensionePezzo)) {
        risposta_ += pezzo;
        QCoreApplication::processEvents();
    }
}

int RichiestaServer::StatoHttp() const
{
    return inet_.StatoHttp();
}

bool RichiestaServer::RispostaAccolta() const
{
    const int stato = StatoHttp();
    return ricezioneCompletata_ && stato >= 200 && stato < 300 && !risposta_.contains(QLatin1String("ERRORE"));
}

void RichiestaServer::MostraErroreServer() const
{
    MsgBox("Si è verificato un errore sul server " + Stato::IndirizzoServer + " (servizio: " + Stato::NomeServizio
               + "), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni sull'errore. "
                 "Contattare il servizio assistenza Kalvor riportando questo messaggio e le informazioni visualizzate",
           vbCritical, QStringLiteral("ERRORE"));
    MostraPaginaErrore();
}

void RichiestaServer::MostraPaginaErrore() const
{
    const QString percorso = PercorsoErrServer();
    QFile::remove(percorso);
    ScriviRigheFile(percorso, {risposta_});
    VisLog(percorso);
}
