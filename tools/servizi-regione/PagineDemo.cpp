/*
 * Builds the demo's fixed pages from a table and registers each as a service under its file name,
 * together with a form page that is built anew from each request's query parameters.
 */
#include "PagineDemo.h"

namespace {

struct Pagina {
    const char* nome;     // the last segment of its address
    const char* titolo;
    const char* testo;
};

// The texts are already HTML, entities included, so pagina inserts them without escaping; a new
// entry must escape its own special characters. Adding a row is enough to have the page served.
const Pagina Pagine[] = {
    {"kalvor.html", "Kalvor Valdessa", "Pagina principale di Kalvor Valdessa (installazione dimostrativa)."},
    {"regione.html", "Regione Valdessa - Formazione professionale",
     "Pagina della formazione professionale della Regione Valdessa (installazione dimostrativa)."},
    {"fse.html", "Fondo sociale europeo", "Pagina del Fondo sociale europeo (installazione dimostrativa)."},
    {"ministero.html", "Ministero del lavoro", "Pagina del Ministero del lavoro (installazione dimostrativa)."},
    {"certificato.html", "Certificato di autorizzazione",
     "Il certificato dell'autorit&agrave; di certificazione dei server della Regione &egrave; il file "
     "CA_ROOT.DER: copiarlo nella cartella del programma, che lo riconosce accanto ai certificati del "
     "sistema. L'installazione dimostrativa usa il protocollo http e non ne ha bisogno."},
};

// Both values go in with one arg call, so a percent sign followed by a digit inside a title or
// text is not taken for a placeholder.
QString pagina(const Pagina& p)
{
    return QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1><p>%2</p></body></html>")
        .arg(QString::fromUtf8(p.titolo), QString::fromUtf8(p.testo));
}

// The help desk's form: what it received, each value as text.
RispostaServizio moduloAssistenza(const RichiestaRicevuta& richiesta)
{
    QString righe;
    // Only the query string is listed, not the fields of a posted body. Names and values come from
    // the client, so they are escaped before they enter the page.
    for (const auto& [nome, valore] : richiesta.parametri)
        righe += QStringLiteral("<tr><th>%1</th><td><pre>%2</pre></td></tr>")
                     .arg(nome.toHtmlEscaped(), valore.toHtmlEscaped());
    return RispostaServizio::Html(
        QStringLiteral("<html><head><title>Richiesta di assistenza</title></head><body><h1>Richiesta di "
                       "assistenza</h1><p>Modulo dell'assistenza Kalvor (installazione dimostrativa): i dati "
                       "ricevuti dal programma.</p><table border=\"1\">%1</table></body></html>")
            .arg(righe));
}

} // namespace

void RegistraPagineDemo(ServiziRegione& servizi)
{
    for (const Pagina& p : Pagine) {
        // The page is built once and copied into the handler, which therefore needs nothing from
        // this loop later.
        const QString html = pagina(p);
        servizi.registraServizio(QString::fromLatin1(p.nome),
                                 [html](const RichiestaRicevuta&) { return RispostaServizio::Html(html); });
    }
    servizi.registraServizio(QStringLiteral("form_allegato_bin_upload.cgi"), moduloAssistenza);
}
