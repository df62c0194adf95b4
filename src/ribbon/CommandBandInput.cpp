// The command band's hit testing, mouse, wheel and key handling, drop-down menus and pop-up
// positions, tooltips, and minimising and restoring.
#include "ribbon/CommandBand.h"

#include "platform/Host.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Passed to QTimer::start by setLastMouseOver; each start begins the wait afresh, so moving on to
// another item restarts the count.
constexpr int kTooltipDelayMilliseconds = 1500;

// The fields of a hit or hover text as numbers; a missing field reads as 0.
int field(const QStringList& fields, int index)
{
    // Text that is not a number also reads as 0, which is a valid index. In "2.1" the field at
    // index 2 gives 0, so a caller that must tell a missing field from a real 0 has to look at the
    // number of fields.
    return index < fields.size() ? fields.at(index).toInt() : 0;
}

// The entry of a menu that a pop-up menu answered with its key.
bool findEntry(const QList<MenuEntry>& entries, const QString& key, MenuEntry& found)
{
    // Searches depth first and stops at the first match, so of two entries with the same key the
    // earlier one wins. On failure found is left untouched, which lets handleDisplayMenuItem fill
    // it in itself.
    for (const MenuEntry& e : entries) {
        if (!e.separator && e.key() == key) {
            found = e;
            return true;
        }
        if (findEntry(e.children, key, found))
            return true;
    }
    return false;
}

} // namespace

// --- Hit testing ------------------------------------------------------------------------------

int CommandBand::TabFromXY(int x, int y) const
{
    // Answers the index of a tab, or a negative code: -1 nothing, -2 the hide button, -3 the
    // application menu, -4 the gear icon, -5 the list of tabs left out. The fixed parts are tested
    // before the labels, so they win where a label runs under them.
    if (!mShowTabs || y > TabHeight)
        return -1;
    const int W = width();
    const int h = hideButtonLeft(W);
    if (ShowHideButton && h <= x && x < h + 22)
        return -2;
    if (x < LeftOffset + 56 && menuShown())
        return -3;
    if ((mStyle == 3 || mStyle == 4) && ShowGearIcon && x >= W - GearIcon.width())
        return -4;
    // The condition on TabDrawLimit is the one paintStrip uses to draw the Disclosure picture, so
    // this answer comes only while the picture is there.
    if (mStyle == 4 && TabDrawLimit < int(Tabs.size()) - 1 && x >= h - Disclosure.width())
        return -5;
    if (x < LeftOffset)
        return -1;
    int s = menuShown() ? LeftOffset + 57 : LeftOffset;
    // TabWidths is filled by paintStrip and may be shorter than Tabs until the next paint. The
    // smaller size bounds the walk, so a tab not yet painted is simply not hit.
    const int last = std::min(int(Tabs.size()), int(TabWidths.size())) - 1;
    for (int i = 0; i <= last; ++i) {
        // A hidden tab takes no room, neither its label nor the gap after it.
        if (!Tabs.at(i)->Visible)
            continue;
        // Every column the label is drawn on, its frame's last one included.
        if (s <= x && x < s + TabWidths.at(i))
            return i;
        s += TabWidths.at(i) + TabMidOffset;
    }
    return -1;
}

// --- Mouse ------------------------------------------------------------------------------------

bool CommandBand::clearStripHover()
{
    // The answer tells the caller whether the strip has to be repainted. A pointer over the
    // application menu is held in OverValue as -3, so this test covers the menu as well.
    if (OverValue == -1 && HideButtonState == 0)
        return false;
    OverValue = -1;
    HideButtonState = 0;
    if (Menu)
        Menu->State = 0;
    return true;
}

// Builds the mask in RedrawValue from what the tab reports as changed, adds 16 when the strip's
// hover changed, and repaints only for a mask above 0. The hovered item is then handed to the
// tooltip logic.
void CommandBand::Event_MouseMove(int x, int y)
{
    if (Freeze)
        return;
    const int v = Value();
    const int RTH = RealTabHeight();
    // Without a selected tab nothing below sets the mask, so an old one must not be added to.
    if (v < 0)
        RedrawValue = 0;
    if (mShowTabs && y <= RTH) {
        const int t = TabFromXY(x, y);
        if (v >= 0)
            RedrawValue = Tabs.at(v)->ClearAllStates(false);
        if (menuVisible())
            Menu->State = t == -3 ? 1 : 0;
        if (t == -2 && HideButtonState != 1) {
            OverValue = -1;
            HideButtonState = 1;
            RedrawValue += 16;
        } else if (t != -2 && (t != OverValue || HideButtonState != 0)) {
            // OverValue also takes the negative codes, so moving from a label to an empty stretch
            // of the strip changes it to -1 and repaints the label without its hover look.
            OverValue = t;
            HideButtonState = 0;
            RedrawValue += 16;
        }
    } else if (y >= RTH + 2 && x >= 4 && bodyShown()) {
        // The body begins two rows below the strip. The same offset is taken off in the press,
        // drag and release handlers, and it has to stay the same in all of them because they
        // compare the hit texts they get.
        if (v >= 0) {
            RedrawValue = Tabs.at(v)->MouseMove(x, y - RTH - 2);
            if (clearStripHover())
                RedrawValue += 16;
        }
    } else if (clearStripHover()) {
        RedrawValue = 16;
    } else if (v >= 0) {
        RedrawValue = Tabs.at(v)->ClearAllStates(false);
    }
    if (RedrawValue > 0)
        refresh();
    const int selected = Value();
    // The key is the tab index followed by the tab's own answer: tab 2 answering "1.3" gives
    // "2.1.3", which is read as section 1, button 3. MouseOverIndex also sets p, where the tooltip
    // will start.
    if (selected >= 0) {
        int p = 0;
        setLastMouseOver(QString::number(selected) + QLatin1Char('.') +
                         Tabs.at(selected)->MouseOverIndex(p, y));
        ToolTipX = p;
    }
}

// Returns whether the band took the press. On false, mousePressEvent hands the keyboard back at
// once and the following drag and release are ignored.
bool CommandBand::Event_MouseDown(int x, int y)
{
    // Lifts the freeze that a section's pop-up leaves behind; until then Event_MouseMove and
    // Redraw return without doing anything.
    Freeze = false;
    // A press closes the tooltip, as a button's own tooltip closes when it is pressed: what the
    // button opens (a dialog, a page) is not covered by it, and it does not come back until
    // the pointer has left the item.
    if (TooltipTimer)
        TooltipTimer->stop();
    if (ToolTipWindow)
        ToolTipWindow->CloseWindow();
    // Remembers the pressed item so that setLastMouseOver does not arm its tooltip again while the
    // pointer stays on it.
    mPressedOver = mLastMouseOver;
    setFocus(Qt::MouseFocusReason);
    X_Down = x;
    Y_Down = y;
    // Every press starts afresh: a release is only ever compared with its own press.
    LastMouseDown.clear();
    // The window's handler goes first. When it takes the press, LastMouseDown is still empty, so
    // the release finds no item to act on.
    if (MouseDown && MouseDown(x, y))
        return true;
    const int RTH = RealTabHeight();
    if (y <= RTH) {
        const int t = TabFromXY(x, y);
        const int v = Value();
        // The selected tab is left out here and handled further down, where a press on it matters
        // only while the band is minimised.
        if (t != -1 && t != v) {
            if (v >= 0)
                Tabs.at(v)->ClearAllStates(false);
            switch (t) {
            case -2:
                // The band is minimised or restored at the release.
                HideButtonState = 2;
                // 20 is 16 for the strip plus 4 for the body, whose pressed and hover looks were
                // cleared above.
                RequestRedraw(20);
                return true;
            case -3: {
                int p = 0;
                int q = 0;
                getControlXY(p, q);
                RibbonHelpWindow::Shared()->ShowMenu(p, q, this, Menu);
                return true;
            }
            case -4:
                return GearIconClicked ? GearIconClicked() : false;
            case -5:
                RequestRedraw(20);
                return handleDisplayTabMenu();
            default:
                // On a minimised band a tab is only shown over the panes for a while; otherwise it
                // becomes the selected one.
                if (mHidden)
                    peekTab(t);
                else
                    setValue(t);
                return true;
            }
        }
        // On a minimised band the selected tab works as a switch: one press shows it, the next
        // folds it away.
        if (t >= 0 && t == v && mHidden) {
            if (mPeeking)
                endPeek();
            else
                peekTab(t);
            return true;
        }
        return t != -1;
    }
    const int v = Value();
    if (y < RTH + 2 || x < 4 || v < 0)
        return false;
    // A copy of the shared pointer keeps the tab alive even if a menu or a handler changes Tabs
    // before this method is done.
    const std::shared_ptr<RibbonTab> tab = Tabs.at(v);
    LastMouseDown = tab->MouseDown(x, y - RTH - 2);
    const QStringList fields = LastMouseDown.split(QLatin1Char('.'));
    const int s = field(fields, 0);
    const int b = field(fields, 1);
    // Such a press counts as taken but opens and repaints nothing. At the release, -1 matches
    // neither the button branch nor the section options branch, so no Action is raised.
    if (fields.size() > 1 && fields.at(1) == QLatin1String("-1"))
        return true;
    // A second field of -3 opens the section's pop-up. Freeze then holds the hover as it is until
    // the band is pressed again.
    if (b == -3 && s >= 0 && s < tab->Sections.size()) {
        Freeze = true;
        int p = 0;
        int q = 0;
        getControlXY(p, q);
        int ignored = 0;
        // Only the horizontal offset is wanted: p becomes the section's left edge on the screen,
        // while the vertical value is dropped because the pop-up hangs from the band's lower edge.
        XYForSectionOrButton(s, -3, p, ignored);
        RibbonHelpWindow::Shared()->ShowSection(p, q + height() - 3, this, tab->Sections.at(s));
        RequestRedraw(4);
        return true;
    }
    // A button with a menu does its work now, at the press. Other buttons fall through to the
    // redraw below and act in Event_MouseUp.
    if (s >= 0 && b >= 0 && s < tab->Sections.size() && b < tab->Sections.at(s)->Buttons.size() &&
        tab->Sections.at(s)->Buttons.at(b)->HasMenu) {
        const std::shared_ptr<RibbonSection> section = tab->Sections.at(s);
        const std::shared_ptr<RibbonButton> button = section->Buttons.at(b);
        RequestRedraw(4);
        // The menu and its command can destroy the band. The QPointer turns null then, and no
        // member may be touched after that.
        const QPointer<CommandBand> self(this);
        const bool result = handleDisplayMenuItem(*section, *button, 0, 0);
        if (!self)
            return false;
        // The menu did the button's work: its release raises nothing, and it no longer looks
        // pressed.
        LastMouseDown.clear();
        // The selected tab is looked up afresh because the menu's command may have changed the
        // tabs or the selection.
        if (Value() >= 0 && Value() < Tabs.size()) {
            Tabs.at(Value())->ClearAllStates(false);
            RequestRedraw(4);
        }
        return result;
    }
    RequestRedraw(4);
    return true;
}

// Keeps the pressed look under the pointer while the button is held. A move that reports the same
// position as the last one is dropped.
void CommandBand::Event_MouseDrag(int x, int y)
{
    const int v = Value();
    if ((x == X_Down && y == Y_Down) || v < 0)
        return;
    X_Down = x;
    Y_Down = y;
    // Only a press the band handled in the body follows the mouse.
    if (LastMouseDown.isEmpty())
        return;
    const QString hit = Tabs.at(v)->MouseDown(x, y - RealTabHeight() - 2);
    if (hit != LastMouseDown)
        RequestRedraw(4);
    // LastMouseDown moves along with the pointer, so the release is compared with the item last
    // dragged over.
    LastMouseDown = hit;
}

// Finishes a press: toggles the band on the hide button, or raises Action when the release hits
// the item held in LastMouseDown.
void CommandBand::Event_MouseUp(int x, int y)
{
    // The place of the release decides: a press on the hide button that is dragged off before
    // letting go toggles nothing.
    if (TabFromXY(x, y) == -2) {
        if (mHidden)
            Show(true);
        else
            Hide(true);
        return;
    }
    int v = Value();
    if (v < 0)
        return;
    const QPointer<CommandBand> self(this);
    const int RTH = RealTabHeight();
    if (!LastMouseDown.isEmpty()) {
        const std::shared_ptr<RibbonTab> tab = Tabs.at(v);
        const QString r = tab->MouseDown(x, y - RTH - 2);
        // The hit test is run again and its text compared with the stored one. On a match the
        // pressed look is cleared and the hover look set again by MouseMove, before the command
        // runs.
        if (r == LastMouseDown) {
            tab->ClearAllStates(false);
            tab->MouseMove(x, y - RTH - 2);
            const QStringList fields = r.split(QLatin1Char('.'));
            const int s = field(fields, 0);
            const int b = field(fields, 1);
            if (s >= 0 && s < tab->Sections.size()) {
                // The section and the button are held by shared pointers, so their names stay
                // valid while Action runs, even if the handler rebuilds the tabs.
                const std::shared_ptr<RibbonSection> section = tab->Sections.at(s);
                if (b >= 0 && b < section->Buttons.size()) {
                    const std::shared_ptr<RibbonButton> button = section->Buttons.at(b);
                    // A button with a menu did its work at the press.
                    if (!button->HasMenu) {
                        // A command ends the minimised band's pop-up before it runs.
                        endPeek();
                        if (Action)
                            Action(section->Name, button->Name);
                    }
                } else if (b == -2 && Action) {
                    // A second field of -2 is the section's own options button, reported under the
                    // fixed name SectionOptions instead of a button's name.
                    Action(section->Name, QStringLiteral("SectionOptions"));
                }
            }
        }
    }
    // The handler may have closed the window (its dialogs run their own event loops), moved the
    // focus, or changed the tabs.
    if (!self)
        return;
    v = Value();
    if (v < 0 || v >= Tabs.size())
        return;
    // When the command has moved the keyboard to another widget, the button must not stay lit.
    if (window() && window()->focusWidget() != this)
        Tabs.at(v)->ClearAllStates(false);
    RequestRedraw(4);
}

void CommandBand::Event_MouseEnter()
{
    // With AutoHide the band opens as the pointer enters, and Event_MouseExit minimises it again.
    if (AutoHide && mHidden)
        Show(true);
}

void CommandBand::Event_MouseExit()
{
    // Forgetting the pressed item lets its tooltip come up again when the pointer returns.
    mPressedOver.clear();
    if (TooltipTimer)
        TooltipTimer->stop();
    if (ToolTipWindow)
        ToolTipWindow->CloseWindow();
    const int v = Value();
    RedrawValue = v >= 0 ? Tabs.at(v)->ClearAllStates(false) : 0;
    if (clearStripHover())
        RedrawValue += 16;
    if (AutoHide)
        Hide(false);
    if (RedrawValue > 0)
        refresh();
}

// Scrolling down moves to the next tab and scrolling up to the previous one, stopping at both
// ends. With no tab selected, Value() is -1 and scrolling down selects tab 0. The answer is true
// even at the ends, so the event is always accepted.
bool CommandBand::Event_MouseWheel(int, int, int, int deltaY)
{
    const int v = Value();
    if (deltaY >= 1 && v < int(Tabs.size()) - 1)
        setValue(v + 1);
    else if (deltaY < 0 && v > 0)
        setValue(v - 1);
    return true;
}

bool CommandBand::Event_KeyDown(const QString& key)
{
    return SendAcceleratorKey(key);
}

bool CommandBand::SendAcceleratorKey(const QString& key)
{
    // The first visible tab whose shortcut matches wins, in upper or lower case. Tabs without a
    // shortcut are skipped, so an empty key selects nothing.
    for (int i = 0; i < Tabs.size(); ++i) {
        const RibbonTab& tab = *Tabs.at(i);
        if (tab.Visible && !tab.ShortCut.isEmpty() && tab.ShortCut.compare(key, Qt::CaseInsensitive) == 0) {
            setValue(i);
            return true;
        }
    }
    return false;
}

// --- Platform events --------------------------------------------------------------------------

void CommandBand::showEvent(QShowEvent* event)
{
    Event_Open();
    QWidget::showEvent(event);
}

void CommandBand::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    // The pane that had the keyboard gets it back once the click is over.
    QWidget* focus = QApplication::focusWidget();
    // This has to come before Event_MouseDown, which takes the focus itself. Widgets of other
    // windows are not remembered, and when the band already has the focus the earlier entry stays.
    if (focus != this && focus && focus->window() == window())
        mFocusBefore = focus;
    const QPointer<CommandBand> self(this);
    mPressTaken = Event_MouseDown(p.x(), p.y());
    if (!self)
        return;
    // A press taken by the window is over already.
    if (!mPressTaken)
        giveFocusBack();
    event->accept();
}

void CommandBand::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        // While the left button is held the hover does not change; a press the band did not take
        // is not followed either.
        if (mPressTaken)
            Event_MouseDrag(p.x(), p.y());
    } else {
        Event_MouseMove(p.x(), p.y());
    }
}

void CommandBand::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !mPressTaken)
        return;
    // Cleared before the handler runs, because a command may open an event loop of its own or
    // destroy the band.
    mPressTaken = false;
    const QPoint p = event->position().toPoint();
    const QPointer<CommandBand> self(this);
    Event_MouseUp(p.x(), p.y());
    if (self)
        giveFocusBack();
}

void CommandBand::giveFocusBack()
{
    // Only while the band holds the keyboard: a command that moved it elsewhere keeps its choice.
    QWidget* before = mFocusBefore;
    // Emptied before use, so the focus is given back once per press however many of the handlers
    // call this.
    mFocusBefore = nullptr;
    if (before && hasFocus() && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
}

void CommandBand::enterEvent(QEnterEvent*)
{
    Event_MouseEnter();
}

void CommandBand::leaveEvent(QEvent*)
{
    Event_MouseExit();
}

void CommandBand::wheelEvent(QWheelEvent* event)
{
    // The platform counts away from the user as positive; the band counts scrolling down.
    const QPoint p = event->position().toPoint();
    // One notch of 120 away from the user becomes -120 and selects the previous tab. A purely
    // sideways turn gives 0 and is passed on.
    const int deltaY = -event->angleDelta().y();
    if (deltaY == 0) {
        event->ignore();
        return;
    }
    if (Event_MouseWheel(p.x(), p.y(), event->angleDelta().x(), deltaY))
        event->accept();
}

void CommandBand::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Control combinations are left to the window. A key that matches no tab's shortcut goes to
    // the base class so that it can travel on.
    if (!text.isEmpty() && !(event->modifiers() & Qt::ControlModifier) && Event_KeyDown(text))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// --- Menus and positions ----------------------------------------------------------------------

bool CommandBand::handleDisplayMenuItem(RibbonSection& section, RibbonButton& button, int x, int y)
{
    // The button's own menu comes first; GetMenu is asked only when there is none, and its answer
    // lives in given for the length of the call.
    std::shared_ptr<MenuEntry> given;
    if (!button.Menu && GetMenu)
        given = GetMenu(section.Caption, button.Name);
    const std::shared_ptr<MenuEntry> shown = button.Menu ? button.Menu : given;
    // A position of 0, 0 stands for the band's own top left corner on the screen; Event_MouseDown
    // passes that.
    if (x == 0 && y == 0) {
        const QPoint origin = mapToGlobal(QPoint(0, 0));
        x = origin.x();
        y = origin.y();
    }
    const QPointer<CommandBand> band(this);
    const QString key = button.Popup(x, y, given);
    // Without a key there is nothing to carry out, and the keyboard goes back. The answer is still
    // true because the press has been used.
    if (key.isEmpty() || !shown) {
        if (band)
            giveFocusBack();
        return true;
    }
    MenuEntry item;
    // A key found in no entry still reaches MenuAction, as an entry whose text and tag are both
    // the key.
    if (!findEntry(shown->children, key, item)) {
        item.text = key;
        item.tag = key;
    }
    // giveFocusBack acts only while the band holds the keyboard, so the band takes it here. If the
    // command moves the focus elsewhere, that choice then stands.
    setFocus(Qt::OtherFocusReason);
    const QPointer<CommandBand> self(this);
    endPeek();
    if (MenuAction)
        MenuAction(section.Name, button.Name, item);
    // The section and button are references kept alive by the caller's shared pointers, so the
    // button can be reset even when the command has destroyed the band.
    button.State = 0;
    if (self) {
        giveFocusBack();
        RequestRedraw(4);
    }
    return true;
}

bool CommandBand::handleDisplayTabMenu()
{
    QList<MenuEntry> entries;
    // Lists the tabs that Simulate left out. With six tabs and a TabDrawLimit of 3 these are tabs
    // 4 and 5; the index travels as the tag, and the answer is read back as a number.
    for (int i = TabDrawLimit + 1; i < Tabs.size(); ++i) {
        const RibbonTab& tab = *Tabs.at(i);
        MenuEntry e;
        e.text = tab.Caption;
        e.tag = QString::number(i);
        if (!tab.Icon.isNull())
            e.icon = QIcon(QPixmap::fromImage(tab.Icon.image()));
        entries.append(e);
    }
    if (entries.isEmpty())
        return false;
    const QPoint at = mapToGlobal(QPoint(width() - Disclosure.width() - 25, Disclosure.height() + 3));
    const QPointer<CommandBand> self(this);
    const QString key = Host::instance().popupMenu(entries, at);
    bool ok = false;
    const int index = key.toInt(&ok);
    if (!self || key.isEmpty() || !ok)
        return false;
    setValue(index);
    return true;
}

void CommandBand::XYForSectionOrButton(int sectionIndex, int, int& x, int& y) const
{
    // Adds to the values passed in instead of setting them. Each earlier section takes its width
    // plus a gap of 2: with widths 100 and 80, section 2 lies 4 + 102 + 82 = 188 to the right.
    x += 4;
    y += 26;
    const int v = Value();
    if (v < 0)
        return;
    const auto& sections = Tabs.at(v)->Sections;
    for (int i = 0; i < sectionIndex && i < sections.size(); ++i)
        x += sections.at(i)->TempWidth + 2;
}

void CommandBand::getControlXY(int& x, int& y) const
{
    // Through every container up to the screen.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // Adds as well, so a caller starts from 0 or, like ShowTooltip, from an offset inside the
    // band.
    x += origin.x();
    y += origin.y();
}

// --- Tooltips ---------------------------------------------------------------------------------

RibbonHelpWindow* CommandBand::toolTipWindow() const
{
    return ToolTipWindow.data();
}

void CommandBand::setLastMouseOver(const QString& key)
{
    if (!ShowTooltips) {
        mLastMouseOver = key;
        return;
    }
    const QStringList fields = key.split(QLatin1Char('.'));
    const int i = field(fields, 0);
    const int j = field(fields, 1);
    const int k = field(fields, 2);
    // Only a button (0 or above) or the section's options (-2) can have a tooltip; "2.1.-1" does
    // not start the timer by itself.
    bool arm = i >= 0 && j >= 0 && (k >= 0 || k == -2);
    if (key.compare(mLastMouseOver, Qt::CaseInsensitive) == 0)
        arm = false;
    // Resting on the same item again after its pop-up closed shows it once more.
    if (ToolTipWindow && !ToolTipWindow->isVisible())
        arm = true;
    if (key != mLastMouseOver && ToolTipWindow)
        ToolTipWindow->CloseWindow();
    // Tested last so that it overrules the closed window above: the press that closed the tooltip
    // must not bring it back. Any other key ends the memory of the press.
    if (key.compare(mPressedOver, Qt::CaseInsensitive) == 0)
        arm = false;
    else
        mPressedOver.clear();
    if (arm && TooltipTimer)
        TooltipTimer->start(kTooltipDelayMilliseconds);
    mLastMouseOver = key;
}

void CommandBand::ShowTooltip()
{
    int x = ToolTipX;
    int y = 0;
    getControlXY(x, y);
    const QStringList fields = mLastMouseOver.split(QLatin1Char('.'));
    const int i = field(fields, 0);
    const int j = field(fields, 1);
    const int k = field(fields, 2);
    // The timer can also be armed for a key that names no item, when an earlier tooltip window is
    // closed; such a key ends here.
    if (i == -1 || j == -1 || k == -1)
        return;
    // The items may have changed since the hover: look them up again.
    if (i < 0 || i >= Tabs.size() || j < 0 || j >= Tabs.at(i)->Sections.size())
        return;
    const RibbonSection& section = *Tabs.at(i)->Sections.at(j);
    QString text;
    Picture picture;
    if (k >= 0) {
        if (k >= section.Buttons.size())
            return;
        text = section.Buttons.at(k)->HelpTag();
        picture = section.Buttons.at(k)->HelpPicture;
    } else if (k == -2) {
        text = section.HelpTag();
        picture = section.HelpPicture;
    } else {
        return;
    }
    // All line ends become a single newline, because the split below looks for that character
    // only.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return;
    // The first line is the title and the rest the body: "Paste" above "Inserts the text" is split
    // in two. A text of one line has no newline to cut at, so it is passed as both title and body.
    const int end = text.indexOf(QLatin1Char('\n'));
    const QString title = end < 0 ? text : text.left(end);
    QString body = text;
    const int at = body.indexOf(title + QLatin1Char('\n'));
    if (at >= 0)
        body.remove(at, title.size() + 1);
    // deleteLater puts off the deletion until control is back in the event loop, so a window still
    // handling an event is not destroyed under it.
    if (ToolTipWindow)
        ToolTipWindow->deleteLater();
    ToolTipWindow = new RibbonHelpWindow();
    // A tooltip only shows: the keyboard stays where the user left it.
    ToolTipWindow->ShowTooltip(x, y + height() + 1, title, body, picture);
}

// --- Minimising and restoring -----------------------------------------------------------------

void CommandBand::peekTab(int t)
{
    // Shows a tab at full height while mHidden stays true. Only mPeeking tells this state from a
    // restored band, and endPeek undoes it.
    if (t < 0 || t >= Tabs.size())
        return;
    if (t != mValue) {
        if (mValue >= 0 && mValue < Tabs.size())
            Tabs.at(mValue)->ClearAllStates(true);
        mValue = t;
        if (mBlinker)
            BlinkStop();
    }
    // The flag pairs each installed filter with one removal: going from one shown tab to another
    // does not install it again.
    if (!mPeeking) {
        mPeeking = true;
        qApp->installEventFilter(this);
    }
    // Over the panes, which keep their places: no Restored event.
    raise();
    resize(width(), BestHeight());
    // 22 is 16 + 4 + 2: strip, body and borders.
    RedrawValue = 22;
    refresh();
    if (Change)
        Change();
}

void CommandBand::endPeek()
{
    // Callers need not ask first, since this does nothing when no tab is being shown.
    if (!mPeeking)
        return;
    mPeeking = false;
    qApp->removeEventFilter(this);
    if (Value() >= 0)
        Tabs.at(Value())->ClearAllStates(true);
    // Folds the band back to the strip and 4 more rows, the same height that Hide ends at.
    if (mHidden) {
        resize(width(), TabHeight + 4);
        RedrawValue = 22;
        refresh();
    }
}

bool CommandBand::eventFilter(QObject* watched, QEvent* event)
{
    // A press anywhere but on the band or on its pop-ups folds the shown tab away.
    if (mPeeking && event->type() == QEvent::MouseButtonPress) {
        // The filter sits on the application and sees the presses of every widget. Pop-ups are
        // windows of their own, so comparing windows leaves them out, and embedded controls are
        // spared as descendants. The press itself still goes on to its target.
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && target != this && !isAncestorOf(target) && target->window() == window())
            endPeek();
    }
    return QWidget::eventFilter(watched, event);
}

void CommandBand::Hide(bool refreshAfter)
{
    endPeek();
    mHidden = true;
    const int low = TabHeight + 4;
    if (Animate) {
        // With a best height of 140 and a TabHeight of 24 the step is (140 - 24 + 4) / 20 = 6, and
        // the loop runs from 140 down to 38. The resize after it sets the exact 28.
        const int d = std::max(1, (BestHeight() - TabHeight + 4) / 20);
        for (int h = height(); h >= low + d; h -= d) {
            // Freeze keeps Redraw from rebuilding the picture for the new height while the window
            // lays itself out in Minimized. The mask 32 then only copies the existing picture.
            Freeze = true;
            resize(width(), h);
            if (Minimized)
                Minimized();
            Freeze = false;
            RequestRedraw(32);
        }
    }
    resize(width(), low);
    if (Minimized)
        Minimized();
    if (refreshAfter)
        refresh();
}

void CommandBand::Show(bool refreshAfter)
{
    // Done while mHidden is still true, so a shown tab first folds to the strip and the growth
    // below starts from there.
    endPeek();
    mHidden = false;
    const int full = BestHeight();
    if (Animate) {
        const int b = height();
        // From 28 to 140 the step is 112 / 15 = 7. The loop stops one step short of the full
        // height, which the resize after it sets exactly.
        const int s = std::max(3, (full - b) / 15);
        // The first paint draws the whole restored band; each step then uncovers more of it.
        RequestRedraw(64);
        for (int h = b; h <= full - s; h += s) {
            Freeze = true;
            resize(width(), h);
            if (Restored)
                Restored();
            Freeze = false;
            RequestRedraw(32);
            // Lets each step reach the screen. Other waiting events are delivered too, so handlers
            // may run between two steps.
            QCoreApplication::processEvents();
        }
    }
    resize(width(), full);
    if (Restored)
        Restored();
    if (refreshAfter)
        refresh();
}
