// About under the system's own look: a larger font wraps the copyright line instead of cutting
// it, and the links take the palette's link colour.
#include "AboutWindowFixture.h"

#include "app/About_Window.h"
#include "controls/MarkupCaption.h"
#include "platform/Graphics.h"
#include "skin/IconsModule.h"
#include "support/DarkPalette.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// Adds optional screenshots to the About fixture. They are a by-product: no check in these tests
// depends on a picture being written.
class AboutLookFixture : public AboutWindowFixture
{
protected:
    static void save(QWidget& widget, const QString& name)
    {
        // Unset and empty both read as an empty string, and then nothing is written. The result of
        // the save is ignored, so a folder that does not exist fails no test.
        const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            widget.grab().save(QDir(folder).filePath(name));
    }
};

// Counts the pixels whose red, green and blue differences from the colour add up to at most 12;
// alpha is ignored. Against (138, 180, 248), a pixel of (134, 176, 244) differs by 4 + 4 + 4 = 12
// and counts, while (133, 176, 244) differs by 13 and does not.
int pixelsNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                 std::abs(c.blue() - colour.blue()) <=
                             12
                         ? 1
                         : 0;
        }
    return count;
}

} // namespace

TEST_F(AboutLookFixture, ALargerFontWrapsTheCopyrightLineInsideTheWindow)
{
    for (const int points : {9, 12, 16}) {
        SCOPED_TRACE(points);
        const QFont saved = QApplication::font();
        QFont larger = saved;
        larger.setPointSize(points);
        QApplication::setFont(larger);
        {
            // Built after the font is set, so its layout starts from that font, and destroyed at
            // the end of this block, before the saved font comes back.
            About_Window window;
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            const QLabel& line = *window.StaticText4();
            const QFontMetrics metrics(line.font());
            // Every line of the wrapped text fits the label, and the label the window.
            const QRect needed = metrics.boundingRect(QRect(0, 0, line.width(), 10000),
                                                      Qt::AlignHCenter | Qt::TextWordWrap, line.text());
            // Wrapping breaks between words, so a single word wider than the label still makes the
            // needed box too wide and fails here.
            EXPECT_LE(needed.width(), line.width());
            EXPECT_LE(needed.height(), line.height());
            // bottom() is the last row the label covers, so in a window 300 high the largest value
            // allowed is 299.
            EXPECT_LE(line.geometry().bottom(), window.height() - 1);
            EXPECT_TRUE(line.wordWrap() || metrics.horizontalAdvance(line.text()) <= line.width());
            save(window, QStringLiteral("about-font-%1.png").arg(points));
            // Keeps the test meaningful: if the line still fitted at the largest size, wrapping
            // would never be exercised. With the check above, it also means word wrap must be on
            // here.
            if (points == 16) {
                // At that size the line is wider than the label: it wraps, and nothing is cut.
                EXPECT_GT(metrics.horizontalAdvance(line.text()), line.width());
            }
        }
        QApplication::setFont(saved);
    }
}

TEST_F(AboutLookFixture, LinksTakeThePalettesLinkColour)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark palette" : "light palette");
        // Declared outside the condition so that it lives for the whole pass, and before the
        // window so that it is destroyed after it.
        std::optional<ScopedDarkPalette> palette;
        if (dark) {
            palette.emplace();
            QPalette withLinks = QApplication::palette();
            withLinks.setColor(QPalette::Link, QColor(0x8A, 0xB4, 0xF8));
            QApplication::setPalette(withLinks);
        }
        About_Window window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The expected colour is read from the window, so the light pass works with whatever link
        // colour the system palette has.
        const QColor link = window.palette().color(QPalette::Link);
        for (MarkupCaption* caption : {window.StaticText2(), window.StaticText3()}) {
            SCOPED_TRACE(caption->objectName().toStdString());
            // name() gives lower-case #rrggbb and the search is case-sensitive, so the dark pass
            // looks for [color=#8ab4f8].
            EXPECT_TRUE(caption->Text().contains(QStringLiteral("[color=") + link.name() + QLatin1Char(']')));
            const QImage drawn = caption->grab().toImage();
            // The markup alone does not prove what is painted. Smoothed letter edges blend into
            // the background, so only a few pixels need to carry the full colour.
            EXPECT_GT(pixelsNear(drawn, link), 5);
        }
        if (dark) {
            EXPECT_GE(contrastRatio(link, window.palette().color(QPalette::Window)), 4.5);
            save(window, QStringLiteral("about-dark-palette-links.png"));
        }
    }
}

// At every size a user picks, each text of the window shows whole in its own place: every
// label's text inside the label and the window, no two texts over each other, the links drawn
// unshortened and the credits a line of the font apart, five of them in the box.
TEST_F(AboutLookFixture, AtEveryFontSizeEachTextShowsWholeInItsOwnPlace)
{
    for (const int points : {8, 9, 12, 16, 20}) {
        SCOPED_TRACE(points);
        const QFont saved = QApplication::font();
        QFont sized = saved;
        sized.setPointSize(points);
        QApplication::setFont(sized);
        std::vector<Graphics::DrawnText> drawn;
        Graphics::setTextLog(&drawn);
        {
            About_Window window;
            // The credits stay where they start.
            window.Timer1()->stop();
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            // repaint() paints at once instead of queuing an update, so the captions' texts are in
            // the log before it is read below.
            for (QWidget* link :
                 {static_cast<QWidget*>(window.StaticText2()), static_cast<QWidget*>(window.StaticText3())})
                link->repaint();
            const QRect inside = window.rect();
            // Each text's box in the window.
            std::vector<std::pair<QString, QRectF>> boxes;
            for (QLabel* label : window.findChildren<QLabel*>()) {
                if (label->text().isEmpty() || !label->isVisible())
                    continue;
                const QFontMetricsF metrics(label->font());
                // Without word wrap the text is measured as one line, so a text too long for its
                // label gives a box wider than the label and fails below.
                const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
                const QRectF box = metrics.boundingRect(QRectF(label->contentsRect()), flags, label->text());
                EXPECT_LE(box.height(), label->height() + 1) << label->objectName().toStdString() << " cut";
                EXPECT_LE(box.width(), label->width() + 1) << label->objectName().toStdString() << " cut";
                EXPECT_TRUE(inside.contains(label->geometry())) << label->objectName().toStdString();
                // Moves the box from label to window coordinates: one at (4, 2) in a label at (20,
                // 100) lands at (24, 102).
                boxes.emplace_back(label->objectName(), box.translated(label->pos()));
            }
            for (const Graphics::DrawnText& text : drawn) {
                for (QWidget* link : {static_cast<QWidget*>(window.StaticText2()),
                                      static_cast<QWidget*>(window.StaticText3())}) {
                    if (text.device != link)
                        continue;
                    // U+2026 is the ellipsis, the mark of a shortened text.
                    EXPECT_FALSE(text.text.endsWith(QChar(0x2026))) << text.text.toStdString();
                    EXPECT_LE(text.box.bottom(), link->height() + 1) << text.text.toStdString();
                    EXPECT_TRUE(inside.contains(link->geometry())) << link->objectName().toStdString();
                    boxes.emplace_back(link->objectName(), text.box.translated(link->pos()));
                }
            }
            // The credits count as their whole canvas, so no other text may reach even an empty
            // part of it.
            boxes.emplace_back(QStringLiteral("credits"), QRectF(window.ThanksCanvas()->geometry()));
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    const QRectF common = boxes[i].second.intersected(boxes[j].second);
                    // Boxes may touch or share a sliver up to one pixel: a common part of 40 by
                    // 0.6 passes, 40 by 3 fails. Boxes apart give an empty rectangle and pass.
                    EXPECT_FALSE(common.width() > 1 && common.height() > 1)
                        << boxes[i].first.toStdString() << " over " << boxes[j].first.toStdString();
                }
            // The credits: a line of the font apart, five lines in the box, the first whole.
            const QFontMetricsF metrics(window.font());
            // Rounded up: a font 14.3 high needs a spacing of at least 15, and the box then at
            // least 5 * 15 - 1 = 74.
            EXPECT_GE(window.Spacing, std::ceil(metrics.height()));
            EXPECT_GE(window.ThanksCanvas()->height(), 5 * window.Spacing - 1);
            // The offset is taken as the first line's baseline, so the ascent above it must not
            // pass the top edge.
            EXPECT_GE(window.offset - metrics.ascent(), 0.0);
            EXPECT_EQ(window.ThanksPicture.size(), window.ThanksCanvas()->size());
            // A tab splits an entry into two columns, which together must stay narrower than the
            // picture. Without a tab the second part is empty and adds no width.
            for (const QString& entry : window.Thanks)
                EXPECT_LT(metrics.horizontalAdvance(entry.section(QLatin1Char('\t'), 0, 0)) +
                              metrics.horizontalAdvance(entry.section(QLatin1Char('\t'), 1, 1)),
                          window.ThanksPicture.width())
                    << entry.toStdString();
            save(window, QStringLiteral("about-every-font-%1.png").arg(points));
        }
        // The log points at a vector that ends with this pass, so it is detached first.
        Graphics::setTextLog(nullptr);
        QApplication::setFont(saved);
    }
}
