#include "settings_window/SettingsWindow.h"

#include "canvas/PanView.h"
#include "controls/ColorPick.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/FontFit.h"
#include "platform/Host.h"
#include "platform/WindowFrame.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>

#include <QFontMetricsF>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <limits>

QPointer<SettingsWindow> SettingsWindow::sOpen;

namespace {

// Window height per page; the tab panel keeps 17 pixels below it on every page.
int pageHeight(int page)
{
    switch (page) {
    case SettingsWindow::General:
        return 288;
    case SettingsWindow::XML:
        return 475;
    case SettingsWindow::Picture:
        return 284;
    case SettingsWindow::AttrGrid:
        return 130;
    default:
        return -1;
    }
}

constexpr int DesignedWidth = 419;
constexpr int DesignedHeight = 500;
// The text line the pages' rows were drawn for, and the tab bar's bottom in the design.
constexpr int DesignedLine = 14;
constexpr int DesignedBarBottom = 36;
// The space between two rows' lines in the design.
constexpr int DesignedRowSpace = 13;

} // namespace

SettingsWindow::SettingsWindow(MainWindow& main, QWidget* parent) : QDialog(parent), mMain(main)
{
    Layout();
    CreateWindowControls();
    CreateGeneralPage();
    CreateXmlPage();
    CreatePicturePage();
    OpenGeneralPage();
    OpenXmlPage();
    OpenPicturePage();
    Event_Open();
}

SettingsWindow::~SettingsWindow() = default;

SettingsWindow* SettingsWindow::existing()
{
    return sOpen.data();
}

SettingsWindow& SettingsWindow::ShowWindow(MainWindow& main)
{
    if (!sOpen) {
        // Closing ends the window, so the next opening reads every value afresh.
        sOpen = new SettingsWindow(main, &main);
        sOpen->setAttribute(Qt::WA_DeleteOnClose);
    }
    WindowFrame::bringBack(*sOpen);
    return *sOpen;
}

SettingsWindow& SettingsWindow::Disp(MainWindow& main, int page)
{
    SettingsWindow& window = ShowWindow(main);
    window.mTabPanel1->setCurrentIndex(page);
    return window;
}

void SettingsWindow::Layout()
{
    setObjectName(QStringLiteral("SettingsWindow"));
    setWindowTitle(QStringLiteral("Settings"));
    // Modeless: the main window stays usable. A close box and nothing else.
    setModal(false);
    setWindowFlags(WindowFrame::dialogFlags());
    // Fitted again once the window system gives the frame its edges (as it shows the window, or
    // later) and whenever they change.
    WindowFrame::whenFrameKnown(*this, [this] {
        fitToScreen();
        keepOnScreen();
    });
    mWidth = DesignedWidth;
    mPageScroll = new QScrollBar(Qt::Vertical, this);
    mPageScroll->setObjectName(QStringLiteral("PageScrollBar"));
    mPageScroll->hide();
    connect(mPageScroll, &QScrollBar::valueChanged, this, [this](int value) { scrollContentTo(value); });
    setContentSize(mWidth, DesignedHeight);
}

QCheckBox* SettingsWindow::checkBox(const char* name, const QString& caption, int page, int x, int y, int w)
{
    return place(new QCheckBox(caption, this), name, page, x, y, w, 20);
}

QLabel* SettingsWindow::label(const char* name, const QString& text, int page, int x, int y, int w, int h)
{
    return place(new QLabel(text, this), name, page, x, y, w, h);
}

ColorPick* SettingsWindow::well(const char* name, int x, int y)
{
    return place(new ColorPick(this), name, XML, x, y, 20, 20);
}

void SettingsWindow::setShown(QWidget* widget, bool shown)
{
    if (shown)
        mKeptHidden.remove(widget);
    else
        mKeptHidden.insert(widget);
    showPage();
}

void SettingsWindow::showPage()
{
    const int current = mTabPanel1->currentIndex();
    for (int page = 0; page < 4; ++page) {
        for (QWidget* widget : std::as_const(mPageControls[page]))
            widget->setVisible(page == current && !mKeptHidden.contains(widget));
    }
}

void SettingsWindow::CreateWindowControls()
{
    mTabPanel1 = place(new QTabWidget(this), "TabPanel1", -1, 12, 14, 395, 444);
    for (const char* caption : {"General", " XML ", "Picture", "AttrGrid"})
        mTabPanel1->addTab(new QWidget, QLatin1String(caption));
    mTabPanel1->setCurrentIndex(General);

    mApply = place(new QPushButton(QStringLiteral("Apply"), this), "Apply_Button", -1, 327, 464, 80, 22);
    mApply->setDefault(true);
    connect(mApply, &QPushButton::clicked, this, [this] { Apply_Button_Action(); });

    // Two leftovers outside the window's area: they do nothing and never show.
    mCheckBox11 = checkBox("CheckBox11", QStringLiteral("Sans_titre"), -1, -365, -47, 100);
    mCheckBox11->hide();
    mCheckBox12 = checkBox("CheckBox12", QStringLiteral("Sans_titre"), -1, -136, 112, 100);
    mCheckBox12->hide();
}

void SettingsWindow::Event_Open()
{
    // The tab panel's opening: translated captions (the XML tab keeps its own), the window
    // 25 pixels lower than designed, then the General page's height.
    mTabPanel1->setTabText(General, Language::Lng(QStringLiteral("General")));
    mTabPanel1->setTabText(Picture, Language::Lng(QStringLiteral("Picture")));
    mTabPanel1->setTabText(AttrGrid, Language::Lng(QStringLiteral("AttrGrid")));
    setContentSize(mWidth, mContentSize.height() - 25);
    mApply->move(mApply->x(), mApply->y() - 25);
    ResizeWindow();

    // The Apply button's opening: its caption, and a width that fits it, right edge kept.
    mApply->setText(Language::Lng(QStringLiteral("Apply")));
    Module1::fixWidth(*mApply, 0, 80, true);

    setWindowTitle(Language::Lng(QStringLiteral("Settings")));
    // Everything but the frames moves 2 pixels down, the Font and Size row 4.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (qobject_cast<QGroupBox*>(child) || qobject_cast<QTabWidget*>(child))
            continue;
        child->move(child->x(), child->y() + 2);
    }
    for (QWidget* child : {static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("StaticText2"))),
                           static_cast<QWidget*>(mTextFont),
                           static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("StaticText3"))),
                           static_cast<QWidget*>(mTextSize)})
        child->move(child->x(), child->y() + 2);
    mApply->hide();
    fitColumnsToFont();
    fitCaptionsToText();
    fitRowsToFont();

    connect(mTabPanel1, &QTabWidget::currentChanged, this, [this] { TabPanel1_Change(); });
    showPage();
}

void SettingsWindow::fitCaptionsToText()
{
    // A drop-down list counts as a caption: it takes the width its longest entry needs; so does
    // a button, whose translated caption keeps its margins inside the button.
    const auto isCaption = [](const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) ||
               qobject_cast<const QRadioButton*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QPushButton*>(w);
    };
    constexpr int gap = 4;
    // At a larger system font the columns have grown with the font already (and the rows'
    // heights are left to the spreading of the rows): what still needs room moves only the
    // controls of its own row.
    const bool largerFont = std::ceil(QFontMetricsF(font()).height()) > DesignedLine;
    // The frames end this far inside the tab panel.
    const int limit = mTabPanel1->geometry().right() - 10;
    int overflow = 0;
    for (QList<QWidget*>& controls : mPageControls) {
        QSet<QWidget*> changed;
        // A caption cut short by its designed width takes the width (and a label the height) its
        // translated text needs; a control beside it on the right moves along, and so does
        // everything right of that.
        for (QWidget* caption : std::as_const(controls)) {
            // The language list reader's tool never shows.
            if (!isCaption(caption) || caption == mDebugLanguage)
                continue;
            QSize hint = caption->sizeHint();
            if (const auto* list = qobject_cast<const QComboBox*>(caption))
                hint.setWidth(std::max(hint.width(), listWidth(*list)));
            const int height = qobject_cast<QLabel*>(caption) && !largerFont
                                   ? std::max(caption->height(), hint.height())
                                   : caption->height();
            if (caption->width() >= hint.width() && caption->height() == height)
                continue;
            caption->resize(std::max(caption->width(), hint.width()), height);
            changed.insert(caption);
            const QRect band = caption->geometry();
            int shift = 0;
            int from = std::numeric_limits<int>::max();
            for (QWidget* other : std::as_const(controls)) {
                if (other == caption || qobject_cast<QGroupBox*>(other) || other->x() <= band.x())
                    continue;
                if (other->y() > band.bottom() || other->geometry().bottom() < band.y())
                    continue;
                if (other->x() < band.right() + gap) {
                    shift = std::max(shift, band.right() + gap - other->x());
                    from = std::min(from, other->x());
                }
            }
            if (shift == 0)
                continue;
            // A list moves only its own row: its entries are no caption the columns line up by.
            const bool rowOnly = largerFont || qobject_cast<QComboBox*>(caption);
            for (QWidget* other : std::as_const(controls)) {
                if (rowOnly && (other->y() > band.bottom() || other->geometry().bottom() < band.y()))
                    continue;
                if (!qobject_cast<QGroupBox*>(other) && other->x() >= from) {
                    other->move(other->x() + shift, other->y());
                    changed.insert(other);
                }
            }
        }
        int right = limit;
        for (QWidget* control : std::as_const(changed))
            right = std::max(right, control->geometry().right() + 2 * gap);
        if (right == limit)
            continue;
        // The page's frames reach past what they hold.
        for (QWidget* frame : std::as_const(controls)) {
            if (!qobject_cast<QGroupBox*>(frame))
                continue;
            int held = frame->geometry().right();
            for (QWidget* control : std::as_const(controls))
                if (control != frame && frame->geometry().contains(control->geometry().topLeft()))
                    held = std::max(held, control->geometry().right() + 2 * gap);
            if (frame->geometry().right() >= limit - gap)
                held = std::max(held, right);
            frame->resize(held - frame->x() + 1, frame->height());
        }
        // The frames of a page end together, as designed.
        int frames = 0;
        for (QWidget* frame : std::as_const(controls))
            if (qobject_cast<QGroupBox*>(frame))
                frames = std::max(frames, frame->geometry().right());
        for (QWidget* frame : std::as_const(controls))
            if (qobject_cast<QGroupBox*>(frame))
                frame->resize(frames - frame->x() + 1, frame->height());
        overflow = std::max(overflow, right - limit);
    }
    if (overflow <= 0)
        return;
    // The window grows to hold the widest page.
    mWidth += overflow;
    mTabPanel1->resize(mTabPanel1->width() + overflow, mTabPanel1->height());
    mApply->move(mApply->x() + overflow, mApply->y());
    setContentSize(mWidth, mContentSize.height());
}

void SettingsWindow::fitColumnsToFont()
{
    const int line = int(std::ceil(QFontMetricsF(font()).height()));
    if (line <= DesignedLine)
        return;
    // Texts widen with the font's line: so do the columns, the controls and the window.
    const double scale = double(line) / DesignedLine;
    const auto grown = [scale](int x) { return int(std::lround(x * scale)); };
    QList<QWidget*> controls{mTabPanel1, mApply};
    for (const QList<QWidget*>& page : mPageControls)
        controls.append(page);
    for (QWidget* control : std::as_const(controls)) {
        const QRect r = control->geometry();
        control->setGeometry(grown(r.x()), r.y(), grown(r.x() + r.width()) - grown(r.x()), r.height());
    }
    mWidth = grown(mWidth);
    setContentSize(mWidth, mContentSize.height());
}

int SettingsWindow::listWidth(const QComboBox& list)
{
    const QFontMetrics metrics(list.font());
    int longest = 0;
    for (int i = 0; i < list.count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(list.itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    return list.style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(longest, metrics.height()), &list)
        .width();
}

int SettingsWindow::grownY(int y) const
{
    if (y <= DesignedBarBottom)
        return y;
    return DesignedBarBottom + mRowShift + int(std::lround((y - DesignedBarBottom) * mRowScale));
}

void SettingsWindow::fitRowsToFont()
{
    const int line = int(std::ceil(QFontMetricsF(font()).height()));
    if (line <= DesignedLine)
        return;
    // A row of the design is its text line and 13 pixels of space (27 in all): the space
    // stays, the line grows.
    mRowScale = double(line + DesignedRowSpace) / (DesignedLine + DesignedRowSpace);
    mRowShift = line - DesignedLine;
    for (QList<QWidget*>& controls : mPageControls) {
        for (QWidget* control : std::as_const(controls)) {
            const QRect r = control->geometry();
            const int top = grownY(r.y());
            const int row = grownY(r.y() + r.height()) - top;
            if (qobject_cast<QGroupBox*>(control)) {
                control->setGeometry(r.x(), top, r.width(), row);
                continue;
            }
            // A colour well stays square, as wide as it grew, in the middle of its row.
            if (dynamic_cast<ColorPick*>(control)) {
                const int side = std::min(r.width(), std::max(r.height(), row));
                control->setGeometry(r.x(), top + (row - side) / 2, side, side);
                continue;
            }
            // A push button takes the width its caption needs, its right edge kept.
            int left = r.x();
            int width = r.width();
            if (qobject_cast<QPushButton*>(control) && width < control->sizeHint().width()) {
                width = control->sizeHint().width();
                left = r.x() + r.width() - width;
            }
            const auto* label = qobject_cast<QLabel*>(control);
            const int needed =
                label && label->wordWrap() ? label->heightForWidth(r.width()) : control->sizeHint().height();
            const int height = std::clamp(needed, r.height(), std::max(r.height(), row));
            control->setGeometry(left, top + (row - height) / 2, width, height);
        }
    }
    for (int page = 0; page < 4; ++page)
        makeRoomForTexts(page);
    ResizeWindow();
}

void SettingsWindow::makeRoomForTexts(int page)
{
    QList<QWidget*> controls = mPageControls[page];
    std::sort(controls.begin(), controls.end(),
              [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    for (QWidget* control : std::as_const(controls)) {
        if (qobject_cast<QGroupBox*>(control) || dynamic_cast<ColorPick*>(control))
            continue;
        const auto* label = qobject_cast<QLabel*>(control);
        const int needed = label && label->wordWrap() ? label->heightForWidth(control->width())
                                                      : control->sizeHint().height();
        const int extra = needed - control->height();
        if (extra <= 0)
            continue;
        // The control takes the height its text needs; what lies below it moves down, and the
        // frames that hold it grow.
        const int bottom = control->geometry().bottom();
        control->resize(control->width(), needed);
        for (QWidget* other : std::as_const(controls)) {
            if (other == control)
                continue;
            if (other->y() > bottom)
                other->move(other->x(), other->y() + extra);
            else if (qobject_cast<QGroupBox*>(other) && other->geometry().bottom() >= bottom)
                other->resize(other->width(), other->height() + extra);
        }
        mExtraHeight[page] += extra;
    }
}

void SettingsWindow::TabPanel1_Change()
{
    ResizeWindow();
    showPage();
}

void SettingsWindow::ResizeWindow()
{
    // One size for every page, the tallest page's, so the window neither changes its height
    // nor moves when another page is chosen; a page scrolls only where the screen is lower.
    // The tab panel keeps 17 pixels below it, however far the rows spread.
    int wanted = -1;
    for (int page = 0; page < 4; ++page)
        wanted = std::max(wanted, grownY(pageHeight(page) - 17) + 17 + mExtraHeight[page]);
    // Another page starts at its top.
    mPageScroll->setValue(0);
    const int change = wanted - mContentSize.height();
    setContentSize(mWidth, wanted);
    mTabPanel1->resize(mTabPanel1->width(), mTabPanel1->height() + change);
    // The Apply button keeps its distance to the lower-right corner.
    mApply->move(mApply->x(), mApply->y() + change);
    if (change != 0 && isVisible())
        keepOnScreen();
}

void SettingsWindow::keepOnScreen()
{
    FontFit::keepOnScreen(*this);
}

void SettingsWindow::setContentSize(int w, int h)
{
    mContentSize = QSize(w, h);
    fitToScreen();
}

void SettingsWindow::fitToScreen()
{
    QScreen* shown = screen();
    const int w = mContentSize.width();
    const int h = mContentSize.height();
    if (!shown) {
        setFixedSize(w, h);
        return;
    }
    // The frame's edges (the title bar) take from the free area too: room for a usual frame
    // until the window system framed the window.
    const QRect room = WindowFrame::inside(shown->availableGeometry(), *this);
    const int roomHeight = room.height();
    const int roomWidth = room.width();
    if (h <= roomHeight) {
        mPageScroll->setValue(0);
        mPageScroll->hide();
        setFixedSize(std::min(w, roomWidth), h);
        return;
    }
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mPageScroll);
    const int width = std::min(w + bar, roomWidth);
    setFixedSize(width, roomHeight);
    mPageScroll->setGeometry(width - bar, 0, bar, roomHeight);
    mPageScroll->setRange(0, h - roomHeight);
    mPageScroll->setPageStep(roomHeight);
    mPageScroll->setSingleStep(std::max(8, fontMetrics().height()));
    mPageScroll->show();
    mPageScroll->raise();
    keepLeftOfScrollBar();
}

void SettingsWindow::keepLeftOfScrollBar()
{
    // On a screen too narrow for the pages and the bar, the tab panel, its frames and the Apply
    // button end before the bar instead of running under it.
    // Once shown: the pages are all built by then.
    if (!isVisible() || !mTabPanel1 || !mApply)
        return;
    const int limit = mPageScroll->x() - 1;
    const auto rightOf = [this](const QWidget* w) { return w->mapTo(this, QPoint(w->width() - 1, 0)).x(); };
    if (const int over = rightOf(mTabPanel1) - limit; over > 0)
        mTabPanel1->resize(mTabPanel1->width() - over, mTabPanel1->height());
    if (const int over = rightOf(mApply) - limit; over > 0)
        mApply->move(mApply->x() - over, mApply->y());
    // The frames keep the tab panel's inner margin.
    const int frames = limit - 10;
    for (const QList<QWidget*>& page : std::as_const(mPageControls))
        for (QWidget* frame : page)
            if (qobject_cast<QGroupBox*>(frame))
                if (const int over = rightOf(frame) - frames; over > 0)
                    frame->resize(std::max(1, frame->width() - over), frame->height());
}

void SettingsWindow::scrollContentTo(int offset)
{
    const int change = offset - mScrolled;
    if (change == 0)
        return;
    mScrolled = offset;
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        if (child != mPageScroll)
            child->move(child->x(), child->y() - change);
}

void SettingsWindow::wheelEvent(QWheelEvent* event)
{
    if (mPageScroll->isVisible()) {
        QCoreApplication::sendEvent(mPageScroll, event);
        return;
    }
    QDialog::wheelEvent(event);
}

void SettingsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitToScreen();
    keepOnScreen();
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mGridSize && event->type() == QEvent::FocusOut)
        TextField_GridSize_LostFocus();
    if (watched == mPositionCanvas && event->type() == QEvent::Paint) {
        SelectionPositionCanvas_Paint();
        return true;
    }
    if (watched == mPositionCanvas && event->type() == QEvent::MouseButtonPress) {
        SelectionPositionCanvas_MouseDown();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // The language menu's closing repeats its change; it stops at once when nothing changed.
    Lang_PopupMenu_Change();
    // A closed window is done with, even before it is deleted: the next opening builds anew.
    if (sOpen == this)
        sOpen = nullptr;
    QDialog::closeEvent(event);
}

void SettingsWindow::Apply_Button_Action()
{
    if (mDefault->isChecked())
        INI_Read_Write::No_Write_Config = true;
    Module1::setFullPathInTitle(mFullPath->isChecked());
    if (INI_Read_Write::RunOnce.isEmpty())
        INI_Read_Write::RunOnce.append(0);
    INI_Read_Write::RunOnce[0] = mMessageWindow->isChecked() ? 1 : 0;
    Module1::ShowBookmarksBar = mShowBookmarks->isChecked();
    ShowBookMarks_Checkbox_Action();
    Module1::setUseWideZoom(mZoomWide->isChecked());
    Module1::Invert_MouseWheel = mMouseWheel->isChecked();
    PanView& canvas = *mMain.Skin_Canvas();
    canvas.setShowGrid(mShowGrid->isChecked());
    const int size = mGridSize->text().toInt();
    if (size > 0) {
        canvas.gridWidth = size;
        canvas.gridHeight = size;
    }
    canvas.setSelectionChange(true);
    canvas.update();
    close();
}

// ---- General page.

void SettingsWindow::CreateGeneralPage()
{
    mDefault = checkBox("Default_CheckBox", QStringLiteral("Restore Default Settings"), General, 21, 48, 364);
    mAutoUpdate =
        checkBox("AutoUpdate_CheckBox", QStringLiteral("Disable Auto-Update"), General, 21, 80, 364);
    mMessageWindow =
        checkBox("Message_Window_CheckBox", QStringLiteral("Disable Message Windows"), General, 21, 112, 364);
    mFullPath =
        checkBox("FullPath_CheckBox", QStringLiteral("Show Full Path in Title"), General, 21, 144, 364);
    mShowBookmarks =
        checkBox("ShowBookMarks_Checkbox", QStringLiteral("Show Bookmarks Bar"), General, 21, 176, 364);
    mProduce =
        checkBox("CheckBox10", QStringLiteral("Produce Skin when saving Project"), General, 21, 207, 364);
    mOS = place(new QComboBox(this), "OSPopupMenu", General, 40, 239, 108, 20);
    mOS->addItems({QStringLiteral("Mac OS"), QStringLiteral("Windows")});
    mKeptHidden.insert(mOS);
    mDebugLanguage = place(new QPushButton(QStringLiteral("Debug Language"), this), "PushButton1", General,
                           276, 239, 115, 22);
    // The language row shares the target system's row, to its right, so that it lies inside
    // the page at the page's height.
    mLang = place(new QComboBox(this), "Lang_PopupMenu", General, 263, 239, 122, 20);
    mLangLabel = label("StaticText1", QStringLiteral("Language"), General, 172, 240, 79);

    connect(mDefault, &QCheckBox::toggled, this, [](bool on) { INI_Read_Write::No_Write_Config = on; });
    connect(mAutoUpdate, &QCheckBox::toggled, this, [](bool on) { INI_Read_Write::AutoUpdate = !on; });
    connect(mMessageWindow, &QCheckBox::toggled, this, [](bool on) {
        // Only the switch for every notice; the notices dismissed one by one stay dismissed.
        if (INI_Read_Write::RunOnce.isEmpty())
            INI_Read_Write::RunOnce.append(0);
        INI_Read_Write::RunOnce[0] = on ? 1 : 0;
    });
    connect(mFullPath, &QCheckBox::toggled, this, [](bool on) { Module1::setFullPathInTitle(on); });
    connect(mShowBookmarks, &QCheckBox::toggled, this, [this](bool on) {
        Module1::ShowBookmarksBar = on;
        ShowBookMarks_Checkbox_Action();
    });
    connect(mProduce, &QCheckBox::toggled, this, [this](bool on) {
        INI_Read_Write::AutoProduce = on;
        setShown(mOS, on);
    });
    connect(mOS, &QComboBox::currentIndexChanged, this,
            [this] { INI_Read_Write::AutoProduceOS = mOS->currentText(); });
    connect(mDebugLanguage, &QPushButton::clicked, this, [] { Language::DebugLangFile(); });
    connect(mLang, &QComboBox::currentIndexChanged, this, [this] { Lang_PopupMenu_Change(); });
}

void SettingsWindow::OpenGeneralPage()
{
    mDefault->setText(Language::Lng(QStringLiteral("RestoreDefaultSettings")));
    mAutoUpdate->setText(Language::Lng(QStringLiteral("DisableAutoUpdate")));
    mMessageWindow->setText(Language::Lng(QStringLiteral("DisableMessageWindows")));
    mFullPath->setText(Language::Lng(QStringLiteral("ShowFullPathInTitle")));
    mShowBookmarks->setText(Language::Lng(QStringLiteral("Show Bookmarks Bar")));
    mProduce->setText(Language::Lng(QStringLiteral("AutoProduce")));
    mLangLabel->setText(Language::Lng(QStringLiteral("Language")));

    // Showing the current values applies nothing.
    const QSignalBlocker b1(mDefault), b2(mAutoUpdate), b3(mMessageWindow), b4(mFullPath), b5(mShowBookmarks),
        b6(mProduce), b7(mOS), b8(mLang);
    mDefault->setChecked(INI_Read_Write::No_Write_Config);
    mAutoUpdate->setChecked(!INI_Read_Write::AutoUpdate);
    mMessageWindow->setChecked(!INI_Read_Write::RunOnce.isEmpty() && INI_Read_Write::RunOnce.first() == 1);
    mFullPath->setChecked(Module1::FullPathInTitle());
    mShowBookmarks->setChecked(Module1::ShowBookmarksBar);
    mProduce->setChecked(INI_Read_Write::AutoProduce);
    if (INI_Read_Write::AutoProduce)
        mKeptHidden.remove(mOS);
    mOS->setCurrentIndex(
        INI_Read_Write::AutoProduceOS.compare(QStringLiteral("Windows"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    // The language list reader's tool, never shown to the user.
    mKeptHidden.insert(mDebugLanguage);
    fillLanguages();
}

void SettingsWindow::fillLanguages()
{
    mLang->clear();
    for (const Language::LanguageEntry& entry : std::as_const(Language::AvailableLang))
        mLang->addItem(entry.Name, entry.Name);
    // The last matching row wins; none matching leaves the menu without a selection.
    int selected = -1;
    for (int row = 0; row < mLang->count(); ++row) {
        if (mLang->itemData(row).toString().compare(INI_Read_Write::Lang, Qt::CaseInsensitive) == 0)
            selected = row;
    }
    mLang->setCurrentIndex(selected);
}

void SettingsWindow::Lang_PopupMenu_Change()
{
    if (mLang->currentIndex() < 0 || mLang->currentText().isEmpty())
        return;
    QString name = mLang->currentData().toString();
    if (name.isEmpty())
        name = mLang->currentText();
    if (name.compare(INI_Read_Write::Lang, Qt::CaseInsensitive) == 0)
        return;
    INI_Read_Write::Lang = name;
    INI_Read_Write::WriteConfig();
    mMain.Init(false, true);
    // The menu bar changes at once; the ribbon, the grid and the windows built at the start
    // keep their captions until the program starts again, and the user is told so.
    MessageRequest note;
    note.icon = MessageRequest::Icon::Note;
    note.message = QStringLiteral("The menus now show %1.").arg(name);
    note.explanation = QStringLiteral("The ribbon, the property grid and the other windows show it after the "
                                      "program starts again.");
    note.parent = this;
    Host::instance().message(note);
}

void SettingsWindow::ShowBookMarks_Checkbox_Action()
{
    BookmarkBar& bar = *mMain.BookmarkBar1();
    CodeEditField& editor = *mMain.Skin_EditField();
    const bool shown = bar.isVisibleTo(bar.parentWidget());
    const bool wanted = Module1::ShowBookmarksBar;
    if (shown == wanted)
        return;
    const QRect r = editor.geometry();
    const int w = bar.width();
    if (wanted) {
        bar.show();
        editor.setGeometry(r.left() + w, r.top(), r.width() - w, r.height());
    } else {
        bar.hide();
        editor.setGeometry(r.left() - w, r.top(), r.width() + w, r.height());
    }
}
