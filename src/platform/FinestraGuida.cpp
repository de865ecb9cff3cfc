#include "FinestraGuida.h"

#include "CorniciX11.h"
#include "LetturaLimitata.h"
#include "MsgBox.h"
#include "PostoAccanto.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QRect rettangoloSulloSchermo(const QWidget& campo)
{
    return {campo.mapToGlobal(QPoint(0, 0)), campo.size()};
}

// The field with the keys in `finestra`; none when the keys are elsewhere.
const QWidget* campoConLaTastiera(const QWindow* finestra)
{
    const QWidget* campo = QApplication::focusWidget();
    return campo && campo->window()->windowHandle() == finestra ? campo : nullptr;
}

} // namespace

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
    connect(qApp, &QApplication::focusChanged, this, &FinestraGuida::scopriIlCampo);
}

bool FinestraGuida::mostra(const QString& fileAiuto, int contesto, const QWidget* finestra)
{
    if (!carica(fileAiuto))
        return false;
    setWindowTitle(TitoloProgramma());
    QWindow* richiesta = finestra ? finestra->window()->windowHandle() : finestraDellaRichiesta();
    const bool altraFinestra = richiesta && richiesta != sotto_;
    if (altraFinestra)
        poggiaSu(richiesta);
    if (altraFinestra || !isVisible())
        mettitiAccanto();
    show();
    raise();
    activateWindow();
    // The keyboard scrolls the page as soon as the window is shown.
    testo_->setFocus();
    if (contesto == 0)
        testo_->verticalScrollBar()->setValue(0);
    else
        testo_->scrollToAnchor(QString::number(contesto));
    return true;
}

// The page is read as the program reads every file at its own names, never by the
// browser from the name: a pipe or a huge file put there cannot stop or swamp the
// program. Its links lead to its own anchors only.
bool FinestraGuida::carica(const QString& fileAiuto)
{
    const QString pagina = QFileInfo(fileAiuto).absoluteFilePath();
    if (pagina == pagina_)
        return true;
    const LetturaLimitata::Lettura letta = LetturaLimitata::Leggi(pagina, LetturaLimitata::MassimoGuida);
    if (!letta.letta())
        return false;
    QStringDecoder decodifica(QStringConverter::encodingForHtml(letta.byte).value_or(QStringConverter::Utf8));
    testo_->setHtml(decodifica(letta.byte));
    pagina_ = pagina;
    return true;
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
    AnnunciaFinestraSotto(*windowHandle());
    if (finestra)
        chiusuraSotto_ = connect(finestra, &QWindow::visibleChanged, this, &FinestraGuida::poggiaSullaFinestraSotto);
}

// The window beneath is the one the closed window stood on.
void FinestraGuida::poggiaSullaFinestraSotto()
{
    if (sotto_ && !sotto_->isVisible())
        poggiaSu(sotto_->transientParent());
}

// Before the help is first shown the window manager has not framed it yet: its frame
// is taken to be as wide as that of the window it stands on.
void FinestraGuida::mettitiAccanto()
{
    if (!sotto_ || !sotto_->screen())
        return;
    const QMargins cornice = CorniceDi(*sotto_);
    const QMargins corniceGuida = isVisible() ? CorniceDi(*windowHandle()) : cornice;
    const QWidget* campo = campoConLaTastiera(sotto_);
    const PostiAccanto posti = PostoAccanto(size().grownBy(corniceGuida), sotto_->geometry().marginsAdded(cornice),
                                            campo ? rettangoloSulloSchermo(*campo) : QRect(),
                                            sotto_->screen()->availableGeometry());
    if (!posti.spostamento.isNull())
        sotto_->setPosition(sotto_->position() + posti.spostamento);
    setGeometry(posti.aiuto.marginsRemoved(corniceGuida));
}

void FinestraGuida::scopriIlCampo(QWidget*, QWidget* campo)
{
    if (isVisible() && campo && campo->window()->windowHandle() == sotto_
        && geometry().marginsAdded(CorniceDi(*windowHandle())).intersects(rettangoloSulloSchermo(*campo)))
        mettitiAccanto();
}
