// The first-run installation through its windows, against the stand-in operator-registry
// service: the choice of the operators (list, limits, group "D"), the request, the review
// with the e-mail address, the loads and the archive; the refusals of the server, failed
// transfers, missing files, and failures during the loads, which must leave every
// registry table as it was so that the next attempt succeeds.
#include "Ambiente.h"
#include "Avvio.h"
#include "Connessione.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "InstallaBaseDati.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RichiestaServer.h"
#include "ServiziRegione.h"
#include "ServizioAggiornaDB.h"
#include "Stato.h"
#include "TestoWin1252.h"
#include "VoceOperatore.h"
#include "clsFileINI.h"
#include "frmConferma.h"
#include "frmInstOper.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>

using DialoghiScriptati::Finestra;

namespace {

// The path appears in two forms: with the leading slash it completes the service's address in the
// INI file and is compared with the received request; without it, it is the service name quoted in
// the error messages.
const QString Percorso = QStringLiteral("/qnv/servizi/AGGIORNADB");
const QString NomeServizio = QStringLiteral("qnv/servizi/AGGIORNADB");
const QString Email = QStringLiteral("mario.rossi@esempio.it");
const QString TitoloInstallazione = QStringLiteral("Installazione Base Dati");

// Drives the modal windows that the code under test opens: each step waits until a window
// of its class is the active modal one and acts on it. Clicks that open another window or
// wait for the server are posted (premi), so that the driver never blocks.
class Copione : public QObject {
public:
    using Azione = std::function<void(QDialog&)>;

    Copione()
    {
        // A modal window runs its own event loop inside the call that opened it, and that loop
        // still delivers timer events. This is how the steps can act while the test function is
        // blocked in exec() or InstallaBaseDati(). The script must therefore be filled before the
        // blocking call.
        connect(&controllo_, &QTimer::timeout, this, &Copione::controlla);
        controllo_.start(5);
    }
    // Steps run strictly in the order they are added. The class name is kept as a bare pointer, so
    // pass a string literal or something that outlives the script. Returning the object itself
    // allows the calls to be chained.
    Copione& quando(const char* classe, Azione azione)
    {
        passi_.append({classe, std::move(azione)});
        return *this;
    }
    // True once each step has been taken from the queue, so a test that checks it proves that the
    // expected windows really appeared, in that order.
    bool finito() const { return passi_.isEmpty(); }

private:
    struct Passo {
        const char* classe;
        Azione azione;
    };

    void controlla()
    {
        // Only the step at the head is considered. A modal window of another class is left alone
        // and the script keeps waiting, so an unexpected window stalls the test instead of
        // consuming a step meant for a later one.
        auto* finestra = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (passi_.isEmpty() || !finestra || !finestra->isVisible() || !finestra->inherits(passi_.first().classe))
            return;
        // The step leaves the queue before its action runs. A window whose posted click has not
        // yet been processed may still be there at the next tick, and would otherwise receive the
        // same action twice.
        const Passo passo = passi_.takeFirst();
        passo.azione(*finestra);
    }

    QList<Passo> passi_;
    QTimer controllo_;
};

void premi(QWidget& finestra, const char* nome)
{
    // The button is looked up at once, but the click runs when control returns to the event loop,
    // after the calling step has ended. The button is also the context object, so the click is
    // dropped if the button is destroyed first.
    QTimer::singleShot(0, pulsante(finestra, nome), &QPushButton::click);
}

// Types an operator and presses Inserisci.
void inserisci(QWidget& finestra, const QString& gruppo, const QString& numero)
{
    // Real key events are used, so the length limit and the handling of the boxes apply as for a
    // user. The text is added to what the boxes already hold; a test that leaves something there
    // must clear it first.
    QTest::keyClicks(casella(finestra, "TxtGrup"), gruppo);
    QTest::keyClicks(casella(finestra, "TxtOper"), numero);
    pulsante(finestra, "CmdIns")->click();
}

QStringList righeLista(QWidget& finestra, const char* nome)
{
    QStringList righe;
    const auto* lista = finestra.findChild<QListWidget*>(nome);
    for (int i = 0; i < lista->count(); ++i)
        righe << lista->item(i)->text();
    return righe;
}

// Lists the operator D 1203 and asks for its download.
void scaricaUnOperatore(QDialog& scelta)
{
    inserisci(scelta, "D", "1203");
    premi(scelta, "cmdConferma");
}

void confermaEmail(QDialog& verifica)
{
    // setText replaces whatever the box shows, prompt text or rejected address. The click is
    // posted because accepting the address closes the window on which the step is still working.
    casella(verifica, "txtEMail")->setText(Email);
    premi(verifica, "cmdConferma");
}

QStringList registro(const QString& nome)
{
    // Expected values are read from the registry files in the default folder rather than copied
    // into the tests, so they follow the data if it changes.
    return LeggiRigheFile(QDir(CartellaRegistroPredefinita()).filePath(nome));
}

// The registry records of operators of group D.
QStringList recordDi(const QString& nome, const QStringList& operatori = {"1203", "1457"})
{
    QStringList scelti;
    for (const QString& riga : registro(nome)) {
        // The file drives the outer loop, so the result keeps the file's order and not that of the
        // operators passed in. The closing # is part of the prefix: "#D#,#1203#" cannot match a
        // record of operator 12030.
        for (const QString& operatore : operatori)
            if (riga.startsWith("#D#,#" + operatore + "#"))
                scelti << riga;
    }
    return scelti;
}

QList<QVariantList> contenuto(const QString& tabella)
{
    // Sorting on the first three columns gives a stable order, so two readings of the same table
    // can be compared row by row. The table needs at least three columns.
    return CorsiDB().Seleziona("SELECT * FROM " + tabella + " ORDER BY 1, 2, 3").righe;
}

// These are the four tables the loads write. The failure test photographs them before an attempt
// and compares them afterwards; a further table written by the loads would have to be added here
// to be covered.
const QStringList TabelleRegistro = {"CorsiOper", "CorsiCompo", "PromotoriSostenitori_Oper",
                                     "PromotoriSostenitori_Compo"};

QString messaggioFileMancanti(const QString& verbo, const QString& cartella)
{
    // The wording varies in one word, which the caller supplies: "spostare" when oper.tx1 or
    // compo.tx1 is missing, "spostate" when just one of the two sediocc/sediutil files is there.
    // The last character of the folder is cut off before the closing bracket.
    return "ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari (è possibile che si "
           "trovino ancora nella cartella temporanea dove è stato scaricato il pacchetto di installazione da "
           "Internet. In tal caso, " + verbo + " da tale cartella tutti i files .TX1 nella cartella "
           + cartella.chopped(1) + ").";
}

QString operazioneNonRiuscita(const QString& risposta)
{
    // The answer is inserted unchanged between the fixed parts. The same frame is expected around
    // a refusal by the server and around the text of a failed transfer.
    return "Operazione non riuscita (servizio: " + NomeServizio
           + "). Il server ha restituito il seguente messaggio di errore: \r\n\r\n" + risposta
           + "\r\n\r\nControllare i dati immessi e ritentare l'operazione, oppure contattare il servizio di assistenza "
             "Kalvor riportando questo messaggio.";
}

} // namespace

// QtTest calls init and cleanup around each test and each data row, so every row starts with its
// own service, program folder and database, and no row depends on what an earlier one left.
class TestInstallaBaseDati : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void operatoriGiaPresenti();
    void installazioneCompleta();
    void tabelleScaricateConGliOperatori();
    void elencoOperatori();
    void casellaNumeroSenzaFiltro();
    void elencoDaTastiera();
    void invioNellaVerifica_data();
    void invioNellaVerifica();
    void limiteDelleVoci();
    void confermaSenzaRichiesta_data();
    void confermaSenzaRichiesta();
    void rispostaRifiutata_data();
    void rispostaRifiutata();
    void erroreDiTrasmissione_data();
    void erroreDiTrasmissione();
    void rispostaAccoltaQualunqueSia_data();
    void rispostaAccoltaQualunqueSia();
    void annullaVerificaCancellaSoloIlDownload();
    void scaricoSuCollegamentiPiantati();
    void rigaDiVerifica_data();
    void rigaDiVerifica();
    void aiuto_data();
    void aiuto();
    void fileMancanti_data();
    void fileMancanti();
    void fallimentoNonLasciaNulla_data();
    void fallimentoNonLasciaNulla();

private:
    // Needs a live service: after erroreDiTrasmissione has dropped servizi_ this must not be
    // called.
    QString indirizzo() const { return servizi_->indirizzoHttp(); }
    // The requests that reached the service: the client sends the credential only after
    // the server has asked for it, so each exchange begins with a refused request.
    qsizetype richiesteServite() const;
    void scriviFile(const QString& nome, const QStringList& righe);
    // The name is relative to the program folder and may contain a subfolder or "..". A symbolic
    // link is followed, so the answer concerns the file it points to.
    bool esiste(const QString& nome) const { return QFileInfo::exists(ambiente_->percorso(nome)); }
    // The installation with the files already in the program folder: the choice is left
    // with ANNULLA.
    void installaConFileDelPacchetto();
    void riapriDB();

    std::unique_ptr<ServiziRegione> servizi_;
    std::unique_ptr<Ambiente> ambiente_;
};

void TestInstallaBaseDati::init()
{
    // The service must be listening before the environment is built, because its address, port
    // included, goes into the INI text below.
    servizi_ = std::make_unique<ServiziRegione>();
    QVERIFY2(servizi_->avviaHttp(), qPrintable(servizi_->errore()));
    RegistraAggiornaDB(*servizi_);
    // The pair required here and the one in Stato::CredenzialiServer below must agree; the latter
    // carries a trailing @, as in the user part of a URL.
    servizi_->richiediCredenziale("utente", "segreto");

    ambiente_ = std::make_unique<Ambiente>(Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nAGGIORNADB=" + indirizzo()
                                           + Percorso);
    ambiente_->apriDB();
    // The e-mail address confirmed in the review is kept in the user settings, outside the program
    // folder. Without this reset, the address saved by one test would show up in the next, which
    // expects the prompt text or an empty value.
    Ambiente::azzeraImpostazioniUtente();
    Stato::IndirizzoServer = indirizzo();
    Stato::CredenzialiServer = QStringLiteral("utente:segreto@");
}

void TestInstallaBaseDati::cleanup()
{
    // The progress window can still be loaded after an installation, so it goes first, while the
    // environment exists. The resets also work on an empty pointer, which matters for the test
    // that has already destroyed the service.
    ScaricaAvvio();
    ambiente_.reset();
    servizi_.reset();
}

qsizetype TestInstallaBaseDati::richiesteServite() const
{
    const QList<RichiestaRicevuta> richieste = servizi_->richieste();
    return std::count_if(richieste.begin(), richieste.end(),
                         [](const RichiestaRicevuta& r) { return !r.intestazione("Authorization").isEmpty(); });
}

void TestInstallaBaseDati::scriviFile(const QString& nome, const QStringList& righe)
{
    // A failed check here marks the test as failed but returns only from this helper; the calling
    // test goes on with its next line.
    QVERIFY(ScriviRigheFile(ambiente_->percorso(nome), righe));
}

void TestInstallaBaseDati::installaConFileDelPacchetto()
{
    // The script is local: when InstallaBaseDati ends the program with an exception, unwinding
    // destroys the timer too, and no step is left over for a later attempt in the same test.
    Copione copione;
    copione.quando("frmInstOper", [](QDialog& f) { premi(f, "cmdAnnulla"); });
    InstallaBaseDati();
}

// Ending the program may have closed the connection.
void TestInstallaBaseDati::riapriDB()
{
    if (!CorsiDB().aperta())
        ambiente_->apriDB();
    // Checked whether the connection survived or was reopened. With a transaction still open, the
    // comparisons that follow would read its pending rows and say nothing about what was really
    // undone.
    QVERIFY(!CorsiDB().inTransazione());
}

// One row in CorsiOper is enough for the installation to step aside: no window, no request, and
// the file waiting in the folder is not loaded. No script is prepared, because no window is
// expected.
void TestInstallaBaseDati::operatoriGiaPresenti()
{
    ambiente_->esegui("INSERT INTO CorsiOper (GrupOpe, Operatore) VALUES ('D', 1203)");
    scriviFile("oper.tx1", recordDi("oper.tx1"));
    // Both flags are raised beforehand so that the checks below show them being lowered, and not
    // just left at their initial value.
    Stato::InstallazioneInCorso = true;
    Stato::InstallazioneAppenaEseguita = true;

    InstallaBaseDati();

    QVERIFY(!Stato::InstallazioneInCorso);
    QVERIFY(!Stato::InstallazioneAppenaEseguita);
    QVERIFY(!AvvioCaricato());
    QVERIFY(esiste("oper.tx1"));
    QVERIFY(servizi_->richieste().isEmpty());
    QCOMPARE(contenuto("CorsiOper").size(), 1);
}

void TestInstallaBaseDati::installazioneCompleta()
{
    // These two files are not part of the download in this test. They are put in the folder as a
    // pair, since the installation refuses one without the other, and must end up in the archive
    // with the downloaded ones.
    scriviFile("sediocc.tx1", {"#S#"});
    scriviFile("sediutil.tx1", {"#U#"});
    QDir(ambiente_->cartella()).mkdir("Car");
    // An older archive copy must be replaced, not extended: the comparison of Car/oper.car at the
    // end would fail if this line survived.
    scriviFile("Car/oper.car", {"#VECCHIO#"});

    QStringList voci;
    QStringList verifica;
    QString emailProposta;
    bool caratterefisso = false;
    bool rimastaAperta = false;
    Copione copione;
    copione
        .quando("frmInstOper",
                [&](QDialog& f) {
                    // The first operator is entered with a lowercase group and Enter, the others
                    // with the button. The order 1457, 98765, 1203 is deliberately unsorted, so
                    // that the list has to sort them.
                    QTest::keyClicks(casella(f, "TxtGrup"), "d");
                    QTest::keyClicks(casella(f, "TxtOper"), "1457");
                    QTest::keyClick(casella(f, "TxtOper"), Qt::Key_Return);
                    inserisci(f, "D", "98765");
                    inserisci(f, "D", "1203");
                    voci = righeLista(f, "LstElenco");
                    premi(f, "cmdConferma");
                })
        .quando("frmConferma", [&](QDialog& f) {
            // The contents of the review are copied out while it is open, because the window no
            // longer exists when InstallaBaseDati returns.
            verifica = righeLista(f, "Lista");
            caratterefisso = QFontInfo(f.findChild<QListWidget*>("Lista")->font()).fixedPitch();
            emailProposta = casella(f, "txtEMail")->text();
            casella(f, "txtEMail")->setText("non valida");
            // The reply must be queued before the click, since the message appears inside it.
            DialoghiScriptati::accoda(vbOK);
            // This click is direct and not posted: the refused address leads only to the scripted
            // message, so click() returns, and the next line can read whether the window stayed
            // open. The valid address is then confirmed with a posted click.
            pulsante(f, "cmdConferma")->click();
            rimastaAperta = f.isVisible();
            confermaEmail(f);
        });
    InstallaBaseDati();
    QVERIFY(copione.finito());

    // The number is right-aligned in five characters, so 1203 gets one leading space and 98765
    // none. With this padding the order of the texts is also the numeric order.
    QCOMPARE(voci, (QStringList{"D      -  1203", "D      -  1457", "D      - 98765"}));
    const RichiestaRicevuta r = servizi_->ultimaRichiesta();
    QCOMPARE(richiesteServite(), 1);
    QCOMPARE(r.metodo, QStringLiteral("POST"));
    QCOMPARE(r.percorso, Percorso);
    // The body repeats the pair g, c for each entry in the order of the list, with the padding of
    // the numbers removed.
    QCOMPARE(r.corpo, QByteArray("g=D&c=1203&g=D&c=1457&g=D&c=98765"));
    QCOMPARE(r.intestazione("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(r.intestazione("Authorization"), "Basic " + QByteArray("utente:segreto").toBase64());

    // The review puts the tax code before the name, although the record holds them the other way
    // round. Group and number fill the first ten characters: "D1203" is followed by five spaces,
    // "D98765" by four.
    QCOMPARE(verifica, (QStringList{"D1203     80412350936   ISTITUTO DI FORMAZIONE VALDESSANA S.C.R.L.",
                                    "D1457     02345670981   OFFICINE MECCANICHE TESSANO S.P.A.",
                                    "D98765    04567890962   CENTRO STUDI SAN NICOLÒ S.R.L."}));
    QVERIFY(caratterefisso);
    // With no address saved yet, the box offers the prompt text; the saved address checked below
    // comes from the confirmation.
    QCOMPARE(emailProposta, QStringLiteral("Indirizzo e-mail..."));
    QVERIFY(rimastaAperta);
    // The single message is the one about the invalid address; the rest of a successful
    // installation shows none.
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(DialoghiScriptati::ultima().titolo, QStringLiteral("Indirizzo e-mail"));
    QCOMPARE(LeggiImpostazioneUtente("E-Mail"), Email);

    QCOMPARE(CorsiDB().Seleziona("SELECT GrupOpe, Operatore, Corrispondenza FROM CorsiOper ORDER BY Operatore").righe,
             (QList<QVariantList>{{"D", 1203, 1}, {"D", 1457, 10}, {"D", 98765, 5}}));
    QCOMPARE(contenuto("CorsiCompo").size(), 7);
    QCOMPARE(CorsiDB()
                 .Seleziona("SELECT Operatore, Corrispondenza FROM PromotoriSostenitori_Oper ORDER BY Operatore")
                 .righe,
             (QList<QVariantList>{{1203, 1}, {1457, 10}, {98765, 5}}));
    QCOMPARE(contenuto("PromotoriSostenitori_Compo").size(), 7);

    // A successful load empties the program folder of its input files, the temporary $tmpDenOp.tx1
    // included. The next checks find the contents in Car with the extension .car.
    for (const char* nome : {"oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1", "$tmpDenOp.tx1"})
        QVERIFY2(!esiste(nome), nome);
    const QStringList scaricati = {"1203", "1457", "98765"};
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Car/oper.car")), recordDi("oper.tx1", scaricati));
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Car/compo.car")), recordDi("compo.tx1", scaricati));
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Car/sediocc.car")), QStringList{"#S#"});
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Car/sediutil.car")), QStringList{"#U#"});

    // Unlike the case where operators are already present, a completed installation leaves both
    // flags raised and the progress window open. Its labels still show the last table loaded,
    // CorsiCompo, with its 7 records.
    QVERIFY(Stato::InstallazioneInCorso);
    QVERIFY(Stato::InstallazioneAppenaEseguita);
    QVERIFY(FormAvvio().isVisible());
    QCOMPARE(FormAvvio().lblTitolo()->text(), QStringLiteral("INSTALLAZIONE"));
    QCOMPARE(FormAvvio().Label4()->text(), QStringLiteral("Attendere..."));
    QCOMPARE(FormAvvio().lblTabe()->text(), QStringLiteral("CorsiCompo"));
    QCOMPARE(FormAvvio().lblNRec()->text(), QStringLiteral("7"));
}

// The server sends the decoding tables and their flag with the operators: the
// installation loads them before the operators and archives them. Members under any
// other name, the program's own files or a folder among them, are not written.
void TestInstallaBaseDati::tabelleScaricateConGliOperatori()
{
    const QByteArray iniPrima = leggiFile(ambiente_->percorso("QZ41VMK.INI"));
    // A bundle is a sequence of members: a line with the file name, the lines of the file, then
    // EOF. installa.tab is followed at once by EOF, so it is written as an empty file whose
    // presence is all that counts.
    QStringList pacchetto{"installa.tab", "EOF", "Asse.txt", "INSTALLAZIONE", "#A7#,#ASSE SCARICATO#", "EOF",
                          "sediocc.tx1", "#S#", "EOF", "sediutil.tx1", "#U#", "EOF"};
    for (const char* nome : {"oper.tx1", "compo.tx1"})
        pacchetto << nome << recordDi(nome) << "EOF";
    // The intruders come after the good members, so a name that is refused must not spoil what was
    // already taken. They cover files of the program, an unknown name, a subfolder and a path
    // leading out of the folder.
    for (const char* nome : {"QZ41VMK.INI", "QZ41VMK.db", "QZ41VMK.html", "Operatori.txt", "altro.txt",
                             "Car/Asse.txt", "../fuori.txt"})
        pacchetto << nome << "#INTRUSO#" << "EOF";
    servizi_->accoda("AGGIORNADB", RispostaServizio::Testo(pacchetto.join("\r\n")));
    QDir(ambiente_->cartella()).mkdir("Car");

    bool scritti = false;
    Copione copione;
    copione
        .quando("frmInstOper", scaricaUnOperatore)
        .quando("frmConferma", [&](QDialog& f) {
            // The files have to be looked for during the review: after the e-mail address is
            // confirmed, the loads move them to the archive or delete them.
            scritti = esiste("installa.tab") && esiste("Asse.txt") && esiste("sediocc.tx1") && esiste("sediutil.tx1");
            confermaEmail(f);
        });
    InstallaBaseDati();
    QVERIFY(copione.finito());

    QVERIFY(scritti);
    QCOMPARE(CorsiDB().Seleziona("SELECT CodAsse, DesAsse FROM Asse").righe,
             (QList<QVariantList>{{"A7", "ASSE SCARICATO"}}));
    QCOMPARE(contenuto("CorsiOper").size(), 2);
    // The listing is compared whole, so any extra file in Car fails the test. It also shows the
    // naming rule: .tx1 files are archived as .car, while Asse.txt keeps its name.
    QCOMPARE(QDir(ambiente_->percorso("Car")).entryList(QDir::Files, QDir::Name),
             (QStringList{"Asse.txt", "compo.car", "oper.car", "sediocc.car", "sediutil.car"}));
    // The exact bytes matter here: they prove that the heading line is kept in the archive and
    // that the intruder named Car/Asse.txt did not overwrite it.
    QCOMPARE(leggiFile(ambiente_->percorso("Car/Asse.txt")),
             QByteArray("INSTALLAZIONE\r\n#A7#,#ASSE SCARICATO#\r\n"));
    QVERIFY(!esiste("installa.tab"));
    QCOMPARE(leggiFile(ambiente_->percorso("QZ41VMK.INI")), iniPrima);
    for (const char* nome : {"QZ41VMK.html", "Operatori.txt", "altro.txt", "../fuori.txt"})
        QVERIFY2(!esiste(nome), nome);
    // The database cannot be compared with an earlier copy, because the loads change it. It is
    // enough that it does not begin with the intruder's text.
    QVERIFY(!leggiFile(ambiente_->percorsoDB()).startsWith("#INTRUSO#"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// Typing, sorting, duplicates, the empty number, copying an entry back and removing it.
void TestInstallaBaseDati::elencoOperatori()
{
    frmInstOper f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(casella(f, "TxtGrup")->maxLength(), 1);
    QCOMPARE(casella(f, "TxtOper")->maxLength(), 5);

    // The entries arrive as 12, 3, empty and again 12. A group without a number is accepted, while
    // a number without a group is not and stays in its box, which is why it is cleared by hand.
    inserisci(f, "d", "12");
    inserisci(f, "D", "3");
    inserisci(f, "D", "");
    inserisci(f, "", "44"); // no group: nothing happens
    QCOMPARE(casella(f, "TxtOper")->text(), QStringLiteral("44"));
    casella(f, "TxtOper")->clear();
    inserisci(f, "D", "12");
    // The repeated 12 is not listed a second time, yet the boxes are emptied as after a normal
    // insertion.
    QCOMPARE(casella(f, "TxtGrup")->text(), QString());
    QCOMPARE(casella(f, "TxtOper")->text(), QString());
    // The entry without a number has five spaces in its place and so sorts before "    3", which
    // in turn precedes "   12".
    QCOMPARE(f.Voci(), (QStringList{"D      -      ", "D      -     3", "D      -    12"}));
    QVERIFY(f.TrovaDoppi("D      -     3"));
    // The search compares the whole text: one trailing space makes it a different entry.
    QVERIFY(!f.TrovaDoppi("D      -     3 "));

    auto* lista = f.findChild<QListWidget*>("LstElenco");
    // The rectangle of the third row is taken once and used for both clicks; this holds because
    // the list does not change between them.
    const QRect riga = lista->visualItemRect(lista->item(2));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, riga.center());
    QCOMPARE(casella(f, "TxtGrup")->text(), QStringLiteral("D"));
    // The number comes back with its padding, which still fits the five characters of the box.
    // Inserting it again gives the same text as the listed entry, so it is recognised as a
    // duplicate.
    QCOMPARE(casella(f, "TxtOper")->text(), QStringLiteral("   12"));
    pulsante(f, "CmdIns")->click(); // the copied entry is listed already
    QCOMPARE(f.Voci().size(), 3);

    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, riga.center());
    pulsante(f, "CmdCanc")->click();
    QCOMPARE(f.Voci(), (QStringList{"D      -      ", "D      -     3"}));
    QCOMPARE(casella(f, "TxtOper")->text(), QString());
    pulsante(f, "CmdCanc")->click(); // nothing selected any more
    QCOMPARE(f.Voci().size(), 2);

    inserisci(f, "D", "12");
    // The refusal is queued to end the confirmation with a message instead of the review, which
    // would block the test. What matters here is the body of the request: the empty number is sent
    // as "c=" and the others without spaces.
    servizi_->accoda("AGGIORNADB", RispostaServizio::Testo("ERRORE: prova"));
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdConferma")->click();
    QCOMPARE(servizi_->ultimaRichiesta().corpo, QByteArray("g=D&c=&g=D&c=3&g=D&c=12"));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
}

// The number box has no key filter: whatever is typed is listed and sent, without a
// message; the server judges it.
void TestInstallaBaseDati::casellaNumeroSenzaFiltro()
{
    frmInstOper f;
    f.show();
    // Five characters fill the box exactly, so the limit on length cuts nothing and the text can
    // be compared as typed.
    QTest::keyClicks(casella(f, "TxtOper"), "1a,2.");
    QCOMPARE(casella(f, "TxtOper")->text(), QStringLiteral("1a,2."));
    QTest::keyClicks(casella(f, "TxtGrup"), "d");
    QTest::keyClick(casella(f, "TxtOper"), Qt::Key_Return);
    QCOMPARE(f.Voci(), QStringList{"D      - 1a,2."});

    servizi_->accoda("AGGIORNADB", RispostaServizio::Testo("ERRORE: prova"));
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdConferma")->click();
    // The comma travels percent-encoded as %2C, while the full stop goes as it is.
    QCOMPARE(servizi_->ultimaRichiesta().corpo, QByteArray("g=D&c=1a%2C2."));
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
}

// Operators typed with the keyboard alone: Tab from the group to the number, Enter
// there lists the operator and leaves the keys in the group box for the next one.
void TestInstallaBaseDati::elencoDaTastiera()
{
    frmInstOper f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Focus arrives through window-system events, so it is waited for and not read once.
    QTRY_COMPARE(QApplication::focusWidget(), casella(f, "TxtGrup"));
    for (const char* numero : {"1457", "1203"}) {
        // The keys go to whichever widget has the focus, not to a named box. The second round
        // works only if Enter has brought the focus back to the group, so the loop itself tests
        // the movement.
        QTest::keyClicks(QApplication::focusWidget(), "d");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), numero);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(f.Voci(), (QStringList{"D      -  1203", "D      -  1457"}));
    QCOMPARE(QApplication::focusWidget(), casella(f, "TxtGrup"));
}

void TestInstallaBaseDati::invioNellaVerifica_data()
{
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<bool>("accettata");
    QTest::addColumn<QString>("salvato");
    QTest::newRow("indirizzo valido: CONFERMA") << Email << true << Email;
    QTest::newRow("indirizzo rifiutato: resta da correggere") << "non valida" << false << "";
}

// Enter in the e-mail box, where the review puts the keys, presses CONFERMA.
void TestInstallaBaseDati::invioNellaVerifica()
{
    QFETCH(QString, scritto);
    QFETCH(bool, accettata);
    QFETCH(QString, salvato);
    // The review reads its lines from this file, so it must exist before the window is built.
    scriviFile("oper.tx1", recordDi("oper.tx1", {"1203"}));
    frmConferma f({"oper.tx1"});
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QLineEdit* email = casella(f, "txtEMail");
    // The offered text must be selected in full: the keys typed next then replace it instead of
    // being added to it.
    QTRY_COMPARE(email->selectedText(), email->text());
    QCOMPARE(QApplication::focusWidget(), email);
    QTest::keyClicks(email, scritto);
    if (!accettata)
        DialoghiScriptati::accoda(vbOK);
    QTest::keyClick(email, Qt::Key_Return);

    QCOMPARE(f.isVisible(), !accettata);
    // A dialog that has not been closed reports the result Rejected, so for the refused row this
    // value goes with the window still being visible.
    QCOMPARE(f.result(), int(accettata ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(LeggiImpostazioneUtente("E-Mail"), salvato);
    QCOMPARE(DialoghiScriptati::mostrate().size(), accettata ? 0 : 1);
    // Neither a confirmation nor a refused address removes the downloaded file named to the
    // review; the loads still need it.
    QVERIFY(esiste("oper.tx1"));
}

// 150 typed entries at most; a caller's longer list is sent whole.
void TestInstallaBaseDati::limiteDelleVoci()
{
    frmInstOper f;
    f.show();
    // The loop adds the entries from 1 to 149 directly, so the one typed next is the 150th and the
    // last to be accepted.
    for (int i = 1; i < frmInstOper::MassimoVoci; ++i)
        f.AggiungiVoce(VoceOperatore("D", QString::number(i)));
    inserisci(f, "D", "150");
    QCOMPARE(f.Voci().size(), 150);

    DialoghiScriptati::accoda(vbOK);
    inserisci(f, "D", "151");
    const Finestra limite = DialoghiScriptati::ultima();
    QCOMPARE(limite.testo, QStringLiteral("E' stato raggiunto il limite massimo di aziende scaricabili da Internet"));
    QCOMPARE(limite.titolo, QStringLiteral("Attenzione"));
    QCOMPARE(limite.stile, vbInformation);
    // The refused operator stays in the boxes, where an accepted one or a duplicate would have
    // been cleared.
    QCOMPARE(casella(f, "TxtGrup")->text(), QStringLiteral("D"));
    QCOMPARE(casella(f, "TxtOper")->text(), QStringLiteral("151"));
    QCOMPARE(f.Voci().size(), 150);

    // AggiungiVoce does not apply the limit, which belongs to typing alone. The request then
    // carries 151 entries of two fields each, 302 in all.
    f.AggiungiVoce(VoceOperatore("D", "151"));
    servizi_->accoda("AGGIORNADB", RispostaServizio::Testo("ERRORE: prova"));
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdConferma")->click();
    QCOMPARE(servizi_->ultimaRichiesta().campi.size(), 2 * 151);
}

void TestInstallaBaseDati::confermaSenzaRichiesta_data()
{
    QTest::addColumn<QStringList>("voci");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<int>("stile");
    const QString gruppo = "Gruppo operatore non valido\nGli operatori che possono utilizzare questo applicativo "
                           "appartengono al gruppo D.";
    // One foreign group is enough to stop the request, whether it comes first or last. Here a voce
    // is a group letter, a space and the number.
    QTest::newRow("gruppo A in testa") << QStringList{"A 1", "D 2", "D 3"} << gruppo << "Gruppo non abilitato"
                                       << vbInformation;
    QTest::newRow("gruppo F in coda") << QStringList{"D 1", "F 2"} << gruppo << "Gruppo non abilitato"
                                      << vbInformation;
    QTest::newRow("elenco vuoto") << QStringList{} << "E' necessario imputare almeno un Operatore."
                                  << TitoloProgramma() << vbCritical;
}

void TestInstallaBaseDati::confermaSenzaRichiesta()
{
    QFETCH(QStringList, voci);
    QFETCH(QString, testo);
    QFETCH(QString, titolo);
    QFETCH(int, stile);
    frmInstOper f;
    f.show();
    // For "A 1", left(1) gives the group "A" and mid(2) skips the space and gives the number "1".
    for (const QString& voce : voci)
        f.AggiungiVoce(VoceOperatore(voce.left(1), voce.mid(2)));
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdConferma")->click();

    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QCOMPARE(DialoghiScriptati::ultima().testo, testo);
    QCOMPARE(DialoghiScriptati::ultima().titolo, titolo);
    QCOMPARE(DialoghiScriptati::ultima().stile, stile);
    QVERIFY(servizi_->richieste().isEmpty());
    QVERIFY(f.isVisible());
}

void TestInstallaBaseDati::rispostaRifiutata_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<RispostaServizio>("risposta"); // empty body: the service's own answer
    QTest::addColumn<QString>("messaggio");         // empty: the server's error page
    // The word ERRORE counts anywhere in a text answer, not just at its start. An HTTP status of
    // 500 counts even without the word. For a page in HTML, recognised in either letter case, the
    // same two conditions lead to the error page instead of the message.
    QTest::newRow("ERRORE nel testo") << "1203" << RispostaServizio::Testo("Esito: ERRORE operatore sospeso")
                                      << operazioneNonRiuscita("Esito: ERRORE operatore sospeso");
    QTest::newRow("operatore non in anagrafica")
        << "99999" << RispostaServizio{}
        << operazioneNonRiuscita("ERRORE: operatore D 99999 non presente nell'anagrafica regionale");
    QTest::newRow("http 500 senza ERRORE") << "1203" << RispostaServizio::Testo("Servizio sospeso", 500)
                                           << operazioneNonRiuscita("Servizio sospeso");
    QTest::newRow("pagina html") << "1203"
                                 << RispostaServizio::Html("<html><body><h1>ERRORE interno</h1></body></html>")
                                 << QString();
    QTest::newRow("pagina html maiuscola") << "1203" << RispostaServizio::Html("<HTML><BODY>ERRORE</BODY></HTML>")
                                           << QString();
    QTest::newRow("pagina html con http 500") << "1203" << RispostaServizio::Html("<html>non disponibile</html>", 500)
                                              << QString();
}

// The list stays, the buttons come back, no file is written but the error page.
void TestInstallaBaseDati::rispostaRifiutata()
{
    QFETCH(QString, numero);
    QFETCH(RispostaServizio, risposta);
    QFETCH(QString, messaggio);
    // With an empty body nothing is queued, and the service answers from its own registry, which
    // does not contain operator 99999.
    if (!risposta.corpo.isEmpty())
        servizi_->accoda("AGGIORNADB", risposta);
    // Set to a recognisable value because a refused request must leave it as it was; it is
    // compared again at the end.
    Stato::SceltaAggiornamento = "aggiornamento";
    frmInstOper f;
    f.show();
    f.AggiungiVoce(VoceOperatore("D", numero));
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdConferma")->click();

    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    if (messaggio.isEmpty()) {
        // For an HTML answer two windows are recorded: the message that names the server and the
        // service, then the VisLog viewer. The page is saved as received, with one line ending
        // added.
        QCOMPARE(mostrate.size(), 2);
        QCOMPARE(mostrate[0].titolo, QStringLiteral("ERRORE"));
        QVERIFY(mostrate[0].testo.startsWith("Si è verificato un errore sul server " + indirizzo()
                                             + " (servizio: " + NomeServizio + ")"));
        QCOMPARE(mostrate[1].tipo, QStringLiteral("VisLog"));
        QFile pagina(PercorsoErrServer());
        QVERIFY(pagina.open(QIODevice::ReadOnly));
        QCOMPARE(pagina.readAll(), risposta.corpo + "\r\n");
    } else {
        QCOMPARE(mostrate.size(), 1);
        QCOMPARE(mostrate[0].testo, messaggio);
        QCOMPARE(mostrate[0].titolo, QStringLiteral("Errore restituito dal Server"));
        QCOMPARE(mostrate[0].stile, vbCritical);
    }
    QVERIFY(f.isVisible());
    QCOMPARE(f.Voci().size(), 1);
    QVERIFY(pulsante(f, "cmdConferma")->isEnabled());
    QVERIFY(pulsante(f, "cmdAnnulla")->isEnabled());
    QVERIFY(!esiste("oper.tx1"));
    QVERIFY(!esiste("$tmpDenOp.tx1"));
    QCOMPARE(Stato::SceltaAggiornamento, QStringLiteral("aggiornamento"));
    // The credential is part of the connection data, so no window may show the password, not even
    // the one that quotes the server's address.
    for (const Finestra& m : mostrate)
        QVERIFY(!m.testo.contains("segreto"));
}

void TestInstallaBaseDati::erroreDiTrasmissione_data()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("inizio");
    QTest::newRow("connessione rifiutata") << false << "Si è verificato un errore in trasmissione, 12029 : ";
    QTest::newRow("certificato") << true << "Si è verificato un errore in trasmissione, 12045 : ";
}

// The transfer error's message, then the same text as the server's answer.
void TestInstallaBaseDati::erroreDiTrasmissione()
{
    QFETCH(bool, https);
    QFETCH(QString, inizio);
    // The section has to be selected before the key is written, because Scrivi receives only the
    // key and the value.
    FileINI().setSezione("CONNESSIONE");
    if (https) {
        // The second server uses HTTPS, and the address in the INI file is changed to point to it.
        // The transfer then fails because of its certificate.
        QVERIFY2(servizi_->avviaHttps(), qPrintable(servizi_->errore()));
        FileINI().Scrivi("AGGIORNADB", servizi_->indirizzoHttps() + Percorso);
    } else {
        // Destroying the service closes its port, while the INI file keeps the old address, so the
        // connection is refused.
        servizi_.reset();
    }
    frmInstOper f;
    f.show();
    f.AggiungiVoce(VoceOperatore("D", "1203"));
    // Two replies are needed because the failure produces two messages in a row.
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);
    pulsante(f, "cmdConferma")->click();

    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    QVERIFY2(mostrate[0].testo.startsWith(inizio), qPrintable(mostrate[0].testo));
    QCOMPARE(mostrate[0].titolo, QStringLiteral("Errore di trasmissione"));
    QCOMPARE(mostrate[0].stile, vbCritical);
    // The comparison with https makes one check serve both rows: the hint about installing the
    // certificate must be there for the certificate error and absent for the refused connection.
    QCOMPARE(mostrate[0].testo.contains("\n\nE' necessario installare il certificato di autorizzazione per "
                                        "l'accesso al server sicuro 127.0.0.1.\nPer procedere"),
             https);
    QCOMPARE(mostrate[1].testo, operazioneNonRiuscita(mostrate[0].testo));
    QVERIFY(!mostrate[0].testo.contains("segreto"));
    QVERIFY(pulsante(f, "cmdConferma")->isEnabled());
    QVERIFY(!esiste("oper.tx1"));
}

void TestInstallaBaseDati::rispostaAccoltaQualunqueSia_data()
{
    QTest::addColumn<RispostaServizio>("risposta");
    QTest::addColumn<QString>("riga");
    // The search for ERRORE respects letter case: "errore" in the name of an operator does not
    // turn the bundle into a refusal.
    QTest::newRow("errore in minuscolo") << RispostaServizio::Testo("oper.tx1\r\n#D#,#7#,#errore#,#01#,#CF7#\r\nEOF")
                                         << "D7        CF7   errore";
    // The lines of HTML around the member are skipped. A page is refused for the word or the
    // status, not for being HTML.
    QTest::newRow("pagina html senza la parola")
        << RispostaServizio::Html("<html><body>\r\noper.tx1\r\n#D#,#8#,#PAGINA#,#01#,#CF8#\r\nEOF\r\n</body></html>")
        << "D8        CF8   PAGINA";
    QTest::newRow("con i file di un altro scarico")
        << RispostaServizio::Testo("Operatori.txt\r\n#D#,#5#,#ALTRO#\r\nEOF\r\nComponenti.txt\r\n#D#,#5#,#1#\r\nEOF\r\n"
                                   "oper.tx1\r\n#D#,#9#,#NOVE#,#01#,#CF9#\r\nEOF")
        << "D9        CF9   NOVE";
}

// A completed answer without "ERRORE" is a bundle whatever it holds; the files of another
// download are not taken from it.
void TestInstallaBaseDati::rispostaAccoltaQualunqueSia()
{
    QFETCH(RispostaServizio, risposta);
    QFETCH(QString, riga);
    servizi_->accoda("AGGIORNADB", risposta);
    QStringList verifica;
    Copione copione;
    copione.quando("frmInstOper", [](QDialog& f) {
        // The request is for 7 in all the rows, while the answers hold operators 7, 8 and 9: the
        // content of an accepted answer is not compared with what was asked.
        inserisci(f, "D", "7");
        premi(f, "cmdConferma");
    });
    copione.quando("frmConferma", [&](QDialog& f) {
        verifica = righeLista(f, "Lista");
        confermaEmail(f);
    });
    // The choice window is run directly, without InstallaBaseDati, so no load follows and the
    // downloaded file is still in the folder for the checks below.
    frmInstOper f;
    QCOMPARE(f.exec(), int(QDialog::Accepted));
    QVERIFY(copione.finito());
    QCOMPARE(verifica, QStringList{riga});
    QVERIFY(esiste("oper.tx1"));
    QVERIFY(!esiste("Operatori.txt"));
    QVERIFY(!esiste("Componenti.txt"));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// ANNULLA of the review removes what the download wrote, nothing else, and the choice
// can be confirmed again.
void TestInstallaBaseDati::annullaVerificaCancellaSoloIlDownload()
{
    // These three files were there before the download and have names close to its own, or ones it
    // may use. Cancelling must tell them apart from oper.tx1 and compo.tx1, which it wrote.
    scriviFile("altro.tx1", {"#X#"});
    scriviFile("sediocc.tx1", {"#S#"});
    scriviFile("installa.tab", {});
    bool scaricati = false;
    bool cancellati = false;
    bool altriRimasti = false;
    QStringList voci;
    Copione copione;
    copione
        .quando("frmInstOper", scaricaUnOperatore)
        .quando("frmConferma",
                [&](QDialog& f) {
                    scaricati = esiste("oper.tx1") && esiste("compo.tx1");
                    premi(f, "cmdAnnulla");
                })
        .quando("frmInstOper",
                [&](QDialog& f) {
                    // The folder must be examined here, when the choice window is active again:
                    // the second confirmation downloads the same files once more.
                    cancellati = !esiste("oper.tx1") && !esiste("compo.tx1");
                    altriRimasti = esiste("altro.tx1") && esiste("sediocc.tx1") && esiste("installa.tab");
                    voci = righeLista(f, "LstElenco");
                    premi(f, "cmdConferma");
                })
        .quando("frmConferma", confermaEmail);
    frmInstOper f;
    QCOMPARE(f.exec(), int(QDialog::Accepted));
    QVERIFY(copione.finito());
    QVERIFY(scaricati);
    QVERIFY(cancellati);
    QVERIFY(altriRimasti);
    QCOMPARE(voci, QStringList{"D      -  1203"});
    QCOMPARE(richiesteServite(), 2);
    // The first three records of the registry file are those of operator 1203, the only one
    // requested.
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("compo.tx1")), registro("compo.tx1").mid(0, 3));
    QVERIFY(esiste("altro.tx1"));
}

// On a Multiutenza installation, whose folder the group may write, links planted at the
// names the download writes are replaced as names: the files they point to, outside the
// program folder, keep their bytes.
void TestInstallaBaseDati::scaricoSuCollegamentiPiantati()
{
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    QVERIFY(rendiCondivisa(ambiente_->cartella(), true));
    QTemporaryDir fuori;
    QStringList bersagli;
    for (const char* nome : {"compo.tx1", "$tmpDenOp.tx1"}) {
        bersagli << fuori.filePath(nome);
        // The targets hold a known text, and each link in the program folder bears the name of a
        // file the download writes. Writing through a link would change this text.
        QVERIFY(ScriviRigheFile(bersagli.last(), {"#ALTRUI#"}));
        QVERIFY(QFile::link(bersagli.last(), ambiente_->percorso(nome)));
    }
    Copione copione;
    copione.quando("frmInstOper", scaricaUnOperatore);
    copione.quando("frmConferma", confermaEmail);
    frmInstOper f;
    QCOMPARE(f.exec(), int(QDialog::Accepted));

    for (const QString& bersaglio : bersagli)
        QCOMPARE(LeggiRigheFile(bersaglio), QStringList{"#ALTRUI#"});
    QVERIFY(!QFileInfo(ambiente_->percorso("compo.tx1")).isSymLink());
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("compo.tx1")), recordDi("compo.tx1", {"1203"}));
    // exists() follows links, and the target outside still exists. A false result therefore means
    // that the name itself is gone from the program folder.
    QVERIFY(!QFileInfo(ambiente_->percorso("$tmpDenOp.tx1")).exists());
}

void TestInstallaBaseDati::rigaDiVerifica_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("riga");
    // The limit on the name is 42 characters: 40 letters plus "42" are shown whole, while one more
    // character is cut and replaced by three dots.
    const QString nome42 = QString(40, 'N') + "42";
    QTest::newRow("nome di 42 caratteri") << "#D#,#12#,#" + nome42 + "#,#01#,#CF#" << "D12       CF   " + nome42;
    QTest::newRow("nome di 43 caratteri") << "#D#,#12#,#" + nome42 + "3#,#01#,#CF#"
                                          << "D12       CF   " + nome42 + "...";
    // The number is padded to six characters and followed by three spaces. "12" therefore puts the
    // tax code after ten characters, while the seven digits here are not cut and move it one place
    // to the right.
    QTest::newRow("numero oltre sei cifre") << "#D#,#1234567#,#N#,#01#,#CF#" << "D1234567   CF   N";
    // The name lacks its closing # and the remaining fields are absent: both name and tax code
    // come out empty, but the line keeps its spacing.
    QTest::newRow("record incompleto") << "#D#,#12#,#N" << "D12          ";
}

void TestInstallaBaseDati::rigaDiVerifica()
{
    QFETCH(QString, record);
    QFETCH(QString, riga);
    scriviFile("oper.tx1", {record});
    // The lines come from oper.tx1 in the program folder, not from the list given to the
    // constructor, which is empty here. They are in place as soon as the window is built, without
    // showing it.
    frmConferma f({});
    QCOMPARE(righeLista(f, "Lista"), QStringList{riga});
    QCOMPARE(f.findChild<QLabel*>("lblIntestazione")->text(),
             QStringLiteral(" Operatore    Codice Fiscale      Denominazione"));
    QVERIFY(QFontInfo(f.findChild<QLabel*>("lblIntestazione")->font()).fixedPitch());
}

void TestInstallaBaseDati::aiuto_data()
{
    QTest::addColumn<bool>("installazione");
    QTest::addColumn<int>("contesto");
    // The help topic depends on whether an installation is in progress: 15000 if so, 18000
    // otherwise, the same for both windows.
    QTest::newRow("installazione") << true << 15000;
    QTest::newRow("aggiornamento") << false << 18000;
}

void TestInstallaBaseDati::aiuto()
{
    QFETCH(bool, installazione);
    QFETCH(int, contesto);
    Stato::FileAiuto = ambiente_->percorso("QZ41VMK.html");
    scriviFile("QZ41VMK.html", {"<html></html>"});
    Stato::InstallazioneInCorso = installazione;
    frmInstOper scelta;
    QTest::keyClick(&scelta, Qt::Key_F1);
    frmConferma verifica({});
    QTest::keyClick(&verifica, Qt::Key_F1);

    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    for (const Finestra& guida : mostrate) {
        QCOMPARE(guida.tipo, QStringLiteral("MostraGuida"));
        // For a recorded help window, the stile field carries the number of the topic instead of
        // the style of a message box.
        QCOMPARE(guida.stile, contesto);
    }
}

void TestInstallaBaseDati::fileMancanti_data()
{
    QTest::addColumn<QStringList>("presenti");
    QTest::addColumn<QString>("verbo");
    QTest::newRow("nessuno") << QStringList{} << "spostare";
    QTest::newRow("solo oper") << QStringList{"oper.tx1"} << "spostare";
    QTest::newRow("solo compo") << QStringList{"compo.tx1"} << "spostare";
    // sediocc.tx1 and sediutil.tx1 are optional, but only together: with oper.tx1 and compo.tx1
    // present, either one alone stops the installation.
    QTest::newRow("sediocc senza sediutil") << QStringList{"oper.tx1", "compo.tx1", "sediocc.tx1"} << "spostate";
    QTest::newRow("sediutil senza sediocc") << QStringList{"oper.tx1", "compo.tx1", "sediutil.tx1"} << "spostate";
}

void TestInstallaBaseDati::fileMancanti()
{
    QFETCH(QStringList, presenti);
    QFETCH(QString, verbo);
    for (const QString& nome : presenti)
        scriviFile(nome, recordDi(nome));
    DialoghiScriptati::accoda(vbOK);
    // The end of the program reaches the test as an exception, so the state it leaves behind can
    // be examined.
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, installaConFileDelPacchetto());

    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const Finestra f = DialoghiScriptati::ultima();
    QCOMPARE(f.testo, messaggioFileMancanti(verbo, ambiente_->cartella()));
    QCOMPARE(f.titolo, TitoloInstallazione);
    QCOMPARE(f.stile, vbCritical);
    QCOMPARE(Stato::SceltaAggiornamento, QStringLiteral("annulla"));
    QVERIFY(!CorsiDB().aperta());
    for (const QString& nome : presenti)
        QVERIFY(esiste(nome));
    // The program closed the database on its way out; it is reopened to verify that no operator
    // was loaded.
    ambiente_->apriDB();
    QVERIFY(contenuto("CorsiOper").isEmpty());
}

void TestInstallaBaseDati::fallimentoNonLasciaNulla_data()
{
    QTest::addColumn<QStringList>("operatori");
    QTest::addColumn<QStringList>("sedi");
    QTest::addColumn<QString>("messaggio"); // its beginning
    QTest::addColumn<QString>("titolo");
    const QStringList operatori = recordDi("oper.tx1");
    const QStringList sedi = recordDi("compo.tx1");
    QTest::newRow("numero di sede vuoto")
        << operatori << sedi + QStringList{"#D#,#1457#,##,#SO#"}
        << "Errore 13 --> Tipo non corrispondente\n\rdurante il caricamento dei dati anagrafici dei COMPONENTI"
        << TitoloInstallazione;
    // Of the five records, mid(4) takes the last, so one seat appears twice. Only the start of the
    // message is compared, since the text after the error number is not fixed by the test.
    QTest::newRow("sede duplicata") << operatori << sedi + sedi.mid(4) << "Errore -2147467259 --> "
                                    << TitoloInstallazione;
    // The invalid record follows two good ones, so there are rows already written that must be
    // undone.
    QTest::newRow("operatore non valido") << operatori + QStringList{"#D#,#x#"} << sedi
                                          << "Errore 13 --> Tipo non corrispondente\n\rdurante il caricamento dei "
                                             "dati anagrafici dell' OPERATORE/I"
                                          << TitoloInstallazione;
    QTest::newRow("file delle sedi vuoto") << operatori << QStringList{}
                                           << "ATTENZIONE: non è presente alcun COMPONENTE da caricare"
                                           << TitoloInstallazione;
    // The first three records belong to operator 1203, so 1457 is left without any seat. This is
    // found by a check of its own, with a different window title from the load errors.
    QTest::newRow("sede legale mancante")
        << operatori << sedi.mid(0, 3)
        << "Manca la sede legale dell'Operatore D - 1457. Impossibile utilizzare il programma."
        << "Installazione/Aggiornamento Base Dati";
}

// Every row written before the failure goes, also in the registry of promoting subjects,
// whose own rows keep their values; the files stay, and the next attempt succeeds.
void TestInstallaBaseDati::fallimentoNonLasciaNulla()
{
    QFETCH(QStringList, operatori);
    QFETCH(QStringList, sedi);
    QFETCH(QString, messaggio);
    QFETCH(QString, titolo);
    // The first row and the seat below belong to operator 1203, which the installation also loads,
    // so a failed attempt may have altered them and must restore them. The second is a subject the
    // installation does not concern.
    ambiente_->esegui("INSERT INTO PromotoriSostenitori_Oper VALUES ('D', 1203, 'NOME DEL REGISTRO', 'XX', 'CF', 9, 2)");
    ambiente_->esegui("INSERT INTO PromotoriSostenitori_Oper VALUES ('A', 512, 'SOGGETTO', '01', 'CFA', 1, NULL)");
    ambiente_->esegui("INSERT INTO PromotoriSostenitori_Compo (GrupOpe, Operatore, Componente, Denominazione, Email, "
                      "Riferimento) VALUES ('D', 1203, 1, 'SEDE DEL REGISTRO', 'sede@esempio.it', 'ROSSI')");
    // The copy is taken after the rows above are inserted, so these count as the state to be
    // restored, together with the empty CorsiOper and CorsiCompo.
    QMap<QString, QList<QVariantList>> prima;
    for (const QString& tabella : TabelleRegistro)
        prima[tabella] = contenuto(tabella);
    scriviFile("oper.tx1", operatori);
    scriviFile("compo.tx1", sedi);

    DialoghiScriptati::accoda(vbOK);
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, installaConFileDelPacchetto());

    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QVERIFY2(DialoghiScriptati::ultima().testo.startsWith(messaggio), qPrintable(DialoghiScriptati::ultima().testo));
    QCOMPARE(DialoghiScriptati::ultima().titolo, titolo);
    riapriDB();
    for (const QString& tabella : TabelleRegistro)
        QCOMPARE(contenuto(tabella), prima[tabella]);
    QVERIFY(esiste("oper.tx1"));
    QVERIFY(esiste("compo.tx1"));

    // The second attempt starts from good files on the same database. Any row or transaction left
    // by the first would make it fail or change the counts.
    scriviFile("oper.tx1", recordDi("oper.tx1"));
    scriviFile("compo.tx1", recordDi("compo.tx1"));
    installaConFileDelPacchetto();
    QCOMPARE(contenuto("CorsiOper").size(), 2);
    QCOMPARE(contenuto("CorsiCompo").size(), 5);
    // After a successful load the name in the registry of promoting subjects is the one from the
    // file, no longer "NOME DEL REGISTRO".
    QCOMPARE(CorsiDB().Scalare("SELECT Denominazione || '/' || Corrispondenza FROM PromotoriSostenitori_Oper "
                               "WHERE Operatore = 1203").toString(),
             QStringLiteral("ISTITUTO DI FORMAZIONE VALDESSANA S.C.R.L./1"));
    // The e-mail address of the existing seat survives the load: the row is updated, not deleted
    // and written again from the file.
    QCOMPARE(CorsiDB().Scalare("SELECT Email FROM PromotoriSostenitori_Compo WHERE Operatore = 1203 AND "
                               "Componente = 1").toString(),
             QStringLiteral("sede@esempio.it"));
    QVERIFY(!esiste("oper.tx1"));
}

// QTEST_MAIN supplies main() with the application object the windows need. The class with Q_OBJECT
// is defined in this source and not in a header, so the moc output has to be included after it.
QTEST_MAIN(TestInstallaBaseDati)
#include "tst_installabasedati.moc"
