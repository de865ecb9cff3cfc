#pragma once
// A wait on the region's services as its window shows it: a line that says what the
// program waits for ("... in corso, attendere...") and an "Annulla" that gives the
// request up at once (RichiestaServer::Annulla), both in sight from `mostra` until the
// request ends, however it ends. The line then gets back its text and visibility, the
// button hides again, and the window gets back the size it had before the wait made room
// for them.
#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;
class RichiestaServer;

// The line of the send windows while the version check waits on the server.
inline const QString TestoControlloVersione =
    QStringLiteral("Controllo della versione dell'applicativo in corso, attendere...");

class AttesaVisibile {
public:
    AttesaVisibile(QLabel& riga, QAbstractButton& annulla, RichiestaServer& richiesta);
    ~AttesaVisibile();
    AttesaVisibile(const AttesaVisibile&) = delete;
    AttesaVisibile& operator=(const AttesaVisibile&) = delete;

    // Shows the wait for the request about to be made, saying `testo`.
    void mostra(const QString& testo);

private:
    void nascondi();
    void ridaiMisura();

    QPointer<QLabel> riga_;
    QPointer<QAbstractButton> annulla_;
    QPointer<QWidget> finestra_;
    QSize misuraPrima_;
    const QString testoPrima_;
    const bool rigaNascostaPrima_;
    bool inVista_ = false;
    QMetaObject::Connection clic_;
    QMetaObject::Connection fine_;
};
