#pragma once
// The area training-plan sheets of the current application (SchedeTLR): at most two
// plans, "0001" and "0002", each one row with its lists of municipalities, economic
// sectors and accredited seats. A sheet is filled in once it has been saved with an
// area kind (COD_AREA not 0); the lists of a sheet that is not filled in last only
// until the plan is chosen again. Every routine works on Stato::NumDomaCorrente and
// traps nothing.
#include <QString>
#include <optional>

inline const QString PrimoPiano = QStringLiteral("0001");
inline const QString SecondoPiano = QStringLiteral("0002");

// The area kinds as COD_AREA stores them; any other value is no kind.
constexpr int AreaNessuna = 0;
constexpr int AreaTerritoriale = 1;
constexpr int AreaSettoriale = 2;
constexpr int AreaProfessionale = 3;

struct SchedaPiano {
    QString DenTLR;
    int COD_AREA = AreaNessuna;
    QString Professionale_Descr;
    QString AmbitoTerr;
    QString CodAsse;
    QString CodMisura;
    QString CodAzione;
    bool chkPOC = false;
    bool chkPOC2 = false;
};

// The application's sheets that are filled in, of either plan.
qint64 ContaPianiCompilati();
// Whether the plan's sheet is filled in with an area kind above 0.
bool PianoCompilato(const QString& piano);

// The plan's sheet when it is filled in. Otherwise none; and, unless `soloLettura`, the
// plan's lists and row go and an empty row takes its place, in one transaction.
std::optional<SchedaPiano> PreparaScheda(const QString& piano, bool soloLettura);

// Writes the sheet into the plan's row through rsSchedeTLR, adding the row when there
// is none: every column but COD_AREA when it is AreaNessuna, and Professionale_Descr
// only for the professional kind. A row deleted meanwhile raises 0x80040E38.
void SalvaScheda(const QString& piano, const SchedaPiano& scheda);
// After a failed save: the pending row dropped and rsSchedeTLR closed.
void AnnullaSalvataggioScheda();

bool EsisteScheda(const QString& piano);
// Deletes the plan's lists and row and writes an empty row, in one transaction; the
// association's members stay.
void EliminaScheda(const QString& piano);

// The highest spending of the province's courses (ParamTLR), 0 when it has no row.
double MassimoSpesaCorsi(const QString& provincia);
