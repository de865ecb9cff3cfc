// The run of the operators' registry update: the refusal on a CLIENT, the decoding
// tables reloaded before anything else, the missing registry files, a failed stage that
// leaves every registry table and application as they were, and a successful run with
// its database copy, log and archives.
#include "AggiornaBaseDati.h"
#include "Ambiente.h"
#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "Main.h"
#include "MsgBox.h"
#include "NumeroErrore.h"
#include "Stato.h"
#include "TestoWin1252.h"

#include <QtTest>

using DialoghiScriptati::Finestra;

namespace {

using Righe = QList<QVariantList>;

const QString Titolo = QStringLiteral("Aggiornamento Base Dati");
const QStringList FileAnagrafici = {"oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1"};
const QStringList Tabelle = {"CorsiOper", "CorsiCompo", "PromotoriSostenitori_Oper", "PromotoriSostenitori_Compo",
                             "Domande"};

const QString OperatoreNuovo = "#D#,#1203#,#ISTITUTO NUOVO#,#01#,#80412350936#,#BRENTANI MARCO#,#CASTELMORENA#,"
                               "#CQ#,#14031962#,#CQ#,#0112233#,#1998#,#101#";
const QString SedeNuova = "#D#,#1203#,#1#,#SL#,#SEDE NUOVA#,#903001#,#38510#,#VIA NUOVA 1#,#0462#,#0462/510234#,"
                          "#0462#,#0462/510235#,#0#,##,##,#101#";

Righe contenuto(const QString& tabella)
{
    return CorsiDB().Seleziona("SELECT * FROM " + tabella).righe;
}

QString archivio(const QString& cartella, const QString& file)
{
    return cartella + "/" + QString(file).replace(".tx1", ".car");
}

} // namespace

class TestAggiornaBaseDati : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clientRifiutato();
    void senzaOperatoriSoloTabelleDiDecodifica();
    void fileMancanti_data();
    void fileMancanti();
    void stadioFallitoLasciaTuttoComEra();
    void aggiornamentoRiuscito_data();
    void aggiornamentoRiuscito();
    void logVuotoEliminato();
    void archivioRifiutatoFermaIFileSeguenti_data();
    void archivioRifiutatoFermaIFileSeguenti();

private:
    void apri(const QString& ini = QString());
    void scrivi(const QString& nome, const QStringList& righe);
    bool esiste(const QString& nome) const { return QFileInfo::exists(ambiente_->percorso(nome)); }
    void scriviFileRegistro();

    std::unique_ptr<Ambiente> ambiente_;
};

void TestAggiornaBaseDati::init()
{
    apri();
}

void TestAggiornaBaseDati::cleanup()
{
    ScaricaMain();
    ambiente_.reset();
}

// A Multiutenza installation, whose normal mode is not the exclusive one; a SERVER
// unless the INI says otherwise. The registry holds operator D 1203 with its legal seat
// and one application.
void TestAggiornaBaseDati::apri(const QString& ini)
{
    ScaricaMain();
    ambiente_ = std::make_unique<Ambiente>(ini);
    Stato::TipoInstallazione = QStringLiteral("Multiutenza");
    ambiente_->apriDB();
    ambiente_->esegui("INSERT INTO CorsiOper (GrupOpe, Operatore, Denominazione, AttEcono, Corrispondenza) VALUES "
                      "('D', 1203, 'VECCHIO', 55, 1)");
    ambiente_->esegui("INSERT INTO CorsiCompo (GrupOpe, Operatore, Componente, TipoCompo, Denominazione) VALUES "
                      "('D', 1203, 1, 'SL', 'SEDE VECCHIA')");
    ambiente_->esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, Componente, DenominazioneOp) "
                      "VALUES (5, 'D', 1203, 1, 1, 'VECCHIO')");
    FormMain();
}

void TestAggiornaBaseDati::scrivi(const QString& nome, const QStringList& righe)
{
    QVERIFY(ScriviRigheFile(ambiente_->percorso(nome), righe));
}

void TestAggiornaBaseDati::scriviFileRegistro()
{
    scrivi("oper.tx1", {OperatoreNuovo});
    scrivi("compo.tx1", {SedeNuova});
    scrivi("sediocc.tx1", {"#S#"});
    scrivi("sediutil.tx1", {"#U#"});
}

void TestAggiornaBaseDati::clientRifiutato()
{
    apri(QString(Ambiente::iniPredefinito()).replace("Versione=SERVER", "Versione=CLIENT"));
    scriviFileRegistro();
    scrivi("aggiorna.tab", {});
    DialoghiScriptati::accoda(vbOK);

    QVERIFY(!AggiornaBaseDati());

    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox",
                               "La funzione di Aggiornamento Base Dati è disponibile solo dalle installazioni di tipo "
                               "SERVER.",
                               "Funzione non disponibile", vbCritical}}));
    QCOMPARE(CorsiDB().modo(), ModoApertura::LetturaScrittura);
    for (const QString& nome : FileAnagrafici + QStringList{"aggiorna.tab"})
        QVERIFY2(esiste(nome), qPrintable(nome));
    QCOMPARE(contenuto("CorsiOper").first().at(2), QVariant("VECCHIO"));
}

// The flag's decoding tables are loaded and archived by their own load; no registry file
// is looked at or moved.
void TestAggiornaBaseDati::senzaOperatoriSoloTabelleDiDecodifica()
{
    scrivi("aggiorna.tab", {});
    scrivi("Asse.txt", {"AGGIORNAMENTO", "#9#,#ASSE NUOVO#"});
    scrivi("compo.tx1", {SedeNuova});

    QVERIFY(!AggiornaBaseDati());

    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QCOMPARE(CorsiDB().Scalare("SELECT DesAsse FROM Asse WHERE CodAsse = '9'"), QVariant("ASSE NUOVO"));
    QVERIFY(!esiste("aggiorna.tab"));
    QVERIFY(esiste("compo.tx1"));
    QVERIFY(!esiste("BAD"));
    QVERIFY(!esiste("QZ41VMK.db_BAK"));
}

void TestAggiornaBaseDati::fileMancanti_data()
{
    QTest::addColumn<QStringList>("presenti");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("senza compo.tx1") << QStringList{"oper.tx1", "sediocc.tx1", "sediutil.tx1"} << Titolo;
    QTest::newRow("sediocc.tx1 da solo") << QStringList{"oper.tx1", "compo.tx1", "sediocc.tx1"}
                                         << "Installazione Base Dati";
    QTest::newRow("sediutil.tx1 da solo") << QStringList{"oper.tx1", "compo.tx1", "sediutil.tx1"}
                                          << "Installazione Base Dati";
}

// No copy, no row written, and every file there goes to BAD.
void TestAggiornaBaseDati::fileMancanti()
{
    QFETCH(QStringList, presenti);
    QFETCH(QString, titolo);
    for (const QString& nome : presenti)
        scrivi(nome, {"#" + nome + "#"});
    DialoghiScriptati::accoda(vbOK);

    QVERIFY(!AggiornaBaseDati());

    QCOMPARE(DialoghiScriptati::mostrate(),
             (QList<Finestra>{{"MsgBox",
                               "ATTENZIONE: la base dati è incompleta. Mancano uno o più files di testo necessari.",
                               titolo, vbCritical}}));
    QVERIFY(!esiste("QZ41VMK.db_BAK"));
    QCOMPARE(contenuto("CorsiOper").first().at(2), QVariant("VECCHIO"));
    for (const QString& nome : FileAnagrafici) {
        QVERIFY2(!esiste(nome), qPrintable(nome));
        QCOMPARE(esiste(archivio("BAD", nome)), presenti.contains(nome));
    }
    QCOMPARE(LeggiRigheFile(ambiente_->percorso(archivio("BAD", presenti.first()))),
             QStringList{"#" + presenti.first() + "#"});
}

// The operators and the printed application's log line are written before the seats
// fail; all of it goes, the copy is put back and the files go to BAD.
void TestAggiornaBaseDati::stadioFallitoLasciaTuttoComEra()
{
    ambiente_->esegui("UPDATE Domande SET DomandaStampata = 1");
    scriviFileRegistro();
    scrivi("compo.tx1", {SedeNuova, "#D#,#1203#,#x#"});
    QMap<QString, Righe> prima;
    for (const QString& tabella : Tabelle)
        prima[tabella] = contenuto(tabella);
    DialoghiScriptati::accoda(vbOK);
    DialoghiScriptati::accoda(vbOK);

    QVERIFY(!AggiornaBaseDati());

    const QList<Finestra> mostrate = DialoghiScriptati::mostrate();
    QCOMPARE(mostrate.size(), 2);
    QCOMPARE(mostrate[0].titolo, QStringLiteral("Aggiornamento Base Dati - AggCorsiCompo"));
    QCOMPARE(mostrate[1], (Finestra{"MsgBox", "Ripristino della base dati riuscito", Titolo, vbInformation}));
    QVERIFY(CorsiDB().aperta());
    for (const QString& tabella : Tabelle)
        QCOMPARE(contenuto(tabella), prima[tabella]);
    QVERIFY(!esiste("AggiornaDB.LOG"));
    QVERIFY(!esiste("QZ41VMK.db_BAK"));
    for (const QString& nome : FileAnagrafici) {
        QVERIFY2(!esiste(nome), qPrintable(nome));
        QVERIFY2(esiste(archivio("BAD", nome)), qPrintable(nome));
    }
    QVERIFY(!esiste("Car"));
}

void TestAggiornaBaseDati::aggiornamentoRiuscito_data()
{
    QTest::addColumn<int>("risposta");
    QTest::newRow("log mostrato") << vbYes;
    QTest::newRow("log non mostrato") << vbNo;
}

// The database stays exclusive through the run; an earlier copy and an earlier archive
// are replaced, and the copy goes at the end.
void TestAggiornaBaseDati::aggiornamentoRiuscito()
{
    QFETCH(int, risposta);
    ambiente_->esegui("INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, Componente, DomandaStampata) "
                      "VALUES (9, 'D', 1203, 2, 1, 1)");
    scriviFileRegistro();
    scriviFile(ambiente_->percorso("QZ41VMK.db_BAK"), "copia vecchia");
    scriviFile(ambiente_->percorso("Car/oper.car"), "archivio vecchio");
    scriviFile(ambiente_->percorso("AggiornaDB.LOG"), "log vecchio\r\n");
    DialoghiScriptati::accoda(risposta);

    QVERIFY(AggiornaBaseDati());

    const QString log = ambiente_->percorso("AggiornaDB.LOG");
    QList<Finestra> attese = {{"MsgBox",
                               "E' stato creato un file di log con nome: " + log
                                   + ", contenente alcune note all'aggiornamento. E' possibile leggerlo usando il "
                                     "Blocco Note di Windows.\n\nVisualizzare subito il file di log?",
                               Titolo, vbYesNo}};
    if (risposta == vbYes)
        attese << Finestra{"VisLog", log, "AggiornaDB.LOG", 0};
    QCOMPARE(DialoghiScriptati::mostrate(), attese);
    QCOMPARE(LeggiRigheFile(log),
             (QStringList{"- Proposta N. 9 dell'Operatore D-1203 non aggiornata perchè bloccata (stampata in "
                          "definitivo)",
                          "- Dati relativi alla sede legale della Proposta N. 9 dell'Operatore D-1203 non aggiornati "
                          "perchè bloccati (proposta sostituita o stampata in definitivo)"}));

    QCOMPARE(CorsiDB().modo(), ModoApertura::CondivisioneEsclusiva);
    QVERIFY(!CorsiDB().inTransazione());
    QCOMPARE(CorsiDB().Seleziona("SELECT Denominazione, Corrispondenza FROM CorsiOper").righe,
             (Righe{{"ISTITUTO NUOVO", 1}}));
    QCOMPARE(CorsiDB().Seleziona("SELECT Denominazione FROM CorsiCompo").righe, Righe{{"SEDE NUOVA"}});
    QCOMPARE(CorsiDB().Seleziona("SELECT NumDoma, DenominazioneOp FROM Domande ORDER BY NumDoma").righe,
             (Righe{{5, "ISTITUTO NUOVO"}, {9, QVariant()}}));
    QCOMPARE(CorsiDB().Scalare("SELECT COUNT(*) FROM PromotoriSostenitori_Compo"), QVariant(1));
    QVERIFY(!esiste("QZ41VMK.db_BAK"));
    for (const QString& nome : FileAnagrafici) {
        QVERIFY2(!esiste(nome), qPrintable(nome));
        QVERIFY2(esiste(archivio("Car", nome)), qPrintable(nome));
    }
    QCOMPARE(LeggiRigheFile(ambiente_->percorso("Car/oper.car")), QStringList{OperatoreNuovo});
    QVERIFY(!esiste("BAD"));
}

// The log of an earlier run goes; a run that notes nothing leaves none and asks nothing.
void TestAggiornaBaseDati::logVuotoEliminato()
{
    scriviFile(ambiente_->percorso("AggiornaDB.LOG"), "log vecchio\r\n");
    scriviFileRegistro();
    QVERIFY(AggiornaBaseDati());
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    QVERIFY(!esiste("AggiornaDB.LOG"));
    QCOMPARE(contenuto("CorsiOper").first().at(2), QVariant("ISTITUTO NUOVO"));
}

void TestAggiornaBaseDati::archivioRifiutatoFermaIFileSeguenti_data()
{
    QTest::addColumn<QString>("rifiutato"); // a folder stands at this file's archive name
    QTest::newRow("compo.tx1") << "compo.tx1";
    QTest::newRow("sediocc.tx1") << "sediocc.tx1";
}

// The registry files move in their order: the one whose archive cannot be written passes
// its error to the caller, and it and the files after it stay in the program folder: a
// refused sediocc.tx1 keeps sediutil.tx1 beside it.
void TestAggiornaBaseDati::archivioRifiutatoFermaIFileSeguenti()
{
    QFETCH(QString, rifiutato);
    scriviFileRegistro();
    scriviFile(ambiente_->percorso(archivio("Car", rifiutato) + "/dentro.txt"), "non un archivio");

    QCOMPARE(numeroErrore([] { AggiornaBaseDati(); }), ErrAccessoFile);

    const qsizetype primoRimasto = FileAnagrafici.indexOf(rifiutato);
    for (qsizetype i = 0; i < FileAnagrafici.size(); ++i) {
        const QString& nome = FileAnagrafici[i];
        QCOMPARE(esiste(nome), i >= primoRimasto);
        if (nome != rifiutato)
            QCOMPARE(esiste(archivio("Car", nome)), i < primoRimasto);
    }
}

QTEST_MAIN(TestAggiornaBaseDati)
#include "tst_aggiornabasedati.moc"
