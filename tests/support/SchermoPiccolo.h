#pragma once
// The smallest screen the program runs on, 1366 x 768, for the tests' offscreen
// platform: the windows open, lay out and measure their texts as they do on it.
#include <QSize>

inline constexpr QSize SchermoPiccolo(1366, 768);

// Before the application object is made: the offscreen platform gets one screen of that
// size. A platform chosen by hand (a real display) is left as it is.
void UsaSchermoPiccolo();

// A test binary's main on the small screen.
#define MAIN_SU_SCHERMO_PICCOLO(ClasseTest)                       \
    int main(int argc, char** argv)                               \
    {                                                             \
        UsaSchermoPiccolo();                                      \
        QApplication app(argc, argv);                             \
        ClasseTest t;                                             \
        return QTest::qExec(&t, argc, argv);                      \
    }
