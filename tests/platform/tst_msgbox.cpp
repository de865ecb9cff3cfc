// Message box, input box, file dialog and help window: the real widgets (offscreen) and
// the scripted answers the other tests rely on.
#include "CartellaTiene.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "FinestraAttiva.h"
#include "FinestraModale.h"
#include "FinestraGuida.h"
#include "GuidaSopra.h"
#include "MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>

using DialoghiScriptati::Finestra;

namespace DialoghiScriptati {
char* toString(const Finestra& f)
{
    return QTest::toString(
        QStringLiteral("%1 \"%2\" \"%3\" %4").arg(f.tipo, f.testo, f.titolo).arg(f.stile));
}
} // namespace DialoghiScriptati

namespace {

// Calls that must abort a test instead of hanging it: a scripted box at once, a real
// window that the test's action leaves open within seconds. Each runs in a child process.
struct CasoFatale {
    const char* nome;
    const char* testo; // what the abort message must name
    std::function<void()> chiamata;
};

const QList<CasoFatale>& casiFatali()
{
    static const QList<CasoFatale> casi = {
        {"coda-vuota", "Nessuna risposta per questa domanda",
         [] { MsgBox(QStringLiteral("Nessuna risposta per questa domanda"), vbOKCancel); }},
        {"tipo-sbagliato", "Risposta di tipo sbagliato",
         [] {
             DialoghiScriptati::accoda(QStringLiteral("6"));
             MsgBox(QStringLiteral("Risposta di tipo sbagliato"), vbYesNo);
         }},
        {"pulsante-assente", "Risposta fuori dai pulsanti",
         [] {
             DialoghiScriptati::accoda(vbYes);
             MsgBox(QStringLiteral("Risposta fuori dai pulsanti"), vbOKCancel);
         }},
        {"input-con-numero", "Nome del file di prova",
         [] {
             DialoghiScriptati::accoda(vbOK);
             InputBox(QStringLiteral("Nome del file di prova"));
         }},
        {"finestra-non-chiusa", "finestra rimasta aperta dopo l'azione del test: QMessageBox",
         [] {
             DialoghiScriptati::disattiva();
             quandoAppare<QMessageBox>([](QMessageBox&) {});
             MsgBox(QStringLiteral("Nessuno chiude questa scatola"), vbOKOnly);
         }},
    };
    return casi;
}

constexpr int codiceFatale = 3;

// The child's fatal messages end the process with a known code instead of a core dump.
void terminaSuFatale(QtMsgType tipo, const QMessageLogContext&, const QString& messaggio)
{
    std::fprintf(stderr, "%s\n", qPrintable(messaggio));
    if (tipo == QtFatalMsg)
        std::_Exit(codiceFatale);
}

int eseguiCasoFatale(const char* nome)
{
    qInstallMessageHandler(terminaSuFatale);
    DialoghiScriptati::attiva();
    for (const CasoFatale& caso : casiFatali()) {
        if (qstrcmp(caso.nome, nome) == 0)
            caso.chiamata();
    }
    return 0;
}

QList<QPushButton*> pulsantiDaSinistra(QWidget* dialogo)
{
    QList<QPushButton*> pulsanti = dialogo->findChildren<QPushButton*>();
    pulsanti.removeIf([](QPushButton* p) { return !p->isVisible(); });
    std::sort(pulsanti.begin(), pulsanti.end(), [dialogo](QPushButton* a, QPushButton* b) {
        return a->mapTo(dialogo, QPoint()).x() < b->mapTo(dialogo, QPoint()).x();
    });
    return pulsanti;
}

QStringList testi(const QList<QPushButton*>& pulsanti)
{
    QStringList t;
    for (QPushButton* p : pulsanti)
        t << p->text();
    return t;
}

void premi(QWidget* dialogo, const QString& testo)
{
    for (QPushButton* p : pulsantiDaSinistra(dialogo)) {
        if (p->text() == testo)
            return p->click();
    }
    qWarning("no button \"%s\"; closing the dialog", qPrintable(testo));
    dialogo->close();
}

// The size of the first message box shown while it lives, as its window was made: taken
// before the box itself sees that it is shown.
class DimensioneFatta : public QObject {
public:
    DimensioneFatta() { qApp->installEventFilter(this); }
    QSize dimensione;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && !evento->spontaneous() && dimensione.isEmpty())
            if (auto* box = qobject_cast<QMessageBox*>(oggetto))
                dimensione = box->size();
        return false;
    }
};

} // namespace

class TstMsgBox : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        DialoghiScriptati::disattiva();
        DialoghiScriptati::pulisci();
        ImpostaTitoloProgramma(QStringLiteral("Corvalde ZELTARO 2018"));
    }

    void pulsanti_data()
    {
        QTest::addColumn<int>("stile");
        QTest::addColumn<QStringList>("mostrati");
        QTest::addColumn<QString>("premuto");
        QTest::addColumn<int>("atteso");
        const struct {
            int stile;
            QStringList testi;
            QList<int> valori;
        } insiemi[] = {
            {vbOKOnly, {"OK"}, {vbOK}},
            {vbOKCancel, {"OK", "Annulla"}, {vbOK, vbCancel}},
            {vbAbortRetryIgnore, {"Interrompi", "Riprova", "Ignora"}, {vbAbort, vbRetry, vbIgnore}},
            {vbYesNoCancel, {"Sì", "No", "Annulla"}, {vbYes, vbNo, vbCancel}},
            {vbYesNo, {"Sì", "No"}, {vbYes, vbNo}},
            {vbRetryCancel, {"Riprova", "Annulla"}, {vbRetry, vbCancel}},
        };
        for (const auto& insieme : insiemi) {
            for (qsizetype i = 0; i < insieme.testi.size(); ++i)
                QTest::addRow("%d %s", insieme.stile, qPrintable(insieme.testi[i]))
                    << insieme.stile << insieme.testi << insieme.testi[i] << insieme.valori[i];
        }
    }

    void pulsanti()
    {
        QFETCH(int, stile);
        QFETCH(QStringList, mostrati);
        QFETCH(QString, premuto);
        QFETCH(int, atteso);
        QStringList visti;
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            visti = testi(pulsantiDaSinistra(&box));
            premi(&box, premuto);
        });
        QCOMPARE(MsgBox(QStringLiteral("Scegliere"), stile), atteso);
        QCOMPARE(visti, mostrati);
    }

    void iconaEPredefinito_data()
    {
        QTest::addColumn<int>("stile");
        QTest::addColumn<int>("icona");
        QTest::addColumn<int>("conInvio");
        QTest::newRow("nessuna") << vbOKOnly << int(QMessageBox::NoIcon) << vbOK;
        QTest::newRow("critica") << vbYesNoCancel + vbCritical << int(QMessageBox::Critical) << vbYes;
        QTest::newRow("domanda, secondo")
            << vbYesNoCancel + vbQuestion + vbDefaultButton2 << int(QMessageBox::Question) << vbNo;
        QTest::newRow("esclamativo, terzo") << vbAbortRetryIgnore + vbExclamation + vbDefaultButton3
                                            << int(QMessageBox::Warning) << vbIgnore;
        QTest::newRow("informazione, secondo") << vbRetryCancel + vbInformation + vbDefaultButton2
                                               << int(QMessageBox::Information) << vbCancel;
        QTest::newRow("terzo di due: il primo")
            << vbOKCancel + vbDefaultButton3 << int(QMessageBox::NoIcon) << vbOK;
    }

    void iconaEPredefinito()
    {
        QFETCH(int, stile);
        QFETCH(int, icona);
        QFETCH(int, conInvio);
        int vista = -1;
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            vista = box.icon();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QCOMPARE(MsgBox(QStringLiteral("Attenzione"), stile), conInvio);
        QCOMPARE(vista, icona);
    }

    void escape_data()
    {
        QTest::addColumn<int>("stile");
        QTest::addColumn<bool>("resta");
        QTest::addColumn<int>("atteso");
        QTest::newRow("OKOnly") << vbOKOnly << false << vbOK;
        QTest::newRow("OKCancel") << vbOKCancel << false << vbCancel;
        QTest::newRow("AbortRetryIgnore") << vbAbortRetryIgnore << true << vbAbort;
        QTest::newRow("YesNoCancel") << vbYesNoCancel + vbDefaultButton2 << false << vbCancel;
        QTest::newRow("YesNo") << vbYesNo << true << vbYes;
        QTest::newRow("RetryCancel") << vbRetryCancel << false << vbCancel;
    }

    // Where Escape does nothing, neither does closing the window; the box then
    // waits for a button (here Invio on the first).
    void escape()
    {
        QFETCH(int, stile);
        QFETCH(bool, resta);
        QFETCH(int, atteso);
        bool restaConEscape = false;
        bool restaChiudendo = false;
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            QTest::keyClick(&box, Qt::Key_Escape);
            restaConEscape = box.isVisible();
            box.close();
            restaChiudendo = box.isVisible();
            if (box.isVisible())
                QTest::keyClick(&box, Qt::Key_Return);
        });
        QCOMPARE(MsgBox(QStringLiteral("Uscire?"), stile), atteso);
        QCOMPARE(restaConEscape, resta);
        QCOMPARE(restaChiudendo, resta);
    }

    void testoETitolo_data()
    {
        QTest::addColumn<QString>("titoloProgramma");
        QTest::addColumn<bool>("dato");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("barra");       // the box's title
        QTest::addColumn<QString>("registrato");  // as the scripted boxes record it
        QTest::newRow("nessuno: del programma")
            << QString() << false << QString() << "Corvalde ZELTARO 2018" << "Corvalde ZELTARO 2018";
        QTest::newRow("nessuno, programma impostato")
            << "Altro programma" << false << QString() << "Altro programma" << "Altro programma";
        QTest::newRow("proprio") << "Altro programma" << true << "Conferma" << "Conferma" << "Conferma";
        // A blank: the window system would show the program's name for an empty title.
        QTest::newRow("vuoto: barra vuota") << "Altro programma" << true << QString() << " " << QString();
    }

    void testoETitolo()
    {
        QFETCH(QString, titoloProgramma);
        QFETCH(bool, dato);
        QFETCH(QString, titolo);
        QFETCH(QString, barra);
        QFETCH(QString, registrato);
        if (!titoloProgramma.isEmpty())
            ImpostaTitoloProgramma(titoloProgramma);
        const std::optional<QString> argomento = dato ? std::optional(titolo) : std::nullopt;
        QString testo;
        QString titoloVisto = QStringLiteral("<nessuna scatola>");
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            testo = box.textFormat() == Qt::PlainText ? box.text() : QString();
            titoloVisto = box.windowTitle();
            premi(&box, QStringLiteral("OK"));
        });
        MsgBox(QStringLiteral("Prima riga\r\nSeconda <riga>"), vbOKOnly, argomento);
        QCOMPARE(testo, QStringLiteral("Prima riga\nSeconda <riga>"));
        QCOMPARE(titoloVisto, barra);

        DialoghiScriptati::attiva();
        DialoghiScriptati::accoda(vbOK);
        MsgBox(QStringLiteral("Scriptata"), vbOKOnly, argomento);
        QCOMPARE(DialoghiScriptati::ultima().titolo, registrato);
    }

    void centrataSullaFinestra_data()
    {
        QTest::addColumn<bool>("modaleAperta");
        QTest::newRow("la finestra attiva") << false;
        QTest::newRow("la modale, chiusa l'attiva") << true;
    }

    // The window the box belongs to is away from the screen's centre; the box opens at
    // its centre. The window below a modal one, activated when another dialog closes,
    // is not the box's.
    void centrataSullaFinestra()
    {
        QFETCH(bool, modaleAperta);
        QWidget principale;
        principale.setGeometry(60, 50, 900, 700);
        principale.show();
        QVERIFY(QTest::qWaitForWindowActive(&principale));
        QDialog modale(&principale);
        modale.setGeometry(400, 420, 360, 240);
        QDialog chiusa(&principale);
        if (modaleAperta) {
            modale.setModal(true);
            modale.show();
            chiusa.show();
            QVERIFY(QTest::qWaitForWindowActive(&chiusa));
            chiusa.hide();
        }
        QWidget* attesa = modaleAperta ? static_cast<QWidget*>(&modale) : &principale;

        QPoint centro;
        QWidget* genitore = nullptr;
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            centro = box.frameGeometry().center();
            genitore = box.parentWidget();
            premi(&box, QStringLiteral("OK"));
        });
        MsgBox(QStringLiteral("Centrata"));
        QCOMPARE(genitore, attesa);
        const QPoint scarto = centro - attesa->frameGeometry().center();
        QVERIFY2(scarto.manhattanLength() <= 2, qPrintable(QStringLiteral("scarto %1, %2").arg(scarto.x()).arg(scarto.y())));
    }

    // A window manager busy with other work may report, after the box has taken its size,
    // the size its window was made with: the box keeps its own, at the window's centre,
    // its button in sight.
    void dimensioneRiportataInRitardo()
    {
        QWidget principale;
        principale.setGeometry(60, 50, 900, 700);
        principale.show();
        QVERIFY(QTest::qWaitForWindowActive(&principale));
        QSize data;
        QRect dopo;
        QRect pulsante;
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            data = box.size();
            box.windowHandle()->resize(100, 30);
            QTest::qWait(50);
            dopo = box.geometry();
            pulsante = QRect(pulsantiDaSinistra(&box).value(0)->mapTo(&box, QPoint()),
                             pulsantiDaSinistra(&box).value(0)->size());
            premi(&box, QStringLiteral("OK"));
        });
        MsgBox(QStringLiteral("Aggiornamento Base Dati effettuato."), vbInformation);
        QCOMPARE(dopo.size(), data);
        QVERIFY((dopo.center() - principale.geometry().center()).manhattanLength() <= 2);
        QVERIFY(QRect(QPoint(), dopo.size()).contains(pulsante));
    }

    void dimensioneContesaSenzaFine_data()
    {
        QTest::addColumn<bool>("comeFatta");
        // Reports of the window's size, at most: two a taking back (the manager's and the
        // box's own), with room for the box's widening to its title, which a busy machine
        // may report on its own.
        QTest::addColumn<int>("massimo");
        QTest::newRow("un'altra dimensione") << false << 10;
        QTest::newRow("la dimensione con cui è fatta") << true << 24;
    }

    // A window manager that gives the box its own size again after each resize (another
    // size, or the one its window was made with, which a busy manager reports late): the
    // box takes back its size a bounded number of times, not in an exchange without end.
    void dimensioneContesaSenzaFine()
    {
        QFETCH(bool, comeFatta);
        QFETCH(int, massimo);
        DimensioneFatta fatta;
        QWidget principale;
        principale.setGeometry(60, 50, 900, 700);
        principale.show();
        QVERIFY(QTest::qWaitForWindowActive(&principale));
        int rapporti = -1;
        quandoAppare<QMessageBox>([&](QMessageBox& box) {
            QWindow& finestra = *box.windowHandle();
            const QSize delGestore = comeFatta ? fatta.dimensione : QSize(100, 30);
            const auto insiste = [&finestra, delGestore] { finestra.resize(delGestore); };
            QObject::connect(&finestra, &QWindow::widthChanged, &box, insiste, Qt::QueuedConnection);
            rapporti = 0;
            QObject::connect(&finestra, &QWindow::widthChanged, &box, [&rapporti] { ++rapporti; });
            finestra.resize(delGestore);
            QTest::qWait(300);
            premi(&box, QStringLiteral("OK"));
        });
        // A title wider than the text: the box widens itself to it once shown.
        MsgBox(QStringLiteral("Aggiornamento Base Dati effettuato."), vbInformation,
               QStringLiteral("Aggiornamento della base dati dell'installazione"));
        QVERIFY(!fatta.dimensione.isEmpty());
        QVERIFY2(rapporti >= 1 && rapporti <= massimo, qPrintable(QString::number(rapporti)));
    }

    void testoLungoScorreNelloSchermo_data()
    {
        QTest::addColumn<QString>("testo");
        QString righe;
        for (int i = 0; righe.size() < 240 * 1024; ++i)
            righe += QStringLiteral("Riga %1 dell'avviso del servizio delle versioni\r\n").arg(i);
        QTest::newRow("molte righe") << righe;
        QTest::newRow("una riga sola") << QString(righe).replace(QLatin1String("\r\n"), QLatin1String(" "));
    }

    // A message as long as one the version service sent (240 KB): the box, frame and all,
    // lies on the screen with its button, and the whole text scrolls inside it.
    void testoLungoScorreNelloSchermo()
    {
        QFETCH(QString, testo);
        const auto principale = mostra<QWidget>();
        QRect box;
        QRect pulsante;
        QRect schermo;
        QString scorrevole;
        int scorrimento = 0;
        quandoAppare<QMessageBox>([&](QMessageBox& b) {
            box = b.frameGeometry();
            schermo = b.screen()->availableGeometry();
            const QPushButton* ok = pulsantiDaSinistra(&b).value(0);
            pulsante = QRect(ok->mapToGlobal(QPoint()), ok->size());
            if (const auto* area = b.findChild<QScrollArea*>()) {
                scorrevole = qobject_cast<const QLabel*>(area->widget())->text();
                scorrimento = area->verticalScrollBar()->maximum();
            }
            premi(&b, QStringLiteral("OK"));
        });
        QCOMPARE(MsgBox(testo, vbInformation), vbOK);
        QVERIFY2(schermo.contains(box), qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
        QVERIFY(schermo.contains(pulsante));
        QCOMPARE(scorrevole, QString(testo).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        QVERIFY(scorrimento > 0);
    }

    void titoloIntero_data()
    {
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("testo");
        QTest::newRow("testo corto") << "Inserimento Corso" << "VERIFICHE OK\r\nCorso inserito";
        QTest::newRow("titolo lungo") << "Collegamento a http://127.0.0.1:47180/servizi/siti/kalvor.html"
                                      << "Collegamento alla pagina principale del sito.\nProcedere?";
        QTest::newRow("più largo dello schermo") << QString(300, u'W') << "Procedere?";
    }

    // The box leaves room for its whole title, bold as window managers draw it, beside
    // the title bar's icon and three buttons; never wider than the screen.
    void titoloIntero()
    {
        QFETCH(QString, titolo);
        QFETCH(QString, testo);
        const auto principale = mostra<QWidget>();
        QRect box;
        QRect cornice;
        QRect schermo;
        quandoAppare<QMessageBox>([&](QMessageBox& b) {
            box = b.geometry();
            cornice = b.frameGeometry();
            schermo = b.screen()->availableGeometry();
            premi(&b, QStringLiteral("Sì"));
        });
        MsgBox(testo, vbYesNo + vbQuestion, titolo);
        QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
        carattere.setBold(true);
        const int pulsanteTitolo = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int serve = QFontMetrics(carattere).horizontalAdvance(titolo) + 4 * pulsanteTitolo;
        QVERIFY2(box.width() >= qMin(serve, schermo.width() - (cornice.width() - box.width())),
                 qPrintable(QStringLiteral("%1 < %2").arg(box.width()).arg(serve)));
        QVERIFY(schermo.contains(cornice));
    }

    // A box whose text and title fit keeps the size the message box gives it.
    void scatolaCortaComePrima()
    {
        const QString titolo = QStringLiteral("Avviso");
        const QString testo = QStringLiteral("Domanda inserita correttamente e selezionata.");
        QMessageBox riferimento(QMessageBox::Information, titolo, testo);
        riferimento.setTextFormat(Qt::PlainText);
        riferimento.addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
        riferimento.show();
        QVERIFY(QTest::qWaitForWindowExposed(&riferimento));
        QSize misura;
        quandoAppare<QMessageBox>([&](QMessageBox& b) {
            misura = b.size();
            premi(&b, QStringLiteral("OK"));
        });
        MsgBox(testo, vbInformation, titolo);
        QCOMPARE(misura, riferimento.size());
    }

    void inputBox_data()
    {
        QTest::addColumn<QString>("premuto");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("OK") << "OK" << "Rossi";
        QTest::newRow("Annulla") << "Annulla" << QString();
    }

    void inputBox()
    {
        QFETCH(QString, premuto);
        QFETCH(QString, atteso);
        QStringList visto;
        quandoAppare<QInputDialog>([&](QInputDialog& d) {
            visto << d.windowTitle() << d.labelText() << d.textValue();
            d.setTextValue(QStringLiteral("Rossi"));
            premi(&d, premuto);
        });
        QCOMPARE(InputBox(QStringLiteral("Cognome:"), QString(), QStringLiteral("Bianchi")), atteso);
        QCOMPARE(visto, (QStringList{"Corvalde ZELTARO 2018", "Cognome:", "Bianchi"}));
    }

    void scegliFile_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("filtriQt");
        QTest::addColumn<QString>("scelto"); // empty: Annulla
        QTest::newRow("apri")
            << int(ModoFile::Apri) << "Archivio (*.mdb)|*.mdb|Tutti i file (*.*)|*.*"
            << QStringList{"Archivio (*.mdb)", "Tutti i file (*)"} << "dati.mdb";
        QTest::newRow("salva, più modelli")
            << int(ModoFile::Salva) << "Testo (separato da tabulazioni)|*.txt;*.tab"
            << QStringList{"Testo (separato da tabulazioni) (*.txt *.tab)"} << "nuovo.txt";
        QTest::newRow("annulla") << int(ModoFile::Apri) << "Archivio (*.mdb)|*.mdb"
                                 << QStringList{"Archivio (*.mdb)"} << QString();
    }

    void scegliFile()
    {
        QFETCH(int, modo);
        QFETCH(QString, filtro);
        QFETCH(QStringList, filtriQt);
        QFETCH(QString, scelto);
        QTemporaryDir cartella;
        scriviFile(cartella.filePath(QStringLiteral("dati.mdb")), QByteArray());
        const bool apri = ModoFile(modo) == ModoFile::Apri;

        QStringList filtriVisti;
        bool soloEsistenti = false;
        quandoAppare<QFileDialog>([&](QFileDialog& d) {
            filtriVisti = d.nameFilters();
            soloEsistenti = d.fileMode() == QFileDialog::ExistingFile
                && d.acceptMode() == QFileDialog::AcceptOpen;
            if (scelto.isEmpty())
                return premi(&d, QStringLiteral("Annulla"));
            // As the user finds it once the window is active: the cursor in the name's
            // box, whose text then changes only by typing.
            auto* nome = d.findChild<QLineEdit*>("fileNameEdit");
            QTRY_VERIFY(nome->hasFocus());
            QTest::keyClicks(nome, scelto);
            premi(&d, apri ? QStringLiteral("Apri") : QStringLiteral("Salva"));
        });
        const QString risposta = ScegliFile(ModoFile(modo), QStringLiteral("Scegliere il file"),
                                            cartella.path(), QString(), filtro);
        QCOMPARE(risposta, scelto.isEmpty() ? QString() : cartella.filePath(scelto));
        QCOMPARE(filtriVisti, filtriQt);
        QCOMPARE(soloEsistenti, apri);
    }

    void guida()
    {
        QTemporaryDir cartella;
        const QString file = cartella.filePath(QStringLiteral("guida.htm"));
        QByteArray html = "<html><body><a name=\"10\"></a><h1>Indice</h1>";
        for (int i = 0; i < 300; ++i)
            html += "<p>Riga di riempimento</p>";
        html += "<a name=\"20000\"></a><h2>Stampa</h2></body></html>";
        scriviFile(file, html);

        QVERIFY(!MostraGuida(cartella.filePath(QStringLiteral("manca.htm")), 20000));
        QVERIFY(MostraGuida(file, 20000));
        FinestraGuida* finestra = FinestraGuida::istanza();
        QVERIFY(finestra->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QScrollBar* scorrimento = finestra->findChild<QTextBrowser*>()->verticalScrollBar();
        QTRY_VERIFY(scorrimento->value() > scorrimento->maximum() / 2);

        QVERIFY(MostraGuida(file, 10));
        QCOMPARE(FinestraGuida::istanza(), finestra);
        QTRY_VERIFY(scorrimento->value() < scorrimento->maximum() / 10);
        finestra->hide();
    }

    // A pipe put at the help's name once the program found the file there: the window
    // reads it without waiting, shows nothing and says so.
    void guidaDaUnaPipe()
    {
        QTemporaryDir cartella;
        SALTA_SE_NON_TIENE(cartella.path(), Tiene::Pipe);
        const QString file = cartella.filePath(QStringLiteral("guida.htm"));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        QElapsedTimer tempo;
        tempo.start();
        QVERIFY(!FinestraGuida::istanza()->mostra(file, 0));
        QVERIFY(tempo.elapsed() < 1000);
        QVERIFY(!FinestraGuida::istanza()->isVisible());
    }

    // The help asked from a modal window, then a second modal window opened from that
    // one: the second opens above the help with the keys, the help waiting below; once
    // the second closes, the help is above the first again and takes the keys. F1 in
    // the second brings the help onto it.
    void guidaSottoLeFinestreModaliAperteDopo()
    {
        QTemporaryDir cartella;
        const QString file = cartella.filePath(QStringLiteral("guida.htm"));
        scriviGuidaLunga(file, {20000});
        const auto principale = mostra<QWidget>();
        QDialog prima(principale.get());
        prima.setWindowModality(Qt::ApplicationModal);
        prima.show();
        QVERIFY(QTest::qWaitForWindowActive(&prima));
        QVERIFY(MostraGuida(file, 20000));
        QCOMPARE(ostacoliAllaGuida(prima), QStringList());

        QDialog seconda(&prima);
        seconda.setWindowModality(Qt::ApplicationModal);
        seconda.show();
        QVERIFY(QTest::qWaitForWindowActive(&seconda));
        QCOMPARE(ostacoliSopraLaGuida(seconda), QStringList());
        seconda.hide();
        QTRY_COMPARE(ostacoliAllaGuida(prima), QStringList());

        seconda.show();
        QVERIFY(QTest::qWaitForWindowActive(&seconda));
        QVERIFY(MostraGuida(file, 20000));
        QCOMPARE(ostacoliAllaGuida(seconda), QStringList());
        seconda.hide();
        QTRY_COMPARE(ostacoliAllaGuida(prima), QStringList());
        FinestraGuida::istanza()->hide();
    }

    // A window as large as the screen leaves no room beside it: the help opens over its
    // part away from the field with the keys, over the second field that it cannot leave
    // in sight (the two fields side by side fill the window), and moves aside when Tab
    // takes the keys to the field it hides.
    void guidaLasciaInVistaIlCampoConLaTastiera()
    {
        QTemporaryDir cartella;
        const QString file = cartella.filePath(QStringLiteral("guida.htm"));
        scriviGuidaLunga(file, {20000});
        QDialog finestra;
        const QRect schermo = finestra.screen()->availableGeometry();
        finestra.setGeometry(schermo);
        auto* primo = new QLineEdit(&finestra);
        auto* secondo = new QLineEdit(&finestra);
        const QSize meta(schermo.width() / 2 - 20, schermo.height() - 20);
        primo->setGeometry(QRect(QPoint(10, 10), meta));
        secondo->setGeometry(QRect(QPoint(schermo.width() / 2 + 10, 10), meta));
        finestra.show();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        primo->setFocus();
        QVERIFY(MostraGuida(file, 20000, &finestra));
        FinestraGuida* guida = FinestraGuida::istanza();
        const auto copre = [guida](const QWidget* campo) {
            return guida->frameGeometry().intersects(QRect(campo->mapToGlobal(QPoint(0, 0)), campo->size()));
        };
        QVERIFY(!copre(primo));
        QVERIFY(copre(secondo));

        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        QTest::keyClick(primo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), secondo);
        QVERIFY(!copre(secondo));
        QVERIFY(schermo.contains(guida->frameGeometry()));
        guida->hide();
    }

    void scriptato()
    {
        QTemporaryDir cartella;
        const QString guida = cartella.filePath(QStringLiteral("guida.htm"));
        scriviFile(guida, QByteArray());

        const auto visibili = [] {
            QWidgetList finestre = QApplication::topLevelWidgets();
            finestre.removeIf([](QWidget* w) { return !w->isVisible(); });
            return finestre;
        };
        const QWidgetList visibiliPrima = visibili();
        DialoghiScriptati::attiva();
        DialoghiScriptati::accoda(vbNo);
        DialoghiScriptati::accoda(QStringLiteral("Rossi"));
        DialoghiScriptati::accoda(QStringLiteral("/tmp/scelto.mdb"));
        QVERIFY(MostraGuida(guida, 20000));
        QVERIFY(!MostraGuida(QStringLiteral("/non/esiste.htm"), 5));
        QCOMPARE(MsgBox(QStringLiteral("Salvare?"), vbYesNo + vbQuestion), vbNo);
        QCOMPARE(InputBox(QStringLiteral("Cognome:"), QStringLiteral("Anagrafica"),
                          QStringLiteral("Bianchi")),
                 QStringLiteral("Rossi"));
        QCOMPARE(ScegliFile(ModoFile::Salva, QString(), QStringLiteral("/tmp"), QString(),
                            QStringLiteral("Archivio (*.mdb)|*.mdb")),
                 QStringLiteral("/tmp/scelto.mdb"));

        const QString programma = QStringLiteral("Corvalde ZELTARO 2018");
        const QList<Finestra> attese = {
            {"MostraGuida", guida, programma, 20000},
            {"MostraGuida", "/non/esiste.htm", programma, 5},
            {"MsgBox", "Salvare?", programma, vbYesNo + vbQuestion},
            {"InputBox", "Cognome:", "Anagrafica", 0},
            {"ScegliFile", "Archivio (*.mdb)|*.mdb", programma, int(ModoFile::Salva)},
        };
        QCOMPARE(DialoghiScriptati::mostrate(), attese);
        QCOMPARE(DialoghiScriptati::ultima(), attese.last());
        QCOMPARE(DialoghiScriptati::inCoda(), 0);
        QCOMPARE(visibili(), visibiliPrima);

        DialoghiScriptati::accoda(vbOK);
        DialoghiScriptati::pulisci();
        QCOMPARE(DialoghiScriptati::inCoda(), 0);
        QVERIFY(DialoghiScriptati::mostrate().isEmpty());
        QVERIFY(DialoghiScriptati::attivo());
        DialoghiScriptati::disattiva();
        QVERIFY(!DialoghiScriptati::attivo());
    }

    void interrottoInveceDiAttendere_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("testo");
        for (const CasoFatale& caso : casiFatali())
            QTest::newRow(caso.nome) << caso.nome << caso.testo;
    }

    // A scripted box with no fitting answer aborts at once, naming the box; a window
    // left open aborts within seconds, naming the window.
    void interrottoInveceDiAttendere()
    {
        QFETCH(QString, caso);
        QFETCH(QString, testo);
        QProcess figlio;
        figlio.start(QCoreApplication::applicationFilePath(), {"--caso-fatale", caso});
        QVERIFY(figlio.waitForFinished(60000));
        const QString errori = QString::fromLocal8Bit(figlio.readAllStandardError());
        QCOMPARE(figlio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(figlio.exitCode(), codiceFatale);
        QVERIFY2(errori.contains(testo), qPrintable(errori));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--caso-fatale") == 0)
        return eseguiCasoFatale(argv[2]);
    TstMsgBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_msgbox.moc"
