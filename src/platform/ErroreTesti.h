#pragma once
// An error of the word processor or of the PDF writer, with the number and the text the
// print's handlers act on: 91 once the word processor has quit, 53 for a template that
// is not there, 75 for a file that cannot be written, 4248 with no document open.
#include <QString>
#include <exception>
#include <string>

constexpr long ErrTestiOggettoNonImpostato = 91;
constexpr long ErrTestiFileNonTrovato = 53;
constexpr long ErrTestiScrittura = 75;
constexpr long ErrTestiNessunDocumento = 4248;

class ErroreTesti : public std::exception {
public:
    ErroreTesti(long numero, QString descrizione)
        : numero_(numero), descrizione_(std::move(descrizione)), testo_(descrizione_.toStdString()) {}

    long Number() const { return numero_; }
    const QString& Description() const { return descrizione_; }
    const char* what() const noexcept override { return testo_.c_str(); }

private:
    long numero_;
    QString descrizione_;
    std::string testo_;
};
