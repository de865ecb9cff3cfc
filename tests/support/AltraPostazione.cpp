#include "AltraPostazione.h"

#include "DataEnvironment.h"
#include "DomandaStampata.h"
#include "Stato.h"

#include <QCoreApplication>

#include <iostream>
#include <sstream>
#include <string>

namespace {

const char* const Opzione = "--tieni";
const std::string ComandoStampa = "STAMPA";

// The print's own routine, on the print's own connection.
std::string segnaStampata(std::int32_t numDoma)
{
    Stato::NumDomaCorrente = numDoma;
    try {
        return SegnaDomandaStampata() ? "STAMPATA" : "ASSENTE";
    } catch (const ErroreVB& e) {
        return "ERRORE " + std::to_string(e.Number());
    }
}

int tieniAperto(const QString& percorso, const QString& modo)
{
    try {
        CorsiDB().Open(percorso,
                       modo == "esclusivo" ? ModoApertura::CondivisioneEsclusiva : ModoApertura::LetturaScrittura);
    } catch (const ErroreVB& e) {
        std::cout << "ERRORE " << e.Number() << std::endl;
        return 1;
    }
    std::cout << "APERTO" << std::endl;
    std::string riga;
    while (std::getline(std::cin, riga)) {
        std::istringstream comando(riga);
        std::string verbo;
        std::int32_t numDoma = 0;
        if (comando >> verbo >> numDoma && verbo == ComandoStampa)
            std::cout << segnaStampata(numDoma) << std::endl;
    }
    CorsiDB().Close();
    return 0;
}

} // namespace

AltraPostazione::AltraPostazione(const QString& percorsoDB, const QString& modo)
{
    p_.start(QCoreApplication::applicationFilePath(), {Opzione, percorsoDB, modo});
    p_.waitForStarted();
    esito_ = risposta();
}

AltraPostazione::~AltraPostazione()
{
    p_.closeWriteChannel();
    p_.waitForFinished(10000);
}

QString AltraPostazione::segnaStampata(std::int32_t numDoma)
{
    p_.write(QByteArray::fromStdString(ComandoStampa) + ' ' + QByteArray::number(numDoma) + '\n');
    p_.waitForBytesWritten(10000);
    return risposta();
}

QString AltraPostazione::risposta()
{
    while (!p_.canReadLine() && p_.waitForReadyRead(10000)) {
    }
    return QString::fromUtf8(p_.readLine()).trimmed();
}

bool AvviatoComeAltraPostazione(int argc, char** argv, int& esito)
{
    if (argc != 4 || QByteArray(argv[1]) != Opzione)
        return false;
    QCoreApplication app(argc, argv);
    esito = tieniAperto(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return true;
}
