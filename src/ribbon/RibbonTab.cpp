#include "ribbon/RibbonTab.h"

#include "platform/XmlNode.h"
#include "ribbon/BuiltInPictures.h"
#include "ribbon/CaptionSplitting.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/DefinitionText.h"
#include "ribbon/IconText.h"
#include "ribbon/RibbonEmbeddedControl.h"
#include "ribbon/RibbonSection.h"

#include <functional>

namespace {

constexpr unsigned kKept = 0xFFFFFFFFu;
// Style 6 takes its selected caption colour from the ribbon's accent colour.
constexpr unsigned kAccent = 0xFFFFFFFEu;

struct StyleRow
{
    QColor RibbonTab::Colors::*entry;
    unsigned values[7];
};

const StyleRow kStyleColors[] = {
    {&RibbonTab::Colors::SeparatorColor1, {0x9CB1C7, kKept, 0xF6F7F8, 0x999999, 0x999999, kKept, kKept}},
    {&RibbonTab::Colors::SeparatorColor2, {0xA4B7CF, kKept, 0xB0B6BC, kKept, 0xF7F7F7, kKept, kKept}},
    {&RibbonTab::Colors::SelectedTextColor,
     {0x15428B, 0x15428B, 0x4C535C, 0x000000, 0x222222, 0x15428B, kAccent}},
    {&RibbonTab::Colors::TextColor, {0x15428B, 0x15428B, 0x3B3B3B, kKept, kKept, 0x1E395B, 0x666666}},
    {&RibbonTab::Colors::SelectedBorderColor,
     {0xBAC9DB, 0x8DB2E3, 0xB6BABF, 0xABABAB, 0x9099AE, 0xD5D9DB, kKept}},
    {&RibbonTab::Colors::SelectedBorderColor2, {kKept, kKept, kKept, kKept, 0x8089A4, kKept, kKept}},
    {&RibbonTab::Colors::SelectedTopColor,
     {0xFFFFFF, 0xEFF6FE, 0xFFFFFF, 0xFFFFFF, 0xDFE3EB, 0xFBFDFF, 0xFFFFFF}},
    {&RibbonTab::Colors::SelectedBottomColor, {kKept, 0xE1EAF6, kKept, 0xEEEEEE, 0xCED4E0, kKept, kKept}},
    {&RibbonTab::Colors::HoverBorderColor, {0xFFB700, 0xFFB700, 0xB1B5BA, 0xB1B5BA, kKept, kKept, kKept}},
    {&RibbonTab::Colors::HoverBorderColor2, {0xD6C285, 0xD6C285, kKept, kKept, kKept, kKept, kKept}},
    {&RibbonTab::Colors::TextShadowColor, {kKept, kKept, kKept, 0xFFFFFF, 0xDADFE4, kKept, kKept}},
    {&RibbonTab::Colors::BodyBorderColor, {kKept, kKept, kKept, kKept, 0xAAB0BB, kKept, kKept}},
    {&RibbonTab::Colors::BodyTopColor, {kKept, kKept, kKept, kKept, 0xE9E9E9, kKept, kKept}},
    {&RibbonTab::Colors::BodyBottomColor, {kKept, kKept, kKept, kKept, 0xDCDCDC, kKept, kKept}},
};

// The sections' band below the tab strip is this many rows high at the font the rows were
// drawn for; a larger font adds four times its growth, as it does to each section.
constexpr int kBandHeight = 87;

int bandHeight()
{
    return kBandHeight + 4 * RibbonModule::LineGrowth();
}

} // namespace

RibbonTab::RibbonTab(const QString& name, const QString& caption, bool visible, const Picture& icon,
                     const QString& iconName)
{
    // Entries that style 0 does not set start black.
    for (const StyleRow& row : kStyleColors)
        myColors.*row.entry = QColor(0, 0, 0);
    myColors.HoverFillColor = QColor(0, 0, 0);
    Name = name;
    Caption = caption.isEmpty() ? name : caption;
    Visible = visible;
    Icon = icon;
    IconName = iconName;
    Init(false);
}

RibbonTab::~RibbonTab() = default;

// --- Styles and colours --------------------------------------------------------------------

void RibbonTab::Init(bool firstTab)
{
    Buffer = Picture();
    if (Style >= 0 && Style <= 6) {
        myMetrics.TextBaseline = (Style == 4 ? 14 : 17) + RibbonModule::LineGrowth();
        for (const StyleRow& row : kStyleColors) {
            const unsigned value = row.values[Style];
            if (value == kAccent)
                myColors.*row.entry = RibbonModule::myColors.AccentColor;
            else if (value != kKept)
                myColors.*row.entry = QColor::fromRgb(QRgb(value));
        }
        if (Style == 4 && firstTab && Icon.isNull())
            Icon = RibbonPictures::HouseIcon();
    }
    myColors.HoverFillColor = QColor(0xEA, 0xF0, 0xF9);
}

void RibbonTab::SetColor(const QColor& c)
{
    mSeparatorBuffer = Picture();
    myColors.SelectedTopColor = RibbonModule::AddColors(c, QColor(0xFF, 0xFF, 0xFF), 32);
    myColors.SeparatorColor1 = RibbonModule::ShiftColor(c, 46, 56, 67, false);
    myColors.SeparatorColor2 = RibbonModule::ShiftColor(c, 38, 50, 59, false);
    for (const auto& section : Sections)
        section->SetColor(c);
}

void RibbonTab::SetHighlightColor(const QColor& c)
{
    for (const auto& section : Sections)
        section->SetHighlightColor(c);
}

void RibbonTab::FitToFont()
{
    myMetrics.TextBaseline = (Style == 4 ? 14 : 17) + RibbonModule::LineGrowth();
    mSeparatorBuffer = Picture();
    Buffer = Picture();
    ChangedStyle = true;
    for (const auto& section : Sections)
        section->FitToFont();
}

void RibbonTab::SetStyle(int style, bool firstTab)
{
    Style = style;
    mSeparatorBuffer = Picture();
    ChangedStyle = true;
    Init(firstTab);
    for (const auto& section : Sections)
        section->SetStyle(style);
}

// --- Layout ----------------------------------------------------------------------------------

void RibbonTab::Simulate(int width, int pass)
{
    const int n = int(Sections.size());
    if (n == 0)
        return;
    // Each pass chooses every section's mode afresh from the pass and its priority: first the
    // sections turn small, lowest priority first, then they fold into their pop-up buttons in
    // the same order, so every command stays reachable however narrow the band is.
    const int lastPass = 2 * n;
    for (;; ++pass) {
        int total = 0;
        for (const auto& section : Sections) {
            const int p = section->Priority;
            int mode = 0;
            if (pass > n && p >= 1 && p <= pass - n)
                mode = 2;
            else if (pass >= 1 && p >= 1 && p <= pass)
                mode = 1;
            total += section->Simulate(mode) + 2;
        }
        NecessaryWidth = total;
        if (width >= total || pass >= lastPass)
            return;
    }
}

// --- Hit testing and mouse states -------------------------------------------------------------

namespace {

// The sections as they are drawn: a hidden section takes no room, so a point right of it
// finds the section that is drawn there. onHit sees the section under the point with its left
// edge; onReset every other section the mouse had been over, after it was reset.
void walk(const QList<std::shared_ptr<RibbonSection>>& sections, const QList<int>& widths, int count, int x,
          const std::function<void(int, int)>& onHit, const std::function<void(int)>& onReset)
{
    int left = 0;
    bool hit = false;
    for (int i = 0; i < count; ++i) {
        RibbonSection& section = *sections.at(i);
        const int width = i < widths.size() ? widths.at(i) : 0;
        const bool visible = section.Visible;
        if (visible && !hit && left <= x && x < left + width) {
            hit = true;
            onHit(i, left);
        } else if (section.MouseOver()) {
            section.ClearAllStates(true, false);
            onReset(i);
        }
        if (visible)
            left += width + 2;
    }
}

} // namespace

int RibbonTab::MouseMove(int x, int y)
{
    if (y >= bandHeight())
        return ClearAllStates(false);
    LastMouseOver = -1;
    int hint = 0;
    const int count = int(std::min(Sections.size(), SectionWidths.size()));
    walk(
        Sections, SectionWidths, count, x - 4,
        [&](int i, int left) {
            LastMouseOver = i;
            if (hint < 4)
                hint += Sections.at(i)->MouseMove(x - 4 - left, y);
        },
        [&](int) { hint = std::max(hint, 4); });
    return hint;
}

QString RibbonTab::MouseDown(int x, int y)
{
    if (y >= bandHeight()) {
        ClearAllStates(false);
        return QStringLiteral("-1");
    }
    QString result = QStringLiteral("-1.-1");
    walk(
        Sections, SectionWidths, int(Sections.size()), x - 4,
        [&](int i, int left) {
            result = QString::number(i) + QLatin1Char('.') +
                     QString::number(Sections.at(i)->MouseDown(x - 4 - left, y));
        },
        [](int) {});
    return result;
}

int RibbonTab::SectionForXY(int x, int y)
{
    // The band runs from the strip's bottom (26, lower by the font's growth) for its rows.
    if (y - 26 - RibbonModule::LineGrowth() > bandHeight() - 1)
        return -1;
    int result = -1;
    walk(
        Sections, SectionWidths, int(Sections.size()), x - 4, [&](int i, int) { result = i; }, [](int) {});
    return result;
}

QString RibbonTab::MouseOverIndex(int& x, int y)
{
    if (LastMouseOver >= 0 && LastMouseOver < Sections.size())
        return QString::number(LastMouseOver) + QLatin1Char('.') +
               Sections.at(LastMouseOver)->MouseOverIndex(x, y);
    return QString::number(LastMouseOver) + QStringLiteral(".-1");
}

int RibbonTab::ClearAllStates(bool hideEmbedded)
{
    int hint = 0;
    for (const auto& section : Sections) {
        const bool wasOver = section->MouseOver();
        section->ClearAllStates(true, hideEmbedded);
        if (wasOver)
            hint = 4;
    }
    // The next drawing of the body shows them again.
    for (const auto& control : EmbeddedControls)
        control->setVisible(false);
    return hint;
}

// --- Definition element ------------------------------------------------------------------------

void RibbonTab::appendToXMLNode(XmlNode& node, bool writeDefaults, bool embedPictures)
{
    XmlNode& e = *node.appendElement(QStringLiteral("tab"));
    if (writeDefaults || !Visible)
        e.setAttribute(QStringLiteral("visible"), RibbonModule::BoolText(Visible));
    e.appendElement(QStringLiteral("name"))->appendChild(XmlNode::text(Name));
    e.appendElement(QStringLiteral("caption"))->appendChild(XmlNode::text(Caption));
    if (!Icon.isNull()) {
        XmlNode* icon = e.appendElement(QStringLiteral("icon"));
        if (embedPictures) {
            icon->setAttribute(QStringLiteral("binary"), QStringLiteral("True"));
            icon->appendChild(XmlNode::text(RibbonModule::Icon2XML(Icon)));
        } else if (!IconName.isEmpty()) {
            icon->appendChild(XmlNode::text(IconName));
        }
    }
    for (const auto& section : Sections)
        section->appendToXMLNode(e, writeDefaults, embedPictures);
}
