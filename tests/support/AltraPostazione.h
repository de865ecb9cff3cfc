#pragma once
// Another workstation: the test binary started again as a child process that holds
// the database open ("condiviso" or "esclusivo") until its standard input closes, and
// meanwhile makes, when told, the final print's mark on an application, a save of
// section 1.1 or of a course.
#include <QApplication>
#include <QProcess>
#include <QString>
#include <QTest>

#include <cstdint>

class AltraPostazione {
public:
    AltraPostazione(const QString& percorsoDB, const QString& modo);
    ~AltraPostazione();
    // "APERTO", or "ERRORE <number>" when the child could not open the database.
    QString esito() const { return esito_; }
    // Marks application `numDoma` printed in final form, as the final print does, and
    // returns once it is committed: "STAMPATA", "ASSENTE" when there is no such
    // application, or "ERRORE <number>".
    QString segnaStampata(std::int32_t numDoma);
    // Starts a save of section 1.1 of application `numDoma` with the operator's name
    // `denominazione`, as the section saves, the stored mark checked inside its own
    // transaction, and returns at once; risposta() gives its end: "SALVATA", "RIFIUTATA"
    // when the application is printed in final form, or "ERRORE <number>" (a database
    // that another workstation holds for writing, once the busy timeout has passed).
    void avviaSalvataggioSezione11(std::int32_t numDoma, const QString& denominazione);
    // A course of application `numDoma` saved as the course form saves, the stored mark
    // checked inside its own transaction, and returns once committed: "SALVATA",
    // "RIFIUTATA" or "ERRORE <number>". The course added, `corso` named `nome` in the seat
    // `sede`, is a copy of the application's course "0001" otherwise.
    QString aggiungiCorso(std::int32_t numDoma, int sede, const QString& corso, const QString& nome);
    QString eliminaCorso(std::int32_t numDoma, const QString& corso);
    // The answer to the command sent last, waited for (a few seconds at most).
    QString risposta();

private:
    void invia(const QByteArray& riga);

    QProcess p_;
    QString esito_;
};

// Call first in a test's main(): true when this process was started as the other
// workstation; `esito` is then the exit code to return.
bool AvviatoComeAltraPostazione(int argc, char** argv, int& esito);

// The main() of a test that starts other workstations, in place of QTEST_MAIN.
#define MAIN_CON_ALTRA_POSTAZIONE(ClasseTest)                     \
    int main(int argc, char** argv)                               \
    {                                                             \
        int esito = 0;                                            \
        if (AvviatoComeAltraPostazione(argc, argv, esito))        \
            return esito;                                         \
        QApplication app(argc, argv);                             \
        ClasseTest t;                                             \
        return QTest::qExec(&t, argc, argv);                      \
    }
