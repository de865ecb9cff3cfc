#pragma once
// An error of the word processor or of the PDF writer, with the number and the text the
// print's handlers act on: 91 once the word processor has quit, 53 for a template or a
// picture that is not there, 75 for a file that cannot be written, 481 for a picture
// that cannot be read, 482 when there is no printer to print on, 4248 with no document
// open, 4605 for a move by table cells outside a table, 5101 for a bookmark that the
// document does not have.
#include <QString>
#include <exception>
#include <string>

constexpr long ErrTestiOggettoNonImpostato = 91;
constexpr long ErrTestiFileNonTrovato = 53;
constexpr long ErrTestiScrittura = 75;
constexpr long ErrTestiImmagineNonValida = 481;
constexpr long ErrTestiStampante = 482;
constexpr long ErrTestiNessunDocumento = 4248;
constexpr long ErrTestiFuoriTabella = 4605;
constexpr long ErrTestiSegnalibroAssente = 5101;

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
