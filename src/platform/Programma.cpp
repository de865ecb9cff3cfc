#include "Programma.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

namespace {

const QString ApplicazioneUtente = QStringLiteral("QN");
const QString SezioneUtente = QStringLiteral("QZ41VMK");
const QString ChiaveEmail = QStringLiteral("E-Mail");

std::vector<std::function<void()>>& azioniFinali()
{
    static std::vector<std::function<void()>> azioni;
    return azioni;
}

bool& modoTest()
{
    static bool attivo = false;
    return attivo;
}

} // namespace

QString CartellaProgrammaPredefinita()
{
    const QString scelta = qEnvironmentVariable("QZ41VMK_CARTELLA");
    const QString cartella = scelta.isEmpty() ? QCoreApplication::applicationDirPath()
                                              : QDir(scelta).absolutePath();
    return cartella.endsWith('/') ? cartella : cartella + '/';
}

// One file per application in the user's configuration folder ($XDG_CONFIG_HOME/QN.ini),
// one group per section.
QString GetSetting(const QString& applicazione, const QString& sezione, const QString& chiave,
                   const QString& predefinito)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, applicazione);
    s.beginGroup(sezione);
    return s.value(chiave, predefinito).toString();
}

void SaveSetting(const QString& applicazione, const QString& sezione, const QString& chiave,
                 const QString& valore)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, applicazione);
    s.beginGroup(sezione);
    // The file may be on a network home, where each write waits for the disk.
    if (s.contains(chiave) && s.value(chiave).toString() == valore)
        return;
    s.setValue(chiave, valore);
    s.sync();
}

QString LeggiImpostazioneUtente(const QString& chiave, const QString& predefinito)
{
    return GetSetting(ApplicazioneUtente, SezioneUtente, chiave, predefinito);
}

void SalvaImpostazioneUtente(const QString& chiave, const QString& valore)
{
    SaveSetting(ApplicazioneUtente, SezioneUtente, chiave, valore);
}

QString LeggiEmailUtente(const QString& predefinito)
{
    return LeggiImpostazioneUtente(ChiaveEmail, predefinito);
}

void SalvaEmailUtente(const QString& indirizzo)
{
    SalvaImpostazioneUtente(ChiaveEmail, indirizzo);
}

namespace Programma {

void allaFine(std::function<void()> azione)
{
    azioniFinali().push_back(std::move(azione));
}

// Each action runs once: a second Fine() (a test ending the program again) finds
// only what was registered since.
void Fine()
{
    const auto azioni = std::exchange(azioniFinali(), {});
    for (const auto& azione : azioni) {
        try {
            azione();
        } catch (...) {
            // Ending goes on whatever an action does, as End did.
        }
    }
    if (modoTest())
        throw FineProgramma{};
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(0);
}

void impostaModoTest(bool attivo)
{
    modoTest() = attivo;
}

} // namespace Programma
