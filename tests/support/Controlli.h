#pragma once
// A window's controls by object name, a message box's buttons by their text; a missing
// one ends the test run at once, as the window under test has lost a part its callers
// rely on.
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

template <class T>
T* controllo(const QObject& finestra, const QString& nome)
{
    T* c = finestra.findChild<T*>(nome);
    if (!c)
        qFatal("controllo mancante: %s", qPrintable(nome));
    return c;
}

inline QPushButton* pulsante(const QObject& f, const QString& nome) { return controllo<QPushButton>(f, nome); }
inline QRadioButton* opzione(const QObject& f, const QString& nome) { return controllo<QRadioButton>(f, nome); }
inline QLineEdit* casella(const QObject& f, const QString& nome) { return controllo<QLineEdit>(f, nome); }
inline QCheckBox* spunta(const QObject& f, const QString& nome) { return controllo<QCheckBox>(f, nome); }

inline QAbstractButton* pulsanteDellaScatola(const QMessageBox& box, const QString& testo)
{
    for (QAbstractButton* p : box.buttons()) {
        if (p->text() == testo)
            return p;
    }
    qFatal("pulsante mancante: %s", qPrintable(testo));
}
