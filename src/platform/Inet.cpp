#include "Inet.h"

#include "TestoWin1252.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace {

// The system's proxy settings, except for this machine, which is always reached
// directly.
class ProxyDiSistema : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// The transfer layer's own buffer of the answer: once this much waits to be taken, it
// takes nothing more from the server until the control has read it, so whatever the
// server sends, memory holds little more than the cap and this.
constexpr qint64 BufferTrasferimento = 256 * 1024;

const QString TestoTempoScaduto = QStringLiteral("Il server non ha risposto entro il tempo massimo di attesa");
const QString TestoDurataScaduta =
    QStringLiteral("La risposta del server non si è completata entro il tempo massimo della richiesta");
const QString TestoRispostaTroppoGrande =
    QStringLiteral("La risposta del server supera la dimensione massima ammessa");

struct ErroreTrasferimento {
    long codice;
    QString descrizione;
};

bool indirizzoUsabile(const QUrl& url)
{
    const QString schema = url.scheme().toLower();
    return url.isValid() && (schema == QLatin1String("http") || schema == QLatin1String("https"))
        && !url.host().isEmpty();
}

// "Name: value" lines, separated by CR LF (a bare LF is accepted too); other lines
// are ignored.
void impostaIntestazioni(QNetworkRequest& richiesta, const QString& intestazioni)
{
    for (const QString& riga : intestazioni.split(u'\n')) {
        const qsizetype duePunti = riga.indexOf(u':');
        if (duePunti <= 0)
            continue;
        richiesta.setRawHeader(Win1252::codifica(riga.left(duePunti).trimmed()),
                               Win1252::codifica(riga.mid(duePunti + 1).trimmed()));
    }
    if (!richiesta.hasRawHeader("Content-Type"))
        richiesta.setHeader(QNetworkRequest::ContentTypeHeader,
                            QByteArrayLiteral("application/x-www-form-urlencoded"));
}

QString descrizioneCertificato(const QList<QSslError>& errori)
{
    for (const QSslError& e : errori) {
        switch (e.error()) {
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
            return QStringLiteral("Il certificato del server non è stato rilasciato da un'autorità di "
                                  "certificazione attendibile");
        case QSslError::CertificateExpired:
        case QSslError::CertificateNotYetValid:
            return QStringLiteral("Il certificato del server è scaduto o non è ancora valido");
        case QSslError::HostNameMismatch:
            return QStringLiteral("Il certificato del server è intestato a un altro nome");
        case QSslError::CertificateRevoked:
            return QStringLiteral("Il certificato del server è stato revocato");
        default:
            break;
        }
    }
    return QStringLiteral("Il certificato del server non ha superato la verifica");
}

// An HTTP status with its body is an answer, whatever the status; these errors are
// Qt's names for such statuses.
bool rispostaHttp(QNetworkReply::NetworkError errore)
{
    return errore == QNetworkReply::NoError
        || (errore >= QNetworkReply::ContentAccessDenied && errore <= QNetworkReply::UnknownContentError)
        || (errore >= QNetworkReply::InternalServerError && errore <= QNetworkReply::UnknownServerError);
}

// A credential that an https address carries goes out with the first request, as Basic
// authorization, instead of after the server's challenge (which made every request go
// out twice, the first time without it); the address then no longer carries it. Such a
// request follows only redirections to the same server, which is to get the credential.
void impostaCredenziale(QNetworkRequest& richiesta, QUrl& indirizzo)
{
    if (indirizzo.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || indirizzo.userInfo().isEmpty())
        return;
    const QByteArray utente = Win1252::codifica(indirizzo.userName(QUrl::FullyDecoded));
    const QByteArray password = Win1252::codifica(indirizzo.password(QUrl::FullyDecoded));
    richiesta.setRawHeader("Authorization", "Basic " + (utente + ':' + password).toBase64());
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    indirizzo.setUserInfo(QString());
}

ErroreTrasferimento erroreDi(QNetworkReply::NetworkError errore, const QList<QSslError>& certificato)
{
    if (!certificato.isEmpty())
        return {Inet::ErrCertificato, descrizioneCertificato(certificato)};
    switch (errore) {
    case QNetworkReply::HostNotFoundError:
        return {Inet::ErrNomeNonRisolto, QStringLiteral("Impossibile trovare il server: il nome non è stato risolto")};
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return {Inet::ErrConnessioneNonRiuscita,
                QStringLiteral("Impossibile collegarsi al server: la connessione è stata rifiutata o la rete non "
                               "è disponibile")};
    case QNetworkReply::RemoteHostClosedError:
        return {Inet::ErrConnessioneInterrotta,
                QStringLiteral("La connessione con il server si è interrotta prima della fine della risposta")};
    case QNetworkReply::TimeoutError:
        return {Inet::ErrTempoScaduto, TestoTempoScaduto};
    case QNetworkReply::SslHandshakeFailedError:
        return {Inet::ErrCanaleSicuro, QStringLiteral("Impossibile stabilire un canale sicuro con il server")};
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return {Inet::ErrReindirizzamento,
                QStringLiteral("Impossibile seguire il reindirizzamento indicato dal server")};
    case QNetworkReply::ProtocolUnknownError:
        return {Inet::ErrIndirizzoNonValido, QStringLiteral("L'indirizzo del servizio non è valido")};
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return {Inet::ErrRispostaNonValida, QStringLiteral("La risposta del server non è valida")};
    default:
        break;
    }
    if (errore >= QNetworkReply::ProxyConnectionRefusedError && errore <= QNetworkReply::UnknownProxyError)
        return {Inet::ErrProxy, QStringLiteral("Impossibile collegarsi al server proxy")};
    return {Inet::ErrRete, QStringLiteral("Errore di rete durante il trasferimento")};
}

} // namespace

Inet::Inet(QObject* parent)
    : QObject(parent), rete_(new QNetworkAccessManager(this)), tempo_(new QTimer(this)), durata_(new QTimer(this))
{
    rete_->setProxyFactory(new ProxyDiSistema);
    // A time-out never ends a transfer before its time: a coarse timer may fire 5% early.
    tempo_->setTimerType(Qt::PreciseTimer);
    durata_->setTimerType(Qt::PreciseTimer);
    tempo_->setSingleShot(true);
    tempo_->setInterval(tempoMassimo_ * 1000);
    connect(tempo_, &QTimer::timeout, this, [this] { interrompi(ErrTempoScaduto, TestoTempoScaduto); });
    durata_->setSingleShot(true);
    durata_->setInterval(durataMassima_ * 1000);
    connect(durata_, &QTimer::timeout, this, [this] { interrompi(ErrTempoScaduto, TestoDurataScaduta); });
}

Inet::~Inet()
{
    if (reply_) {
        QNetworkReply* reply = reply_;
        staccaRisposta();
        reply->abort();
    }
}

void Inet::setRequestTimeout(int secondi)
{
    tempoMassimo_ = secondi < 1 ? TempoMassimoPredefinito : secondi;
    tempo_->setInterval(tempoMassimo_ * 1000);
}

void Inet::setDurataMassima(int secondi)
{
    durataMassima_ = secondi < 1 ? DurataMassimaPredefinita : secondi;
    durata_->setInterval(durataMassima_ * 1000);
}

void Inet::setDimensioneMassima(qint64 byte)
{
    dimensioneMassima_ = byte < 1 ? DimensioneMassimaPredefinita : byte;
}

void Inet::setCertificatiAttendibili(const QList<QSslCertificate>& certificati)
{
    attendibili_ = certificati;
}

bool Inet::Execute(const QString& url, const QString& operazione, const QByteArray& dati,
                   const QString& intestazioni)
{
    if (inCorso_)
        return false;
    url_ = url;
    inizia();

    QUrl indirizzo(url, QUrl::StrictMode);
    if (!indirizzoUsabile(indirizzo)) {
        const quint64 numero = numeroRichiesta_;
        QMetaObject::invokeMethod(
            this,
            [this, numero] {
                if (numero == numeroRichiesta_ && inCorso_)
                    fallisce(ErrIndirizzoNonValido, QStringLiteral("L'indirizzo del servizio non è valido"));
            },
            Qt::QueuedConnection);
        return true;
    }

    QNetworkRequest richiesta;
    impostaIntestazioni(richiesta, intestazioni);
    impostaCredenziale(richiesta, indirizzo);
    richiesta.setUrl(indirizzo);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!attendibili_.isEmpty())
        ssl.addCaCertificates(attendibili_);
    richiesta.setSslConfiguration(ssl);

    reply_ = operazione.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0 ? rete_->post(richiesta, dati)
                                                                                : rete_->get(richiesta);
    limitaBuffer(reply_);
    collega(reply_);
    tempo_->start();
    durata_->start();
    return true;
}

void Inet::inizia()
{
    ++numeroRichiesta_;
    inCorso_ = true;
    interruzione_.reset();
    erroriCertificato_.clear();
    risposta_.clear();
    letti_ = 0;
    codiceErrore_ = 0;
    descrizioneErrore_.clear();
    statoHttp_ = 0;
}

// The transfer layer applies a buffer size only to a request it has been handed, which
// happens from the event loop once the request is created: the size follows it there.
void Inet::limitaBuffer(QNetworkReply* reply)
{
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(BufferTrasferimento); }, Qt::QueuedConnection);
}

// Any byte moving restarts the idle time-out, never the request's deadline; the answer
// is taken as it arrives, so that one larger than the cap is refused before it fills
// memory. The certificate's errors are kept for the end of the request, never ignored.
void Inet::collega(QNetworkReply* reply)
{
    const auto stato = [this](int s) { return [this, s] { emit StateChanged(s); }; };
    connect(reply, &QNetworkReply::socketStartedConnecting, this, stato(icConnecting));
    connect(reply, &QNetworkReply::encrypted, this, stato(icConnected));
    connect(reply, &QNetworkReply::requestSent, this, stato(icRequestSent));
    connect(reply, &QNetworkReply::metaDataChanged, this, &Inet::controllaLunghezza);
    connect(reply, &QNetworkReply::metaDataChanged, this, stato(icReceivingResponse));
    connect(reply, &QNetworkReply::readyRead, this, &Inet::riceviDati);
    connect(reply, &QNetworkReply::readyRead, this, stato(icResponseReceived));
    connect(reply, &QNetworkReply::uploadProgress, tempo_, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::downloadProgress, tempo_, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::sslErrors, this,
            [this](const QList<QSslError>& errori) { erroriCertificato_ = errori; });
    connect(reply, &QNetworkReply::finished, this, &Inet::allaFine);
}

void Inet::controllaLunghezza()
{
    const QVariant lunghezza = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (lunghezza.isValid() && lunghezza.toLongLong() > dimensioneMassima_)
        interrompi(ErrRispostaNonValida, TestoRispostaTroppoGrande);
}

// Never more than one byte beyond the cap is taken; true once the answer is beyond it.
bool Inet::prendiDati()
{
    risposta_ += reply_->read(dimensioneMassima_ + 1 - risposta_.size());
    return risposta_.size() > dimensioneMassima_;
}

void Inet::riceviDati()
{
    if (!interruzione_ && prendiDati())
        interrompi(ErrRispostaNonValida, TestoRispostaTroppoGrande);
}

void Inet::allaFine()
{
    if (!interruzione_ && prendiDati())
        interruzione_ = Interruzione{ErrRispostaNonValida, TestoRispostaTroppoGrande};
    const int stato = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError errore = reply_->error();
    staccaRisposta();
    if (interruzione_)
        fallisce(interruzione_->codice, interruzione_->descrizione);
    else if (stato > 0 && rispostaHttp(errore))
        completa(stato);
    else {
        const ErroreTrasferimento e = erroreDi(errore, erroriCertificato_);
        fallisce(e.codice, e.descrizione);
    }
}

// The request ends with this error as soon as the reply has been aborted.
void Inet::interrompi(long codice, const QString& descrizione)
{
    if (interruzione_ || !reply_)
        return;
    interruzione_ = Interruzione{codice, descrizione};
    reply_->abort();
}

void Inet::completa(int statoHttp)
{
    statoHttp_ = statoHttp;
    letti_ = 0;
    emit StateChanged(icResponseCompleted);
    termina();
}

void Inet::fallisce(long codice, const QString& descrizione)
{
    risposta_.clear();
    codiceErrore_ = codice;
    descrizioneErrore_ = descrizione;
    emit StateChanged(icError);
    termina();
}

void Inet::termina()
{
    inCorso_ = false;
    emit terminata();
}

void Inet::staccaRisposta()
{
    tempo_->stop();
    durata_->stop();
    disconnect(reply_, nullptr, this, nullptr);
    disconnect(reply_, nullptr, tempo_, nullptr);
    reply_->deleteLater();
    reply_ = nullptr;
}

QString Inet::GetChunk(qsizetype dimensione, TipoDati)
{
    const QByteArray pezzo = risposta_.mid(letti_, qMax<qsizetype>(dimensione, 0));
    letti_ += pezzo.size();
    return Win1252::decodifica(pezzo);
}

void Inet::Cancel()
{
    if (!inCorso_)
        return;
    ++numeroRichiesta_;
    if (reply_) {
        QNetworkReply* reply = reply_;
        staccaRisposta();
        reply->abort();
    }
    termina();
}

void AttendiRisposta(Inet& inet)
{
    if (!inet.StillExecuting())
        return;
    QEventLoop attesa;
    QObject::connect(&inet, &Inet::terminata, &attesa, &QEventLoop::quit);
    QObject::connect(&inet, &QObject::destroyed, &attesa, &QEventLoop::quit);
    attesa.exec();
}
