#pragma once
// The data environment: the one connection `CorsiDB` and its 73 named commands, each
// with a recordset ("rs" + name), reachable by name.
#include "Connessione.h"
#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

struct ComandoDE {
    const char* nome;
    const char* sorgente;    // table or view; "" for Query (ad-hoc SQL)
    const char* tabellaBase; // where writes go; "" when read only
    const char* chiavi;      // key columns of the base table, separated by ","
    bool solaLettura;
    bool presente;           // false: the object is not created in the database
};

// The commands in their stored order.
const std::vector<ComandoDE>& ComandiDE();

class DataEnvironment {
public:
    DataEnvironment();
    ~DataEnvironment();
    DataEnvironment(const DataEnvironment&) = delete;
    DataEnvironment& operator=(const DataEnvironment&) = delete;

    Connessione CorsiDB;

    // The recordset of a command by name ("Domande" or "rsDomande"). Throws ErroreVB
    // for a name that is not a command or whose object is not created.
    Recordset& rs(const QString& comando);
    bool haComando(const QString& comando) const;
    const ComandoDE& comando(const QString& nome) const;

    // The shared ad-hoc recordset, created on first use.
    Recordset& RsCondiviso();

    // Ad-hoc SQL through the command Query: closes rsQuery and opens it on the text.
    Recordset& Query(const QString& sql, const QVariantList& parametri = {});

    // Sets every command's connection to CorsiDB, in order, letting window events
    // run after each; then the shared recordset.
    void RicollegaComandiDE();

    // Closes and unbinds every recordset (the connection's close calls it).
    void scollegaTutti();

    // Closes the connection and puts every recordset back as at start (no filter, no
    // sort, the command's own source), for tests. References to them become invalid.
    void reset();

private:
    void creaRecordset();
    // A command's name as the recordsets are filed under it: without "rs", in lower case.
    static QString chiave(const QString& nome);
    static const ComandoDE& comandoPerChiave(const QString& chiave, const QString& nome);

    std::map<QString, std::unique_ptr<Recordset>> recordset_;
    std::unique_ptr<Recordset> condiviso_;
};

DataEnvironment& DE();
inline Connessione& CorsiDB() { return DE().CorsiDB; }
