#pragma once
// A seat of an application on a temporary database, as the course form opens on it:
// application 1 of operator D 1203 with its plan name, its seats 12 and 7 (the legal
// seat, the one the form opens on), province "0" with its spending range and its
// classification (asse A1, misura M1 and azione Z1 come first), target groups 12 and
// 100, schooling 5 and 10, certifications, areas and sub-areas; courses, iter and tools
// rows, answers and a questionnaire on request.
#include "Ambiente.h"
#include "Corsi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVariantMap>
#include <functional>
#include <memory>

struct VoceDiProva {
    QString tipo;
    QString etichetta;
    QVariant numero;
    int id;
};

class FixtureCorsi {
public:
    FixtureCorsi();

    // A course that passes every rule; `colonne` replaces some of its values.
    void inserisciCorso(const QString& codice, const QVariantMap& colonne = {});
    void inserisciIter(const QString& codice, const QVariant& teoria, const QVariant& pratica, const QVariant& fad,
                       int sede = 7);
    void inserisciStrumento(const QString& codice, const QString& descrizione, const QVariant& quantita);
    void inserisciRisposta(const QString& codice, int id, bool valore);
    // The questionnaire items of province "0", in this order.
    void questionario(const QList<VoceDiProva>& voci);

    std::unique_ptr<Corsi> apri();

    // Presses the main menu's course button, confirms the seat picker's item that
    // begins with `sede` + " - ", and runs `nelModulo` on the course form once its
    // first activation is over; a form that `nelModulo` leaves open is closed after it
    // without storing. Returns when the menu has control again.
    void dalMenu(const QString& sede, const std::function<void(Corsi&)>& nelModulo);

    // A stored course's columns; empty when the row is not there.
    static QVariantMap riga(const QString& codice);
    static qint64 conta(const QString& sql, const QVariantList& parametri = {});
    // Item -> answer of a stored course.
    static QMap<int, bool> risposte(const QString& codice);

    Ambiente ambiente;
};

// The four-digit code of course n: 1 gives "0001".
QString codiceCorso(int n);

// A control of the form by its object name.
template <class T>
T* c(QObject& form, const char* nome)
{
    T* w = form.findChild<T*>(QString::fromLatin1(nome));
    if (!w)
        qFatal("controllo mancante: %s", nome);
    return w;
}

inline QLineEdit* box(QObject& f, const char* nome) { return c<QLineEdit>(f, nome); }
inline QComboBox* lista(QObject& f, const char* nome) { return c<QComboBox>(f, nome); }
inline QCheckBox* spunta(QObject& f, const char* nome) { return c<QCheckBox>(f, nome); }
inline QLabel* etichetta(QObject& f, const char* nome) { return c<QLabel>(f, nome); }
inline QPushButton* pulsante(QObject& f, const char* nome) { return c<QPushButton>(f, nome); }
inline QTabWidget* schede(QObject& f) { return c<QTabWidget>(f, "SSTab1"); }

// The pages of the priorities, of the long texts and of the iter and tools grids: their
// tabs are switched off, and their controls exist once the page has been brought forward.
constexpr int SchedaCaratteristiche = 3;
constexpr int SchedaTesti = 8;
constexpr int SchedaRighe = 9;
inline void portaAvanti(QObject& f, int scheda) { schede(f)->setCurrentIndex(scheda); }

// Writes a value into a control by name, as the user or the program would: a tick, a
// list's entry by its text, a box's text.
void imposta(Corsi& f, const QString& nome, const QVariant& valore);

// Shows the form and makes it the active window, so that its controls take the focus;
// its first activation is taken as over (a seat without courses is not offered one).
void rendiAttivo(Corsi& f);

// The enabled buttons of the command and navigation bars, in their order (cmdInserisci,
// cmdSalva, cmdElimina, cmdDuplica, cmdStampa, cmdAiuto, cmdEsci, cmdFirst, cmdPrevious,
// cmdNext, cmdLast, cmdVai).
QStringList comandiAbilitati(Corsi& f);

// The texts of a list's entries.
QStringList voci(QComboBox* lista);

// Fills the two pages of a cleared form as the user does, each page brought forward
// first, with a course that passes every rule once Parametro A is set: title, target
// group 12, schooling 5 on the first; area 1 with sub-area 1, certification 1, 100
// hours, 12 trainees on the second. The estimate's page is left alone, so Parametro A
// is still 0,00.
void compilaCorsoValido(Corsi& f, const QString& titolo = QStringLiteral("CORSO NUOVO"));

// The user's click on the estimate's page (tab 2).
void mostraPreventivo(Corsi& f);
