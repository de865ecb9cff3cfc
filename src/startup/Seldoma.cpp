/*
 * Lets the user choose, create or delete an application of one operator. The combo's entry is
 * split into the "Scelto" fields, which filter the shared QryDomande recordset; the grid is loaded
 * from that recordset, and the confirm and delete buttons act on the grid's current row.
 * Confirming sets Stato::NumDomaCorrente and saves it. Inserting hands the chosen operator to
 * Stato for the registration form and puts the earlier values back if no application was created.
 * The recordset is opened at need and closed when the user confirms, or cancels with an
 * application current.
 */
#include "Seldoma.h"
#include "ui_Seldoma.h"

#include "AccessoConcorrente.h"
#include "Aiuto.h"
#include "DataEnvironment.h"
#include "DomandaCorrente.h"
#include "DomandaStampata.h"
#include "ElencoDomande.h"
#include "EseguiEvento.h"
#include "Eventi.h"
#include "FrmnReg.h"
#include "General.h"
#include "Immagini.h"
#include "LarghezzeColonne.h"
#include "ModelloRecordset.h"
#include "MsgBox.h"
#include "NumeriItaliani.h"
#include "Puntatore.h"
#include "Stato.h"

#include <QEvent>

namespace {

constexpr int ContestoAiuto = 1000;
const QString TitoloSelezione = QStringLiteral("Selezione Domanda");
const QString TitoloElimina = QStringLiteral("Elimina Domanda");
const QString TitoloErroreElimina = QStringLiteral("cmdCancIter_Click");

// These are positions in the column list that the constructor gives to ModelloRecordset, so the
// two must change together.
enum ColonnaDomande { ColNumDoma = 0, ColStampata = 2 };

void AvvisoDomandaStampata()
{
    Puntatore::Normale();
    MsgBox(QStringLiteral("Domanda già stampata in definitivo. Non è possibile cancellarla"), vbCritical,
           TitoloElimina);
}

Recordset& rsQryDomande()
{
    return DE().rs(QStringLiteral("QryDomande"));
}

void apriSeChiuso(Recordset& rs)
{
    if (!rs.aperto())
        rs.Open();
}

void chiudiSeAperto(Recordset& rs)
{
    if (rs.aperto())
        rs.Close();
}

} // namespace

// The current-application values that an insertion hands to the chosen operator, kept
// so that a failed insertion leaves the previous application current as it was.
struct Seldoma::DomandaCorrenteSalvata {
    // The initialisers copy Stato when the object is built, so it must exist before
    // ConsegnaOperatoreScelto overwrites these values. A field added here also needs its line in
    // ripristina.
    std::int32_t NumDomaCorrente = Stato::NumDomaCorrente;
    QString FiltroOperatore = Stato::FiltroOperatore;
    QString GrupOpeDomanda = Stato::GrupOpeDomanda;
    QString OperatoreDomanda = Stato::OperatoreDomanda;
    QString DenominazioneOPDomanda = Stato::DenominazioneOPDomanda;
    QString ProvDomanda = Stato::ProvDomanda;
    QString DesProvDomanda = Stato::DesProvDomanda;
    QString ProvCodice = Stato::ProvCodice;

    void ripristina() const
    {
        Stato::NumDomaCorrente = NumDomaCorrente;
        Stato::FiltroOperatore = FiltroOperatore;
        Stato::GrupOpeDomanda = GrupOpeDomanda;
        Stato::OperatoreDomanda = OperatoreDomanda;
        Stato::DenominazioneOPDomanda = DenominazioneOPDomanda;
        Stato::ProvDomanda = ProvDomanda;
        Stato::DesProvDomanda = DesProvDomanda;
        Stato::ProvCodice = ProvCodice;
    }
};

Seldoma::Seldoma(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Seldoma>())
{
    ui->setupUi(this);
    modello_ = new ModelloRecordset({{QStringLiteral("n. domada"), QStringLiteral("NumDoma"), {}},
                                     {QStringLiteral("progr. domanda"), QStringLiteral("Domanda"), {}},
                                     {QStringLiteral("stampata"), QStringLiteral("DomandaStampata"), FormatoSiNo},
                                     {QStringLiteral("trasmessa "), QStringLiteral("DomandaTrasmessa"), FormatoSiNo}},
                                    this);
    ui->grdDomande->setModel(modello_);
    new LarghezzeColonne(*ui->grdDomande);

    // This connection must be in place before Form_Load: filling the combo fires it, and that is
    // how the chosen operator's fields get their first values.
    connect(ui->cmbOpe, &QComboBox::currentIndexChanged, this,
            [this](int indice) { EseguiEvento([&] { cmbOpe_Click(indice); }); });
    connect(ui->grdDomande, &QAbstractItemView::doubleClicked, this,
            [this] { EseguiEvento([this] { cmdConfer_Click(); }); });
    collega(ui->cmdConfer, &Seldoma::cmdConfer_Click);
    collega(ui->cmdAnnul, &Seldoma::cmdAnnul_Click);
    collega(ui->cmdElimina, &Seldoma::cmdElimina_Click);
    collega(ui->cmdInserisci, &Seldoma::cmdInserisci_Click);
    AiutoConF1(*this, ContestoAiuto);

    Form_Load();
}

Seldoma::~Seldoma() = default;

void Seldoma::collega(QAbstractButton* pulsante, void (Seldoma::*gestore)())
{
    // Each button's handler runs inside EseguiEvento, like the combo's and the grid's handlers
    // above.
    connect(pulsante, &QAbstractButton::clicked, this, [this, gestore] { EseguiEvento([&] { (this->*gestore)(); }); });
}

bool Seldoma::event(QEvent* e)
{
    // The menu sets the hourglass before it opens the selector, and a failed
    // registration may leave it set.
    if (e->type() == QEvent::WindowActivate)
        Puntatore::Normale();
    return QDialog::event(e);
}

void Seldoma::Form_Load()
{
    // While the flag is set, cmbOpe_Click stores the operator but does not load the grid. The
    // combo's index can change more than once during filling, and the grid is then loaded just
    // once, at the end.
    CaricamentoInCorso = true;
    MostraAttesa(false);
    Immagini::ApplicaSfondo(*this);
    ui->cmdAnnul->setIcon(QIcon(Immagini::imgAnnulla()));
    ui->cmdConfer->setIcon(QIcon(Immagini::imgConferma()));
    EseguiConRiprova([this] { CaricaOperatori(); });
    ui->cmbProv->clear();
    CaricamentoInCorso = false;
    // The list is the chosen operator's from the start, whatever filter the rest of the
    // program left on the recordset: confirming must pick one of the applications shown.
    EseguiConRiprova([this] { AggiornaGriglia(); });
}

// The operators into the combo; the current application's operator is chosen, or the
// first operator when there is none or it is no longer in the table.
void Seldoma::CaricaOperatori()
{
    const OperatoriSelezionabili operatori = LeggiOperatori();
    // Clearing first lets this step be run again without doubling the entries. It also sends index
    // -1 to cmbOpe_Click, which ignores it.
    ui->cmbOpe->clear();
    // Adding entries to an empty combo already selects the first one, so the fields are filled
    // even when the index set next is 0 and signals no change.
    ui->cmbOpe->addItems(operatori.voci);
    ui->cmbOpe->setCurrentIndex(operatori.corrente);
}

void Seldoma::cmbOpe_Click(int indice)
{
    if (indice < 0)
        return;
    const QString voce = ui->cmbOpe->itemText(indice);
    // The entry's first character is the operator's group; elements 1 and 2, cut at the separator,
    // are its number and its name.
    GrupOpeScelto = voce.left(1);
    OperatoreScelto = std::int32_t(NumeriIt::Val(EstraiElemento(voce, SeparatoreOperatore, 1)));
    DenominazioneScelta = EstraiElemento(voce, SeparatoreOperatore, 2);
    // Group "A" and operator 12 give GrupOpe='A' AND Operatore=12. The grid does not use this
    // text: it is kept for Stato::FiltroOperatore, and AggiornaGriglia passes the two values as
    // parameters.
    FiltroOperatoreScelto = "GrupOpe='" + GrupOpeScelto + "' AND Operatore=" + QString::number(OperatoreScelto);
    if (!CaricamentoInCorso)
        AggiornaGriglia();
}

// The chosen operator's applications by progressive number; the current application,
// when it is among them, becomes the current row, else the first row.
void Seldoma::AggiornaGriglia()
{
    Recordset& rs = rsQryDomande();
    apriSeChiuso(rs);
    // Sort and filter are set at every refresh, since other users of the shared recordset may have
    // left their own.
    rs.setSort(QStringLiteral("Domanda"));
    rs.setFilter(QStringLiteral("GrupOpe = ? AND Operatore = ?"), {GrupOpeScelto, OperatoreScelto});
    rs.MoveFirst();
    // If the current application belongs to another operator, or is 0 because there is none, the
    // search finds nothing and the first row is taken. With no rows at all the position is left
    // alone.
    if (!rs.Find(QStringLiteral("NumDoma"), QStringLiteral("="), Stato::NumDomaCorrente) && rs.RecordCount() > 0)
        rs.MoveFirst();
    MostraGriglia();
}

// The grid shows rsQryDomande as it stands, on the recordset's current row.
void Seldoma::MostraGriglia()
{
    Recordset& rs = rsQryDomande();
    apriSeChiuso(rs);
    modello_->ricarica(rs);
    const int riga = modello_->rigaCorrenteRecordset();
    // Selecting the row also makes it the grid's current one, which rigaGriglia reads. With no
    // current record nothing is selected.
    if (riga >= 0)
        ui->grdDomande->selectRow(riga);
}

int Seldoma::rigaGriglia() const
{
    const QModelIndex corrente = ui->grdDomande->currentIndex();
    // A result of -1 means no current row. Callers test testoGriglia for empty text before they
    // read a number from that row.
    return corrente.isValid() ? corrente.row() : -1;
}

QString Seldoma::testoGriglia(int colonna) const
{
    return modello_->testo(rigaGriglia(), colonna);
}

void Seldoma::cmdConfer_Click()
{
    // An empty list and a list without a chosen row get different messages: the first asks for an
    // insertion, the second for a selection.
    if (modello_->rowCount() == 0) {
        MsgBox(QStringLiteral("E' necessario inserire una domanda"), vbCritical, TitoloSelezione);
        return;
    }
    if (testoGriglia(ColNumDoma).isEmpty()) {
        MsgBox(QStringLiteral("E' necessario selezionare una domanda"), vbCritical, TitoloSelezione);
        return;
    }
    // The number is read from the grid before the recordset is closed, and set in Stato before
    // SalvaVarINI so that the new choice is the one saved.
    Stato::NumDomaCorrente = NonNull_Num(modello_->valore(rigaGriglia(), ColNumDoma));
    chiudiSeAperto(rsQryDomande());
    SalvaVarINI();
    accept();
}

void Seldoma::reject()
{
    // Escape and the close button arrive here and share the button's handler. That handler closes
    // the window with the qualified QDialog::reject; the plain virtual call would come back here
    // without end.
    EseguiEvento([this] { cmdAnnul_Click(); });
}

void Seldoma::cmdAnnul_Click()
{
    // With an application already current, cancelling simply keeps it. Without one the user must
    // decide: "Sì" leaves the selector open, while "No" closes it with NumDomaCorrente still 0,
    // which the menu takes as the wish to end the program.
    if (Stato::NumDomaCorrente != 0) {
        chiudiSeAperto(rsQryDomande());
        QDialog::reject();
        return;
    }
    const int risposta = MsgBox(QStringLiteral("E' necessario selezionare una domanda. Premere SI' per selezionarla ora "
                                               "oppure NO per terminare l'applicativo"),
                                vbExclamation + vbYesNo, TitoloSelezione);
    if (risposta == vbNo)
        QDialog::reject();
}

void Seldoma::cmdElimina_Click()
{
    if (modello_->rowCount() == 0) {
        MsgBox(QStringLiteral("Nessuna riga da eliminare."), vbInformation, TitoloElimina);
        return;
    }
    if (testoGriglia(ColNumDoma).isEmpty()) {
        MsgBox(QStringLiteral("Selezionare una domanda da eliminare."), vbInformation, TitoloElimina);
        return;
    }
    // The number is fixed before the questions are asked, so the answers and the deletion concern
    // the same application.
    const std::int32_t numero = NonNull_Num(modello_->valore(rigaGriglia(), ColNumDoma));
    if (MsgBox("Confermi la cancellazione della domanda n. " + QString::number(numero) + " ?",
               vbInformation + vbOKCancel) != vbOK)
        return;
    // The test is on the text shown, so it depends on FormatoSiNo writing exactly "Sì". It uses
    // the grid as last read; CancellaDomanda checks again at the moment of deletion.
    if (testoGriglia(ColStampata) == QStringLiteral("Sì")) {
        AvvisoDomandaStampata();
        return;
    }
    // Deleting the current application changes what the whole program works on, hence a second
    // question.
    const bool eraCorrente = numero == Stato::NumDomaCorrente;
    if (eraCorrente
        && MsgBox(QStringLiteral("Si sta cercando di cancellare la domanda attualmente selezionata.\n"
                                 "Se si procede verrà selezionata automaticamente un'altra domanda per lo stesso "
                                 "operatore.\nContinuare?"),
                  vbExclamation + vbOKCancel, QStringLiteral("Elimina Proposta")) != vbOK)
        return;
    CancellaDomanda(numero, eraCorrente);
}

// When the deleted application was the current one, the grid's current row (the first
// of the operator's others) becomes current. An application that another workstation
// printed since the grid was read stays, and the grid, read again, shows it printed.
void Seldoma::CancellaDomanda(std::int32_t numero, bool eraCorrente)
{
    Puntatore::Clessidra();
    MostraAttesa(true);
    // Pending events run here so that the wait panel can be drawn before the work that blocks the
    // window.
    LasciaScorrereEventi();
    bool eliminabile = true;
    EseguiConRiprova(
        [numero, &eliminabile] {
            // False means that the application turned out to be printed and was not deleted. A row
            // that someone else has already deleted only gives a notice, and the steps below go on
            // as usual.
            eliminabile = EseguiSeNonStampata(
                [numero] {
                    if (!EliminaDomanda(numero))
                        AvvisoRecordGiaEliminato();
                },
                [] {});
        },
        TitoloErroreElimina);
    EseguiConRiprova(
        [this] {
            // The grid is read again after a refusal too, as a separate step from the deletion, so
            // that repeating the reading does not repeat the deletion. A closed recordset needs no
            // Requery, because AggiornaGriglia opens it.
            Recordset& rs = rsQryDomande();
            if (rs.aperto())
                rs.Requery();
            AggiornaGriglia();
        },
        TitoloErroreElimina);
    // A refused deletion leaves the current application as it was.
    if (eraCorrente && eliminabile) {
        // If the operator had 7 and 9 and the current 7 is deleted, the search for 7 fails, the
        // grid stands on 9 and 9 becomes current. If 7 was the only one, the grid is empty and the
        // current number becomes 0.
        Stato::NumDomaCorrente = testoGriglia(ColNumDoma).isEmpty()
                                     ? 0
                                     : NonNull_Num(modello_->valore(rigaGriglia(), ColNumDoma));
        SalvaVarINI();
    }
    MostraAttesa(false);
    Puntatore::Normale();
    LasciaScorrereEventi();
    // The notice waits until the panel is hidden and the pointer is back to normal.
    if (!eliminabile)
        AvvisoDomandaStampata();
}

void Seldoma::cmdInserisci_Click()
{
    setCursor(Qt::WaitCursor);
    MostraAttesa(true);
    LasciaScorrereEventi();
    // The copy is taken before the next call overwrites the operator's values in Stato.
    const DomandaCorrenteSalvata prima;
    ConsegnaOperatoreScelto();
    Recordset& rsDomande = DE().rs(QStringLiteral("Domande"));
    chiudiSeAperto(rsDomande);
    rsDomande.Open();

    // Reset before the form opens, so that a success left by an earlier insertion is not taken for
    // this one's.
    Stato::NuovaDomandaOK = false;
    bool annullata = false;
    {
        // The block destroys the form before the window is repainted; the one answer needed from
        // it is copied out first.
        FrmnReg f(this);
        f.exec();
        annullata = f.AnnullataDallUtente();
    }
    repaint();
    LasciaScorrereEventi();

    if (Stato::NuovaDomandaOK) {
        MostraNuovaDomanda();
        unsetCursor();
        MostraAttesa(false);
        LasciaScorrereEventi();
        MsgBox(QStringLiteral("Domanda inserita correttamente e selezionata."), vbInformation);
        return;
    }
    unsetCursor();
    MostraAttesa(false);
    LasciaScorrereEventi();
    // Both a cancelled and a failed registration come here, so the previous application is current
    // again before any message is shown.
    prima.ripristina();
    // The user's own "Annulla" is no failure of the server.
    if (annullata)
        return;
    MsgBox("Ritiro del numero di registrazione nuova domanda dal server " + Stato::IndirizzoServer
               + " non riuscito.\nE' pertanto impossibile inserire la domanda.",
           vbCritical);
}

// The registration asks the service for a number for the operator chosen here.
void Seldoma::ConsegnaOperatoreScelto()
{
    Stato::FiltroOperatore = FiltroOperatoreScelto;
    Stato::GrupOpeDomanda = GrupOpeScelto;
    Stato::OperatoreDomanda = QString::number(OperatoreScelto);
    Stato::DenominazioneOPDomanda = DenominazioneScelta;
    // The province belongs to the previous application and must not pass to the new one.
    Stato::ProvDomanda.clear();
    Stato::DesProvDomanda.clear();
    Stato::ProvCodice = QStringLiteral("0");
}

// The registration has written the new application's whole row: it becomes current
// and the list shows it.
void Seldoma::MostraNuovaDomanda()
{
    // The new number is saved first. Then Requery brings the new row into the open list, where
    // AggiornaGriglia finds it by Stato::NumDomaCorrente and selects it.
    SalvaVarINI();
    Recordset& lista = rsQryDomande();
    if (lista.aperto())
        lista.Requery();
    AggiornaGriglia();
}

void Seldoma::MostraAttesa(bool visibile)
{
    ui->panel_Attesa->setVisible(visibile);
}
