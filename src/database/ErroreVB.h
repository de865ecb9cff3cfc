#pragma once
// A run-time error as the program's handlers see it: a number and a description,
// so that they can show "Errore " + number and choose Retry/Cancel paths by number.
#include <QString>
#include <exception>
#include <string>

// Numbers the handlers test.
constexpr long ErrArgomentoNonValido = 5;
constexpr long ErrOverflow = 6;
constexpr long ErrIndiceFuoriIntervallo = 9;
constexpr long ErrUsoNonValidoNull = 94;
constexpr long ErrTipoNonCorrispondente = 13;
constexpr long ErrCaricamentoDLL = 48;
constexpr long ErrFileNonTrovato = 53;
constexpr long ErrAccessoFile = 75;
constexpr long ErrPercorsoNonTrovato = 76;
constexpr long ErrNessunRecordCorrente = 3021;            // BOF/EOF, or the row is gone
constexpr long ErrOperazioneNonConsentita = 3219;         // not while a row is being edited
constexpr long ErrOggettoChiuso = 3704;
constexpr long ErrOggettoAperto = 3705;
constexpr long ErrConnessioneChiusa = 3709;
constexpr long ErrRigaNonTrovata = -2147217864;           // 0x80040E38
constexpr long ErrRigaEliminata = -2147217885;            // 0x80040E23
constexpr long ErrBaseDati = -2147467259;                 // 0x80004005, any other database error
constexpr long ErrBaseDatiBloccata = -2147217843;         // 0x80040E4D, access refused
constexpr long ErrNonSupportata = 3251;                   // the operation is not allowed on this recordset
constexpr long ErrElementoNonTrovato = 3265;              // no field of that name

class ErroreVB : public std::exception {
public:
    ErroreVB(long numero, QString descrizione, QString origine = QString())
        : numero_(numero), descrizione_(std::move(descrizione)), origine_(std::move(origine)),
          testo_(descrizione_.toStdString()) {}

    long Number() const { return numero_; }
    const QString& Description() const { return descrizione_; }
    const QString& Source() const { return origine_; }
    const char* what() const noexcept override { return testo_.c_str(); }

private:
    long numero_;
    QString descrizione_;
    QString origine_;
    std::string testo_;
};

// The error with its standard description.
ErroreVB ErroreStandard(long numero);

// The error with its standard description followed by what it is about, e.g.
// "... (NumDoma)", or the file that could not be read or written.
ErroreVB ErroreStandard(long numero, const QString& oggetto);

// How a number is written after "Errore ": as it is, or as VB's Str writes it (a blank
// before a number that is not negative).
enum class FormaNumero { Semplice, ConSegno };

// "Errore <number><separatore><description>": how the boxes report a trapped error.
QString TestoErrore(const ErroreVB& e, const QString& separatore = QStringLiteral("\n"),
                    FormaNumero forma = FormaNumero::Semplice);

// "<routine> - <number> - <description>": how a module routine reports a trapped error,
// e.g. TestoErroreRoutine("Crea_DB_Backup", e).
QString TestoErroreRoutine(const QString& routine, const ErroreVB& e);
