// servizi-regione --porta N [--https] [--cartella DIR] [--numero N] [--numeri FILE]
//                 [--versione-minima V] [--versione-recente V] [--stato-versione S]
//                 [--messaggio-versione TESTO] [--conto-upload UTENTE:PASSWORD]
// Runs the stand-in for the region's services and the demo's web pages until it is
// killed. Prints the base address of the services on stdout, one line, and each
// request's method and path on stderr. The version service answers this build's
// version unless told otherwise; the upload service wants the demo INI's account
// (PWDUPLOAD) unless given another. With --numeri the registration numbers go on, at
// the next start, from the last one issued.
#include "PagineDemo.h"
#include "ServiziRegione.h"
#include "ServizioAggiornaDB.h"
#include "ServizioAssistenza.h"
#include "ServizioAziende.h"
#include "ServizioUpload.h"
#include "ServizioVersione.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Checks the options, sets up the numbers, registers the services and only then listens, so every
// handler is in place before the first request. Returns 2 for option values it cannot use and 1
// when the server does not start; otherwise the result is that of the event loop.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser riga;
    riga.setApplicationDescription(QStringLiteral("Servizi della Regione simulati su 127.0.0.1."));
    riga.addHelpOption();
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta d'ascolto (0: una porta libera)."),
                                   QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption https(QStringLiteral("https"),
                                   QStringLiteral("HTTPS con un certificato creato all'avvio."));
    const QCommandLineOption cartella(QStringLiteral("cartella"),
                                      QStringLiteral("Cartella del certificato e della chiave (HTTPS)."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption numero(QStringLiteral("numero"),
                                    QStringLiteral("Primo numero di registrazione rilasciato."), QStringLiteral("N"),
                                    QStringLiteral("1001"));
    const QCommandLineOption numeri(QStringLiteral("numeri"),
                                    QStringLiteral("File che conserva il prossimo numero di registrazione tra un "
                                                   "avvio e l'altro."),
                                    QStringLiteral("FILE"));
    // Read before the options are built because its versions are the defaults of --versione-minima
    // and --versione-recente.
    const RispostaVersione corrente = VersioneCorrente();
    const QCommandLineOption minima(QStringLiteral("versione-minima"),
                                    QStringLiteral("Versione più bassa ammessa alla trasmissione."),
                                    QStringLiteral("V"), corrente.minima);
    const QCommandLineOption recente(QStringLiteral("versione-recente"), QStringLiteral("Versione più recente."),
                                     QStringLiteral("V"), corrente.recente);
    // No default here or for the message: when left out, both are empty and the versions alone
    // decide.
    const QCommandLineOption stato(QStringLiteral("stato-versione"),
                                   QStringLiteral("Stato della versione: S, A, M o altro."), QStringLiteral("S"));
    const QCommandLineOption messaggio(QStringLiteral("messaggio-versione"),
                                       QStringLiteral("Messaggio per gli stati A e M."), QStringLiteral("TESTO"));
    const QCommandLineOption conto(QStringLiteral("conto-upload"),
                                   QStringLiteral("Utente e password del servizio di invio delle domande."),
                                   QStringLiteral("UTENTE:PASSWORD"), QStringLiteral("demo:zeltaro2018"));
    riga.addOptions({porta, https, cartella, numero, numeri, minima, recente, stato, messaggio, conto});
    // Handles --help and unknown options itself, ending the program in both cases.
    riga.process(app);

    bool portaValida = false;
    const uint numeroPorta = riga.value(porta).toUInt(&portaValida);
    bool numeroValido = false;
    const qint64 primoNumero = riga.value(numero).toLongLong(&numeroValido);
    // The upper limit protects the quint16 conversions below: 65536 would wrap to 0 and silently
    // mean "a free port". The flags are needed because a failed conversion gives 0, which is a
    // valid port.
    if (!portaValida || numeroPorta > 65535 || !numeroValido || primoNumero < 1) {
        std::fprintf(stderr, "servizi-regione: --porta o --numero non validi\n");
        return 2;
    }

    ServiziRegione servizi;
    servizi.impostaProssimoNumero(primoNumero);
    // The numbers file is used only when the option is given; if it cannot be used, the program
    // stops before opening a port.
    if (riga.isSet(numeri) && !servizi.conservaNumeriIn(riga.value(numeri))) {
        std::fprintf(stderr, "servizi-regione: %s non leggibile o senza un numero\n", qPrintable(riga.value(numeri)));
        return 2;
    }
    RegistraAggiornaDB(servizi);
    RegistraAziende(servizi);
    // The values follow the field order of RispostaVersione: minima, recente, stato, messaggio.
    RegistraVersione(servizi, {riga.value(minima), riga.value(recente), riga.value(stato), riga.value(messaggio)});
    const QString account = riga.value(conto);
    // Splits at the first colon only, so a password may contain colons: "u:a:b" gives user "u" and
    // password "a:b". Without a colon the password is empty.
    RegistraUpload(servizi, account.section(u':', 0, 0), account.section(u':', 1));
    RegistraAssistenza(servizi);
    RegistraPagineDemo(servizi);
    // The folder matters only for HTTPS; when --cartella is missing its value is empty, which
    // selects the server's temporary folder.
    const bool avviato = riga.isSet(https) ? servizi.avviaHttps(quint16(numeroPorta), riga.value(cartella))
                                           : servizi.avviaHttp(quint16(numeroPorta));
    if (!avviato) {
        std::fprintf(stderr, "servizi-regione: %s\n", qPrintable(servizi.errore()));
        return 1;
    }
    // Connecting after the server has started loses no request, since connections are served from
    // the event loop, which begins at exec(). The log goes to stderr so that stdout carries just
    // the address.
    QObject::connect(&servizi, &ServiziRegione::richiestaRicevuta, [](const RichiestaRicevuta& r) {
        std::fprintf(stderr, "%s %s\n", qPrintable(r.metodo), qPrintable(r.percorso));
    });

    // Asked for after listening because with port 0 the actual port is known only then.
    const QString base = riga.isSet(https) ? servizi.indirizzoHttps() : servizi.indirizzoHttp();
    std::printf("%s\n", qPrintable(base));
    // Stdout is usually block-buffered when piped; without the flush, a program waiting for the
    // address might not get it while the event loop runs.
    std::fflush(stdout);
    return app.exec();
}
