#pragma once
// The decoding tables that text files load, in load order: for each, how many leading
// fields of a record go to its leading columns (n) and its key columns, which come first.
#include <QList>
#include <QString>
#include <QStringList>

struct TabellaDecodifica {
    QString nome;
    int n = 0;
    QStringList chiavi;
};

// The 36 tables; ParamTLR, loaded only by the server update, is the last. Tables with
// no table in the database (Orari, Percorsi, ...) keep their entry: a file of theirs
// with content fails the load.
const QList<TabellaDecodifica>& ElencoTabelleDecodifica();
