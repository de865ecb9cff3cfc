// The shared handlers of the forms: closed connection, rows deleted or changed by
// another workstation, Retry/Cancel.
#include "AccessoConcorrente.h"
#include "Ambiente.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestreMostrate.h"
#include "MsgBox.h"
#include "Programma.h"
#include "RigaComando.h"

#include <QtTest>

// Runs EseguiConRiprova and EseguiSalvataggio on steps that are made to fail, then checks how
// often the step ran, which message boxes appeared and how the call ended. Each test starts on a
// fresh Ambiente with its database open, queues the answers with accoda before the call and reads
// the boxes back with mostrate or ultima. The two handlers end differently on Cancel: the first
// throws FineProgramma, the second returns EsitoSalvataggio::Annullato.
class TestAccessoConcorrente : public QObject {
    Q_OBJECT
private slots:
    void init() { a_ = std::make_unique<Ambiente>(); a_->apriDB(); }
    // Runs after a failed test too, so the DEBUG argument set by debugRipeteFinoAUnLimite cannot
    // leak into the tests that follow.
    void cleanup()
    {
        RigaComando::imposta({});
        a_.reset();
    }

    // First of the cases that end the program: the close of the database that the
    // first opening registers runs at the first End of the test process only.
    void erroreImprevistoRiprovaOppureFine();
    void rigaMancante_data();
    void rigaMancante();
    void connessioneChiusaRicollegaERipete();
    void ricollegamentiEsauriti_data();
    void ricollegamentiEsauriti();
    void debugRipeteFinoAUnLimite();
    void salvataggioDiRigaCancellata_data();
    void salvataggioDiRigaCancellata();
    void salvataggioConAltroErrore();

private:
    std::unique_ptr<Ambiente> a_;
};

// A row gone meanwhile (3021): in a delete the notice, once, and the step is done; in
// a load the unexpected-error box, whose Cancel ends the program.
void TestAccessoConcorrente::rigaMancante_data()
{
    // The column names and types must match the QFETCH calls in rigaMancante. The enum travels as
    // an int, which needs no metatype declaration.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("risposta");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<int>("stile");
    QTest::newRow("eliminazione")
        << int(TipoPasso::Eliminazione) << vbOK
        << "Il record che si è deciso di eliminare è già stato cancellato da un'altra postazione. "
        << "Accesso concorrente" << vbExclamation;
    // The description comes from ErroreStandard, so the expected text follows the program's own
    // wording for 3021. The title here is the procedure name passed to EseguiConRiprova, while the
    // deletion notice has a fixed title.
    QTest::newRow("caricamento") << int(TipoPasso::Caricamento) << vbCancel
                                 << "Errore 3021\n" + ErroreStandard(ErrNessunRecordCorrente).Description()
                                        + "\n\nSi è verificato un errore imprevisto,scegliere riprova per ritentare "
                                          "l'operazione."
                                 << "cmdCancIter_Click" << vbRetryCancel + vbExclamation;
}

void TestAccessoConcorrente::rigaMancante()
{
    QFETCH(int, tipo);
    QFETCH(int, risposta);
    QFETCH(QString, testo);
    QFETCH(QString, titolo);
    QFETCH(int, stile);
    a_->esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Sede legale')");
    // The recordset is opened while the row exists and the row is deleted behind it, so it still
    // stands on a record the table no longer has.
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    a_->esegui("DELETE FROM TipoCompo");
    // The delete fails on the stale row itself. In the load, Requery leaves an empty set, and it
    // is reading a field without a current record that raises 3021.
    const auto passo = [&] {
        if (TipoPasso(tipo) == TipoPasso::Eliminazione) {
            rs.Delete();
        } else {
            rs.Requery();
            rs.Value("Descrizione");
        }
    };
    DialoghiScriptati::accoda(risposta);
    bool finito = false;
    try {
        EseguiConRiprova(passo, "cmdCancIter_Click", TipoPasso(tipo));
    } catch (const Programma::FineProgramma&) {
        finito = true;
    }
    // The answer doubles as the expected ending: the load row answers vbCancel and must throw, the
    // deletion row answers vbOK and must return normally.
    QCOMPARE(finito, risposta == vbCancel);
    // Comparing the whole list with a single entry also proves that the box was not shown twice.
    QCOMPARE(descrivi(DialoghiScriptati::mostrate()),
             QStringList{"MsgBox|" + titolo + "|" + testo + "|" + QString::number(stile)});
}

void TestAccessoConcorrente::connessioneChiusaRicollegaERipete()
{
    CorsiDB().Close();
    CorsiDB().Open(a_->percorsoDB(), ModoApertura::CondivisioneEsclusiva);
    int tentativi = 0;
    EseguiConRiprova([&] {
        ++tentativi;
        DE().rs("TipoCompo").Open();
    });
    // Two runs mean that the first failed and the handler repeated the step once. No answer was
    // queued, and the empty list below confirms that the user was not asked.
    QCOMPARE(tentativi, 2);
    QVERIFY(DE().rs("TipoCompo").aperto());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

// A connection that stays closed: a few re-binds, then the handler's own question.
void TestAccessoConcorrente::ricollegamentiEsauriti_data()
{
    QTest::addColumn<bool>("salvataggio");
    QTest::newRow("caricamento") << false;
    QTest::newRow("salvataggio") << true;
}

void TestAccessoConcorrente::ricollegamentiEsauriti()
{
    QFETCH(bool, salvataggio);
    // The connection is never reopened here, so each attempt fails and the handler has to give up
    // on its own.
    CorsiDB().Close();
    int tentativi = 0;
    const auto passo = [&] {
        ++tentativi;
        DE().rs("TipoCompo").Open();
    };
    DialoghiScriptati::accoda(vbCancel);
    if (salvataggio)
        QCOMPARE(EseguiSalvataggio(passo, [] {}, [] {}, [] {}), EsitoSalvataggio::Annullato);
    else
        QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, EseguiConRiprova(passo));
    // The first run plus three repeats, then the single question; Cancel must not cause a fifth
    // run.
    QCOMPARE(tentativi, 4);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    QVERIFY(DialoghiScriptati::ultima().testo.startsWith("Errore 3709\n"));
}

void TestAccessoConcorrente::erroreImprevistoRiprovaOppureFine()
{
    int tentativi = 0;
    const auto passo = [&] {
        // Fails on runs 1 and 2 and succeeds on run 3, which uses up exactly the two Retry answers
        // queued below.
        if (++tentativi < 3)
            throw ErroreVB(ErrBaseDati, "guasto");
    };
    DialoghiScriptati::accoda(vbRetry);
    DialoghiScriptati::accoda(vbRetry);
    EseguiConRiprova(passo, "CaricaDati");
    QCOMPARE(tentativi, 3);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, "Errore " + QString::number(ErrBaseDati) + "\nguasto\n\n"
                            "Si è verificato un errore imprevisto,scegliere riprova per ritentare l'operazione.");
    QCOMPARE(box.titolo, QStringLiteral("CaricaDati"));
    QCOMPARE(box.stile, vbRetryCancel + vbExclamation);

    // The Cancel case has to come last, because it leaves the database closed.
    DialoghiScriptati::accoda(vbCancel);
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma,
                             EseguiConRiprova([] { throw ErroreVB(ErrBaseDati, "guasto"); }));
    QVERIFY(!CorsiDB().aperta());
}

// Under DEBUG a failing step shows its description and is repeated, a few times; then
// the ordinary question lets the user out.
void TestAccessoConcorrente::debugRipeteFinoAUnLimite()
{
    RigaComando::imposta({"DEBUG"});
    int tentativi = 0;
    // One OK for each of the three description boxes; the Cancel after them answers the ordinary
    // question raised by the fourth failure.
    for (int i = 0; i < 3; ++i)
        DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbCancel);
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, EseguiConRiprova([&] {
                                 ++tentativi;
                                 throw ErroreVB(ErrBaseDati, "guasto");
                             }));
    QCOMPARE(tentativi, 4);
    const QStringList mostrate = descrivi(DialoghiScriptati::mostrate());
    // The first three boxes are identical, with the bare description and style 0; only the fourth
    // has Retry and Cancel.
    QCOMPARE(mostrate.mid(0, 3), QStringList(3, "MsgBox|" + TitoloProgramma() + "|guasto|0"));
    QCOMPARE(mostrate.size(), 4);
    QCOMPARE(DialoghiScriptati::ultima().stile, vbRetryCancel + vbExclamation);
}

void TestAccessoConcorrente::salvataggioDiRigaCancellata_data()
{
    QTest::addColumn<int>("risposta");
    QTest::addColumn<int>("esito");
    QTest::newRow("reinserisce") << vbYes << int(EsitoSalvataggio::Reinserito);
    QTest::newRow("ricarica") << vbNo << int(EsitoSalvataggio::Ricaricato);
}

void TestAccessoConcorrente::salvataggioDiRigaCancellata()
{
    QFETCH(int, risposta);
    QFETCH(int, esito);
    a_->esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Sede legale')");
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    a_->esegui("DELETE FROM TipoCompo");
    QString fatto;
    DialoghiScriptati::accoda(risposta);
    // The callbacks are, in order, the save, the reinsertion, the reload and the undo of the
    // pending edit. The answer decides whether the second or the third one runs.
    const auto e = EseguiSalvataggio(
        [&] {
            rs.SetValue("Descrizione", "Nuova");
            rs.Update();
        },
        [&] {
            rs.AddNew();
            rs.SetValue("TipoCompo", "SL");
            rs.SetValue("Descrizione", "Nuova");
            rs.Update();
            // Set after Update, so the mark proves that the reinsertion went through and not
            // merely that it was started.
            fatto = "reinserito";
        },
        [&] {
            rs.Requery();
            fatto = "ricaricato";
        },
        [&] { rs.CancelUpdate(); });
    QCOMPARE(int(e), esito);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                                       "operatore.\nReinserire il record?"));
    QCOMPARE(box.stile, vbYesNo + vbExclamation);
    // The table was emptied above, so Yes must leave the one reinserted row and No must leave
    // none.
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM TipoCompo").toInt(), risposta == vbYes ? 1 : 0);
    QCOMPARE(fatto, risposta == vbYes ? QStringLiteral("reinserito") : QStringLiteral("ricaricato"));
}

void TestAccessoConcorrente::salvataggioConAltroErrore()
{
    int tentativi = 0;
    int annullati = 0;
    // Only the first run fails, so a single Retry is enough to reach Salvato.
    const auto salva = [&] {
        if (++tentativi == 1)
            throw ErroreVB(ErrBaseDati, "bloccato");
    };
    DialoghiScriptati::accoda(vbRetry);
    QCOMPARE(EseguiSalvataggio(salva, [] {}, [] {}, [&] { ++annullati; }, "AggQuery"), EsitoSalvataggio::Salvato);
    QCOMPARE(tentativi, 2);
    // The undo callback ran once for the one failed attempt and not for the successful one.
    QCOMPARE(annullati, 1);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.titolo, QStringLiteral("AggQuery - Accesso concorrente"));
    // Only the end of the text is compared, which leaves the opening part with the error number
    // unchecked.
    QVERIFY(box.testo.endsWith("\nbloccato\n\nSi è verificato un errore inaspettato durante l'aggiornamento del "
                               "record.\nScegliere riprova per cercare di ripetere l'operazione, altrimenti annullare."));

    DialoghiScriptati::accoda(vbCancel);
    QCOMPARE(EseguiSalvataggio([] { throw ErroreVB(ErrBaseDati, "x"); }, [] {}, [] {}, [] {}),
             EsitoSalvataggio::Annullato);
}

QTEST_MAIN(TestAccessoConcorrente)
#include "tst_accessoconcorrente.moc"
