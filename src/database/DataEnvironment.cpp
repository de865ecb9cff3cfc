/*
 * Keeps one Recordset per entry of the command table, filed under the command's lower-case name,
 * and hands them out over a single connection. A lookup turns the given name into a key, finds the
 * command's description by that key and only then takes the recordset. Closing the connection
 * unbinds the recordsets, so the commands must be bound again with RicollegaComandiDE() before
 * they are reopened.
 */
#include "DataEnvironment.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// "rsDomande" gives "Domande", while "rsa" and "rs" stay as they are: the prefix counts only
// before a capital letter.
QString senzaPrefisso(const QString& nome)
{
    return nome.startsWith(QLatin1String("rs"), Qt::CaseSensitive) && nome.size() > 2 && nome.at(2).isUpper()
        ? nome.mid(2)
        : nome;
}

QStringList chiaviDi(const ComandoDE& c)
{
    return QString::fromLatin1(c.chiavi).split(',', Qt::SkipEmptyParts);
}

} // namespace

DataEnvironment::DataEnvironment()
{
    creaRecordset();
    CorsiDB.allaChiusura([this] { scollegaTutti(); });
}

void DataEnvironment::creaRecordset()
{
    for (const ComandoDE& c : ComandiDE()) {
        const QString nome = QString::fromLatin1(c.nome);
        // Assigning over an existing entry destroys the old recordset.
        recordset_[nome.toLower()] = std::make_unique<Recordset>(
            QString::fromLatin1(c.sorgente), QString::fromLatin1(c.tabellaBase), chiaviDi(c), c.solaLettura);
    }
}

void DataEnvironment::reset()
{
    // The close comes first, while the old recordsets are still there to be unbound by its
    // handler.
    CorsiDB.Close();
    condiviso_.reset();
    creaRecordset();
}

// Also at the process's exit (a platform plugin ending the program when its display
// goes away): the connection closes while the recordsets it unbinds still exist, and
// nothing calls back into this object afterwards.
DataEnvironment::~DataEnvironment()
{
    CorsiDB.Close();
    CorsiDB.allaChiusura(nullptr);
}

bool DataEnvironment::haComando(const QString& nome) const
{
    return recordset_.count(chiave(nome)) > 0;
}

const ComandoDE& DataEnvironment::comando(const QString& nome) const
{
    return comandoPerChiave(chiave(nome), nome);
}

// The commands are looked up by name at every read of a field: by a hash of their
// names, not by comparing each name in turn.
const ComandoDE& DataEnvironment::comandoPerChiave(const QString& chiave, const QString& nome)
{
    // Built once, on the first lookup. It holds pointers into the vector that ComandiDE() returns,
    // so that vector must stay in place.
    static const QHash<QString, const ComandoDE*> perChiave = [] {
        QHash<QString, const ComandoDE*> comandi;
        for (const ComandoDE& c : ComandiDE())
            comandi.insert(QString::fromLatin1(c.nome).toLower(), &c);
        return comandi;
    }();
    const ComandoDE* c = perChiave.value(chiave);
    if (!c)
        throw ErroreVB(ErrElementoNonTrovato, QStringLiteral("Comando '%1' inesistente.").arg(nome));
    return *c;
}

QString DataEnvironment::chiave(const QString& nome)
{
    return senzaPrefisso(nome).toLower();
}

Recordset& DataEnvironment::rs(const QString& nome)
{
    const QString k = chiave(nome);
    const ComandoDE& c = comandoPerChiave(k, nome);
    // Such a command still answers true to haComando() and has a description; only its recordset
    // is refused.
    if (!c.presente)
        throw ErroreVB(ErrElementoNonTrovato, QStringLiteral("L'oggetto '%1' non esiste nella base dati.").arg(c.nome));
    return *recordset_.at(k);
}

Recordset& DataEnvironment::RsCondiviso()
{
    if (!condiviso_) {
        condiviso_ = std::make_unique<Recordset>();
        condiviso_->setActiveConnection(&CorsiDB);
    }
    return *condiviso_;
}

Recordset& DataEnvironment::Query(const QString& sql, const QVariantList& parametri)
{
    // The command must already be bound to the connection, or the Open() below fails with
    // ErrConnessioneChiusa. A pending edit makes the Close() throw.
    Recordset& q = rs(QStringLiteral("Query"));
    if (q.aperto())
        q.Close();
    q.Open(sql, parametri);
    return q;
}

void DataEnvironment::RicollegaComandiDE()
{
    for (const ComandoDE& c : ComandiDE()) {
        recordset_.at(QString::fromLatin1(c.nome).toLower())->setActiveConnection(&CorsiDB);
        // Code run by these events can find the later commands still unbound.
        QCoreApplication::processEvents();
    }
    RsCondiviso().setActiveConnection(&CorsiDB);
}

void DataEnvironment::scollegaTutti()
{
    for (auto& [nome, r] : recordset_)
        r->Scollega();
    if (condiviso_)
        condiviso_->Scollega();
}

DataEnvironment& DE()
{
    static DataEnvironment istanza;
    return istanza;
}
