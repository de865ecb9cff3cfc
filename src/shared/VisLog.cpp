/*
 * Reads the lines of a log file, then either records the request for scripted dialogs or shows the
 * text in a modal window. The reading comes first, so an unreadable file is reported in both modes
 * and no window is built for it.
 */
#include "VisLog.h"
#include "ui_VisLog.h"

#include "Aiuto.h"
#include "CarattereFisso.h"
#include "DialoghiScriptati.h"
#include "ErroreVB.h"
#include "FileTesto.h"
#include "MsgBox.h"

#include <QApplication>
#include <QFileInfo>

namespace {

QString messaggioLogIllegibile(const ErroreVB& errore, const QString& percorso)
{
    return TestoErroreRoutine(QStringLiteral("VisLog"), errore)
        + QStringLiteral("\nImpossibile visualizzare il file di log.\n\n")
        + QStringLiteral("Sarà possibile visualizzarlo in un secondo tempo ")
        + QStringLiteral("entrando in Gestione Risorse, cliccando con il tasto destro del mouse ")
        + QStringLiteral("sul file ") + percorso
        + QStringLiteral(", selezionando Apri con... e NotePad dall'elenco ")
        + QStringLiteral("che comparirà a video.");
}

} // namespace

FinestraLog::FinestraLog(const QString& titolo, const QString& testo, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FinestraLog>())
{
    ui_->setupUi(this);
    AiutoConF1(*this, ContestoIndiceAiuto);
    setWindowTitle(titolo);
    ui_->txtLog->setFont(CarattereFisso());
    ui_->txtLog->setPlainText(testo);
}

// Defined here, where ui_VisLog.h makes Ui::FinestraLog a complete type; unique_ptr cannot delete
// it where it is only declared, as in the header.
FinestraLog::~FinestraLog() = default;

void VisLog(const QString& percorso)
{
    QStringList righe;
    try {
        righe = RigheDelFile(percorso);
    } catch (const ErroreVB& e) {
        MsgBox(messaggioLogIllegibile(e, percorso), vbCritical, QStringLiteral("QZ41VMK"));
        return;
    }
    const QString titolo = QFileInfo(percorso).fileName();
    // Checked before the window is built, since exec() would wait for a user to close it.
    if (DialoghiScriptati::attivo()) {
        DialoghiScriptati::registra({QStringLiteral("VisLog"), percorso, titolo, 0});
        return;
    }
    // Without an active window the parent is null and the dialog stands on its own. It lives on
    // the stack, so it is gone when the function returns.
    FinestraLog finestra(titolo, righe.join(u'\n'), QApplication::activeWindow());
    finestra.exec();
}
