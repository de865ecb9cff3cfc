#pragma once
// Reading of an application's rows for the transmission file: SELECTs of named
// columns with bound values, their rows read by column name, and the read transaction
// that makes all of them one state of the database.
#include "Connessione.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

struct TestiRecord;

// The columns of a query by the names the query was written with.
class ColonneLette {
public:
    explicit ColonneLette(const QStringList& nomi);
    // The column's position; error 3265 for a name the query does not have.
    qsizetype indice(const QString& nome) const;

private:
    QHash<QString, qsizetype> indici_;
};

struct RigheLette {
    ColonneLette colonne;
    QList<QVariantList> righe;
};

// SELECT of the named columns on CorsiDB; `resto` is the FROM clause onward, with "?"
// for each of `parametri`.
RigheLette Leggi(const QStringList& colonne, const QString& resto, const QVariantList& parametri);

// The application's row of a table or view, whose key is NumDoma: none or one.
RigheLette LeggiDomanda(const QStringList& colonne, const QString& sorgente, std::int32_t numDoma);

// One row of a reading, its columns by name.
class RigaLetta {
public:
    RigaLetta(const ColonneLette& colonne, const QVariantList& valori) : colonne_(colonne), valori_(valori) {}
    QVariant valore(const QString& colonna) const { return valori_.at(colonne_.indice(colonna)); }
    // The column's text as the record sends it (TestoTrasmessoNelCampo); error 3265 for a
    // column of which `testi` sends no text.
    QString trasmesso(const TestiRecord& testi, const QString& colonna) const;

private:
    const ColonneLette& colonne_;
    const QVariantList& valori_;
};

// While it lives, CorsiDB's reads are one read transaction, so that figures and rows
// read one after the other agree even while another workstation saves a course. It
// joins a transaction already open. Raises ErroreVB when it cannot begin.
class LetturaCoerente {
public:
    LetturaCoerente();
    ~LetturaCoerente();
    LetturaCoerente(const LetturaCoerente&) = delete;
    LetturaCoerente& operator=(const LetturaCoerente&) = delete;
};
