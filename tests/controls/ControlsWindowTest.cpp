/*
 * Builds one window holding the captions, splitter, colour well, link and status strip, opens and
 * shows it, then drags the splitter and takes a picture. The controls get their geometry and
 * contents first, then Event_Open() runs on the splitter and the strip, and only then is the
 * window shown. The checks cover the splitter's neighbours and one pixel of the colour well; the
 * rest is for a person to judge from the saved picture.
 */
#include "ControlsTestSupport.h"

#include "controls/ColorPick.h"
#include "controls/InfoStrip.h"
#include "controls/MarkupCaption.h"
#include "controls/Splitter.h"
#include "controls/URLStaticText.h"

#include <QDir>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

class AboutLink : public URLStaticText
{
public:
    explicit AboutLink(QWidget* parent) : URLStaticText(parent)
    {
        URL = QStringLiteral("https://example.org");
    }
};

} // namespace

// Every small control in one window. With VEXLOR_SCREENSHOT_DIR set, the window's picture is
// saved there as controls.png for a person to look at.
TEST(ControlsWindowTest, AllControlsInOneWindow)
{
    // The window lives on the stack and is the parent of the controls created with new, so its
    // destructor deletes them.
    QWidget window;
    window.resize(640, 360);
    window.setWindowTitle("Small controls");

    auto* title = new MarkupCaption(&window);
    title->setGeometry(10, 10, 300, 70);
    title->Multiline = true;
    title->Border = true;
    title->RoundBorder = true;
    title->BorderColor = QColor(0x40, 0x60, 0x90);
    title->VerticalBackground = true;
    title->ShadowColor = QColor(0xAA, 0xAA, 0xAA);
    title->setMargins("8 12");
    title->setTextSize(13);
    title->setText(
        "[backcolor=#FFFFFF][backcolor=#C8D8F0][size=20][b][bevelx=1][bevely=1]Vexlor[/bevel][/b][/size]\n"
        "[color=navy]A [i]skin[/i] editor[/color], [hcolor=yellow]highlighted[/hcolor] and "
        "[s]struck[/s] words, [url=https://example.org]a link[/url].");

    auto* justified = new MarkupCaption(&window);
    justified->setGeometry(10, 90, 300, 90);
    justified->Multiline = true;
    justified->Border = true;
    justified->setMargins("4 6");
    justified->setTextAlign(3);
    justified->setText("Justified text spreads its words over the usable width of each line, while the "
                       "[center]last line[/center] keeps its natural spaces.");

    // Editor, splitter and canvas touch without gaps: 10 + 200 = 210 is the splitter's left edge,
    // and 210 + 13 = 223 the canvas's.
    auto* editor = new QPlainTextEdit(&window);
    editor->setObjectName("Skin_EditField");
    editor->setGeometry(10, 190, 200, 120);
    editor->setPlainText("<skin>\n  <button/>\n</skin>");
    auto* splitter = new Splitter(&window);
    splitter->setObjectName("Splitter1");
    splitter->setGeometry(210, 190, 13, 120);
    splitter->enableLock = true;
    splitter->Minimum = 80;
    splitter->Maximum = 40;
    auto* canvas = new QWidget(&window);
    canvas->setObjectName("Skin_Canvas");
    canvas->setGeometry(223, 190, 407, 120);
    // A plain child widget does not fill its own background by default, so the dark Window colour
    // set below would not show without this.
    canvas->setAutoFillBackground(true);
    QPalette dark = canvas->palette();
    dark.setColor(QPalette::Window, QColor(0x60, 0x60, 0x60));
    canvas->setPalette(dark);

    auto* well = new ColorPick(&window);
    well->setGeometry(330, 20, 40, 24);
    well->Couleur = QColor(0xE0, 0x40, 0x20);

    auto* link = new AboutLink(&window);
    link->setText("example.org");
    link->setGeometry(330, 60, 120, 20);
    QPalette linkColour = link->palette();
    linkColour.setColor(QPalette::WindowText, QColor(0x60, 0x8E, 0xF8));
    link->setPalette(linkColour);

    auto* strip = new InfoStrip(&window);
    strip->setGeometry(0, 320, 640, 40);
    strip->Style = 2;
    strip->TextSize = 11;
    strip->AppendPart(160, false);
    strip->AppendPart(30, true);
    strip->AppendPart(0, false);
    strip->SetText("Line 3, column 5", 0, 0);
    strip->SetText("Zoom 100 %", 1, 1);
    strip->SetText("Ready", 2, 2);

    splitter->Event_Open();
    strip->Event_Open();
    window.show();
    // The splitter moves its neighbours as a drag would.
    ControlsTest::drag(*splitter, QPoint(6, 60), QPoint(36, 60));
    // The drag goes from x 6 to 36, a shift of 30: the editor grows from 200 to 230 and the canvas
    // moves from 223 to 253. The release repeats the local position 36 and must not add a second
    // shift.
    EXPECT_EQ(editor->width(), 230);
    EXPECT_EQ(canvas->x(), 253);

    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // With the variable unset or empty nothing is written; the folder has to exist already, as
    // saving does not create it.
    const QString dir = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        shot.save(QDir(dir).filePath("controls.png"));
    // The middle of the 40 by 24 colour well placed at (330, 20), well clear of its bevel. The
    // mask drops alpha before comparing.
    EXPECT_EQ(shot.pixel(330 + 20, 20 + 12) & 0xFFFFFF, 0xE04020u);
}
