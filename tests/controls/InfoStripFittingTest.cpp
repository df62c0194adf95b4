// The status strip narrower than its fixed parts: every part stays in the strip, the empty ones
// giving up their room first, and a text is shortened only when the texts cannot all fit.
#include "ControlsTestSupport.h"

#include "controls/InfoStrip.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

// The texts of the main window's status parts: position, message, pointer, selection, version.
struct StripCase
{
    const char* what;
    int width;
    QStringList texts;
    // Each non-empty text is shown whole.
    bool whole;
};

// The strip's font on a scratch picture: what the strip measures its texts with.
struct StripMeasure
{
    explicit StripMeasure(InfoStrip& strip) : g(&scratch)
    {
        g.TextSize = strip.TextSize;
        g.TextFont = strip.TextFont;
    }

    QImage scratch{1, 1, QImage::Format_ARGB32};
    Graphics g;
};

double textWidth(InfoStrip& strip, const QString& text)
{
    return StripMeasure(strip).g.StringWidth(text);
}

// The widths the strip gives its parts.
QList<int> fittedWidths(InfoStrip& strip)
{
    StripMeasure measure(strip);
    return strip.FittedWidths(measure.g);
}

// A window of the width holding a strip with the main window's six parts at their design
// widths and the texts in them (the version's centred).
struct StripWindow
{
    StripWindow(int width, const QStringList& texts) : strip(&window)
    {
        window.resize(width, 40);
        strip.setGeometry(0, 0, width, 22);
        for (const int w : {100, 190, 120, 300, 150, 0})
            strip.AppendPart(w, false);
        for (int i = 0; i < texts.size(); ++i)
            strip.SetText(texts.at(i), i, i == 4 ? 2 : 0);
    }

    QWidget window;
    InfoStrip strip;
};

} // namespace

TEST(InfoStripFittingTest, NarrowStripsKeepEveryPartAndWholeTextsWhileTheyFit)
{
    const QString selection = QStringLiteral("120,40-->320,104 (W=200 H=64 W/H=3.125)");
    const QString version = QStringLiteral("Version 3.1.4");
    const StripCase cases[] = {
        {"wide", 1000, {QStringLiteral("Line 12"), QString(), QString(), selection, version}, true},
        {"600 px", 600, {QStringLiteral("Line 12"), QString(), QString(), selection, version}, true},
        {"600 px, pointer shown",
         600,
         {QStringLiteral("Line 12"), QString(), QStringLiteral("X:Y = 200:31"), selection, version},
         true},
        {"300 px, all parts full",
         300,
         {QStringLiteral("Line 12, column 40"), QStringLiteral("Invalid XML definition"),
          QStringLiteral("X:Y = 200:31"), selection, version},
         false},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.what);
        StripWindow shown(c.width, c.texts);
        InfoStrip& strip = shown.strip;
        shown.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
        const QImage picture = strip.grab().toImage();
        const QList<int> widths = fittedWidths(strip);
        ASSERT_EQ(widths.size(), 6);
        int left = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_GE(widths.at(i), 1) << i;
            left += widths.at(i);
            if (c.whole && !c.texts.at(i).isEmpty())
                EXPECT_GE(widths.at(i) - 4, textWidth(strip, c.texts.at(i))) << i;
        }
        // The version, the last fixed part, ends inside the strip.
        EXPECT_LE(left, c.width);
        // Something is drawn in the version's part: its text, or its shortened form.
        const int versionLeft = left - widths.at(4);
        int inked = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = versionLeft + 2; x < left - 2; ++x)
                inked += qGray(picture.pixel(int(x * picture.devicePixelRatio()),
                                             int(y * picture.devicePixelRatio()))) < 100
                             ? 1
                             : 0;
        EXPECT_GT(inked, 5);
        const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(QStringLiteral("status-strip-%1.png").arg(c.width)));
    }
}

// A message longer than its part (Apply's, in the main window's first part) is shown whole
// while the strip has room the other parts leave empty; where it has not, it is shortened and
// its tooltip over the part shows it whole. A message that fits its part shows no tooltip.
TEST(InfoStripFittingTest, ALongMessageTakesTheRoomLeftEmptyAndItsTooltipShowsItWhole)
{
    const QString message = QStringLiteral("Draw the element's rectangle on the picture, or select an "
                                           "element with a position, before applying.");
    const QString selection = QStringLiteral("120,40-->320,104 (W=200 H=64 W/H=3.125)");
    const QString version = QStringLiteral("Version 3.1.4");
    // Here whole is the message's: it is drawn whole, and so is every other text.
    const StripCase cases[] = {
        {"wide, the other parts empty", 1400, {message, QString(), QString(), QString(), version}, true},
        {"wide, a selection shown", 1400, {message, QString(), QString(), selection, version}, true},
        {"the design width", 1000, {message, QString(), QString(), QString(), version}, true},
        {"a short text", 1000, {QStringLiteral("Line 12"), QString(), QString(), selection, version}, true},
        // Last: the tooltip it shows lingers a moment after it is hidden.
        {"narrow", 420, {message, QString(), QString(), selection, version}, false},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.what);
        StripWindow shown(c.width, c.texts);
        InfoStrip& strip = shown.strip;
        shown.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
        const QImage picture = strip.grab().toImage();
        const QList<int> widths = fittedWidths(strip);
        ASSERT_EQ(widths.size(), 6);
        int left = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_GE(widths.at(i), 1) << i;
            left += widths.at(i);
        }
        EXPECT_LE(left, c.width);
        // Every text that fits the strip is whole, the message's first among them.
        EXPECT_EQ(!strip.PartCut(0), c.whole);
        if (c.whole) {
            EXPECT_GE(widths.at(0) - 4, textWidth(strip, c.texts.at(0)));
            for (int i = 1; i < 5; ++i)
                EXPECT_FALSE(strip.PartCut(i)) << i;
        }

        // The tooltip over the first part: the whole message where it is cut, none otherwise.
        QToolTip::hideText();
        const QPoint at(widths.at(0) / 2, 11);
        QHelpEvent help(QEvent::ToolTip, at, strip.mapToGlobal(at));
        QApplication::sendEvent(&strip, &help);
        if (c.whole)
            EXPECT_TRUE(QToolTip::text().isEmpty()) << QToolTip::text().toStdString();
        else
            EXPECT_EQ(QToolTip::text(), message);
        QToolTip::hideText();
        const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(QStringLiteral("status-strip-message-%1.png").arg(c.width)));
    }
}

// When the texts cannot all fit, the parts give up their room in the order the strip names:
// the message keeps its text whole while the version number and the others can give it room.
TEST(InfoStripFittingTest, TheMessageKeepsItsTextBeforeTheVersionNumber)
{
    const QString message = QStringLiteral("Apply needs one whole element selected");
    const QString version = QStringLiteral("Version 3.1.4");
    const QString selection = QStringLiteral("120,40-->320,104 (W=200 H=64 W/H=3.125)");
    for (const int width : {800, 700, 600, 450, 380}) {
        SCOPED_TRACE(width);
        StripWindow shown(
            width, {QStringLiteral("Line 12"), message, QStringLiteral("X:Y = 10:20"), selection, version});
        shown.strip.GiveUpOrder = {4, 3, 2, 0, 1};
        const QList<int> widths = fittedWidths(shown.strip);
        int total = 0;
        for (const int w : widths)
            total += std::max(0, w);
        EXPECT_LE(total, width);
        EXPECT_GE(widths.at(1), int(std::ceil(textWidth(shown.strip, message))) + 8);
        // Too narrow for both: the version number gave up its room.
        if (width < 450) {
            EXPECT_LT(widths.at(4), int(std::ceil(textWidth(shown.strip, version))) + 8);
        }
    }
}
