// The ribbon at the system font sizes users pick: its rows, caption lines and strip grow with
// the font, so that no text the band draws reaches into another or past the band's edges,
// whether the font was set before the band opened or changed while it is shown.
#include "OneTabBand.h"

#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Large buttons with two-line captions beside a column of one-row buttons.
std::shared_ptr<RibbonSection> fontSizeSection()
{
    auto section =
        captionedSection(QStringLiteral("Picture"), QStringLiteral("Picture Options"),
                         {"Reload Picture", "Open Skin next startup", "Center Selection", "Find & Replace"});
    for (const char* row : {"Indent Selection", "Invisible Characters", "Convert to v6"})
        section->Buttons << std::make_shared<RibbonButton>(QString::fromLatin1(row), QString::fromLatin1(row),
                                                           Picture(), roundIcon(16, QColor(0x2060C0)), 0,
                                                           true, false, true, true, QString(), Picture());
    section->hasOptions = true;
    return section;
}

class RibbonFontSize : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        mSaved = QApplication::font();
        Graphics::setTextLog(&mLog);
    }
    void TearDown() override
    {
        Graphics::setTextLog(nullptr);
        QApplication::setFont(mSaved);
    }

    static void usePoints(int points)
    {
        QFont sized = QApplication::font();
        sized.setPointSize(points);
        QApplication::setFont(sized);
    }

    // Paints the whole band afresh and checks the texts it drew: none over another by more
    // than a pixel each way (a caption's shadow one pixel off is the caption), every one inside
    // the band. A caption's shadow, one pixel below it, is part of the caption.
    void expectTextsApart(CommandBand& band)
    {
        mLog.clear();
        band.FullRefresh = true;
        band.Redisplay();
        std::vector<Graphics::DrawnText> texts;
        for (const Graphics::DrawnText& d : mLog)
            if (d.device == &band.buffer().image())
                texts.push_back(d);
        // A caption's shadow, the same text one pixel lower, belongs to the caption.
        std::erase_if(texts, [&](const Graphics::DrawnText& shadow) {
            return std::any_of(texts.begin(), texts.end(), [&](const Graphics::DrawnText& text) {
                return text.text == shadow.text && text.box.x() == shadow.box.x() &&
                       text.box.y() + 1 == shadow.box.y();
            });
        });
        ASSERT_GT(texts.size(), 5u);
        const QRectF inside(0, 0, band.width(), band.height());
        const double space = QFontMetricsF(QApplication::font()).horizontalAdvance(QLatin1Char(' '));
        for (size_t i = 0; i < texts.size(); ++i) {
            const QRectF& a = texts[i].box;
            EXPECT_TRUE(inside.adjusted(-1, -1, 1, 1).contains(a))
                << texts[i].text.toStdString() << " reaches past the band's " << band.height()
                << " rows: " << a.y() << " to " << a.bottom();
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF& b = texts[j].box;
                const QRectF common = a.intersected(b);
                // Texts side by side keep a space apart; texts that touch exactly are the pieces of
                // one caption (a tab's accelerator drawn underlined apart).
                const double gap = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
                EXPECT_FALSE(common.height() > 1 && gap > 0.5 && gap < space)
                    << '"' << texts[i].text.toStdString() << "\" and \"" << texts[j].text.toStdString()
                    << "\" run into each other, " << gap << " pixels apart";
                EXPECT_FALSE(common.width() > 1 && common.height() > 1)
                    << '"' << texts[i].text.toStdString() << "\" at " << a.x() << ',' << a.y() << " and \""
                    << texts[j].text.toStdString() << "\" at " << b.x() << ',' << b.y();
            }
        }
    }

    QFont mSaved;
    std::vector<Graphics::DrawnText> mLog;
};

} // namespace

TEST_P(RibbonFontSize, TheBandGrowsWithTheFontAndNoCaptionMeetsAnother)
{
    usePoints(GetParam());
    QWidget window;
    CommandBand* band = oneTabBand(window, fontSizeSection);
    band->HeightChange = [band] { band->resize(band->width(), band->BestHeight()); };
    band->Event_Open();
    band->resize(band->width(), band->BestHeight());
    window.resize(1000, band->BestHeight() + 20);
    band->resize(1000, band->height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectTextsApart(*band);
    // The usual font keeps the band's design height.
    if (GetParam() <= 9)
        EXPECT_EQ(band->BestHeight(), 116);
    else
        EXPECT_GT(band->BestHeight(), 116);
}

TEST_P(RibbonFontSize, AFontChangedWhileTheBandIsShownResizesIt)
{
    QWidget window;
    CommandBand* band = oneTabBand(window, fontSizeSection);
    int heightChanges = 0;
    band->HeightChange = [band, &heightChanges] {
        ++heightChanges;
        band->resize(band->width(), band->BestHeight());
    };
    band->Event_Open();
    window.resize(1000, 300);
    band->resize(1000, band->BestHeight());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int before = band->height();
    heightChanges = 0;
    usePoints(GetParam());
    QApplication::processEvents();
    EXPECT_EQ(band->height(), band->BestHeight());
    if (band->height() != before)
        EXPECT_GE(heightChanges, 1);
    expectTextsApart(*band);
}

INSTANTIATE_TEST_SUITE_P(FontSizes, RibbonFontSize, ::testing::Values(8, 9, 12, 16, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "points";
                         });

// A section whose one button splits its caption over two lines is still as wide as its own
// caption, a line under the buttons: a longer translation widens it instead of shortening it.
// And a strip too narrow for its tabs' labels shortens them with "…", the last one a space
// before the fold button.
TEST_P(RibbonFontSize, LongerCaptionsWidenTheirSectionAndShortenOnlyWhenTheStripIsFull)
{
    usePoints(GetParam());
    for (const bool options : {false, true})
        for (const QString& caption : {QStringLiteral("Sávé Ωж"), QStringLiteral("Sáuvégárdé Ωж")}) {
            SCOPED_TRACE(options);
            SCOPED_TRACE(caption.toStdString());
            QWidget window;
            CommandBand* band = oneTabBand(window, [&] {
                const QByteArray button = caption.toUtf8();
                auto section = captionedSection(QStringLiteral("Save"), caption, {button.constData()});
                section->hasOptions = options;
                return section;
            });
            band->Event_Open();
            window.resize(1000, 300);
            band->resize(1000, band->BestHeight());
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            mLog.clear();
            band->FullRefresh = true;
            band->Redisplay();
            bool seen = false;
            for (const Graphics::DrawnText& d : mLog) {
                EXPECT_FALSE(d.text.endsWith(QChar(0x2026))) << d.text.toStdString();
                seen = seen || d.text == caption;
            }
            EXPECT_TRUE(seen) << "the section's caption is not drawn whole";
        }

    // Four tabs with long labels in a strip of 300 pixels.
    QWidget window;
    CommandBand* band = oneTabBand(window, fontSizeSection);
    const auto open = band->Open;
    band->Open = [band, open] {
        open();
        for (const char* label : {"Éléménts dü skin Ωж", "XML ét öütils Ωж", "Áidé / Öptiöns Ωж"})
            band->Tabs << std::make_shared<RibbonTab>(QString::fromUtf8(label), QString::fromUtf8(label),
                                                      true, Picture(), QString());
    };
    band->Event_Open();
    window.resize(300, 300);
    band->resize(300, band->BestHeight());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    mLog.clear();
    band->FullRefresh = true;
    band->Redisplay();
    const double space = QFontMetricsF(QApplication::font()).horizontalAdvance(QLatin1Char(' '));
    int labels = 0;
    double right = 0;
    for (const Graphics::DrawnText& d : mLog) {
        if (d.device != &band->buffer().image() || d.box.top() > band->TabHeight)
            continue;
        ++labels;
        right = std::max(right, d.box.right());
    }
    EXPECT_GE(labels, 4);
    EXPECT_LE(right, band->width() - 23 - space + 1) << "the last label runs under the fold button";
    int shortened = 0;
    for (const Graphics::DrawnText& d : mLog)
        if (d.device == &band->buffer().image() && d.box.top() <= band->TabHeight &&
            d.text.endsWith(QChar(0x2026)))
            ++shortened;
    EXPECT_GE(shortened, 1);
}
