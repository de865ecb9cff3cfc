#pragma once
// The decoding tables (axes, measures, municipalities, provinces, ...): reference lists
// that the user never edits. An installation or an update leaves one '#'-record file per
// table in the program folder with a flag file, installa.tab (install mode: every row of
// a table is deleted before its file is loaded) or aggiorna.tab (update mode: each record
// overwrites the row with its key, or is added). A file's first line is a header:
// exactly "INSTALLAZIONE" or "AGGIORNAMENTO" switches the mode for it and for the
// following files of the run; any other text leaves the mode as it was.
//
// The flag file is deleted before any table is loaded, so that a flag makes one run at
// most. A run loads every file of its list in one transaction, or in a savepoint of the
// transaction its caller holds; only after the commit are the loaded files moved into
// the folder "Car". A failure, or the "No" to an empty file's question, rolls every table
// of the run back, leaves the files in the program folder and ends the program: the next
// start works on the old tables, untouched, and asks nothing. A blank line is no record
// and is passed over.
#include <QList>
#include <QString>
#include <QStringList>

// One table of a load. Field j of each record goes to column j for j from 0 to n - 1
// (later fields are ignored, later columns never written); the key columns are the
// table's first columns, in order, and find the row an update overwrites.
struct VoceTabellaDecodifica {
    QString tabella;
    QString file;       // the file's name in the folder of the load
    int n = 0;
    QStringList chiavi;
};

enum class ModoCaricamento { Installazione, Aggiornamento };

// What a run leaves for after the commit of its rows: the moves of the loaded files into
// "Car". Dropped without esegui(), as when the caller's transaction is rolled back, it
// leaves the files in the program folder; their flag is gone already.
class ConclusioneCaricamento {
public:
    ConclusioneCaricamento() = default;
    explicit ConclusioneCaricamento(const QList<VoceTabellaDecodifica>& voci);
    // Once; nothing for a run that loaded nothing.
    void esegui();

private:
    QList<VoceTabellaDecodifica> voci_;
};

// The start-up list: every decoding table but ParamTLR, with the start-up form Avvio as
// its progress window. Runs when exactly one flag file is in the program folder.
void AggiornaTabelleDecodifica();

// The server-update list: every decoding table but Qualifica, ParamTLR (from
// ParamTLR.tx1) last; shows nothing while it works. Under the command line "DEBUG" a
// failing step shows its error and is tried again, three attempts in all. Called with no
// transaction open, it commits and concludes the run itself and returns nothing left to
// do. Inside the caller's transaction (the registry update, which loads several files
// as one whole) its rows are a savepoint of it, and the caller runs the returned
// conclusion once its own commit has succeeded.
ConclusioneCaricamento AggiornaTabelleDecodificaServer();

// The entries of the two lists. Componenti and Operatori are in neither: their files
// belong to the download of the promoting and supporting subjects.
QList<VoceTabellaDecodifica> VociTabelleAvvio();
QList<VoceTabellaDecodifica> VociTabelleServer();
// The names of what a load reads in the program folder: the file of every table of the
// two lists and both flag files.
QStringList FileCaricamentoTabelle();

// Loads the files of `voci` from `cartella` (ending with "/") in one transaction,
// starting in `modo`, without window, flag files or move into "Car": the seed of a new
// database. An absent or empty file is passed over; a failure rolls back and is thrown
// as an ErroreVB whose description is the failure message.
void CaricaTabelleDecodifica(const QList<VoceTabellaDecodifica>& voci, const QString& cartella,
                             ModoCaricamento modo = ModoCaricamento::Installazione);
