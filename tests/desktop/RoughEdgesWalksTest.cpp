// Small things a user meets on the way: a keyboard shortcut that must leave the ribbon's tab
// alone, and the picture highlighter's palette closed while its highlights show.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ScreenGrab.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/CooperativeThread.h"
#include "platform/Folders.h"
#include "platform/Picture.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "tools/PictureHighlight_Window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace DesktopProgram;

namespace {

class RoughEdgesWalks : public DesktopWalk
{
protected:
    // After every step, what the window shows is what it holds.
    ScreenTruth::Watch screenTruth;

    // The canvas as it is on the screen.
    static QImage canvasOnScreen(MainWindow& w) { return ScreenGrab::area(*w.Skin_Canvas()); }

    static int countOf(const QImage& image, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                count += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
        }
        return count;
    }

    // The palette opened from the XML tab, its box ticked, the highlights painted; the colour
    // they have on the picture.
    static QRgb highlightFromTheRibbon(MainWindow& w)
    {
        if (!clickRibbonButton(w, QStringLiteral("XML Options"), QStringLiteral("Matrix")))
            return 0;
        if (!waitFor(QStringLiteral("the picture highlighter to show"), [] {
                return PictureHighlight_Window::Existing() &&
                       PictureHighlight_Window::Existing()->isVisible();
            }))
            return 0;
        PictureHighlight_Window& palette = *PictureHighlight_Window::Existing();
        QTest::mouseClick(palette.CheckBox1(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
        if (!waitFor(QStringLiteral("the highlights to be painted"), [&] {
                return palette.CheckBox1()->isChecked() && !w.PictureHighLighter()->IsRunning() &&
                       palette.TempPicture.image() != w.Skin_Canvas()->BackGround().image();
            }))
            return 0;
        // The first pixel the pass painted.
        const QImage clean = palette.TempPicture.image();
        const QImage painted = w.Skin_Canvas()->BackGround().image();
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (painted.pixel(x, y) != clean.pixel(x, y))
                    return painted.pixel(x, y);
        return 0;
    }
};

} // namespace

// The XML tab shown, the text changed, Ctrl+S: the skin is saved and the ribbon stays on XML.
TEST_F(RoughEdgesWalks, CtrlSSavesAndTheRibbonStaysOnTheTabShown)
{
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(showRibbonTab(*w, 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the XML tab"), [&] { return w->Ribbon()->Value() == 2; }));

    CodeEditField& editor = *w->Skin_EditField();
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));
    pressKey(Qt::Key_End);
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(waitFor(QStringLiteral("the change mark"), [&] { return w->TextHasChanged(); }));
    // The Save button follows the mark once events run; a disabled one takes no shortcut.
    ASSERT_TRUE(waitFor(QStringLiteral("the Save button"), [&] {
        const auto save = w->Ribbon()->GetButton(QStringLiteral("Save"));
        return save && save->Enabled;
    }));

    pressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the save"), [&] { return !w->TextHasChanged(); }));
    settle();
    EXPECT_EQ(w->Ribbon()->Value(), 2);
    EXPECT_EQ(w->Document, skin);
    screenshot(QStringLiteral("rough-edges-ctrl-s-keeps-tab"));
    expectAnswering(*w);
    EXPECT_EQ(w->Ribbon()->Value(), 2);
}

// The highlights shown, the palette closed by Escape, then again by its Close button: each time
// the canvas on the screen loses its green at once, with no zoom change.
TEST_F(RoughEdgesWalks, ThePictureHighlighterClosesByEscapeAndItsButtonLeavingNoGreen)
{
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/highlighted"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(showRibbonTab(*w, 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the XML tab"), [&] { return w->Ribbon()->Value() == 2; }));
    settle();
    const int zoom = w->Skin_Canvas()->Zoom();

    for (const bool byEscape : {true, false}) {
        const QRgb green = highlightFromTheRibbon(*w);
        ASSERT_NE(green, QRgb(0));
        ASSERT_TRUE(waitFor(QStringLiteral("the highlights on the screen"),
                            [&] { return countOf(canvasOnScreen(*w), green) > 0; }));
        screenshot(byEscape ? QStringLiteral("rough-edges-highlights-shown")
                            : QStringLiteral("rough-edges-highlights-shown-again"));

        PictureHighlight_Window* palette = PictureHighlight_Window::Existing();
        ASSERT_TRUE(palette);
        if (byEscape) {
            palette->activateWindow();
            ASSERT_TRUE(waitFor(QStringLiteral("the palette to be active"), [&] {
                return PictureHighlight_Window::Existing() &&
                       PictureHighlight_Window::Existing()->isActiveWindow();
            }));
            pressKey(Qt::Key_Escape);
        } else {
            ASSERT_TRUE(palette->CloseButton());
            QTest::mouseClick(palette->CloseButton(), Qt::LeftButton);
        }
        ASSERT_TRUE(waitFor(QStringLiteral("the palette to close"), [] {
            return !PictureHighlight_Window::Existing() || !PictureHighlight_Window::Existing()->isVisible();
        }));
        EXPECT_TRUE(waitFor(QStringLiteral("the canvas without its highlights"),
                            [&] { return countOf(canvasOnScreen(*w), green) == 0; }));
        EXPECT_EQ(w->Skin_Canvas()->Zoom(), zoom);
        screenshot(byEscape ? QStringLiteral("rough-edges-highlighter-closed-by-escape")
                            : QStringLiteral("rough-edges-highlighter-closed-by-button"));
    }
    expectAnswering(*w);
}
