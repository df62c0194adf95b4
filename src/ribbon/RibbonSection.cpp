/*
 * Measures one ribbon section, maps points to its buttons, tracks hover and press, recolours it
 * and writes it as an XML element. Init sets the style's colours and base metrics, and FitToFont
 * turns those into the metrics in use. Simulate and ButtonFromXY share walkColumns, which keeps
 * the measured layout and the clickable one alike. Hit testing reads the TempWidth that Simulate
 * leaves behind, so a measuring pass must come first. MouseMove and MouseDown then compare each
 * hit with the last one to decide what changes.
 */
#include "ribbon/RibbonSection.h"

#include "platform/XmlNode.h"
#include "ribbon/CaptionSplitting.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/DefinitionText.h"
#include "ribbon/IconText.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonEmbeddedControl.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kLineEnd = QStringLiteral("\n");

// Marks a table cell whose colour the style leaves as it was. The colours listed have a zero top
// byte, so none equals it.
constexpr unsigned kKept = 0xFFFFFFFFu;

// Columns: styles 0, 1, 3 and any other value; 2; 4; 5; 6.
struct StyleRow
{
    QColor RibbonSection::Colors::*entry;
    unsigned values[5];
};

// Style 2 reads column 1: text becomes 0x666D7C, while CollapsedBorderColor keeps whatever an
// earlier style or SetColor put there.
const StyleRow kStyleColors[] = {
    {&RibbonSection::Colors::TextColor, {0x738399, 0x666D7C, 0x000000, 0x444444, 0x444444}},
    {&RibbonSection::Colors::CollapsedTextColor, {0x1E395B, 0x3B3B3B, kKept, kKept, kKept}},
    {&RibbonSection::Colors::CollapsedBorderColor, {0xB0BFD3, kKept, kKept, kKept, kKept}},
    {&RibbonSection::Colors::CollapsedTopColor1, {0xF1F7FC, kKept, kKept, kKept, kKept}},
    {&RibbonSection::Colors::CollapsedTopColor2, {0xE4EBF5, kKept, kKept, kKept, kKept}},
    {&RibbonSection::Colors::CollapsedBottomColor1, {0xDAE5F1, kKept, kKept, kKept, kKept}},
    {&RibbonSection::Colors::CollapsedBottomColor2, {0xDDE8F5, kKept, kKept, kKept, kKept}},
    {&RibbonSection::Colors::IconBoxTopColor, {0xFDFEFF, kKept, kKept, kKept, kKept}},
    {&RibbonSection::Colors::IconBoxBottomColor, {0xE2EAF4, kKept, kKept, kKept, kKept}},
    {&RibbonSection::Colors::IconBoxBorderColor, {0xBBC8DB, 0xD0D4D9, kKept, kKept, kKept}},
    {&RibbonSection::Colors::IconBoxRoundBorderColor, {0xB0C0D4, kKept, kKept, kKept, kKept}},
};

int colourColumn(int style)
{
    switch (style) {
    case 2:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    default:
        return 0;
    }
}

struct ShiftRow
{
    QColor RibbonSection::Colors::*entry;
    int d1, d2, d3;
};

// The numbers go to ShiftColor in this order. No entry is skipped here, so SetColor replaces all
// eleven colours whatever the style.
const ShiftRow kBaseShifts[] = {
    {&RibbonSection::Colors::TextColor, 92, 102, 108},
    {&RibbonSection::Colors::CollapsedTextColor, 154, 176, 193},
    {&RibbonSection::Colors::CollapsedBorderColor, 34, 42, 47},
    {&RibbonSection::Colors::CollapsedTopColor1, -7, -14, -18},
    {&RibbonSection::Colors::CollapsedTopColor2, 0, -2, -5},
    {&RibbonSection::Colors::CollapsedBottomColor1, 4, 4, 5},
    {&RibbonSection::Colors::CollapsedBottomColor2, 0, 1, 2},
    {&RibbonSection::Colors::IconBoxTopColor, -10, -21, -30},
    {&RibbonSection::Colors::IconBoxBottomColor, 1, -1, -3},
    {&RibbonSection::Colors::IconBoxBorderColor, 26, 33, 32},
    {&RibbonSection::Colors::IconBoxRoundBorderColor, 33, 41, 47},
};

QString unescaped(QString text)
{
    // The pair goes first, so that "\r\n" gives one line feed. Were the lone "\r" replaced before
    // it, the pair would become two and add an empty line.
    text.replace(QLatin1String("\r\n"), kLineEnd);
    text.replace(QLatin1Char('\r'), kLineEnd);
    return text.replace(QLatin1String("\\n"), kLineEnd);
}

} // namespace

RibbonSection::RibbonSection(const QString& name, const QString& caption, int defaultWidth, bool hasOptions,
                             int priority, const Picture& icon, bool enabled, bool visible,
                             const QString& helpTag, const Picture& helpPicture)
{
    Name = name;
    Caption = caption.isEmpty() ? name : caption;
    DefaultWidth = defaultWidth;
    this->hasOptions = hasOptions;
    Priority = priority;
    Icon = icon;
    Enabled = enabled;
    Visible = visible;
    setHelpTag(helpTag);
    HelpPicture = helpPicture;
    Init();
}

RibbonSection::~RibbonSection() = default;

void RibbonSection::setHelpTag(const QString& value)
{
    mHelpTag = unescaped(value);
}

// --- Styles and colours --------------------------------------------------------------------

void RibbonSection::Init()
{
    // The launcher colours are reset for each style, so a tint from SetColor is lost here, as is
    // each entry the style's column fills. To keep a tint, call SetColor after SetStyle.
    myColors.LauncherBoxColor = QColor(0x66, 0x8E, 0xAF);
    myColors.LauncherLineColor = QColor(0xFF, 0xFF, 0xFF);
    const int column = colourColumn(Style);
    for (const StyleRow& row : kStyleColors) {
        if (row.values[column] != kKept)
            myColors.*row.entry = QColor::fromRgb(QRgb(row.values[column]));
    }
    Metrics& m = mStyleMetrics;
    switch (Style) {
    case 1:
        m = {31, 69, 2, 22, 3};
        break;
    case 2:
        m = {31, 67, 0, 22, 3};
        break;
    case 4:
        // Style 4 draws its caption above the buttons: the icon box and caption strip stay.
        m.ButtonTop = 16;
        m.RowHeight = 27;
        m.RowCount = 2;
        break;
    default:
        m = {30, 71, 2, 22, 3};
        break;
    }
    FitToFont();
}

// Starts from the style's own metrics each time, so repeated calls do not add growth to growth.
// Style 4 with a growth of 2 and one extra row gets ButtonTop 18, RowHeight 29, RowCount 3 and a
// CaptionTop lower by 6 + 29 = 35.
void RibbonSection::FitToFont()
{
    const int grow = RibbonModule::LineGrowth();
    myMetrics = mStyleMetrics;
    myMetrics.LineGrowth = grow;
    myMetrics.RowHeight += grow;
    myMetrics.CaptionTop += 3 * grow;
    if (Style == 4)
        myMetrics.ButtonTop += grow;
    myMetrics.RowCount += ExtraRows;
    myMetrics.CaptionTop += ExtraRows * myMetrics.RowHeight;
    Highlight = Picture();
    for (const auto& button : Buttons)
        button->FitToFont();
}

void RibbonSection::SetExtraRows(int rows)
{
    const int extra = std::max(0, rows);
    if (extra == ExtraRows)
        return;
    ExtraRows = extra;
    FitToFont();
}

void RibbonSection::SetStyle(int style)
{
    Style = style;
    Init();
    OptionsBuffer = Picture();
    mDisclosureBuffer = Picture();
    Highlight = Picture();
    for (const auto& button : Buttons)
        button->SetStyle(style);
}

void RibbonSection::SetColor(const QColor& c)
{
    OptionsBuffer = Picture();
    mDisclosureBuffer = Picture();
    const QColor launcher = RibbonModule::ShiftColor(c, 70, 91, 121, false);
    // Box and line swap roles to stand out from the base colour: below a mean of 128 the box is
    // white and the line shifted, from 128 on the reverse.
    if (RibbonModule::ColorMean(c) < 128) {
        myColors.LauncherBoxColor = QColor(0xFF, 0xFF, 0xFF);
        myColors.LauncherLineColor = launcher;
    } else {
        myColors.LauncherBoxColor = launcher;
        myColors.LauncherLineColor = QColor(0xFF, 0xFF, 0xFF);
    }
    for (const ShiftRow& row : kBaseShifts)
        myColors.*row.entry = RibbonModule::ShiftColor(c, row.d1, row.d2, row.d3, false);
    for (const auto& button : Buttons)
        button->SetColor(c);
}

void RibbonSection::SetHighlightColor(const QColor& c)
{
    for (const auto& button : Buttons)
        button->SetHighlightColor(c);
}

// --- Measurement ---------------------------------------------------------------------------

bool RibbonSection::isSmallButton(int index) const
{
    const RibbonButton& b = *Buttons.at(index);
    return b.Horizontal() || b.TempMode == 1;
}

// Places the buttons from left to right: a large one takes a column to itself, small ones stack
// until the rows run out, and a column is as wide as its widest button. With three rows of 22,
// small buttons 50, 70 and 60 wide land at rows 0, 22 and 44, and the next column starts at 70.
// Returns the summed widths, or the left edge of the column where visit answered true.
int RibbonSection::walkColumns(int count, const std::function<void(int)>& prepare,
                               const std::function<bool(int)>& isSmall,
                               const std::function<int(int, const Place&)>& width,
                               const std::function<bool(int, const Place&, int)>& visit) const
{
    int left = 0;
    int columnWidth = 0;
    int row = 0;
    bool open = false;
    const auto close = [&] {
        left += columnWidth;
        columnWidth = 0;
        row = 0;
        open = false;
    };
    const int lastRow = myMetrics.RowHeight * (myMetrics.RowCount - 1);
    for (int i = 0; i < count; ++i) {
        const RibbonButton& b = *Buttons.at(i);
        if (prepare)
            prepare(i);
        // An invisible button takes no room.
        if (!b.Visible)
            continue;
        if (!isSmall(i)) {
            if (open)
                close();
            const Place place{left, 0, false};
            const int w = width(i, place);
            if (visit && visit(i, place, w))
                return left;
            left += w;
            continue;
        }
        const Place place{left, row, true};
        const int w = width(i, place);
        if (visit && visit(i, place, w))
            return left;
        columnWidth = std::max(columnWidth, w);
        open = true;
        // Looks one button ahead, before prepare has run for it, so isSmall must cope with an
        // unmeasured index. A separator on either side ends the column, which gives a small
        // separator a column of its own.
        const bool joins =
            i + 1 < count && isSmall(i + 1) && row < lastRow && !b.Separator && !Buttons.at(i + 1)->Separator;
        if (joins)
            row += myMetrics.RowHeight;
        else
            close();
    }
    // The buttons after the last visible one were invisible and joined its column.
    if (open)
        close();
    return left;
}

// Answers the section's width in a mode and keeps it in TempWidth. Mode 2 still measures the
// buttons, as mode 0, but takes the width from the caption or, when set, DefaultWidth.
int RibbonSection::Simulate(int mode)
{
    TempMode = mode;
    const int buttonMode = mode == 2 ? 0 : mode;
    // The next button has not been measured in this pass yet: whether it stacks comes from its
    // own layout and the measuring mode.
    const auto stacks = [&](int i) {
        const RibbonButton& b = *Buttons.at(i);
        return b.Horizontal() || (buttonMode == 1 && !b.Separator);
    };
    QList<int> widths(Buttons.size(), 0);
    int measured = 0;
    const int sum = walkColumns(
        int(Buttons.size()),
        [&](int i) {
            widths[i] = Buttons.at(i)->Simulate(buttonMode);
            // Moves the border between the two size tests below: isSmallButton reads the result of
            // a measured button, stacks predicts the one after it.
            measured = i + 1;
        },
        [&](int i) { return i < measured ? isSmallButton(i) : stacks(i); },
        [&](int i, const Place&) { return widths.at(i); }, nullptr);
    // ButtonFromXY starts the buttons 4 pixels in, which leaves 5 of these on the right.
    int width = sum + 9;
    // The caption under the buttons is one line: a section with buttons is at least as wide as
    // it, with the room of the options' launcher on each side so that the centred caption stays
    // clear of it, and a space of the font beside it. A longer translation widens the section.
    if (mode != 2 && sum > 0 && !Caption.trimmed().isEmpty()) {
        const int margin = hasOptions ? 40 : 8 + myMetrics.LineGrowth;
        // A sum of 50 gives 59. A caption 60 wide raises that to 100 with a launcher, or to 70
        // without one at a growth of 2.
        width = std::max(width, int(std::ceil(RibbonModule::TextWidth(Caption))) + margin);
    }
    if (mode == 2) {
        if (Caption.trimmed().isEmpty())
            width = 42;
        else
            width = RibbonModule::BestStringWidth(Caption, true, CaptionCut, 36) + 6 + myMetrics.LineGrowth;
    }
    if (DefaultWidth > 0 && mode != 1)
        width = DefaultWidth;
    TempWidth = width;
    if (!Highlight.isNull() && Highlight.width() != width)
        Highlight = Picture();
    return width;
}

// --- Hit testing and mouse states -----------------------------------------------------------

int RibbonSection::ButtonFromXY(int x, int y)
{
    const int w = TempWidth;
    const int captionTop = myMetrics.CaptionTop;
    // The launcher stands half the font's growth below the caption strip's top.
    const int launcherTop = captionTop + myMetrics.LineGrowth / 2;
    // Within these 13 pixel rows no button is tried. At a TempWidth of 100 the launcher covers x
    // from 83 to 96.
    if (hasOptions && Style != 4 && launcherTop < y && y < launcherTop + 14)
        return w - 18 < x && x < w - 3 ? -2 : -1;
    const int areaTop = Style == 2 ? 1 : 3;
    if (y < areaTop || y > captionTop)
        return -1;
    // Moves the point into walkColumns' coordinates, which start at 0. With a ButtonTop of 2 and
    // rows of 22, y 25 becomes 23, in the second row.
    x -= 4;
    y -= myMetrics.ButtonTop;
    int result = -1;
    const int count = int(std::min(Buttons.size(), ButtonWidths.size()));
    walkColumns(
        count, nullptr, [&](int i) { return isSmallButton(i); },
        [&](int i, const Place&) { return ButtonWidths.at(i); },
        [&](int i, const Place& place, int width) {
            // Tests the button's own width, not the column's: beside a button 50 wide in a column
            // of 70, x 60 misses it.
            if (x < place.left || x >= place.left + width)
                return false;
            const RibbonButton& b = *Buttons.at(i);
            if (b.Separator || b.WhiteSpace) {
                result = -1;
                return true;
            }
            if (!place.small) {
                // A large button is as tall as the style's rows, however many a column holds.
                const int rows = myMetrics.RowCount - ExtraRows;
                result = y >= 0 && y < myMetrics.RowHeight * rows ? i : -1;
                return true;
            }
            if (y >= place.row && y < place.row + myMetrics.RowHeight) {
                result = i;
                return true;
            }
            // Another row of the same column may hold the point.
            return false;
        });
    return result;
}

// Answers 4 when the highlight moves or, in styles 0 to 2, when the mouse has just entered, else
// 0. Staying on one button changes nothing, so a State of 2 from MouseDown lasts.
int RibbonSection::MouseMove(int x, int y)
{
    int hint = 0;
    if (!mMouseOver) {
        mMouseOver = true;
        if (Style == 0 || Style == 1 || Style == 2)
            hint = 4;
    }
    if (TempMode == 2) {
        ClearAllStates(false, false);
        return hint;
    }
    const int r = ButtonFromXY(x, y);
    if (r == -2 && OptionsState != 1) {
        ClearAllStates(false, false);
        OptionsState = 1;
        hint = 4;
    } else if (r == -1 && LastMouseOver != -1) {
        ClearAllStates(false, false);
        OptionsState = 0;
        hint = 4;
    } else if (r >= 0 && r != LastMouseOver) {
        ClearAllStates(false, false);
        OptionsState = 0;
        Buttons.at(r)->State = 1;
        hint = 4;
    }
    LastMouseOver = r;
    return hint;
}

// Handles a press and the drag steps after it; a LastMouseDown of -1 marks a new press. Answers
// the button's index, -2 for the launcher, -3 in mode 2, or -1 for no action.
int RibbonSection::MouseDown(int x, int y)
{
    mMouseOver = true;
    if (TempMode == 2) {
        mMouseDown = true;
        ClearAllStates(false, false);
        return -3;
    }
    const int r = ButtonFromXY(x, y);
    if (r == -2 && OptionsState != 2) {
        ClearAllStates(false, false);
        OptionsState = 2;
    } else if (r == -1 && LastMouseDown != -1) {
        ClearAllStates(false, false);
        OptionsState = 0;
    } else if (r >= 0 && LastMouseDown == -1) {
        // A new press shows the button pressed and switches a check box or radio button at
        // once, so the drag steps and the release that follow leave what the press set. A
        // disabled one does not switch: it would show a state its command never got.
        ClearAllStates(false, false);
        OptionsState = 0;
        RibbonButton& b = *Buttons.at(r);
        b.State = 2;
        if (b.Enabled && Enabled) {
            if (b.Checkbox) {
                b.Selected = !b.Selected;
            } else if (b.RadioButton) {
                // Has to come first, or it would clear the choice just made. The whole section
                // forms one radio group.
                DeselectAll();
                b.Selected = true;
            }
        }
    } else if (r == LastMouseDown && LastMouseDown != -1) {
        // Press button 3 and drag to 5: the last branch clears the states and returns with
        // LastMouseDown still 3. Back on 3, its State goes from 0 to 2 again without switching a
        // check box twice.
        if (r >= 0 && Buttons.at(r)->State == 0)
            Buttons.at(r)->State = 2;
        else if (r == -2 && OptionsState == 0)
            OptionsState = 2;
    } else {
        ClearAllStates(false, false);
        return -1;
    }
    LastMouseDown = r;
    // LastMouseDown is already stored, so a disabled button looks pressed and is tracked, yet the
    // caller gets no index to act on.
    if (r >= 0 && (!Buttons.at(r)->Enabled || !Enabled))
        return -1;
    return r;
}

// Answers the last hovered index as text, -1 and -2 included, and shifts x to match: with X 200
// and RealWidth 100 the launcher adds 280.
QString RibbonSection::MouseOverIndex(int& x, int y)
{
    if (LastMouseOver >= 0 && LastMouseOver < Buttons.size())
        Buttons.at(LastMouseOver)->GetXY(x, y);
    else if (LastMouseOver == -2)
        x += X + RealWidth - 20;
    return QString::number(LastMouseOver);
}

// Without resetSection the last hover and press survive, which MouseMove and MouseDown need to
// tell a change from a repeat. Selected stays either way, so check boxes and radio buttons keep
// their choice.
void RibbonSection::ClearAllStates(bool resetSection, bool hideEmbedded)
{
    for (const auto& button : Buttons) {
        button->State = 0;
        if (hideEmbedded && button->EmbeddedControl)
            button->EmbeddedControl->setVisible(false);
    }
    if (resetSection) {
        OptionsState = 0;
        LastMouseOver = -1;
        LastMouseDown = -1;
        mMouseOver = false;
        mMouseDown = false;
    }
}

void RibbonSection::DeselectAll()
{
    for (const auto& button : Buttons)
        if (button->RadioButton)
            button->Selected = false;
}

// --- Definition element ----------------------------------------------------------------------

void RibbonSection::appendToXMLNode(XmlNode& node, bool writeDefaults, bool embedPictures)
{
    XmlNode& e = *node.appendElement(QStringLiteral("section"));
    // Without writeDefaults an attribute appears only when it departs from its default: enabled
    // and visible true, options false, the numbers 0. A negative priority or width is then left
    // out too.
    if (writeDefaults || !Enabled)
        e.setAttribute(QStringLiteral("enabled"), RibbonModule::BoolText(Enabled));
    if (writeDefaults || !Visible)
        e.setAttribute(QStringLiteral("visible"), RibbonModule::BoolText(Visible));
    if (writeDefaults || hasOptions)
        e.setAttribute(QStringLiteral("options"), RibbonModule::BoolText(hasOptions));
    if (writeDefaults || Priority > 0)
        e.setAttribute(QStringLiteral("priority"), QString::number(Priority));
    if (writeDefaults || DefaultWidth > 0)
        e.setAttribute(QStringLiteral("defaultwidth"), QString::number(DefaultWidth));
    e.appendElement(QStringLiteral("name"))->appendChild(XmlNode::text(Name));
    e.appendElement(QStringLiteral("caption"))->appendChild(XmlNode::text(Caption));
    if (!Icon.isNull())
        RibbonModule::AppendPictureElement(e, QStringLiteral("icon"), Icon, IconName, IconMode,
                                           embedPictures);
    if (!mHelpTag.isEmpty())
        e.appendElement(QStringLiteral("helptag"))
            ->appendChild(XmlNode::text(RibbonModule::EscapedHelpTag(mHelpTag)));
    if (!HelpPicture.isNull())
        RibbonModule::AppendPictureElement(e, QStringLiteral("helppicture"), HelpPicture, HelpPictureName,
                                           HelpPictureMode, embedPictures);
    for (const auto& button : Buttons)
        button->appendToXMLNode(e, writeDefaults, embedPictures);
}
