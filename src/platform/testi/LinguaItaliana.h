#pragma once
// Qt's own texts in the program's language: the Italian locale (calendar month and day
// names, dates and numbers that Qt formats) and Qt's Italian translations (the file
// dialog's columns, the standard buttons, the context menus of the text boxes).
// The translations are Debian's qt6-translations-l10n, installed with the program.

// Makes Italian the default locale and loads Qt's Italian translations into the
// application, once. Returns false when the translation files are missing: Qt's own
// texts then stay in English, everything else works.
bool ImpostaLinguaItaliana();
