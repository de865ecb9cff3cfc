#pragma once
// The summary that the help-desk request form shows of the current application's
// operator and of this workstation: fourteen lines joined by CR LF, none after the
// last: the heading, the operator, the operating system (two lines) with the browser
// line, and the memory (four lines).
#include <QString>

QString RiepilogoAssistenza(const QString& sistemaOperativo, const QString& versioneBrowser, const QString& memoria);
