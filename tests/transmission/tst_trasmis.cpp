// The send windows: the notice that opens the send dialog, the dialog's two states, the
// final print that marks the application (only when its PDF was made, only once, in a
// short transaction of its own that reads the pages again when another workstation
// wrote meanwhile, so that another workstation's save lands in the PDF or is refused;
// the PDF at its name only once marked), the
// saved copy of the transmission file with its version check, address and overwrite
// question (the copy holds what the program wrote, whatever another account puts at its
// names meanwhile), and the upload window behind the send button.
#include "AltraPostazione.h"
#include "Ambiente.h"
#include "Connessione.h"
#include "Controlli.h"
#include "CopiaTrasmissione.h"
#include "DataEnvironment.h"
#include "DomandaDaTrasmettere.h"
#include "ErroreTesti.h"
#include "FileDiProva.h"
#include "FineDelProgramma.h"
#include "FinestraModale.h"
#include "FinestreMenu.h"
#include "FinestreMostrate.h"
#include "Invia.h"
#include "LetturaPDF.h"
#include "ModelloAllungato.h"
#include "MsgBox.h"
#include "PassiPagina.h"
#include "PausaStampa.h"
#include "Programma.h"
#include "ServiziRegione.h"
#include "ServizioVersione.h"
#include "StBozza.h"
#include "StampaInCorso.h"
#include "Stato.h"
#include "Trasmis.h"
#include "frmInet.h"
#include "frmMailAggInst.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <sqlcipher/sqlite3.h>

using DialoghiScriptati::Finestra;

namespace {

const QString Email = QStringLiteral("mario.rossi@example.it");
const QString TitoloVersione = QStringLiteral("Controllo Versione");
const QString DomandaControllo =
    QStringLiteral("E' possibile controllare se questa versione dell'applicativo è aggiornata e quindi abilitata alla "
                   "trasmissione.\r\nQualunque sia l'esito del controllo, sarà comunque possibile effettuare la copia "
                   "dei dati.\r\nE' necessario che sia attiva la connessione ad Internet. Procedere?");

qint64 domandaStampata()
{
    return CorsiDB()
        .Scalare("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?", {NumeroDomandaDaTrasmettere})
        .toLongLong();
}

void segnaStampata()
{
    CorsiDB().Execute("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = ?", {NumeroDomandaDaTrasmettere});
    Stato::DomandaStampataCorrente = true;
}

// The e-mail prompt, when it opens: the address typed and confirmed, or cancelled.
void rispondiEmail(const QString& indirizzo)
{
    quandoAppare<frmMailAggInst>([indirizzo](frmMailAggInst& f) {
        if (indirizzo.isEmpty()) {
            controllo<QToolButton>(f, "imgAnnulla")->click();
            return;
        }
        casella(f, "txtEMail")->setText(indirizzo);
        controllo<QToolButton>(f, "imgConferma")->click();
    });
}

// The operator's name the application has before any save of another workstation.
const QString Denominazione = QStringLiteral("ENTE DI FORMAZIONE");

QString denominazioneMemorizzata()
{
    return CorsiDB()
        .Scalare("SELECT DenominazioneOp FROM Domande WHERE NumDoma = ?", {NumeroDomandaDaTrasmettere})
        .toString();
}

// The lines of every page of the PDF that hold `testo`.
QStringList righeConTesto(const QString& pdf, const QString& testo)
{
    QStringList trovate;
    for (int pagina = 1; pagina <= pagineDi(pdf); ++pagina)
        for (const QString& riga : righePagina(pdf, pagina))
            if (riga.contains(testo))
                trovate << riga;
    return trovate;
}

// The files in the program folder that are the application's PDF or are being made as
// it, hidden ones too.
QStringList pdfDellaDomanda()
{
    const QString nome = QFileInfo(FileDomandaPDF()).fileName();
    QStringList trovati;
    for (const QString& f : QDir(Stato::CartellaProgramma).entryList(QDir::Files | QDir::Hidden))
        if (f.contains(nome))
            trovati << f;
    return trovati;
}

// Counts the print dialogs shown while it lives; with `chiudi`, closes each one at once,
// so that a dialog that is not to open fails the test rather than waiting for a click.
class DialoghiDiStampa : public QObject {
public:
    explicit DialoghiDiStampa(bool chiudi) : chiudi_(chiudi) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* dialogo = qobject_cast<StBozza*>(oggetto);
        if (!dialogo || evento->type() != QEvent::Show)
            return false;
        ++mostrati;
        if (chiudi_)
            QMetaObject::invokeMethod(dialogo, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }

    int mostrati = 0;

private:
    bool chiudi_;
};

Finestra scatola(const QString& testo, const QString& titolo, int stile)
{
    return {QStringLiteral("MsgBox"), testo, titolo, stile};
}

Finestra copiaEffettuata()
{
    return scatola("\r\nIl file " + NomeFileDaTrasmettere + "\r\nè stato salvato nella cartella\r\n"
                       + CartellaCopieTrasmissione(),
                   "Copia dei dati effettuata.", vbInformation);
}

} // namespace

class TestTrasmis : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void statoAllApertura_data();
    void statoAllApertura();
    void stampaDefinitiva_data();
    void stampaDefinitiva();
    void stampataAltroveDialoghiChiusi();
    void salvataggioAltroveDopoIlPDF();
    void salvataggioAltroveDuranteLaStampa();
    void erroreNellaRilettura();
    void nessunFileDiPagina_data();
    void nessunFileDiPagina();
    void corsoCambiatoAltrove_data();
    void corsoCambiatoAltrove();
    void segnoOccupato_data();
    void segnoOccupato();
    void occupataDuranteLaLettura_data();
    void occupataDuranteLaLettura();
    void occupataAlClic_data();
    void occupataAlClic();
    void copiaSalvata();
    void copiaGiaPresente_data();
    void copiaGiaPresente();
    void copiaDelFileScritto_data();
    void copiaDelFileScritto();
    void controlloDellaVersione_data();
    void controlloDellaVersione();
    void copiaSenzaIndirizzo();
    void invioApreLaFinestraDiInvio_data();
    void invioApreLaFinestraDiInvio();
    void avvisoApreIlDialogo_data();
    void avvisoApreIlDialogo();

private:
    void apri();
    // The installation made Multiutenza, its folder writable by the group: any account
    // of the group may change its names.
    void rendiMultiutenza();
    // The same, with another workstation on its database.
    AltraPostazione& altraPostazione();
    // The final print through the send dialog's button: the print dialog's interval set
    // to `intervallo` (when not empty), its print button, `dopoLaStampa`, its exit. The
    // print's message is answered, and shows with no transaction open.
    void stampaDefinitivaConAltra(const QString& intervallo, const std::function<void()>& dopoLaStampa);
    // The final print through the button of the send dialog, open already: its first box
    // (the busy box, a failure's, or the print's message) answered with `risposta`,
    // `mentreAperta` run while it shows, and after a Retry the print's message. The print
    // dialog, when `conDialogo` says it opens, gets `intervallo` as its interval (when not
    // empty), then its print button and its exit are clicked. True when the program ended.
    bool stampaDefinitivaConRisposta(const QString& intervallo, int risposta, std::function<void()> mentreAperta = {},
                                     bool conDialogo = true);
    // Its end: the busy box shown first, no transaction left, the window open; after a
    // Retry the application marked and its PDF at its name, after Cancel unmarked with no
    // PDF at its name or beside it.
    void verificaDopoOccupata(int risposta) const;
    // The copy of the transmission file saved, as the user saves it; its bytes.
    QByteArray trasmissioneSalvata();
    // The copy's steps, the boxes answered in order with `risposte` and the e-mail
    // prompt, when it is to open, with the address; what was shown is returned.
    QStringList salva(const QList<int>& risposte, bool conPrompt = true);
    void verificaStato(bool stampata) const;

    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> a_;
    std::unique_ptr<Trasmis> finestra_;
    std::unique_ptr<AltraPostazione> altra_;
};

void TestTrasmis::init()
{
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttp(), qPrintable(servizi_->errore()));
    RegistraVersione(*servizi_);
    a_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nVERSIONE=" + servizi_->indirizzoHttp()
                                    + "/qnv/servizi/VERSIONE");
    a_->copiaModelliStampa();
    a_->apriDB();
    InserisciDomandaDaTrasmettere();
    Stato::IndirizzoServer = servizi_->indirizzoHttp();
    Ambiente::azzeraImpostazioniUtente();
    RegistraFinestraEmail([](QWidget* padre) { frmMailAggInst(padre).exec(); });
}

void TestTrasmis::cleanup()
{
    SostituisciPausaStampa({});
    RegistraCorpoPagina(PaginaStampa::Sezione02, {});
    finestra_.reset();
    altra_.reset();
    a_.reset();
    servizi_.reset();
}

void TestTrasmis::apri()
{
    finestra_ = std::make_unique<Trasmis>();
    finestra_->show();
}

void TestTrasmis::rendiMultiutenza()
{
    CorsiDB().Close();
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    QVERIFY(rendiCondivisa(a_->cartella(), true));
    a_->apriDB();
}

AltraPostazione& TestTrasmis::altraPostazione()
{
    rendiMultiutenza();
    altra_ = std::make_unique<AltraPostazione>(a_->percorsoDB(), "condiviso");
    return *altra_;
}

void TestTrasmis::stampaDefinitivaConAltra(const QString& intervallo, const std::function<void()>& dopoLaStampa)
{
    QCOMPARE(altra_->esito(), QStringLiteral("APERTO"));
    apri();
    DialoghiScriptati::pulisci();
    bool inTransazione = true;
    DialoghiScriptati::accoda(vbOK, [&] { inTransazione = CorsiDB().inTransazione(); }); // "E' stato creato il file ..."
    quandoAppare<StBozza>([&](StBozza& d) {
        if (!intervallo.isEmpty())
            casella(d, "txtIntervallo")->setText(intervallo);
        pulsante(d, "cmdSt")->click();
        dopoLaStampa();
        pulsante(d, "cmdAnnSt")->click();
    });
    pulsante(*finestra_, "cmdStampa")->click();
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    QCOMPARE(DialoghiScriptati::ultima().testo, "E' stato creato il file " + FileDomandaPDF() + '.');
    QVERIFY(!inTransazione);
}

bool TestTrasmis::stampaDefinitivaConRisposta(const QString& intervallo, int risposta,
                                              std::function<void()> mentreAperta, bool conDialogo)
{
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(risposta, std::move(mentreAperta));
    if (risposta == vbRetry)
        DialoghiScriptati::accoda(vbOK); // "E' stato creato il file ..."
    if (conDialogo)
        quandoAppare<StBozza>([&](StBozza& d) {
            if (!intervallo.isEmpty())
                casella(d, "txtIntervallo")->setText(intervallo);
            pulsante(d, "cmdSt")->click();
            pulsante(d, "cmdAnnSt")->click();
        });
    const bool fine = terminaIlProgramma([&] { pulsante(*finestra_, "cmdStampa")->click(); });
    if (!fine) // the end of the program has closed the database
        sqlite3_busy_timeout(CorsiDB().handle(), 5000);
    return fine;
}

void TestTrasmis::verificaDopoOccupata(int risposta) const
{
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    const Finestra occupata = DialoghiScriptati::mostrate().first();
    QCOMPARE(occupata.stile, vbRetryCancel + vbExclamation);
    QVERIFY2(occupata.testo.contains("occupata da un'altra postazione"), qPrintable(occupata.testo));
    QVERIFY(!CorsiDB().inTransazione());
    const bool segnata = risposta == vbRetry;
    QCOMPARE(domandaStampata(), qint64(segnata));
    QCOMPARE(Stato::DomandaStampataCorrente, segnata);
    QCOMPARE(pdfDellaDomanda(), segnata ? QStringList{QFileInfo(FileDomandaPDF()).fileName()} : QStringList());
    if (segnata)
        QVERIFY(!righeConTesto(FileDomandaPDF(), Denominazione).isEmpty());
    verificaStato(segnata);
    QVERIFY(finestra_->isVisible());
}

QByteArray TestTrasmis::trasmissioneSalvata()
{
    salva({vbNo, vbOK});
    return leggiFile(PercorsoCopiaTrasmissione());
}

void TestTrasmis::verificaStato(bool stampata) const
{
    QCOMPARE(pulsante(*finestra_, "cmdSend")->isEnabled(), stampata);
    QCOMPARE(pulsante(*finestra_, "cmdSalva")->isEnabled(), stampata);
    QVERIFY(pulsante(*finestra_, "cmdStampa")->isEnabled());
    QVERIFY(pulsante(*finestra_, "cmdEsci")->isEnabled());
    QCOMPARE(controllo<QLabel>(*finestra_, "lblEsci")->text(),
             stampata ? QStringLiteral("Esci") : QStringLiteral("Annulla Invio Proposta"));
}

QStringList TestTrasmis::salva(const QList<int>& risposte, bool conPrompt)
{
    DialoghiScriptati::pulisci();
    for (int r : risposte)
        DialoghiScriptati::accoda(r);
    if (conPrompt)
        rispondiEmail(Email);
    pulsante(*finestra_, "cmdSalva")->click();
    return descrivi(DialoghiScriptati::mostrate());
}

void TestTrasmis::statoAllApertura_data()
{
    QTest::addColumn<bool>("stampata");
    QTest::newRow("non stampata") << false;
    QTest::newRow("stampata in definitivo") << true;
}

void TestTrasmis::statoAllApertura()
{
    QFETCH(bool, stampata);
    if (stampata)
        segnaStampata();
    apri();
    verificaStato(stampata);
    QCOMPARE(controllo<QLabel>(*finestra_, "lblGrOpePres")->text(), QStringLiteral("D"));
    QCOMPARE(controllo<QLabel>(*finestra_, "lblOpePres")->text(), QStringLiteral("56"));
    QCOMPARE(controllo<QLabel>(*finestra_, "lblDenOpePres")->text(), QStringLiteral("ENTE DI FORMAZIONE"));
    QCOMPARE(controllo<QLabel>(*finestra_, "lblProposta")->text(), QString::number(NumeroDomandaDaTrasmettere));
}

// What keeps a final print from making its PDF.
enum class Guasto {
    Nessuno,
    ModelloMancante,  // a page's template: the print stops at that page
    PDFNonScrivibile, // a folder where the PDF goes: every page is read, the PDF fails
};
Q_DECLARE_METATYPE(Guasto)

void TestTrasmis::stampaDefinitiva_data()
{
    QTest::addColumn<bool>("giaStampata");
    QTest::addColumn<bool>("stampa"); // the print button of the print dialog is pressed
    QTest::addColumn<Guasto>("guasto");
    QTest::addColumn<bool>("segnata");
    QTest::newRow("stampa completata") << false << true << Guasto::Nessuno << true;
    QTest::newRow("stampa annullata") << false << false << Guasto::Nessuno << false;
    QTest::newRow("stampa fallita") << false << true << Guasto::ModelloMancante << false;
    QTest::newRow("PDF non scritto") << false << true << Guasto::PDFNonScrivibile << false;
    QTest::newRow("ristampa di una domanda gia' stampata") << true << true << Guasto::Nessuno << true;
}

// Only a final print whose PDF was made marks the application, and only the first one
// writes the row: a second write would meet the trigger. Whatever its end, the print
// holds no transaction once it is over.
void TestTrasmis::stampaDefinitiva()
{
    QFETCH(bool, giaStampata);
    QFETCH(bool, stampa);
    QFETCH(Guasto, guasto);
    QFETCH(bool, segnata);
    if (giaStampata) {
        segnaStampata();
        CorsiDB().Execute("CREATE TRIGGER blocca BEFORE UPDATE OF DomandaStampata ON Domande "
                          "BEGIN SELECT RAISE(ABORT, 'riscrittura'); END");
    }
    if (guasto == Guasto::ModelloMancante)
        QVERIFY(QFile::remove(FileModello(PaginaStampa::Allegati)));
    if (guasto == Guasto::PDFNonScrivibile)
        QVERIFY(QDir().mkpath(FileDomandaPDF()));
    apri();
    DialoghiScriptati::pulisci();
    if (stampa)
        DialoghiScriptati::accoda(vbOK); // the print's own message
    quandoAppare<StBozza>([stampa](StBozza& d) {
        if (stampa)
            pulsante(d, "cmdSt")->click();
        pulsante(d, "cmdAnnSt")->click();
    });
    pulsante(*finestra_, "cmdStampa")->click();

    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    if (guasto == Guasto::PDFNonScrivibile)
        QCOMPARE(DialoghiScriptati::ultima().testo,
                 "Errore  75 --> Errore di accesso al percorso/file (" + FileDomandaPDF() + ')');
    QCOMPARE(Stato::TitoloStampa, QStringLiteral("Stampa Definitivo"));
    QCOMPARE(domandaStampata(), qint64(segnata));
    QCOMPARE(Stato::DomandaStampataCorrente, segnata);
    QVERIFY(!CorsiDB().inTransazione());
    verificaStato(segnata);
    QVERIFY(finestra_->isVisible());
}

// Another workstation printed the application after this one read it: the print
// dialogs closed without printing leave the buttons on the stored mark, as the dialog
// opened with them.
void TestTrasmis::stampataAltroveDialoghiChiusi()
{
    CorsiDB().Execute("UPDATE Domande SET DomandaStampata = 1 WHERE NumDoma = ?", {NumeroDomandaDaTrasmettere});
    apri();
    verificaStato(true);
    DialoghiScriptati::pulisci();
    quandoAppare<StBozza>([](StBozza& d) { pulsante(d, "cmdAnnSt")->click(); });
    pulsante(*finestra_, "cmdStampa")->click();

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    verificaStato(true);
}

// The user's time in the print dialog, once the PDF is made, is no gap: another
// workstation's save of section 1.1 then is refused, and the copy sent carries the name
// that the PDF shows.
void TestTrasmis::salvataggioAltroveDopoIlPDF()
{
    AltraPostazione& altra = altraPostazione();
    QString esito;
    stampaDefinitivaConAltra({}, [&] {
        altra.avviaSalvataggioSezione11(NumeroDomandaDaTrasmettere, "CAMBIATO DOPO IL PDF");
        esito = altra.risposta();
    });

    QCOMPARE(esito, QStringLiteral("RIFIUTATA"));
    QCOMPARE(domandaStampata(), qint64(1));
    verificaStato(true);
    QCOMPARE(denominazioneMemorizzata(), Denominazione);
    const QByteArray trasmissione = trasmissioneSalvata();
    QVERIFY(trasmissione.contains(Denominazione.toLatin1()));
    QVERIFY(!trasmissione.contains("CAMBIATO"));
    QVERIFY(!righeConTesto(FileDomandaPDF(), Denominazione).isEmpty());
    QVERIFY(righeConTesto(FileDomandaPDF(), "CAMBIATO").isEmpty());
}

// A save of another workstation made while the print pauses after its first page is
// neither refused nor kept waiting: the print holds no lock over its pauses. The print
// then reads its pages again, without pausing, inside the transaction of its mark, so
// that the PDF, the stored row and the copy sent all show the name saved.
void TestTrasmis::salvataggioAltroveDuranteLaStampa()
{
    AltraPostazione& altra = altraPostazione();
    int pause = 0;
    QString esito;
    qint64 attesa = -1;
    SostituisciPausaStampa([&](qint64) {
        if (pause++ > 0)
            return;
        QElapsedTimer t;
        t.start();
        altra.avviaSalvataggioSezione11(NumeroDomandaDaTrasmettere, "DURANTE LA STAMPA");
        esito = altra.risposta();
        attesa = t.elapsed();
    });
    stampaDefinitivaConAltra("1", [] {});

    QCOMPARE(esito, QStringLiteral("SALVATA"));
    QVERIFY2(attesa < 2000, qPrintable(QString::number(attesa))); // far below the busy timeout
    QCOMPARE(pause, pagineDi(FileDomandaPDF()));
    QCOMPARE(domandaStampata(), qint64(1));
    QCOMPARE(denominazioneMemorizzata(), QStringLiteral("DURANTE LA STAMPA"));
    QVERIFY(!righeConTesto(FileDomandaPDF(), "DURANTE LA STAMPA").isEmpty());
    QVERIFY(righeConTesto(FileDomandaPDF(), Denominazione).isEmpty());
    QVERIFY(trasmissioneSalvata().contains("DURANTE LA STAMPA"));
}

// A page that fails only when the pages are read again inside the mark's transaction:
// its box shows once that is rolled back, and the print ends unmarked, with no PDF at
// its name or beside it, while the other workstation's save stays.
void TestTrasmis::erroreNellaRilettura()
{
    AltraPostazione& altra = altraPostazione();
    QCOMPARE(altra.esito(), QStringLiteral("APERTO"));
    bool rotta = false;
    RegistraCorpoPagina(PaginaStampa::Sezione02, [&](PaginaInStampa& p) {
        p.Esegui([&] {
            if (rotta)
                throw ErroreTesti(ErrTestiSegnalibroAssente, "Segnalibro assente");
        });
    });
    int pause = 0;
    SostituisciPausaStampa([&](qint64) {
        if (++pause != 2) // the second page is made
            return;
        rotta = true;
        altra.avviaSalvataggioSezione11(NumeroDomandaDaTrasmettere, "DURANTE LA STAMPA");
        altra.risposta();
    });
    apri();
    DialoghiScriptati::pulisci();
    bool inTransazione = true;
    DialoghiScriptati::accoda(vbOK, [&] { inTransazione = CorsiDB().inTransazione(); }); // the page's error
    quandoAppare<StBozza>([](StBozza& d) {
        casella(d, "txtIntervallo")->setText("1");
        pulsante(d, "cmdSt")->click();
        pulsante(d, "cmdAnnSt")->click();
    });
    pulsante(*finestra_, "cmdStampa")->click();
    RegistraCorpoPagina(PaginaStampa::Sezione02, {});

    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    QCOMPARE(DialoghiScriptati::ultima(),
             (Finestra{"MsgBox", "5101\r\nSegnalibro assente", "Errore in fase di stampa", vbCritical}));
    QVERIFY(!inTransazione);
    QVERIFY(!CorsiDB().inTransazione());
    QCOMPARE(domandaStampata(), qint64(0));
    QCOMPARE(denominazioneMemorizzata(), QStringLiteral("DURANTE LA STAMPA"));
    QCOMPARE(pdfDellaDomanda(), QStringList());
    verificaStato(false);
}

// How a final print ends.
enum class FineStampa {
    Completa,
    ErroreDiPagina,       // a page's statement fails as the pages are first read
    ModelloMancante,      // a page's template cannot be opened
    PDFNonScrivibile,     // a folder where the PDF goes
    ErroreNellaRilettura, // another workstation saves meanwhile, and a page fails as the mark reads it again
    AnnullataAlSegno,     // the same save; the mark, having read the pages again, meets the database busy
};
Q_DECLARE_METATYPE(FineStampa)

void TestTrasmis::nessunFileDiPagina_data()
{
    QTest::addColumn<FineStampa>("fine");
    QTest::addColumn<int>("risposta");    // to the print's one box
    QTest::addColumn<QString>("scatola"); // a part of its text
    QTest::addColumn<int>("letture");     // how many times the pages are read
    const QString pagina = QStringLiteral("5101\r\nSegnalibro assente");
    QTest::newRow("stampa completata") << FineStampa::Completa << int(vbOK) << "E' stato creato il file" << 1;
    QTest::newRow("errore di pagina") << FineStampa::ErroreDiPagina << int(vbOK) << pagina << 1;
    QTest::newRow("modello mancante") << FineStampa::ModelloMancante << int(vbOK) << "Modello di stampa non trovato"
                                      << 1;
    QTest::newRow("PDF non scritto") << FineStampa::PDFNonScrivibile << int(vbOK) << "Errore  75 -->" << 1;
    QTest::newRow("errore di pagina nella rilettura") << FineStampa::ErroreNellaRilettura << int(vbOK) << pagina << 2;
    QTest::newRow("annulla sulla scatola del segno")
        << FineStampa::AnnullataAlSegno << int(vbCancel) << "occupata da un'altra postazione" << 2;
}

// Whichever way a final print ends, none of the page files it wrote is left in the
// program folder, those of the pages read again inside the mark included.
void TestTrasmis::nessunFileDiPagina()
{
    QFETCH(FineStampa, fine);
    QFETCH(int, risposta);
    QFETCH(QString, scatola);
    QFETCH(int, letture);
    const bool altrove = fine == FineStampa::ErroreNellaRilettura || fine == FineStampa::AnnullataAlSegno;
    AltraPostazione* altra = altrove ? &altraPostazione() : nullptr;
    if (fine == FineStampa::ModelloMancante)
        QVERIFY(QFile::remove(FileModello(PaginaStampa::Allegati)));
    if (fine == FineStampa::PDFNonScrivibile)
        QVERIFY(QDir().mkpath(FileDomandaPDF()));
    int lette = 0;
    bool rotta = fine == FineStampa::ErroreDiPagina;
    RegistraCorpoPagina(PaginaStampa::Sezione02, [&](PaginaInStampa& p) {
        ++lette;
        p.Esegui([&] {
            if (rotta)
                throw ErroreTesti(ErrTestiSegnalibroAssente, "Segnalibro assente");
        });
    });
    Connessione lettore;
    QStringList scritte; // the page files there at the last pause
    int pause = 0;
    SostituisciPausaStampa([&](qint64) {
        scritte = fileDiPagina(Stato::CartellaProgramma);
        if (++pause != 2 || !altra) // the second page is made
            return;
        altra->avviaSalvataggioSezione11(NumeroDomandaDaTrasmettere, "DURANTE LA STAMPA");
        altra->risposta();
        rotta = fine == FineStampa::ErroreNellaRilettura;
        if (fine != FineStampa::AnnullataAlSegno)
            return;
        lettore.Open(a_->percorsoDB(), ModoApertura::LetturaScrittura);
        lettore.Execute("BEGIN");
        lettore.Scalare("SELECT COUNT(*) FROM Domande");
    });
    if (fine == FineStampa::AnnullataAlSegno)
        sqlite3_busy_handler(CorsiDB().handle(), [](void*, int) { return 0; }, nullptr);
    apri();
    QVERIFY(!stampaDefinitivaConRisposta("1", risposta));

    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QVERIFY2(DialoghiScriptati::ultima().testo.contains(scatola), qPrintable(DialoghiScriptati::ultima().testo));
    QCOMPARE(lette, letture);
    QVERIFY(!scritte.isEmpty());
    QCOMPARE(fileDiPagina(Stato::CartellaProgramma), QStringList());
    QCOMPARE(domandaStampata(), qint64(fine == FineStampa::Completa));
}

// What another workstation does to the application's courses while the final print
// makes its last page.
enum class CambioCorsi { Nessuno, Aggiunto, AggiuntoAltraSede, AggiuntoPrima, Eliminato };
Q_DECLARE_METATYPE(CambioCorsi)

void TestTrasmis::corsoCambiatoAltrove_data()
{
    QTest::addColumn<CambioCorsi>("cambio");
    QTest::addColumn<int>("pagine");  // of the PDF
    QTest::addColumn<int>("letture"); // how many times the pages are read
    QTest::addColumn<QStringList>("corsi");   // the courses the PDF shows
    QTest::addColumn<QStringList>("assenti"); // and those it does not
    QTest::addColumn<int>("fogli");           // of each course's budget page
    QTest::addColumn<QStringList>("numeri");  // at the foot of the PDF's sheets
    const QString primo = QStringLiteral("SICUREZZA");
    const QString altro = QStringLiteral("ALTRO CORSO");
    const auto finoA = [](int n) {
        QStringList numeri;
        for (int i = 1; i <= n; ++i)
            numeri << QString::number(i);
        return numeri;
    };
    QTest::newRow("nulla cambia") << CambioCorsi::Nessuno << 7 << 1 << QStringList{primo} << QStringList{altro} << 1
                                  << finoA(7);
    QTest::newRow("corso aggiunto") << CambioCorsi::Aggiunto << 9 << 2 << QStringList{primo, altro} << QStringList{}
                                    << 1 << finoA(9);
    QTest::newRow("corso aggiunto in un'altra sede")
        << CambioCorsi::AggiuntoAltraSede << 9 << 2 << QStringList{primo, altro} << QStringList{} << 1 << finoA(9);
    QTest::newRow("corso eliminato") << CambioCorsi::Eliminato << 7 << 2 << QStringList{primo} << QStringList{altro}
                                     << 1 << finoA(7);
    // The first course's budget page, of two sheets, is page 7 in the first reading and
    // page 9 in the second, after the pages of the course added before it.
    QTest::newRow("pagina di due fogli spostata da un corso aggiunto prima")
        << CambioCorsi::AggiuntoPrima << 11 << 2 << QStringList{primo, altro} << QStringList{} << 2
        << (finoA(7) + QStringList{"7", "8", "9", "9"});
}

// A course added or deleted at another workstation during the last pause of a final
// print: the pages read again inside the mark make the whole PDF, as many pages as
// they are, each page that of the second reading, and no page file of either reading is
// left. When nothing changed the pages are read once.
void TestTrasmis::corsoCambiatoAltrove()
{
    QFETCH(CambioCorsi, cambio);
    QFETCH(int, pagine);
    QFETCH(int, letture);
    QFETCH(QStringList, corsi);
    QFETCH(QStringList, assenti);
    QFETCH(int, fogli);
    QFETCH(QStringList, numeri);
    AltraPostazione& altra = altraPostazione();
    allungaModello(PaginaStampa::PreventivoCorso, fogli);
    const QString altroCorso = QStringLiteral("ALTRO CORSO");
    if (cambio == CambioCorsi::Eliminato)
        QCOMPARE(altra.aggiungiCorso(NumeroDomandaDaTrasmettere, 1, "0002", altroCorso), QStringLiteral("SALVATA"));
    const int primaLettura = cambio == CambioCorsi::Eliminato ? 9 : 7;
    int lette = 0;
    RegistraCorpoPagina(PaginaStampa::Sezione02, [&](PaginaInStampa&) { ++lette; });
    int pause = 0;
    QString esito = QStringLiteral("SALVATA");
    SostituisciPausaStampa([&](qint64) {
        if (++pause != primaLettura)
            return;
        if (cambio == CambioCorsi::Aggiunto || cambio == CambioCorsi::AggiuntoAltraSede)
            esito = altra.aggiungiCorso(NumeroDomandaDaTrasmettere, cambio == CambioCorsi::Aggiunto ? 1 : 2, "0002",
                                        altroCorso);
        if (cambio == CambioCorsi::AggiuntoPrima)
            esito = altra.aggiungiCorso(NumeroDomandaDaTrasmettere, 1, "0000", altroCorso);
        if (cambio == CambioCorsi::Eliminato)
            esito = altra.eliminaCorso(NumeroDomandaDaTrasmettere, "0002");
    });
    stampaDefinitivaConAltra("1", [] {});

    QCOMPARE(esito, QStringLiteral("SALVATA"));
    QCOMPARE(pause, primaLettura);
    QCOMPARE(lette, letture);
    QCOMPARE(domandaStampata(), qint64(1));
    const QString pdf = FileDomandaPDF();
    QCOMPARE(pagineDi(pdf), pagine);
    for (const QString& corso : corsi)
        QVERIFY2(!righeConTesto(pdf, corso).isEmpty(), qPrintable(corso));
    for (const QString& corso : assenti)
        QVERIFY2(righeConTesto(pdf, corso).isEmpty(), qPrintable(corso));
    QStringList piedi;
    for (int foglio = 1; foglio <= pagine; ++foglio)
        piedi << righePagina(pdf, foglio).last();
    QCOMPARE(piedi, numeri);
    QCOMPARE(fileDiPagina(Stato::CartellaProgramma), QStringList());
}

void TestTrasmis::segnoOccupato_data()
{
    QTest::addColumn<int>("risposta");
    QTest::newRow("riprova") << int(vbRetry);
    QTest::newRow("annulla") << int(vbCancel);
}

// The mark's commit refused as busy while another connection reads: the PDF is not yet
// at its name. Retry commits once the reader lets go, and the PDF takes its name; Cancel
// leaves the application unmarked, no PDF at its name or beside it, and the program
// running.
void TestTrasmis::segnoOccupato()
{
    QFETCH(int, risposta);
    altraPostazione();
    Connessione lettore;
    lettore.Open(a_->percorsoDB(), ModoApertura::LetturaScrittura);
    lettore.Execute("BEGIN");
    lettore.Scalare("SELECT COUNT(*) FROM Domande");
    struct Occupato {
        Connessione& lettore;
        QString pdf;
        int volte = 0;
        bool pdfAlNome = false;
    } occupato{lettore, FileDomandaPDF()};
    sqlite3_busy_handler(
        CorsiDB().handle(),
        [](void* dati, int) {
            auto& o = *static_cast<Occupato*>(dati);
            if (o.volte++ == 0)
                return 0; // the first commit is refused
            o.pdfAlNome = o.pdfAlNome || QFileInfo::exists(o.pdf);
            if (o.lettore.inTransazione())
                o.lettore.Execute("ROLLBACK");
            return 1;
        },
        &occupato);
    apri();
    QVERIFY(!stampaDefinitivaConRisposta({}, risposta));

    verificaDopoOccupata(risposta);
    QVERIFY(!occupato.pdfAlNome);
}

void TestTrasmis::occupataDuranteLaLettura_data()
{
    segnoOccupato_data();
}

// The database held for writing by another workstation while the final print reads its
// courses, after a pause: its busy box. Retry goes on once the other lets go, and the
// print is made and marked; Cancel ends the print, not the program: no page file, no
// PDF at its name or beside it, the application unmarked.
void TestTrasmis::occupataDuranteLaLettura()
{
    QFETCH(int, risposta);
    altraPostazione();
    Connessione scrittore;
    scrittore.Open(a_->percorsoDB(), ModoApertura::LetturaScrittura);
    sqlite3_busy_handler(CorsiDB().handle(), [](void*, int) { return 0; }, nullptr);
    int pause = 0;
    SostituisciPausaStampa([&](qint64) {
        if (++pause == 5) // the last page before the courses
            scrittore.Execute("BEGIN EXCLUSIVE");
    });
    apri();
    QVERIFY(!stampaDefinitivaConRisposta("1", risposta, [&] { scrittore.Execute("ROLLBACK"); }));

    verificaDopoOccupata(risposta);
    QCOMPARE(DialoghiScriptati::mostrate().size(), risposta == vbRetry ? 2 : 1);
    QCOMPARE(fileDiPagina(Stato::CartellaProgramma), QStringList());
}

void TestTrasmis::occupataAlClic_data()
{
    segnoOccupato_data();
}

// The database held for writing by another workstation when the final print button is
// clicked: the seats are read first, and meet its busy box. Retry goes on once the other
// lets go, and the print is made and marked; Cancel ends the print, not the program,
// before its dialog: nothing printed or marked, no PDF, no page file.
void TestTrasmis::occupataAlClic()
{
    QFETCH(int, risposta);
    altraPostazione();
    apri();
    Connessione scrittore;
    scrittore.Open(a_->percorsoDB(), ModoApertura::LetturaScrittura);
    sqlite3_busy_handler(CorsiDB().handle(), [](void*, int) { return 0; }, nullptr);
    scrittore.Execute("BEGIN EXCLUSIVE");
    const bool stampata = risposta == vbRetry;
    DialoghiDiStampa dialoghi(!stampata);
    QVERIFY(!stampaDefinitivaConRisposta({}, risposta, [&] { scrittore.Execute("ROLLBACK"); }, stampata));

    verificaDopoOccupata(risposta);
    QCOMPARE(dialoghi.mostrati, int(stampata));
    QCOMPARE(DialoghiScriptati::mostrate().size(), stampata ? 2 : 1);
    QCOMPARE(fileDiPagina(Stato::CartellaProgramma), QStringList());
}

// The version check skipped: the copy folder is made, the file keeps its name and stays
// in the program folder too.
void TestTrasmis::copiaSalvata()
{
    segnaStampata();
    apri();
    const QList<Finestra> attese = {scatola(DomandaControllo, TitoloVersione, vbYesNo + vbInformation),
                                    copiaEffettuata()};
    QVERIFY(!QFileInfo::exists(CartellaCopieTrasmissione()));
    QCOMPARE(salva({vbNo, vbOK}), descrivi(attese));
    const QByteArray trasmissione = leggiFile(a_->percorso(NomeFileDaTrasmettere));
    QVERIFY(trasmissione.endsWith("#Z#,#EOF#\r\n"));
    QCOMPARE(leggiFile(PercorsoCopiaTrasmissione()), trasmissione);
    // Beside the copy, the mark the program gave the folder it made.
    QCOMPARE(contenutoCartella(CartellaCopieTrasmissione()),
             (QStringList{QStringLiteral(".cartella-del-programma"), NomeFileDaTrasmettere}));
    QCOMPARE(Stato::EmailMittente, Email);
    QVERIFY(servizi_->richieste().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TestTrasmis::copiaGiaPresente_data()
{
    QTest::addColumn<int>("risposta");
    QTest::newRow("sovrascritta") << int(vbYes);
    QTest::newRow("tenuta") << int(vbNo);
}

// A second copy asks first, naming the folder and the file.
void TestTrasmis::copiaGiaPresente()
{
    QFETCH(int, risposta);
    segnaStampata();
    scriviFile(QDir(a_->cartella()).filePath("TrasmissioniQZ41VMK/" + NomeFileDaTrasmettere), "copia precedente");
    apri();
    QList<Finestra> attese = {scatola(DomandaControllo, TitoloVersione, vbYesNo + vbInformation),
                              scatola("Nella cartella \r\n" + CartellaCopieTrasmissione()
                                          + "\r\nE' già presente un file \r\n" + NomeFileDaTrasmettere
                                          + "\r\nSovrascriverlo?",
                                      "File di trasmissione già esistente", vbYesNo)};
    if (risposta == vbYes)
        attese << copiaEffettuata();
    QCOMPARE(salva({vbNo, risposta, vbOK}), descrivi(attese));
    QCOMPARE(leggiFile(PercorsoCopiaTrasmissione()),
             risposta == vbYes ? leggiFile(a_->percorso(NomeFileDaTrasmettere)) : QByteArray("copia precedente"));
    QVERIFY(QFileInfo::exists(a_->percorso(NomeFileDaTrasmettere)));
    QVERIFY(!QApplication::overrideCursor());
}

// What another account of the group puts at a name of the copy while the overwrite
// question waits.
enum class Scambio {
    FileCollegato,     // the written file: a link to a private file of the user
    FileDiverso,       // the written file: a file of other content
    CartellaCollegata, // the copy folder: a link to a folder outside the program folder
};
Q_DECLARE_METATYPE(Scambio)

void TestTrasmis::copiaDelFileScritto_data()
{
    QTest::addColumn<Scambio>("scambio");
    QTest::newRow("file sostituito da un collegamento a un file privato") << Scambio::FileCollegato;
    QTest::newRow("file sostituito da un altro contenuto") << Scambio::FileDiverso;
    QTest::newRow("cartella delle copie sostituita da un collegamento") << Scambio::CartellaCollegata;
}

// On a shared program folder the copy holds the file the program wrote, whatever stands
// at its name by the time the user answers Sì; the private file stays as it was and
// nothing lands outside the program folder.
void TestTrasmis::copiaDelFileScritto()
{
    QFETCH(Scambio, scambio);
    rendiMultiutenza();
    segnaStampata();
    const QString cartellaCopie = QDir(a_->cartella()).filePath("TrasmissioniQZ41VMK");
    scriviFile(cartellaCopie + '/' + NomeFileDaTrasmettere, "copia precedente");
    // As a workstation of the installation made it: the group's.
    QVERIFY(rendiCondivisa(cartellaCopie, true));
    QTemporaryDir esterna;
    const QString privato = esterna.filePath("privato");
    const QByteArray segreto = "dati riservati dell'utente";
    scriviFile(privato, segreto);
    const QString fuori = esterna.filePath("cartella");
    QVERIFY(QDir().mkpath(fuori));
    const QString file = a_->percorso(NomeFileDaTrasmettere);
    QByteArray scritto;
    apri();
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbNo);
    DialoghiScriptati::accoda(vbYes, [&] {
        scritto = leggiFile(file);
        switch (scambio) {
        case Scambio::FileCollegato:
            QVERIFY(QFile::remove(file) && QFile::link(privato, file));
            break;
        case Scambio::FileDiverso:
            QVERIFY(QFile::remove(file));
            scriviFile(file, "#Z#,#ALTRO#\r\n");
            break;
        case Scambio::CartellaCollegata:
            QVERIFY(QDir().rename(cartellaCopie, cartellaCopie + ".spostata") && QFile::link(fuori, cartellaCopie));
            break;
        }
    });
    DialoghiScriptati::accoda(vbOK); // the copy's end, or its error
    rispondiEmail(Email);
    pulsante(*finestra_, "cmdSalva")->click();

    QVERIFY(scritto.endsWith("#Z#,#EOF#\r\n"));
    QCOMPARE(leggiFile(privato), segreto);
    QCOMPARE(contenutoCartella(fuori), QStringList());
    if (scambio != Scambio::CartellaCollegata) {
        QCOMPARE(descrivi({DialoghiScriptati::ultima()}), descrivi({copiaEffettuata()}));
        QCOMPARE(leggiFile(cartellaCopie + '/' + NomeFileDaTrasmettere), scritto);
    }
}

void TestTrasmis::controlloDellaVersione_data()
{
    QTest::addColumn<RispostaVersione>("versione");
    QTest::addColumn<int>("continua"); // the answer to "Continuare ...?" after a refusal
    QTest::addColumn<bool>("copiata");
    QTest::newRow("abilitata") << VersioneCorrente() << 0 << true;
    QTest::newRow("non abilitata, copia comunque") << RispostaVersione{"9.0.0", "9.0.0", "", ""} << int(vbYes) << true;
    QTest::newRow("non abilitata, copia lasciata") << RispostaVersione{"9.0.0", "9.0.0", "", ""} << int(vbNo) << false;
}

// The check asks the version service; a refusal still lets the user copy. The dialog
// ends the check as large as it began it.
void TestTrasmis::controlloDellaVersione()
{
    QFETCH(RispostaVersione, versione);
    QFETCH(int, continua);
    QFETCH(bool, copiata);
    RegistraVersione(*servizi_, versione);
    segnaStampata();
    apri();
    QVERIFY(QTest::qWaitForWindowExposed(finestra_.get()));
    const QSize misura = finestra_->size();
    QList<Finestra> attese = {scatola(DomandaControllo, TitoloVersione, vbYesNo + vbInformation)};
    if (continua == 0) {
        attese << scatola("La presente versione dell'applicativo è abilitata alla trasmissione.", TitoloVersione,
                          vbInformation);
    } else {
        attese << scatola("La presente versione dell'applicativo ( 1.0.0 ) non è autorizzata a trasmettere.\r\n"
                          "Scaricare da Internet la nuova versione: 9.0.0",
                          TitoloVersione, vbCritical)
               << scatola("La presente versione dell'applicativo non è abilitata alla trasmissione. Scaricare ed "
                          "installare il più presto possibile la versione più recente. Continuare l'operazione di "
                          "copia su dischetto?",
                          TitoloVersione, vbYesNo + vbCritical);
    }
    if (copiata)
        attese << copiaEffettuata();
    const QList<int> risposte = continua == 0 ? QList<int>{vbYes, vbOK, vbOK} : QList<int>{vbYes, vbOK, continua, vbOK};
    // While the check runs the dialog's buttons are disabled but "Esci", which gives the
    // check up.
    QList<bool> abilitatiDurante;
    bool esciDurante = false;
    connect(servizi_.get(), &ServiziRegione::richiestaRicevuta, this, [&] {
        for (const char* nome : {"cmdStampa", "cmdSalva", "cmdSend"})
            abilitatiDurante << pulsante(*finestra_, nome)->isEnabled();
        esciDurante = pulsante(*finestra_, "cmdEsci")->isEnabled();
    });
    QCOMPARE(salva(copiata ? risposte : risposte.mid(0, 3), copiata), descrivi(attese));
    QVERIFY(!abilitatiDurante.isEmpty() && !abilitatiDurante.contains(true));
    QVERIFY(esciDurante);
    QCOMPARE(servizi_->richieste().size(), 1);
    QCOMPARE(servizi_->ultimaRichiesta().servizio, QStringLiteral("VERSIONE"));
    QCOMPARE(QFileInfo::exists(PercorsoCopiaTrasmissione()), copiata);
    QVERIFY(finestra_->isVisible());
    QVERIFY(pulsante(*finestra_, "cmdEsci")->isEnabled());
    // The waiting line has gone, and the room it took with it.
    QVERIFY(controllo<QLabel>(*finestra_, "lblAttesa")->isHidden());
    QTRY_COMPARE(finestra_->size(), misura);
}

// The check skipped and the prompt cancelled: no file is written anywhere.
void TestTrasmis::copiaSenzaIndirizzo()
{
    segnaStampata();
    apri();
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(vbNo);
    DialoghiScriptati::accoda(vbOK);
    rispondiEmail(QString());
    pulsante(*finestra_, "cmdSalva")->click();
    const QList<Finestra> attese = {scatola(DomandaControllo, TitoloVersione, vbYesNo + vbInformation),
                                    scatola("E' necessario specificare un indirizzo di posta\r\nelettronica per poter "
                                            "procedere al salvataggio dei dati.",
                                            "Salvataggio dati", vbExclamation)};
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), descrivi(attese));
    QVERIFY(!QFileInfo::exists(a_->percorso(NomeFileDaTrasmettere)));
    QVERIFY(!QFileInfo::exists(PercorsoCopiaTrasmissione()));
    QVERIFY(finestra_->isVisible());
}

void TestTrasmis::invioApreLaFinestraDiInvio_data()
{
    QTest::addColumn<int>("risposta");
    QTest::newRow("connessione aperta") << int(vbOK);
    QTest::newRow("annullato") << int(vbCancel);
}

void TestTrasmis::invioApreLaFinestraDiInvio()
{
    QFETCH(int, risposta);
    segnaStampata();
    apri();
    bool aperta = false;
    if (risposta == vbOK)
        quandoAppare<frmInet>([&aperta](frmInet& f) {
            aperta = true;
            pulsante(f, "Cmd_Esci")->click();
        });
    const QList<Finestra> attese = {scatola("Attivazione collegamento con Internet\r\nProcedere solo dopo aver aperto "
                                            "la connessione \r\ncon il vostro Provider",
                                            "Trasmissione dati", vbOKCancel + vbInformation)};
    DialoghiScriptati::pulisci();
    DialoghiScriptati::accoda(risposta);
    pulsante(*finestra_, "cmdSend")->click();
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()), descrivi(attese));
    QCOMPARE(aperta, risposta == vbOK);
    QVERIFY(finestra_->isVisible());
    verificaStato(true);
}

void TestTrasmis::avvisoApreIlDialogo_data()
{
    QTest::addColumn<QString>("pulsanteAvviso");
    QTest::addColumn<bool>("dialogo");
    QTest::newRow("conferma") << "cmdConf" << true;
    QTest::newRow("annulla") << "cmdAnnul" << false;
}

// The notice closes with the send dialog, or at once.
void TestTrasmis::avvisoApreIlDialogo()
{
    QFETCH(QString, pulsanteAvviso);
    QFETCH(bool, dialogo);
    bool aperto = false;
    if (dialogo)
        quandoAppare<Trasmis>([&aperto](Trasmis& t) {
            aperto = true;
            pulsante(t, "cmdEsci")->click();
        });
    quandoAppare<Invia>([pulsanteAvviso](Invia& i) {
        QCOMPARE(i.windowTitle(), QStringLiteral("Invio domanda"));
        pulsante(i, pulsanteAvviso)->click();
    });
    MostraInvia();
    QCOMPARE(aperto, dialogo);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QApplication::overrideCursor());
}

MAIN_CON_ALTRA_POSTAZIONE(TestTrasmis)
#include "tst_trasmis.moc"
