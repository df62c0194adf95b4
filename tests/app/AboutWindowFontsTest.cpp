// About under the system's own look: a larger font wraps the copyright line instead of cutting
// it, and the links take the palette's link colour.
#include "AboutWindowFixture.h"

#include "app/About_Window.h"
#include "controls/MarkupCaption.h"
#include "skin/IconsModule.h"
#include "support/DarkPalette.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <optional>

namespace {

class AboutLookFixture : public AboutWindowFixture
{
protected:
    static void save(QWidget& widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            widget.grab().save(QDir(folder).filePath(name));
    }
};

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
            About_Window window;
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            const QLabel& line = *window.StaticText4();
            const QFontMetrics metrics(line.font());
            // Every line of the wrapped text fits the label, and the label the window.
            const QRect needed = metrics.boundingRect(QRect(0, 0, line.width(), 10000),
                                                      Qt::AlignHCenter | Qt::TextWordWrap, line.text());
            EXPECT_LE(needed.width(), line.width());
            EXPECT_LE(needed.height(), line.height());
            EXPECT_LE(line.geometry().bottom(), window.height() - 1);
            EXPECT_TRUE(line.wordWrap() || metrics.horizontalAdvance(line.text()) <= line.width());
            save(window, QStringLiteral("about-font-%1.png").arg(points));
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
        const QColor link = window.palette().color(QPalette::Link);
        for (MarkupCaption* caption : {window.StaticText2(), window.StaticText3()}) {
            SCOPED_TRACE(caption->objectName().toStdString());
            EXPECT_TRUE(caption->Text().contains(QStringLiteral("[color=") + link.name() + QLatin1Char(']')));
            const QImage drawn = caption->grab().toImage();
            EXPECT_GT(pixelsNear(drawn, link), 5);
        }
        if (dark) {
            EXPECT_GE(contrastRatio(link, window.palette().color(QPalette::Window)), 4.5);
            save(window, QStringLiteral("about-dark-palette-links.png"));
        }
    }
}
