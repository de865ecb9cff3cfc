/*
 * Shows and edits one text that the caller has left in Stato, loading it in the constructor. Only
 * the confirm button writes to the text and caret there; closing in another way leaves them
 * untouched, so the caller can read Stato back in either case.
 */
#include "Testo.h"
#include "ui_Testo.h"

#include "Aiuto.h"
#include "CarattereFisso.h"
#include "FiltriTasti.h"
#include "Immagini.h"
#include "LunghezzaMassima.h"
#include "Stato.h"

#include <QTextCursor>

#include <algorithm>

Testo::Testo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Testo>())
{
    ui->setupUi(this);
    ui->txtTesto->setFont(CarattereFisso());
    InstallaFiltro(ui->txtTesto, Filtro::VerificaCancelletto);
    connect(ui->cmdConfTesto, &QPushButton::clicked, this, &Testo::cmdConfTesto_Click);
    connect(ui->cmAnnTesto, &QPushButton::clicked, this, &QDialog::reject);
    AiutoConF1(*this, ContestoAiuto);
    Form_Load();
}

Testo::~Testo() = default;

void Testo::Form_Load()
{
    Immagini::ApplicaSfondo(*this);
    ui->txtTesto->setPlainText(Stato::TestoDescrittivo);
    QTextCursor cursore = ui->txtTesto->textCursor();
    // Clamped because setPosition does not accept a position beyond the end of the document.
    cursore.setPosition(std::clamp<int>(Stato::PosizioneCursoreTesto, 0, int(Stato::TestoDescrittivo.size())));
    ui->txtTesto->setTextCursor(cursore);
    ui->lblTesto->setText(Stato::TitoloTesto);
    ui->lblMaxRighe->setText(QStringLiteral("Numero massimo di righe: ") + QString::number(Stato::MaxRigheTesto));
    // A limit of 10 lines allows 700 characters, one of 6 allows 420; the limit is on characters,
    // not on line breaks.
    LimitaLunghezza(*ui->txtTesto, Stato::MaxRigheTesto * CaratteriPerRiga);
    Stato::TastoPremutoTesto = false;

    // A mode other than "READWRITE" counts as read-only.
    const bool modificabile = Stato::ModalitaTesto == QLatin1String("READWRITE");
    ui->lblNonModif->setVisible(!modificabile);
    ui->cmdConfTesto->setEnabled(modificabile);
    ui->cmAnnTesto->setText(modificabile ? QStringLiteral("Annulla") : QStringLiteral("Esci"));
    ui->txtTesto->setReadOnly(!modificabile);
}

void Testo::cmdConfTesto_Click()
{
    Stato::TestoDescrittivo = ui->txtTesto->toPlainText();
    Stato::PosizioneCursoreTesto = 0;
    accept();
}
