#include "FinestraGuida.h"

#include "MsgBox.h"

#include <QApplication>
#include <QEvent>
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
    // Some window managers raise a modal window the user clicks above every window that
    // stands on it, the help too: the help keeps above the program's windows all the same.
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

void FinestraGuida::mostra(const QString& fileAiuto, int contesto)
{
    const QUrl pagina = QUrl::fromLocalFile(QFileInfo(fileAiuto).absoluteFilePath());
    if (testo_->source().adjusted(QUrl::RemoveFragment) != pagina)
        testo_->setSource(pagina);
    setWindowTitle(TitoloProgramma());
    poggiaSullaFinestraAttiva();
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

// A modal window that opens while the help is shown blocks it: the help stands on it.
bool FinestraGuida::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowBlocked)
        QMetaObject::invokeMethod(this, &FinestraGuida::poggiaSullaFinestraAttiva, Qt::QueuedConnection);
    return QDialog::event(evento);
}

// When the window it stands on closes, the help stands on the window beneath.
void FinestraGuida::poggiaSullaFinestraAttiva()
{
    if (!windowHandle())
        create();
    QWidget* attiva = QApplication::activeModalWidget();
    if (!attiva)
        attiva = QApplication::activeWindow();
    if (!attiva || attiva == this || attiva->windowHandle() == sotto_)
        return;
    disconnect(chiusuraSotto_);
    sotto_ = attiva->windowHandle();
    windowHandle()->setTransientParent(sotto_);
    chiusuraSotto_ = connect(sotto_, &QWindow::visibleChanged, this, &FinestraGuida::poggiaSullaFinestraAttiva,
                             Qt::QueuedConnection);
}
