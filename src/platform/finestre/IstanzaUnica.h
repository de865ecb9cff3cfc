#pragma once
// The one window of its class that the program keeps, as a form named by its class:
// made at first use, gone once deleted (by the window itself or by scarica()), made
// again at the next use. It only watches the window: a window must not outlive the
// application object, so no static object may own it.
#include <QPointer>

template <class Finestra>
class IstanzaUnica {
public:
    Finestra& ottieni()
    {
        if (!finestra_)
            finestra_ = new Finestra;
        return *finestra_;
    }
    bool caricata() const { return !finestra_.isNull(); }
    void scarica() { delete finestra_.data(); }

private:
    QPointer<Finestra> finestra_;
};
