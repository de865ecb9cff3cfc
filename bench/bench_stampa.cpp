// bench-stampa: a final print of one application of 50 courses over two seats (105 pages)
// through the print window, offscreen, with the templates the program ships, against the
// floor of the same work: the same pages' HTML, with the values already put in as plain
// text, laid out (on the print's own layout device) and drawn by QTextDocument into one
// QPdfWriter with the same geometry, without database, page files or document information. Each figure is the best of three
// runs. It prints both times, the print's peak resident memory, and "ratio stampa=<x>":
// the print's time over the floor's. Given a folder (`bench-stampa [CARTELLA]`, one on a
// network file system), it also prints there, the program folder and its database in a
// new folder inside it, and ends with "ratio condivisione=<y>": the print's time there
// over its time in the local temporary folder.
#include "Connessione.h"
#include "Cronometro.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "GeometriaPagina.h"
#include "MsgBox.h"
#include "StampaInCorso.h"
#include "Stato.h"
#include "VersioneProgramma.h"
#include "ViewStam.h"
#include "clsFileINI.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>

namespace {

constexpr int Ripetizioni = 3;
constexpr int NumDoma = 77;
// The final print, which reads its pages under no lock and then marks the application in a
// short transaction of its own.
const QString TipoStampa = QStringLiteral("ORIGINALE");
constexpr int CorsiPerSede = 25;
const QStringList Sezioni{"_QZ05LUR_01.html", "_QZ05LUR_02.html", "_QZ05LUR_03.html", "_QZ05LUR_05.html",
                          "_QZ05LUR_06.html"};
const QStringList PagineCorso{"_QZ05LUR_07.html", "_QZ05LUR_08.html"};

long piccoMemoriaKiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

void copiaModelli(const QString& cartella)
{
    const QDir modelli(QCoreApplication::applicationDirPath());
    for (const QString& f : Sezioni + PagineCorso)
        if (!QFile::copy(modelli.filePath(f), cartella + f))
            qFatal("modello mancante: %s", qPrintable(modelli.filePath(f)));
}

// The application, its two seats and their courses, in a new database.
void preparaDomanda(const QString& cartella)
{
    const QString db = cartella + QStringLiteral("QZ41VMK.db");
    CreaBaseDati(db, SchemaBaseDati());
    CorsiDB().Open(db, ModoApertura::CondivisioneEsclusiva);
    DE().RicollegaComandiDE();
    CorsiDB().Execute("INSERT INTO Province (Prov, DesProv, SigProv) VALUES ('1', 'PROVINCIA UNO', 'XY')");
    CorsiDB().Execute("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp) "
                      "VALUES (?, 'A', 123, '1', 1, 'Ente di prova')",
                      {NumDoma});
    for (int sede = 1; sede <= 2; ++sede) {
        CorsiDB().Execute("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione) "
                          "VALUES ('A', 123, ?, 'SO', 'Sede')",
                          {sede});
        for (int c = 1; c <= CorsiPerSede; ++c)
            CorsiDB().Execute("INSERT INTO CorsiProp (NumDoma, TLR, GrupOpe, Operatore, SedeInteressata, Corso, "
                              "DenCorso) VALUES (?, '0001', 'A', 123, ?, ?, 'Corso di prova')",
                              {NumDoma, sede, QStringLiteral("%1").arg(c, 4, 10, QChar(u'0'))});
    }
    Stato::NumDomaCorrente = NumDoma;
    Stato::GrupOpeDomanda = QStringLiteral("A");
    Stato::OperatoreDomanda = QStringLiteral("123");
    Stato::ProvDomanda = QStringLiteral("1");
}

// The print with its program folder new inside `base`.
double misuraStampa(const QString& base)
{
    QTemporaryDir dir(base + QStringLiteral("/bench-stampa-XXXXXX"));
    if (!dir.isValid())
        qFatal("impossibile creare una cartella in %s", qPrintable(base));
    const QString cartella = dir.path() + u'/';
    Stato::reset();
    Stato::CartellaProgramma = cartella;
    FileINI().setNomeFile(cartella + QStringLiteral("QZ41VMK.INI"));
    copiaModelli(cartella);
    preparaDomanda(cartella);
    Stato::TipoStampaCorrente = TipoStampa;
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbOK);
    bool fatto = false;
    const double t = secondi([&] { fatto = MostraViewStam(); });
    if (!fatto || DialoghiScriptati::mostrate().size() != 1)
        qFatal("la stampa non ha creato il PDF");
    if (!Stato::DomandaStampataCorrente)
        qFatal("la stampa non ha segnato la domanda");
    CorsiDB().Close();
    return t;
}

QString html(const QString& cartella, const QString& file)
{
    QFile f(cartella + file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("modello mancante: %s", qPrintable(file));
    return QString::fromUtf8(f.readAll())
        .replace(QLatin1String("&lt;NumDoma&gt;"), QString::number(NumDoma))
        .replace(QLatin1String("&lt;Data&gt;"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))
        .replace(QLatin1String("&lt;ver&gt;"), QStringLiteral("(ver. ") + VersioneProgramma() + u')')
        .replace(QLatin1String("&lt;TIPOSTAMPA&gt;"), TipoStampa);
}

// The 105 pages, filled beforehand, drawn with their page numbers.
double misuraPavimento()
{
    QTemporaryDir dir;
    const QString cartella = dir.path() + u'/';
    copiaModelli(cartella);
    QStringList pagine;
    for (const QString& s : Sezioni)
        pagine << html(cartella, s);
    for (int c = 0; c < 2 * CorsiPerSede; ++c)
        for (const QString& p : PagineCorso)
            pagine << html(cartella, p);
    return secondi([&] {
        QPdfWriter w(cartella + QStringLiteral("pavimento.pdf"));
        w.setResolution(GeometriaPagina::Risoluzione);
        QPageLayout layout = GeometriaPagina::Layout();
        layout.setMode(QPageLayout::FullPageMode);
        w.setPageLayout(layout);
        QPainter p(&w);
        const QSizeF area = GeometriaPagina::AreaTesto();
        const qreal margine = GeometriaPagina::Margine();
        for (qsizetype i = 0; i < pagine.size(); ++i) {
            QTextDocument d;
            d.setHtml(pagine[i]);
            d.setDocumentMargin(0);
            d.documentLayout()->setPaintDevice(&GeometriaPagina::DispositivoMisura());
            d.setPageSize(area);
            for (int f = 0; f < d.pageCount(); ++f) {
                if (i || f)
                    w.newPage();
                p.save();
                p.translate(margine, margine - f * area.height());
                d.drawContents(&p, QRectF(0, f * area.height(), area.width(), area.height()));
                p.restore();
                p.drawText(QRectF(margine, margine + area.height(), area.width(), margine), Qt::AlignCenter,
                           QString::number(i + 1));
            }
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialoghiScriptati::attiva();

    const QString condivisa = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto migliore = [](const std::function<double()>& misura) {
        double t = NessunTempo;
        for (int i = 0; i < Ripetizioni; ++i)
            t = std::min(t, misura());
        return t;
    };
    const double stampa = migliore([] { return misuraStampa(QDir::tempPath()); });
    const long picco = piccoMemoriaKiB();
    const double pavimento = migliore(misuraPavimento);
    const double stampaCondivisa = condivisa.isEmpty() ? NessunTempo : migliore([&] { return misuraStampa(condivisa); });

    QTextStream out(stdout);
    out << "stampa " << TipoStampa << " di 105 pagine attraverso ViewStam: " << QString::number(stampa * 1000, 'f', 1) << " ms\n";
    out << "pavimento, QTextDocument in un QPdfWriter: " << QString::number(pavimento * 1000, 'f', 1) << " ms\n";
    out << "memoria di picco della stampa: " << QString::number(picco / 1024.0, 'f', 1) << " MiB\n";
    if (!condivisa.isEmpty())
        out << "stampa " << TipoStampa << " in " << condivisa << ": " << QString::number(stampaCondivisa * 1000, 'f', 1)
            << " ms\n";
    out << "ratio stampa=" << QString::number(stampa / pavimento, 'f', 2) << "\n";
    if (!condivisa.isEmpty())
        out << "ratio condivisione=" << QString::number(stampaCondivisa / stampa, 'f', 2) << "\n";
    return 0;
}
