// The shared handlers of the forms: closed connection, rows deleted or changed by
// another workstation, Retry/Cancel.
#include "AccessoConcorrente.h"
#include "Ambiente.h"
#include "BaseDati.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "MsgBox.h"
#include "Programma.h"

#include <QtTest>

class TestAccessoConcorrente : public QObject {
    Q_OBJECT
private slots:
    void init() { a_ = std::make_unique<Ambiente>(); a_->apriDB(); }
    void cleanup() { a_.reset(); }

    void eliminazioneGiaAvvenutaAvvisaUnaVoltaEProsegue();
    void connessioneChiusaRicollegaERipete();
    void erroreImprevistoRiprovaOppureFine();
    void salvataggioDiRigaCancellata_data();
    void salvataggioDiRigaCancellata();
    void salvataggioConAltroErrore();

private:
    std::unique_ptr<Ambiente> a_;
};

void TestAccessoConcorrente::eliminazioneGiaAvvenutaAvvisaUnaVoltaEProsegue()
{
    a_->esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Sede legale')");
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    a_->esegui("DELETE FROM TipoCompo");
    DialoghiScriptati::accoda(vbOK);
    bool proseguito = false;
    EseguiConRiprova([&] { rs.Delete(); });
    proseguito = true;
    QVERIFY(proseguito);
    QCOMPARE(DialoghiScriptati::mostrate().size(), 1);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Il record che si è deciso di eliminare è già stato cancellato da un'altra "
                                       "postazione. "));
    QCOMPARE(box.titolo, QStringLiteral("Accesso concorrente"));
    QCOMPARE(box.stile, vbExclamation);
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
    QCOMPARE(tentativi, 2);
    QVERIFY(DE().rs("TipoCompo").aperto());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestAccessoConcorrente::erroreImprevistoRiprovaOppureFine()
{
    int tentativi = 0;
    const auto passo = [&] {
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

    DialoghiScriptati::accoda(vbCancel);
    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma,
                             EseguiConRiprova([] { throw ErroreVB(ErrBaseDati, "guasto"); }));
    QVERIFY(!CorsiDB().aperta());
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
    QCOMPARE(CorsiDB().Scalare("SELECT count(*) FROM TipoCompo").toInt(), risposta == vbYes ? 1 : 0);
    QCOMPARE(fatto, risposta == vbYes ? QStringLiteral("reinserito") : QStringLiteral("ricaricato"));
}

void TestAccessoConcorrente::salvataggioConAltroErrore()
{
    int tentativi = 0;
    int annullati = 0;
    const auto salva = [&] {
        if (++tentativi == 1)
            throw ErroreVB(ErrBaseDati, "bloccato");
    };
    DialoghiScriptati::accoda(vbRetry);
    QCOMPARE(EseguiSalvataggio(salva, [] {}, [] {}, [&] { ++annullati; }, "AggQuery"), EsitoSalvataggio::Salvato);
    QCOMPARE(tentativi, 2);
    QCOMPARE(annullati, 1);
    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.titolo, QStringLiteral("AggQuery - Accesso concorrente"));
    QVERIFY(box.testo.endsWith("\nbloccato\n\nSi è verificato un errore inaspettato durante l'aggiornamento del "
                               "record.\nScegliere riprova per cercare di ripetere l'operazione, altrimenti annullare."));

    DialoghiScriptati::accoda(vbCancel);
    QCOMPARE(EseguiSalvataggio([] { throw ErroreVB(ErrBaseDati, "x"); }, [] {}, [] {}, [] {}),
             EsitoSalvataggio::Annullato);
}

QTEST_MAIN(TestAccessoConcorrente)
#include "tst_accessoconcorrente.moc"
