#include "MsgBox.h"

#include "ColonneSceltaFile.h"
#include "DialoghiScriptati.h"
#include "FinestraGuida.h"
#include "ScatolaMessaggio.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

using DialoghiScriptati::Finestra;

namespace {

QString& titoloProgramma()
{
    static QString titolo = QStringLiteral("Corvalde ZELTARO 2018");
    return titolo;
}

QString titoloMostrato(const QString& titolo)
{
    return titolo.isEmpty() ? TitoloProgramma() : titolo;
}

// The window system shows the program's name in place of an empty title; a blank is
// an empty title bar.
const QString TitoloVuoto = QStringLiteral(" ");

bool finestraNormale(const QWidget& w)
{
    const Qt::WindowType tipo = w.windowType();
    return w.isVisible() && w.isEnabled() && (tipo == Qt::Window || tipo == Qt::Dialog);
}

// A window that a modal window does not block: the modal itself, or a window opened
// from it.
bool nonBloccata(const QWidget& finestra, const QWidget* modale)
{
    for (const QWidget* w = &finestra; modale && w; w = w->parentWidget()) {
        if (w == modale)
            return true;
    }
    return !modale;
}

// The active window, unless a modal window blocks it (the window system may activate
// the window below when a dialog closes), or there is none yet: then the modal window
// on top, or the one window the program shows. Never the help, which raises no box:
// while it is active, the window it is beside.
QWidget* finestraMadre()
{
    QWidget* modale = QApplication::activeModalWidget();
    QWidget* attiva = QApplication::activeWindow();
    if (qobject_cast<FinestraGuida*>(attiva))
        attiva = FinestraGuida::finestraAccanto();
    if (attiva && attiva->isVisible() && nonBloccata(*attiva, modale))
        return attiva;
    if (modale)
        return modale;
    QWidgetList aperte = QApplication::topLevelWidgets();
    aperte.removeIf([](const QWidget* w) { return !finestraNormale(*w) || qobject_cast<const FinestraGuida*>(w); });
    return aperte.size() == 1 ? aperte.first() : nullptr;
}

struct Pulsante {
    QString testo;
    int valore;
};

// The buttons of a set, left to right, and the value Escape gives (0: Escape does nothing).
struct Pulsantiera {
    QList<Pulsante> pulsanti;
    int escape;
};

Pulsantiera pulsantiera(int stile)
{
    const Pulsante ok{QStringLiteral("OK"), vbOK};
    const Pulsante annulla{QStringLiteral("Annulla"), vbCancel};
    const Pulsante interrompi{QStringLiteral("Interrompi"), vbAbort};
    const Pulsante riprova{QStringLiteral("Riprova"), vbRetry};
    const Pulsante ignora{QStringLiteral("Ignora"), vbIgnore};
    const Pulsante si{QStringLiteral("Sì"), vbYes};
    const Pulsante no{QStringLiteral("No"), vbNo};
    switch (stile & 0x0F) {
    case vbOKCancel: return {{ok, annulla}, vbCancel};
    case vbAbortRetryIgnore: return {{interrompi, riprova, ignora}, 0};
    case vbYesNoCancel: return {{si, no, annulla}, vbCancel};
    case vbYesNo: return {{si, no}, 0};
    case vbRetryCancel: return {{riprova, annulla}, vbCancel};
    default: return {{ok}, vbOK};
    }
}

QMessageBox::Icon icona(int stile)
{
    switch (stile & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A default button beyond the set falls back to the first one.
qsizetype indicePredefinito(int stile, qsizetype quanti)
{
    const qsizetype indice = (stile & 0x300) / vbDefaultButton2;
    return indice < quanti ? indice : 0;
}

int rispostaScriptata(const Finestra& f, const QVariant& risposta)
{
    const int valore = risposta.toInt();
    for (const Pulsante& p : pulsantiera(f.stile).pulsanti) {
        if (p.valore == valore)
            return valore;
    }
    qFatal("DialoghiScriptati: MsgBox \"%s\" (title \"%s\"): the queued answer %d is not "
           "one of its buttons", qPrintable(f.testo), qPrintable(f.titolo), valore);
}

// VB's line breaks are CR LF; the box shows them as plain line breaks.
QString testoVisibile(QString testo)
{
    return testo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

int mostraScatola(const QString& testo, int stile, const QString& titolo)
{
    ScatolaMessaggio box(finestraMadre());
    box.setWindowTitle(titolo.isEmpty() ? TitoloVuoto : titolo);
    box.setTextFormat(Qt::PlainText);
    box.setText(testoVisibile(testo));
    box.setIcon(icona(stile));

    // All buttons share one role, so that the box keeps VB's order on every platform.
    // With that role and no escape button, Escape and closing the window do nothing.
    const Pulsantiera set = pulsantiera(stile);
    QList<QPushButton*> bottoni;
    for (const Pulsante& p : set.pulsanti) {
        bottoni << box.addButton(p.testo, QMessageBox::ActionRole);
        if (p.valore == set.escape)
            box.setEscapeButton(bottoni.last());
    }
    box.setDefaultButton(bottoni.at(indicePredefinito(stile, bottoni.size())));
    const FinestraGuida::AlSuoPosto guida(box);
    box.exec();
    const qsizetype premuto = bottoni.indexOf(box.clickedButton());
    if (premuto < 0) // closed without a button, e.g. when the program quits
        return set.escape ? set.escape : set.pulsanti.first().valore;
    return set.pulsanti.at(premuto).valore;
}

// "Desc (*.a;*.b)|*.a;*.b|..." -> "Desc (*.a *.b);;...". Qt reads the patterns from the
// last parenthesis of each entry, so they are always written there; VB's "*.*" means
// every file, also those without a dot.
QString filtroQt(const QString& filtroVB)
{
    const QStringList parti = filtroVB.split(u'|');
    QStringList filtri;
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        QString descrizione = parti[i].trimmed();
        const QString modelliVB = parti[i + 1].trimmed();
        if (descrizione.endsWith(u'(' + modelliVB + u')'))
            descrizione = descrizione.chopped(modelliVB.size() + 2).trimmed();
        QStringList modelli = modelliVB.split(u';', Qt::SkipEmptyParts);
        for (QString& m : modelli)
            m = m.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : m.trimmed();
        filtri << QStringLiteral("%1 (%2)").arg(descrizione, modelli.join(u' '));
    }
    return filtri.join(QLatin1String(";;"));
}

QString mostraSceltaFile(ModoFile modo, const QString& titolo, const QString& cartella,
                         const QString& nomeFile, const QString& filtro)
{
    QFileDialog dialogo(finestraMadre(), titolo, cartella, filtroQt(filtro));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    ColonneInItaliano(dialogo);
    const bool apri = modo == ModoFile::Apri;
    dialogo.setAcceptMode(apri ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialogo.setFileMode(apri ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Cerca in:"));
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Nome file:"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo file:"));
    dialogo.setLabelText(QFileDialog::Accept, apri ? QStringLiteral("Apri") : QStringLiteral("Salva"));
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
    if (!nomeFile.isEmpty())
        dialogo.selectFile(nomeFile);
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    return dialogo.selectedFiles().value(0);
}

} // namespace

QString TitoloProgramma() { return titoloProgramma(); }
void ImpostaTitoloProgramma(const QString& titolo) { titoloProgramma() = titolo; }

int MsgBox(const QString& testo, int stile, const std::optional<QString>& titolo)
{
    const Finestra f{QStringLiteral("MsgBox"), testo, titolo.value_or(TitoloProgramma()), stile};
    QVariant risposta;
    if (DialoghiScriptati::prendiRisposta(f, risposta))
        return rispostaScriptata(f, risposta);
    return mostraScatola(f.testo, f.stile, f.titolo);
}

QString InputBox(const QString& testo, const QString& titolo, const QString& predefinito)
{
    const Finestra f{QStringLiteral("InputBox"), testo, titoloMostrato(titolo), 0};
    QVariant risposta;
    if (DialoghiScriptati::prendiRisposta(f, risposta))
        return risposta.toString();

    QInputDialog dialogo(finestraMadre());
    dialogo.setInputMode(QInputDialog::TextInput);
    dialogo.setWindowTitle(f.titolo);
    dialogo.setLabelText(testo);
    dialogo.setTextValue(predefinito);
    dialogo.setOkButtonText(QStringLiteral("OK"));
    dialogo.setCancelButtonText(QStringLiteral("Annulla"));
    return dialogo.exec() == QDialog::Accepted ? dialogo.textValue() : QString();
}

QString ScegliFile(ModoFile modo, const QString& titolo, const QString& cartella,
                   const QString& nomeFile, const QString& filtro)
{
    const Finestra f{QStringLiteral("ScegliFile"), filtro, titoloMostrato(titolo),
                     static_cast<int>(modo)};
    QVariant risposta;
    if (DialoghiScriptati::prendiRisposta(f, risposta))
        return risposta.toString();
    return mostraSceltaFile(modo, f.titolo, cartella, nomeFile, filtro);
}

bool MostraGuida(const QString& fileAiuto, int contesto, const QWidget* finestra)
{
    const bool esiste = QFileInfo(fileAiuto).isFile();
    if (DialoghiScriptati::attivo()) {
        DialoghiScriptati::registra(
            Finestra{QStringLiteral("MostraGuida"), fileAiuto, TitoloProgramma(), contesto});
        return esiste;
    }
    return esiste && FinestraGuida::istanza()->mostra(fileAiuto, contesto, finestra);
}
