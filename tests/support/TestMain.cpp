#include "TestFolders.h"

#include "platform/Host.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QApplication>

// Every test program runs headless, with all the program's folders in a temporary place and
// a scripted host that turns any unexpected dialog into a test failure.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    TestFolders folders;
    ScriptedHost host;
    host.onUnexpected = [](const QString& what) {
        ADD_FAILURE() << "Unexpected dialog: " << what.toStdString();
    };
    Host::install(&host);
    const int result = RUN_ALL_TESTS();
    Host::install(nullptr);
    return result;
}
