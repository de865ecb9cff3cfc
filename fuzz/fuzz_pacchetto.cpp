// The bundle splitter on any server answer: it must never crash, and it may write only
// the files the download is for, only inside the program folder. The program folder
// is a subfolder of a temporary root, so that a write beside it is seen too.
#include "PacchettoScarico.h"
#include "Stato.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kPacchetto = QStringLiteral("$pacchetto.tx1");
const QString kNomeCartella = QStringLiteral("programma");
const QStringList kAmmessi = {QStringLiteral("oper.tx1"), QStringLiteral("compo.tx1")};

struct Cartelle {
    QTemporaryDir radice;
    QString programma = radice.path() + u'/' + kNomeCartella + u'/';
    Cartelle()
    {
        if (!radice.isValid() || !QDir().mkpath(programma))
            std::abort();
        Stato::CartellaProgramma = programma;
    }
};

// Nothing beside the program folder, and in it only the bundle and the download's files,
// which it removes for the next input.
void verificaEPulisci(const Cartelle& c)
{
    const QStringList radice = QDir(c.radice.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                              | QDir::NoDotAndDotDot);
    if (radice != QStringList{kNomeCartella})
        std::abort();
    QDir programma(c.programma);
    for (const QString& nome : programma.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot)) {
        if (nome != kPacchetto && !kAmmessi.contains(nome))
            std::abort();
        if (!programma.remove(nome))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    static Cartelle cartelle;
    QFile pacchetto(cartelle.programma + kPacchetto);
    if (!pacchetto.open(QIODevice::WriteOnly))
        std::abort();
    pacchetto.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(quanti));
    pacchetto.close();

    EsplodiFileScaricato(kPacchetto, kAmmessi);
    verificaEPulisci(cartelle);
    return 0;
}
