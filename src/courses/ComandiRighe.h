#pragma once
// The row commands of the course form's iter and tools grids: "Aggiungi riga",
// "Modifica riga" and "Elimina riga" ask for a row through input boxes and write it to
// the course shown (RigheIterStrumenti), then read the grid's rows again. A course being
// inserted is stored before its first row is asked for. A row that another workstation
// deleted is offered again when it is changed and reported when it is deleted. A command
// that finds the application printed in final form stops there, and the form is told.
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Ui {
class PaginaRighe;
}
class LegameGriglia;
class QAbstractButton;
class QLabel;
class Recordset;
struct RispostaRiga;
struct TestiRighe;

// What the row commands need of the course form.
struct AzioniCorso {
    std::function<bool()> inInserimento;   // a new course is being entered
    std::function<bool()> inserisciCorso;  // stores it with its "Corso inserito"; false: not stored
    std::function<void()> ricaricaCorso;   // the course shown read again into the form
    std::function<void()> chiudi;          // the form closes
    // A write found the application printed at another workstation: nothing of the
    // command was stored, and the form turns read-only.
    std::function<void()> domandaStampata;
};

class ComandiRighe : public QObject {
public:
    // Binds the three buttons of both grids to the rows of the course in lblCorso.
    static void collega(Ui::PaginaRighe& ui, const QLabel& lblCorso, LegameGriglia& iter, LegameGriglia& strumenti,
                        const AzioniCorso& azioni, QObject* parent);

private:
    struct Pulsanti {
        QAbstractButton* aggiungi;
        QAbstractButton* modifica;
        QAbstractButton* elimina;
    };
    enum class Operazione { Aggiunta, Modifica };

    ComandiRighe(const TestiRighe& testi, const Pulsanti& pulsanti, LegameGriglia& griglia, const QLabel& lblCorso,
                 const AzioniCorso& azioni, QObject* parent);

    void cmdIns_Click();
    void InsNew();
    void cmdMod_Click();
    void cmdCanc_Click();
    void salvaRiga(Operazione operazione);

    // The row to change, with its Progre, once the checks passed and the boxes answered.
    std::optional<RispostaRiga> chiediModifica(std::optional<qint64>& progre);
    // The description and the numbers; nothing when the user gave the row up.
    std::optional<RispostaRiga> chiediRiga(Operazione operazione, const RispostaRiga& predefinita);
    // The changed row, deleted elsewhere, added again as the last row.
    void reinserisci(const RispostaRiga& risposta);
    // A save given up: the grid's recordset and the form close.
    void abbandona();
    // The grid's rows read again, the one with this Progre current (the last with none).
    void ricaricaSu(std::optional<qint64> progre, const QString& routine);
    std::vector<std::function<void()>> passiRicarica();
    // True, after its message, when the grid has no row or none is chosen; `operazione`
    // is "modificare" or "eliminare".
    bool nessunaRigaScelta(const QString& operazione, const QString& titolo);
    Recordset& recordset() const;
    QString corso() const;

    const TestiRighe& testi_;
    LegameGriglia& griglia_;
    const QLabel& lblCorso_;
    AzioniCorso azioni_;
};
