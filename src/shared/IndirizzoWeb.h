#pragma once
// How the program opens a web address: the system's default program
// (QDesktopServices::openUrl). Tests replace it to record the address instead; it
// returns false when the address could not be opened.
class QUrl;

extern bool (*ApriIndirizzoWeb)(const QUrl& indirizzo);
