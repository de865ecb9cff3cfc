// The options window: where each entry is stored, the checks that come before any
// write, the end of the program after an installation change, and the menu's hover
// options.
#include "Ambiente.h"
#include "Connessione.h"
#include "Controlli.h"
#include "DataEnvironment.h"
#include "ControlloEmail.h"
#include "DialoghiScriptati.h"
#include "FileDiProva.h"
#include "MsgBox.h"
#include "OpzioniMenu.h"
#include "Programma.h"
#include "Stato.h"
#include "clsFileINI.h"
#include "frmOpzioni.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString Server1 = QStringLiteral("posta1.esempio.it");
const QString Server2 = QStringLiteral("posta2.esempio.it");
const QString EmailBuona = QStringLiteral("mario.rossi@esempio.it");
// Passed as the default when reading a setting, so that a key never written can be told from a key
// stored with empty text.
const QString Assente = QStringLiteral("<assente>");

// Adds the two mail servers to the default INI: SERVERPOSTA feeds the first choice in the window
// and SERVERPOSTAINT the second.
QString iniConServerPosta()
{
    return Ambiente::iniPredefinito() + "\n[CONNESSIONE]\nSERVERPOSTA=" + Server1 + "\nSERVERPOSTAINT=" + Server2;
}

// The per-user store is one file for the whole test process.
QStringList chiaviUtente()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QN"));
    s.beginGroup(QStringLiteral("QZ41VMK"));
    QStringList chiavi = s.childKeys();
    // Sorted so that the list can be compared with a fixed one, whatever order the keys were
    // written in.
    chiavi.sort();
    return chiavi;
}

} // namespace

// Follows each option to where it ends up: the INI file for the installation, the per-user store
// for address, mail server and hover options, and the flags of OpzioniMenu and Stato in memory.
// The window loads its controls when constructed, so stored values are prepared before that. Tests
// then change controls, call SalvaOpzioni() or click, and look at the stores; for a refused save
// they compare them with their content beforehand.
class TestOpzioni : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { a_.reset(); }

    void caricaPredefiniti();
    void caricaValoriSalvati();
    void serverPostaSalvato_data();
    void serverPostaSalvato();
    void serverNonImpostatiNonSceglibili();
    void opzioniMenuLette_data();
    void opzioniMenuLette();
    void cancellettoRifiutato_data();
    void cancellettoRifiutato();

    void soloOpzioniMenuSenzaRiavvio();
    void serverScelto_data();
    void serverScelto();
    void emailRifiutataNonScriveNulla_data();
    void emailRifiutataNonScriveNulla();
    void serverProprioVuotoNonScriveNulla_data();
    void serverProprioVuotoNonScriveNulla();
    void cambioInstallazioneTermina_data();
    void cambioInstallazioneTermina();
    void installazioneNonScrivibile();
    void annullaEChiusura_data();
    void annullaEChiusura();

private:
    QString ini(const QString& sezione, const QString& chiave) const;
    // The raw bytes of the file, so that comparing two readings reveals even a rewrite that leaves
    // the values the same.
    QByteArray fileINI() const { return leggiFile(a_->percorso("QZ41VMK.INI")); }

    std::unique_ptr<Ambiente> a_;
};

void TestOpzioni::init()
{
    a_ = std::make_unique<Ambiente>(iniConServerPosta());
    a_->apriDB();
    // init() makes a new INI for each test, but the per-user store is shared by the process and
    // would keep the keys saved by the test before.
    Ambiente::azzeraImpostazioniUtente();
    // The menu's flags are global as well. They go back to the values that CaricaOpzioniMenu gives
    // when nothing is saved: false, false, true.
    OpzioniMenu::OptSottolinea = false;
    OpzioniMenu::OptAumenta = false;
    OpzioniMenu::OptCambia = true;
}

// Reads through a new clsFileINI instead of asking the window, so the answer shows what was really
// written to the file. A missing key gives Assente.
QString TestOpzioni::ini(const QString& sezione, const QString& chiave) const
{
    clsFileINI f;
    f.setNomeFile(a_->percorso("QZ41VMK.INI"));
    f.setSezione(sezione);
    return f.Leggi(chiave, Assente);
}

void TestOpzioni::caricaPredefiniti()
{
    frmOpzioni f;
    QCOMPARE(f.objectName(), QStringLiteral("frmOpzioni"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Opzioni"));
    QCOMPARE(casella(f, "txtEMail")->text(), QStringLiteral("Indirizzo e-mail..."));
    // The added word belongs to the label alone: serverScelto expects the bare server name to be
    // stored.
    QCOMPARE(opzione(f, "optServKalvor")->text(), Server1 + " (consigliato)");
    QCOMPARE(opzione(f, "optServKalvorINT")->text(), Server2);
    // With no server saved none of the three is preselected, and the box for the user's own server
    // stays hidden.
    for (const char* nome : {"optServKalvor", "optServKalvorINT", "optMioServ"})
        QVERIFY2(!opzione(f, nome)->isChecked(), nome);
    QVERIFY(casella(f, "txtMioServ")->isHidden());
    QCOMPARE(controllo<QLabel>(f, "lblUltimoAgg")->text(), QStringLiteral("Data ultimo aggiornamento:  __/__/____"));
    QVERIFY(!spunta(f, "ckSottolinea")->isChecked());
    QVERIFY(!spunta(f, "ckAumenta")->isChecked());
    QVERIFY(spunta(f, "ckCambia")->isChecked());
    QVERIFY(opzione(f, "optLocale")->isChecked());
    QCOMPARE(casella(f, "txtDatabase")->text(), a_->percorsoDB());

    // Filling the controls is no change: "Annulla" closes without asking.
    f.show();
    // The spy counts from its creation, so it must exist before the click that closes the window.
    QSignalSpy chiusa(&f, &QDialog::finished);
    pulsante(f, "cmdAnnulla")->click();
    QCOMPARE(chiusa.size(), 1);
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
}

void TestOpzioni::caricaValoriSalvati()
{
    clsFileINI scrittura;
    scrittura.setNomeFile(a_->percorso("QZ41VMK.INI"));
    scrittura.setSezione("Installazione");
    scrittura.Scrivi("Tipo", "Multiutenza");
    SalvaImpostazioneUtente("E-Mail", EmailBuona);
    SalvaImpostazioneUtente("LastUpdate", "03/02/2018");
    // The three flags are saved as the opposite of their defaults, so a window that ignored the
    // store would fail on each of them.
    SalvaImpostazioneUtente("OptSottolinea", "1");
    SalvaImpostazioneUtente("OptAumenta", "1");
    SalvaImpostazioneUtente("OptCambia", "0");

    frmOpzioni f;
    QVERIFY(opzione(f, "optMultiutenza")->isChecked());
    QCOMPARE(casella(f, "txtEMail")->text(), EmailBuona);
    QCOMPARE(controllo<QLabel>(f, "lblUltimoAgg")->text(), QStringLiteral("Data ultimo aggiornamento:  03/02/2018"));
    QVERIFY(spunta(f, "ckSottolinea")->isChecked());
    QVERIFY(spunta(f, "ckAumenta")->isChecked());
    QVERIFY(!spunta(f, "ckCambia")->isChecked());
}

void TestOpzioni::serverPostaSalvato_data()
{
    QTest::addColumn<QString>("salvato");
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<QString>("proprio");

    // The saved text is compared with the two servers of the INI. Anything else, such as
    // "smtp.mio.it", counts as the user's own server, selects the third choice and fills its box,
    // which is then shown.
    QTest::newRow("primo server") << Server1 << "optServKalvor" << "";
    QTest::newRow("secondo server") << Server2 << "optServKalvorINT" << "";
    QTest::newRow("server proprio") << "smtp.mio.it" << "optMioServ" << "smtp.mio.it";
}

void TestOpzioni::serverPostaSalvato()
{
    QFETCH(QString, salvato);
    QFETCH(QString, scelta);
    QFETCH(QString, proprio);
    SalvaImpostazioneUtente("ServerMail", salvato);

    frmOpzioni f;
    QVERIFY(opzione(f, scelta)->isChecked());
    QCOMPARE(casella(f, "txtMioServ")->text(), proprio);
    QCOMPARE(casella(f, "txtMioServ")->isHidden(), proprio.isEmpty());
}

void TestOpzioni::serverNonImpostatiNonSceglibili()
{
    // Replaces the environment of init() with the plain default INI, without the server entries. A
    // server with no name cannot be chosen, while the user's own remains available.
    a_ = std::make_unique<Ambiente>();
    frmOpzioni f;
    QVERIFY(!opzione(f, "optServKalvor")->isEnabled());
    QVERIFY(!opzione(f, "optServKalvorINT")->isEnabled());
    QVERIFY(opzione(f, "optMioServ")->isEnabled());
}

void TestOpzioni::opzioniMenuLette_data()
{
    QTest::addColumn<QStringList>("salvate"); // OptSottolinea, OptAumenta, OptCambia; "-" for none
    QTest::addColumn<bool>("sottolinea");
    QTest::addColumn<bool>("aumenta");
    QTest::addColumn<bool>("cambia");

    QTest::newRow("mai salvate") << QStringList{"-", "-", "-"} << false << false << true;
    // A non-zero number means on, so "2" counts like "1".
    QTest::newRow("numeri diversi da zero") << QStringList{"1", "2", "0"} << true << true << false;
    // Text that is not a number falls back to the default of that flag, not to off: "x" leaves
    // OptSottolinea false, while "abc" leaves OptCambia true.
    QTest::newRow("testo non numerico") << QStringList{"x", "0", "abc"} << false << false << true;
}

void TestOpzioni::opzioniMenuLette()
{
    QFETCH(QStringList, salvate);
    QFETCH(bool, sottolinea);
    QFETCH(bool, aumenta);
    QFETCH(bool, cambia);
    const QStringList chiavi{"OptSottolinea", "OptAumenta", "OptCambia"};
    for (int i = 0; i < 3; ++i) {
        if (salvate.at(i) != "-")
            SalvaImpostazioneUtente(chiavi.at(i), salvate.at(i));
    }

    OpzioniMenu::CaricaOpzioniMenu();
    QCOMPARE(OpzioniMenu::OptSottolinea, sottolinea);
    QCOMPARE(OpzioniMenu::OptAumenta, aumenta);
    QCOMPARE(OpzioniMenu::OptCambia, cambia);

    // The window reads the store by the same rules as CaricaOpzioniMenu, so its boxes must agree
    // with the flags just loaded.
    frmOpzioni f;
    QCOMPARE(spunta(f, "ckSottolinea")->isChecked(), sottolinea);
    QCOMPARE(spunta(f, "ckAumenta")->isChecked(), aumenta);
    QCOMPARE(spunta(f, "ckCambia")->isChecked(), cambia);
}

void TestOpzioni::cancellettoRifiutato_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("rifiutato");
    QTest::newRow("txtEMail") << "txtEMail" << true;
    QTest::newRow("txtDatabase") << "txtDatabase" << true;
    QTest::newRow("txtMioServ") << "txtMioServ" << false;
}

void TestOpzioni::cancellettoRifiutato()
{
    QFETCH(QString, nome);
    QFETCH(bool, rifiutato);
    frmOpzioni f;
    QLineEdit* box = casella(f, nome);
    // txtEMail and txtDatabase start with text in them, which would otherwise mix with what is
    // typed.
    box->clear();
    if (rifiutato)
        DialoghiScriptati::accoda(vbOK);

    // The characters arrive one at a time. The refusal concerns '#' alone and shows one box; the
    // 'b' typed after it is still accepted, giving "ab".
    QTest::keyClicks(box, "a#b");

    QCOMPARE(box->text(), rifiutato ? QStringLiteral("ab") : QStringLiteral("a#b"));
    QCOMPARE(DialoghiScriptati::mostrate().size(), rifiutato ? 1 : 0);
}

void TestOpzioni::soloOpzioniMenuSenzaRiavvio()
{
    const QByteArray primaINI = fileINI();
    frmOpzioni f;
    casella(f, "txtEMail")->setText(EmailBuona);
    spunta(f, "ckSottolinea")->setChecked(true);
    spunta(f, "ckCambia")->setChecked(false);

    QVERIFY(f.SalvaOpzioni());

    QCOMPARE(f.result(), int(QDialog::Accepted));
    QVERIFY(DialoghiScriptati::mostrate().isEmpty());
    // Four keys and no ServerMail: without a chosen server nothing is stored for it. The hover
    // options are written together, even OptAumenta, which was not touched.
    QCOMPARE(chiaviUtente(), (QStringList{"E-Mail", "OptAumenta", "OptCambia", "OptSottolinea"}));
    QCOMPARE(LeggiImpostazioneUtente("E-Mail"), EmailBuona);
    QCOMPARE(LeggiImpostazioneUtente("OptSottolinea"), QStringLiteral("1"));
    QCOMPARE(LeggiImpostazioneUtente("OptAumenta"), QStringLiteral("0"));
    QCOMPARE(LeggiImpostazioneUtente("OptCambia"), QStringLiteral("0"));
    // With no installation change the menu's flags take the new values at once, the INI file stays
    // byte for byte the same and the program goes on with its database open.
    QVERIFY(OpzioniMenu::OptSottolinea);
    QVERIFY(!OpzioniMenu::OptAumenta);
    QVERIFY(!OpzioniMenu::OptCambia);
    QVERIFY(Stato::EmailValida);
    QCOMPARE(fileINI(), primaINI);
    QVERIFY(CorsiDB().aperta());
}

void TestOpzioni::serverScelto_data()
{
    QTest::addColumn<QString>("scelta"); // "" for none
    QTest::addColumn<QString>("proprio");
    QTest::addColumn<QString>("salvato");

    QTest::newRow("primo server") << "optServKalvor" << "" << Server1;
    QTest::newRow("secondo server") << "optServKalvorINT" << "" << Server2;
    QTest::newRow("server proprio") << "optMioServ" << "smtp.mio.it" << "smtp.mio.it";
    // Saving without a choice is allowed and must leave the key absent, not stored as empty text.
    QTest::newRow("nessuna scelta") << "" << "" << Assente;
}

void TestOpzioni::serverScelto()
{
    QFETCH(QString, scelta);
    QFETCH(QString, proprio);
    QFETCH(QString, salvato);
    frmOpzioni f;
    casella(f, "txtEMail")->setText(EmailBuona);
    if (!scelta.isEmpty())
        opzione(f, scelta)->click();
    QCOMPARE(casella(f, "txtMioServ")->isHidden(), scelta != "optMioServ");
    // The text is set in each row, even while the box is hidden; in those rows it is empty, and
    // the server stored is the one of the selected choice.
    casella(f, "txtMioServ")->setText(proprio);

    QVERIFY(f.SalvaOpzioni());
    QCOMPARE(LeggiImpostazioneUtente("ServerMail", Assente), salvato);
}

// A rejected address stops the save before the first write, even with an
// installation change pending: INI, per-user keys and the menu's flags stay.
void TestOpzioni::emailRifiutataNonScriveNulla_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("testo predefinito") << "Indirizzo e-mail...";
    QTest::newRow("virgola") << "mario,rossi@esempio.it";
    QTest::newRow("nessun provider") << "mario@esempio.";
    QTest::newRow("vuoto") << "";
}

void TestOpzioni::emailRifiutataNonScriveNulla()
{
    QFETCH(QString, email);
    const QByteArray primaINI = fileINI();
    // Starts as true so that finding it false afterwards proves that the refusal itself cleared
    // it.
    Stato::EmailValida = true;
    frmOpzioni f;
    f.show();
    QSignalSpy chiusa(&f, &QDialog::finished);
    // Each kind of setting has a change waiting (installation, database path, server, hover
    // option), so a write made too early would show up in at least one of the checks below.
    opzione(f, "optMultiutenza")->click();
    casella(f, "txtDatabase")->setText("/altrove/QZ41VMK.db");
    opzione(f, "optServKalvor")->click();
    spunta(f, "ckAumenta")->setChecked(true);
    casella(f, "txtEMail")->setText(email);
    DialoghiScriptati::accoda(vbOK);

    QVERIFY(!f.SalvaOpzioni());

    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, MessaggioRegolaEmail(email));
    // Guards the comparison above: if the rule returned an empty message for this address, two
    // empty texts would match and the test would prove nothing.
    QVERIFY(!box.testo.isEmpty());
    QCOMPARE(box.titolo, QStringLiteral("Indirizzo e-mail"));
    QCOMPARE(box.stile, vbInformation);
    QVERIFY(!Stato::EmailValida);
    QCOMPARE(fileINI(), primaINI);
    QCOMPARE(chiaviUtente(), QStringList{});
    QVERIFY(!OpzioniMenu::OptAumenta);
    // The window has to stay open so that the user can correct the address.
    QCOMPARE(chiusa.size(), 0);
    QVERIFY(CorsiDB().aperta());
}

void TestOpzioni::serverProprioVuotoNonScriveNulla_data()
{
    QTest::addColumn<QString>("proprio");
    QTest::newRow("vuoto") << "";
    // Blanks count as no server at all, so "   " gets the same refusal as an empty box.
    QTest::newRow("solo spazi") << "   ";
}

void TestOpzioni::serverProprioVuotoNonScriveNulla()
{
    QFETCH(QString, proprio);
    const QByteArray primaINI = fileINI();
    frmOpzioni f;
    opzione(f, "optMultiutenza")->click();
    // A good address gets past the e-mail check, leaving the empty server as the reason for the
    // refusal. The installation change clicked above must not reach the INI either.
    casella(f, "txtEMail")->setText(EmailBuona);
    opzione(f, "optMioServ")->click();
    casella(f, "txtMioServ")->setText(proprio);
    DialoghiScriptati::accoda(vbOK);

    QVERIFY(!f.SalvaOpzioni());

    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Indicare l'indirizzo del proprio server di posta."));
    QCOMPARE(box.titolo, QStringLiteral("Salvataggio dati"));
    QCOMPARE(box.stile, vbCritical);
    QCOMPARE(fileINI(), primaINI);
    QCOMPARE(chiaviUtente(), QStringList{});
}

void TestOpzioni::cambioInstallazioneTermina_data()
{
    QTest::addColumn<QString>("azione");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("database"); // "" for the path already there

    QTest::newRow("multiutenza") << "multiutenza" << "Multiutenza" << "";
    // Going to Multiutenza and back ends on the type the window started with, yet it still counts
    // as a change: the program asks for the restart and ends.
    QTest::newRow("andata e ritorno") << "andata e ritorno" << "StandAlone" << "";
    QTest::newRow("percorso scritto") << "scrivi" << "StandAlone" << "/altrove/QZ41VMK.db";
    QTest::newRow("percorso scelto") << "sfoglia" << "StandAlone" << "/scelto/QZ41VMK.db";
}

void TestOpzioni::cambioInstallazioneTermina()
{
    QFETCH(QString, azione);
    QFETCH(QString, tipo);
    QFETCH(QString, database);
    frmOpzioni f;
    if (azione == "multiutenza" || azione == "andata e ritorno")
        opzione(f, "optMultiutenza")->click();
    if (azione == "andata e ritorno")
        opzione(f, "optLocale")->click();
    if (azione == "scrivi")
        casella(f, "txtDatabase")->setText(database);
    if (azione == "sfoglia") {
        // The queued text is the path that the file dialog gives back, and it must land in the box
        // just as a typed path would.
        DialoghiScriptati::accoda(database);
        pulsante(f, "cmdSfoglia")->click();
        const auto dialogo = DialoghiScriptati::ultima();
        QCOMPARE(dialogo.tipo, QStringLiteral("ScegliFile"));
        QCOMPARE(dialogo.titolo, QStringLiteral("Database"));
        QCOMPARE(casella(f, "txtDatabase")->text(), database);
    }
    casella(f, "txtEMail")->setText(EmailBuona);
    opzione(f, "optServKalvorINT")->click();
    spunta(f, "ckAumenta")->setChecked(true);
    DialoghiScriptati::accoda(vbOK);

    QVERIFY_THROWS_EXCEPTION(Programma::FineProgramma, f.SalvaOpzioni());

    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Sono state modificate delle impostazioni di installazione.\n"
                                       "E' necessario riavviare l'applicativo."));
    QCOMPARE(box.titolo, QStringLiteral("Salvataggio dati"));
    QCOMPARE(box.stile, vbInformation);
    QVERIFY(!CorsiDB().aperta());
    QCOMPARE(ini("Installazione", "Tipo"), tipo);
    // When the path was not changed, the entry must still name the database in use.
    QCOMPARE(ini("BaseDati", "Database"), database.isEmpty() ? a_->percorsoDB() : database);
    // Writing the type must leave the other entry of the same section alone, since Main's
    // Form_Load ends the program when the role is not valid.
    QCOMPARE(ini("Installazione", "Versione"), QStringLiteral("SERVER"));
    // The address and the server are stored; the hover options wait for the restart.
    QCOMPARE(chiaviUtente(), (QStringList{"E-Mail", "ServerMail"}));
    QCOMPARE(LeggiImpostazioneUtente("ServerMail"), Server2);
    QVERIFY(!OpzioniMenu::OptAumenta);
}

// The INI file refuses the write: no restart is asked for, and nothing else is stored.
void TestOpzioni::installazioneNonScrivibile()
{
    frmOpzioni f;
    opzione(f, "optMultiutenza")->click();
    casella(f, "txtEMail")->setText(EmailBuona);
    // A directory with the file's name makes the write fail whatever the rights of the account
    // running the test, which a read-only file would not guarantee. It is done after the window
    // has been built, because the constructor reads the INI.
    QVERIFY(QFile::remove(a_->percorso("QZ41VMK.INI")));
    QVERIFY(QDir(a_->cartella()).mkdir("QZ41VMK.INI"));
    DialoghiScriptati::accoda(vbOK);

    QVERIFY(!f.SalvaOpzioni());

    const auto box = DialoghiScriptati::ultima();
    QCOMPARE(box.testo, QStringLiteral("Impossibile scrivere le impostazioni di installazione nel file QZ41VMK.INI."));
    QCOMPARE(box.titolo, QStringLiteral("Salvataggio dati"));
    QCOMPARE(box.stile, vbCritical);
    QCOMPARE(chiaviUtente(), QStringList{});
    // The program was not ended: the failed write comes back as false and the session goes on with
    // its database.
    QVERIFY(CorsiDB().aperta());
}

void TestOpzioni::annullaEChiusura_data()
{
    QTest::addColumn<bool>("modifica");
    QTest::addColumn<bool>("casellaDiChiusura");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<bool>("chiusa");
    QTest::addColumn<QString>("salvata");

    QTest::newRow("nulla cambiato") << false << false << "" << QList<int>{} << true << Assente;
    // Changing something and pressing "Annulla" brings the question. "No" closes and drops the
    // changes, "Sì" saves and closes.
    QTest::newRow("No") << true << false << EmailBuona << QList<int>{vbNo} << true << Assente;
    QTest::newRow("Sì") << true << false << EmailBuona << QList<int>{vbYes} << true << EmailBuona;
    // Two boxes in a row: "Sì" starts the save, then the address "x@y" is refused and its box
    // takes the OK. Nothing is stored and the window stays open.
    QTest::newRow("Sì con e-mail errata") << true << false << "x@y" << QList<int>{vbYes, vbOK} << false << Assente;
    // The close box of the window never asks: it closes and drops the changes, unlike "Annulla".
    QTest::newRow("casella di chiusura") << true << true << EmailBuona << QList<int>{} << true << Assente;
}

void TestOpzioni::annullaEChiusura()
{
    QFETCH(bool, modifica);
    QFETCH(bool, casellaDiChiusura);
    QFETCH(QString, email);
    QFETCH(QList<int>, risposte);
    QFETCH(bool, chiusa);
    QFETCH(QString, salvata);
    frmOpzioni f;
    f.show();
    QSignalSpy finita(&f, &QDialog::finished);
    if (modifica) {
        spunta(f, "ckAumenta")->setChecked(true);
        casella(f, "txtEMail")->setText(email);
    }
    // The answers are used in the order they are queued, so the reply to the question comes before
    // the OK for the e-mail box.
    for (const int r : risposte)
        DialoghiScriptati::accoda(r);

    if (casellaDiChiusura)
        f.close();
    else
        pulsante(f, "cmdAnnulla")->click();

    // No answer may be left over: together with the count of boxes shown, this proves that exactly
    // the expected ones appeared.
    QCOMPARE(DialoghiScriptati::inCoda(), 0);
    QCOMPARE(DialoghiScriptati::mostrate().size(), risposte.size());
    if (!risposte.isEmpty()) {
        const auto domanda = DialoghiScriptati::mostrate().first();
        QCOMPARE(domanda.testo, QStringLiteral("Salvare le modifiche effettuate?"));
        QCOMPARE(domanda.titolo, QStringLiteral("Salvataggio"));
        QCOMPARE(domanda.stile, vbYesNo + vbInformation);
    }
    QCOMPARE(finita.size(), chiusa ? 1 : 0);
    QCOMPARE(LeggiImpostazioneUtente("E-Mail", Assente), salvata);
    // The flag follows the save: it is true only in the row where the address was stored, so
    // ticking the box has no effect on the menu until the options are saved.
    QCOMPARE(OpzioniMenu::OptAumenta, salvata != Assente);
}

QTEST_MAIN(TestOpzioni)
#include "tst_opzioni.moc"
