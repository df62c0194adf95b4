// The window reached by keyboard and on the screens users have: the menu bar's keys, the panes'
// shares after a narrow session, and a larger system font at 600 pixels.
#include "MainWindowTestSupport.h"

#include "app/MenuBar1.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "main_window/MenuMnemonics.h"
#include "platform/Graphics.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <optional>

namespace {

void resizeWindowContent(MainWindow& w, int width, int height)
{
    w.resize(width, height + w.height() - w.contentHeight());
    QTRY_COMPARE(w.contentWidth(), width);
    QTRY_COMPARE(w.contentHeight(), height);
}

// The application's font at a point size while this lives, as a larger system font sets it.
class ScopedFontSize
{
public:
    explicit ScopedFontSize(int points) : mSaved(QApplication::font())
    {
        QFont larger = mSaved;
        larger.setPointSize(points);
        QApplication::setFont(larger);
    }
    ~ScopedFontSize() { QApplication::setFont(mSaved); }
    ScopedFontSize(const ScopedFontSize&) = delete;
    ScopedFontSize& operator=(const ScopedFontSize&) = delete;

private:
    QFont mSaved;
};

QMenu* openPopupMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

TEST(MenuMnemonicsTest, EachMenuTakesALetterNoTabOrOtherMenuHas)
{
    const struct
    {
        const char* caption;
        const char* taken;
        const char* expected;
        const char* takenAfter;
    } cases[] = {
        {"File", "hsxo", "&File", "hsxof"},         {"Edit", "hsxof", "&Edit", "hsxofe"},
        {"Fichier", "f", "F&ichier", "fi"},         {"&Datei", "hsxo", "&Datei", "hsxod"},
        {"&Hilfe", "hsxo", "H&ilfe", "hsxoi"},      {"Save & Send", "", "&Save && Send", "s"},
        {"Edition", "editon", "Edition", "editon"}, {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        QString taken = QString::fromUtf8(c.taken);
        EXPECT_EQ(MenuMnemonics::WithMnemonic(QString::fromUtf8(c.caption), taken),
                  QString::fromUtf8(c.expected));
        EXPECT_EQ(taken, QString::fromUtf8(c.takenAfter));
    }
    EXPECT_EQ(MenuMnemonics::MarkedLetter(QStringLiteral("Help / &Options")), QLatin1Char('o'));
    EXPECT_EQ(MenuMnemonics::MarkedLetter(QStringLiteral("Find && Replace")), QChar());
    EXPECT_EQ(MenuMnemonics::MarkedLetter(QStringLiteral("Find & Replace")), QChar());
}

// Alt+F, Alt+E and F10 open the menu bar's menus from the window; the ribbon's tabs keep their
// own Alt letters.
TEST_F(MainWindowFixture, TheMenuBarOpensFromTheKeyboardAndTheTabsKeepTheirLetters)
{
    Language::ReadLanguage();
    open();
    MainWindow& w = showActive();
    auto* bar = dynamic_cast<MenuBar1*>(w.menuBar());
    ASSERT_TRUE(bar);
    QAction* file = bar->Item(QStringLiteral("FileMenu"));
    QAction* edit = bar->Item(QStringLiteral("EditMenu"));
    ASSERT_TRUE(file && edit);
    EXPECT_EQ(file->text(), QStringLiteral("&File"));
    EXPECT_EQ(edit->text(), QStringLiteral("&Edit"));

    CodeEditField& editor = *w.Skin_EditField();
    editor.setFocus();
    QTRY_VERIFY(editor.hasFocus());
    const QString text = editor.Text();
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QAction* opens;
    } keys[] = {
        {Qt::Key_F, Qt::AltModifier, file},
        {Qt::Key_E, Qt::AltModifier, edit},
        {Qt::Key_F10, Qt::NoModifier, file},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        QTRY_VERIFY(openPopupMenu() != nullptr);
        EXPECT_EQ(openPopupMenu(), k.opens->menu());
        saveScreenshot(w, QStringLiteral("menu-by-keyboard.png"));
        QTest::keyClick(openPopupMenu(), Qt::Key_Escape);
        closePopups();
        QTRY_VERIFY(openPopupMenu() == nullptr);
    }
    EXPECT_EQ(editor.Text(), text);

    // The ribbon's letters still switch its tabs.
    CommandBand& ribbon = *w.Ribbon();
    editor.setFocus();
    QTRY_VERIFY(editor.hasFocus());
    for (const auto& [key, caption] :
         {std::pair{Qt::Key_S, "&Skin Elements"}, std::pair{Qt::Key_O, "Help / &Options"},
          std::pair{Qt::Key_H, "&Home"}}) {
        QTest::keyClick(&editor, key, Qt::AltModifier);
        EXPECT_EQ(ribbon.Tabs.at(ribbon.Value())->Caption, QString::fromUtf8(caption));
        EXPECT_EQ(openPopupMenu(), nullptr);
    }
    EXPECT_EQ(editor.Text(), text);
}

// A session that ended in a narrow window leaves the panes' shares, not their pixels: a wider
// window gives the editor and the grid their part of the new width, and the narrow width again
// brings back the stored places.
TEST_F(MainWindowFixture, PanesKeepTheirSharesAfterASessionThatEndedNarrow)
{
    seed(QStringLiteral("[Position]\nMaximize=0\nX=10\nY=50\nW=600\nH=540\n[Params]\n"
                        "Splitter1=188\nSplitter2=413\nRunOnce=0*1\n[Version]\nLang=English"));
    MainWindow& w = open();
    showActive();
    ASSERT_EQ(w.contentWidth(), 600);
    ASSERT_EQ(w.Splitter1()->x(), 188);
    ASSERT_EQ(w.Splitter2()->x(), 413);
    for (const int width : {780, 1600, 600, 1024}) {
        SCOPED_TRACE(width);
        resizeWindowContent(w, width, 540);
        const double f = width / 600.0;
        EXPECT_NEAR(w.Splitter1()->x(), 188 * f, 2.0);
        EXPECT_NEAR(width - w.Splitter2()->x(), (600 - 413) * f, 2.0);
        EXPECT_TRUE(canvasJoinsItsBars(w));
        if (width == 1600) {
            saveScreenshot(w, QStringLiteral("panes-widened-after-a-narrow-session.png"));
        }
    }
    resizeWindowContent(w, 600, 540);
    EXPECT_EQ(w.Splitter1()->x(), 188);
    EXPECT_EQ(w.Splitter2()->x(), 413);
}

// With a larger system font the zoom label is measured in its own font: wide enough for its
// whole text when there is room, shortened with "…" where the tabs leave less, and never over
// a tab. The status strip at 600 pixels keeps the selection and the version whole.
TEST_F(MainWindowFixture, ALargerSystemFontNeverClipsOrOverlapsAt600Pixels)
{
    ScopedFontSize larger(14);
    open();
    MainWindow& w = showActive();
    for (const int width : {1024, 760, 600}) {
        SCOPED_TRACE(width);
        resizeWindowContent(w, width, 540);
        CommandBand& ribbon = *w.Ribbon();
        (void)ribbon.grab();
        QLabel& zoom = *w.Zoom_StaticText();
        const QFontMetrics metrics(zoom.font());
        const QString whole = QStringLiteral("Zoom: 100%");
        EXPECT_LE(metrics.horizontalAdvance(zoom.text()), zoom.width());
        EXPECT_GE(zoom.x(), ribbon.TabsRight()) << zoom.text().toStdString();
        EXPECT_EQ(zoom.x() + zoom.width(), ribbon.width() - 29);
        EXPECT_TRUE(zoom.text() == whole || zoom.text() == QStringLiteral("100%") ||
                    zoom.text().endsWith(QChar(0x2026)) || zoom.isHidden())
            << zoom.text().toStdString();
        // Shortened, the whole text is the label's tooltip.
        if (zoom.text() != whole) {
            EXPECT_EQ(zoom.toolTip(), whole);
        }
        if (width == 1024) {
            EXPECT_EQ(zoom.text(), whole);
        }
    }

    // A folded section's pop-up: its buttons large while that fits the ribbon's width, else
    // small, never the whole row of large buttons reaching far past the window.
    CommandBand& ribbon = *w.Ribbon();
    bool narrowed = false;
    for (int t = 0; t < ribbon.TabCount(); ++t) {
        ribbon.setValue(t);
        ribbon.Redisplay();
        (void)ribbon.grab();
        for (const auto& section : ribbon.Tabs.at(t)->Sections) {
            if (!section->Visible || section->TempMode != 2)
                continue;
            SCOPED_TRACE(section->Name.toStdString());
            const int full = section->Simulate(3) + 3;
            section->Simulate(2);
            (void)ribbon.grab();
            const QPoint at(section->X + section->TempWidth / 2, section->Y + 30);
            QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, at);
            RibbonHelpWindow* popup = RibbonHelpWindow::ExistingShared();
            ASSERT_TRUE(popup && popup->isVisible());
            const int screenHalf = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
            if (full > std::max(ribbon.width(), screenHalf)) {
                narrowed = true;
                EXPECT_EQ(section->TempMode, 1);
                EXPECT_LT(popup->width(), full);
                saveScreenshot(*popup, QStringLiteral("folded-popup-larger-font.png"));
            } else {
                EXPECT_EQ(popup->width(), full);
            }
            QTest::keyClick(popup->Display(), Qt::Key_Escape);
            EXPECT_FALSE(popup->isVisible());
            QApplication::processEvents();
        }
    }
    EXPECT_TRUE(narrowed);

    // The status strip: the selection and the version in their parts, whole.
    const QString selection = QStringLiteral("120,40-->320,104 (W=200 H=64 W/H=3.125)");
    InfoStrip& strip = *w.macBar();
    strip.SetText(selection, 3, 0);
    strip.SetText(QStringLiteral("Version 3.1.4"), 4, 2);
    (void)strip.grab();
    QImage scratch(1, 1, QImage::Format_ARGB32);
    Graphics g(&scratch);
    g.TextSize = strip.TextSize;
    g.TextFont = strip.TextFont;
    const QList<int> widths = strip.FittedWidths(g);
    ASSERT_EQ(widths.size(), 6);
    EXPECT_LE(widths.at(0) + widths.at(1) + widths.at(2) + widths.at(3) + widths.at(4), 600);
    EXPECT_GE(widths.at(3) - 4, g.StringWidth(selection));
    EXPECT_GE(widths.at(4) - 4, g.StringWidth(QStringLiteral("Version 3.1.4")));
    saveScreenshot(w, QStringLiteral("window-600-larger-font.png"));
}
