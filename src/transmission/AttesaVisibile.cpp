#include "AttesaVisibile.h"

#include "Inet.h"
#include "RichiestaServer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>

AttesaVisibile::AttesaVisibile(QLabel& riga, QAbstractButton& annulla, RichiestaServer& richiesta)
    : riga_(&riga), annulla_(&annulla), testoPrima_(riga.text()), rigaNascostaPrima_(riga.isHidden())
{
    clic_ = QObject::connect(&annulla, &QAbstractButton::clicked, &richiesta, [this, &richiesta] {
        richiesta.Annulla();
        nascondi();
    });
    // The answer (or the transfer's error) has come: nothing is awaited any more.
    fine_ = QObject::connect(&richiesta, &RichiestaServer::StatoCambiato, &riga, [this](int stato) {
        if (stato == Inet::icError || stato == Inet::icResponseCompleted)
            nascondi();
    });
}

AttesaVisibile::~AttesaVisibile()
{
    QObject::disconnect(clic_);
    QObject::disconnect(fine_);
    nascondi();
}

// The button comes into sight with the keys, which the disabled button pressed has lost.
void AttesaVisibile::mostra(const QString& testo)
{
    inVista_ = true;
    finestra_ = riga_->window();
    misuraPrima_ = finestra_->size();
    riga_->setText(testo);
    riga_->show();
    annulla_->setEnabled(true);
    annulla_->show();
    annulla_->setFocus();
}

void AttesaVisibile::nascondi()
{
    if (!inVista_)
        return;
    inVista_ = false;
    if (riga_) {
        riga_->setText(testoPrima_);
        riga_->setHidden(rigaNascostaPrima_);
    }
    if (annulla_)
        annulla_->hide();
    ridaiMisura();
}

// The layout first takes back the room of what has hidden, so that the window may shrink.
void AttesaVisibile::ridaiMisura()
{
    if (!finestra_)
        return;
    if (QLayout* disposizione = finestra_->layout())
        disposizione->activate();
    finestra_->resize(misuraPrima_);
}
