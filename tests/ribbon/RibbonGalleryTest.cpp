// A test window with one tab of every style: labels in the strip (selected, hovered, idle) and
// a body of an expanded section with buttons and an options launcher, a section in small mode
// and a collapsed section. It is grabbed into a picture and saved in the temporary folder, to
// be looked at.
#include "RibbonTestSupport.h"
#include "platform/Graphics.h"
#include "ribbon/BuiltInPictures.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// Height of one style's row: 24 rows of label strip above 100 rows of body. Style s starts at y =
// 124 * s, so style 3 begins at 372; the painting and the pixel counts both depend on this.
constexpr int kRowHeight = 24 + 100;
constexpr int kWidth = 720;

// Passes a 32 and a 16 pixel icon in the same colour, so the button has a picture for a large and
// for a small layout.
std::shared_ptr<RibbonButton> galleryButton(const QString& name, bool horizontal = false, bool menu = false)
{
    return std::make_shared<RibbonButton>(name, QString(), roundIcon(32, QColor(0x2060C0)),
                                          roundIcon(16, QColor(0x2060C0)), 0, horizontal, menu, true, true,
                                          QString(), Picture());
}

// Tabs are held by shared pointer because painting works on the same objects again: a first
// drawing lays them out, then the second shows them with the mouse over a button.
struct StyleRow
{
    std::vector<std::shared_ptr<RibbonTab>> tabs;
};

// Builds the tabs of all seven styles once in the constructor, then paints one row per style from
// them. The style number is both the index into mRows and the row's place in the window.
class Gallery : public QWidget
{
public:
    Gallery()
    {
        resize(kWidth, 7 * kRowHeight);
        RibbonModule::myColors.AccentColor = QColor(0x1979CA);
        for (int style = 0; style <= 6; ++style) {
            StyleRow row;
            for (const char* caption : {"&Home", "Skin Elements", "View"}) {
                auto tab = std::make_shared<RibbonTab>(QString::fromUtf8(caption), QString(), true, Picture(),
                                                       QString());
                row.tabs.push_back(tab);
            }
            auto edit = std::make_shared<RibbonSection>(QStringLiteral("Edit"), QString(), 0, true, 0,
                                                        Picture(), true, true, QString(), Picture());
            edit->Buttons = {galleryButton(QStringLiteral("Paste"), false, true),
                             galleryButton(QStringLiteral("Cut"), true),
                             galleryButton(QStringLiteral("Copy"), true),
                             galleryButton(QStringLiteral("Format Painter"), true)};
            // Indices follow the list above: 1 is Cut, 0 is Paste. Only the row of style 3 shows
            // Paste selected.
            edit->Buttons[1]->State = 1;
            edit->Buttons[0]->Selected = style == 3;
            auto view = std::make_shared<RibbonSection>(QStringLiteral("View"), QString(), 0, false, 1,
                                                        Picture(), true, true, QString(), Picture());
            // The default-built button between Zoom and Grid takes index 1, which is why Grid is
            // addressed as 2 below.
            view->Buttons = {galleryButton(QStringLiteral("Zoom")), std::make_shared<RibbonButton>(),
                             galleryButton(QStringLiteral("Grid"))};
            view->Buttons[2]->Checkbox = true;
            view->Buttons[2]->Selected = true;
            auto tools = std::make_shared<RibbonSection>(QStringLiteral("Tools"), QString(), 0, false, 2,
                                                         roundIcon(16, QColor(0xC04020)), true, true,
                                                         QString(), Picture());
            tools->Buttons = {galleryButton(QStringLiteral("Clone"))};
            row.tabs[0]->Sections = {edit, view, tools};
            for (size_t i = 0; i < row.tabs.size(); ++i)
                row.tabs[i]->SetStyle(style, i == 0);
            mRows.push_back(row);
        }
    }

protected:
    // Draws each style into an image of its own, so tabs and mouse positions use the same
    // coordinates in every row, and then copies the image to its place.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int style = 0; style <= 6; ++style) {
            const auto& tabs = mRows[size_t(style)].tabs;
            // The body: wide enough for everything except style 0, whose last sections shrink.
            const int room = style == 0 ? 240 : kWidth - 8;
            QImage band(kWidth, kRowHeight, QImage::Format_ARGB32);
            {
                // A first drawing lays the sections out, so the mouse can hover the first one.
                Graphics layout(&band);
                tabs[0]->Draw(layout, 0, 24, 0, 0, room, 0, true);
                tabs[0]->MouseMove(4 + 4 + 70, 20);
            }
            // Wipes the layout drawing, and must come after it. This colour and the strip's below
            // are the two the test counts as background, so a change here has to be made there
            // too.
            band.fill(QColor(0xDF, 0xE9, 0xF5));
            {
                Graphics g(&band);
                g.ForeColor = QColor(0xC8, 0xD4, 0xE4);
                g.FillRect(0, 0, kWidth, 24);
                int x = 30;
                // DrawLabel's result is the step to the next label, with 2 pixels added between
                // them. The first starts at x 30, leaving room for the style number drawn at x 6.
                for (size_t i = 0; i < tabs.size(); ++i)
                    x += tabs[i]->DrawLabel(g, x, 0, 24, 10, i == 0, i == 1) + 2;
                g.ForeColor = Qt::black;
                g.DrawString(QString::number(style), 6, 17);
                tabs[0]->Draw(g, 0, 24, 0, 0, room, 0, false);
            }
            painter.drawImage(0, style * kRowHeight, band);
        }
    }

private:
    std::vector<StyleRow> mRows;
};

} // namespace

// Counts, for each style, the pixels that differ from both background colours. This shows that
// something was drawn, not that it looks right; the saved picture is for that.
TEST(RibbonGalleryTest, EveryStyleDrawsItsLabelsAndBody)
{
    Gallery window;
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The pixel loops below address the picture in window coordinates. On a display scaled by 2
    // the grab would be twice as large each way, and this stops the test first.
    ASSERT_EQ(shot.size(), QSize(kWidth, 7 * kRowHeight));
    const QString path = QDir::temp().filePath(QStringLiteral("vexlor-ribbon-styles.png"));
    EXPECT_TRUE(shot.save(path));
    for (int style = 0; style <= 6; ++style) {
        // Something other than the two background colours in the strip and in the body.
        int strip = 0;
        int body = 0;
        for (int y = 0; y < kRowHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The mask drops the alpha byte, so an opaque 0xFFDFE9F5 compares equal to
                // 0xDFE9F5.
                const QRgb c = shot.pixel(x, style * kRowHeight + y) & 0xFFFFFFu;
                if (c != 0xDFE9F5u && c != 0xC8D4E4u)
                    ++(y < 24 ? strip : body);
            }
        EXPECT_GT(strip, 200) << style;
        EXPECT_GT(body, 2000) << style;
    }
}
