#pragma once
// The registration service's numbers: the next one to issue and, when a file is named,
// its copy on disk, written before a number goes out. A server started again on the
// same file goes on from where the last one stopped, so no number is ever issued twice
// (the programs that received them hold them as keys of their applications).
#include <QString>
#include <optional>

class NumeriRegistrazione {
public:
    // The next number (1001 at first); never lowered by a file read later.
    void imposta(qint64 numero) { prossimo_ = numero; }
    qint64 prossimo() const { return prossimo_; }

    // From now on the next number is kept in `file`. When the file exists, the next
    // number is the higher of the one it holds and the one set. False, with nothing
    // changed, when the file cannot be read or holds no number.
    bool conservaIn(const QString& file);
    QString file() const { return file_; }

    // A new number, stored as issued first; none when the file cannot be written.
    std::optional<qint64> rilascia();

private:
    qint64 prossimo_ = 1001;
    QString file_;
};
