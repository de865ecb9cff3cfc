#include "AltraPostazione.h"

#include "Connessione.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

namespace {

const char* const Opzione = "--tieni";

int tieniAperto(const QString& percorso, const QString& modo)
{
    Connessione c;
    try {
        c.Open(percorso, modo == "esclusivo" ? ModoApertura::CondivisioneEsclusiva : ModoApertura::LetturaScrittura);
    } catch (const ErroreVB& e) {
        std::cout << "ERRORE " << e.Number() << std::endl;
        return 1;
    }
    std::cout << "APERTO" << std::endl;
    std::string riga;
    std::getline(std::cin, riga);
    return 0;
}

} // namespace

AltraPostazione::AltraPostazione(const QString& percorsoDB, const QString& modo)
{
    p_.start(QCoreApplication::applicationFilePath(), {Opzione, percorsoDB, modo});
    p_.waitForStarted();
    p_.waitForReadyRead(10000);
    esito_ = QString::fromUtf8(p_.readLine()).trimmed();
}

AltraPostazione::~AltraPostazione()
{
    p_.closeWriteChannel();
    p_.waitForFinished(10000);
}

bool AvviatoComeAltraPostazione(int argc, char** argv, int& esito)
{
    if (argc != 4 || QByteArray(argv[1]) != Opzione)
        return false;
    QCoreApplication app(argc, argv);
    esito = tieniAperto(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return true;
}
