#pragma once
// The field rules and the row writes of every loader of registry files: the first-run
// load of oper.tx1 and compo.tx1, the registry update's stages over the same files, and
// the load of the downloaded promoting and supporting subjects.
//
// Field rules: a text column of width n takes the first n characters of its field and
// then loses the spaces at both ends (so leading spaces count against the width); a
// strict number reads the field the Italian way, and anything else, the empty text
// included, raises error 13; a leading value is the number the field begins with (0 when
// none), never an error. Numbers are rounded into 32 bits (error 6 beyond).
//
// Rows are written through bound statements on CorsiDB: no value of a file ever becomes
// part of an SQL text. The writers trap nothing.
#include "Connessione.h"
#include "ErroreVB.h"
#include "RecordCancelletto.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The fields of one record as the registry rules read them.
class CampiAnagrafici {
public:
    explicit CampiAnagrafici(const RecordCancelletto& campi) : campi_(campi) {}

    // The field as written between its two "#".
    const QString& grezzo(int k) const { return campi_.at(k); }
    // The whole field without the spaces at both ends.
    QString spogliato(int k) const;
    // The first `larghezza` characters, then without the spaces at both ends.
    QString testo(int k, int larghezza) const;
    // Characters `inizio` (from 0) to `inizio + lunghezza - 1`, without the spaces at
    // both ends; short or empty when the field is shorter.
    QString parte(int k, int inizio, int lunghezza) const;
    // The number part of a "prefix/number" field (EstraiDopoBarra), whole or cut to
    // `larghezza` and trimmed again.
    QString telefono(int k) const;
    QString telefono(int k, int larghezza) const;
    // A strict number, rounded into 32 bits.
    qint32 numero(int k) const;
    // The leading value, rounded into 32 bits.
    qint32 valoreIniziale(int k) const;

private:
    const RecordCancelletto& campi_;
};

// Column names with their values, in the order they are written.
using ColonneRiga = QList<QPair<QString, QVariant>>;

// Adds the column unless its value is the empty text.
void AggiungiSeNonVuoto(ColonneRiga& colonne, const QString& colonna, const QString& valore);
// The names of the columns, in order.
QStringList NomiColonne(const ColonneRiga& colonne);

// Whether `tabella` holds the row whose columns equal those of `chiave`.
bool RigaPresente(const QString& tabella, const ColonneRiga& chiave);
// The `colonne` of the rows whose columns equal those of `chiave`, sorted by the
// columns `ordine` (none: in no particular order).
RisultatoQuery SelezionaRighe(const QString& tabella, const QStringList& colonne, const ColonneRiga& chiave,
                              const QStringList& ordine);
void InserisciRiga(const QString& tabella, const ColonneRiga& colonne);
// The row of `chiave` gets `colonne`; the columns not named keep their values.
void AggiornaRiga(const QString& tabella, const ColonneRiga& chiave, const ColonneRiga& colonne);
// The row with the key of the first `chiavi` columns gets the other columns, keeping the
// ones not named; a new row is added when there is none.
void InserisciOAggiornaRiga(const QString& tabella, const ColonneRiga& colonne, qsizetype chiavi);

// The key of a record of oper.tx1 (GrupOpe, Operatore: fields 0 and 1) and of a seat
// record (GrupOpe, Operatore, Componente: fields 0 to 2).
ColonneRiga ChiaveOperatore(const CampiAnagrafici& c);
ColonneRiga ChiaveComponente(const CampiAnagrafici& c);

// The five columns of an oper.tx1 record that every writer of the operators copies:
// GrupOpe, Operatore, Denominazione, TipoOper and CodFisc, cut to 1, -, 100, 2 and 16.
ColonneRiga ColonneIdentitaOperatore(const CampiAnagrafici& c);

// The legal representative's, birth and chamber-of-commerce columns of an oper.tx1
// record: LegNome, LegComNasc, LegProvNasc (cut to 35, 30, 2), LegGGNasc, LegMMNasc,
// LegAAAANasc (characters 1-2, 3-4 and 5-8 of the ddmmyyyy date), ProvCCIAA, CodCCIAA and
// AnnoCCIAA (cut to 2, 7, 4).
ColonneRiga ColonneAnagraficaOperatore(const CampiAnagrafici& c);
// AttEcono: field 12 as a strict number.
ColonneRiga ColonnaAttivitaEconomica(const CampiAnagrafici& c);

// An oper.tx1 record into PromotoriSostenitori_Oper: its five identity columns, on a new
// row or on the row of its key, whose other columns keep their values.
void CopiaOperatoreNeiPromotori(const CampiAnagrafici& c);

// A compo.tx1 record into PromotoriSostenitori_Compo, on a new row or on the row of its
// key: the seat's columns with its prefixes, telephone and fax numbers cut to 10, an
// empty Riferimento; the Email the record does not carry is left as it was.
void CopiaComponenteNeiPromotori(const CampiAnagrafici& c);

// The number part of a telephone or fax field written "prefix/number": what follows the
// last "/", without the blanks at both ends; the whole text without them when there is
// no "/". A "/" beyond the 255th character raises error 6.
QString EstraiDopoBarra(const QString& testo);

// "Errore ", the number as VB's Str writes it (a blank before a number that is not
// negative), " --> " and the standard description of that number: how the registry
// loads begin the message of a failure. A file that could not be read or written
// (error 75) is named as the error names it.
QString IntestazioneErrore(const ErroreVB& e);
