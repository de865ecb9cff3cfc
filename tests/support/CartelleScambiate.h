#pragma once
// Another account of the group that watches a shared program folder and, the moment a
// folder (or a file) is made there at a name it waits for, exchanges it with a private
// folder (or file) of the user in the same folder (any member may rename the entries of a group folder without
// the sticky bit); the rounds of the race with the program's step, run again where the
// step won it; and what a folder holds, seen through its own descriptor wherever its
// name has gone, to find a private folder untouched.
#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <sys/types.h>
#include <thread>

// One round of the race with the program's step, the exchange `attesa` µs after the
// making: `giro` runs it and says whether the exchange landed. A round at once is there
// to see it land, yet under load the step may still be done with the name before the
// watcher comes to it, and such a round proves nothing: it is run again, up to
// TentativiDelloScambio times in all. A later round may find the step done, and is run
// once. False when a round at once saw no exchange land in all its tries.
constexpr int TentativiDelloScambio = 10;
bool GiroDelloScambio(int attesa, const std::function<bool()>& giro);

// A folder's mode and its files' bytes and modes.
struct Contenuto {
    mode_t modo = 0;
    QMap<QByteArray, QByteArray> file;
    QMap<QByteArray, mode_t> modi;

    bool operator==(const Contenuto&) const = default;
};

Contenuto ContenutoDi(int cartella);

// What the watcher exchanges: the folders made, every item made (files too), or every
// item made there and in the folders made there, named "folder/name" (exchanged with the
// private item of the program folder).
enum class VociScambiate { Cartelle, Tutte, AncheNelleCartelle };

// Watches from its construction, in a thread of its own: once armed, at the first folder
// (or item) made at a name `bersaglio` accepts, it waits the time given to arma and
// exchanges it with the one named `privata`. It is armed only once the events of what
// came before (a test's own putting back of the items) are read and let go, so that none
// of them moves the items in the next round. Disarmed, it lets an exchange under way
// land first, so that nothing moves the items after. It stops with its destruction.
class Scambiatore {
public:
    Scambiatore(const QString& programma, const QByteArray& privata, std::function<bool(const QByteArray&)> bersaglio,
                VociScambiate voci = VociScambiate::Cartelle);
    ~Scambiatore();
    Scambiatore(const Scambiatore&) = delete;
    Scambiatore& operator=(const Scambiatore&) = delete;

    void arma(int attesaMicrosecondi);
    void disarma();
    // Whether it is still armed: the folder it waits for has not been made.
    bool armato() const { return stato_ == Stato::Armato; }
    int scambi() const { return scambi_; }
    // The name the private item was put at by the last exchange.
    QByteArray ultimoScambiato() const;

private:
    void guarda();
    // The folder made at the name is watched too, and what it holds already offered.
    void segui(const char* nome);
    // The item at `nome` in the folder held as `cartella`, named `detto`, exchanged when
    // it is the one awaited.
    void offri(int cartella, const char* nome, const QByteArray& detto);
    // The armed watcher's one exchange, taken once.
    bool prendi();
    void scambia(int cartella, const char* nome, const QByteArray& detto);

    const QByteArray privata_;
    std::function<bool(const QByteArray&)> bersaglio_;
    const VociScambiate voci_;
    QByteArray ultimo_; // written by the thread before it stops exchanging, read after
    const QByteArray percorso_;
    int programma_;
    int inotify_;
    int osservato_; // the program folder's watch
    // The folders made there that are watched too, by their watch: held, and their name.
    QMap<int, QPair<int, QByteArray>> sottocartelle_;
    std::atomic<bool> fine_{false};
    enum class Stato { Fermo, Armando, Armato, Scambiando };
    std::atomic<Stato> stato_{Stato::Fermo};
    std::atomic<int> attesa_{0};
    std::atomic<int> scambi_{0};
    std::thread filo_;
};
