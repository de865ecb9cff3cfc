#include "FinestraGuida.h"

#include "MsgBox.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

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
}

void FinestraGuida::mostra(const QString& fileAiuto, int contesto)
{
    const QUrl pagina = QUrl::fromLocalFile(QFileInfo(fileAiuto).absoluteFilePath());
    if (testo_->source().adjusted(QUrl::RemoveFragment) != pagina)
        testo_->setSource(pagina);
    setWindowTitle(TitoloProgramma());
    seguiFinestraModale();
    show();
    raise();
    activateWindow();
    // The keyboard scrolls the page as soon as the window is shown.
    testo_->setFocus();
    testo_->scrollToAnchor(QString::number(contesto));
}

void FinestraGuida::seguiFinestraModale()
{
    QWidget* modale = QApplication::activeModalWidget();
    if (modale == parentWidget())
        return;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    const bool visibile = isVisible();
    setParent(modale, windowFlags());
    if (modale)
        modale->installEventFilter(this);
    if (visibile)
        show();
}

// When its modal window closes, the help stays on screen above the window beneath.
bool FinestraGuida::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == parentWidget() && evento->type() == QEvent::Hide)
        seguiFinestraModale();
    return QDialog::eventFilter(oggetto, evento);
}
