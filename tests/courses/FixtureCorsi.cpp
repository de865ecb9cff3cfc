/*
 * Builds the database and the global state that the course form's tests run on, and drives the
 * form for them. Constructing the fixture fills the reference tables and sets the Stato variables
 * to match; a test then adds its courses and questionnaire, and only after that opens the form,
 * directly or through the menu. Rows are tied together by application 1, plan 0001 and seat 7,
 * values repeated in the inserts, the filters and the queries, so they must change together.
 * Results are read back from the tables, not from the form, and therefore show what was really
 * stored.
 */
#include "FixtureCorsi.h"

#include "DataEnvironment.h"
#include "DialoghiScriptati.h"
#include "FinestraModale.h"
#include "Main.h"
#include "SelComp.h"
#include "Stato.h"

#include <QApplication>
#include <QtTest>

namespace {

void esegui(const QString& sql, const QVariantList& parametri = {})
{
    CorsiDB().Execute(sql, parametri);
}

// Runs one INSERT per row with as many placeholders as the row has values: four values give
// "VALUES (?,?,?,?)". Only the values are bound; table and column names are pasted into the
// statement, so they must be literals of the tests, and each row must match the column list in
// number and order.
void righe(const QString& tabella, const QString& colonne, const QList<QVariantList>& valori)
{
    for (const QVariantList& v : valori) {
        QStringList segnaposto;
        for (int i = 0; i < v.size(); ++i)
            segnaposto << "?";
        esegui("INSERT INTO " + tabella + " (" + colonne + ") VALUES (" + segnaposto.join(",") + ")", v);
    }
}

// The figures agree with each other and with the reference rows: 13.3 x 100 hours x 12 trainees =
// 15960, inside the province's range of 1000 to 100000. Replacing one of them through
// inserisciCorso does not recompute the total. Area and sub-area are stored as code, two blanks
// and description, just as their lists show them.
QVariantMap corsoValido(const QString& codice)
{
    return {{"NumDoma", 1}, {"TLR", "0001"}, {"GrupOpe", "D"}, {"Operatore", 1203}, {"SedeInteressata", 7},
            {"Corso", codice}, {"IF_1", 0}, {"PresenzaMinimaOre", ""}, {"CodQualif", ""},
            {"DenCorso", "CORSO " + codice}, {"CodAsse", "A1"}, {"CodMisura", "M1"}, {"CodAzione", "Z1"},
            {"CodDest", 12}, {"CodScol", 5}, {"area", "1  AREA UNO"}, {"sottoarea", "1  SOTTO UNO UNO"},
            {"finalita", ""}, {"CodCert", 1}, {"GI", 1}, {"SL", 0}, {"NumAll", 12}, {"DurataAnnOre", 100},
            {"DurataAnnOreFAD", 0}, {"a11_ParamA1", 13.3}, {"a11_Ore", 100}, {"a11_ParamC1", 12},
            {"Spesa1_10euro", 0.0}, {"Spesa1_10allievi", 0}, {"CostoTotale", 15960.0}};
}

} // namespace

FixtureCorsi::FixtureCorsi()
{
    // Has to come first, as everything below writes through CorsiDB().
    ambiente.apriDB();
    // The test's own database: no need to wait for the disk after every write.
    esegui("PRAGMA synchronous = OFF");
    Transazione riferimenti(CorsiDB());
    righe("Province", "Prov, DesProv, SigProv, REGIONE", {{"0", "PROVINCIA ZERO", "ZZ", "01"}});
    righe("Domande", "NumDoma, GrupOpe, Operatore, PROV, Domanda, DenominazioneOp, DenomVKR",
          {{1, "D", 1203, "0", 1, "ENTE DI PROVA", "PIANO DI PROVA"}});
    righe("ParamTLR", "SIGPROV, MinSpesaCorsi, MaxSpesaCorsi", {{"0", 1000.0, 100000.0}});
    // The third seat belongs to operator 1500 of the same group D, so a seat list that filtered by
    // group alone would show it.
    righe("CorsiCompo", "GrupOpe, Operatore, Componente, TipoCompo, Denominazione, Indirizzo",
          {{"D", 1203, 12, "SO", "SEDE OPERATIVA", "VIA VERDI 3"},
           {"D", 1203, 7, "SL", "SEDE LEGALE", "VIA ROMA 1"},
           {"D", 1500, 1, "SL", "SEDE DI UN ALTRO OPERATORE", "VIA BIANCHI 9"}});
    righe("Asse", "CodAsse, DesAsse", {{"A1", "ASSE UNO"}, {"A2", "ASSE DUE"}});
    righe("Prov_Asse", "Prov, CodAsse", {{"0", "A1"}, {"0", "A2"}});
    // Codes repeat across levels: M1 exists under both A1 and A2, so a misura is identified only
    // together with its asse, and an azione only with both. A lookup by the last code alone would
    // bring back the wrong description.
    righe("Misura", "CodAsse, CodMisura, DesMisura",
          {{"A1", "M1", "MISURA UNO"}, {"A1", "M2", "MISURA DUE"}, {"A2", "M1", "MISURA ASSE DUE"}});
    righe("Prov_Misura", "Prov, CodAsse, CodMisura", {{"0", "A1", "M1"}, {"0", "A1", "M2"}, {"0", "A2", "M1"}});
    righe("Azione", "CodAsse, CodMisura, CodAzione, DesAzione",
          {{"A1", "M1", "Z1", "AZIONE UNO"}, {"A1", "M1", "Z2", "AZIONE DUE"}, {"A1", "M2", "Z1", "AZIONE MISURA DUE"},
           {"A2", "M1", "Z1", "AZIONE ASSE DUE"}});
    righe("Prov_Azione", "Prov, CodAsse, CodMisura, CodAzione",
          {{"0", "A1", "M1", "Z1"}, {"0", "A1", "M1", "Z2"}, {"0", "A1", "M2", "Z1"}, {"0", "A2", "M1", "Z1"}});
    righe("Destin", "CodDest, DesDest", {{12, "OCCUPATI"}, {5, "DISOCCUPATI"}, {100, "ALTRI"}});
    // Target group 5 is tied to azione Z2 alone, which leaves 12 and 100 for Z1, the azione of the
    // valid course.
    righe("AzioneDestin", "CodAsse, CodMisura, CodAzione, CodDest",
          {{"A1", "M1", "Z1", 12}, {"A1", "M1", "Z1", 100}, {"A1", "M1", "Z2", 5}});
    righe("Scolari", "CodScol, DesScol", {{5, "DIPLOMA"}, {10, "LAUREA"}});
    righe("AzioneScolari", "CodAsse, CodMisura, CodAzione, CodScol", {{"A1", "M1", "Z1", 5}, {"A1", "M1", "Z1", 10}});
    righe("Certif", "CodCert, DesCert", {{1, "ATTESTATO DI FREQUENZA"}, {2, "QUALIFICA"}});
    righe("T_AreaProfessionale", "CodAreaProf, DescAreaProf", {{1, "AREA UNO"}, {2, "AREA DUE"}});
    righe("T_SottoAreaProfessionale", "CodAreaProf, CodSottAreaProf, DescSottoAreaProf",
          {{1, 1, "SOTTO UNO UNO"}, {1, 2, "SOTTO UNO DUE"}, {2, 1, "SOTTO DUE UNO"}});
    righe("Qualifica", "CodQualif, DesQualif, CodPosizione", {{"Q1", "OPERATORE", 1}});
    riferimenti.conferma();

    // These must describe the rows just inserted: the two filters are ready-made SQL conditions
    // that repeat operator 1203, application 1 and seat 7.
    Stato::NumDomaCorrente = 1;
    Stato::GrupOpeDomanda = "D";
    Stato::OperatoreDomanda = "1203";
    Stato::DenominazioneOPDomanda = "ENTE DI PROVA";
    Stato::ProvDomanda = "0";
    Stato::ProvCodice = "0";
    Stato::FiltroOperatore = "GrupOpe='D' AND Operatore=1203";
    Stato::ComponenteSelezionato = "7";
    Stato::FiltroCorsi = "NumDoma=1 AND SedeInteressata=7";
    Stato::TLRCorrente = "0001";
    Stato::TLRSelezionato = "0001";
}

void FixtureCorsi::inserisciCorso(const QString& codice, const QVariantMap& colonne)
{
    QVariantMap valori = corsoValido(codice);
    // Overrides by key, or adds a column the valid course does not set. Keys are case-sensitive
    // here though SQLite's column names are not, so they must be spelt as in corsoValido.
    for (auto it = colonne.begin(); it != colonne.end(); ++it)
        valori[it.key()] = it.value();
    // QMap returns both keys and values in key order, which is what keeps each value under its own
    // column.
    righe("CorsiProp", valori.keys().join(", "), {valori.values()});
}

// The topic is the same for each row, so rows differ by their hours alone; `sede` lets a test put
// hours under another seat.
void FixtureCorsi::inserisciIter(const QString& codice, const QVariant& teoria, const QVariant& pratica,
                                 const QVariant& fad, int sede)
{
    righe("CorsiIter", "NumDoma, TLR, SedeInteressata, Corso, Argomento, Ore_Teo, Ore_Pra, Ore_FAD",
          {{1, "0001", sede, codice, "ARGOMENTO", teoria, pratica, fad}});
}

void FixtureCorsi::inserisciStrumento(const QString& codice, const QString& descrizione, const QVariant& quantita)
{
    righe("CorsiStrum", "NumDoma, TLR, SedeInteressata, Corso, GrupOpe, Operatore, Descrizione, Quant",
          {{1, "0001", 7, codice, "D", 1203, descrizione, quantita}});
}

void FixtureCorsi::inserisciRisposta(const QString& codice, int id, bool valore)
{
    righe("ValoriChk", "NumDoma, TLR, SedeInteressata, Corso, Prov, ID, Valore",
          {{1, "0001", 7, codice, "0", id, valore ? 1 : 0}});
}

// Each item becomes a definition in Metadati and a link to province "0" in Legami. The order
// counts from 1 in each call, so the whole questionnaire goes in one call: a second one would
// repeat the numbers. An invalid `numero` stands for an item without a number.
void FixtureCorsi::questionario(const QList<VoceDiProva>& voci)
{
    int ordine = 0;
    for (const VoceDiProva& v : voci) {
        righe("Metadati", "ID, Tipo, Etichetta", {{v.id, v.tipo, v.etichetta}});
        righe("Legami", "PROV, ID, Numero, Ordine", {{"0", v.id, v.numero, ++ordine}});
    }
}

// Only constructs the form, which is enough to open the course list; it is not shown, so no
// activation takes place. The caller owns it.
std::unique_ptr<Corsi> FixtureCorsi::apri()
{
    return std::make_unique<Corsi>();
}

void FixtureCorsi::dalMenu(const QString& sede, const std::function<void(Corsi&)>& nelModulo)
{
    RegistraFinestreCorsi();
    Main menu;
    menu.Form_Load();
    menu.Form_Activate();
    // Both reactions are set up before the click on cmdCorsi, because that click runs the windows
    // and returns only when they are closed.
    quandoAppare<SelComp>([sede](SelComp& picker) {
        QComboBox* sedi = lista(picker, "cmbCompo");
        // The " - " after the code keeps a short code from matching a longer one: "1" alone would
        // also find "12 - ...".
        sedi->setCurrentIndex(sedi->findText(sede + " - ", Qt::MatchStartsWith));
        pulsante(picker, "cmdConfer")->click();
    });
    quandoAppare<Corsi>([nelModulo](Corsi& f) {
        // Running earlier would mix the test's steps with the form's own opening. If the wait runs
        // out, the macro records the failure and leaves the lambda, so `nelModulo` is not run.
        QTRY_VERIFY(!f.PrimaAttivazione);
        nelModulo(f);
        // Uses done and not close, which on a changed course would raise the question about
        // saving.
        if (f.isVisible())
            f.done(QDialog::Rejected);
    });
    c<QAbstractButton>(menu, "cmdCorsi")->click();
    // Leaves the menu button with an empty handler; each call registers the course windows again
    // at its start.
    RegistraFinestraMenu(PulsanteMenu::cmdCorsi, {});
}

// Looks at seat 7 only, so a course stored under another seat comes back as an empty map. Having
// all the columns lets a test compare the row before and after to prove that nothing was written.
QVariantMap FixtureCorsi::riga(const QString& codice)
{
    const RisultatoQuery r = CorsiDB().Seleziona(
        "SELECT * FROM CorsiProp WHERE NumDoma = 1 AND SedeInteressata = 7 AND Corso = ?", {codice});
    QVariantMap valori;
    if (!r.righe.isEmpty())
        for (int i = 0; i < r.colonne.size(); ++i)
            valori[r.colonne.at(i)] = r.righe.first().at(i);
    return valori;
}

qint64 FixtureCorsi::conta(const QString& sql, const QVariantList& parametri)
{
    return CorsiDB().Scalare(sql, parametri).toLongLong();
}

// Selects by application and course, not by seat. Any value other than 0 counts as ticked,
// matching the 1 and 0 that inserisciRisposta writes.
QMap<int, bool> FixtureCorsi::risposte(const QString& codice)
{
    const RisultatoQuery r =
        CorsiDB().Seleziona("SELECT ID, Valore FROM ValoriChk WHERE NumDoma = 1 AND Corso = ? ORDER BY ID", {codice});
    QMap<int, bool> valori;
    for (const QVariantList& riga : r.righe)
        valori.insert(riga.at(0).toInt(), riga.at(1).toInt() != 0);
    return valori;
}

// Pads with zeros to four digits, 12 giving "0012"; a longer number is not cut.
QString codiceCorso(int n)
{
    return QString("%1").arg(n, 4, 10, QChar('0'));
}

// Anything that is neither a check box nor a combo box is taken as a line edit, so the name must
// belong to one of these three. On a list that cannot be edited, a text that matches no entry
// leaves the choice as it was.
void imposta(Corsi& f, const QString& nome, const QVariant& valore)
{
    QObject* w = f.findChild<QObject*>(nome);
    if (!w)
        qFatal("controllo mancante: %s", qPrintable(nome));
    if (auto* s = qobject_cast<QCheckBox*>(w))
        s->setChecked(valore.toBool());
    else if (auto* l = qobject_cast<QComboBox*>(w))
        l->setCurrentText(valore.toString());
    else
        qobject_cast<QLineEdit*>(w)->setText(valore.toString());
}

void rendiAttivo(Corsi& f)
{
    // Cleared before show, since the activation that reads it can follow at once.
    f.PrimaAttivazione = false;
    f.show();
    QApplication::setActiveWindow(&f);
    if (!QTest::qWaitForWindowActive(&f))
        qFatal("la finestra non diventa attiva");
}

// The result follows the order of the names below, not that of the controls in the form, so it can
// be compared directly with a written list.
QStringList comandiAbilitati(Corsi& f)
{
    QStringList nomi;
    for (const char* nome : {"cmdInserisci", "cmdSalva", "cmdElimina", "cmdDuplica", "cmdStampa", "cmdAiuto", "cmdEsci",
                             "cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"})
        if (pulsante(f, nome)->isEnabled())
            nomi << nome;
    return nomi;
}

QStringList voci(QComboBox* lista)
{
    QStringList testi;
    for (int i = 0; i < lista->count(); ++i)
        testi << lista->itemText(i);
    return testi;
}

void compilaCorsoValido(Corsi& f, const QString& titolo)
{
    schede(f)->setCurrentIndex(0);
    box(f, "txtDenCorso")->setText(titolo);
    lista(f, "cmbDest")->setCurrentText("12  OCCUPATI");
    lista(f, "cmbScol")->setCurrentText("5  DIPLOMA");
    schede(f)->setCurrentIndex(1);
    // Sub-areas belong to an area, so the area is chosen first: the sub-area's entry must be in
    // its list before it can be selected by text.
    lista(f, "cmbArea")->setCurrentText("1  AREA UNO");
    lista(f, "cmbSottoArea")->setCurrentText("1  SOTTO UNO UNO");
    lista(f, "cmbCert")->setCurrentText("1  ATTESTATO DI FREQUENZA");
    // With 100 hours and 12 trainees, a Parametro A of 13,30 gives the same 15960 as the stored
    // valid course.
    box(f, "txtDurataOre")->setText("100");
    box(f, "txtNumAll")->setText("12");
}

// A tab widget signals a change only when the index differs, so this has an effect only from
// another page; compilaCorsoValido ends on page 1.
void mostraPreventivo(Corsi& f)
{
    schede(f)->setCurrentIndex(2);
}
