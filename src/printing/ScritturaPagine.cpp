/*
 * Writes page files on background threads and reports their outcome in the order they were handed
 * over. Scrivi puts each Lavoro in two queues: `coda_`, from which the writers take it, and
 * `inOrdine_`, from which Concluse collects it once finished. The mutex guards the queues and
 * counters but is let go during the writing itself.
 */
#include "ScritturaPagine.h"

#include "FileSostitutivo.h"

#include <system_error>
#include <utility>

struct ScritturaPagine::Lavoro {
    qint64 numero;
    int cartella;
    QByteArray nome;
    bool diGruppo;
    QByteArray byte;
    bool finito = false;
    bool scritta = false;

    void esegui() { scritta = ScriviDaCapo(cartella, nome, diGruppo, byte); }
};

ScritturaPagine::~ScritturaPagine()
{
    {
        std::lock_guard<std::mutex> l(m_);
        // Set under the lock, so a writer about to wait cannot miss it.
        basta_ = true;
    }
    daFare_.notify_all();
    for (std::thread& t : operai_)
        t.join();
}

// A writer more while there are fewer than Scrittori; when none can be started, the page
// is written here.
void ScritturaPagine::Scrivi(qint64 numero, int cartella, QByteArray nome, bool diGruppo, QByteArray byte)
{
    auto lavoro = std::make_shared<Lavoro>(Lavoro{numero, cartella, std::move(nome), diGruppo, std::move(byte)});
    std::unique_lock<std::mutex> l(m_);
    // Holds the caller back while InMano pages are unfinished, which bounds the page bytes kept in
    // memory.
    finito_.wait(l, [&] { return inScrittura_ < InMano; });
    inOrdine_.push_back(lavoro);
    ++inScrittura_;
    if (operai_.size() < Scrittori)
        avviaOperaio();
    if (operai_.empty()) {
        scrivi(*lavoro, l);
        return;
    }
    coda_.push_back(std::move(lavoro));
    l.unlock();
    daFare_.notify_one();
}

void ScritturaPagine::avviaOperaio()
{
    try {
        // A failed start is swallowed; Scrivi goes on with the writers it has.
        operai_.emplace_back([this] { lavora(); });
    } catch (const std::system_error&) {
    }
}

std::vector<ScritturaPagine::Esito> ScritturaPagine::Concluse(bool tutte)
{
    std::unique_lock<std::mutex> l(m_);
    if (tutte)
        finito_.wait(l, [&] { return inScrittura_ == 0; });
    std::vector<Esito> esiti;
    // Stops at the first unfinished page: with 1 and 3 done but 2 still running, only 1 is
    // returned.
    while (!inOrdine_.empty() && inOrdine_.front()->finito) {
        esiti.push_back({inOrdine_.front()->numero, inOrdine_.front()->scritta});
        inOrdine_.pop_front();
    }
    return esiti;
}

// The pages still waiting are written before a writer ends.
void ScritturaPagine::lavora()
{
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        daFare_.wait(l, [&] { return basta_ || !coda_.empty(); });
        // Woken with an empty queue means `basta_` is set.
        if (coda_.empty())
            return;
        const std::shared_ptr<Lavoro> lavoro = std::move(coda_.front());
        coda_.pop_front();
        scrivi(*lavoro, l);
    }
}

// The page written with the lock `l` let go meanwhile.
void ScritturaPagine::scrivi(Lavoro& lavoro, std::unique_lock<std::mutex>& l)
{
    l.unlock();
    lavoro.esegui();
    l.lock();
    // Marked only after the lock is taken again, since Concluse reads it under that lock.
    lavoro.finito = true;
    --inScrittura_;
    finito_.notify_all();
}
