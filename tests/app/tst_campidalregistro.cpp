// A text that no window lets the user edit, copied from the registry, with a line break,
// a control or a "#" stored in it, as the user meets it: the main menu's draft print and
// the send window's final print are made, the check refusing nothing, both show the text
// on one line, and the copy of the transmission file sends it so, a "#" as a blank. A
// line break in a text the user edits still stops the print, named.
#include "Ambiente.h"
#include "Controlli.h"
#include "CopiaTrasmissione.h"
#include "DialoghiScriptati.h"
#include "DomandaDaTrasmettere.h"
#include "FileDiProva.h"
#include "FinestraModale.h"
#include "FinestreMostrate.h"
#include "Invia.h"
#include "LetturaPDF.h"
#include "Main.h"
#include "MenuDiProva.h"
#include "MsgBox.h"
#include "StBozza.h"
#include "StampaInCorso.h"
#include "Stato.h"
#include "Trasmis.h"
#include "frmMailAggInst.h"

#include <QToolButton>
#include <QtTest>

namespace {

const QString Email = QStringLiteral("mario.rossi@example.it");

// Whether a line of the PDF holds the text.
bool inUnaRiga(const QString& pdf, const QString& testo)
{
    for (int pagina = 1; pagina <= pagineDi(pdf); ++pagina)
        for (const QString& riga : righePagina(pdf, pagina))
            if (riga.contains(testo))
                return true;
    return false;
}

// The print dialog's print button, then its exit.
void stampaDalDialogo()
{
    quandoAppare<StBozza>([](StBozza& d) {
        pulsante(d, "cmdSt")->click();
        pulsante(d, "cmdAnnSt")->click();
    });
}

} // namespace

class TestCampiDalRegistro : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void suUnaRiga_data();
    void suUnaRiga();
    void modificabileRifiutato();

private:
    std::unique_ptr<Ambiente> a_;
};

void TestCampiDalRegistro::init()
{
    a_ = std::make_unique<Ambiente>();
    a_->copiaModelliStampa();
    a_->apriDB();
    Ambiente::azzeraImpostazioniUtente();
    InserisciDomandaCompletaDaTrasmettere();
}

void TestCampiDalRegistro::cleanup()
{
    ScaricaMain();
    DialoghiScriptati::pulisci();
    a_.reset();
}

void TestCampiDalRegistro::suUnaRiga_data()
{
    QTest::addColumn<QString>("colonna");
    QTest::addColumn<QString>("memorizzato"); // SQL expression
    QTest::addColumn<QString>("stampato");    // in one line of the PDFs
    QTest::addColumn<QByteArray>("campo");    // as the file holds it
    QTest::newRow("nome dell'operatore, CR LF") << "DenominazioneOp" << "'ENTE' || char(13, 10) || 'NUOVO'"
                                                << "ENTE NUOVO" << QByteArray("#ENTE NUOVO#");
    QTest::newRow("tipo operatore, a capo") << "TipoOper" << "'0' || char(10) || '3'" << "Tipo operatore: 0 3"
                                            << QByteArray("#D0 3#");
    QTest::newRow("codice fiscale, tabulazione") << "CodFisc" << "'0123' || char(9) || '4567'"
                                                 << "Codice fiscale: 0123 4567" << QByteArray("#0123 4567#");
    QTest::newRow("numero della sede legale, tabulazione verticale")
        << "Componente" << "'1' || char(11) || '1'" << "Sede legale: 1 1" << QByteArray("#1 1#");
    QTest::newRow("codice del comune, ritorno carrello") << "CodComune" << "'001' || char(13) || '272'"
                                                         << "Codice del comune: 001 272" << QByteArray("#001 272#");
    QTest::newRow("indirizzo, a capo") << "Indirizzo" << "'VIA' || char(10) || 'DEL PO 3'"
                                       << "Indirizzo: VIA DEL PO 3" << QByteArray("#VIA DEL PO 3#");
    QTest::newRow("indirizzo, # e a capo") << "Indirizzo" << "'VIA #3' || char(10) || 'A'" << "Indirizzo: VIA #3 A"
                                           << QByteArray("#VIA  3 A#");
    QTest::newRow("stato estero, a capo") << "StatoEstero" << "'SAN' || char(10) || 'MARINO'"
                                          << "Stato estero: SAN MARINO" << QByteArray("#SAN MARINO#");
    QTest::newRow("città estera, CR LF") << "CittaEstero" << "'CITTA' || char(13, 10) || 'NUOVA'"
                                         << "Città estera: CITTA NUOVA" << QByteArray("#CITTA NUOVA#");
}

// The draft from the main menu, then "Invio" from the menu: the send window's final
// print and the copy of its file.
void TestCampiDalRegistro::suUnaRiga()
{
    QFETCH(QString, colonna);
    QFETCH(QString, memorizzato);
    QFETCH(QString, stampato);
    QFETCH(QByteArray, campo);
    a_->esegui("UPDATE Domande SET " + colonna + " = " + memorizzato);
    Main& menu = apriMenu();
    DialoghiScriptati::accoda(vbOK); // "E' stato creato il file ..." of the draft
    DialoghiScriptati::accoda(vbOK); // and of the final print
    DialoghiScriptati::accoda(vbNo); // no check of the version before the copy
    DialoghiScriptati::accoda(vbOK); // "Copia dei dati effettuata."

    stampaDalDialogo();
    controllo<QAbstractButton>(menu, "cmdStBozza")->click();
    QVERIFY(inUnaRiga(FileDomandaPDF(), stampato));
    QVERIFY(QFile::remove(FileDomandaPDF()));

    bool definitiva = false;
    quandoAppare<Invia>([&](Invia& avviso) {
        quandoAppare<Trasmis>([&](Trasmis& invio) {
            stampaDalDialogo();
            pulsante(invio, "cmdStampa")->click();
            definitiva = inUnaRiga(FileDomandaPDF(), stampato);
            quandoAppare<frmMailAggInst>([](frmMailAggInst& f) {
                casella(f, "txtEMail")->setText(Email);
                controllo<QToolButton>(f, "imgConferma")->click();
            });
            pulsante(invio, "cmdSalva")->click();
            pulsante(invio, "cmdEsci")->click();
        });
        pulsante(avviso, "cmdConf")->click();
    });
    controllo<QAbstractButton>(menu, "cmdInvia1")->click();

    QVERIFY(definitiva);
    QVERIFY(Stato::DomandaStampataCorrente);
    const QByteArray copia = leggiFile(PercorsoCopiaTrasmissione());
    QVERIFY2(copia.contains(campo), copia.constData());
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    for (const DialoghiScriptati::Finestra& f : DialoghiScriptati::mostrate())
        QVERIFY2(f.titolo != "Stampa non disponibile", qPrintable(f.testo));
}

// A line break the user can mend, in the sheet of the legal seat: the draft print is
// refused, with its field named, and no print dialog opens.
void TestCampiDalRegistro::modificabileRifiutato()
{
    a_->esegui("UPDATE Domande SET Fax = '011' || char(10) || '2'");
    Main& menu = apriMenu();
    DialoghiScriptati::accoda(vbOK);
    controllo<QAbstractButton>(menu, "cmdStBozza")->click();
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             descrivi({{"MsgBox",
                        "Nella Scheda Sede Legale il campo FAX contiene un a capo, che non può essere trasmesso. "
                        "Correggere la situazione, e ritentare la stampa.",
                        "Stampa non disponibile", vbCritical}}));
    QVERIFY(!QFileInfo::exists(FileDomandaPDF()));
}

QTEST_MAIN(TestCampiDalRegistro)
#include "tst_campidalregistro.moc"
