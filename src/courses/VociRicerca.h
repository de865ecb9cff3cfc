#pragma once
// The entries of the course form's look-up lists ("code  description"), read from the
// decoding tables with every value bound. The classification lists follow the
// application's province and the entries chosen above them; the others list their
// whole table. Each opens its recordset and leaves it closed and unfiltered.
#include <QString>
#include <QStringList>

// Through the ad-hoc command Query (rsQuery).
QStringList VociAsse(const QString& prov);
// An empty axis (or measure) code lists the entries of every axis (measure).
QStringList VociMisura(const QString& prov, const QString& asse);
QStringList VociAzione(const QString& prov, const QString& asse, const QString& misura);
QStringList VociDestinatari(const QString& asse, const QString& misura, const QString& azione);
QStringList VociScolarita(const QString& asse, const QString& misura, const QString& azione);

// Through the tables' own recordsets. The qualifications are the names alone, then
// "Altro"; the aims their descriptions alone.
QStringList VociQualifica();
QStringList VociSettore();
// The sector or area code as cut from the chosen entry ("0" for none).
QStringList VociComparto(const QString& settore);
QStringList VociCertificazione();
QStringList VociArea();
QStringList VociSottoArea(const QString& area);
QStringList VociFinalita();
