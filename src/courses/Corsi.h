#pragma once
// The course form "Sezione 3 - Corsi Proposti": the courses of one seat of the current
// application (ComponenteSelezionato) in the current plan, one at a time, through the
// cursor rsQryCorsi, whose current row is the course shown. This class holds the
// form's loading and the record routines that clear, load, validate and store the
// course shown and set the command and navigation bars, and the course editor's
// commands: exit, help, the moves between courses, insert, save, delete, duplication
// and the draft print. The field rules, the estimate, the look-ups, the questionnaire,
// the long texts and the iter and tools rows have classes of their own.
//
// Modal: the seat picker opens it with exec(). Escape and the close box leave as
// "Esci dalla Scheda Corso" does, so the course list always ends closed and unfiltered.
#include "GestoreEventi.h"
#include "NavigazioneCorsi.h"
#include "ValoriCorso.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <utility>
#include <memory>

namespace Ui {
class Corsi;
}
class LegameGriglia;
class PaginaCaratteristiche;
class PaginaRighe;
class PaginaTesti;
class PreventivoSpesa;
class Questionario;
class Recordset;
class RegoleCampi;
class RicercheCorso;
struct ChiaveCorso;
struct RegolaViolata;
enum class CampoCorso;

class Corsi : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 6000;

    // Loads the form on the seat: questionnaire, header, look-ups, grids, and the first
    // course (or the cleared form when the seat has none).
    explicit Corsi(QWidget* parent = nullptr);
    ~Corsi() override;

    // False when the loading failed and the user gave it up: the form is not shown.
    bool caricato() const { return caricato_; }
    int exec() override;
    void reject() override;
    void done(int risultato) override;

    // Form flags shared with the course editor.
    bool PrimaAttivazione = true;
    bool NessunCorso = false;    // the seat has no stored course
    bool InInserimento = false;  // a new course is being entered and has no row yet
    bool CaricamentoInCorso = false;

    // Empties every course control for a new course. A step that fails shows the
    // error's number and description, and the clearing ends there.
    void PulisciCorso();
    // Loads the current row of rsQryCorsi into the controls, then its questionnaire
    // answers. A row that cannot be shown offers to delete the course.
    void AggControl();
    // Writes the form into the course row (a new course under its next code) and
    // returns the cursor to that course. False when nothing was stored: the seat is
    // full, the user answered a concurrent delete with No (the form then shows the
    // seat's first course), or cancelled a failed store (the cursor and the form are
    // closed). The caller stops on false.
    bool AggQuery();
    // Stores the course shown: inserts a new one (with the message "Corso inserito"),
    // or validates and updates a stored one; with its answers, in one transaction. False
    // when nothing was stored.
    bool SalvaCorso();
    // Validates and stores the new course with its answers, written `scrittureRisposte`
    // times in the same transaction, then shows it with the full command bar. False when
    // it was not stored: the form stays in insert mode.
    bool InserisciCorso(int scrittureRisposte);
    // The course's rules: on the first failure a message, its page and its control;
    // then the iter hours against the duration. True when the course may be stored.
    bool VerifCorso();
    // True when the course shown equals its stored row and its answers; false while a
    // new course is entered.
    bool CorsoInvariato();
    bool CountCorsi();
    // The navigation state of the course on which rsQryCorsi stands; the cursor stays.
    void AggNavigazione();

    // Validates and stores the course shown with its answers (nothing on a printed
    // application), moves by the mode and shows the course reached with its answers.
    // A course that fails its rules is not left.
    void SpostaCorso(ModoSpostamento modo);
    // The same towards the course chosen in the pick-list (CorsoScelto). When it is no
    // longer among the seat's courses the first course is shown, or the no-course
    // state when none is left.
    void SpostaCorsoScelto();

    // Writes the questionnaire answers as those of course `corso` (nothing for a code not
    // yet given), inside the store's transaction; a failure raises its error.
    void SalvaValoriChk(const QString& corso);
    // Shows the stored answers of the course shown (the code in lblCorso).
    void CaricaValoriChk();

    // Command bar: a course shown, no course, a new course being entered.
    void AbilitaPulsanti();
    void AbilitaPulsantiVuoto();
    void AbilitaPulsantiInserimento();
    // The command bar of an application printed in final form: only the draft print
    // (with a course shown), help and exit.
    void AbilitaPulsantiDefinitivo();
    void NavPrimoCorso();
    void NavUltimoCorso();
    void NavCorsoIntermedio();
    void NavDisabilitata();

    void AbilitaControlli(bool abilita);
    void ImpostaParametroA();
    void Tot_1_10();

    Recordset& rsQryCorsi() const;
    // What the form shows of the course.
    ValoriCorso LeggiValori() const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    enum class Scrittura { Nuovo, Aggiornamento, Reinserimento };

    void collegaComandi();
    // Runs a command of the form as an event handler. A write that finds the
    // application printed at another workstation ends it, with nothing of it stored.
    void eseguiComando(const std::function<void()>& comando);
    // The warning of a printed application, then the bars and the controls read-only.
    void ModalitaDefinitiva();
    // Another workstation printed the application after the form read it: the seat's
    // courses shown again from the database, read-only as the form opens on a printed
    // application.
    void StampataAltrove();
    // The first activation offers a new course to a seat without courses.
    void Form_Activate();
    void cmdEsci_Click();
    void cmdAiuto_Click();
    void cmdVai_Click();
    // Stores the course shown and clears the form for a new course.
    void cmdInserisci_Click();
    void cmdSalva_Click();
    // Deletes the course shown and shows its neighbour, or the no-course state.
    void cmdElimina_Click();
    // Stores the course shown, then its copy under the seat's next code, and shows the
    // copy.
    void cmdDuplica_Click();
    // The copy once stored: shown, validated and stored again with its copied rows.
    void mostraCopia(const QString& codice);
    // Prints the course shown as a draft, through the printing registered at start-up.
    void cmdStampa_Click();
    // The course found again after its draft print, or the seat's first when it is gone.
    void mostraCorsoStampato();
    // Stores the course shown before a move; false when the move is not to happen.
    bool lasciaCorso();
    void mostraCorsoRaggiunto();
    void impostaNavigazione(StatoNavigazione stato);
    // Closes the form: the course list closed and unfiltered, the grids' recordsets too.
    void Form_Unload();

    void Form_Load();
    // Loads the current row of rsQryCorsi into the controls, the answers aside.
    void mostraRigaCorso();
    void caricaIntestazione();
    void apriCorsiDellaSede();
    // Shows the seat's first course, or the no-course state when it has none.
    void mostraCorsiDellaSede();
    // Writes the course row by `modo`, then `scrittureRisposte` times its answers, all in
    // one transaction; false as AggQuery.
    bool scriviCorso(Scrittura modo, int scrittureRisposte);
    Scrittura modoScrittura() const;
    // Validates the course shown and stores it with its answers.
    bool aggiornaCorso();
    void tornaAlCorso(const QString& codice);
    void chiudi();
    void mostraRegola(const RegolaViolata& regola);
    bool verificaOreIter();
    bool risposteInvariate();
    // A step on the answers of the course `corso`, under the handling of a course that
    // cannot be shown.
    void passoRisposte(const QString& corso, const std::function<void()>& passo);
    // The grids with the tables of their recordsets.
    QList<std::pair<QString, LegameGriglia*>> griglie() const;
    // Opens a grid's recordset on the rows of the course shown, in Progre order, and
    // binds the grid again.
    void apriRigheCorso(const QString& tabella, LegameGriglia& griglia);
    // Both grids without rows.
    void svuotaGriglie();
    // The key to delete when the course cannot be shown: the row's, else the shown one's.
    ChiaveCorso corsoDaEliminare() const;
    QWidget* controllo(CampoCorso campo) const;
    void impostaComandi(bool inserisci, bool salva, bool altri);
    void impostaNavigazione(bool indietro, bool avanti, bool vai);

    std::unique_ptr<Ui::Corsi> ui;
    GestoreEventi eventi_;
    RegoleCampi* regole_ = nullptr;
    PreventivoSpesa* preventivo_ = nullptr;
    RicercheCorso* ricerche_ = nullptr;
    std::unique_ptr<Questionario> questionario_;
    PaginaCaratteristiche* caratteristiche_ = nullptr;
    PaginaTesti* testi_ = nullptr;
    PaginaRighe* righe_ = nullptr;
    bool caricato_ = false;
    bool chiuso_ = false;
};
