#include "DesktopProgram.h"

#include "RealInput.h"
#include "WalkWatchdog.h"

#include "app/App.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "editor/SuggestionWindow.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "support/ModalGuard.h"
#include "support/TestFolders.h"
#include "tools/AutoCompleteSuggestion.h"
#include "tools/Window1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <iostream>
#include <string>

namespace DesktopProgram {

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    // The condition is looked at again after each round of events the program handles (what it
    // waits for comes with one), and at least every 20 ms for what comes without (the time).
    QTimer tick;
    tick.start(20);
    while (!condition()) {
        if (ModalGuard::expired())
            return false;
        if (deadline.hasExpired()) {
            std::cout << "  waited " << milliseconds / 1000.0
                      << " s in vain; on the screen: " << ModalGuard::describeScreen().toStdString()
                      << std::endl;
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What the walk waited for came: it goes on, however slowly a loaded machine or a
    // sanitized build lets it, and has its whole limit again for the next step. A walk that
    // hangs waits for something that never comes.
    WalkWatchdog::stepTaken();
    return true;
}

bool waitFor(const QString& what, const std::function<bool()>& condition, int milliseconds)
{
    if (waitFor(condition, milliseconds))
        return true;
    ADD_FAILURE() << "waited in vain for " << what.toStdString()
                  << (ModalGuard::expired() ? std::string(" (the walk's watchdog stopped it)")
                                            : " for " + std::to_string(milliseconds / 1000) + " s")
                  << "; on the screen: " << ModalGuard::describeScreen().toStdString();
    return false;
}

bool waitForMainWindow(MainWindow& window)
{
    const bool alone = waitFor(QStringLiteral("the main window without a dialog or menu over it"), [&window] {
        return window.isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
    });
    // Whatever the window system does about the focus once a dialog closed has come in.
    QGuiApplication::sync();
    return alone;
}

void settle(int milliseconds)
{
    QTest::qWait(milliseconds);
}

void seedSettings(const QString& params)
{
    // A missing AutoOpenSkin reads as on: a walk reopens its last skin at start only when it asks.
    const QString autoOpen =
        params.contains(QLatin1String("AutoOpenSkin=")) ? QString() : QStringLiteral("AutoOpenSkin=0\n");
    TestFolders::writeFile(Folders::settingsFile(),
                           QStringLiteral("[Position]\nMaximize=0\nX=0\nY=0\nW=1500\nH=900\n[Params]\n"
                                          "Splitter1=560\nSplitter2=1130\nRunOnce=0*1\n") +
                               autoOpen + params + QStringLiteral("[Version]\nLang=English\nAutoUpdate=0\n"));
}

MainWindow* start(const QStringList& launch)
{
    App::TakeLaunchArguments(QStringList{QStringLiteral("vexlor")} + launch);
    App::Guard([] { App::Event_Open(); });
    const bool shown = waitFor(QStringLiteral("the main window to come to the front"), [] {
        MainWindow* w = MainWindow::existing();
        return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
               QApplication::activeWindow() == w;
    });
    return shown ? MainWindow::existing() : nullptr;
}

QString copyPublishedSkin(const QString& folder, const QString& name)
{
    // The skin's own size.
    return copySkinWithPicture(folder, QStringLiteral("skin/published_skin.xml"), name, QSize(1920, 1080));
}

QString copySkinWithPicture(const QString& folder, const QString& fixture, const QString& name, QSize size)
{
    QDir().mkpath(folder);
    const QString skin = folder + QLatin1Char('/') + name + QStringLiteral(".xml");
    QFile::remove(skin);
    QFile::copy(TestFolders::dataFile(fixture), skin);
    QFile(skin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(40, 44, 52));
    QPainter painter(&picture);
    for (int i = 0; i < 12; ++i)
        painter.fillRect(60 + (i % 6) * 150, 200 * (1 + i / 6), 100, 60, QColor(200, 80 + i * 10, 60));
    painter.end();
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return skin;
}

const char kLongAction[] = "play_pause & goto_start & cue_stop";

QString copySkinWithLongAction(const QString& folder)
{
    const QString skin = copyPublishedSkin(folder);
    QString text = readText(skin);
    text.replace(QStringLiteral("<button action=\"standalone_mode\""),
                 QStringLiteral("<button action=\"%1\"").arg(QLatin1String(kLongAction)));
    TestFolders::writeFile(skin, text);
    return skin;
}

bool actionListShown(Window1& editor)
{
    AutoCompleteSuggestion* list = editor.SuggestionWnd();
    return list && list->isVisible() && list->optionList()->count() > 0;
}

void typeActionPartForTheList(Window1& editor, const QStringList& candidates, const QString& part,
                              QString& typed, QString& accepted)
{
    const QPlainTextEdit& area = *editor.TextArea1();
    typed = area.toPlainText() + part;
    accepted.clear();
    RealInput::type(part);
    const QStringList matches = Window1::Matches(candidates, typed);
    ASSERT_FALSE(matches.isEmpty());
    ASSERT_TRUE(waitFor(QStringLiteral("the typing and the list of its actions, with the keyboard"), [&] {
        return area.toPlainText() == typed && actionListShown(editor) &&
               QApplication::focusWidget() == editor.SuggestionWnd()->optionList() &&
               editor.SuggestionWnd()->optionList()->count() == matches.size();
    })) << area.toPlainText().toStdString();
    settle(200);
    const QListWidget& list = *editor.SuggestionWnd()->optionList();
    accepted = typed.left(typed.lastIndexOf(QLatin1Char(' ')) + 1) + list.item(0)->text();
    ASSERT_NE(accepted, typed);
}

bool clickLongActionValue(MainWindow& window)
{
    CodeEditField& editor = *window.Skin_EditField();
    RealInput::click(&editor, QPoint(80, 20));
    if (!waitFor(QStringLiteral("the editor to take the keys"), [&] { return editor.hasFocus(); }))
        return false;
    RealInput::key(Qt::Key_Home);
    selectLinesByKeys(editor, QStringLiteral("<button action=\"%1\"").arg(QLatin1String(kLongAction)), 7);
    const QString action = QStringLiteral("Parameters.Action");
    if (!waitFor(QStringLiteral("the button in the grid"), [&] {
            return window.GetAttrGrid().CellValue(action, false) == QLatin1String(kLongAction);
        })) {
        ADD_FAILURE() << "selected: " << editor.SelText().toStdString()
                      << "\nAction: " << window.GetAttrGrid().CellValue(action, false).toStdString();
        return false;
    }
    return clickGridCell(window, action);
}

void selectLinesByKeys(CodeEditField& editor, const QString& first, int lines)
{
    const QString text = editor.Text();
    const int at = static_cast<int>(text.indexOf(first));
    ASSERT_GE(at, 0) << first.toStdString();
    editor.setFocus();
    editor.setSelStart(static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), at)) + 1);
    editor.setSelLength(0);
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
    for (int i = 0; i < lines; ++i)
        pressKey(Qt::Key_Down, Qt::ShiftModifier);
}

bool startChildWalk(QProcess& child, const QString& test, const QList<QPair<QString, QString>>& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VEXLOR_DESKTOP_CHILD"), QStringLiteral("1"));
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // A child on a screen of its own starts through the script that starts its X server.
    const QString server = environment.value(QStringLiteral("VEXLOR_CHILD_SERVER"));
    environment.remove(QStringLiteral("VEXLOR_CHILD_SERVER"));
    child.setProcessEnvironment(environment);
    if (server.isEmpty())
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    else
        child.start(server,
                    {QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + test});
    return child.waitForStarted(60000);
}

bool waitForChildWalk(QProcess& child)
{
    // The child's own watchdog ends it at the latest a while after its limit; until then the
    // walk waits for it, whatever of its own limit the walk had used before the child started.
    const int childAtMost = WalkWatchdog::limitSeconds() + WalkWatchdog::kEndAfterSeconds + 30;
    if (!ModalGuard::expired())
        WalkWatchdog::restart(childAtMost);
    const bool ended = waitFor([&] { return child.state() == QProcess::NotRunning; }, childAtMost * 1000);
    if (!ended) {
        child.kill();
        child.waitForFinished(30000);
    }
    WalkWatchdog::restart(WalkWatchdog::limitSeconds());
    return ended;
}

SuggestionWindow* openCompletionListBelow(CodeEditField& editor, const QPoint& point)
{
    const QString before = editor.Text();
    RealInput::click(&editor, point);
    if (!waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }))
        return nullptr;
    RealInput::key(Qt::Key_End);
    RealInput::key(Qt::Key_Return);
    RealInput::type(QStringLiteral("<s"));
    if (!waitFor(QStringLiteral("the typed prefix"), [&] { return editor.Text() != before; }))
        return nullptr;
    RealInput::key(Qt::Key_Tab);
    SuggestionWindow* list = nullptr;
    if (!waitFor(QStringLiteral("the completion list with the keyboard"), [&] {
            list = editor.CurrentSuggestionWindow();
            return list && list->isVisible() && list->optionList()->hasFocus() && list->windowHandle() &&
                   list->windowHandle()->isExposed();
        }))
        return nullptr;
    settle(200);
    return list;
}

void closeCompletionList(CodeEditField& editor, const QString& before)
{
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the list closed, the editor's keyboard"),
                        [&] { return !editor.CurrentSuggestionWindow() && editor.hasFocus(); }));
    for (int undo = 0; undo < 6 && editor.Text() != before; ++undo) {
        const QString was = editor.Text();
        RealInput::key(Qt::Key_Z, Qt::ControlModifier);
        // Each Ctrl+Z takes one step back: the next one waits for it.
        waitFor([&] { return editor.Text() != was; });
    }
    EXPECT_EQ(editor.Text(), before);
}

namespace {

// A list the window opened over itself: a pop-up, or a window of its own kept above it.
QWidget* listOver(const QWidget& window)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible() && top->parentWidget() &&
            top->parentWidget()->window() == &window)
            return top;
    return nullptr;
}

bool holdsKeyboard(const QWidget& window)
{
    return window.isVisible() && window.isActiveWindow() && window.windowHandle() &&
           QGuiApplication::focusWindow() == window.windowHandle();
}

} // namespace

bool escapeOnce(QWidget& shown)
{
    const QPointer<QWidget> window(&shown);
    const QString name = ModalGuard::describe(&shown);
    // Whether the press has reached the program: what it did is known only then (a list may
    // still open over the window before it comes, as the action editor offers its actions once
    // it holds the keyboard).
    class PressSeen : public QObject
    {
    public:
        bool seen = false;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                seen = true;
            return QObject::eventFilter(watched, event);
        }
    } press;
    qApp->installEventFilter(&press);
    RealInput::key(Qt::Key_Escape);
    const bool done = waitFor(QStringLiteral("Escape to close ") + name +
                                  QStringLiteral(", or the list over it and give it the keyboard back"),
                              [&] {
                                  return !window || !window->isVisible() ||
                                         (press.seen && !listOver(*window) && holdsKeyboard(*window));
                              });
    qApp->removeEventFilter(&press);
    return done;
}

int escapeUntilClosed(QWidget& shown)
{
    const QPointer<QWidget> window(&shown);
    int presses = 0;
    while (window && window->isVisible() && presses < 3) {
        ++presses;
        if (!escapeOnce(*window))
            break;
    }
    return presses;
}

bool chooseInEditMenu(const QString& itemName)
{
    RealInput::key(Qt::Key_E, Qt::AltModifier);
    QMenu* menu = nullptr;
    if (!waitFor(QStringLiteral("the Edit menu"), [&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        }))
        return false;
    QAction* chosen = nullptr;
    for (QAction* item : menu->actions())
        if (item->objectName() == itemName)
            chosen = item;
    if (!chosen || !chosen->isEnabled()) {
        ADD_FAILURE() << "no enabled " << itemName.toStdString() << " in the Edit menu";
        return false;
    }
    RealInput::click(menu, menu->actionGeometry(chosen).center());
    return waitFor(QStringLiteral("the menu closed"), [] { return !QApplication::activePopupWidget(); });
}

bool inFontSizeChild()
{
    return !qEnvironmentVariableIsEmpty("VEXLOR_FONT_DPI_CHILD");
}

void runAtFontSize(int points, const QString& screen)
{
    const double usual = QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF() : 9.0;
    const int dpi = int(std::lround(96.0 * points / usual));
    const QList<QPair<QString, QString>> variables{
        {QStringLiteral("VEXLOR_FONT_DPI_CHILD"), QStringLiteral("1")},
        {QStringLiteral("QT_FONT_DPI"), QString::number(dpi)},
        {QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0")}};
    runOnScreenOfItsOwn(screen, variables);
}

void runOnScreenOfItsOwn(const QString& screen, QList<QPair<QString, QString>> variables)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
    // A walk whose suite is named for the window manager runs under one: a tiling one (i3) or
    // one that frames every window (openbox), unless the walk names its own.
    const QString suite = QString::fromUtf8(info->test_suite_name());
    const bool named = std::any_of(variables.begin(), variables.end(), [](const auto& variable) {
        return variable.first == QLatin1String("VEXLOR_WINDOW_MANAGER");
    });
    if (!named && suite.contains(QLatin1String("TilingWindowManager")))
        variables.append({QStringLiteral("VEXLOR_WINDOW_MANAGER"), QStringLiteral("i3")});
    else if (!named && suite.contains(QLatin1String("WindowManager")))
        variables.append({QStringLiteral("VEXLOR_WINDOW_MANAGER"), QStringLiteral("openbox")});
    if (!screen.isEmpty()) {
        variables.append({QStringLiteral("VEXLOR_XVFB_SCREEN"), screen});
        variables.append({QStringLiteral("VEXLOR_CHILD_SERVER"),
                          TestFolders::sourceFile(QStringLiteral("tests/desktop/run_on_xvfb.sh"))});
    }
    QProcess child;
    QString environment;
    for (const auto& [variable, value] : variables)
        environment += QLatin1Char(' ') + variable + QLatin1Char('=') + value;
    ASSERT_TRUE(startChildWalk(child, name, variables));
    ASSERT_TRUE(waitForChildWalk(child)) << "the child never ended";
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << "the walk with" << environment.toStdString() << " failed";
}

namespace {

RibbonHelpWindow* shownPopup()
{
    RibbonHelpWindow* popup = RibbonHelpWindow::ExistingShared();
    return popup && popup->isVisible() && popup->MenuView && popup->Menu ? popup : nullptr;
}

// The first point of the pop-up's canvas where a press chooses the id.
QPoint pointOf(RibbonHelpWindow& popup, const QString& id)
{
    RibbonMenu& menu = *popup.Menu;
    QWidget* display = popup.Display();
    for (int x = 20; x < display->width(); x += 20) {
        for (int y = 2; y < display->height(); y += 2) {
            if (menu.MouseDown(x, y) == id)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

} // namespace

// Chooses, in the pop-up menu that opens next, the entry whose text starts with `caption`, as a
// user does with the keys: it is made the current entry and Return pressed. `seen` gets the
// menu's entries; `before` runs with the menu shown (to take a picture of it).
void chooseInNextPopup(const QString& caption, QStringList* seen, const std::function<void()>& before)
{
    chooseInNextPopup(QStringList{caption}, seen, before);
}

void chooseInNextPopup(const QStringList& captions, QStringList* seen, const std::function<void()>& before)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, captions, seen, before] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QAction* wanted = nullptr;
        for (QAction* action : menu->actions()) {
            if (seen && !action->isSeparator())
                *seen << action->text();
            if (!wanted && !action->isSeparator() &&
                std::any_of(captions.begin(), captions.end(),
                            [&](const QString& caption) { return action->text().startsWith(caption); }))
                wanted = action;
        }
        if (before)
            before();
        if (!wanted) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        menu->setActiveAction(wanted);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    timer->start();
}

bool openApplicationMenu(MainWindow& window)
{
    CommandBand* band = window.Ribbon();
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier, QPoint(band->LeftOffset + 20, 10));
    return waitFor([] {
        RibbonHelpWindow* popup = shownPopup();
        return popup && popup->windowHandle() && popup->windowHandle()->isExposed();
    });
}

RibbonHelpWindow* clickApplicationMenu(MainWindow& window,
                                       const std::function<bool(RibbonHelpWindow&)>& ready,
                                       const std::function<void()>& beforeEachClick)
{
    CommandBand& band = *window.Ribbon();
    RibbonHelpWindow* popup = nullptr;
    const auto seen = [&] {
        popup = shownPopup();
        return popup && popup->windowHandle() && popup->windowHandle()->isExposed() &&
               (!ready || ready(*popup));
    };
    QString tries;
    for (int click = 0; click < 3; ++click) {
        // The window manager's answer to a dialog that closed, handing the keyboard back to the
        // main window, comes before the click: coming after it, it would take the keyboard from
        // the menu the click opened, and the menu closes as it loses the keyboard.
        (void)QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == &window || ModalGuard::expired(); }, 10000);
        if (beforeEachClick)
            beforeEachClick();
        RealInput::click(&band, QPoint(band.LeftOffset + 20, 10));
        // The menu opens at the press. One that closed again before it was seen is clicked for
        // anew.
        (void)QTest::qWaitFor([&] { return seen() || !shownPopup() || ModalGuard::expired(); }, 60000);
        if (seen())
            return popup;
        tries += shownPopup() ? QStringLiteral(" open but not shown") : QStringLiteral(" closed");
    }
    ADD_FAILURE() << "the application menu did not show; after each click it was" << tries.toStdString();
    return nullptr;
}

bool chooseInApplicationMenu(MainWindow& window, const QString& option, const QString& subOption)
{
    const QString id = option + QLatin1Char('.') + subOption;
    QString seen;
    // A window that comes to the front late (the main window again, after a dialog closed)
    // takes the focus from the menu, which then closes as it should: the walk opens it again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!shownPopup() && !openApplicationMenu(window)) {
            ADD_FAILURE() << "the application menu did not open";
            return false;
        }
        const QPointer<RibbonHelpWindow> popup(shownPopup());
        QWidget* display = popup->Display();
        const QPoint at = pointOf(*popup, option);
        if (at.x() < 0) {
            ADD_FAILURE() << "no option " << option.toStdString() << " in the application menu";
            return false;
        }
        if (subOption.isEmpty()) {
            QTest::mouseClick(display, Qt::LeftButton, Qt::NoModifier, at);
            return true;
        }
        // The column of sub-options opens after the mouse came onto the option from elsewhere
        // and rested there for half a second. Each move reaches the program before the next:
        // two moves that arrive together reach it as the last only (Qt merges them), which
        // never comes from elsewhere when the pointer already stood on the option.
        RealInput::moveTo(display, QPoint(at.x(), 1));
        RealInput::moveTo(display, at);
        QPoint sub(-1, -1);
        waitFor(
            [&] {
                if (!popup || shownPopup() != popup)
                    return true;
                sub = pointOf(*popup, id);
                return sub.x() >= 0;
            },
            15000);
        if (popup && shownPopup() == popup && sub.x() >= 0) {
            RealInput::moveTo(display, sub);
            QTest::mouseClick(display, Qt::LeftButton, Qt::NoModifier, sub);
            return true;
        }
        seen += popup && shownPopup() == popup ? QStringLiteral(" open") : QStringLiteral(" closed");
    }
    ADD_FAILURE() << "the sub-options of " << option.toStdString()
                  << " did not open; the menu after each try:" << seen.toStdString();
    return false;
}

std::optional<QPoint> ribbonTabPoint(MainWindow& window, int index)
{
    CommandBand& band = *window.Ribbon();
    if (index < 0 || index >= band.TabWidths.size())
        return std::nullopt;
    // The labels follow the application button, a gap between each two.
    int x = band.LeftOffset + 57;
    for (int i = 0; i < index; ++i)
        x += band.TabWidths.at(i) + band.TabMidOffset;
    return QPoint(x + band.TabWidths.at(index) / 2, 10);
}

bool showRibbonTab(MainWindow& window, int index)
{
    const std::optional<QPoint> at = ribbonTabPoint(window, index);
    if (!at)
        return false;
    QTest::mouseClick(window.Ribbon(), Qt::LeftButton, Qt::NoModifier, *at);
    const bool shown = waitFor([&] { return window.Ribbon()->Value() == index; });
    RealInput::gestureDone(QStringLiteral("ribbon tab %1").arg(index));
    return shown;
}

std::optional<QPoint> ribbonButtonPoint(MainWindow& window, const QString& section, const QString& button)
{
    CommandBand& band = *window.Ribbon();
    const int v = band.Value();
    if (v < 0)
        return std::nullopt;
    for (const auto& s : band.Tabs.at(v)->Sections) {
        if (s->Name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto& b : s->Buttons) {
            if (b->Name.compare(button, Qt::CaseInsensitive) == 0)
                return QPoint(b->X + qMax(4, b->RealWidth / 2), b->Y + 12);
        }
    }
    ADD_FAILURE() << "no button " << section.toStdString() << "." << button.toStdString()
                  << " on the shown tab";
    return std::nullopt;
}

bool clickRibbonButton(MainWindow& window, const QString& section, const QString& button)
{
    const std::optional<QPoint> at = ribbonButtonPoint(window, section, button);
    if (!at)
        return false;
    QTest::mouseMove(window.Ribbon(), *at);
    QTest::mouseClick(window.Ribbon(), Qt::LeftButton, Qt::NoModifier, *at);
    RealInput::gestureDone(QStringLiteral("ribbon button ") + section + QLatin1Char('/') + button);
    return true;
}

QString documents(const QString& name)
{
    return name.isEmpty() ? Folders::documents() : Folders::documents() + QLatin1Char('/') + name;
}

QString readText(const QString& path)
{
    return QString::fromUtf8(TestFolders::readBytes(path));
}

int rowOf(AttrGridBox& grid, const QString& name)
{
    const AttrGridBox::LinePtr line = grid.GetLine(name);
    const auto at = std::find(grid.Lines.begin(), grid.Lines.end(), line);
    if (!line || at == grid.Lines.end())
        return -1;
    return grid.TrueRow(int(at - grid.Lines.begin()), false);
}

bool clickGridCell(MainWindow& window, const QString& row)
{
    AttrGridView& view = *window.AttrGrid();
    const int at = rowOf(window.GetAttrGrid(), row);
    if (at < 0) {
        ADD_FAILURE() << "no shown row " << row.toStdString();
        return false;
    }
    // Two rows above it in view where the grid has the room; on a short grid (a small screen)
    // the row itself at the top.
    QRect cell;
    for (int above = 2; above >= 0; --above) {
        view.setScrollPosition(std::max(0, at - above));
        settle(100);
        cell = view.cellRect(at, 1);
        if (view.viewport()->rect().contains(cell.center()))
            break;
    }
    if (!view.viewport()->rect().contains(cell.center())) {
        const QRect shown = view.viewport()->rect();
        ADD_FAILURE() << "the row " << row.toStdString() << " is not in view: its cell " << cell.x() << ","
                      << cell.y() << " " << cell.width() << "x" << cell.height() << ", the grid shows "
                      << shown.width() << "x" << shown.height();
        return false;
    }
    RealInput::click(view.viewport(), cell.topLeft() + QPoint(8, cell.height() / 2));
    return true;
}

bool closeGridSuggestions(MainWindow& window)
{
    // Escape in a cell without a list gives the cell's old value back: it is pressed only
    // while the list shows, the typed keys having reached the program.
    AttrGridBox& grid = window.GetAttrGrid();
    const auto listShown = [&] {
        const auto* list = qobject_cast<QWidget*>(grid.SuggestionWnd());
        return QApplication::activePopupWidget() || (list && list->isVisible());
    };
    if (!listShown())
        return true;
    RealInput::key(Qt::Key_Escape);
    return waitFor(QStringLiteral("the cell's suggestions to close"), [&] { return !listShown(); });
}

bool typeIntoGridCell(MainWindow& window, const QString& row, const QString& text)
{
    AttrGridView& view = *window.AttrGrid();
    AttrGridBox& grid = window.GetAttrGrid();
    if (!clickGridCell(window, row))
        return false;
    if (!waitFor(QStringLiteral("the cell ") + row + QStringLiteral(" to open for typing"),
                 [&] { return view.ActiveCell() != nullptr; }))
        return false;
    RealInput::key(Qt::Key_A, Qt::ControlModifier);
    RealInput::type(text);
    if (!closeGridSuggestions(window))
        return false;
    if (view.ActiveCell())
        RealInput::key(Qt::Key_Return);
    return waitFor(QStringLiteral("the value ") + text + QStringLiteral(" in the row ") + row,
                   [&] { return !view.ActiveCell() && grid.CellValue(row, false) == text; });
}

QString withLineFeeds(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QPoint pointAtCharacter(CodeEditField& editor, int offset)
{
    int x = 0;
    int y = 0;
    editor.XYAtCharPos(offset, x, y);
    return QPoint(x + 1, y - editor.TextHeight() / 2);
}

QString asTheProgramReads(QString fileText)
{
    if (fileText.startsWith(QChar(0xFEFF)))
        fileText.remove(0, 1);
    return SkinTextFile::Read(fileText).text;
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A key of the keyboard, as a hand presses it, once a window of the program holds it (a
    // shortcut acts only in that window): it goes where the window system has the keyboard, in
    // turn after every press, click and key the walk gave before it, and has been handled when
    // this returns. A key sent straight to the focused widget could go in before real keys
    // still on their way.
    RealInput::key(key, modifiers);
}

void screenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        saveScreen(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool saveScreen(const QString& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(path);
}

} // namespace DesktopProgram
