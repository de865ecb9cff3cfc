#pragma once
// The stand-in's copy of the region's registries, read from the files of a folder (the
// invented registry of the source tree, data/registro), and the bundles its download
// services answer with.
#include "ServiziRegione.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The registry of the source tree: $QZ_DATA_DIR/registro when the variable is set, else
// data/registro two folders above the executable's (build/bin).
QString CartellaRegistroPredefinita();

// Field k of a '#'-record: the text between its (2k+1)-th and (2k+2)-th "#", trimmed.
QString CampoRecord(const QString& riga, int k);

// A request that a service refuses, and why.
struct RichiestaRifiutata {
    QString motivo;
};

// The records of a download: those of the subjects and those of their seats.
struct RecordScelti {
    QStringList soggetti;
    QStringList sedi;
};

// The answer of a download service over two registry files of `cartella`, read anew
// for each request: the bundle of the members named like the files, with the records
// that `scegli` takes from them; "ERRORE: " and the reason (plain text, status 200) when
// it throws RichiestaRifiutata; an HTML page with status 500 when a file cannot be read.
RispostaServizio PacchettoDelRegistro(const QString& cartella, const QString& fileSoggetti, const QString& fileSedi,
                                      const std::function<RecordScelti(const QStringList& soggetti,
                                                                       const QStringList& sedi)>& scegli);
