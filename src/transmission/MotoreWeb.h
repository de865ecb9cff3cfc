#pragma once
// The web engine of the help-desk window's embedded page (Chromium, through Qt
// WebEngine). It starts in this process when the window makes its first page, never at
// the program's start, and keeps Chromium's defaults, sandbox included.

// What the engine reads when it starts: the OpenGL context it shares with the windows
// and, for root only, the sandbox turned off. Called before the engine's first object.
void PreparaMotoreWeb();

// The engine ends the whole program when its helper program (QtWebEngineProcess) is
// missing, so the window asks before each navigation: throws ErroreVB, "file not
// found" with the paths looked at, in that case.
void VerificaMotoreWeb();
