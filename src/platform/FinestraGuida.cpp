#include "FinestraGuida.h"

#include "MsgBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

FinestraGuida* FinestraGuida::istanza()
{
    static QPointer<FinestraGuida> finestra;
    if (!finestra) {
        finestra = new FinestraGuida;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, finestra, &QObject::deleteLater);
    }
    return finestra;
}

FinestraGuida::FinestraGuida(QWidget* parent)
    : QDialog(parent), testo_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("FinestraGuida"));
    testo_->setObjectName(QStringLiteral("testoGuida"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(testo_);
    resize(640, 480);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FinestraGuida::risaliSullaFinestraAttiva);
}

void FinestraGuida::mostra(const QString& fileAiuto, int contesto, const QWidget* finestra)
{
    const QUrl pagina = QUrl::fromLocalFile(QFileInfo(fileAiuto).absoluteFilePath());
    if (testo_->source().adjusted(QUrl::RemoveFragment) != pagina)
        testo_->setSource(pagina);
    setWindowTitle(TitoloProgramma());
    QWindow* richiesta = finestra ? finestra->window()->windowHandle() : finestraDellaRichiesta();
    if (richiesta && richiesta != sotto_) {
        // The window manager reads the window the help stands on when the help is shown.
        hide();
        poggiaSu(richiesta);
    }
    show();
    raise();
    activateWindow();
    // The keyboard scrolls the page as soon as the window is shown.
    testo_->setFocus();
    if (contesto == 0)
        testo_->verticalScrollBar()->setValue(0);
    else
        testo_->scrollToAnchor(QString::number(contesto));
}

QWindow* FinestraGuida::finestraDellaRichiesta() const
{
    QWidget* finestra = QApplication::activeModalWidget();
    if (!finestra)
        finestra = QApplication::activeWindow();
    return finestra && finestra != this ? finestra->windowHandle() : nullptr;
}

void FinestraGuida::poggiaSu(QWindow* finestra)
{
    if (!windowHandle())
        create();
    disconnect(chiusuraSotto_);
    sotto_ = finestra;
    windowHandle()->setTransientParent(finestra);
    if (finestra)
        chiusuraSotto_ = connect(finestra, &QWindow::visibleChanged, this, &FinestraGuida::poggiaSullaFinestraSotto);
}

// Some window managers raise a modal window the user clicks above the windows that stand
// on it: the help goes back above its window when that window takes the keys, as long as
// it is the modal window on top (any window opened after it is modal, and above it).
void FinestraGuida::risaliSullaFinestraAttiva(QWindow* attiva)
{
    if (attiva && attiva == sotto_ && attiva == QGuiApplication::modalWindow() && isVisible())
        raise();
}

// The window beneath is the one the closed window stood on.
void FinestraGuida::poggiaSullaFinestraSotto()
{
    if (sotto_ && !sotto_->isVisible())
        poggiaSu(sotto_->transientParent());
}
