#pragma once
// The program folder, per-user settings and the program's one "End".
#include <QString>
#include <functional>

// The folder of the executable, or the folder named by QZ41VMK_CARTELLA;
// always ends with "/".
QString CartellaProgrammaPredefinita();

// VB's GetSetting / SaveSetting over QSettings, in the user's
// configuration folder.
QString GetSetting(const QString& applicazione, const QString& sezione, const QString& chiave,
                   const QString& predefinito = QString());
void SaveSetting(const QString& applicazione, const QString& sezione, const QString& chiave,
                 const QString& valore);

// The per-user settings of this program: application "QN", section "QZ41VMK".
QString LeggiImpostazioneUtente(const QString& chiave, const QString& predefinito = QString());
void SalvaImpostazioneUtente(const QString& chiave, const QString& valore);

// The user's e-mail address, the per-user setting "E-Mail". The boxes that offer it for
// editing read it with EmailDaCompilare as default, the requests that send it with the
// empty text.
inline const QString EmailDaCompilare = QStringLiteral("Indirizzo e-mail...");
QString LeggiEmailUtente(const QString& predefinito = QString());
void SalvaEmailUtente(const QString& indirizzo);

namespace Programma {
// Registers what must run before the program ends (the database layer registers
// the close of the connection).
void allaFine(std::function<void()> azione);

// Thrown by Fine() in test mode, so that nothing after an "End" runs.
struct FineProgramma {};

// VB's End: runs the registered actions, then ends the process at once, as End did.
// In test mode it throws FineProgramma instead, which the test catches.
[[noreturn]] void Fine();
void impostaModoTest(bool attivo);
}
