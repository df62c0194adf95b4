#pragma once

#include <QApplication>

// The application object: owns the event loop and opens the main window.
class App : public QApplication {
public:
    App(int& argc, char** argv);

    // Runs the program: builds the application object and its window, then the event loop.
    static int main(int argc, char** argv);
};
