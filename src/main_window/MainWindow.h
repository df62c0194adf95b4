#pragma once

#include <QMainWindow>

// The one document window.
class MainWindow : public QMainWindow {
public:
    MainWindow();

    // The shared instance, created on first use.
    static MainWindow& instance();

    // File > Quit: closes the window the same way its close box does.
    void quit();
};
