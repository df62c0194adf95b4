#include "main_window/MainWindow.h"

// The element writer that moves one state of the selected element: until it exists, the
// canvas menu's "Replace" state entries change nothing.
void MainWindow::ReplaceXML(const QString&, int, int) {}
