#include "ColonneSceltaFile.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace {

enum Colonna { Nome, Dimensione, Tipo, DataModifica, Colonne };

class ModelloItaliano : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (ruolo != Qt::DisplayRole || !file || !indice.isValid())
            return QIdentityProxyModel::data(indice, ruolo);
        const QModelIndex origine = mapToSource(indice);
        const QFileInfo info = file->fileInfo(origine);
        switch (indice.column()) {
        case Dimensione:
            return info.isFile() ? QLocale().formattedDataSize(info.size()) : QString();
        case Tipo:
            return info.isFile() ? file->type(origine) : tipoNonFile(file->type(origine));
        case DataModifica:
            return QLocale().toString(file->lastModified(origine), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(indice, ruolo);
        }
    }

private:
    // The icon provider names what is not a file ("Folder", "Drive", "Shortcut",
    // "Unknown") in English texts that Qt's catalogue translates under the file
    // dialog's name only; a file's type is already in the default locale's language.
    static QString tipoNonFile(const QString& tipo)
    {
        return QCoreApplication::translate("QFileDialog", tipo.toUtf8().constData());
    }
};

// Wider by `di`, kept on the screen: it moves left where its right edge would leave it.
void allargaSulloSchermo(QWidget& finestra, int di)
{
    const QRect schermo = finestra.screen()->availableGeometry();
    QRect posto = finestra.geometry();
    posto.setWidth(std::min(posto.width() + di, schermo.width()));
    if (posto.right() > schermo.right())
        posto.moveRight(schermo.right());
    finestra.setGeometry(posto);
}

// Widens, never narrows: the user's own widths, which the dialog keeps, stay. Only on
// screen, where the list has its width.
void allargaColonne(QFileDialog& dialogo, QTreeView& elenco)
{
    if (!dialogo.isVisible())
        return;
    QHeaderView& intestazione = *elenco.header();
    const QAbstractItemView& vista = elenco;  // where the tree's measure of its texts is public
    int mancante = -elenco.viewport()->width();
    for (int colonna = Nome; colonna < Colonne; ++colonna) {
        const int necessaria = std::max(intestazione.sectionSizeHint(colonna), vista.sizeHintForColumn(colonna));
        if (colonna != Nome && intestazione.sectionSize(colonna) < necessaria)
            intestazione.resizeSection(colonna, necessaria);
        mancante += intestazione.sectionSize(colonna);
    }
    if (mancante > 0)
        allargaSulloSchermo(dialogo, mancante);
}

// Fits the columns as the dialog comes on screen and whenever a folder's list is in.
class Adattamento : public QObject {
public:
    Adattamento(QFileDialog& dialogo, QTreeView& elenco) : QObject(&dialogo), dialogo_(dialogo), elenco_(elenco)
    {
        dialogo.installEventFilter(this);
    }

    void adatta() { allargaColonne(dialogo_, elenco_); }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == &dialogo_ && evento->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, &Adattamento::adatta, Qt::QueuedConnection);
        return false;
    }

private:
    QFileDialog& dialogo_;
    QTreeView& elenco_;
};

} // namespace

void ColonneInItaliano(QFileDialog& dialogo)
{
    // The detailed list is the dialog's only tree.
    auto* elenco = dialogo.findChild<QTreeView*>();
    if (!elenco)
        return;
    dialogo.setProxyModel(new ModelloItaliano(&dialogo));
    auto* adattamento = new Adattamento(dialogo, *elenco);
    auto* file = qobject_cast<QFileSystemModel*>(dialogo.proxyModel()->sourceModel());
    QObject::connect(file, &QFileSystemModel::directoryLoaded, adattamento, &Adattamento::adatta,
                     Qt::QueuedConnection);
}
