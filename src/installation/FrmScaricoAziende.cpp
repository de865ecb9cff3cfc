/*
 * Runs the dialog in which subjects are gathered, and keeps its single shared instance.
 * CmdIns_Click picks single or range entry; both check the limit, normalise the numbers and pass
 * lines to aggiungi, which drops repeats. cmdOk_Click hands the lines to CreaParametriScarico and
 * stores the fields only when they were built, so DatiRichiesta is to be read after a
 * confirmation. MostraElencoScaricoAziende destroys the instance after a cancel, while a confirmed
 * one stays loaded.
 */
#include "FrmScaricoAziende.h"
#include "ui_FrmScaricoAziende.h"

#include "Aiuto.h"
#include "FileTesto.h"
#include "FiltriTasti.h"
#include "Immagini.h"
#include "MenuPrincipale.h"
#include "MsgBox.h"
#include "ParametriScarico.h"
#include "Puntatore.h"
#include "Stato.h"
#include "VoceOperatore.h"

#include <QKeyEvent>
#include <QPointer>
#include <QSet>

namespace {

constexpr int ContestoAiuto = 18000;
const QString TitoloAttenzione = QStringLiteral("Attenzione");

// A QPointer turns null by itself when the dialog is destroyed, also by its parent window, so
// ElencoScaricoAziende then builds a new one instead of using a dead pointer.
QPointer<FrmScaricoAziende>& elencoDelProgramma()
{
    static QPointer<FrmScaricoAziende> elenco;
    return elenco;
}

bool tastoInvio(const QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tasto = static_cast<const QKeyEvent*>(evento)->key();
    return tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
}

// Arrows, Shift and similar keys carry no text, so moving about in the box does not count as
// typing.
bool tastoConCarattere(const QEvent* evento)
{
    return evento->type() == QEvent::KeyPress && !static_cast<const QKeyEvent*>(evento)->text().isEmpty();
}

} // namespace

FrmScaricoAziende::FrmScaricoAziende(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::FrmScaricoAziende>())
{
    ui->setupUi(this);
    Immagini::ApplicaSfondo(*this);
    AiutoConF1(*this, ContestoAiuto);

    InstallaFiltro(ui->TxtGrup, Filtro::ConvertiMaiuscolo);
    InstallaFiltro(ui->TxtGr1, Filtro::ConvertiMaiuscolo);
    for (QLineEdit* numero : {ui->TxtOper, ui->Txtda1, ui->Txta1})
        InstallaFiltro(numero, Filtro::SoloNumeri);
    // After the filters, so that these see the keys first (Enter is swallowed by theirs).
    for (QLineEdit* casella : {ui->TxtOper, ui->Txta1, ui->TxtGr1})
        casella->installEventFilter(this);

    connect(ui->CmdIns, &QPushButton::clicked, this, &FrmScaricoAziende::CmdIns_Click);
    connect(ui->CmdCanc, &QPushButton::clicked, this, &FrmScaricoAziende::CmdCanc_Click);
    connect(ui->cmdOk, &QPushButton::clicked, this, &FrmScaricoAziende::cmdOk_Click);
    connect(ui->cmdEsci, &QPushButton::clicked, this, &FrmScaricoAziende::cmdEsci_Click);
    connect(ui->LstElenco, &QListWidget::itemClicked, this, &FrmScaricoAziende::LstElenco_Click);
    connect(ui->TxtGrup, &QLineEdit::textChanged, this, &FrmScaricoAziende::TxtGrup_Change);
}

FrmScaricoAziende::~FrmScaricoAziende() = default;

QStringList FrmScaricoAziende::Voci() const
{
    QStringList voci;
    for (int i = 0; i < ui->LstElenco->count(); ++i)
        voci << ui->LstElenco->item(i)->text();
    return voci;
}

QByteArray FrmScaricoAziende::DatiRichiesta() const
{
    return CodificaModulo(parametri_);
}

// Qt calls this for Escape and for a window close request, so doing nothing keeps the dialog open;
// cmdEsci_Click has to call QDialog::reject directly.
void FrmScaricoAziende::reject() {}

// The single mode when its group is given, else the range mode.
void FrmScaricoAziende::CmdIns_Click()
{
    if (ui->TxtGrup->text().isEmpty())
        InserisciRange();
    else
        InserisciSingolo();
    aggiornaBarra();
}

void FrmScaricoAziende::InserisciSingolo()
{
    // The limit is tested before the duplicate check, so with 5000 lines even a subject already
    // listed gets the message.
    if (oltreIlLimite(1))
        return;
    const std::optional<QString> numero = numeroDi(ui->TxtOper);
    if (!numero || numero->isEmpty())
        return;
    aggiungi({VoceOperatore(ui->TxtGrup->text(), *numero)});
    ui->TxtOper->clear();
    ui->TxtGrup->clear();
}

// Every number of the range counts against the limit, also those listed already; a last
// number below the first adds nothing.
void FrmScaricoAziende::InserisciRange()
{
    if (ui->TxtGr1->text().isEmpty() || ui->Txtda1->text().isEmpty() || ui->Txta1->text().isEmpty())
        return;
    const std::optional<QString> da = numeroDi(ui->Txtda1);
    // The last number is read only when the first is valid, so two bad boxes give one message.
    const std::optional<QString> a = da ? numeroDi(ui->Txta1) : std::nullopt;
    if (!a)
        return;
    const qint64 primo = da->toLongLong();
    const qint64 ultimo = a->toLongLong();
    // From 10 to 14 counts 14 - 10 + 1 = 5 lines. From 5 to 3 gives -1: the loop below does not
    // run and the boxes are emptied all the same.
    if (oltreIlLimite(ultimo - primo + 1))
        return;
    Puntatore::Clessidra();
    QStringList righe;
    for (qint64 numero = primo; numero <= ultimo; ++numero)
        righe << VoceOperatore(ui->TxtGr1->text(), QString::number(numero));
    aggiungi(righe);
    Puntatore::Normale();
    ui->Txtda1->clear();
    ui->Txta1->clear();
    ui->TxtGr1->clear();
}

std::optional<QString> FrmScaricoAziende::numeroDi(const QLineEdit* casella) const
{
    const std::optional<QString> numero = NumeroSoggetto(casella->text());
    if (!numero)
        MsgBox(QStringLiteral("Carattere non numerico"), vbInformation, QStringLiteral("Campo Numerico"));
    return numero;
}

void FrmScaricoAziende::aggiungi(const QStringList& righe)
{
    // A set keeps each lookup quick whatever the length of the list, which matters with thousands
    // of lines; adding every new line to it also drops repeats inside `righe`.
    QSet<QString> presenti;
    for (const QString& voce : Voci())
        presenti.insert(voce);
    for (const QString& riga : righe) {
        if (!presenti.contains(riga)) {
            ui->LstElenco->addItem(riga);
            presenti.insert(riga);
        }
    }
}

bool FrmScaricoAziende::oltreIlLimite(qint64 nuove) const
{
    // 4990 lines plus 10 new ones make 5000 and pass; 11 would make 5001 and are refused as a
    // whole.
    if (ui->LstElenco->count() + nuove <= MassimoRighe)
        return false;
    MsgBox(QStringLiteral("E' stato raggiunto il limite massimo di operatori scaricabili da Internet"), vbInformation,
           TitoloAttenzione);
    return true;
}

void FrmScaricoAziende::aggiornaBarra()
{
    ui->PrgBar->setValue(ui->LstElenco->count());
}

void FrmScaricoAziende::CmdCanc_Click()
{
    ui->TxtOper->clear();
    ui->TxtGrup->clear();
    // Destroying a QListWidgetItem also takes it out of its list, so no separate removal is
    // needed.
    qDeleteAll(ui->LstElenco->selectedItems());
    aggiornaBarra();
}

// The number goes into its box without its aligning blanks, so that inserting it again
// finds the same line.
void FrmScaricoAziende::LstElenco_Click()
{
    const QString voce = ui->LstElenco->currentItem()->text();
    // A changed group fires TxtGrup_Change, which empties the range boxes; the next insertion then
    // runs in single mode.
    ui->TxtGrup->setText(voce.left(1));
    ui->TxtOper->setText(TogliSpazi(NumeroInVoce(voce)));
}

void FrmScaricoAziende::TxtGrup_Change()
{
    // Runs on changes made by code too, so clearing TxtGrup after a single insertion also empties
    // the range boxes.
    ui->TxtGr1->clear();
    ui->Txtda1->clear();
    ui->Txta1->clear();
}

void FrmScaricoAziende::cmdOk_Click()
{
    // On any outcome but Creati the window stays open and parametri_ keeps the fields of the last
    // confirmation.
    const ParametriScarico parametri = CreaParametriScarico(Voci());
    switch (parametri.esito) {
    case ParametriScarico::Esito::TroppiRange:
        MsgBox(QStringLiteral("Il numero di range indicati è superiore a 50, si prega di unire uno o più range in un "
                              "singolo range."),
               vbExclamation, TitoloAttenzione);
        return;
    case ParametriScarico::Esito::TroppiSingoli:
        MsgBox(QStringLiteral("Il numero di operatori singoli indicato è superiore a 100, impossibile continuare."),
               vbExclamation, TitoloAttenzione);
        return;
    case ParametriScarico::Esito::ElencoVuoto:
        return;
    case ParametriScarico::Esito::Creati:
        break;
    }
    parametri_ = parametri.campi;
    Stato::SceltaAggiornamento = QStringLiteral("aziende");
    // Ends the modal loop but does not destroy the dialog, so the list and the request survive it.
    accept();
}

void FrmScaricoAziende::cmdEsci_Click()
{
    Stato::SceltaAggiornamento = QStringLiteral("annulla");
    QDialog::reject();
}

// A key typed into the range's group empties the single mode's boxes; Enter in the
// single number or in the range's last number inserts.
bool FrmScaricoAziende::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == ui->TxtGr1 && tastoConCarattere(evento)) {
        // If TxtGrup held text, TxtGrup_Change empties TxtGr1 before the typed key reaches it, so
        // the new group starts from an empty box.
        ui->TxtGrup->clear();
        ui->TxtOper->clear();
    } else if (oggetto != ui->TxtGr1 && tastoInvio(evento)) {
        CmdIns_Click();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

FrmScaricoAziende& ElencoScaricoAziende()
{
    if (!elencoDelProgramma())
        elencoDelProgramma() = new FrmScaricoAziende(MenuDelProgramma().Finestra());
    return *elencoDelProgramma();
}

void ScaricaElencoScaricoAziende()
{
    // Deleting a null pointer does nothing, so this may be called with no list loaded.
    delete elencoDelProgramma().data();
}

void MostraElencoScaricoAziende()
{
    // The dialog is deleted only after exec has returned, not from within its own click handler.
    if (ElencoScaricoAziende().exec() != QDialog::Accepted)
        ScaricaElencoScaricoAziende();
}
