// The command band's state and life cycle, its styles and colours, and its programmatic
// interface: button lookup, commands raised by name, pushing, embedded controls, recent files,
// menu options and blinking.
#include "ribbon/CommandBand.h"

#include "platform/Host.h"
#include "ribbon/BuiltInPictures.h"
#include "ribbon/CaptionSplitting.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/RibbonBlinker.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonEmbeddedControl.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <stdexcept>

using RibbonModule::rgb;

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// File names differ by letter case only where the file system says so.
Qt::CaseSensitivity pathCase()
{
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

// Both paths are made absolute first, so a relative and an absolute spelling of one file match.
// Symbolic links are not resolved.
bool samePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), pathCase()) == 0;
}

} // namespace

CommandBand::CommandBand(QWidget* parent) : QWidget(parent)
{
    // The band paints every pixel from its own picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt delivers moves only while a mouse button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    // Clicks do not take the keyboard until Event_Open changes the policy to ClickFocus.
    setFocusPolicy(Qt::NoFocus);
    // A click gives the band the keyboard before the band sees the press: the control that had
    // it is noted here, to get it back once the click is over (giveFocusBack).
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Only a control of the band's own window is remembered. The old widget is null when
            // the focus comes from outside the application, and then the earlier note stays.
            if (now == this && old && old != this && old->window() == window())
                mFocusBefore = old;
        });
    // A default QColor is invalid, so each field gets a real black before a style or a host
    // colours it.
    for (QColor* c : {&myColors.StripColor, &myColors.StripBottomColor, &myColors.StripLineColor,
                      &myColors.WhiteColor, &myColors.ShadeDarkColor, &myColors.ShadeLightColor,
                      &myColors.BodyTopColor, &myColors.BodyBottomColor, &myColors.ExtraLineColor,
                      &myColors.BottomLine3Color, &myColors.BottomLine2Color, &myColors.BottomLine1Color,
                      &myColors.ShadeWarmColor, &myColors.HighlightColor, &myColors.HighlightShadeColor})
        *c = rgb(0);
}

CommandBand::~CommandBand()
{
    if (RibbonHelpWindow* shared = RibbonHelpWindow::ExistingShared())
        shared->CloseWindow();
    if (ToolTipWindow) {
        ToolTipWindow->CloseWindow();
        // Should CloseWindow already have destroyed the window, the QPointer reads null here and
        // the delete does nothing.
        delete ToolTipWindow.data();
    }
}

// --- Life cycle and properties ----------------------------------------------------------------

void CommandBand::Event_Open()
{
    if (mOpened)
        return;
    // Set before anything else runs, so a call made from the Open or HeightChange handler returns
    // at once instead of opening the band a second time.
    mOpened = true;
    AutoUpdate();
    // Must come before setShowTabs, whose HeightChange handler may ask for BestHeight: that sum
    // needs the line growth Init stores.
    Init();
    TooltipTimer = new QTimer(this);
    TooltipTimer->setSingleShot(true);
    connect(TooltipTimer, &QTimer::timeout, this, [this] { ShowTooltip(); });
    TabInnerOffset = 11;
    TabMidOffset = 0;
    setShowTabs(true);
    ShowTooltips = true;
    // Written directly and not through setValue, so opening raises no Change event.
    mValue = 0;
    LeftOffset = 24;
    Freeze = false;
    ShowHideButton = true;
    // The handler runs after the defaults above, so its own settings replace them, and the tabs it
    // adds already exist when the default style is handed out below.
    if (Open)
        Open();
    setFocusPolicy(Qt::ClickFocus);
    // Style 0 can only be chosen after opening.
    if (mStyle == 0)
        SetStyle(3);
    // Assigned after the Open event, so a host that wants its own gear picture has to set it once
    // opening is over.
    GearIcon = RibbonPictures::GearIcon();
    Disclosure = RibbonPictures::Disclosure();
}

int CommandBand::Value() const
{
    // The stored index is checked when it is read, not when it is set. With no tabs the upper
    // bound is -1, so even index 0 answers -1; an index of 5 starts to count once a sixth tab
    // exists.
    return mValue < 0 || mValue > int(Tabs.size()) - 1 ? -1 : mValue;
}

void CommandBand::setValue(int value)
{
    // Compares the stored index, not Value(): choosing tab 0 right after opening changes nothing
    // and raises no Change, because 0 is already stored.
    if (value == mValue)
        return;
    // The stored index may lie outside the list, so it is checked before the tab being left drops
    // its states.
    if (mValue >= 0 && mValue < Tabs.size())
        Tabs.at(mValue)->ClearAllStates(true);
    mValue = value;
    // Choosing another tab brings a minimised band back. The repaint is left to the refresh below.
    if (mHidden)
        Show(false);
    if (mBlinker)
        BlinkStop();
    // 22 is strip 16, body 4 and borders 2. It is set after Show and BlinkStop, since BlinkStop
    // asks for a paint of its own and this mask has to hold for the one below.
    RedrawValue = 22;
    refresh();
    // Raised last, so the handler finds the new index stored and, on a visible band, already
    // painted.
    if (Change)
        Change();
}

void CommandBand::setShowTabs(bool value)
{
    // HeightChange follows even when the value stays the same. The band does not resize itself
    // here; the handler can read the new BestHeight.
    mShowTabs = value;
    if (HeightChange)
        HeightChange();
}

int CommandBand::BestHeight() const
{
    // These heights belong to the 14-pixel text line. In style 3 with a growth of 2 the band is
    // 116 + 10 = 126 high; without its tabs it loses a TabHeight of 26 and keeps 100.
    int h = 116;
    if (mStyle == 2)
        h = 113;
    else if (mStyle == 5 || mStyle == 6)
        h = 114;
    else if (mStyle == 4)
        h = 96;
    // The strip grows by the font's growth (already in TabHeight), the sections by four times it.
    h += 5 * mLineGrowth;
    return mShowTabs ? h : h - TabHeight;
}

void CommandBand::FitToFont()
{
    const int grow = RibbonModule::LineGrowth();
    if (grow == mLineGrowth)
        return;
    // TabHeight already contains the old growth, so only the difference is added: going from 2 to
    // 5 adds 3.
    TabHeight += grow - mLineGrowth;
    mLineGrowth = grow;
    for (const auto& tab : Tabs)
        tab->FitToFont();
    if (RibbonHelpWindow* popup = RibbonHelpWindow::ExistingShared())
        popup->hide();
    FullRefresh = true;
    // A minimised band that is not peeking keeps just the strip and four pixels; a peeking one
    // shows its body and needs the full height.
    const int wanted = mHidden && !mPeeking ? TabHeight + 4 : BestHeight();
    if (height() != wanted)
        resize(width(), wanted);
    if (HeightChange)
        HeightChange();
    Redisplay();
}

void CommandBand::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Before opening there is nothing to fit: Init reads the font's growth when the band opens.
    if (event->type() == QEvent::FontChange && mOpened)
        FitToFont();
}

bool CommandBand::tabSelected() const
{
    return Value() >= 0;
}

bool CommandBand::menuVisible() const
{
    return Menu && Menu->Visible;
}

bool CommandBand::menuShown() const
{
    return menuVisible() && mStyle != 4;
}

void CommandBand::Redisplay()
{
    Simulate();
    // A button shown, hidden or renamed on a tab that is not shown changes that tab's sections
    // too: every tab is laid out again, so the next one shown draws and answers clicks where its
    // buttons are now.
    for (const auto& tab : Tabs)
        tab->Simulate(width() - 8, 0);
    // 20 is strip 16 plus body 4. The borders, which setValue adds with its 22, are left out here.
    RedrawValue = 20;
    refresh();
}

void CommandBand::RequestRedraw(int parts)
{
    // The mask is a single field and not a queue: a new request replaces the parts of an earlier
    // one that has not been painted.
    RedrawValue = parts;
    refresh();
}

void CommandBand::refresh()
{
    // repaint draws before it returns, so a button pressed by Push or TriggerEvent shows as
    // pressed while the handler runs. On a band that is not visible nothing is drawn and the mask
    // stays stored.
    if (isVisible())
        repaint();
}

// --- Styles and colours -------------------------------------------------------------------------

void CommandBand::Init()
{
    mArrowOpen = Picture();
    mArrowClose = Picture();
    Colors& c = myColors;
    RibbonModule::MyColors& shared = RibbonModule::myColors;
    // Each case sets only the fields it lists; the others keep the values they had before the
    // call.
    switch (mStyle) {
    case 0:
        TabMidOffset = 1;
        TabHeight = 24;
        c.StripColor = rgb(0xDFE9F5);
        c.StripLineColor = rgb(0xBAC9DB);
        break;
    case 1:
        TabMidOffset = 1;
        TabHeight = 24;
        c.StripColor = rgb(0xBFDBFF);
        c.StripLineColor = rgb(0x8DB2E3);
        break;
    case 2:
        TabMidOffset = 1;
        TabHeight = 24;
        c.StripColor = rgb(0xE3E6E8);
        c.StripLineColor = rgb(0xB6BABF);
        break;
    case 3:
        TabMidOffset = 1;
        TabHeight = 24;
        myMetrics.GearIconTop = 5;
        LeftOffset = 0;
        c.StripColor = rgb(0xEEEEEE);
        c.StripLineColor = rgb(0xABABAB);
        break;
    case 4:
        TabMidOffset = -3;
        TabHeight = 21;
        myMetrics.GearIconTop = 4;
        LeftOffset = 10;
        c.StripColor = rgb(0xCFD4DC);
        c.StripLineColor = rgb(0x9FA8BC);
        c.StripBottomColor = rgb(0xB2B9C8);
        c.ExtraLineColor = rgb(0xEDF0F4);
        break;
    case 5:
        TabMidOffset = 4;
        TabHeight = 24;
        c.StripColor = rgb(0xDCE9F4);
        c.StripLineColor = rgb(0xD5D9DB);
        shared.AccentColor = rgb(0x1979CA);
        break;
    case 6:
        TabMidOffset = 4;
        TabHeight = 24;
        c.StripColor = rgb(0xFFFFFF);
        c.StripLineColor = rgb(0xD4D4D4);
        // The mask leaves out the opacity, so any black counts as not yet chosen. An accent set
        // earlier, by style 5 for instance, is kept.
        if ((shared.AccentColor.rgb() & 0xFFFFFFu) == 0)
            shared.AccentColor = rgb(0x404040);
        break;
    default:
        break;
    }
    // A larger system font makes the strip taller, its labels and controls lower.
    if (mStyle >= 0 && mStyle <= 6) {
        // Each known style has just reset TabHeight to its plain height, so repeated calls do not
        // pile the growth up. An unknown style resets nothing and is therefore kept out: it would
        // add the growth again each time.
        mLineGrowth = RibbonModule::LineGrowth();
        TabHeight += mLineGrowth;
    }
    c.WhiteColor = rgb(0xFFFFFF);

    struct Body
    {
        unsigned top, bottom;
    };
    // Indexed by style number. The row of style 1 is never read and only keeps the later rows in
    // place.
    static const Body kBody[7] = {{0xF7FBFF, 0xDCE7F5}, {0, 0},
                                  {0xFFFFFF, 0xE5E9EE}, {0xEEEEEE, 0xD7D7D7},
                                  {0xC8CFDC, 0xC8D0DC}, {0xFAFDFF, 0xF5F7F9},
                                  {0xFFFFFF, 0xFFFFFF}};
    // Style 1 keeps whatever body colours the fields hold.
    if (mStyle >= 0 && mStyle <= 6 && mStyle != 1) {
        c.BodyTopColor = rgb(kBody[mStyle].top);
        c.BodyBottomColor = rgb(kBody[mStyle].bottom);
    }
    // The shared colours belong to the whole program, so they follow the band that was styled or
    // coloured last. They are copied only after the body colours are settled.
    shared.PopupTopColor = c.BodyTopColor;
    shared.PopupBottomColor = c.BodyBottomColor;

    switch (mStyle) {
    case 0:
        c.BottomLine3Color = rgb(0xE5F0FB);
        c.BottomLine2Color = rgb(0xCEDBEB);
        c.BottomLine1Color = rgb(0x9FAEC2);
        break;
    case 1:
        c.BottomLine3Color = rgb(0x96AAC4);
        c.BottomLine2Color = rgb(0xA6BCD9);
        c.BottomLine1Color = rgb(0xB1C8E7);
        break;
    case 2:
        c.ExtraLineColor = rgb(0x8B9097);
        c.BottomLine3Color = rgb(0xC6C9CD);
        c.BottomLine2Color = rgb(0xD4D8DC);
        c.BottomLine1Color = rgb(0xDFE3E7);
        break;
    case 3:
        c.BottomLine3Color = rgb(0x6B6B6B);
        c.BottomLine2Color = rgb(0x999999);
        c.BottomLine1Color = rgb(0xC5C5C5);
        break;
    case 4:
        c.BottomLine1Color = rgb(0xAAB1BD);
        break;
    case 5:
        c.BottomLine1Color = rgb(0xD5D9DB);
        break;
    case 6:
        c.BottomLine1Color = rgb(0xD5D5D5);
        break;
    default:
        break;
    }
}

void CommandBand::SetStyle(int style)
{
    mStyle = style;
    // Runs before the tabs are styled and the strip is laid out, because it sets the strip's
    // height and offsets for the new style.
    Init();
    for (int i = 0; i < Tabs.size(); ++i)
        Tabs.at(i)->SetStyle(style, i == 0);
    if (Menu)
        Menu->SetStyle(style);
    Simulate();
    // Unlike SetColor, this asks for no paint; the flag waits for the next one.
    FullRefresh = true;
}

void CommandBand::SetColor(const QColor& base)
{
    using RibbonModule::ShiftColor;
    // The style number is left alone, so a later SetStyle puts that style's strip colours back
    // over these.
    Colors& c = myColors;
    c.StripColor = base;
    // On a light base positive amounts darken, on a dark one they lighten. Equal channels take the
    // middle amount: 0xEEEEEE (238 each) gives 238 - 32 = 206, or 0xCECECE.
    c.StripLineColor = ShiftColor(base, 38, 32, 26, false);
    c.WhiteColor = rgb(0xFFFFFF);
    c.ShadeLightColor = ShiftColor(base, 202, 167, 106, false);
    c.ShadeDarkColor = ShiftColor(base, -4, -7, -11, false);
    c.BodyTopColor = ShiftColor(base, 0, 4, 8, false);
    // Plain subtraction, without the sign change of ShiftColor: red and green drop by 3 on a dark
    // base too, and a channel of 2 is clamped to 0.
    c.BodyBottomColor = RibbonModule::ColorFromChannels(base.red() - 3, base.green() - 3, base.blue());
    RibbonModule::myColors.PopupTopColor = c.BodyTopColor;
    RibbonModule::myColors.PopupBottomColor = c.BodyBottomColor;
    c.ExtraLineColor = ShiftColor(base, 10, 14, 17, false);
    c.BottomLine3Color = ShiftColor(base, 51, 59, 64, false);
    c.BottomLine2Color = ShiftColor(base, 17, 14, 11, false);
    c.BottomLine1Color = ShiftColor(base, 8, 5, 3, false);
    c.ShadeWarmColor = ShiftColor(base, 2, 0, -3, false);
    if (Menu)
        Menu->SetColor(base);
    for (const auto& tab : Tabs)
        tab->SetColor(base);
    FullRefresh = true;
    refresh();
}

void CommandBand::SetHighlightColor(const QColor& c)
{
    myColors.HighlightColor = c;
    // Lowers the largest channel and raises the others, which draws a light colour towards grey:
    // (255, 200, 100) becomes (214, 211, 233). On a dark colour the signs are reversed.
    myColors.HighlightShadeColor = RibbonModule::ShiftColor(c, 41, -11, -133, false);
    for (const auto& tab : Tabs)
        tab->SetHighlightColor(c);
    FullRefresh = true;
    refresh();
}

// --- Buttons by name --------------------------------------------------------------------------

std::shared_ptr<RibbonButton> CommandBand::GetButton(const QString& path) const
{
    // The empty path names nothing (not the first separator).
    if (path.isEmpty())
        return nullptr;
    // The dot always separates, so a button whose own name contains one cannot be reached by a
    // path.
    const QStringList names = path.split(QLatin1Char('.'));
    const int n = int(names.size());
    if (n > 3)
        return nullptr;
    // Names are counted from the end: in "Home.Edit.Copy" n is 3, so 0 is the tab, n - 2 = 1 the
    // section and n - 1 = 2 the button. In "Edit.Copy" the section is index 0 and any tab will do.
    for (const auto& tab : Tabs) {
        if (n == 3 && !sameName(tab->Name, names.at(0)))
            continue;
        for (const auto& section : tab->Sections) {
            if (n >= 2 && !sameName(section->Name, names.at(n - 2)))
                continue;
            for (const auto& button : section->Buttons)
                if (sameName(button->Name, names.at(n - 1)))
                    return button;
        }
    }
    return nullptr;
}

void CommandBand::Push(const QString& path)
{
    if (path.isEmpty())
        return;
    const QStringList names = path.split(QLatin1Char('.'));
    const int n = int(names.size());
    if (n > 3)
        return;
    // The lists are read afresh at every step: a handler may change them.
    for (int t = 0; t < Tabs.size(); ++t) {
        // The copied pointer keeps the tab alive even if a handler takes it out of the list; the
        // section and the button below are held for the same reason.
        const std::shared_ptr<RibbonTab> tab = Tabs.at(t);
        if (n == 3 && !sameName(tab->Name, names.at(0)))
            continue;
        for (int s = 0; s < tab->Sections.size(); ++s) {
            const std::shared_ptr<RibbonSection> section = tab->Sections.at(s);
            if (n >= 2 && !sameName(section->Name, names.at(n - 2)))
                continue;
            for (int b = 0; b < section->Buttons.size(); ++b) {
                const std::shared_ptr<RibbonButton> button = section->Buttons.at(b);
                if (!sameName(button->Name, names.at(n - 1)))
                    continue;
                // Brings the button's tab to the front first, so the press is painted on the tab
                // the user sees.
                setValue(t);
                button->State = 2;
                Redisplay();
                if (Action)
                    Action(section->Name, button->Name);
                // The search goes on after the release, so a further button that matches is
                // pressed in its turn.
                button->State = 0;
                Redisplay();
            }
        }
    }
}

void CommandBand::TriggerEvent(int type, const QVariantList& args)
{
    TriggerEvent(type, args, false);
}

void CommandBand::TriggerEvent(int type, const QVariantList& args, bool keepTab)
{
    if (type == 3) {
        // A missing argument reads as an invalid QVariant and reaches the handler as an empty
        // string. The type is compared exactly, because toString would quietly turn a number into
        // text.
        const QVariant file = args.value(0);
        if (file.isValid() && file.metaType() != QMetaType::fromType<QString>())
            throw std::invalid_argument("TriggerEvent: the recent file is not a file path");
        if (OpenRecent)
            OpenRecent(file.toString());
        return;
    }
    const QString sectionName = args.value(0).toString();
    const QString buttonName = args.value(1).toString();
    MenuEntry item;
    // The entry is checked before any button is pressed, so the exception leaves the band as it
    // was. Without a third argument the handler gets a default MenuEntry.
    if (type == 2) {
        const QVariant v = args.value(2);
        if (v.isValid()) {
            if (v.metaType() != QMetaType::fromType<MenuEntry>())
                throw std::invalid_argument("TriggerEvent: the menu item is not a menu entry");
            item = v.value<MenuEntry>();
        }
    }

    // Section and button names are the whole address; tab names take no part.
    int tabIndex = -1;
    std::shared_ptr<RibbonSection> section;
    std::shared_ptr<RibbonButton> button;
    // No handler runs during this search, so the lists can be walked by reference, unlike in Push.
    // The copies in section and button keep the match alive through the handler.
    for (int t = 0; t < Tabs.size() && !button; ++t) {
        for (const auto& s : Tabs.at(t)->Sections) {
            if (!sameName(s->Name, sectionName))
                continue;
            for (const auto& b : s->Buttons) {
                if (sameName(b->Name, buttonName)) {
                    tabIndex = t;
                    section = s;
                    button = b;
                    break;
                }
            }
            if (button)
                break;
        }
    }
    // Only a button that was found can block the event. Names that match no button still reach the
    // handler below, with nothing pressed.
    if (button && (!section->Enabled || !button->Enabled))
        return;
    if (button) {
        if (!keepTab)
            setValue(tabIndex);
        button->State = 2;
        Redisplay();
    }
    // The names go out as the caller wrote them, letter case included, whereas Push passes the
    // stored ones.
    if (type == 1 && Action)
        Action(sectionName, buttonName);
    else if (type == 2 && MenuAction)
        MenuAction(sectionName, buttonName, item);
    if (button) {
        button->State = 0;
        Redisplay();
    }
}

// --- Embedded controls -------------------------------------------------------------------------

void CommandBand::EmbedControl(QWidget* control, int left, int top, int tab, int section, int button)
{
    auto wrapper = std::make_shared<RibbonEmbeddedControl>(control, left, top);
    // Zero counts as a given position: (0, 0) is fixed, while a negative value in either
    // coordinate leaves the flag unset.
    if (left >= 0 && top >= 0)
        wrapper->FixedPosition = true;
    // The first negative index decides the place, and the indices after it are ignored.
    if (tab < 0) {
        EmbeddedControls.append(wrapper);
        return;
    }
    if (tab >= Tabs.size())
        throw std::out_of_range("EmbedControl: no such tab");
    RibbonTab& t = *Tabs.at(tab);
    if (section < 0) {
        t.EmbeddedControls.append(wrapper);
        return;
    }
    // A section given without a button places nothing and raises no error.
    if (button < 0)
        return;
    // The section is checked first, as the second test already reads from it.
    if (section >= t.Sections.size() || button >= t.Sections.at(section)->Buttons.size())
        throw std::out_of_range("EmbedControl: no such button");
    // A button has room for one control, so a new one takes the place of the wrapper set before.
    t.Sections.at(section)->Buttons.at(button)->EmbeddedControl = wrapper;
}

void CommandBand::EmbedControl(QWidget* control, const std::shared_ptr<RibbonButton>& button)
{
    // The position -1, -1 leaves the control without a fixed place.
    if (button)
        button->EmbeddedControl = std::make_shared<RibbonEmbeddedControl>(control, -1, -1);
}

// --- Recent files and menu options --------------------------------------------------------------

void CommandBand::AddOpenRecent(const QString& file)
{
    // Tested before the file, so without a menu even an empty path passes silently.
    if (!Menu)
        return;
    if (file.isEmpty())
        throw std::invalid_argument("AddOpenRecent: no file");
    QStringList& list = Menu->RecentFiles;
    // Runs backwards, so removing an entry does not shift those still to be visited.
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (samePath(list.at(i), file))
            list.removeAt(i);
    // Stored as an absolute path, so a later change of the working directory does not alter its
    // meaning. Adding b to the list a, b, c gives b, a, c. The length is not limited here.
    list.insert(0, QFileInfo(file).absoluteFilePath());
}

void CommandBand::RemoveOpenRecent(const QString& file)
{
    // An empty path throws only when there is a list to search; with no menu or no entries the
    // call ends here.
    if (!Menu || Menu->RecentFiles.isEmpty())
        return;
    if (file.isEmpty())
        throw std::invalid_argument("RemoveOpenRecent: no file");
    QStringList& list = Menu->RecentFiles;
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (samePath(list.at(i), file))
            list.removeAt(i);
}

std::shared_ptr<RibbonMenuOption> CommandBand::GetMenuOption(const QString& path) const
{
    if (!Menu || path.isEmpty())
        return nullptr;
    const QStringList names = path.split(QLatin1Char('.'));
    // Separators have no name to be found by.
    auto named = [](const std::shared_ptr<RibbonMenuOption>& o, const QString& name) {
        // Empty pointers in the lists are passed over.
        return o && !o->Separator && sameName(o->Name, name);
    };
    if (names.size() == 1) {
        for (const auto& option : Menu->Options)
            if (named(option, names.at(0)))
                return option;
    } else if (names.size() == 2) {
        // When several options share the first name, the search goes on to the next one if the
        // sub-option is not under the first. Paths of three or more names find nothing.
        for (const auto& option : Menu->Options) {
            if (!named(option, names.at(0)))
                continue;
            for (const auto& sub : option->SubOptions)
                if (named(sub, names.at(1)))
                    return sub;
        }
    }
    return nullptr;
}

// --- Blinking ---------------------------------------------------------------------------------

void CommandBand::BlinkStart(const QString& path, int times)
{
    const std::shared_ptr<RibbonButton> button = GetButton(path);
    if (!button)
        return;
    // One blinker serves the whole band: the first call creates it and later calls add their
    // button to it.
    if (mBlinker)
        mBlinker->AddButton(button, times);
    else
        mBlinker = std::make_unique<RibbonBlinker>(this, button, times);
}

void CommandBand::BlinkStop()
{
    // The blinker goes first, so nothing can switch a flag on again while they are cleared. The
    // flags of every tab are reset, because a blinking button may sit on a tab that is not shown.
    mBlinker.reset();
    for (const auto& tab : Tabs)
        for (const auto& section : tab->Sections)
            for (const auto& button : section->Buttons)
                button->Blink = false;
    FullRefresh = true;
    refresh();
}
