// The program on a small screen, and the windows that change as a user goes through them: each
// window stays whole on the screen's free area, the settings window keeps one size and its
// place, Clone Elements speaks the program's language. The small screens are children of their
// own, each on a virtual X server of that size (a 1024 x 700 screen, also at device scale 2,
// where it is 512 x 350 points).

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"

#include "app/About_Window.h"
#include "app/App.h"
#include "app/SplashScreen.h"
#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "settings_window/SettingsWindow.h"
#include "support/TestFolders.h"
#include "tools/CloneElementsWindow.h"
#include "tools/Find_Window.h"
#include "tools/Window1.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

using namespace DesktopProgram;

namespace {

constexpr char kChild[] = "VEXLOR_SMALL_SCREEN_CHILD";

bool inSmallScreenChild()
{
    return !qEnvironmentVariableIsEmpty(kChild);
}

// The running test once more in a child on a screen of its own, at a device scale.
void runOnScreen(const QString& screen, const QString& scale)
{
    runOnScreenOfItsOwn(screen, {{QString::fromLatin1(kChild), QStringLiteral("1")},
                                 {QStringLiteral("QT_SCALE_FACTOR"), scale}});
}

QString rect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect freeArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window's frame lies within the screen's free area.
void expectOnScreen(const QString& name, const QWidget& window)
{
    const QRect area = freeArea();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << name.toStdString() << " at " << rect(window.frameGeometry()).toStdString() << " on a free area of "
        << rect(area).toStdString();
}

// The window's captions (labels and buttons) are whole: as wide as their texts need, inside the
// window, none over another.
void expectCaptionsWhole(const QString& name, QWidget& window)
{
    QList<QWidget*> captions;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->isVisible() && (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child)))
            captions << child;
    }
    for (QWidget* caption : captions) {
        const QRect in(caption->mapTo(&window, QPoint(0, 0)), caption->size());
        EXPECT_GE(caption->width(), caption->sizeHint().width())
            << name.toStdString() << ": " << caption->objectName().toStdString() << " is cut";
        EXPECT_TRUE(window.rect().contains(in))
            << name.toStdString() << ": " << caption->objectName().toStdString() << " at "
            << rect(in).toStdString() << " outside the window";
        for (QWidget* other : captions) {
            const QRect there(other->mapTo(&window, QPoint(0, 0)), other->size());
            if (other != caption && !caption->isAncestorOf(other) && !other->isAncestorOf(caption)) {
                EXPECT_FALSE(in.intersects(there))
                    << name.toStdString() << ": " << caption->objectName().toStdString() << " over "
                    << other->objectName().toStdString();
            }
        }
    }
}

// Watches a window come and go.
class ShownAndHidden : public QObject
{
public:
    explicit ShownAndHidden(QWidget* window) { window->installEventFilter(this); }
    bool shown = false;
    bool hidden = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown = true;
        else if (event->type() == QEvent::Hide && shown)
            hidden = true;
        return QObject::eventFilter(watched, event);
    }
};

// Opens a combo box's list with a click, as a hand does. On a busy machine the click's release
// can reach the list later than Qt waits for the release of the click that opened it: the list
// then takes the row under the pointer, its current one, and closes at once. The hand then opens
// it from the keyboard, as the box has it since the click.
bool openComboListByClick(QComboBox& combo)
{
    ShownAndHidden list(combo.view()->window());
    RealInput::click(&combo, combo.rect().center());
    if (!waitFor(QStringLiteral("the list"),
                 [&] { return QApplication::activePopupWidget() || list.hidden; }))
        return false;
    if (QApplication::activePopupWidget())
        return true;
    RealInput::key(Qt::Key_F4);
    return waitFor(QStringLiteral("the list opened from the keyboard"),
                   [] { return QApplication::activePopupWidget(); });
}

} // namespace

// At device scale 2 on a 1024 x 700 screen (512 x 350 points) the splash screen, the main window
// (a saved 1500 x 900 window), Find and Replace, Clone Elements and the settings window each lie
// whole on the screen's free area.
TEST_F(DesktopWalk, SmallScreenAtScaleTwoEveryWindowLiesOnTheScreen)
{
    ASSERT_TRUE(RealInput::available());
    if (!inSmallScreenChild()) {
        runOnScreen(QStringLiteral("1024x700x24"), QStringLiteral("2"));
        return;
    }
    ASSERT_EQ(freeArea().size(), QSize(512, 350));
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    seedSettings();
    // The splash screen as the program starts: whole, its picture smaller rather than cut.
    App::TakeLaunchArguments({QStringLiteral("vexlor"), skin});
    App::Guard([] { App::Event_Open(); });
    SplashScreen* splash = SplashScreen::existing();
    ASSERT_TRUE(splash && splash->isVisible());
    expectOnScreen(QStringLiteral("the splash screen"), *splash);
    EXPECT_NEAR(double(splash->width()) / splash->height(),
                double(SplashScreen::Width) / SplashScreen::Height, 0.01);
    ASSERT_TRUE(waitFor(QStringLiteral("the main window to come to the front"), [] {
        MainWindow* w = MainWindow::existing();
        return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
               QApplication::activeWindow() == w;
    }));
    MainWindow* w = MainWindow::existing();
    waitFor(QStringLiteral("the launch document to open"), [&] { return w->Document == skin; });
    ASSERT_TRUE(waitForMainWindow(*w));
    settle(300);
    expectOnScreen(QStringLiteral("the main window"), *w);
    screenshot(QStringLiteral("small-screen-scale-2-main"));

    // Find and Replace as Ctrl+F opens it from the text.
    RealInput::click(w->Skin_EditField(), QPoint(80, 20));
    ASSERT_TRUE(
        waitFor(QStringLiteral("the editor's keyboard"), [&] { return w->Skin_EditField()->hasFocus(); }));
    RealInput::key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("Find and Replace"),
                        [] { return Find_Window::Existing() && Find_Window::Existing()->isActiveWindow(); }));
    settle(300);
    expectOnScreen(QStringLiteral("Find and Replace"), *Find_Window::Existing());
    expectCaptionsWhole(QStringLiteral("Find and Replace"), *Find_Window::Existing());
    screenshot(QStringLiteral("small-screen-scale-2-find"));
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("Find and Replace closed"),
                        [] { return !Find_Window::Existing()->isVisible(); }));

    w->ShowCloneElementsWindow();
    ASSERT_TRUE(waitFor(QStringLiteral("Clone Elements"), [] {
        return CloneElementsWindow::Existing() && CloneElementsWindow::Existing()->isVisible();
    }));
    settle(300);
    expectOnScreen(QStringLiteral("Clone Elements"), *CloneElementsWindow::Existing());
    CloneElementsWindow::Existing()->close();

    w->ShowSettingsWindow(-1);
    ASSERT_TRUE(waitFor(QStringLiteral("the settings window"), [] {
        return SettingsWindow::existing() && SettingsWindow::existing()->isVisible();
    }));
    settle(300);
    expectOnScreen(QStringLiteral("the settings window"), *SettingsWindow::existing());
    SettingsWindow::existing()->close();
    ASSERT_TRUE(waitForMainWindow(*w));
}

// The action editor, opened for a long Action value, on a 1024 x 700 screen at device scale 2: it lies whole
// on the screen's free area, its Submit button whole inside it, and a click on that button ends it.
TEST_F(DesktopWalk, SmallScreenTheActionEditorFitsTheScreen)
{
    ASSERT_TRUE(RealInput::available());
    if (!inSmallScreenChild()) {
        runOnScreen(QStringLiteral("1024x700x24"), QStringLiteral("2"));
        return;
    }
    MainWindow* w = startWithSkin(copySkinWithLongAction(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    bool submitted = false;
    answers.add(QStringLiteral("the action editor"), [&](QWidget* dialog) {
        auto* editor = dynamic_cast<Window1*>(dialog->window());
        ASSERT_TRUE(editor) << ModalAnswers::describe(dialog).toStdString();
        settle(300);
        screenshot(QStringLiteral("small-screen-action-editor"));
        expectOnScreen(QStringLiteral("the action editor"), *editor);
        expectCaptionsWhole(QStringLiteral("the action editor"), *editor);
        QPushButton* submit = editor->PushButton_Submit();
        RealInput::click(submit, submit->rect().center());
        submitted = waitFor([&] { return !editor->isVisible(); });
        if (!submitted)
            ADD_FAILURE() << "the editor at " << rect(editor->frameGeometry()).toStdString() << ", Submit at "
                          << rect(QRect(submit->mapToGlobal(QPoint(0, 0)), submit->size())).toStdString();
        escapeUntilClosed(*editor);
    });
    // At scale 2 the grid shows too few rows to reach the button's: the editor opens as the
    // grid's click opens it.
    QTimer::singleShot(0, w, [w] { w->ShowActionEditor(QLatin1String(kLongAction)); });
    EXPECT_TRUE(waitForAnswers());
    EXPECT_TRUE(submitted) << "a click on Submit did not end the action editor";
}

// A window saved at 1500 x 900 on a larger screen opens on a 1024 x 700 screen as large as the
// screen's free area, not at the window's least size.
TEST_F(DesktopWalk, SmallScreenASavedWindowLargerThanTheScreenOpensAsLargeAsTheScreen)
{
    ASSERT_TRUE(RealInput::available());
    if (!inSmallScreenChild()) {
        runOnScreen(QStringLiteral("1024x700x24"), QStringLiteral("1"));
        return;
    }
    seedSettings();
    ASSERT_TRUE(readText(Folders::settingsFile()).contains(QStringLiteral("W=1500\nH=900")));
    MainWindow* w = start({copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"))});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    settle(300);
    EXPECT_EQ(w->frameGeometry(), freeArea()) << rect(w->frameGeometry()).toStdString();
    screenshot(QStringLiteral("small-screen-saved-larger"));
}

// The settings window keeps its size and its place whichever page the user shows, each page
// chosen by a click on its tab.
TEST_F(DesktopWalk, SettingsWindowKeepsOneSizeAndItsPlaceOnEveryPage)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(showRibbonTab(*w, 3));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Options"), QStringLiteral("Settings")));
    ASSERT_TRUE(waitFor(QStringLiteral("the settings window"), [] {
        return SettingsWindow::existing() && SettingsWindow::existing()->isVisible() &&
               SettingsWindow::existing()->isActiveWindow();
    }));
    SettingsWindow& settings = *SettingsWindow::existing();
    settle(500);
    const QRect first = settings.frameGeometry();
    expectOnScreen(QStringLiteral("the settings window"), settings);
    QTabBar* tabs = settings.TabPanel1()->tabBar();
    for (const int page : {1, 2, 3, 0, 1}) {
        SCOPED_TRACE(page);
        RealInput::click(tabs, tabs->tabRect(page).center());
        ASSERT_TRUE(waitFor(QStringLiteral("the page shown"),
                            [&] { return settings.TabPanel1()->currentIndex() == page; }));
        settle(300);
        EXPECT_EQ(settings.frameGeometry(), first)
            << rect(settings.frameGeometry()).toStdString() << " after " << rect(first).toStdString();
        screenshot(QStringLiteral("settings-one-size-page%1").arg(page));
    }
    settings.close();
    EXPECT_TRUE(waitForMainWindow(*w));
}

// The XML page: a text at the platform's default size (stored as 0) shows that size, and keeps
// 0 unless the user chooses another; the Gutter Separation Color row stands in the column of
// the other colours' labels.
TEST_F(DesktopWalk, SettingsWindowShowsTheDefaultTextSizeAndLinesUpTheColours)
{
    ASSERT_TRUE(RealInput::available());
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    seedSettings(QStringLiteral("[XML]\nTextFont=System\nTextSize=0\n"));
    MainWindow* w = start({skin});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    ASSERT_EQ(editor.TextSize(), 0);
    w->ShowSettingsWindow(-1);
    ASSERT_TRUE(waitFor(QStringLiteral("the settings window"), [] {
        return SettingsWindow::existing() && SettingsWindow::existing()->isActiveWindow();
    }));
    SettingsWindow& settings = *SettingsWindow::existing();
    QTabBar* tabs = settings.TabPanel1()->tabBar();
    RealInput::click(tabs, tabs->tabRect(SettingsWindow::XML).center());
    ASSERT_TRUE(waitFor(QStringLiteral("the XML page"),
                        [&] { return settings.TabPanel1()->currentIndex() == SettingsWindow::XML; }));
    settle(300);
    screenshot(QStringLiteral("settings-xml-default-size"));

    // The default size in pixels, the unit of the sizes: the system font's points at the
    // resolution the program measures text at.
    const QImage scratch(1, 1, QImage::Format_Mono);
    const int usual = int(std::lround(QApplication::font().pointSizeF() * scratch.logicalDpiY() / 72.0));
    ASSERT_GT(usual, 0);
    EXPECT_EQ(settings.textSize()->currentText(), QString::number(usual));
    EXPECT_EQ(editor.TextSize(), 0) << "showing the page changed the size";
    // Each size shows once.
    QStringList rows;
    for (int row = 0; row < settings.textSize()->count(); ++row)
        rows << settings.textSize()->itemText(row);
    EXPECT_EQ(rows.count(QString::number(usual)), 1) << rows.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(rows.contains(QStringLiteral("0"))) << rows.join(QLatin1Char(' ')).toStdString();

    // The colour labels of the right column start where each other does.
    const auto left = [&](const char* name) {
        const QLabel* label = settings.findChild<QLabel*>(QLatin1String(name));
        return label ? label->x() : -1;
    };
    for (const char* name : {"BorderColor", "BackgroundColor", "StaticText11"})
        EXPECT_EQ(left(name), left("TextSelectionColor")) << name;

    // A size the user chooses is the editor's; the default row gives 0 back.
    ASSERT_TRUE(openComboListByClick(*settings.textSize()));
    RealInput::key(Qt::Key_Down);
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("another size"), [&] { return editor.TextSize() != 0; }));
    EXPECT_EQ(QString::number(editor.TextSize()), settings.textSize()->currentText());
    ASSERT_TRUE(openComboListByClick(*settings.textSize()));
    RealInput::key(Qt::Key_Up);
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("the default size again"), [&] { return editor.TextSize() == 0; }));
    EXPECT_EQ(settings.textSize()->currentText(), QString::number(usual));
    settings.close();
    EXPECT_TRUE(waitForMainWindow(*w));
}

// Clone Elements' title, captions, help tags and menu go through the program's language: in a
// language whose every text differs from the English one, none of them is English.
TEST_F(DesktopWalk, CloneElementsSpeaksTheProgramsLanguage)
{
    ASSERT_TRUE(RealInput::available());
    // Every text of the English language file, marked.
    const QString marker = QStringLiteral(" «Ωж»");
    const QString english = readText(Folders::resources() + QStringLiteral("/Languages/English.lng"));
    ASSERT_FALSE(english.isEmpty());
    QStringList lines;
    for (const QString& line : english.split(QLatin1Char('\n'))) {
        const QString plain = QString(line).remove(QLatin1Char('\r'));
        const qsizetype equals = plain.indexOf(QLatin1Char('='));
        if (plain.startsWith(QLatin1String("[Lang=")))
            lines << QStringLiteral("[Lang=Marked]");
        else if (plain.startsWith(QLatin1Char('[')) || equals < 0)
            lines << plain;
        else
            lines << plain + marker;
    }
    TestFolders::writeFile(Folders::application() + QStringLiteral("/Marked.lng"),
                           lines.join(QLatin1Char('\n')));
    seedSettings();
    QString settingsText = readText(Folders::settingsFile());
    settingsText.replace(QStringLiteral("Lang=English"), QStringLiteral("Lang=Marked"));
    TestFolders::writeFile(Folders::settingsFile(), settingsText);
    MainWindow* w = start({copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"))});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    ASSERT_TRUE(Language::Lng(QStringLiteral("Save")).endsWith(marker))
        << "the marked language is not loaded";

    ASSERT_TRUE(showRibbonTab(*w, 2));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("XML Options"), QStringLiteral("Clone")));
    ASSERT_TRUE(waitFor(QStringLiteral("Clone Elements"), [] {
        return CloneElementsWindow::Existing() && CloneElementsWindow::Existing()->isVisible();
    }));
    CloneElementsWindow& clone = *CloneElementsWindow::Existing();
    settle(300);
    screenshot(QStringLiteral("clone-elements-marked-language"));
    QStringList english_;
    const auto expectMarked = [&](const QString& what, const QString& text) {
        if (!text.isEmpty() && !text.endsWith(marker))
            english_ << what + QStringLiteral(": ") + text;
    };
    expectMarked(QStringLiteral("title"), clone.windowTitle());
    int captions = 0;
    for (QWidget* child : clone.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<QLabel*>(child))
            expectMarked(child->objectName(), label->text()), ++captions;
        else if (const auto* button = qobject_cast<QAbstractButton*>(child))
            expectMarked(child->objectName(), button->text()), ++captions;
        else if (const auto* box = qobject_cast<QGroupBox*>(child))
            expectMarked(child->objectName(), box->title()), ++captions;
        expectMarked(child->objectName() + QStringLiteral(" help"), child->toolTip());
    }
    EXPECT_GE(captions, 10);
    EXPECT_TRUE(english_.isEmpty()) << english_.join(QLatin1Char('\n')).toStdString();
    clone.close();
    EXPECT_TRUE(waitForMainWindow(*w));
}

// At device scale 2 on a 1024 x 700 screen the application menu, opened by a click on its button
// with the pointer resting on Save As until its column shows, lies on the screen's free area,
// and every text it drew stands inside its own column and inside the menu (a text shortened for
// want of room ends in "…"). About, chosen from the menu, lies on the free area too.
TEST_F(DesktopWalk, SmallScreenAtScaleTwoTheApplicationMenuAndAboutLieOnTheScreen)
{
    ASSERT_TRUE(RealInput::available());
    if (!inSmallScreenChild()) {
        runOnScreen(QStringLiteral("1024x700x24"), QStringLiteral("2"));
        return;
    }
    ASSERT_EQ(freeArea().size(), QSize(512, 350));
    seedSettings();
    MainWindow* w = start({copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"))});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    settle(300);

    std::vector<Graphics::DrawnText> log;
    Graphics::setTextLog(&log);
    RibbonHelpWindow* popup = clickApplicationMenu(*w, {}, [&] { log.clear(); });
    ASSERT_TRUE(popup);
    RibbonMenu& menu = *popup->Menu;
    QPoint saveAs(-1, -1);
    for (int y = 2; y < popup->height() && saveAs.x() < 0; y += 2)
        if (menu.MouseDown(40, y) == QStringLiteral("SaveAs"))
            saveAs = QPoint(40, y);
    ASSERT_GE(saveAs.x(), 0) << "no Save As in the menu";
    RealInput::moveTo(popup->Display(), QPoint(saveAs.x(), saveAs.y() - 30));
    RealInput::moveTo(popup->Display(), saveAs);
    const int saveAsIndex = menu.GetOptionIndex(QStringLiteral("SaveAs")).toInt();
    ASSERT_TRUE(waitFor(QStringLiteral("the Save As column"), [&] {
        return RibbonHelpWindow::ExistingShared() == popup && menu.ShowSubOptions == saveAsIndex;
    }));
    settle(500);
    Graphics::setTextLog(nullptr);
    screenshot(QStringLiteral("small-screen-scale-2-menu"));
    expectOnScreen(QStringLiteral("the application menu"), *popup);

    // The texts of the menu's last painting: each inside its column, and a text that does not
    // show whole ends in "…".
    const int columnEnd = menu.myMetrics.SideOffset + menu.OptionsWidth();
    std::vector<Graphics::DrawnText> last;
    for (const Graphics::DrawnText& d : log)
        if (d.device == &popup->Buffer.image())
            last.push_back(d);
    ASSERT_FALSE(last.empty()) << "the menu drew no text";
    int captions = 0;
    for (const Graphics::DrawnText& d : last) {
        if (d.text.isEmpty())
            continue;
        const bool inOptions = d.box.left() < columnEnd;
        const double end = inOptions ? columnEnd : popup->width();
        EXPECT_LE(d.box.right(), end + 0.5) << "\"" << d.text.toStdString() << "\" at " << d.box.left()
                                            << ".." << d.box.right() << " runs past its column's end " << end;
        for (const auto& option : menu.Options) {
            if (!option->Visible || option->Separator || !inOptions)
                continue;
            QString caption = option->Caption;
            caption.remove(QLatin1Char('&'));
            if (d.text == caption || (caption.startsWith(d.text) && d.text.size() > 1))
                ++captions;
        }
    }
    EXPECT_GT(captions, 0) << "no option's caption was drawn";

    // About, chosen from the menu.
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the menu to close"), [] {
        RibbonHelpWindow* open = RibbonHelpWindow::ExistingShared();
        return !open || !open->isVisible();
    }));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("About")));
    ASSERT_TRUE(waitFor(QStringLiteral("the About window"), [] {
        return About_Window::Instance() && About_Window::Instance()->isVisible() &&
               About_Window::Instance()->windowHandle() &&
               About_Window::Instance()->windowHandle()->isExposed();
    }));
    settle(300);
    About_Window& about = *About_Window::Instance();
    expectOnScreen(QStringLiteral("About"), about);
    // The credits box shows whole entries, and the copyright line lies inside the window.
    EXPECT_EQ((about.ThanksCanvas()->height() + 1) % about.Spacing, 0) << about.ThanksCanvas()->height();
    EXPECT_GE(about.ThanksCanvas()->height() + 1, about.Spacing);
    EXPECT_TRUE(about.rect().contains(about.StaticText4()->geometry()));
    screenshot(QStringLiteral("small-screen-scale-2-about"));
    about.close();
}
