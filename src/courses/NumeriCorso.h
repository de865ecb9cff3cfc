#pragma once
// How the course form reads the numbers of its boxes and labels (Italian format:
// decimal comma, thousands points) and the figures of its spending estimate.
// Hours, trainees and codes are whole numbers, read wide: the old 16-bit kinds were
// only overflow limits. Money is a double, shown "##,##0.00".
#include <QString>
#include <QVariant>
#include <optional>

namespace NumeriCorso {

// The fixed Parametro A, as written into its box, and the limit it may not pass.
inline const QString ParametroA = QStringLiteral("13,30");
constexpr double LimiteParametroA = 13.3;
inline const QString MessaggioParametroA = QStringLiteral("Il Parametro A non può superare il valore di 13,30.");

inline const QString FormatoImporto = QStringLiteral("##,##0.00");
inline const QString FormatoOre = QStringLiteral("#,###,##0");

// The value of a text, when it is a number.
std::optional<double> Numero(const QString& testo);
// The same rounded to a whole number, halves to the even one.
std::optional<qint64> NumeroIntero(const QString& testo);

// The readings of the rules and totals: a text that is not a number counts as 0.
double Reale(const QString& testo);
qint64 Intero(const QString& testo);

// The readings of the store: a text that is not a number raises error 13.
double RealeObbligatorio(const QString& testo);
qint64 InteroObbligatorio(const QString& testo);

QString Importo(double valore);

// A stored number as a box receives it: digits with a decimal comma and no grouping
// (120, 2,5). A null raises error 94.
QString TestoNumero(const QVariant& valore);

// Parametro A times hours times trainees, and the estimate's total.
double TotaleFormazione(const QString& a, const QString& ore, const QString& allievi);
double TotalePreventivo(const QString& totaleFormazione, const QString& totaleTrasferte);

} // namespace NumeriCorso
