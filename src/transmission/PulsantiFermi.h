#pragma once
// The buttons of a window held disabled while a request or a long step runs, and put
// back as they were (enabled or not) when it ends, however it ends.
#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>

class PulsantiFermi {
public:
    explicit PulsantiFermi(std::initializer_list<QWidget*> pulsanti);
    ~PulsantiFermi();
    PulsantiFermi(const PulsantiFermi&) = delete;
    PulsantiFermi& operator=(const PulsantiFermi&) = delete;

private:
    struct Pulsante {
        QPointer<QWidget> widget;
        bool abilitato;
    };
    QList<Pulsante> pulsanti_;
};
