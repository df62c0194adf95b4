#include "ribbon/RibbonHelpWindow.h"

#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Strings.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/CommandBand.h"
#include "ribbon/Gradients.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTooltipWidth = 260;

QPointer<RibbonHelpWindow>& sharedWindow()
{
    static QPointer<RibbonHelpWindow> window;
    return window;
}

int leadingNumber(const QString& text)
{
    return int(Strings::Val(text));
}

QString secondField(const QString& text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : text.mid(dot + 1);
}

bool hasSub(const QString& id)
{
    return id.contains(QStringLiteral("sub"), Qt::CaseInsensitive);
}

// The tooltip's metrics in the window's default font: the line height, and the font's size in
// points (its pixel size where the platform gives none).
struct TipMetrics
{
    int TH = 0;
    int TS = 0;
};

TipMetrics tipMetrics(const QFont& font)
{
    TipMetrics m;
    m.TH = int(QFontMetricsF(font).height());
    const QFontInfo info(font);
    m.TS = info.pointSizeF() > 0 ? int(std::lround(info.pointSizeF())) : info.pixelSize();
    return m;
}

// Where the tooltip's texts stand, in pixels: the bold title's baseline, the top of the body
// (and of the picture) and the body's first baseline. At the usual font these are the designed
// places; a larger font moves each down far enough that the title's descent, a gap and the
// body's ascent lie between the title and the body.
struct TipLayout
{
    int titleBaseline = 0;
    int top = 0;
    int bodyBaseline = 0;
    int bodyDescent = 0;
};

TipLayout tipLayout(const QFont& font)
{
    const TipMetrics m = tipMetrics(font);
    QFont boldFont = font;
    boldFont.setBold(true);
    const QFontMetricsF bold(boldFont);
    const QFontMetricsF plain(font);
    TipLayout l;
    l.titleBaseline = std::max(m.TH + 4, 4 + int(std::ceil(bold.ascent())));
    const int belowTitle = l.titleBaseline + int(std::ceil(bold.descent())) + 2;
    l.top = std::max(m.TH + 4 + m.TS, belowTitle);
    l.bodyBaseline = std::max(l.top + m.TS, belowTitle + int(std::ceil(plain.ascent())));
    l.bodyDescent = int(std::ceil(plain.descent()));
    return l;
}

} // namespace

RibbonHelpWindow::RibbonHelpWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), mDisplay(new QWidget(this)),
      mTimer1(new QTimer(this))
{
    setWindowTitle(QString());
    resize(322, 210);
    // The canvas covers the window: nothing of the window's own shows.
    setAttribute(Qt::WA_NoSystemBackground);
    mDisplay->setGeometry(0, 0, 322, 210);
    mDisplay->setAttribute(Qt::WA_OpaquePaintEvent);
    mDisplay->setAttribute(Qt::WA_NoSystemBackground);
    mDisplay->setMouseTracking(true);
    mDisplay->setFocusPolicy(Qt::StrongFocus);
    mDisplay->installEventFilter(this);
    mTimer1->setInterval(5000);
    mTimer1->setSingleShot(true);
    connect(mTimer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
}

RibbonHelpWindow::~RibbonHelpWindow() = default;

RibbonHelpWindow* RibbonHelpWindow::Shared()
{
    QPointer<RibbonHelpWindow>& window = sharedWindow();
    if (!window)
        window = new RibbonHelpWindow();
    return window;
}

RibbonHelpWindow* RibbonHelpWindow::ExistingShared()
{
    return sharedWindow();
}

CommandBand* RibbonHelpWindow::owner() const
{
    return Reference.data();
}

// --- Placement --------------------------------------------------------------------------------

int RibbonHelpWindow::ScreenIndex(const QList<QRect>& screens, int x, int y)
{
    int spanning = -1;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect& r = screens.at(i);
        const bool inX = x >= r.left() && x < r.left() + r.width();
        const bool inY = y >= r.top() && y < r.top() + r.height();
        if (inX && inY)
            return i;
        if (inX)
            spanning = i;
    }
    return spanning >= 0 ? spanning : 0;
}

int RibbonHelpWindow::PulledLeft(int left, int width, int screenLeft, int availableWidth)
{
    if (left + width >= screenLeft + availableWidth)
        return screenLeft + availableWidth - width - 4;
    return left;
}

int RibbonHelpWindow::GetScreen(int x, int y) const
{
    QList<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects << screen->geometry();
    return ScreenIndex(rects, x, y);
}

void RibbonHelpWindow::keepOnScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int index = GetScreen(x(), y());
    if (index < 0 || index >= screens.size())
        return;
    const QScreen* screen = screens.at(index);
    const QRect available = screen->availableGeometry();
    int left = PulledLeft(x(), width(), screen->geometry().left(), available.width());
    // A window the free area can hold does not reach past its left edge either.
    if (width() <= available.width())
        left = std::max(left, available.left());
    if (left != x())
        move(left, y());
}

// --- The three uses ---------------------------------------------------------------------------

QStringList RibbonHelpWindow::WrapText(const QFont& font, const QString& text, int width)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        // No room at all (a picture as wide as the window): each paragraph stays one line.
        if (width <= 0 || paragraph.isEmpty()) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

void RibbonHelpWindow::ShowTooltip(int x, int y, const QString& title, const QString& text,
                                   const Picture& picture)
{
    move(x, y);
    HelpTitle = title;
    Text = text;
    Tooltip = true;
    const QFont font = Graphics::font(QStringLiteral("System"), 0);
    const TipMetrics m = tipMetrics(font);
    const TipLayout l = tipLayout(font);
    // As wide as designed, or as the bold title needs at a larger font.
    QFont boldFont = font;
    boldFont.setBold(true);
    const int width =
        std::max(kTooltipWidth, 14 + int(std::ceil(QFontMetricsF(boldFont).horizontalAdvance(title))));
    // The designed height, or what the laid-out texts and the picture need.
    const int h0 = m.TH + 11 + m.TS;
    int height = h0;
    int lines = 0;
    if (!picture.isNull()) {
        HelpPic = picture;
        lines = int(WrapText(font, text, width - 21 - picture.width()).size());
        height += std::max(picture.height(), lines * m.TH);
        height = std::max(height, l.top + picture.height() + 6);
    } else {
        lines = int(WrapText(font, text, width - 14).size());
        height += lines * m.TH;
    }
    if (lines > 0)
        height = std::max(height, l.bodyBaseline + (lines - 1) * m.TH + l.bodyDescent + 6);
    resize(width, height);
    mDisplay->resize(size());
    keepOnScreen();
    // The ribbon keeps the focus: the tooltip is shown without activation and never takes it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    mDisplay->setFocusPolicy(Qt::NoFocus);
    show();
    mTimer1->start();
}

void RibbonHelpWindow::showTaking()
{
    followOwner();
    mDisplay->resize(size());
    show();
    // Offscreen test runs have no window stack to raise in.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
    activateWindow();
    mDisplay->setFocus(Qt::PopupFocusReason);
}

int RibbonHelpWindow::widestSection(const CommandBand* ribbon) const
{
    int widest = ribbon ? ribbon->width() : 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int index = GetScreen(x(), y());
    if (index >= 0 && index < screens.size())
        widest = std::max(widest, screens.at(index)->availableGeometry().width() / 2);
    return widest;
}

void RibbonHelpWindow::fitSectionToScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int index = GetScreen(x(), y());
    if (index < 0 || index >= screens.size())
        return;
    const QRect available = screens.at(index)->availableGeometry();
    // The window is pulled left to stand 4 pixels inside the screen's right edge.
    const auto fits = [&] { return Section->TempWidth + 3 + 4 <= available.width(); };
    const auto fitsBelow = [&] { return y() + Section->Height() + 1 <= available.bottom() + 1; };
    if (fits())
        return;
    // Even three small buttons to a column are wider than the screen (a large system font, a
    // long translation): the columns take more rows, as many as the screen below the band
    // holds, the fewest that make the section narrow enough, or else the narrowest.
    if (Section->TempMode != 1)
        Section->Simulate(1);
    int best = Section->ExtraRows;
    int narrowest = Section->TempWidth;
    for (int rows = best + 1; !fits() && rows <= Section->Buttons.size(); ++rows) {
        Section->SetExtraRows(rows);
        Section->Simulate(1);
        if (!fitsBelow())
            break;
        if (Section->TempWidth < narrowest) {
            best = rows;
            narrowest = Section->TempWidth;
        }
    }
    if (Section->ExtraRows != best) {
        Section->SetExtraRows(best);
        Section->Simulate(1);
    }
}

void RibbonHelpWindow::ShowSection(int x, int y, CommandBand* ribbon,
                                   const std::shared_ptr<RibbonSection>& section)
{
    move(x, y);
    Reference = ribbon;
    Section = section;
    if (Section) {
        Section->Simulate(3);
        // A section whose buttons laid out large would reach past the ribbon and across half
        // the screen (a larger system font, many buttons) shows them small, three to a column,
        // as the ribbon itself does when room is short.
        if (Section->TempWidth + 3 > widestSection(ribbon))
            Section->Simulate(1);
        fitSectionToScreen();
    }
    Tooltip = false;
    mTimer1->stop();
    resize((Section ? Section->TempWidth : 0) + 3, height());
    keepOnScreen();
    resize(width(), (Section ? Section->Height() : 85) + 1);
    showTaking();
}

void RibbonHelpWindow::ShowMenu(int x, int y, CommandBand* ribbon, const std::shared_ptr<RibbonMenu>& menu)
{
    move(x, y);
    Reference = ribbon;
    Menu = menu;
    MenuView = true;
    Tooltip = false;
    mTimer1->stop();
    ShowSubOption = false;
    if (Menu) {
        Menu->ClearAllStates(true);
        Menu->ShowSubOptions = -1;
        // Wider than designed when the recent files' paths need it, as far as the screen
        // reaches right of the menu.
        int room = Menu->Width;
        QRect area;
        const QList<QScreen*> screens = QGuiApplication::screens();
        const int index = GetScreen(x, y);
        if (index >= 0 && index < screens.size()) {
            area = screens.at(index)->availableGeometry();
            room = area.right() + 1 - x;
        }
        resize(Menu->ShownWidth(room), Menu->Height());
        // A menu taller than the room below its place moves up; it is never taller than the
        // screen's free area.
        if (area.isValid()) {
            if (height() > area.height())
                resize(width(), area.height());
            if (y + height() > area.bottom() + 1)
                move(x, std::max(area.top(), area.bottom() + 1 - height()));
        }
    }
    showTaking();
}

// --- Drawing ----------------------------------------------------------------------------------

bool RibbonHelpWindow::compose(int level)
{
    if (!mDisplay->isVisible() || !isVisible())
        return false;
    // The picture holds the screen's pixels, so the pop-up is as sharp as the screen allows.
    const qreal ratio = devicePixelRatioF();
    if (Buffer.isNull() || Buffer.image().devicePixelRatio() != ratio ||
        Graphics::logicalSize(&Buffer.image()) != size()) {
        QImage fresh = Graphics::screenPicture(width(), height(), ratio, QImage::Format_ARGB32);
        if (fresh.isNull())
            return false;
        fresh.fill(Qt::white);
        Buffer = Picture(fresh);
    }
    Graphics g(&Buffer.image());
    if (!MenuView) {
        RibbonModule::gradient(g, 0, height() - 1, RibbonModule::myColors.PopupTopColor,
                               RibbonModule::myColors.PopupBottomColor, true);
    }
    if (Tooltip) {
        drawTooltip(g);
    } else if (MenuView) {
        if (Menu) {
            const CommandBand* band = owner();
            Menu->Draw(g, true, 0, band ? band->LeftOffset : 0);
        }
    } else if (Section) {
        Section->Draw(g, 2, 0, x(), y(), level);
    }
    return true;
}

void RibbonHelpWindow::drawTooltip(Graphics& g)
{
    g.TextFont = QStringLiteral("System");
    g.TextSize = 0;
    g.Bold = false;
    const TipMetrics m = tipMetrics(g.currentFont());
    const TipLayout l = tipLayout(g.currentFont());
    g.ForeColor = QColor(0x4D, 0x4D, 0x4D);
    g.Bold = true;
    g.DrawString(HelpTitle, 7, l.titleBaseline);
    const int y1 = l.top;
    g.Bold = false;
    const int W = Graphics::logicalSize(&Buffer.image()).width();
    int left = 14;
    int wrap = W - 14;
    if (!HelpPic.isNull()) {
        g.DrawPicture(HelpPic.image(), 7, y1);
        left = HelpPic.width() + 14;
        wrap = W - 21 - HelpPic.width();
    }
    int baseline = l.bodyBaseline;
    for (const QString& line : WrapText(g.currentFont(), Text, wrap)) {
        g.DrawString(line, left, baseline);
        baseline += m.TH;
    }
}

void RibbonHelpWindow::Redraw(int level)
{
    if (!compose(level))
        return;
    mBufferFresh = true;
    mDisplay->repaint();
}

// --- Closing ----------------------------------------------------------------------------------

void RibbonHelpWindow::CloseWindow()
{
    hide();
    if (!Tooltip && !MenuView) {
        CommandBand* band = owner();
        if (band)
            band->Freeze = false;
        if (Section) {
            Section->SetExtraRows(0);
            Section->Simulate(2);
        }
        // The band drew nothing while it was frozen: its body shows the section collapsed again.
        if (band)
            band->RequestRedraw(4);
    }
    if (SubTimer)
        SubTimer->stop();
    mTimer1->stop();
    close();
    // The shared window is discarded at once for the next use, but deleted only after the
    // handler that closed it has returned: this runs inside the window's own events.
    if (sharedWindow() == this) {
        sharedWindow() = nullptr;
        deleteLater();
    }
}

void RibbonHelpWindow::followOwner()
{
    // The pop-up hangs from the band: once the band's window is moved or resized, or the band
    // itself changes size, it no longer stands where it was opened and closes.
    CommandBand* band = owner();
    if (!band)
        return;
    mOwnerWindow = band->window();
    mOwnerPlace = band->window()->geometry();
    mOwnerSize = band->size();
    band->installEventFilter(this);
    if (mOwnerWindow != band)
        mOwnerWindow->installEventFilter(this);
}

bool RibbonHelpWindow::ownerWindowChanged(QObject* watched, QEvent* event) const
{
    if (Tooltip || !isVisible())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::Resize && type != QEvent::Move && type != QEvent::WindowStateChange &&
        type != QEvent::Hide)
        return false;
    const CommandBand* band = owner();
    if (!band)
        return false;
    if (watched == band)
        return type == QEvent::Hide || band->size() != mOwnerSize;
    if (watched != mOwnerWindow)
        return false;
    return type == QEvent::Hide || type == QEvent::WindowStateChange ||
           mOwnerWindow->geometry() != mOwnerPlace;
}

void RibbonHelpWindow::Timer1_Action()
{
    close();
}

void RibbonHelpWindow::SetHelpTag(const QString& text)
{
    if (mDisplay->toolTip() != text)
        mDisplay->setToolTip(text);
}

// --- The canvas's events ----------------------------------------------------------------------

void RibbonHelpWindow::replaceSubTimer(int optionId)
{
    if (SubTimer) {
        SubTimer->stop();
        SubTimer->deleteLater();
    }
    SubTimer = new RibbonMenuTimer(this, optionId);
}

void RibbonHelpWindow::Display_MouseMove(int x, int y)
{
    if (Tooltip)
        return;
    if (!MenuView) {
        // The section is drawn at (2, 0): the point is shifted by the same amount.
        if (Section && Section->MouseMove(x - 2, y) > 0)
            Redraw(0);
        return;
    }
    if (!Menu)
        return;
    const QString id = Menu->MouseMove(x, y);
    int n = leadingNumber(id);
    QString helpTag;
    bool subHelp = false;
    if (hasSub(id)) {
        if (id == MenuMouseDown) {
            n = -2;
        } else if (leadingNumber(MenuMouseDown) != n) {
            replaceSubTimer(n);
            ShowSubOption = true;
        } else if (secondField(MenuMouseDown) != secondField(id)) {
            // Between an option and its sub-options: the sub-option's own help shows.
            const int j = leadingNumber(secondField(id));
            if (!secondField(id).isEmpty() && n >= 0 && n < Menu->Options.size() && j >= 0 &&
                j < Menu->Options.at(n)->SubOptions.size()) {
                helpTag = Menu->Options.at(n)->SubOptions.at(j)->HelpTag();
                subHelp = true;
            }
        }
    } else if (ShowSubOption && n != -2) {
        replaceSubTimer(-1);
        ShowSubOption = false;
    }
    MenuMouseDown = id;
    if (n == -1) {
        SetHelpTag(QString());
        Redraw(0);
    } else if (n <= -10) {
        const int k = -n - 10;
        if (k < Menu->RecentFiles.size())
            SetHelpTag(QFileInfo(Menu->RecentFiles.at(k)).absoluteFilePath());
        Redraw(0);
    } else if (n >= 0) {
        if (subHelp)
            SetHelpTag(helpTag);
        else if (n < Menu->Options.size())
            SetHelpTag(Menu->Options.at(n)->HelpTag());
        Redraw(0);
    }
}

void RibbonHelpWindow::Display_MouseExit()
{
    if (Tooltip)
        return;
    if (MenuView) {
        if (Menu && Menu->ClearAllStates(false))
            Redraw(0);
        return;
    }
    if (Section) {
        Section->ClearAllStates(true, false);
        Redraw(0);
    }
}

bool RibbonHelpWindow::Display_MouseDown(int x, int y, bool contextual)
{
    if (Tooltip)
        return false;
    if (MenuView) {
        if (!Menu)
            return false;
        if (Menu->MouseDown(x, y) == QLatin1String("MainButton")) {
            CloseWindow();
            return false;
        }
        return !contextual;
    }
    if (!Section)
        return false;
    const int r = Section->MouseDown(x - 2, y);
    MenuMouseDown = QString::number(r);
    LastMouseDown = r;
    if (r >= 0 && r < Section->Buttons.size() && Section->Buttons.at(r)->HasMenu) {
        Redraw(4);
        // The menu runs modally; the section stays alive through it, whatever closes the pop-up.
        const std::shared_ptr<RibbonSection> section = Section;
        const std::shared_ptr<RibbonButton> button = section->Buttons.at(r);
        // The menu's event loop may delete this pop-up.
        const QPointer<RibbonHelpWindow> self(this);
        if (CommandBand* band = owner())
            band->handleDisplayMenuItem(*section, *button, this->x() + mDisplay->x(),
                                        this->y() + mDisplay->y());
        if (!self)
            return false;
        CloseWindow();
    }
    Redraw(4);
    return true;
}

void RibbonHelpWindow::Display_MouseDrag(int x, int y)
{
    if (Tooltip)
        return;
    if (MenuView) {
        if (!Menu)
            return;
        const QString id = Menu->MouseMove(x, y);
        if (id != MenuMouseDown) {
            MenuMouseDown = id;
            Redraw(0);
        }
        return;
    }
    if (!Section)
        return;
    const int r = Section->MouseDown(x - 2, y);
    if (r != LastMouseDown)
        Redraw(4);
    LastMouseDown = r;
}

void RibbonHelpWindow::Display_MouseUp(int x, int y)
{
    if (Tooltip)
        return;
    if (MenuView) {
        if (!Menu)
            return;
        const QString id = Menu->MouseDown(x, y);
        if (id.isEmpty())
            return;
        const std::shared_ptr<RibbonMenu> menu = Menu;
        if (id.contains(QStringLiteral("OpenRecent."))) {
            const int k = leadingNumber(secondField(id));
            if (k >= 0 && k < menu->RecentFiles.size())
                chooseAndClose(3, QVariantList{menu->RecentFiles.at(k)});
            else
                CloseWindow();
        } else {
            chooseAndClose(1, QVariantList{QStringLiteral("MenuButton"), id});
        }
        return;
    }
    if (!Section)
        return;
    const std::shared_ptr<RibbonSection> section = Section;
    const int r = section->MouseDown(x - 2, y);
    section->ClearAllStates(false, false);
    if (r >= 0 && r < section->Buttons.size()) {
        const std::shared_ptr<RibbonButton> button = section->Buttons.at(r);
        button->State = 1;
        chooseAndClose(1, QVariantList{section->Name, button->Name});
    } else if (r == -2) {
        section->OptionsState = 1;
        chooseAndClose(1, QVariantList{section->Name, QStringLiteral("SectionOptions")});
    } else {
        CloseWindow();
    }
}

void RibbonHelpWindow::chooseAndClose(int type, const QVariantList& args)
{
    // The choice may open a modal dialog, whose event loop deletes this pop-up (it closes as
    // it loses the focus): the pop-up closes first, and the choice runs once the mouse or key
    // handler that made it has returned.
    const QPointer<CommandBand> band = owner();
    CloseWindow();
    if (!band)
        return;
    QMetaObject::invokeMethod(
        band.data(),
        [band, type, args] {
            if (band)
                band->TriggerEvent(type, args);
        },
        Qt::QueuedConnection);
}

void RibbonHelpWindow::Display_LostFocus()
{
    if (!Tooltip)
        CloseWindow();
}

bool RibbonHelpWindow::Display_KeyDown(const QString& key)
{
    if (Tooltip || !MenuView || !Menu)
        return false;
    if (Menu->KeyDown(key)) {
        Redraw(0);
        return true;
    }
    return false;
}

bool RibbonHelpWindow::Event_KeyDown(const QString& key)
{
    if (Tooltip || !MenuView || !Menu)
        return false;
    const std::shared_ptr<RibbonMenu> menu = Menu;
    if (key.size() == 1 && QStringLiteral("123456789").contains(key)) {
        const int n = key.toInt() - 1;
        if (n > menu->RecentFiles.size() - 1)
            return false;
        chooseAndClose(3, QVariantList{menu->RecentFiles.at(n)});
        return true;
    }
    if (key == QStringLiteral("\n") || key == QStringLiteral("\r") || key == QStringLiteral("\r\n") ||
        key == QStringLiteral(" ")) {
        if (menu->ShowSubOptions < 0) {
            const int L = menu->LastMouseOver;
            if (L < -9) {
                const int k = std::abs(L) - 10;
                if (k < menu->RecentFiles.size())
                    chooseAndClose(3, QVariantList{menu->RecentFiles.at(k)});
            } else if (L >= 0 && L < menu->Options.size() && RibbonMenu::selectable(*menu->Options.at(L))) {
                chooseAndClose(1, QVariantList{QStringLiteral("MenuButton"), menu->Options.at(L)->Name});
            }
        }
        return true;
    }
    if (key == QString(QChar(Keys::Escape))) {
        CloseWindow();
        return true;
    }
    for (const auto& option : menu->Options) {
        // Only an entry the mouse could choose can be chosen by its letter.
        if (!RibbonMenu::selectable(*option))
            continue;
        const QStringList pieces = option->Caption.split(QLatin1Char('&'));
        if (pieces.size() < 2 || pieces.at(1).isEmpty())
            continue;
        if (pieces.at(1).left(1).toLower() == key.toLower()) {
            chooseAndClose(1, QVariantList{QStringLiteral("MenuButton"), option->Name});
            return true;
        }
    }
    return false;
}

// --- Qt events of the canvas ------------------------------------------------------------------

void RibbonHelpWindow::resizeEvent(QResizeEvent*)
{
    // The canvas is fixed to all four edges.
    mDisplay->setGeometry(rect());
}

bool RibbonHelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mDisplay) {
        if (ownerWindowChanged(watched, event))
            CloseWindow();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Paint: {
        if (!mBufferFresh)
            compose(0);
        mBufferFresh = false;
        QPainter p(mDisplay);
        if (!Buffer.isNull())
            p.drawImage(0, 0, Buffer.image());
        return true;
    }
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QPoint pos = e->position().toPoint();
        if (e->buttons() != Qt::NoButton) {
            if (mPressTaken)
                Display_MouseDrag(pos.x(), pos.y());
        } else {
            Display_MouseMove(pos.x(), pos.y());
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QPoint pos = e->position().toPoint();
        const QPointer<RibbonHelpWindow> self(this);
        const bool taken = Display_MouseDown(pos.x(), pos.y(), e->button() == Qt::RightButton);
        if (self)
            mPressTaken = taken;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (mPressTaken) {
            mPressTaken = false;
            const QPoint pos = e->position().toPoint();
            Display_MouseUp(pos.x(), pos.y());
        }
        return true;
    }
    case QEvent::Enter: {
        // The pointer can come back without moving: a tooltip that hid from under it. The entry
        // under it lights up as if it had moved there.
        const auto* e = static_cast<QEnterEvent*>(event);
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            const QPoint pos = e->position().toPoint();
            Display_MouseMove(pos.x(), pos.y());
        }
        return false;
    }
    case QEvent::Leave:
        Display_MouseExit();
        return false;
    case QEvent::FocusOut:
        Display_LostFocus();
        return false;
    case QEvent::KeyPress: {
        const Keys::KeyPress k = Keys::fromEvent(*static_cast<QKeyEvent*>(event));
        if (k.isNull())
            return false;
        const QString key(k.key);
        // Escape closes a section shown in full as it closes the application menu.
        if (!Tooltip && !MenuView && key == QString(QChar(Keys::Escape))) {
            CloseWindow();
            return true;
        }
        if (Display_KeyDown(key))
            return true;
        return Event_KeyDown(key);
    }
    case QEvent::Resize:
        return false;
    default:
        return false;
    }
}

// --- Platform leftovers ---------------------------------------------------------------------------

Picture RibbonHelpWindow::GetStockIcon(int, bool, bool, bool) const
{
    return Picture();
}

void RibbonHelpWindow::ChangeWindowStyle(QWidget*, int, bool) {}

Picture RibbonHelpWindow::IconHandleToPicture(int) const
{
    return Picture();
}
