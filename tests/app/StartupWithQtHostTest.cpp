/*
 * Starts the program several times with the real Qt host and its real message boxes, and checks
 * that each start ends with a visible main window. One timer answers the dialogs as they come up,
 * another ends the event loop once the main window is visible, and a third sets a time limit. The
 * exit code of the loop tells which of the possible endings took place. Each case sets up its
 * faults before the splash opens and removes them afterwards, since all cases share the same
 * folders, hooks and main window.
 */
#include "AppTestSupport.h"

#include "app/SplashScreen.h"
#include "main_window/MainWindow.h"
#include "platform/QtHost.h"
#include "settings/UpdateCheck.h"
#include "support/ModalGuard.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <stdexcept>

namespace {

// The application's own resources, every entry but the icon folder.
class ResourcesWithoutIcons
{
public:
    // Fills a temporary folder with links to the resources and points the environment variable at
    // it, so the object has to exist before the start-up reads them.
    ResourcesWithoutIcons()
    {
        const QDir source(TestFolders::sourceFile(QStringLiteral("resources")));
        const QStringList entries = source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            if (entry != QLatin1String("Icons"))
                QFile::link(source.filePath(entry), mDir.filePath(entry));
        }
        mSaved = qgetenv("VEXLOR_RESOURCES_DIR");
        qputenv("VEXLOR_RESOURCES_DIR", mDir.path().toUtf8());
    }
    // The destructor's body runs before the members are destroyed, so the variable is back before
    // its folder is removed.
    ~ResourcesWithoutIcons() { qputenv("VEXLOR_RESOURCES_DIR", mSaved); }

private:
    QTemporaryDir mDir;
    QByteArray mSaved;
};

} // namespace

// The real message boxes of the Qt host: closing one while only the splash screen is up must
// not end the program, which Qt does when the last window that counts closes.
TEST_F(AppFixture, StartUpReachesTheMainWindowPastRealMessageBoxes)
{
    // At most one further fault for a case, on top of the absent icon folder that they all have.
    enum class Extra { None, DamagedActionList, DanglingLanguageLink, FailingStep };
    struct Case
    {
        const char* name;
        Extra extra;
        const char* secondBox;
    } cases[] = {
        {"missing Icons folder", Extra::None, nullptr},
        {"and a damaged action list in Documents", Extra::DamagedActionList,
         "The action list could not be read"},
        {"and a dangling language file link", Extra::DanglingLanguageLink, "Language files not found"},
        {"and a failing step whose report is answered Continue", Extra::FailingStep, "text zones unreadable"},
    };
    const StartupSteps savedSteps = SplashScreen::Steps;
    const auto savedHandOver = SplashScreen::HandOver;
    const auto savedNetwork = UpdateCheck::NetworkAvailable;
    UpdateCheck::NetworkAvailable = [] { return false; };
    // Ends the loop with a code of its own, so a quit by the program can be told from Qt ending
    // it.
    App::QuitProgram = [this] {
        ++quits;
        QCoreApplication::exit(2);
    };
    QtHost qtHost;
    Host::install(&qtHost);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourcesWithoutIcons resources;
        // Set anew for each case, because the failing step replaces one of them.
        SplashScreen::Steps = StartupSteps::Standard();
        const QString actionList = folders.documents() + QStringLiteral("/VirtualDJ/Languages/English.xml");
        const QString languageLink = folders.application() + QStringLiteral("/Gone.lng");
        if (c.extra == Extra::DamagedActionList)
            TestFolders::writeFile(actionList,
                                   QStringLiteral("<VirtualDJ><Actions><play>Rock&roll</play></Actions>"));
        if (c.extra == Extra::DanglingLanguageLink) {
            // The link exists but its target does not.
            ASSERT_TRUE(QFile::link(folders.application() + QStringLiteral("/missing.lng"), languageLink));
        }
        if (c.extra == Extra::FailingStep)
            SplashScreen::Steps.Read_Textzone = [] { throw std::runtime_error("text zones unreadable"); };
        // Whatever box comes up is answered the way a user would close it; the main window's
        // own opening (its welcome notice) included.
        QStringList closed;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // QMessageBox is tested first because it is a QDialog too, and the second branch would
            // record its title without its text. The timer keeps firing inside the event loop a
            // modal box runs, which is how a box can be answered at all.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                closed << box->text() + QLatin1Char(' ') + box->informativeText();
                box->close();
            } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                closed << dialog->windowTitle();
                dialog->reject();
            }
        });
        closer.start();

        // There is one main window for all cases; left visible from the previous one, it would
        // satisfy the watcher at once.
        MainWindow::instance().hide();
        quits = 0;
        App::ClearQuitRequest();
        // The loop of the application itself, so a quit on the last window is seen.
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [] {
            if (MainWindow::instance().isVisible())
                QCoreApplication::exit(1);
        });
        watcher.start();
        // A limit of this case's own: one left over from an earlier case would end a later one.
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        limit.start(ModalGuard::kDefaultMilliseconds);

        auto* splash = new SplashScreen;
        splash->Event_Open();
        const int result = QApplication::exec();
        // The timers are stopped before the results are read, so nothing more is closed or added
        // to the list.
        closer.stop();
        watcher.stop();
        limit.stop();

        EXPECT_EQ(result, 1) << "0: Qt ended the program, 2: the program quit, 3: timed out";
        EXPECT_TRUE(MainWindow::instance().isVisible());
        EXPECT_EQ(quits, 0);
        const QString boxes = closed.join(QLatin1Char('|'));
        // Expected in every case, since the icon folder is absent in all of them; the second text
        // is looked for only where the case names one.
        EXPECT_TRUE(boxes.contains(Language::Message(45))) << boxes.toStdString();
        if (c.secondBox) {
            EXPECT_TRUE(boxes.contains(QLatin1String(c.secondBox))) << boxes.toStdString();
        }
        EXPECT_TRUE(splash->HandedOver());
        delete splash;
        // Taken away so that the next case meets only its own fault.
        QFile::remove(actionList);
        QFile::remove(languageLink);
    }
    MainWindow::instance().hide();
    // The fixture's host is installed again before the local qtHost goes out of scope, which would
    // leave the program with a destroyed host.
    Host::install(&host);
    SplashScreen::Steps = savedSteps;
    SplashScreen::HandOver = savedHandOver;
    UpdateCheck::NetworkAvailable = savedNetwork;
}
