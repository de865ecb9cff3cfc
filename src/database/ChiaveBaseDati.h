#pragma once
// The key file of a database and who may reach the database's files.
//
// The database password lives only in the key file beside the database (same folder
// and base name, extension ".key"): 32 random bytes in hex. The files of a database
// (the database, its lock file, its key file) belong to the installation's accounts
// only: to the owner on a StandAlone installation; on a Multiutenza installation,
// where workstations of different accounts open one database, the database and its
// lock file are group-writable and the key file group-readable, for the group of the
// database's folder, but only where that folder is one the other workstations can use:
// the program folder, or a folder its group may write, as the folder that really holds
// the database tells (Collocazione). A database the INI names in a folder only this
// account writes stays the owner's. Never to others. New files of the database (a lock
// file, a copy of the key) take the group's access only where its files do, and never
// when the key file is the owner's alone.
#include <QByteArray>
#include <QString>

class CartellaAperta;

QString PercorsoFileChiave(const QString& percorsoDB);

// Reads the password of a database from its key file. Throws ErroreVB when missing, or
// when anything but a regular file of a key's size stands there (LetturaLimitata).
QByteArray LeggiChiaveDB(const QString& percorsoDB);
// Reads a key file, checking that it holds a key as CreaChiaveDB writes them (it may
// come from outside, e.g. an archive). Throws ErroreVB otherwise.
QByteArray LeggiFileChiave(const QString& percorsoChiave);
// The same for the key file the caller made and holds open as `fd` (LeggiTenuto), named
// `nome` in what the user is told.
QByteArray LeggiFileChiave(int fd, const QString& nome);
// Writes a new random password into the key file (owner only) and returns it.
QByteArray CreaChiaveDB(const QString& percorsoDB);
// Writes a key into a key file, replacing it whole, with the access of the key file of
// percorsoDB (a copy of the key beside a copy of the database, a restored key).
// Throws ErroreVB.
void ScriviFileChiave(const QString& percorsoChiave, const QByteArray& chiave, const QString& percorsoDB);
// The same for the key file `nome` in the folder held as `cartella`, written relative to
// it (FileSostitutivo).
void ScriviFileChiave(const CartellaAperta& cartella, const QByteArray& nome, const QByteArray& chiave,
                      const QString& percorsoDB);
enum class FileBaseDati { Dati, Blocco, Chiave };

// Gives the database's files the access of the installation's type and of the folder
// that holds them; only the files this account owns are changed (each account's
// workstation sets its own). A StandAlone installation leaves the database file's mode
// as it is. Throws ErroreVB when a file of
// this account whose access must change has another name (a hard link): that name may
// be a private file of the user, and its access is never changed.
void ImpostaAccessoFileBaseDati(const QString& percorsoDB, bool multiutenza);

// Gives a new file the access that files of its kind have for the database: a copy of
// the key, a new lock file, a database about to take the place of the current one.
// Returns false when the mode could not be set. By its descriptor: a name in a folder
// that another account may change can lead to another file at any moment.
bool DaiAccessoComeBaseDati(int fd, FileBaseDati tipo, const QString& percorsoDB);
