#pragma once
// The help-desk window comes from its own library beside the program (libassistenza.so),
// loaded the first time the window is asked for: the web engine it embeds brings some
// 150 MB of libraries, which would otherwise be loaded, and would slow, every start of
// the program, although most runs never open the window.

// Shows the help-desk window, loading its library first when it is not loaded yet. A
// library that does not load gives the box "Errore 48" + CR LF + the description with
// the library's path beside the program (and the reason, when the file is there),
// critical icon, title "Errore durante l'invio della posta", and no window.
void CaricaEMostraBrowser();
