#pragma once
// Acting on a window that the code under test runs modally (exec() does not return
// until the window closes, so the test reaches it from the event loop).
#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>

// Runs `azione` once on the first active modal window that `cercata` accepts, as soon as
// it is on screen; ends the test run when none appears within about five seconds, or
// when the window is still open about ten seconds after the action.
void quandoModale(const std::function<bool(QWidget&)>& cercata, const std::function<void(QWidget&)>& azione,
                  const QString& descrizione);

// The same for the first window, modal or not (a window shown beside the menu), that
// `cercata` accepts: the modal window on top, else the active window.
void quandoAttiva(const std::function<bool(QWidget&)>& cercata, const std::function<void(QWidget&)>& azione,
                  const QString& descrizione);

// The same for the next modal window of class T.
template <class T>
void quandoAppare(const std::function<void(T&)>& azione)
{
    quandoModale([](QWidget& w) { return qobject_cast<T*>(&w) != nullptr; },
                 [azione](QWidget& w) { azione(static_cast<T&>(w)); },
                 QString::fromLatin1(T::staticMetaObject.className()));
}

// The same for the next modal dialog with that object name.
inline void quandoAppare(const QString& nome, const std::function<void(QDialog&)>& azione)
{
    quandoModale([nome](QWidget& w) { return qobject_cast<QDialog*>(&w) && w.objectName() == nome; },
                 [azione](QWidget& w) { azione(static_cast<QDialog&>(w)); }, nome);
}
