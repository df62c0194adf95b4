// The status strip narrower than its fixed parts: every part stays in the strip, the empty ones
// giving up their room first, and a text is shortened only when the texts cannot all fit.
#include "ControlsTestSupport.h"

#include "controls/InfoStrip.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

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

double textWidth(InfoStrip& strip, const QString& text)
{
    QImage scratch(1, 1, QImage::Format_ARGB32);
    Graphics g(&scratch);
    g.TextSize = strip.TextSize;
    g.TextFont = strip.TextFont;
    return g.StringWidth(text);
}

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
        QWidget window;
        window.resize(c.width, 40);
        InfoStrip strip(&window);
        strip.setGeometry(0, 0, c.width, 22);
        for (const int w : {100, 190, 120, 300, 150, 0})
            strip.AppendPart(w, false);
        for (int i = 0; i < c.texts.size(); ++i)
            strip.SetText(c.texts.at(i), i, i == 4 ? 2 : 0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QImage picture = strip.grab().toImage();
        QImage scratch(1, 1, QImage::Format_ARGB32);
        Graphics g(&scratch);
        g.TextSize = strip.TextSize;
        g.TextFont = strip.TextFont;
        const QList<int> widths = strip.FittedWidths(g);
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
