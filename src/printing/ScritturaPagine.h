#pragma once
// The page files of a print written in the background while the next pages and the PDF
// are composed: on a network file system each file waits for its round trips, and the
// system makes the names of one folder one at a time. Each is written by ScriviDaCapo
// at its name in the folder the print holds, by a few writers; at most InMano pages
// (more than a print of a hundred courses has) wait to be written, and a page handed over
// beyond that waits until one is written. What became of each comes back in the order the
// pages were handed over, so that a failure reaches the print in its pages' order.
#include <QByteArray>
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ScritturaPagine {
public:
    ScritturaPagine() = default;
    // Every page handed over is written before it returns.
    ~ScritturaPagine();
    ScritturaPagine(const ScritturaPagine&) = delete;
    ScritturaPagine& operator=(const ScritturaPagine&) = delete;

    // Page `numero`: `byte` written as the file `nome` in the folder held as `cartella`
    // (which the caller keeps open until its result is taken); `diGruppo`: it takes the
    // group's access.
    void Scrivi(qint64 numero, int cartella, QByteArray nome, bool diGruppo, QByteArray byte);

    struct Esito {
        qint64 numero;
        bool scritta;
    };
    // The pages whose writing has ended, from the oldest on and in order, up to the first
    // still being written; with `tutte` every page handed over, waited for. Each page is
    // given back once.
    std::vector<Esito> Concluse(bool tutte);
private:
    struct Lavoro;
    void lavora();
    void avviaOperaio();
    void scrivi(Lavoro& lavoro, std::unique_lock<std::mutex>& l);

    static constexpr size_t InMano = 256;
    static constexpr size_t Scrittori = 4;

    std::mutex m_;
    std::condition_variable daFare_;  // a page was handed over, or the writers are to end
    std::condition_variable finito_;  // a page was written
    std::deque<std::shared_ptr<Lavoro>> inOrdine_; // handed over, not given back
    std::deque<std::shared_ptr<Lavoro>> coda_;     // handed over, not yet started
    size_t inScrittura_ = 0;                       // handed over, not yet written
    std::vector<std::thread> operai_;
    bool basta_ = false;
};
