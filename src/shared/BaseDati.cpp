#include "BaseDati.h"

#include "DataEnvironment.h"
#include "MsgBox.h"
#include "Programma.h"
#include "Stato.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

std::function<void()>& inizializzaRegistrata()
{
    static std::function<void()> f;
    return f;
}

ModoApertura modoInstallazione()
{
    return Stato::TipoInstallazione == QLatin1String("StandAlone") ? ModoApertura::CondivisioneEsclusiva
                                                                     : ModoApertura::LetturaScrittura;
}

const QString TitoloCopia = QStringLiteral("Installazione/Aggiornamento Base Dati");

// After a failed copy the connection is opened again with its settings; the commands
// are re-bound by the closed-connection convention of their users.
void riapriSenzaRicollegare(const QString& percorso, ModoApertura modo)
{
    try {
        if (!CorsiDB().aperta())
            CorsiDB().Open(percorso, modo);
    } catch (const ErroreVB&) {
    }
}

bool rinominaSostituendo(const QString& da, const QString& a)
{
    return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

// Every "End" closes the database cleanly first.
void registraChiusuraAllaFine()
{
    static const bool registrata = [] {
        Programma::allaFine([] { CorsiDB().Close(); });
        return true;
    }();
    (void)registrata;
}

} // namespace

void ApriDB()
{
    registraChiusuraAllaFine();
    CorsiDB().Open(Stato::PercorsoDB, modoInstallazione());
    CorsiDB().suMessaggioInformativo(CorsiDB_InfoMessage);
    RicollegaComandiDE();
}

bool ApriDBEsclusivo(bool mostraMessaggio)
{
    registraChiusuraAllaFine();
    CorsiDB().Close();
    try {
        CorsiDB().Open(Stato::PercorsoDB, ModoApertura::CondivisioneEsclusiva);
        CorsiDB().suMessaggioInformativo(CorsiDB_InfoMessage);
        RicollegaComandiDE();
        return true;
    } catch (const ErroreVB& e) {
        CorsiDB().Close();
        if (mostraMessaggio)
            MsgBox("Errore " + QString::number(e.Number()) + "\n" + e.Description() + "\n\n"
                       + "Qualche client potrebbe ancora essere connesso alla base dati. " + "\n\n"
                       + "Il programma uscira a Windows." + "\n"
                       + "Chiudere tutti i client, riavviare l'applicativo SERVER e ritentare l'Operazione.",
                   vbCritical, QStringLiteral("Corvalde Sarmona"));
        return false;
    }
}

void RicollegaComandiDE()
{
    DE().RicollegaComandiDE();
}

bool Crea_DB_Backup(const QString& percorso)
{
    const QString copia = percorso + "_BAK";
    const QString temporanea = copia + ".tmp";
    try {
        // The copy is taken from the open connection, which keeps its mode: an exclusive
        // holder stays exclusive, and the copy is consistent.
        if (CorsiDB().aperta()) {
            CorsiDB().CopiaSu(temporanea);
        } else {
            QFile::remove(temporanea);
            if (!QFile::copy(percorso, temporanea))
                throw ErroreVB(ErrFileNonTrovato, QStringLiteral("Impossibile copiare il file '%1'.").arg(percorso));
        }
        if (!rinominaSostituendo(temporanea, copia))
            throw ErroreVB(ErrBaseDati, QStringLiteral("Impossibile scrivere il file '%1'.").arg(copia));
        return true;
    } catch (const ErroreVB& e) {
        QFile::remove(temporanea);
        MsgBox(TestoErroreRoutine(QStringLiteral("Crea_DB_Backup"), e), vbCritical, TitoloCopia);
        return false;
    }
}

bool Ripristina_DB_Backup(const QString& percorso)
{
    const QString copia = percorso + "_BAK";
    const bool eraAperta = CorsiDB().aperta();
    const ModoApertura modo = CorsiDB().modo();
    try {
        if (!QFileInfo::exists(copia))
            throw ErroreVB(ErrFileNonTrovato, QStringLiteral("Impossibile trovare il file '%1'.").arg(copia));
        CorsiDB().Close();
        if (!rinominaSostituendo(copia, percorso))
            throw ErroreVB(ErrBaseDati, QStringLiteral("Impossibile sostituire il file '%1'.").arg(percorso));
    } catch (const ErroreVB& e) {
        MsgBox(TestoErroreRoutine(QStringLiteral("Ripristina_DB_Backup"), e), vbCritical, TitoloCopia);
        if (eraAperta)
            riapriSenzaRicollegare(percorso, modo);
        return false;
    }
    EseguiInizializza();
    return true;
}

void CorsiDB_InfoMessage(const QList<ErroreVB>& errori)
{
    for (const ErroreVB& e : errori)
        MsgBox("Errore " + QString::number(e.Number()) + "\n" + e.Description(), vbCritical,
               QStringLiteral("Errore di connessione"));
    CorsiDB().Close();
    Programma::Fine();
}

void ImpostaInizializza(std::function<void()> inizializza)
{
    inizializzaRegistrata() = std::move(inizializza);
}

void EseguiInizializza()
{
    if (inizializzaRegistrata())
        inizializzaRegistrata()();
    else
        ApriDB();
}
