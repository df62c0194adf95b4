#include "app/App.h"

#include "main_window/MainWindow.h"

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vexlor Tool"));
    setOrganizationName(QStringLiteral("Quorim"));
    setApplicationVersion(QStringLiteral("%1.%2.%3")
                              .arg(VEXLOR_VERSION_MAJOR)
                              .arg(VEXLOR_VERSION_MINOR)
                              .arg(VEXLOR_VERSION_BUG));
}

int App::main(int argc, char** argv)
{
    App app(argc, argv);
    MainWindow& window = MainWindow::instance();
    window.show();
    return app.exec();
}
