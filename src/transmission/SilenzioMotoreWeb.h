#pragma once
// The help-desk window's web engine writes to the terminal, as it loads and starts, what
// its developers need: its settings (qt.webenginecontext), its complaints about being
// loaded after the application object, Chromium's own log. None of it is the user's: it
// stays off the terminal while the window's library loads and the window makes its
// first page, but for critical messages and Chromium's fatal errors. The user who sets
// QT_LOGGING_RULES, or QTWEBENGINE_CHROMIUM_FLAGS, gets what those ask for.

// While it lives, the engine and the program write to the terminal only critical
// messages (the engine's complaints have no category of their own, as the program's).
class SilenzioMotoreWeb {
public:
    SilenzioMotoreWeb();
    ~SilenzioMotoreWeb();
    SilenzioMotoreWeb(const SilenzioMotoreWeb&) = delete;
    SilenzioMotoreWeb& operator=(const SilenzioMotoreWeb&) = delete;

private:
    bool attivo_;
};
