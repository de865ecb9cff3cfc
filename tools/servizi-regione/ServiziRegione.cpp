/*
 * Runs a small HTTP and HTTPS server on the local machine, driven by Qt signals and so needing a
 * running event loop. Each accepted socket gathers bytes until one request is complete; the
 * request is then recorded, announced by a signal and answered, and the connection is closed. An
 * answer comes from the credential check, from the queue prepared for the service, or from its
 * registered handler, in that order. Service names are upper-cased wherever they are stored or
 * looked up, so their case does not matter. Both servers share the same handlers, queues,
 * credentials and request log.
 */
#include "ServiziRegione.h"

#include "TestoWin1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Checked only while the blank line that ends the head has not arrived.
constexpr qsizetype MassimoIntestazioni = 64 * 1024;
// Compared with the declared Content-Length, so a larger request is refused before its body is
// collected.
constexpr qsizetype MassimoCorpo = 32 * 1024 * 1024;
// In milliseconds, as QProcess takes it.
constexpr int AttesaOpenssl = 60000;
constexpr qint64 MassimoInAttesaDiInvio = 256 * 1024; // a piece waits while more is queued

const QString NomeCertificato = QStringLiteral("servizi-regione.crt");
const QString NomeChiave = QStringLiteral("servizi-regione.key");

QByteArray frase(int stato)
{
    switch (stato) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

QString paginaErrore(const QString& titolo)
{
    return QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1></body></html>").arg(titolo);
}

// Plus signs become spaces before the percent decoding, so "a+b%2Bc" gives "a b+c"; the other
// order would turn an encoded plus into a space too. The bytes are read as Windows-1252, not
// UTF-8.
QString decodificaCampo(QByteArray testo)
{
    return Win1252::decodifica(QByteArray::fromPercentEncoding(testo.replace('+', ' ')));
}

// Pairs are split before they are decoded, so an encoded "&" or "=" stays inside its value. Order
// and duplicates are kept: "a=1&&b&a=x=y" gives a with "1", b with an empty value, and a with
// "x=y".
QList<QPair<QString, QString>> campiModulo(const QByteArray& corpo)
{
    QList<QPair<QString, QString>> campi;
    for (const QByteArray& coppia : corpo.split('&')) {
        if (coppia.isEmpty())
            continue;
        const qsizetype uguale = coppia.indexOf('=');
        if (uguale < 0)
            campi.append({decodificaCampo(coppia), QString()});
        else
            campi.append({decodificaCampo(coppia.left(uguale)), decodificaCampo(coppia.mid(uguale + 1))});
    }
    return campi;
}

// The request line and headers; false when the request line is not "METHOD target HTTP/x".
bool leggiTesta(const QByteArray& testa, RichiestaRicevuta& richiesta)
{
    const QList<QByteArray> righe = testa.split('\n');
    const QList<QByteArray> parti = righe.value(0).trimmed().split(' ');
    if (parti.size() != 3 || !parti[2].startsWith("HTTP/"))
        return false;
    richiesta.metodo = QString::fromLatin1(parti[0]);
    const QList<QByteArray> destinazione = parti[1].split('?');
    richiesta.percorso = QString::fromLatin1(destinazione.constFirst());
    if (destinazione.size() > 1) {
        // Taken from the whole target rather than from the second part of the split, so further
        // question marks stay in the query: "/x/NREG?a=1?2" gives "a=1?2".
        richiesta.query = parti[1].mid(destinazione.constFirst().size() + 1);
        richiesta.parametri = campiModulo(richiesta.query);
    }
    // Only the last segment of the path selects the service; the folders before it are ignored.
    richiesta.servizio = richiesta.percorso.section(u'/', -1);
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const QByteArray riga = righe[i].trimmed();
        const qsizetype duePunti = riga.indexOf(':');
        if (duePunti > 0)
            richiesta.intestazioni.append({riga.left(duePunti).trimmed(), riga.mid(duePunti + 1).trimmed()});
    }
    return true;
}

} // namespace

// Header names are compared without regard to case, as HTTP requires; the first match wins and a
// missing header gives an empty value.
QByteArray RichiestaRicevuta::intestazione(const QByteArray& nome) const
{
    for (const auto& [chiave, valore] : intestazioni) {
        if (chiave.compare(nome, Qt::CaseInsensitive) == 0)
            return valore;
    }
    return {};
}

// Looks only at the fields of the body, with the exact case of the name, and returns the first
// match. A missing field and an empty one both give an empty text; haCampo tells them apart.
QString RichiestaRicevuta::campo(const QString& nome) const
{
    for (const auto& [chiave, valore] : campi) {
        if (chiave == nome)
            return valore;
    }
    return {};
}

bool RichiestaRicevuta::haCampo(const QString& nome) const
{
    return std::any_of(campi.begin(), campi.end(), [&](const auto& c) { return c.first == nome; });
}

// The text is encoded here, so the length sent later counts Windows-1252 bytes and not characters.
RispostaServizio RispostaServizio::Testo(const QString& testo, int stato)
{
    RispostaServizio r;
    r.stato = stato;
    r.corpo = Win1252::codifica(testo);
    return r;
}

RispostaServizio RispostaServizio::Html(const QString& pagina, int stato)
{
    RispostaServizio r = Testo(pagina, stato);
    r.tipo = QByteArrayLiteral("text/html; charset=windows-1252");
    return r;
}

// Works on a copy, like aPezzi, so calls can be chained on one answer without changing the
// original.
RispostaServizio RispostaServizio::conRitardo(int ms) const
{
    RispostaServizio r = *this;
    r.ritardoMs = ms;
    return r;
}

RispostaServizio RispostaServizio::aPezzi(qsizetype byte, int ms) const
{
    RispostaServizio r = *this;
    r.pezzo = byte;
    r.intervalloMs = ms;
    return r;
}

// What one socket has sent so far. servita is set before any answer is started, so bytes that
// arrive afterwards cannot cause a second one.
struct ServiziRegione::Connessione {
    QByteArray dati;
    bool servita = false;
};

ServiziRegione::ServiziRegione(QObject* parent) : QObject(parent)
{
    // An ordinary registration: a later registraServizio with the same name replaces it.
    registraServizio(QStringLiteral("NREG"), [this](const RichiestaRicevuta& r) { return numeroRegistrazione(r); });
}

ServiziRegione::~ServiziRegione() = default;

bool ServiziRegione::avviaHttp(quint16 porta)
{
    http_ = std::make_unique<QTcpServer>();
    return ascolta(*http_, porta);
}

// The certificate is made first, because the server needs it in its configuration before it
// listens. Each false return leaves its reason in errore_.
bool ServiziRegione::avviaHttps(quint16 porta, const QString& cartella)
{
    if (!QSslSocket::supportsSsl()) {
        errore_ = QStringLiteral("TLS non disponibile in questo sistema");
        return false;
    }
    if (!creaCertificato(cartella))
        return false;
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configurazione = QSslConfiguration::defaultConfiguration();
    configurazione.setLocalCertificate(certificato_);
    configurazione.setPrivateKey(chiave_);
    // Clients are not asked for a certificate of their own.
    configurazione.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configurazione);
    https_ = std::move(server);
    return ascolta(*https_, porta);
}

// Listens on the loopback address only. With port 0 the system picks a free one, which portaHttp
// and portaHttps then report.
bool ServiziRegione::ascolta(QTcpServer& server, quint16 porta)
{
    connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this, &server] { accogli(&server); });
    if (server.listen(QHostAddress::LocalHost, porta))
        return true;
    errore_ = server.errorString();
    return false;
}

// Makes a new key and a self-signed certificate at each call, overwriting those in the folder, and
// loads both into memory. With no folder named it uses a temporary one, held by a member so that
// it outlives this call.
bool ServiziRegione::creaCertificato(const QString& cartella)
{
    QString dove = cartella;
    if (dove.isEmpty()) {
        cartellaTemporanea_ = std::make_unique<QTemporaryDir>();
        dove = cartellaTemporanea_->path();
    }
    if (!QDir().mkpath(dove)) {
        errore_ = QStringLiteral("impossibile creare la cartella ") + dove;
        return false;
    }
    const QString percorsoCertificato = QDir(dove).filePath(NomeCertificato);
    const QString percorsoChiave = QDir(dove).filePath(NomeChiave);
    QProcess openssl;
    // "-nodes" leaves the key without a passphrase, so it can be read back below without asking
    // for one. The alternative names cover the address that indirizzoHttps gives. The key type
    // must agree with the QSsl::Ec used when loading.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-days", "7", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", percorsoChiave, "-out",
                   percorsoCertificato});
    // A program that cannot be started also ends here, since waitForFinished then returns false;
    // errorString gives the reason when there is no error output.
    if (!openssl.waitForFinished(AttesaOpenssl) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0) {
        errore_ = QStringLiteral("openssl non riuscito: ") + QString::fromLocal8Bit(openssl.readAllStandardError())
                  + openssl.errorString();
        return false;
    }
    QFile::setPermissions(percorsoChiave, QFile::ReadOwner | QFile::WriteOwner);
    QFile fileCertificato(percorsoCertificato);
    QFile fileChiave(percorsoChiave);
    if (fileCertificato.open(QIODevice::ReadOnly))
        certificato_ = QSslCertificate(fileCertificato.readAll(), QSsl::Pem);
    if (fileChiave.open(QIODevice::ReadOnly))
        chiave_ = QSslKey(fileChiave.readAll(), QSsl::Ec, QSsl::Pem);
    // A file that could not be opened leaves its object null, so this one test covers both opening
    // and parsing.
    if (certificato_.isNull() || chiave_.isNull()) {
        errore_ = QStringLiteral("certificato o chiave illeggibili in ") + dove;
        return false;
    }
    return true;
}

quint16 ServiziRegione::portaHttp() const
{
    return http_ ? http_->serverPort() : 0;
}

quint16 ServiziRegione::portaHttps() const
{
    return https_ ? https_->serverPort() : 0;
}

QString ServiziRegione::indirizzoHttp() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(portaHttp());
}

QString ServiziRegione::indirizzoHttps() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(portaHttps());
}

void ServiziRegione::registraServizio(const QString& servizio, Gestore gestore)
{
    servizi_.insert(servizio.toUpper(), std::move(gestore));
}

// Queued answers are used once each, in order, before the registered handler gets a turn; a
// service can have them without being registered at all.
void ServiziRegione::accoda(const QString& servizio, const RispostaServizio& risposta)
{
    copioni_[servizio.toUpper()].append({risposta, 0});
}

// An entry without an answer lets the registered handler reply, but no sooner than the given
// delay. It takes a place in the queue like any other, so normal and prepared answers can
// alternate.
void ServiziRegione::accodaNormale(const QString& servizio, int ritardoMs)
{
    copioni_[servizio.toUpper()].append({std::nullopt, ritardoMs});
}

int ServiziRegione::inCoda(const QString& servizio) const
{
    return int(copioni_.value(servizio.toUpper()).size());
}

// Keeps the whole expected header value, so the check is a plain comparison: user "u" with
// password "p" is stored as "Basic dTpw". An empty service name sets the credential for services
// with no entry of their own; an empty user removes the entry.
void ServiziRegione::richiediCredenziale(const QString& utente, const QString& password, const QString& servizio)
{
    const QString chiave = servizio.toUpper();
    if (utente.isEmpty())
        autorizzazioni_.remove(chiave);
    else
        autorizzazioni_.insert(chiave, "Basic " + (utente + u':' + password).toUtf8().toBase64());
}

RichiestaRicevuta ServiziRegione::ultimaRichiesta() const
{
    return richieste_.isEmpty() ? RichiestaRicevuta{} : richieste_.last();
}

void ServiziRegione::accogli(QTcpServer* server)
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        auto connessione = std::make_shared<Connessione>();
        // The handler's copy of the shared pointer keeps the collected bytes alive between
        // arrivals.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, connessione] { leggi(socket, connessione); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 byte) { byteInviati_ += byte; });
        // Data may have arrived before readyRead was connected, and no further signal would
        // announce it.
        leggi(socket, connessione);
    }
}

// Collects the request until its head and its Content-Length body are complete.
void ServiziRegione::leggi(QTcpSocket* socket, const std::shared_ptr<Connessione>& connessione)
{
    if (connessione->servita)
        return;
    connessione->dati += socket->readAll();
    const QByteArray& dati = connessione->dati;
    // The search and the parsing start again from the first byte at each arrival, so no partial
    // state has to be kept.
    const qsizetype fineTesta = dati.indexOf("\r\n\r\n");
    if (fineTesta < 0) {
        if (dati.size() > MassimoIntestazioni) {
            connessione->servita = true;
            invia(socket, RispostaServizio::Html(paginaErrore(QStringLiteral("Richiesta non valida")), 400));
        }
        return;
    }
    RichiestaRicevuta richiesta;
    if (!leggiTesta(dati.left(fineTesta), richiesta)) {
        connessione->servita = true;
        invia(socket, RispostaServizio::Html(paginaErrore(QStringLiteral("Richiesta non valida")), 400));
        return;
    }
    // A missing or unreadable length becomes 0, and the request then counts as complete with an
    // empty body.
    const qsizetype lunghezza = richiesta.intestazione("Content-Length").toLongLong();
    if (lunghezza < 0 || lunghezza > MassimoCorpo) {
        connessione->servita = true;
        invia(socket, RispostaServizio::Html(paginaErrore(QStringLiteral("Richiesta troppo grande")), 413));
        return;
    }
    // The 4 is the blank line's "\r\n\r\n": a head of 200 bytes with a body of 50 needs 254. Bytes
    // beyond that are ignored.
    if (dati.size() < fineTesta + 4 + lunghezza)
        return;
    connessione->servita = true;
    richiesta.corpo = dati.mid(fineTesta + 4, lunghezza);
    richiesta.campi = campiModulo(richiesta.corpo);
    servi(socket, std::move(richiesta));
}

void ServiziRegione::servi(QTcpSocket* socket, RichiestaRicevuta richiesta)
{
    // Recorded before the signal, so a directly connected slot finds it in ultimaRichiesta; the
    // answer is chosen only afterwards, so such a slot can still queue one for this very request.
    richieste_.append(richiesta);
    emit richiestaRicevuta(richiesta);
    const RispostaServizio risposta = rispostaPer(richiesta);
    if (risposta.ritardoMs <= 0) {
        invia(socket, risposta);
        return;
    }
    // Tied to the socket: a client that gives up meanwhile gets nothing.
    QTimer::singleShot(risposta.ritardoMs, socket, [socket, risposta] { invia(socket, risposta); });
}

RispostaServizio ServiziRegione::rispostaPer(const RichiestaRicevuta& richiesta)
{
    // Comes before the queue is touched, so a refused request does not use up a prepared answer.
    if (!autorizzata(richiesta)) {
        RispostaServizio negata = RispostaServizio::Html(paginaErrore(QStringLiteral("Autorizzazione richiesta")), 401);
        negata.intestazioni.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"Regione\"")));
        return negata;
    }
    const QString chiave = richiesta.servizio.toUpper();
    QList<Copione>& coda = copioni_[chiave];
    const Copione copione = coda.isEmpty() ? Copione{} : coda.takeFirst();
    if (copione.risposta)
        return *copione.risposta;
    const auto gestore = servizi_.constFind(chiave);
    if (gestore == servizi_.constEnd())
        return RispostaServizio::Html(paginaErrore(QStringLiteral("Servizio non trovato")), 404);
    RispostaServizio risposta = (*gestore)(richiesta);
    // The longer delay wins: a handler's 300 ms with a queued 1000 ms gives 1000. A prepared
    // answer returned above keeps its own delay.
    risposta.ritardoMs = qMax(risposta.ritardoMs, copione.ritardoMs);
    return risposta;
}

bool ServiziRegione::autorizzata(const RichiestaRicevuta& richiesta) const
{
    const QString servizio = richiesta.servizio.toUpper();
    // A service's own credential replaces the general one rather than adding to it. With neither,
    // the expected value is empty and the request passes.
    const QByteArray attesa = autorizzazioni_.value(autorizzazioni_.contains(servizio) ? servizio : QString());
    return attesa.isEmpty() || richiesta.intestazione("Authorization") == attesa;
}

void ServiziRegione::invia(QTcpSocket* socket, const RispostaServizio& risposta)
{
    QByteArray testa = "HTTP/1.1 " + QByteArray::number(risposta.stato) + ' ' + frase(risposta.stato) + "\r\n";
    testa += "Content-Type: " + risposta.tipo + "\r\n";
    for (const auto& [nome, valore] : risposta.intestazioni)
        testa += nome + ": " + valore + "\r\n";
    // Without this header the client can tell the end of the body only from the closing of the
    // connection.
    if (!risposta.senzaLunghezza)
        testa += "Content-Length: " + QByteArray::number(risposta.corpo.size()) + "\r\n";
    testa += "Connection: close\r\n\r\n";
    if (risposta.pezzo > 0) {
        socket->write(testa);
        inviaAPezzi(socket, risposta);
        return;
    }
    socket->write(testa + risposta.corpo);
    // Closing waits until the queued bytes have been written, so the answer is not cut short.
    socket->disconnectFromHost();
}

// One piece per tick, while little is waiting to go out; the timer belongs to the
// socket, so a client that goes away stops it.
void ServiziRegione::inviaAPezzi(QTcpSocket* socket, const RispostaServizio& risposta)
{
    auto* ticchettio = new QTimer(socket);
    // The count is shared because the timer's handler runs many times after this function has
    // returned.
    auto inviati = std::make_shared<qsizetype>(0);
    connect(ticchettio, &QTimer::timeout, socket, [socket, ticchettio, inviati, risposta] {
        // A skipped tick does not move the count, so a slow client delays pieces but loses none.
        if (socket->bytesToWrite() > MassimoInAttesaDiInvio)
            return;
        socket->write(risposta.corpo.mid(*inviati, risposta.pezzo));
        *inviati += risposta.pezzo;
        // A body of 2500 bytes in pieces of 1000 goes out as 1000, 1000 and 500; the count reaches
        // 3000 and the sending ends. An empty body ends at the first tick.
        if (*inviati >= risposta.corpo.size()) {
            ticchettio->stop();
            socket->disconnectFromHost();
        }
    });
    ticchettio->start(risposta.intervalloMs);
}

// The registration service: a new number for a complete request of this program,
// a refusal otherwise, and a failure when the number could not be kept.
RispostaServizio ServiziRegione::numeroRegistrazione(const RichiestaRicevuta& richiesta)
{
    // These are read from the body's fields, so the same names in the query do not count. The test
    // comes before rilascia, so an incomplete request uses up no number.
    const bool completa = !richiesta.campo(QStringLiteral("gruppo")).isEmpty()
        && !richiesta.campo(QStringLiteral("codice")).isEmpty()
        && richiesta.campo(QStringLiteral("applicativo")) == QLatin1String("QZ41VMK")
        && !richiesta.campo(QStringLiteral("email")).isEmpty();
    if (!completa)
        return RispostaServizio::Testo(QStringLiteral("ERRORE: dati della richiesta incompleti"));
    const std::optional<qint64> numero = numeri_.rilascia();
    if (!numero)
        return RispostaServizio::Html(paginaErrore(QStringLiteral("ERRORE: numeri di registrazione non conservati in ")
                                                   + numeri_.file()),
                                      500);
    return RispostaServizio::Testo(QString::number(*numero));
}
