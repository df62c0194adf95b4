#include "MainWindowTestSupport.h"

#include "controls/InfoStrip.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridView.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "support/DarkPalette.h"

#include <QHash>
#include <QLabel>

namespace {

// Sets the content area's size; the menu bar's height comes on top.
void resizeContent(MainWindow& w, int width, int height)
{
    w.resize(width, height + w.height() - w.contentHeight());
    QTRY_COMPARE(w.contentWidth(), width);
    QTRY_COMPARE(w.contentHeight(), height);
}

struct Columns
{
    int splitter1 = 0;
    int splitter2 = 0;
    int editor = 0;
    int grid = 0;
    bool operator==(const Columns&) const = default;
};

Columns columns(MainWindow& w)
{
    return {w.Splitter1()->x(), w.Splitter2()->x(), w.Skin_EditField()->width(), w.AttrGrid()->width()};
}

std::ostream& operator<<(std::ostream& out, const Columns& c)
{
    return out << "splitters " << c.splitter1 << ", " << c.splitter2 << "; editor " << c.editor << ", grid "
               << c.grid;
}

// A click on a tab's label in the band's strip.
void clickTab(CommandBand& band, int index)
{
    int x = band.LeftOffset + 57;
    for (int i = 0; i < index; ++i)
        x += band.TabWidths.at(i) + band.TabMidOffset;
    QTest::mouseClick(&band, Qt::LeftButton, Qt::NoModifier, QPoint(x + band.TabWidths.at(index) / 2, 10));
}

// A click on a button of the shown tab, where it was last drawn.
bool clickButton(CommandBand& band, const QString& name)
{
    (void)band.grab();
    for (const auto& section : band.Tabs.at(band.Value())->Sections)
        for (const auto& button : section->Buttons)
            if (button->Name == name) {
                const QPoint at(button->X + std::max(4, button->RealWidth / 2), button->Y + 12);
                QTest::mouseMove(&band, at);
                QTest::mouseClick(&band, Qt::LeftButton, Qt::NoModifier, at);
                return true;
            }
    return false;
}

} // namespace

// At the window's narrowest every tab's sections fit the band: sections that do not fit at full
// or small size fold into their pop-up buttons, so every command stays reachable.
TEST_F(MainWindowFixture, AtTheNarrowestWindowEveryRibbonCommandStaysReachable)
{
    build();
    MainWindow& w = showActive();
    for (const int width : {600, 650, 760, 1024}) {
        SCOPED_TRACE(width);
        resizeContent(w, width, 500);
        CommandBand& ribbon = *w.Ribbon();
        ASSERT_EQ(ribbon.width(), width);
        for (int t = 0; t < ribbon.TabCount(); ++t) {
            const RibbonTab& tab = *ribbon.Tabs.at(t);
            SCOPED_TRACE(tab.Caption.toStdString());
            ribbon.setValue(t);
            ribbon.Redisplay();
            (void)ribbon.grab();
            EXPECT_LE(tab.NecessaryWidth, width - 8);
            int right = 0;
            for (int s = 0; s < tab.Sections.size(); ++s) {
                const RibbonSection& section = *tab.Sections.at(s);
                if (!section.Visible)
                    continue;
                right += tab.SectionWidths.value(s) + 2;
                // A folded section is one button that opens the whole section.
                EXPECT_TRUE(section.TempMode == 0 || section.TempMode == 1 || section.TempMode == 2);
                EXPECT_GT(tab.SectionWidths.value(s), 0) << section.Name.toStdString();
            }
            EXPECT_LE(right, width - 8);
        }
        if (width == 600)
            saveScreenshot(w, QStringLiteral("window-600-wide.png"));
    }
    // The widest tabs fold some sections at 600 pixels and none at the design width.
    resizeContent(w, 600, 500);
    w.Ribbon()->setValue(2);
    (void)w.Ribbon()->grab();
    bool folded = false;
    for (const auto& section : w.Ribbon()->Tabs.at(2)->Sections)
        folded = folded || section->TempMode == 2;
    EXPECT_TRUE(folded);
}

// Shrinking the window keeps every pane in proportion, and widening it again brings the panes
// back to where the user left them, however often it is done.
TEST_F(MainWindowFixture, AResizeCycleKeepsThePanes)
{
    build();
    MainWindow& w = showActive();
    resizeContent(w, 1600, 1000);
    const Columns wide = columns(w);
    ASSERT_GT(wide.editor, 200);
    ASSERT_GT(wide.grid, 100);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        resizeContent(w, 800, 500);
        const Columns narrow = columns(w);
        // The editor and the grid shrink alike, the canvas keeps room; none is folded.
        EXPECT_NEAR(double(narrow.splitter1) / (800 - narrow.splitter2),
                    double(wide.splitter1) / (1600 - wide.splitter2), 0.05)
            << narrow;
        EXPECT_LT(narrow.splitter1, wide.splitter1);
        EXPECT_GT(narrow.editor, 80);
        EXPECT_GT(narrow.grid, 100);
        EXPECT_GE(narrow.splitter2 - narrow.splitter1, 13 + 50);
        EXPECT_FALSE(w.Splitter1()->Minimized);
        EXPECT_TRUE(canvasJoinsItsBars(w));
        resizeContent(w, 1600, 1000);
        EXPECT_EQ(columns(w), wide);
        EXPECT_TRUE(canvasJoinsItsBars(w));
    }
    // A drag in the narrow window is the user's new layout: its shares of the width hold in
    // the wide window too.
    resizeContent(w, 800, 500);
    dragSplitter(w.Splitter1(), 250 - w.Splitter1()->x());
    ASSERT_EQ(w.Splitter1()->x(), 250);
    resizeContent(w, 1600, 1000);
    EXPECT_NEAR(w.Splitter1()->x(), 500, 2);
    resizeContent(w, 800, 500);
    EXPECT_EQ(w.Splitter1()->x(), 250);
    // The settings keep the user's layout.
    ControlSettings values;
    w.collectSettings(values);
    EXPECT_EQ(values.Splitter1, 250);
}

// The splitters stored by a window of another width (a session that ended maximised on a
// narrow or a wide screen) give the panes the shares they had of that width; settings of older
// versions, without that width, keep their places in pixels. The width is stored again.
TEST_F(MainWindowFixture, StoredSplittersKeepTheirSharesInAWindowOfAnotherWidth)
{
    const struct
    {
        const char* name;
        bool maximised;
        int stored1, stored2, storedWidth;
    } cases[] = {
        {"ended at 700 pixels", false, 217, 483, 700},
        {"ended at 1,600 pixels", false, 496, 1091, 1600},
        {"ended maximised at 700 pixels, started maximised", true, 217, 483, 700},
        {"older settings: pixels", false, 217, 483, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString params = QStringLiteral("Splitter1=%1\nSplitter2=%2\n").arg(c.stored1).arg(c.stored2);
        if (c.storedWidth > 0)
            params += QStringLiteral("SplittersWidth=%1\n").arg(c.storedWidth);
        seed(QStringLiteral("[Position]\nMaximize=%1\nX=10\nY=50\nW=780\nH=540\n[Params]\n")
                 .arg(c.maximised ? 1 : 0) +
             params + QStringLiteral("RunOnce=0*1\n[Version]\nLang=English"));
        MainWindow& w = open();
        showActive();
        const int width = w.contentWidth();
        ASSERT_NE(width, 700);
        const Columns shown = columns(w);
        if (c.storedWidth > 0) {
            // The editor's share up to the first splitter, the grid's from the second one on.
            EXPECT_NEAR(double(shown.splitter1) / width, double(c.stored1) / c.storedWidth, 0.01) << shown;
            EXPECT_NEAR(double(width - shown.splitter2) / width,
                        double(c.storedWidth - c.stored2) / c.storedWidth, 0.01)
                << shown;
        } else {
            EXPECT_EQ(shown.splitter1, c.stored1) << shown;
            EXPECT_EQ(shown.splitter2, c.stored2) << shown;
        }
        EXPECT_TRUE(canvasJoinsItsBars(w));
        ControlSettings values;
        w.collectSettings(values);
        EXPECT_EQ(values.SplittersWidth, width);
        EXPECT_EQ(values.Splitter1, shown.splitter1);
        window.reset();
        INI_Read_Write::ResetToStartValues();
    }
}

// A grid position stored by a wider window is brought into this one: the grid shows, and
// folding and unfolding it brings it back.
TEST_F(MainWindowFixture, AStoredGridPositionPastTheWindowsEdgeLeavesTheGridShown)
{
    seed(QStringLiteral("[Position]\nMaximize=0\nX=10\nY=50\nW=780\nH=540\n[Params]\n"
                        "Splitter1=357\nSplitter2=1100\nRunOnce=0*1\n[Version]\nLang=English"));
    MainWindow& w = open();
    showActive();
    ASSERT_EQ(w.contentWidth(), 780);
    Splitter* s2 = w.Splitter2();
    EXPECT_LE(s2->x(), 780 - 200);
    EXPECT_GE(w.AttrGrid()->width(), 150);
    const int shown = s2->x();
    // A right click folds the grid to the window's edge, a second one brings it back.
    QTest::mouseClick(s2, Qt::RightButton, Qt::NoModifier, QPoint(6, s2->height() / 2));
    EXPECT_TRUE(s2->Minimized);
    EXPECT_EQ(s2->x(), 780 - s2->Maximum - s2->width());
    QTest::mouseClick(s2, Qt::RightButton, Qt::NoModifier, QPoint(6, s2->height() / 2));
    EXPECT_FALSE(s2->Minimized);
    EXPECT_EQ(s2->x(), shown);
    EXPECT_TRUE(canvasJoinsItsBars(w));
}

// Alt with a letter never reaches the editor's text: it selects the tab whose caption marks
// the letter, or does nothing.
TEST_F(MainWindowFixture, AltWithALetterInTheEditorSelectsATabAndTypesNothing)
{
    open();
    MainWindow& w = showActive();
    CodeEditField& editor = *w.Skin_EditField();
    editor.setFocus();
    ASSERT_TRUE(editor.hasFocus());
    ASSERT_EQ(w.Ribbon()->Value(), 0);
    const QString before = editor.Text();
    const bool changed = w.TextHasChanged();
    QTest::keyClick(&editor, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(editor.Text(), before);
    EXPECT_EQ(w.TextHasChanged(), changed);
    EXPECT_EQ(w.Ribbon()->Tabs.at(w.Ribbon()->Value())->Caption, QStringLiteral("&XML"));
    // A letter no tab marks does nothing at all.
    QTest::keyClick(&editor, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(editor.Text(), before);
    EXPECT_EQ(w.Ribbon()->Tabs.at(w.Ribbon()->Value())->Caption, QStringLiteral("&XML"));
    EXPECT_TRUE(editor.hasFocus());
    // Plain letters are still the editor's text.
    QTest::keyClick(&editor, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(editor.Text(), before + QStringLiteral("x"));
}

// The bookmark bar stands beside the editor's lines whether the ribbon is minimised or not.
TEST_F(MainWindowFixture, TheBookmarkBarFollowsTheRibbonsHeight)
{
    open();
    MainWindow& w = showActive();
    w.Skin_EditField()->setText(QStringLiteral("<skin>\n<a/>\n</skin>\n"));
    CommandBand& ribbon = *w.Ribbon();
    const auto besideTheEditor = [&] {
        const QRect bar = w.BookmarkBar1()->geometry();
        const QRect editor = w.Skin_EditField()->geometry();
        return bar.top() == editor.top() && bar.height() == editor.height();
    };
    ASSERT_TRUE(besideTheEditor());
    const int top = w.Skin_EditField()->y();
    ribbon.Hide(true);
    QTRY_VERIFY(ribbon.Hidden());
    EXPECT_LT(w.Skin_EditField()->y(), top);
    EXPECT_TRUE(besideTheEditor());
    ribbon.Show(true);
    QTRY_VERIFY(!ribbon.Hidden());
    EXPECT_EQ(w.Skin_EditField()->y(), top);
    EXPECT_TRUE(besideTheEditor());
}

// The strongest contrast a pixel of the picture has against the colour most of its row has
// (the background the texts stand on).
static double strongestContrastOnRows(const QImage& picture)
{
    double best = 1;
    for (int y = 0; y < picture.height(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
        QRgb ground = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                ground = it.key();
            }
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            best = std::max(best, contrastRatio(QColor(it.key()), QColor(ground)));
    }
    return best;
}

// Under a dark palette the status strip keeps its own light background and its texts stay dark
// on it, in the window as it is drawn.
TEST_F(MainWindowFixture, TheStatusStripIsReadableUnderADarkPalette)
{
    ScopedDarkPalette dark;
    open();
    MainWindow& w = showActive();
    InfoStrip& strip = *w.macBar();
    ASSERT_GT(strip.PartCount(), 0);
    strip.SetText(QStringLiteral("Ready"), 0, 0);
    const QImage window = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window.devicePixelRatio();
    const QRect area(strip.mapTo(&w, QPoint(0, 0)) * ratio, strip.size() * ratio);
    const QImage firstPart = window.copy(area.adjusted(0, 3, 100 * ratio - area.width(), -3));
    EXPECT_GE(strongestContrastOnRows(firstPart), 4.5);
    EXPECT_GE(
        contrastRatio(strip.TextColor(), firstPart.pixelColor(firstPart.width() - 3, firstPart.height() / 2)),
        4.5);
    saveScreenshot(w, QStringLiteral("window-dark-palette-status.png"));
}

// Under a dark palette the zoom label is drawn over the ribbon's own light strip, in its own
// dark text.
TEST_F(MainWindowFixture, TheZoomLabelIsReadableUnderADarkPalette)
{
    ScopedDarkPalette dark;
    open();
    MainWindow& w = showActive();
    QLabel& label = *w.Zoom_StaticText();
    const QImage band = w.Ribbon()->grab().toImage();
    const QPoint corner = label.geometry().topLeft() + QPoint(2, 2);
    const QColor ground = band.pixelColor(corner * band.devicePixelRatio());
    EXPECT_GE(contrastRatio(label.palette().color(QPalette::WindowText), ground), 4.5)
        << ground.name().toStdString();
    saveScreenshot(w, QStringLiteral("window-dark-palette.png"));
}

// The window drawn for a screen of twice the density, as QT_SCALE_FACTOR=2 makes it: saved for
// a person to look at. Every control draws something into the picture of the doubled size.
TEST_F(MainWindowFixture, TheWindowDrawnAtTwiceTheDensity)
{
    build();
    MainWindow& w = showActive();
    QImage picture(w.size() * 2, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::magenta);
    w.render(&picture);
    EXPECT_NE(picture.pixelColor(picture.width() / 2, 20), QColor(Qt::magenta));
    EXPECT_NE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::magenta));
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(folder + QStringLiteral("/window-scale-2.png"));
}

// Every ribbon button has a tooltip: its caption, and below it what the command does.
TEST_F(MainWindowFixture, RibbonButtonsShowTheirCaptionAndADescriptionAsTooltip)
{
    Language::ReadLanguage();
    build();
    MainWindow& w = showActive();
    CommandBand& ribbon = *w.Ribbon();
    for (const auto& tab : ribbon.Tabs)
        for (const auto& section : tab->Sections)
            for (const auto& button : section->Buttons) {
                if (button->Separator)
                    continue;
                SCOPED_TRACE(button->Name.toStdString());
                const QStringList lines = button->HelpTag().split(QLatin1Char('\n'));
                ASSERT_EQ(lines.size(), 2);
                EXPECT_EQ(lines.at(0), button->Caption.isEmpty() ? button->Name : button->Caption);
                EXPECT_FALSE(lines.at(1).trimmed().isEmpty());
                EXPECT_FALSE(lines.at(1).endsWith(QLatin1String("Tip")));
            }
    // Resting on a button shows its tooltip, and the keyboard stays where it was.
    w.Skin_EditField()->setFocus();
    ribbon.setValue(2);
    (void)ribbon.grab();
    const auto clone = ribbon.GetButton(QStringLiteral("Clone"));
    ASSERT_TRUE(clone);
    QTest::mouseMove(&ribbon, QPoint(clone->X + 10, clone->Y + 12));
    QTRY_VERIFY_WITH_TIMEOUT(ribbon.toolTipWindow() && ribbon.toolTipWindow()->isVisible(), 10000);
    // The window's keyboard stays with the editor (the test platform may hand the activation
    // to the new tooltip window, which never takes the keyboard).
    EXPECT_EQ(w.focusWidget(), w.Skin_EditField());
    ribbon.toolTipWindow()->close();
}

// After a click on the ribbon the keys go to the pane that had them: letters typed next are
// text, not tab switches.
TEST_F(MainWindowFixture, AfterARibbonClickTheKeyboardGoesBackToThePane)
{
    open();
    MainWindow& w = showActive();
    CodeEditField& editor = *w.Skin_EditField();
    CommandBand& ribbon = *w.Ribbon();
    for (const int tab : {2, 0}) {
        editor.setFocus();
        ASSERT_TRUE(editor.hasFocus());
        clickTab(ribbon, tab);
        EXPECT_EQ(ribbon.Value(), tab);
        EXPECT_TRUE(editor.hasFocus()) << tab;
    }
    clickTab(ribbon, 2);
    ASSERT_TRUE(clickButton(ribbon, QStringLiteral("XMLLarger")));
    EXPECT_TRUE(editor.hasFocus());
    const QString before = editor.Text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    EXPECT_EQ(ribbon.Value(), 2);
    EXPECT_EQ(editor.Text().size(), before.size() + 1);
    // The canvas gets it back likewise.
    w.Skin_Canvas()->setFocus();
    clickTab(ribbon, 0);
    EXPECT_TRUE(w.Skin_Canvas()->hasFocus());
}

// With the ribbon minimised a click on a tab shows it over the panes until a command runs or
// the user clicks elsewhere; the panes stay, and the ribbon stays minimised. The minimised state
// is stored with the settings and comes back.
TEST_F(MainWindowFixture, TheMinimisedRibbonShowsATabAsAPopUpAndIsRemembered)
{
    open();
    MainWindow& w = showActive();
    CommandBand& ribbon = *w.Ribbon();
    ribbon.Hide(true);
    ASSERT_TRUE(ribbon.Hidden());
    const int low = ribbon.height();
    const QRect editor = w.Skin_EditField()->geometry();
    clickTab(ribbon, 2);
    EXPECT_EQ(ribbon.Value(), 2);
    EXPECT_TRUE(ribbon.Hidden());
    EXPECT_TRUE(ribbon.Peeking());
    EXPECT_EQ(ribbon.height(), ribbon.BestHeight());
    EXPECT_EQ(w.Skin_EditField()->geometry(), editor);
    saveScreenshot(w, QStringLiteral("minimised-ribbon-pop-up.png"));
    // A click on the canvas folds it away.
    QTest::mouseClick(w.Skin_Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));
    EXPECT_FALSE(ribbon.Peeking());
    EXPECT_EQ(ribbon.height(), low);
    // A command folds it away too, and runs.
    clickTab(ribbon, 2);
    ASSERT_TRUE(ribbon.Peeking());
    const int size = w.Skin_EditField()->TextSize();
    ASSERT_TRUE(clickButton(ribbon, QStringLiteral("XMLLarger")));
    EXPECT_FALSE(ribbon.Peeking());
    EXPECT_EQ(ribbon.height(), low);
    EXPECT_GT(w.Skin_EditField()->TextSize(), size);
    EXPECT_EQ(w.Skin_EditField()->geometry(), editor);

    ControlSettings values;
    w.collectSettings(values);
    EXPECT_TRUE(values.RibbonMinimized);
    window.reset();
    MainWindow& second = build();
    second.applySettings(values, SettingsTarget::Source::Stored);
    EXPECT_TRUE(second.Ribbon()->Hidden());
    values.RibbonMinimized = false;
    second.applySettings(values, SettingsTarget::Source::Stored);
    EXPECT_FALSE(second.Ribbon()->Hidden());
}

// The welcome notice names the tab where the video tutorial is, not a menu that is not there.
TEST_F(MainWindowFixture, TheWelcomeNoticePointsToTheHelpTab)
{
    Language::ReadLanguage();
    Language::SetMessages();
    const QString welcome = Language::Message(39);
    EXPECT_FALSE(welcome.contains(QLatin1String("? ->")));
    EXPECT_TRUE(welcome.contains(QLatin1String("Help / Options"))) << welcome.toStdString();
}
