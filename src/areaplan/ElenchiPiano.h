#pragma once
// The lists of an area plan of the current application: the municipalities of a
// territorial plan (SchedeTLR_Comuni, shown through QryComuniTLR) and the economic
// sectors of a sectoral plan (SchedeTLR_ATECO, through QryAttEcoTLR). Each line comes
// with the key it shows; a null of the views shows as "". Rows are written and deleted
// at once; nothing here traps.
#include <QList>
#include <QString>

struct VoceElenco {
    QString testo;  // the line the list shows
    QString chiave; // the municipality code, or the activity identifier in decimal digits
};

// "code - name - province", in order of the municipality's name.
QList<VoceElenco> ComuniPiano(const QString& piano);
void AggiungiComune(const QString& piano, const QString& codice);
void EliminaComune(const QString& piano, const QString& codice);

// The identifier (two blanks before it when below 10), " - ", the group code, " (",
// the section, ")", three blanks and the description, in order of the group code.
QList<VoceElenco> SettoriPiano(const QString& piano);
void AggiungiSettore(const QString& piano, const QString& idAteco, const QString& sezione);
void EliminaSettore(const QString& piano, const QString& idAteco);
// True when every sector of the plan has one section code, compared exactly, or when
// it has none.
bool SettoriStessaSezione(const QString& piano);

// Whether the plan lists the municipality, or the activity, already.
bool ComuneInElenco(const QString& piano, const QString& codice);
bool SettoreInElenco(const QString& piano, const QString& idAteco);

qint64 ContaComuniPiano(const QString& piano);
qint64 ContaSettoriPiano(const QString& piano);
