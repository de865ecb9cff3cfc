#pragma once
// A seat of an application on a temporary database, as the course form opens on it:
// application 1 of operator D 1203, seat 7, province "0" with its classification
// (asse A1, misura M1 and azione Z1 come first), target groups 12 and 100, schooling
// 5 and 10, certifications, areas and sub-areas; courses, iter rows, answers and a
// questionnaire on request.
#include "Ambiente.h"
#include "Corsi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVariantMap>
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
    void inserisciRisposta(const QString& codice, int id, bool valore);
    // The questionnaire items of province "0", in this order.
    void questionario(const QList<VoceDiProva>& voci);

    std::unique_ptr<Corsi> apri();

    // A stored course's columns; empty when the row is not there.
    static QVariantMap riga(const QString& codice);
    static qint64 conta(const QString& sql, const QVariantList& parametri = {});
    // Item -> answer of a stored course.
    static QMap<int, bool> risposte(const QString& codice);

    Ambiente ambiente;
};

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

// Writes a value into a control by name, as the user or the program would: a tick, a
// list's entry by its text, a box's text.
void imposta(Corsi& f, const QString& nome, const QVariant& valore);

// Shows the form and makes it the active window, so that its controls take the focus.
void rendiAttivo(Corsi& f);

// The texts of a list's entries.
QStringList voci(QComboBox* lista);

// Fills a cleared form with a course that passes every rule: title, target group 12,
// schooling 5, area 1 with sub-area 1, certification 1, 100 hours, 12 trainees; then
// shows the estimate's page, which sets Parametro A.
void compilaCorsoValido(Corsi& f, const QString& titolo = QStringLiteral("CORSO NUOVO"));
