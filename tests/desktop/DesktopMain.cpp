#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "support/TestFolders.h"

#include "WalkWatchdog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

// The desktop tests run the program as its main() does, on the window system the test runs on
// (tests/desktop/run_on_xvfb.sh gives each its own virtual X server): the real dialogs, no
// scripted host. Only the folders are the test's own. A child run (the program killed during
// an edit) keeps its parent's folders, which it finds in the environment. Every walk has a
// watchdog (WalkWatchdog): none waits for the test runner's limit to be stopped.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WalkWatchdog);
    // Qt's own file dialog, whatever the desktop would offer instead.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    std::unique_ptr<TestFolders> folders;
    if (qEnvironmentVariableIsEmpty("VEXLOR_DESKTOP_CHILD"))
        folders = std::make_unique<TestFolders>();
    FileTypes1::_Initialize();
    App app(argc, argv);
    MenuBar1::SetApplicationMenuBar(new MenuBar1);
    return RUN_ALL_TESTS();
}
