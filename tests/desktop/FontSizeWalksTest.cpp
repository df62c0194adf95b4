// The window at the system font sizes users pick (8, 12, 16 and 20 points), walked with real
// clicks: the ribbon's tabs at the full width and narrow enough for sections to fold, the folded
// sections' pop-ups, the grid with an element's rows, the settings window's pages and About. At
// each size no two texts are drawn over each other and none is cut where it has room. The texts
// are taken where the widgets lay them out: the places the ribbon, its pop-ups, the grid and
// the captions drew theirs while the walk ran, and the rectangles the labels and buttons lay
// theirs out in. A screenshot of each step is kept (VEXLOR_SCREENSHOT_DIR).

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenGrab.h"
#include "ScreenTruth.h"
#include "WalkWatchdog.h"
#include "WindowManager.h"

#include "app/About_Window.h"
#include "app/App.h"
#include "app/CheckForUpdate_Window.h"
#include "app/ContactWindow.h"
#include "app/Message_Window.h"
#include "app/SplashScreen.h"
#include "app/Translate_Window.h"
#include "canvas/PanView.h"
#include "controls/ColorPick.h"
#include "controls/ElidedList.h"
#include "controls/InfoStrip.h"
#include "controls/MarkupCaption.h"
#include "editor/CodeEditField.h"
#include "editor/SuggestionWindow.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "grid/AttrGridStyle.h"
#include "grid/AttrGridSuggestion.h"
#include "grid/AttrGridView.h"
#include "grid/AttrGridWindow.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/AppResources.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
#include "platform/WindowFrame.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "settings_window/SettingsWindow.h"
#include "support/TestFolders.h"
#include "tools/AutoCompleteSuggestion.h"
#include "tools/CloneElementsWindow.h"
#include "tools/FindElement_Window.h"
#include "tools/Find_Window.h"
#include "tools/PictureHighlight_Window.h"
#include "tools/RelativeSkin_Window.h"
#include "tools/SkinEmulator.h"
#include "tools/Window1.h"
#include "tools/WindowAttrGrid.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

using namespace DesktopProgram;

namespace {

// A text as the screen shows it: the box it was laid out in (screen coordinates), what it
// says, who drew it, and the area it could show in (empty: not known).
struct PlacedText
{
    QRectF box;
    QString text;
    QString owner;
    QRectF room;
};

QString describe(const PlacedText& t)
{
    return QStringLiteral("\"%1\" (%2) at %3,%4 %5x%6")
        .arg(t.text, t.owner)
        .arg(t.box.x(), 0, 'f', 1)
        .arg(t.box.y(), 0, 'f', 1)
        .arg(t.box.width(), 0, 'f', 1)
        .arg(t.box.height(), 0, 'f', 1);
}

// Two texts drawn over each other share more than a pixel each way.
bool drawnOverEachOther(const PlacedText& a, const PlacedText& b)
{
    const QRectF common = a.box.intersected(b.box);
    return common.width() > 1.0 && common.height() > 1.0;
}

// A text is cut when its box reaches more than a pixel past the area it could show in.
bool cut(const PlacedText& t)
{
    if (t.room.isEmpty())
        return false;
    return t.box.left() < t.room.left() - 1.0 || t.box.top() < t.room.top() - 1.0 ||
           t.box.right() > t.room.right() + 1.0 || t.box.bottom() > t.room.bottom() + 1.0;
}

// The faults of a set of texts: pairs drawn over each other, texts cut.
QStringList faultsOf(const std::vector<PlacedText>& texts)
{
    QStringList faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (cut(texts[i]))
            faults << QStringLiteral("cut: %1 in %2,%3 %4x%5")
                          .arg(describe(texts[i]))
                          .arg(texts[i].room.x())
                          .arg(texts[i].room.y())
                          .arg(texts[i].room.width())
                          .arg(texts[i].room.height());
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (drawnOverEachOther(texts[i], texts[j]))
                faults << QStringLiteral("over each other: %1 and %2")
                              .arg(describe(texts[i]), describe(texts[j]));
    }
    return faults;
}

// The widget's area on the screen as its parents let it show.
QRectF shownArea(const QWidget& widget)
{
    QRect area(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    for (const QWidget* p = widget.parentWidget(); p; p = p->parentWidget()) {
        area &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow())
            break;
    }
    return QRectF(area);
}

// The texts the program's own painting drew while the log was kept, on the surfaces the
// mapping knows (a widget, or a picture copied onto a widget at its top-left corner); the same
// text drawn again at the same place counts once.
std::vector<PlacedText> paintedTexts(const std::vector<Graphics::DrawnText>& log,
                                     const std::function<const QWidget*(const QPaintDevice*)>& onWidget)
{
    std::vector<PlacedText> texts;
    for (const Graphics::DrawnText& drawn : log) {
        const QWidget* widget = onWidget(drawn.device);
        if (!widget || !widget->isVisible())
            continue;
        const QPointF origin = widget->mapToGlobal(QPoint(0, 0));
        PlacedText t{drawn.box.translated(origin), drawn.text, widget->objectName(), shownArea(*widget)};
        if (!drawn.clip.isEmpty())
            t.room &= drawn.clip.translated(origin);
        bool seen = false;
        for (const PlacedText& other : texts)
            seen = seen || (other.text == t.text && other.box == t.box);
        if (!seen)
            texts.push_back(t);
    }
    // A caption's shadow, the same text one pixel lower, belongs to the caption.
    std::erase_if(texts, [&](const PlacedText& shadow) {
        return std::any_of(texts.begin(), texts.end(), [&](const PlacedText& text) {
            return text.text == shadow.text && text.box.x() == shadow.box.x() &&
                   text.box.y() + 1 == shadow.box.y();
        });
    });
    return texts;
}

// The texts of the labels and buttons of a window, where each lays its text out; the room
// is the area the widget's rectangle leaves it.
std::vector<PlacedText> widgetTexts(const QWidget& window)
{
    std::vector<PlacedText> texts;
    for (const QWidget* w : window.findChildren<const QWidget*>()) {
        if (!w->isVisible() || w->window() != &window)
            continue;
        const QFontMetricsF metrics(w->font());
        const QPointF origin = w->mapToGlobal(QPoint(0, 0));
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const QRect contents = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                                  -label->margin(), -label->margin());
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRectF box = metrics.boundingRect(QRectF(contents), flags, label->text());
            QRectF room = QRectF(contents).translated(origin) & shownArea(*label);
            texts.push_back({box.translated(origin), label->text(), label->objectName(), room});
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            // A tool button showing only its icon shows no text.
            const auto* tool = qobject_cast<const QToolButton*>(button);
            if (button->text().isEmpty() ||
                (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()))
                continue;
            const QString text = QString(button->text()).remove(QLatin1Char('&'));
            const double width = metrics.horizontalAdvance(text);
            const double height = metrics.height();
            double left = (button->width() - width) / 2;
            if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
                const QStyle& style = *button->style();
                left = style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                       style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            }
            const QRectF box(origin.x() + left, origin.y() + (button->height() - height) / 2, width, height);
            PlacedText t{box, text, button->objectName(), shownArea(*button)};
            // A button smaller than its text needs cuts it.
            if (button->width() < button->sizeHint().width() || button->height() < metrics.height())
                t.room = QRectF(origin, QSizeF(std::min(button->width(), button->sizeHint().width() - 1),
                                               std::min(double(button->height()), height - 2)));
            texts.push_back(t);
        } else if (const auto* list = qobject_cast<const QComboBox*>(w);
                   list && !list->isEditable() && !qobject_cast<const QFileDialog*>(&window)) {
            // The chosen entry, as the list draws it, inside the list's field (Qt's own file
            // dialog cuts its lists as Qt does everywhere).
            const auto* elided = dynamic_cast<const ElidedList*>(list);
            const QString text = elided ? elided->shownText() : list->currentText();
            if (text.isEmpty())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = false;
            option.frame = list->hasFrame();
            option.subControls = QStyle::SC_All;
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            const double height = metrics.height();
            const QRectF box(origin.x() + field.x() + 1, origin.y() + (list->height() - height) / 2,
                             metrics.horizontalAdvance(text), height);
            const QRectF room = QRectF(QRect(field.topLeft() + origin.toPoint(), field.size()))
                                    .adjusted(0, -height, 0, height) &
                                shownArea(*list).adjusted(0, -height, 0, height);
            texts.push_back({box, text, list->objectName(), room});
        }
    }
    return texts;
}

void append(std::vector<PlacedText>& to, const std::vector<PlacedText>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// The settings window opened by a click on its ribbon button, each page it shows chosen by a
// click on its tab and handed to check once shown; the window closed again.
void clickThroughSettingsPages(MainWindow& w, const std::function<void(SettingsWindow&, int)>& check)
{
    CommandBand& ribbon = *w.Ribbon();
    int tab = -1;
    for (int i = 0; i < ribbon.TabCount(); ++i)
        for (const auto& section : ribbon.Tabs.at(i)->Sections)
            for (const auto& button : section->Buttons)
                if (button->Name == QLatin1String("Settings"))
                    tab = i;
    ASSERT_GE(tab, 0);
    ASSERT_TRUE(showRibbonTab(w, tab));
    settle(200);
    ASSERT_TRUE(clickRibbonButton(w, QStringLiteral("Options"), QStringLiteral("Settings")));
    ASSERT_TRUE(waitFor(QStringLiteral("the settings window"), [] {
        SettingsWindow* s = SettingsWindow::existing();
        return s && s->isVisible() && s->windowHandle() && s->windowHandle()->isExposed();
    }));
    SettingsWindow& settings = *SettingsWindow::existing();
    QTabWidget& pages = *settings.TabPanel1();
    for (int page = 0; page < pages.count(); ++page) {
        SCOPED_TRACE(page);
        if (!pages.isTabEnabled(page) || !pages.isTabVisible(page))
            continue;
        QTabBar& bar = *pages.tabBar();
        RealInput::click(&bar, bar.tabRect(page).center());
        ASSERT_TRUE(
            waitFor(QStringLiteral("the settings page"), [&] { return pages.currentIndex() == page; }));
        settle(300);
        check(settings, page);
    }
    settings.close();
    ASSERT_TRUE(waitFor(QStringLiteral("the settings window to close"), [] {
        return !SettingsWindow::existing() || !SettingsWindow::existing()->isVisible();
    }));
}

// The tab shown by a click on its label, with the band's painting of it in the log (cleared
// before the click); false when it did not come.
bool showTabPainted(MainWindow& w, int t, std::vector<Graphics::DrawnText>& log)
{
    CommandBand& ribbon = *w.Ribbon();
    log.clear();
    if (!showRibbonTab(w, t))
        return false;
    return waitFor(QStringLiteral("the tab's captions painted"), [&] {
        return std::any_of(log.begin(), log.end(), [&](const Graphics::DrawnText& d) {
            return d.device == &ribbon.buffer().image();
        });
    });
}

// A list's entries as the list shows them: each entry's text where the list's style lays it out
// in its row (the item's margins inside the row taken off), as tall as the list font's line;
// entries scrolled out of sight are left out. A row lower than the font's line is told in the
// faults.
std::vector<PlacedText> listEntryTexts(QListWidget& options, QStringList& faults)
{
    const QFontMetricsF metrics(options.font());
    const QRectF shown = shownArea(*options.viewport());
    const QPoint corner = options.viewport()->mapToGlobal(QPoint(0, 0));
    const QStyle& style = *options.style();
    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &options) + 1;
    std::vector<PlacedText> texts;
    for (int i = 0; i < options.count(); ++i) {
        const QListWidgetItem& item = *options.item(i);
        const QRect rowRect = options.visualItemRect(&item);
        const QRectF row = QRectF(rowRect).translated(corner);
        if (row.bottom() > shown.bottom() || row.top() < shown.top())
            continue;
        if (row.height() < metrics.height())
            faults << QStringLiteral("the entry \"%1\" has a row of %2 pixels for a line of %3")
                          .arg(item.text())
                          .arg(row.height())
                          .arg(metrics.height());
        QStyleOptionViewItem option;
        option.initFrom(&options);
        option.rect = rowRect;
        option.font = options.font();
        option.fontMetrics = QFontMetrics(options.font());
        option.text = item.text();
        option.features = QStyleOptionViewItem::HasDisplay;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.widget = &options;
        const QRectF laidOut = QRectF(style.subElementRect(QStyle::SE_ItemViewItemText, &option, &options))
                                   .adjusted(margin, 0, -margin, 0)
                                   .translated(corner);
        const QRectF box(laidOut.left(), row.center().y() - metrics.height() / 2,
                         metrics.horizontalAdvance(item.text()), metrics.height());
        texts.push_back({box, item.text(), options.objectName(),
                         QRectF(laidOut.left(), row.top(), laidOut.width(), row.height()) & shown});
    }
    return texts;
}

// The completion list's entries as the list shows them.
std::vector<PlacedText> completionListTexts(SuggestionWindow& list, QStringList& faults)
{
    return listEntryTexts(*list.optionList(), faults);
}

// The welcome notice's texts: its box's caption and button where they lay them out, and the
// message where its canvas wraps it.
std::vector<PlacedText> noticeTexts(Message_Window& notice)
{
    std::vector<PlacedText> texts = widgetTexts(notice);
    QWidget& canvas = *notice.Message_Canvas();
    const QRect laidOut = notice.MessageRect();
    const QFontMetricsF metrics(canvas.font());
    const QRectF box = metrics.boundingRect(QRectF(laidOut.x(), laidOut.y(), laidOut.width(), 100000),
                                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, notice.Message);
    texts.push_back({box.translated(canvas.mapToGlobal(QPoint(0, 0))), notice.Message.left(20),
                     canvas.objectName(), shownArea(canvas)});
    return texts;
}

class FontSizeWalks : public DesktopWalk, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        mSavedFont = std::make_unique<QFont>(QApplication::font());
        QFont sized = *mSavedFont;
        sized.setPointSize(GetParam());
        QApplication::setFont(sized);
        Graphics::setTextLog(&mLog);
    }

    void TearDown() override
    {
        Graphics::setTextLog(nullptr);
        if (SettingsWindow* settings = SettingsWindow::existing())
            settings->close();
        if (About_Window::Instance())
            About_Window::Instance()->close();
        DesktopWalk::TearDown();
        if (mSavedFont)
            QApplication::setFont(*mSavedFont);
    }

    QString step(const QString& what) const { return QStringLiteral("%1pt-%2").arg(GetParam()).arg(what); }

    // The faults of a step, reported with the step's name, and its screenshot kept.
    void expectNoFaults(const QString& what, const std::vector<PlacedText>& texts)
    {
        screenshot(step(what));
        EXPECT_FALSE(texts.empty()) << what.toStdString() << ": no text found";
        const QStringList faults = faultsOf(texts);
        EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << " at " << GetParam() << " points:\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }

    // The band's own texts and the zoom label, as the last paints of the band left them.
    std::vector<PlacedText> ribbonTexts(MainWindow& w)
    {
        CommandBand& ribbon = *w.Ribbon();
        std::vector<PlacedText> texts = paintedTexts(mLog, [&](const QPaintDevice* device) -> const QWidget* {
            return device == &ribbon.buffer().image() ? &ribbon : nullptr;
        });
        // The zoom label stands on the strip, above its bottom line.
        QLabel& zoom = *w.Zoom_StaticText();
        if (zoom.isVisible()) {
            const QFontMetricsF metrics(zoom.font());
            const QRectF box =
                metrics.boundingRect(QRectF(zoom.contentsRect()), int(zoom.alignment()), zoom.text());
            const QPointF origin = zoom.mapToGlobal(QPoint(0, 0));
            const QPointF strip = ribbon.mapToGlobal(QPoint(0, 0));
            const QRectF room = QRectF(strip, QSizeF(ribbon.width(), ribbon.TabHeight)) & shownArea(zoom);
            texts.push_back({box.translated(origin), zoom.text(), zoom.objectName(), room});
        }
        return texts;
    }

    // The tab shown by a click on its label, at the window's width; then each folded section's
    // pop-up opened by a click and closed by Escape.
    void walkTabs(MainWindow& w, const QString& widthName)
    {
        CommandBand& ribbon = *w.Ribbon();
        for (int t = 0; t < ribbon.TabCount(); ++t) {
            SCOPED_TRACE(t);
            if (ribbon.Value() == t && t > 0)
                continue;
            mLog.clear();
            // The first tab is shown already: another tab first, so that the click paints it.
            if (ribbon.Value() == t) {
                ASSERT_TRUE(showRibbonTab(w, (t + 1) % ribbon.TabCount()));
            }
            settle(100);
            ASSERT_TRUE(showTabPainted(w, t, mLog));
            settle(200);
            EXPECT_EQ(ribbon.height(), ribbon.BestHeight());
            std::vector<PlacedText> texts = ribbonTexts(w);
            // With the room to show them, no caption is shortened.
            if (widthName == QLatin1String("wide"))
                for (PlacedText& text : texts)
                    if (text.text.endsWith(QChar(0x2026)))
                        text.room = QRectF(text.box.topLeft(), QSizeF(1, 1));
            expectNoFaults(QStringLiteral("%1-tab%2").arg(widthName).arg(t), texts);
            expectCaptionsApart(QStringLiteral("%1-tab%2").arg(widthName).arg(t), texts);

            for (const auto& section : ribbon.Tabs.at(t)->Sections) {
                if (!section->Visible || section->TempMode != 2)
                    continue;
                SCOPED_TRACE(section->Caption.toStdString());
                mLog.clear();
                RealInput::click(&ribbon, QPoint(section->X + section->TempWidth / 2, section->Y + 30));
                RibbonHelpWindow* popup = nullptr;
                ASSERT_TRUE(waitFor(QStringLiteral("the folded section's pop-up"), [&] {
                    popup = RibbonHelpWindow::ExistingShared();
                    return popup && popup->isVisible() &&
                           std::any_of(mLog.begin(), mLog.end(), [&](const Graphics::DrawnText& d) {
                               return d.device == &popup->Buffer.image();
                           });
                }));
                settle(200);
                std::vector<PlacedText> shown =
                    paintedTexts(mLog, [&](const QPaintDevice* device) -> const QWidget* {
                        return device == &popup->Buffer.image() ? popup->Display() : nullptr;
                    });
                expectNoFaults(QStringLiteral("%1-tab%2-popup-%3").arg(widthName).arg(t).arg(section->Name),
                               shown);
                expectCaptionsApart(
                    QStringLiteral("%1-tab%2-popup-%3").arg(widthName).arg(t).arg(section->Name), shown);
                RealInput::key(Qt::Key_Escape);
                ASSERT_TRUE(waitFor(QStringLiteral("Escape to close the pop-up"), [] {
                    RibbonHelpWindow* open = RibbonHelpWindow::ExistingShared();
                    return !open || !open->isVisible();
                }));
            }
        }
    }

    // The grid's rows of an element, selected in the editor by real keys, as its viewport paints
    // them, with the editor's lines.
    void walkGrid(MainWindow& w)
    {
        AttrGridBox& grid = w.GetAttrGrid();
        AttrGridView& view = *w.AttrGrid();
        CodeEditField& editor = *w.Skin_EditField();
        ASSERT_TRUE(waitForMainWindow(w));
        RealInput::click(&editor, QPoint(80, 20));
        ASSERT_TRUE(
            waitFor(QStringLiteral("the editor to take the keys"), [&] { return editor.hasFocus(); }));
        // The first button is nine lines: its whole element, so the grid shows its rows.
        mLog.clear();
        selectLinesByKeys(editor, QStringLiteral("<button "), 9);
        ASSERT_TRUE(
            waitFor(QStringLiteral("the element's rows in the grid"), [&] { return grid.ListCount() > 3; }));
        // The paint the selection caused, not one forced here.
        ASSERT_TRUE(waitFor(QStringLiteral("the grid painted"), [&] {
            return std::any_of(mLog.begin(), mLog.end(),
                               [&](const Graphics::DrawnText& d) { return d.device == view.viewport(); });
        }));
        settle(200);
        std::vector<PlacedText> texts =
            shownTexts(w, *view.viewport(), [&](const QPaintDevice* device) -> const QWidget* {
                return device == view.viewport() ? view.viewport() : nullptr;
            });
        // A row the viewport's bottom edge cuts has no room to show whole.
        const QRectF viewport = shownArea(*view.viewport());
        std::erase_if(texts, [&](const PlacedText& t) { return t.box.bottom() > viewport.bottom(); });
        expectNoFaults(QStringLiteral("grid"), texts);
        expectGridTextsInTheirCells(view, texts);
    }

    // The screen shows what the window holds (what it last painted equals a fresh rendering of
    // the grid, the editor and the status strip); the texts of a widget are then read from a
    // fresh rendering of it, where its painting puts them. The editor draws its lines again.
    std::vector<PlacedText> shownTexts(MainWindow& w, QWidget& widget,
                                       const std::function<const QWidget*(const QPaintDevice*)>& onWidget)
    {
        const QString differences = ScreenTruth::differences(w, step(widget.objectName()));
        EXPECT_TRUE(differences.isEmpty()) << differences.toStdString();
        mLog.clear();
        // The editor's caret shows and hides at each paint: two leave it as it was.
        for (int pass = 0; pass < (&widget == w.Skin_EditField() ? 2 : 1); ++pass) {
            if (&widget == w.Skin_EditField())
                w.Skin_EditField()->InvalidateAllLines();
            widget.grab();
        }
        std::vector<PlacedText> texts = paintedTexts(mLog, onWidget);
        mLog.clear();
        return texts;
    }

    // The height of a line of the system font as texts are laid out in it (ascent and descent).
    static double systemTextHeight()
    {
        const QFontMetricsF metrics(Graphics::font(QStringLiteral("System"), 0));
        return metrics.ascent() + metrics.descent();
    }

    // The grid's rows grow with the system font: each text is the system font's size (the grid's
    // styles name no size of their own) and lies within the cell of its row and column.
    void expectGridTextsInTheirCells(AttrGridView& view, const std::vector<PlacedText>& texts)
    {
        const QPoint corner = view.viewport()->mapToGlobal(QPoint(0, 0));
        for (const PlacedText& t : texts) {
            const QPointF centre = t.box.center() - QPointF(corner);
            const int row = view.RowFromY(int(centre.y()));
            const int column = view.ColumnFromX(int(centre.x()));
            ASSERT_GE(row, 0) << describe(t).toStdString();
            ASSERT_GE(column, 0) << describe(t).toStdString();
            QRectF cell = QRectF(view.cellRect(row, column)).translated(corner);
            // A header row's caption may take the whole row.
            if (isHeaderRow(view, row))
                cell = QRectF(view.cellRect(row, 0)).united(QRectF(view.cellRect(row, 1))).translated(corner);
            EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(t.box))
                << describe(t).toStdString() << " outside its cell at " << cell.x() << "," << cell.y() << " "
                << cell.width() << "x" << cell.height() << " at " << GetParam() << " points";
            EXPECT_NEAR(t.box.height(), systemTextHeight(), 1.0)
                << describe(t).toStdString() << " is not in the system font's size at " << GetParam()
                << " points";
        }
    }

    // The editor's line numbers and the status strip's texts, as the screen shows them: the
    // numbers whole in the gutter (left of the text), none over another, and as large as the
    // usual look makes them beside the system font; the strip's texts whole in the part of the
    // strip that shows, in the system font's size.
    void walkGutterAndStatus(MainWindow& w)
    {
        CodeEditField& editor = *w.Skin_EditField();
        InfoStrip& strip = *w.macBar();
        std::vector<PlacedText> numbers =
            shownTexts(w, editor, [&](const QPaintDevice* device) -> const QWidget* {
                return device == &editor.gutterPicture() ? &editor : nullptr;
            });
        const QRectF shown = shownArea(editor);
        // Rows the editor's bottom edge cuts have no room to show whole.
        std::erase_if(numbers, [&](const PlacedText& t) { return t.box.bottom() > shown.bottom(); });
        // The gutter ends with its separating line, one pixel left of its width.
        const QRectF gutter = QRectF(QPointF(editor.mapToGlobal(QPoint(0, 0))),
                                     QSizeF(editor.LineNumOffset() - 1, editor.height())) &
                              shown;
        for (PlacedText& t : numbers)
            t.room &= gutter;
        expectNoFaults(QStringLiteral("gutter"), numbers);
        for (const PlacedText& t : numbers)
            EXPECT_GE(t.box.height(), 0.7 * systemTextHeight())
                << "the line number " << describe(t).toStdString() << " is small beside the system font at "
                << GetParam() << " points";

        std::vector<PlacedText> parts =
            shownTexts(w, strip, [&](const QPaintDevice* device) -> const QWidget* {
                return device == &strip.buffer() ? &strip : nullptr;
            });
        expectNoFaults(QStringLiteral("status"), parts);
        for (const PlacedText& t : parts)
            EXPECT_NEAR(t.box.height(), systemTextHeight(), 1.0)
                << describe(t).toStdString() << " is not in the system font's size at " << GetParam()
                << " points";
        for (int i = 0; i < strip.PartCount(); ++i)
            EXPECT_FALSE(strip.PartCut(i))
                << "the status part " << i << " \"" << strip.PartText(i).toStdString()
                << "\" is shortened at " << GetParam() << " points";
    }

    // Captions side by side on one line keep a space of the font between them, so that two
    // buttons' captions never read as one.
    void expectCaptionsApart(const QString& what, const std::vector<PlacedText>& texts)
    {
        const double space =
            QFontMetricsF(Graphics::font(QStringLiteral("System"), 0)).horizontalAdvance(QLatin1Char(' '));
        QStringList faults;
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF& a = texts[i].box;
                const QRectF& b = texts[j].box;
                const double common = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
                if (common <= 1.0)
                    continue;
                const double gap = std::max(b.left() - a.right(), a.left() - b.right());
                // A caption drawn in pieces (a tab's marked letter) has them end to end on one line.
                const bool pieces = std::abs(gap) < 0.5 && a.top() == b.top() && a.height() == b.height();
                if (!pieces && gap > -1.0 && gap < space - 0.5)
                    faults << QStringLiteral("%1 and %2: %3 pixels apart")
                                  .arg(describe(texts[i]), describe(texts[j]))
                                  .arg(gap, 0, 'f', 1);
            }
        EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << " at " << GetParam()
                                      << " points, captions closer than a space (" << space << " pixels):\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }

    // Every page of the settings window, chosen by a click on its tab.
    void walkSettings(MainWindow& w)
    {
        clickThroughSettingsPages(w, [this](SettingsWindow& settings, int page) {
            expectNoFaults(QStringLiteral("settings-page%1").arg(page), widgetTexts(settings));
        });
    }

    // About, from the application menu: its labels, its links as they drew them, and the
    // credits' lines.
    void walkAbout(MainWindow& w)
    {
        mLog.clear();
        ASSERT_TRUE(chooseInApplicationMenu(w, QStringLiteral("About")));
        ASSERT_TRUE(waitFor(QStringLiteral("the About window"), [] {
            return About_Window::Instance() && About_Window::Instance()->isVisible() &&
                   About_Window::Instance()->windowHandle() &&
                   About_Window::Instance()->windowHandle()->isExposed();
        }));
        About_Window& about = *About_Window::Instance();
        settle(300);
        std::vector<PlacedText> texts = widgetTexts(about);
        append(texts, paintedTexts(mLog, [&](const QPaintDevice* device) -> const QWidget* {
                   for (QWidget* link : {static_cast<QWidget*>(about.StaticText2()),
                                         static_cast<QWidget*>(about.StaticText3())})
                       if (device == link)
                           return link;
                   return nullptr;
               }));
        // A link shortened with an ellipsis is cut.
        for (PlacedText& text : texts)
            if (text.text.endsWith(QChar(0x2026)))
                text.room = QRectF(text.box.topLeft(), QSizeF(1, 1));
        // The credits box: its entries' ink apart, each band of ink no taller than a line of
        // the font, except where the box's edges cut the scrolling list.
        const QFontMetricsF metrics(about.font());
        const QImage credits = about.ThanksPicture;
        int bandTop = -1;
        for (int y = 0; y <= credits.height(); ++y) {
            bool ink = false;
            for (int x = 0; y < credits.height() && x < credits.width() && !ink; ++x)
                ink = qGray(credits.pixel(x, y)) < 100;
            if (ink && bandTop < 0)
                bandTop = y;
            if (!ink && bandTop >= 0) {
                if (bandTop > 0 && y < credits.height()) {
                    EXPECT_LE(y - bandTop, std::ceil(metrics.height()))
                        << "the credits' lines run into each other at rows " << bandTop << " to " << y;
                }
                bandTop = -1;
            }
        }
        // Each entry's name at the box's left and its contribution at its right stay apart.
        for (const QString& entry : about.Thanks) {
            const double name = metrics.horizontalAdvance(entry.section(QLatin1Char('\t'), 0, 0));
            const double contribution = metrics.horizontalAdvance(entry.section(QLatin1Char('\t'), 1, 1));
            EXPECT_LT(name + contribution, credits.width()) << "the credit " << entry.toStdString();
        }
        QWidget& box = *about.ThanksCanvas();
        texts.push_back({QRectF(box.mapToGlobal(QPoint(0, 0)), QSizeF(box.size())),
                         QStringLiteral("(credits)"), box.objectName(), shownArea(box)});
        expectNoFaults(QStringLiteral("about"), texts);
        about.close();
        ASSERT_TRUE(waitFor(QStringLiteral("About to close"), [] {
            return !About_Window::Instance() || !About_Window::Instance()->isVisible();
        }));
    }

    // True when the grid's row shows a header line.
    static bool isHeaderRow(AttrGridView& view, int row)
    {
        const AttrGridBox& grid = view.grid();
        const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
        return line && line->isHeader;
    }

    // The grid's header rows as the screen shows them: a caption is shortened only when the
    // whole row (short of its custom button) has no room for it, and it is drawn whole within
    // the row; at least one header row is seen.
    void walkGridHeaders(MainWindow& w, const QString& widthName)
    {
        AttrGridView& view = *w.AttrGrid();
        const AttrGridBox& grid = view.grid();
        ASSERT_TRUE(grid.headerStyle);
        std::vector<PlacedText> texts =
            shownTexts(w, *view.viewport(), [&](const QPaintDevice* device) -> const QWidget* {
                return device == view.viewport() ? view.viewport() : nullptr;
            });
        const QPoint corner = view.viewport()->mapToGlobal(QPoint(0, 0));
        const QRectF viewport = shownArea(*view.viewport());
        const AttrGridStyle& style = *grid.headerStyle;
        const QFontMetricsF metrics(Graphics::font(style.TextFont,
                                                   style.TextSize != 0 ? style.TextSize : view.TextSize(),
                                                   style.Bold, style.Italic));
        std::vector<PlacedText> headers;
        QStringList faults;
        for (const PlacedText& t : texts) {
            if (t.box.bottom() > viewport.bottom())
                continue;
            const QPointF centre = t.box.center() - QPointF(corner);
            const int row = view.RowFromY(int(centre.y()));
            if (row < 0 || !isHeaderRow(view, row))
                continue;
            headers.push_back(t);
            const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
            QRectF room =
                QRectF(view.cellRect(row, 0)).united(QRectF(view.cellRect(row, 1))).translated(corner);
            room.setLeft(t.box.left());
            if (line->hasButton)
                for (const AttrGridButton& button : grid.CustomButtons)
                    if (button.ID == line->ButtonID)
                        room.setRight(room.right() - button.Pic.width() - 2);
            room &= viewport;
            if (t.text != line->Caption && metrics.horizontalAdvance(line->Caption) <= room.width() - 1)
                faults << QStringLiteral("\"%1\" shown as %2, with %3 pixels of room")
                              .arg(line->Caption, describe(t))
                              .arg(room.width());
        }
        expectNoFaults(QStringLiteral("%1-grid-headers").arg(widthName), headers);
        EXPECT_TRUE(faults.isEmpty()) << widthName.toStdString() << " grid at " << GetParam()
                                      << " points, header captions shortened with room in their row:\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }

    // The editor's completion list, opened by typing the start of a tag and Tab: each
    // entry in a row at least as tall as the list's font's line, no two over each other, none
    // cut, the font grown with the system font. Escape closes it; the typing is taken back.
    void walkCompletionList(MainWindow& w)
    {
        CodeEditField& editor = *w.Skin_EditField();
        const QString before = editor.Text();
        SuggestionWindow* const list =
            openCompletionListBelow(editor, pointAtCharacter(editor, editor.CharPosAtLineNum(12) + 20));
        ASSERT_TRUE(list);
        QListWidget& options = *list->optionList();
        ASSERT_GT(options.count(), 1);
        const QFontMetricsF metrics(options.font());
        QStringList lowRows;
        const std::vector<PlacedText> texts = completionListTexts(*list, lowRows);
        EXPECT_TRUE(lowRows.isEmpty()) << "at " << GetParam() << " points:\n"
                                       << lowRows.join(QLatin1Char('\n')).toStdString();
        expectNoFaults(QStringLiteral("completion-list"), texts);
        EXPECT_GE(metrics.ascent() + metrics.descent(), 0.7 * systemTextHeight())
            << "the completion list's entries are small beside the system font at " << GetParam()
            << " points";
        closeCompletionList(editor, before);
    }

    // The first start's welcome notice, answered when it is on the screen: the message laid out
    // whole in its canvas, the box's caption and the button's whole; closed with Return.
    void answerWelcomeNotice()
    {
        answers.add(QStringLiteral("the welcome notice"), [this](QWidget* dialog) {
            auto* notice = dynamic_cast<Message_Window*>(dialog);
            EXPECT_TRUE(notice) << "not the welcome notice: " << ModalAnswers::describe(dialog).toStdString();
            if (notice) {
                settle(200);
                mNoticeSeen = true;
                const std::vector<PlacedText> texts = noticeTexts(*notice);
                expectNoFaults(QStringLiteral("welcome-notice"), texts);
            }
            RealInput::key(Qt::Key_Return);
        });
    }

    // A first start, as a new user's: no notice dismissed yet.
    MainWindow* startFirstTime(const QString& skin)
    {
        TestFolders::writeFile(
            Folders::settingsFile(),
            QStringLiteral("[Position]\nMaximize=0\nX=0\nY=0\nW=1500\nH=900\n[Params]\n"
                           "Splitter1=560\nSplitter2=1130\n[Version]\nLang=English\nAutoUpdate=0\n"));
        answerWelcomeNotice();
        MainWindow* w = start({skin});
        if (w)
            waitFor(QStringLiteral("the launch document to open"),
                    [&] { return w->Document == skin && !w->Skin_Canvas()->BackGround().isNull(); });
        EXPECT_TRUE(waitForAnswers());
        EXPECT_TRUE(mNoticeSeen) << "the welcome notice did not come";
        return w;
    }

    bool mNoticeSeen = false;

    std::vector<Graphics::DrawnText> mLog;
    std::unique_ptr<QFont> mSavedFont;
};

} // namespace

TEST_P(FontSizeWalks, NoTextIsDrawnOverAnotherOrCut)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startFirstTime(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    settle(300);
    walkTabs(*w, QStringLiteral("wide"));
    if (HasFatalFailure())
        return;
    walkGrid(*w);
    if (HasFatalFailure())
        return;
    walkGridHeaders(*w, QStringLiteral("wide"));
    if (HasFatalFailure())
        return;
    walkGutterAndStatus(*w);
    if (HasFatalFailure())
        return;
    walkCompletionList(*w);
    if (HasFatalFailure())
        return;

    // Narrow enough for sections to fold into their pop-ups.
    w->resize(760, w->height());
    ASSERT_TRUE(waitFor(QStringLiteral("the window to be 760 pixels wide"),
                        [w] { return w->contentWidth() == 760; }));
    settle(300);
    walkTabs(*w, QStringLiteral("narrow"));
    if (HasFatalFailure())
        return;
    walkGridHeaders(*w, QStringLiteral("narrow"));
    if (HasFatalFailure())
        return;

    walkSettings(*w);
    if (HasFatalFailure())
        return;
    walkAbout(*w);
    expectAnswering(*w);
}

INSTANTIATE_TEST_SUITE_P(FontSize, FontSizeWalks, ::testing::Values(8, 12, 16, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "points";
                         });

// ---- The settings window and the application menu at the font resolution a user picks ----
//
// On X11 without a desktop a user makes the system font larger through the font resolution
// (QT_FONT_DPI): every font grows with it, the small ones too. The walk runs as a child of this
// program at the resolution that makes the usual font as large as the points, with the recent
// files the settings file lists, and opens the application menu and the settings window on the
// walk's screen with the real pointer.

namespace {

// The settings window's frame inside the screen's available area, its texts apart and whole
// (inside the frames that hold them), its lists as wide as their longest entry, its colour wells
// beside their captions.
// What of a window's pages runs under the pages' scroll bar.
QStringList underPageScrollBar(const QWidget& window)
{
    QStringList faults;
    const auto* bar =
        window.findChild<const QScrollBar*>(QStringLiteral("PageScrollBar"), Qt::FindDirectChildrenOnly);
    if (!bar || !bar->isVisible())
        return faults;
    const QRect barArea(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    for (const QWidget* w : window.findChildren<const QWidget*>())
        if (w != bar && w->isVisible() && w->window() == &window && !w->isAncestorOf(bar) &&
            QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(barArea))
            faults << QStringLiteral("%1 \"%2\" runs under the page's scroll bar")
                          .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    return faults;
}

QStringList settingsPageFaults(SettingsWindow& settings)
{
    QStringList faults;
    QScreen* screen = settings.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (!available.contains(settings.frameGeometry()))
        faults << QStringLiteral("the window's frame %1,%2 %3x%4 leaves the screen's area %5x%6")
                      .arg(settings.frameGeometry().x())
                      .arg(settings.frameGeometry().y())
                      .arg(settings.frameGeometry().width())
                      .arg(settings.frameGeometry().height())
                      .arg(available.width())
                      .arg(available.height());
    faults << underPageScrollBar(settings);
    std::vector<PlacedText> texts = widgetTexts(settings);
    // A text inside a frame stays inside the frame's line.
    for (const QGroupBox* frame : settings.findChildren<const QGroupBox*>()) {
        if (!frame->isVisible())
            continue;
        const QRectF outer(frame->mapToGlobal(QPoint(0, 0)), QSizeF(frame->size()));
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect line =
            frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame);
        const QRectF inner = QRectF(line.adjusted(1, 1, -1, -1)).translated(outer.topLeft());
        for (PlacedText& text : texts)
            if (text.owner != frame->objectName() && outer.contains(text.box.topLeft() + QPointF(1, 1)))
                text.room &= inner;
    }
    faults << faultsOf(texts);
    for (const QComboBox* list : settings.findChildren<const QComboBox*>()) {
        if (!list->isVisible() || list->count() == 0)
            continue;
        const QFontMetrics metrics(list->font());
        int longest = 0;
        QString longestText;
        for (int i = 0; i < list->count(); ++i)
            if (metrics.horizontalAdvance(list->itemText(i)) > longest) {
                longest = metrics.horizontalAdvance(list->itemText(i));
                longestText = list->itemText(i);
            }
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const int needed =
            list->style()
                ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(longest, metrics.height()), list)
                .width();
        if (list->width() < needed)
            faults << QStringLiteral("the list %1 is %2 pixels wide, its longest entry \"%3\" needs %4")
                          .arg(list->objectName())
                          .arg(list->width())
                          .arg(longestText)
                          .arg(needed);
    }
    // A colour well and its caption: the caption starts just right of the well, and the well
    // stands beside the caption's first line.
    for (const QWidget* widget : settings.findChildren<const QWidget*>()) {
        const auto* well = dynamic_cast<const ColorPick*>(widget);
        if (!well || !well->isVisible())
            continue;
        const QRect square = well->geometry();
        const QLabel* caption = nullptr;
        for (const QLabel* label : settings.findChildren<const QLabel*>()) {
            const QRect r = label->geometry();
            if (label->isVisible() && r.left() >= square.right() && r.top() <= square.center().y() &&
                r.bottom() >= square.center().y() && (!caption || r.left() < caption->geometry().left()))
                caption = label;
        }
        if (!caption) {
            faults << QStringLiteral("no caption beside the colour well %1").arg(well->objectName());
            continue;
        }
        // The middle of the caption's first line.
        const QFontMetricsF metrics(caption->font());
        const double textMiddle =
            metrics
                .boundingRect(QRectF(caption->contentsRect()), int(caption->alignment()) | Qt::TextWordWrap,
                              caption->text())
                .top() +
            metrics.height() / 2 + caption->y();
        const double gap = caption->geometry().left() - square.right();
        if (gap > metrics.averageCharWidth() * 2 ||
            std::abs(textMiddle - square.center().y()) > square.height() / 2.0)
            faults << QStringLiteral(
                          "the colour well %1 at %2,%3 %4x%5 stands apart from its caption \"%6\" at "
                          "%7,%8 %9x%10")
                          .arg(well->objectName())
                          .arg(square.x())
                          .arg(square.y())
                          .arg(square.width())
                          .arg(square.height())
                          .arg(caption->text())
                          .arg(caption->x())
                          .arg(caption->y())
                          .arg(caption->width())
                          .arg(caption->height());
    }
    return faults;
}

// The index of the tab holding a ribbon button, or -1.
int tabHoldingButton(CommandBand& ribbon, const QString& name)
{
    for (int i = 0; i < ribbon.TabCount(); ++i)
        for (const auto& section : ribbon.Tabs.at(i)->Sections)
            for (const auto& button : section->Buttons)
                if (button->Name == name)
                    return i;
    return -1;
}

// The every-window walk's parameter that stands, in place of a point size, for the usual font
// at device scale 2 (high-density scaling on).
constexpr int kAtScale2 = -2;

class FontSizeDpiWalks : public DesktopWalk, public ::testing::WithParamInterface<int>
{
protected:
    // The size walked, as the screenshots' first name and the failures name it.
    QString sizeName() const
    {
        return GetParam() == kAtScale2 ? QStringLiteral("scale2") : QStringLiteral("%1pt").arg(GetParam());
    }
    QString atSize() const
    {
        return GetParam() == kAtScale2 ? QStringLiteral("at scale 2")
                                       : QStringLiteral("at %1 points").arg(GetParam());
    }

    // The screenshots' middle name.
    virtual QString kind() const { return QStringLiteral("dpi"); }

    void SetUp() override
    {
        DesktopWalk::SetUp();
        Graphics::setTextLog(&mLog);
    }

    void TearDown() override
    {
        Graphics::setTextLog(nullptr);
        if (SettingsWindow* settings = SettingsWindow::existing())
            settings->close();
        DesktopWalk::TearDown();
    }

    QString step(const QString& what) const
    {
        return QStringLiteral("%1-%2-%3").arg(sizeName(), kind(), what);
    }

    void expectNone(const QString& what, const QStringList& faults)
    {
        screenshot(step(what));
        EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << " " << atSize().toStdString() << ":\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }

    // The application menu opened by a click on its button: its options and recent files
    // apart and whole, a path shortened only where the screen leaves no room to show it,
    // each file's row where the pointer finds it.
    void walkApplicationMenu(MainWindow& w)
    {
        RibbonHelpWindow* popup = openMenuByClick(w);
        ASSERT_TRUE(popup);
        RibbonMenu& menu = *popup->Menu;
        ASSERT_GE(menu.RecentFiles.size(), 10);
        std::vector<PlacedText> texts = paintedTexts(mLog, [&](const QPaintDevice* device) -> const QWidget* {
            return device == &popup->Buffer.image() ? popup->Display() : nullptr;
        });
        QStringList faults;
        const QRect available = popup->screen()->availableGeometry();
        const QRect frame = popup->frameGeometry();
        if (!available.contains(frame))
            faults << QStringLiteral("the menu %1,%2 %3x%4 leaves the screen")
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height());
        // A path shortened while the menu could still grow towards the screen's edge is cut.
        for (PlacedText& text : texts)
            if (text.text.endsWith(QChar(0x2026)) && frame.right() < available.right() - 1)
                text.room = QRectF(text.box.topLeft(), QSizeF(1, 1));
        faults << faultsOf(texts);
        // Every file the menu lists is drawn, in the order of the list.
        std::vector<const PlacedText*> rows;
        for (int k = 0; k < menu.RecentFiles.size(); ++k) {
            const QString path = QFileInfo(menu.RecentFiles.at(k)).absoluteFilePath();
            const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const PlacedText& t) {
                return t.text == path ||
                       (t.text.endsWith(QChar(0x2026)) && path.startsWith(t.text.chopped(1)));
            });
            if (drawn != texts.end())
                rows.push_back(&*drawn);
        }
        if (rows.size() < 9)
            faults << QStringLiteral("only %1 of the recent files are shown").arg(rows.size());
        expectNone(QStringLiteral("application-menu"), faults);

        // The pointer on each row's text finds that row.
        for (size_t k = 0; k < rows.size(); ++k) {
            const QPoint at = popup->Display()->mapFromGlobal(rows[k]->box.center().toPoint());
            RealInput::moveTo(popup->Display(), at);
            const bool found = waitFor(QStringLiteral("recent file %1 under the pointer").arg(k),
                                       [&] { return menu.RecentOver == int(k); });
            EXPECT_TRUE(found) << "the pointer at " << at.x() << "," << at.y() << " finds "
                               << menu.RecentOver;
            if (!found)
                break;
        }
        walkTooltipOverRows(*popup, rows);
        walkSubOptions(*popup);
        closeMenuByEscape();
    }

    // A pointer resting on a recent file brings its full path as a tooltip, below the pointer
    // and over the rows beneath. Moved onto the tooltip and left there, the pointer finds, once
    // the tooltip has gone from under it, the row beneath it lit, as a hand that did not move
    // would expect.
    void walkTooltipOverRows(RibbonHelpWindow& popup, const std::vector<const PlacedText*>& rows)
    {
        if (rows.size() < 2)
            return;
        RibbonMenu& menu = *popup.Menu;
        RealInput::moveTo(popup.Display(), popup.Display()->mapFromGlobal(rows[0]->box.center().toPoint()));
        ASSERT_TRUE(
            waitFor(QStringLiteral("recent file 0 under the pointer"), [&] { return menu.RecentOver == 0; }));
        QWidget* tip = nullptr;
        const auto shownTip = [&] {
            tip = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible())
                    tip = top;
            return tip != nullptr;
        };
        ASSERT_TRUE(waitFor(QStringLiteral("the first recent file's tooltip"), shownTip));
        EXPECT_EQ(QToolTip::text(), QFileInfo(menu.RecentFiles.at(0)).absoluteFilePath());
        // A point of the tooltip over another row.
        const QRect tipArea = tip->frameGeometry();
        int under = -1;
        QPoint at;
        for (size_t k = 1; k < rows.size() && under < 0; ++k) {
            const QRect row = rows[k]->box.toAlignedRect() & tipArea;
            if (row.height() > 2 && row.width() > 2) {
                under = int(k);
                at = row.center();
            }
        }
        if (under < 0)
            return; // the tooltip covers no other row at this size
        RealInput::moveTo(popup.Display(), popup.Display()->mapFromGlobal(at));
        EXPECT_TRUE(waitFor(QStringLiteral("the tooltip gone"), [&] { return !shownTip(); }));
        const bool found = waitFor(QStringLiteral("recent file %1 under the resting pointer").arg(under),
                                   [&] { return menu.RecentOver == under; });
        EXPECT_TRUE(found) << "the pointer at " << at.x() << "," << at.y() << " after the tooltip finds "
                           << menu.RecentOver;
    }

    // The application menu opened by a click on its button and painted; none when it did not
    // come.
    RibbonHelpWindow* openMenuByClick(MainWindow& w)
    {
        if (!waitForMainWindow(w))
            return nullptr;
        // The texts painted are those of the menu the last click opened.
        RibbonHelpWindow* popup = clickApplicationMenu(
            w,
            [&](RibbonHelpWindow& shown) {
                return std::any_of(mLog.begin(), mLog.end(), [&](const Graphics::DrawnText& d) {
                    return d.device == &shown.Buffer.image();
                });
            },
            [&] { mLog.clear(); });
        if (!popup)
            return nullptr;
        settle(300);
        return popup;
    }

    void closeMenuByEscape()
    {
        RealInput::key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor(QStringLiteral("Escape to close the menu"), [] {
            RibbonHelpWindow* open = RibbonHelpWindow::ExistingShared();
            return !open || !open->isVisible();
        }));
    }

    // The column of an option with sub-options (of each, or of the one named), opened by the
    // pointer resting on the option: its heading and its rows apart and whole, none shortened
    // (the menu is as wide as its texts need, unless it reaches the screen's edge).
    void walkSubOptions(RibbonHelpWindow& popup, const QString& only = QString())
    {
        RibbonMenu& menu = *popup.Menu;
        QWidget* display = popup.Display();
        for (int index = 0; index < menu.Options.size(); ++index) {
            const RibbonMenuOption& option = *menu.Options.at(index);
            if (!option.Visible || !option.HasMenu || option.SubOptions.isEmpty())
                continue;
            if (!only.isEmpty() && option.Name != only)
                continue;
            QPoint at(-1, -1);
            for (int y = 2; y < display->height() && at.x() < 0; y += 2)
                if (menu.MouseDown(60, y) == option.Name)
                    at = QPoint(60, y);
            ASSERT_GE(at.x(), 0) << option.Name.toStdString();
            mLog.clear();
            RealInput::moveTo(display, QPoint(at.x(), 2));
            RealInput::moveTo(display, at);
            // The heading, whole or shortened with "…".
            const auto heading = [&](const QString& text) {
                return text == option.SubCaption ||
                       (text.endsWith(QChar(0x2026)) && option.SubCaption.startsWith(text.chopped(1)));
            };
            ASSERT_TRUE(waitFor(QStringLiteral("the column of %1").arg(option.Name), [&] {
                return menu.ShowSubOptions == index &&
                       std::any_of(mLog.begin(), mLog.end(),
                                   [&](const Graphics::DrawnText& d) { return heading(d.text); });
            }));
            settle(300);
            // The column's texts of the last painting: from its heading to the painting's end.
            std::vector<Graphics::DrawnText> column;
            for (const Graphics::DrawnText& d : mLog) {
                if (d.device != &popup.Buffer.image())
                    continue;
                if (heading(d.text))
                    column.clear();
                column.push_back(d);
            }
            const auto end = std::find_if(column.begin(), column.end(), [&](const Graphics::DrawnText& d) {
                return d.text == menu.RecentCaption;
            });
            column.erase(end, column.end());
            std::vector<PlacedText> texts =
                paintedTexts(column, [&](const QPaintDevice* device) -> const QWidget* {
                    return device == &popup.Buffer.image() ? display : nullptr;
                });
            QStringList faults = faultsOf(texts);
            // Shortened only where the menu reaches the screen's edge and can grow no more.
            const bool full =
                popup.frameGeometry().right() >= popup.screen()->availableGeometry().right() - 1;
            for (const PlacedText& text : texts)
                if (text.text.endsWith(QChar(0x2026)) && !full)
                    faults << QStringLiteral("shortened: %1").arg(describe(text));
            if (texts.size() < size_t(1 + option.SubOptions.size()))
                faults << QStringLiteral("only %1 texts in the column").arg(texts.size());
            expectNone(QStringLiteral("application-menu-%1").arg(option.Name), faults);
        }
    }

    static RibbonHelpWindow* shownTooltip(CommandBand& ribbon)
    {
        RibbonHelpWindow* tip = ribbon.toolTipWindow();
        return tip && tip->isVisible() && tip->Tooltip ? tip : nullptr;
    }

    // The button's tab shown, the real pointer comes up from the band's bottom and rests on the
    // button until its tooltip shows and paints: the tooltip, its texts where it painted them and
    // the point rested on; none when none came.
    RibbonHelpWindow* restForTooltip(MainWindow& w, const QString& section, const QString& button,
                                     std::vector<PlacedText>& texts, QPoint& at)
    {
        CommandBand& ribbon = *w.Ribbon();
        const int tab = tabHoldingButton(ribbon, button);
        EXPECT_GE(tab, 0) << button.toStdString();
        if (tab < 0 || !showRibbonTab(w, tab))
            return nullptr;
        settle(300);
        const std::optional<QPoint> point = ribbonButtonPoint(w, section, button);
        if (!point)
            return nullptr;
        at = *point;
        mLog.clear();
        RealInput::moveTo(&ribbon, QPoint(at.x(), ribbon.height() - 4));
        RealInput::moveTo(&ribbon, at);
        RibbonHelpWindow* tip = nullptr;
        if (!waitFor(QStringLiteral("the button's tooltip"), [&] {
                tip = shownTooltip(ribbon);
                return tip && std::any_of(mLog.begin(), mLog.end(), [&](const Graphics::DrawnText& d) {
                           return d.device == &tip->Buffer.image();
                       });
            }))
            return nullptr;
        texts = paintedTexts(mLog, [&](const QPaintDevice* device) -> const QWidget* {
            return device == &tip->Buffer.image() ? tip->Display() : nullptr;
        });
        return tip;
    }

    // The settings window from its ribbon button, each page by a click on its tab.
    void walkSettingsPages(MainWindow& w)
    {
        ASSERT_TRUE(waitForMainWindow(w));
        clickThroughSettingsPages(w, [this](SettingsWindow& settings, int page) {
            expectNone(QStringLiteral("settings-page%1").arg(page), settingsPageFaults(settings));
        });
    }

    std::vector<Graphics::DrawnText> mLog;
};

// Ten recent files in the settings file, with long paths, the newest first.
QString recentFilesSection(const QString& folder)
{
    QString section = QStringLiteral("[RecentFiles]\n");
    for (int i = 0; i < 10; ++i)
        section += QStringLiteral("%1=%2/a skin with a rather long name number %3.xml\n")
                       .arg(i)
                       .arg(folder)
                       .arg(i + 1);
    return section;
}

} // namespace

TEST_P(FontSizeDpiWalks, SettingsWindowAndApplicationMenuFitTheScreen)
{
    ASSERT_TRUE(RealInput::available());
    if (!inFontSizeChild()) {
        runAtFontSize(GetParam());
        return;
    }
    const QString folder = Folders::documents() + QStringLiteral("/skins");
    const QString skin = copyPublishedSkin(folder);
    MainWindow* w = startWithSkin(skin, recentFilesSection(folder));
    ASSERT_TRUE(w);
    ASSERT_FALSE(HasFailure());
    settle(300);
    walkApplicationMenu(*w);
    if (HasFatalFailure())
        return;
    walkSettingsPages(*w);
    if (HasFatalFailure())
        return;
    expectAnswering(*w);
}

INSTANTIATE_TEST_SUITE_P(FontSize, FontSizeDpiWalks, ::testing::Values(8, 12, 16, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "points";
                         });

// ---- The ribbon's tooltip and the application menu's columns at the usual font and larger ----
//
// At the font resolution a user picks (the usual 96 dots an inch among them), with no recent
// files to widen the application menu: the tooltip shown by resting the real pointer on a
// ribbon button lays its bold title and its text out apart and whole, a click on the button
// closes it, and the column an option opens holds its heading and rows whole.

namespace {

// The same walk at a font resolution, for the tooltips and the Save As column.
class FontSizeTooltipWalks : public FontSizeDpiWalks
{
protected:
    QString kind() const override { return QStringLiteral("tip"); }

    // The real pointer rests on the Settings button until its tooltip shows: the tooltip's
    // title and text apart and whole. Then a real click on the button: the settings window
    // opens with no tooltip over it, and none comes back while it is open.
    void walkSettingsTooltip(MainWindow& w)
    {
        CommandBand& ribbon = *w.Ribbon();
        ASSERT_TRUE(waitForMainWindow(w));
        std::vector<PlacedText> texts;
        QPoint at;
        ASSERT_TRUE(restForTooltip(w, QStringLiteral("Options"), QStringLiteral("Settings"), texts, at));
        QStringList faults = faultsOf(texts);
        if (texts.size() < 2)
            faults
                << QStringLiteral("the tooltip shows %1 texts, not its title and its text").arg(texts.size());
        expectNone(QStringLiteral("settings-tooltip"), faults);

        // A click on the button while its tooltip shows.
        RealInput::click(&ribbon, at);
        ASSERT_TRUE(waitFor(QStringLiteral("the settings window"), [] {
            SettingsWindow* s = SettingsWindow::existing();
            return s && s->isVisible() && s->windowHandle() && s->windowHandle()->isExposed();
        }));
        EXPECT_FALSE(shownTooltip(ribbon)) << "the tooltip stays over the settings window";
        // Longer than a tooltip takes to show.
        settle(2500);
        EXPECT_FALSE(shownTooltip(ribbon)) << "a tooltip came back over the settings window";
        screenshot(step(QStringLiteral("settings-after-click")));
        SettingsWindow::existing()->close();
        ASSERT_TRUE(waitFor(QStringLiteral("the settings window to close"), [] {
            return !SettingsWindow::existing() || !SettingsWindow::existing()->isVisible();
        }));
    }

    // The application menu opened by a click; the pointer rests on Save As until its column
    // shows: its heading and rows whole inside the menu, none over another.
    void walkSaveAsColumn(MainWindow& w)
    {
        RibbonHelpWindow* popup = openMenuByClick(w);
        ASSERT_TRUE(popup);
        walkSubOptions(*popup, QStringLiteral("SaveAs"));
        closeMenuByEscape();
    }
};

} // namespace

TEST_P(FontSizeTooltipWalks, TooltipAndSaveAsColumnHoldTheirTexts)
{
    ASSERT_TRUE(RealInput::available());
    if (!inFontSizeChild()) {
        runAtFontSize(GetParam());
        return;
    }
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_FALSE(HasFailure());
    settle(300);
    walkSettingsTooltip(*w);
    if (HasFatalFailure())
        return;
    walkSaveAsColumn(*w);
    if (HasFatalFailure())
        return;
    expectAnswering(*w);
}

// 9 points is the usual font.
INSTANTIATE_TEST_SUITE_P(FontSize, FontSizeTooltipWalks, ::testing::Values(8, 9, 12, 16, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "points";
                         });

// ---- Every window the program can open, at every size, on a small screen, in a longer language ----
//
// The windows are found from the code: every class of src/ that is a dialog or a window of its
// own (a QDialog, a QMainWindow, or a widget made with a window's flags) must have its row in the
// table below, which opens it as the program does. A new window class without a row fails the
// test. Each size runs in a child of its own, at the font resolution that makes the usual font
// that large, on a 1024 x 700 screen, with a language whose every caption is longer than the
// English one (accented and non-Latin letters) written into the application folder. Each window
// lies inside the screen's free area; its labels and buttons are whole and apart where they lay
// their texts out, its fields no lower than a line of their font, and a Qt widget no smaller than
// its size hint needs for its text; the ribbon, the grid's headings and the status strip at
// 600 pixels wide shorten a caption only with "…". The windows that only show while the user
// works are opened as the user opens them: the splash screen at the start, the lists beside a
// grid cell and in the action editor by typing, the ribbon's pop-up as the application menu, a
// tooltip and a folded section, the emulator from its button. Qt's own message box (the close
// and picture-changed questions) and file dialogs are checked alike.

namespace {

// The classes of the program's sources that make windows of their own.
QStringList windowClassesInSources()
{
    const QDir sources(TestFolders::sourceFile(QStringLiteral("src")));
    QStringList found;
    const QRegularExpression declared(
        QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(QDialog|QMainWindow|QWidget)\b)"));
    QDirIterator files(sources.absolutePath(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString text = readText(path);
        for (auto match = declared.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QString name = m.captured(1);
            if (m.captured(2) != QLatin1String("QWidget")) {
                found << name;
                continue;
            }
            // A widget is a window when its constructor or its own code gives it a window's flags.
            const QString source = QFileInfo(path).path() + QLatin1Char('/') +
                                   QFileInfo(path).completeBaseName() + QStringLiteral(".cpp");
            const QString code = QFile::exists(source) ? readText(source) : text;
            const QRegularExpression windowFlags(
                QStringLiteral(
                    R"(%1::%1\([^)]*\)\s*:\s*QWidget\([^;{]*(Qt::(Window|Dialog|Tool|SplashScreen|Popup)\b|WindowFrame::dialogFlags))")
                    .arg(name));
            const QRegularExpression setFlags(
                QStringLiteral(R"(setWindowFlags\(\s*Qt::(Window|Dialog|Tool|SplashScreen|Popup)\b)"));
            if (windowFlags.match(code).hasMatch() ||
                (QFileInfo(source).completeBaseName() == name && setFlags.match(code).hasMatch()))
                found << name;
        }
    }
    found.removeDuplicates();
    found.sort();
    return found;
}

// A caption a few characters longer than the English one, its vowels accented, ending in Greek
// and Cyrillic letters; the placeholders kept whole and the marked letter kept.
QString longerCaption(const QString& english)
{
    static const QString plain = QStringLiteral("aeiouAEIOU");
    static const QString accented = QStringLiteral("áéïöüÅÉÏÖÜ");
    QString text;
    // A placeholder ("%SendEmail") runs from its "%" to the end of its word.
    bool placeholder = false;
    for (qsizetype i = 0; i < english.size(); ++i) {
        const QChar c = english.at(i);
        const qsizetype at = plain.indexOf(c);
        placeholder = c == QLatin1Char('%') || (placeholder && c.isLetterOrNumber());
        text += at >= 0 && !placeholder ? accented.at(at) : c;
    }
    return text + QStringLiteral(" Ωж");
}

// The language file: every text of the English one, longer.
void writeLongerLanguage(const QString& name)
{
    const QString english = readText(Folders::resources() + QStringLiteral("/Languages/English.lng"));
    ASSERT_FALSE(english.isEmpty());
    QStringList lines;
    for (const QString& line : english.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1String("[Lang=")))
            lines << QStringLiteral("[Lang=%1]").arg(name);
        else if (line.startsWith(QLatin1Char('[')) || equals < 0 || line.trimmed().isEmpty())
            lines << line;
        else
            lines << line.left(equals + 1) + longerCaption(line.mid(equals + 1).trimmed());
    }
    TestFolders::writeFile(Folders::application() + QStringLiteral("/Longer.lng"),
                           lines.join(QLatin1Char('\n')));
}

// The texts of a window whose pages scroll are whole where the user scrolls them to: only the
// window's own edges do not cut them.
bool scrollsItsPages(const QWidget& window)
{
    const auto* bar =
        window.findChild<const QScrollBar*>(QStringLiteral("PageScrollBar"), Qt::FindDirectChildrenOnly);
    return bar && bar->isVisible();
}

// Notes, each time the action editor's list of actions shows, whether the editor held the
// keyboard then: a list shown before the window manager gave the new editor the keyboard loses
// it to the editor at once and closes.
class ActionListShowings : public QObject
{
public:
    QList<bool> editorHeldTheKeyboard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* list = dynamic_cast<AutoCompleteSuggestion*>(watched))
                if (auto* editor = dynamic_cast<Window1*>(list->parentWidget()))
                    editorHeldTheKeyboard << editor->isActiveWindow();
        return QObject::eventFilter(watched, event);
    }
};

class FontSizeEveryWindow : public FontSizeDpiWalks
{
protected:
    QString kind() const override { return QStringLiteral("every-window"); }

    // The window's faults: its frame outside the screen's free area, its labels' and buttons'
    // texts cut or over each other, its fields and buttons lower than a line of their font, a
    // frame's title wider than the frame. The texts are the labels' and buttons' unless given.
    QStringList windowFaults(QWidget& window, const std::vector<PlacedText>* given = nullptr)
    {
        QStringList faults;
        QScreen* screen = window.screen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        const QRect frame = window.frameGeometry();
        // Under a window manager its frame as the X server holds it: Qt's account of the frame's
        // edges can come from the moment the window manager had made the frame but not yet sized
        // it, and stay so (a frame of 0 x 0 at scale 2 under openbox).
        if (WindowManager::running()) {
            const QString outside = WindowManager::frameOutsideWorkArea(window.objectName(), window);
            if (!outside.isEmpty())
                faults << outside;
        } else if (!available.contains(frame))
            faults << QStringLiteral("the frame %1,%2 %3x%4 leaves the screen's free area %5,%6 %7x%8")
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(available.x())
                          .arg(available.y())
                          .arg(available.width())
                          .arg(available.height());
        // A tiling window manager lays no window of the program beside the main window.
        if (const MainWindow* main = MainWindow::existing();
            WindowManager::tiling() && main && main != &window && main->isVisible()) {
            const QString beside = WindowManager::besideMainWindow(window, *main);
            if (!beside.isEmpty())
                faults << beside;
        }
        std::vector<PlacedText> texts = given ? *given : widgetTexts(window);
        // A page that scrolls is not cut by the window's lower or upper edge.
        if (scrollsItsPages(window))
            for (PlacedText& text : texts)
                if (!text.room.isEmpty())
                    text.room = QRectF(text.room.left(), -1e6, text.room.width(), 2e6);
        faults << faultsOf(texts);
        faults << underPageScrollBar(window);
        for (const QWidget* w : window.findChildren<const QWidget*>()) {
            if (!w->isVisible() || w->window() != &window ||
                qobject_cast<const QComboBox*>(w->parentWidget()))
                continue;
            const bool field = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
                               qobject_cast<const QPushButton*>(w);
            const QFontMetrics metrics(w->font());
            if (field && w->height() < metrics.height() + 2)
                faults << QStringLiteral("%1 \"%2\" is %3 pixels high for a line of %4")
                              .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                              .arg(w->height())
                              .arg(metrics.height());
            if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
                const int title = metrics.horizontalAdvance(box->title());
                if (title + 2 * metrics.averageCharWidth() > box->width())
                    faults << QStringLiteral("the frame \"%1\" (%2 pixels) is narrower than its title (%3)")
                                  .arg(box->title())
                                  .arg(box->width())
                                  .arg(title);
            }
        }
        return faults;
    }

    // Once the window's frame (its inside where it has none) stays where it is and the program
    // has taken in where it is: a window manager may still be mapping and placing it, and until
    // its answer comes in the program may hold the window as empty.
    static bool placed(const QString& name, QWidget& window)
    {
        const bool steady = WindowManager::waitForSteadyFrame(name, window, [&window] {
            return window.isVisible() && !WindowManager::frame(window).isEmpty() &&
                   !window.geometry().isEmpty();
        });
        settle(300);
        return steady;
    }

    // A window opened, shown and checked, then closed.
    void checkWindow(const QString& name, QWidget* window)
    {
        ASSERT_TRUE(window) << name.toStdString() << " did not open";
        ASSERT_TRUE(waitFor(QStringLiteral("%1 on the screen").arg(name), [&] {
            return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
        }));
        ASSERT_TRUE(placed(name, *window));
        expectNone(name, windowFaults(*window));
        mChecked << name;
    }

    void closeWindow(QWidget* window)
    {
        if (!window)
            return;
        const QPointer<QWidget> kept(window);
        window->close();
        waitFor([&] { return !kept || !kept->isVisible(); });
        settle(100);
    }

    // The ribbon at the window's width, each tab shown: no caption cut or over another, the
    // tabs' labels before the fold button, a caption shortened only when the strip is too narrow.
    void checkRibbon(MainWindow& w, const QString& widthName, bool shortenedAllowed)
    {
        CommandBand& ribbon = *w.Ribbon();
        for (int t = 0; t < ribbon.TabCount(); ++t) {
            SCOPED_TRACE(t);
            ASSERT_TRUE(showRibbonTab(w, (t + 1) % ribbon.TabCount()));
            settle(100);
            ASSERT_TRUE(showTabPainted(w, t, mLog));
            settle(200);
            std::vector<PlacedText> texts =
                paintedTexts(mLog, [&](const QPaintDevice* device) -> const QWidget* {
                    return device == &ribbon.buffer().image() ? &ribbon : nullptr;
                });
            QStringList faults;
            const QPointF corner = ribbon.mapToGlobal(QPoint(0, 0));
            // The strip's labels end a space before the fold button at the strip's right end.
            const double space = QFontMetricsF(Graphics::font(QStringLiteral("System"), 0))
                                     .horizontalAdvance(QLatin1Char(' '));
            // A tab's label shortens only when the strip cannot hold the labels whole.
            const bool stripFull = std::any_of(ribbon.Tabs.begin(), ribbon.Tabs.end(),
                                               [](const auto& tab) { return tab->LabelLimit > 0; });
            for (PlacedText& text : texts) {
                const bool inStrip = text.box.top() < corner.y() + ribbon.TabHeight;
                if (inStrip)
                    text.room &= QRectF(corner, QSizeF(ribbon.width() - 23 - space + 1, ribbon.TabHeight));
                const bool shortened = text.text.endsWith(QChar(0x2026));
                if (shortened && (inStrip ? !stripFull : !shortenedAllowed))
                    faults << QStringLiteral("shortened with room: %1").arg(describe(text));
            }
            faults << faultsOf(texts);
            expectNone(QStringLiteral("%1-ribbon-tab%2").arg(widthName).arg(t), faults);
        }
    }

    // The grid's headings: each within its column, shortened only with "…"; the status strip's
    // message whole while the version number can give it room.
    void checkGridAndStatus(MainWindow& w, const QString& widthName)
    {
        AttrGridView& view = *w.AttrGrid();
        QStringList faults;
        for (int c = 0; c < view.grid().ColumnCount(); ++c) {
            const QString shown = view.ShownHeading(c);
            const QRect room = view.HeadingTextRect(c);
            const QString heading = view.grid().Heading(c);
            if (shown != heading && !shown.isEmpty() && !shown.endsWith(QChar(0x2026)))
                faults << QStringLiteral("the heading \"%1\" shows as \"%2\"").arg(heading, shown);
            if (shown.isEmpty() && room.width() > 20)
                faults << QStringLiteral("the heading \"%1\" is not shown at all").arg(heading);
        }
        InfoStrip& strip = *w.macBar();
        const QString message = Language::Lng(QStringLiteral("ApplyNeedsOneElement"));
        strip.SetText(message, 1, 0);
        // The strip as the screen shows it after the paint the message caused, never forced.
        const QString differences = ScreenTruth::differences(w, QStringLiteral("%1-status").arg(widthName));
        EXPECT_TRUE(differences.isEmpty()) << differences.toStdString();
        const double needed = QFontMetricsF(strip.font()).horizontalAdvance(message) + 8;
        if (needed < strip.width() / 2 && strip.PartCut(1))
            faults << QStringLiteral("the message \"%1\" is shortened in a strip of %2 pixels")
                          .arg(message)
                          .arg(strip.width());
        expectNone(QStringLiteral("%1-grid-and-status").arg(widthName), faults);
        strip.SetText(QString(), 1, 0);
    }

    // A modal window, opened from the event loop as the program opens it, checked once it is on
    // the screen and closed with Escape. The window's texts are its labels' and buttons' unless
    // the window tells them.
    void checkModal(const QString& name, const std::function<void()>& how,
                    const std::function<std::vector<PlacedText>(QWidget&)>& textsOf = {})
    {
        answers.add(name, [this, name, textsOf](QWidget* dialog) {
            QWidget& window = *dialog->window();
            EXPECT_TRUE(placed(name, window));
            const std::vector<PlacedText> texts = textsOf ? textsOf(window) : widgetTexts(window);
            expectNone(name, windowFaults(window, &texts));
            mChecked << name;
            // Escape closes a list it opened first, then the window.
            escapeUntilClosed(window);
        });
        QTimer::singleShot(0, how);
        EXPECT_TRUE(waitForAnswers());
    }

    // The editor's completion list, opened as the user opens it: its entries and its own texts
    // whole and apart, the list inside the screen's free area; closed with Escape, the typing
    // taken back.
    void checkCompletionList(MainWindow& w)
    {
        CodeEditField& editor = *w.Skin_EditField();
        const QString before = editor.Text();
        SuggestionWindow* const list =
            openCompletionListBelow(editor, pointAtCharacter(editor, editor.CharPosAtLineNum(12) + 20));
        ASSERT_TRUE(list) << "the completion list did not open";
        settle(300);
        QStringList faults;
        std::vector<PlacedText> texts = completionListTexts(*list, faults);
        EXPECT_FALSE(texts.empty()) << "the completion list shows no entry";
        for (const PlacedText& text : widgetTexts(*list))
            texts.push_back(text);
        faults << windowFaults(*list, &texts);
        expectNone(QStringLiteral("SuggestionWindow"), faults);
        mChecked << QStringLiteral("SuggestionWindow");
        closeCompletionList(editor, before);
    }

    // The splash screen as the start shows it, looked at when it hands over to the main window:
    // its frame on the screen, the version and the step it names whole where it drew them.
    QStringList splashFaults(SplashScreen& splash)
    {
        const Picture* picture = x_Splashscreen2::Splashscreen2();
        std::vector<Graphics::DrawnText> drawn;
        for (Graphics::DrawnText d : mLog)
            if ((picture && d.device == &picture->image()) || d.text == splash.CurrentAction() ||
                d.text == QStringLiteral("Version ") + App::VersionNumber) {
                // The splash copies its picture and the step's caption onto itself at its corner,
                // at its scale (smaller on a screen smaller than the picture).
                const qreal scale = splash.PictureScale();
                d.device = &splash;
                d.box = QRectF(d.box.topLeft() * scale, d.box.size() * scale);
                if (!d.clip.isEmpty())
                    d.clip = QRectF(d.clip.topLeft() * scale, d.clip.size() * scale);
                drawn.push_back(d);
            }
        const std::vector<PlacedText> texts =
            paintedTexts(drawn, [&](const QPaintDevice* device) -> const QWidget* {
                return device == &splash ? &splash : nullptr;
            });
        QStringList faults = windowFaults(splash, &texts);
        if (texts.size() < 2)
            faults << QStringLiteral("the splash shows %1 texts, not its version and its step")
                          .arg(texts.size());
        return faults;
    }

    // The grid's list beside a cell, opened as the user opens it: the slider's lines selected
    // with real keys, its Action cell clicked and a letter typed. The entries whole inside the
    // list, the list inside the screen's free area; Escape closes the list, a second the cell.
    void checkGridSuggestionList(MainWindow& w)
    {
        AttrGridBox& grid = w.GetAttrGrid();
        AttrGridView& view = *w.AttrGrid();
        CodeEditField& editor = *w.Skin_EditField();
        RealInput::click(&editor, QPoint(80, 20));
        ASSERT_TRUE(
            waitFor(QStringLiteral("the editor to take the keys"), [&] { return editor.hasFocus(); }));
        // Home: the column the Down key keeps is the line's start.
        RealInput::key(Qt::Key_Home);
        selectLinesByKeys(editor, QStringLiteral("<slider action=\"pitch\""), 7);
        const QString action = QStringLiteral("Parameters.Action");
        ASSERT_TRUE(waitFor(QStringLiteral("the slider in the grid"), [&] {
            return grid.CellValue(action, false) == QLatin1String("pitch");
        })) << editor.SelText().toStdString();
        const QString before = grid.CellValue(action, false);
        ASSERT_TRUE(clickGridCell(w, action));
        ASSERT_TRUE(waitFor(QStringLiteral("the Action cell open for typing"),
                            [&] { return view.ActiveCell() && view.ActiveCell()->hasFocus(); }));
        RealInput::key(Qt::Key_A, Qt::ControlModifier);
        RealInput::type(QStringLiteral("p"));
        AttrGridSuggestion* list = nullptr;
        ASSERT_TRUE(waitFor(QStringLiteral("the grid's list of actions, grown"), [&] {
            list = qobject_cast<AttrGridSuggestion*>(grid.SuggestionWnd());
            return list && list->isVisible() && list->windowHandle() && list->windowHandle()->isExposed() &&
                   !list->Timer2->isActive() && list->optionList->count() > 1;
        }));
        settle(300);
        QStringList faults;
        const std::vector<PlacedText> texts = listEntryTexts(*list->optionList, faults);
        if (texts.empty())
            faults << QStringLiteral("the list shows no entry");
        faults << windowFaults(*list, &texts);
        expectNone(QStringLiteral("AttrGridSuggestion"), faults);
        mChecked << QStringLiteral("AttrGridSuggestion");
        // The value typed back, the list closed with Escape, the cell with Return.
        RealInput::key(Qt::Key_A, Qt::ControlModifier);
        RealInput::type(before);
        RealInput::key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor(QStringLiteral("Escape to close the list"), [&] {
            auto* open = qobject_cast<QWidget*>(grid.SuggestionWnd());
            return !open || !open->isVisible();
        }));
        RealInput::key(Qt::Key_Return);
        ASSERT_TRUE(waitFor(QStringLiteral("Return to close the cell"), [&] { return !view.ActiveCell(); }));
        EXPECT_EQ(grid.CellValue(action, false), before);
        // The text has the keyboard again, its caret at the start as the program opened it.
        RealInput::click(&editor, QPoint(80, 20));
        ASSERT_TRUE(waitFor(QStringLiteral("the editor's keyboard"), [&] { return editor.hasFocus(); }));
        RealInput::key(Qt::Key_Home, Qt::ControlModifier);
    }

    // The action editor's list, opened as the user opens it: the editor opened and the start of
    // an action typed into it. The entries whole inside the list, the list inside the screen's
    // free area; Escape closes the list, a second the editor.
    void checkActionEditorList(MainWindow& w)
    {
        const QString name = QStringLiteral("AutoCompleteSuggestion");
        answers.add(name, [this, name](QWidget* dialog) {
            auto* actions = dynamic_cast<Window1*>(dialog->window());
            ASSERT_TRUE(actions) << "not the action editor: " << ModalAnswers::describe(dialog).toStdString();
            settle(300);
            RealInput::type(QStringLiteral("p"));
            AutoCompleteSuggestion* list = nullptr;
            const bool shown = waitFor(QStringLiteral("the action editor's list, grown"), [&] {
                list = actions->SuggestionWnd();
                return list && list->isVisible() && list->windowHandle() &&
                       list->windowHandle()->isExposed() && !list->Timer2().isActive() &&
                       list->optionList()->count() > 1 &&
                       list->optionList()->item(0)->text().startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
            });
            if (shown) {
                settle(300);
                QStringList faults;
                const std::vector<PlacedText> texts = listEntryTexts(*list->optionList(), faults);
                if (texts.empty())
                    faults << QStringLiteral("the list shows no entry");
                faults << windowFaults(*list, &texts);
                expectNone(name, faults);
                mChecked << name;
            }
            escapeUntilClosed(*actions);
        });
        ActionListShowings showings;
        qApp->installEventFilter(&showings);
        QTimer::singleShot(0, [&w] { Window1::Shared(&w, w.document())->ShowModal(QString()); });
        EXPECT_TRUE(waitForAnswers());
        qApp->removeEventFilter(&showings);
        // The list the editor offers as it opens, and the one the typing opened.
        EXPECT_FALSE(showings.editorHeldTheKeyboard.isEmpty()) << "the action editor's list never showed";
        for (const bool held : std::as_const(showings.editorHeldTheKeyboard))
            EXPECT_TRUE(held) << "the action editor's list showed before the editor held the keyboard";
    }

    // The ribbon's pop-up window in the uses the user calls it up in: the application menu by a
    // click on its button (and each column an option opens), and a button's tooltip by resting
    // the pointer on it. Each inside the screen's free area, its texts whole and apart.
    void checkRibbonPopups(MainWindow& w)
    {
        RibbonHelpWindow* menu = openMenuByClick(w);
        ASSERT_TRUE(menu) << "the application menu did not open";
        std::vector<PlacedText> texts = paintedTexts(mLog, [&](const QPaintDevice* device) -> const QWidget* {
            return device == &menu->Buffer.image() ? menu->Display() : nullptr;
        });
        expectNone(QStringLiteral("RibbonHelpWindow-menu"), windowFaults(*menu, &texts));
        walkSubOptions(*menu);
        closeMenuByEscape();
        if (HasFatalFailure())
            return;

        CommandBand& ribbon = *w.Ribbon();
        QPoint at;
        RibbonHelpWindow* tip =
            restForTooltip(w, QStringLiteral("Options"), QStringLiteral("Settings"), texts, at);
        ASSERT_TRUE(tip) << "no tooltip came";
        settle(200);
        expectNone(QStringLiteral("RibbonHelpWindow-tooltip"), windowFaults(*tip, &texts));
        // The pointer goes on to the editor; the tooltip goes.
        RealInput::moveTo(w.Skin_EditField(), QPoint(80, 20));
        ASSERT_TRUE(waitFor(QStringLiteral("the tooltip to go"), [&] { return !shownTooltip(ribbon); }));
        mChecked << QStringLiteral("RibbonHelpWindow");
    }

    // The folded sections of every tab at the window's width, each opened by a click and closed
    // with Escape: the pop-up inside the screen's free area, its captions whole and apart.
    void checkFoldedSections(MainWindow& w)
    {
        CommandBand& ribbon = *w.Ribbon();
        int folded = 0;
        for (int t = 0; t < ribbon.TabCount(); ++t) {
            SCOPED_TRACE(t);
            ASSERT_TRUE(showRibbonTab(w, t));
            settle(200);
            for (const auto& section : ribbon.Tabs.at(t)->Sections) {
                if (!section->Visible || section->TempMode != 2)
                    continue;
                SCOPED_TRACE(section->Caption.toStdString());
                ++folded;
                mLog.clear();
                RealInput::click(&ribbon, QPoint(section->X + section->TempWidth / 2, section->Y + 30));
                RibbonHelpWindow* popup = nullptr;
                ASSERT_TRUE(waitFor(QStringLiteral("the folded section's pop-up"), [&] {
                    popup = RibbonHelpWindow::ExistingShared();
                    return popup && popup->isVisible() && popup->windowHandle() &&
                           popup->windowHandle()->isExposed() &&
                           std::any_of(mLog.begin(), mLog.end(), [&](const Graphics::DrawnText& d) {
                               return d.device == &popup->Buffer.image();
                           });
                }));
                settle(200);
                const std::vector<PlacedText> texts =
                    paintedTexts(mLog, [&](const QPaintDevice* device) -> const QWidget* {
                        return device == &popup->Buffer.image() ? popup->Display() : nullptr;
                    });
                // A section whose small buttons are wider than the whole screen (the element
                // types at 20 points in a longer language) lays them in more rows.
                expectNone(QStringLiteral("RibbonHelpWindow-tab%1-%2").arg(t).arg(section->Name),
                           windowFaults(*popup, &texts));
                RealInput::key(Qt::Key_Escape);
                ASSERT_TRUE(waitFor(QStringLiteral("Escape to close the pop-up"), [] {
                    RibbonHelpWindow* open = RibbonHelpWindow::ExistingShared();
                    return !open || !open->isVisible();
                }));
            }
        }
        EXPECT_GT(folded, 0) << "no section folds at " << w.contentWidth() << " pixels";
    }

    // The remote-control emulator from its ribbon button, with a page of an iPhone remote open:
    // the device inside the screen's free area, and the notice it shows first laid out whole.
    void checkEmulator(MainWindow& w)
    {
        const QString folder = Folders::documents() + QStringLiteral("/remote");
        QDir().mkpath(folder);
        const QString page = folder + QStringLiteral("/page.xml");
        TestFolders::writeFile(page, QStringLiteral("<skin name=\"page\" version=\"1\" width=\"320\" "
                                                    "height=\"460\">\n<button action=\"play\">\n"
                                                    "<pos x=\"10\" y=\"10\"/>\n<size width=\"60\" "
                                                    "height=\"40\"/>\n</button>\n</skin>\n"));
        QImage picture(320, 460, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 90));
        ASSERT_TRUE(picture.save(folder + QStringLiteral("/page.png")));
        w.Open_Picture(folder + QStringLiteral("/page.png"), true);
        CommandBand& ribbon = *w.Ribbon();
        ASSERT_TRUE(waitFor(QStringLiteral("the page open with its picture"), [&] {
            const auto button = ribbon.GetButton(QStringLiteral("Emulator"));
            return w.Document == page && button && button->Visible;
        }));
        ASSERT_TRUE(showRibbonTab(w, 0));
        settle(300);
        answers.add(QStringLiteral("the emulator's notice"), [this](QWidget* dialog) {
            QWidget& window = *dialog->window();
            EXPECT_TRUE(placed(QStringLiteral("the emulator's notice"), window));
            auto* notice = dynamic_cast<Message_Window*>(&window);
            EXPECT_TRUE(notice) << "not the emulator's notice: "
                                << ModalAnswers::describe(dialog).toStdString();
            const std::vector<PlacedText> texts = notice ? noticeTexts(*notice) : widgetTexts(window);
            expectNone(QStringLiteral("SkinEmulator-notice"), windowFaults(window, &texts));
            RealInput::key(Qt::Key_Return);
        });
        // The Save section folds when the tab has no room for it: its pop-up holds the button.
        std::shared_ptr<RibbonSection> save;
        for (const auto& section : ribbon.Tabs.at(0)->Sections)
            if (section->Name == QLatin1String("Save"))
                save = section;
        ASSERT_TRUE(save);
        if (save->TempMode == 2) {
            RealInput::click(&ribbon, QPoint(save->X + save->TempWidth / 2, save->Y + 30));
            RibbonHelpWindow* popup = nullptr;
            ASSERT_TRUE(waitFor(QStringLiteral("the Save section's pop-up"), [&] {
                popup = RibbonHelpWindow::ExistingShared();
                return popup && popup->isVisible() && popup->windowHandle() &&
                       popup->windowHandle()->isExposed();
            }));
            settle(300);
            for (const auto& button : save->Buttons)
                if (button->Name == QLatin1String("Emulator"))
                    RealInput::click(popup->Display(),
                                     QPoint(button->X + std::max(4, button->RealWidth / 2), button->Y + 12));
        } else {
            ASSERT_TRUE(clickRibbonButton(w, QStringLiteral("Save"), QStringLiteral("Emulator")));
        }
        ASSERT_TRUE(waitFor(QStringLiteral("the emulator on the screen"), [] {
            SkinEmulator* emulator = SkinEmulator::Existing();
            return emulator && emulator->isVisible() && emulator->windowHandle() &&
                   emulator->windowHandle()->isExposed();
        }));
        EXPECT_TRUE(waitForAnswers());
        SkinEmulator* emulator = SkinEmulator::Existing();
        ASSERT_TRUE(emulator);
        // The device's picture has no text of the program's own.
        const std::vector<PlacedText> none;
        expectNone(QStringLiteral("SkinEmulator"), windowFaults(*emulator, &none));
        mChecked << QStringLiteral("SkinEmulator");
        closeWindow(emulator);
    }

    // Qt's own message box, for a question the program asks, and Qt's file dialogs, opened as
    // the program opens them: each inside the screen's free area, its labels and buttons whole.
    void checkQtDialogs(MainWindow& w)
    {
        // The close question of a changed text.
        CodeEditField& editor = *w.Skin_EditField();
        const QString before = editor.Text();
        RealInput::click(&editor, QPoint(80, 20));
        ASSERT_TRUE(waitFor(QStringLiteral("the editor's keyboard"), [&] { return editor.hasFocus(); }));
        RealInput::type(QStringLiteral("x"));
        ASSERT_TRUE(waitFor(QStringLiteral("the typed letter"), [&] { return editor.Text() != before; }));
        checkModal(QStringLiteral("QMessageBox-close"), [&w] { w.close(); });
        ASSERT_TRUE(w.isVisible()) << "Escape on the close question closed the window";
        ASSERT_TRUE(waitForMainWindow(w));
        RealInput::click(&editor, QPoint(80, 20));
        for (int undo = 0; undo < 4 && editor.Text() != before; ++undo) {
            RealInput::key(Qt::Key_Z, Qt::ControlModifier);
            settle(100);
        }
        ASSERT_EQ(editor.Text(), before);

        // The picture changed by another program.
        const QString picture = w.PicturePath;
        ASSERT_FALSE(picture.isEmpty());
        checkModal(QStringLiteral("QMessageBox-picture-changed"), [picture] {
            QFile file(picture);
            file.open(QIODevice::ReadWrite);
            file.setFileTime(QDateTime::currentDateTime().addSecs(30), QFileDevice::FileModificationTime);
        });
        ASSERT_TRUE(waitForMainWindow(w));

        // Open and Save As.
        checkModal(QStringLiteral("QFileDialog-open"), [&w] { w._FileOpenXML_Action(); });
        ASSERT_TRUE(waitForMainWindow(w));
        checkModal(QStringLiteral("QFileDialog-save"),
                   [&w] { w.SaveFile(QString(), true, QStringLiteral("XML")); });
        ASSERT_TRUE(waitForMainWindow(w));
    }

    QStringList mChecked;
};

} // namespace

TEST_P(FontSizeEveryWindow, EachWindowFitsTheSmallScreenWithItsTextsWhole)
{
    ASSERT_TRUE(RealInput::available());
    if (!inFontSizeChild()) {
        // A child of its own on a 1024 x 700 screen: at the font size, or at the usual font at
        // device scale 2 (a screen of 512 x 350 points).
        if (GetParam() == kAtScale2)
            runOnScreenOfItsOwn(QStringLiteral("1024x700x24"),
                                {{QStringLiteral("VEXLOR_FONT_DPI_CHILD"), QStringLiteral("1")},
                                 {QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("1")},
                                 {QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")}});
        else
            runAtFontSize(GetParam(), QStringLiteral("1024x700x24"));
        return;
    }
    const QStringList classes = windowClassesInSources();
    ASSERT_GE(classes.size(), 10) << classes.join(QLatin1Char(' ')).toStdString();

    writeLongerLanguage(QStringLiteral("Longer"));
    if (HasFatalFailure())
        return;
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    seedSettings();
    // The language of longer captions.
    QString settings = readText(Folders::settingsFile());
    settings.replace(QStringLiteral("Lang=English"), QStringLiteral("Lang=Longer"));
    // A window as large as the small screen leaves it.
    settings.replace(QStringLiteral("W=1500\nH=900"), QStringLiteral("W=1000\nH=640"));
    TestFolders::writeFile(Folders::settingsFile(), settings);
    // The splash screen, looked at as it hands over to the main window.
    QStringList splashFaults;
    bool splashSeen = false;
    const std::function<void(SplashScreen&)> handOver = SplashScreen::HandOver;
    SplashScreen::HandOver = [&, handOver](SplashScreen& splash) {
        if (!splashSeen) {
            splashSeen = true;
            screenshot(step(QStringLiteral("SplashScreen")));
            splashFaults = this->splashFaults(splash);
        }
        handOver(splash);
    };
    MainWindow* w = start({skin});
    SplashScreen::HandOver = handOver;
    ASSERT_TRUE(w);
    waitFor(QStringLiteral("the launch document to open"),
            [&] { return w->Document == skin && !w->Skin_Canvas()->BackGround().isNull(); });
    ASSERT_TRUE(waitForMainWindow(*w));
    settle(300);
    ASSERT_TRUE(Language::Lng(QStringLiteral("Save")).endsWith(QStringLiteral(" Ωж")))
        << "the longer language is not loaded: " << Language::Lng(QStringLiteral("Save")).toStdString();

    // How each window is opened, as the program opens it; the main window and its pop-ups are
    // looked at where they show.
    using Opener = std::function<void()>;
    const auto open = [&](const QString& name, const std::function<QWidget*()>& how) {
        SCOPED_TRACE(name.toStdString());
        QWidget* window = how();
        checkWindow(name, window);
        closeWindow(window);
    };
    const auto shownBy = [&](const QString& name, const std::function<QWidget*()>& how) {
        return QPair<QString, Opener>(name, [&open, name, how] { open(name, how); });
    };
    const QList<QPair<QString, Opener>> table = {
        {QStringLiteral("SplashScreen"),
         [&] {
             ASSERT_TRUE(splashSeen) << "the splash screen did not hand over";
             expectNone(QStringLiteral("SplashScreen"), splashFaults);
             mChecked << QStringLiteral("SplashScreen");
         }},
        {QStringLiteral("MainWindow"),
         [&] {
             expectNone(QStringLiteral("MainWindow"), windowFaults(*w).filter(QStringLiteral("frame")));
             mChecked << QStringLiteral("MainWindow");
             checkRibbon(*w, QStringLiteral("wide"), false);
             checkGridAndStatus(*w, QStringLiteral("wide"));
         }},
        {QStringLiteral("AttrGridSuggestion"), [&] { checkGridSuggestionList(*w); }},
        shownBy(QStringLiteral("CloneElementsWindow"),
                [&]() -> QWidget* {
                    w->ShowCloneElementsWindow();
                    return CloneElementsWindow::Existing();
                }),
        shownBy(QStringLiteral("Find_Window"),
                [&]() -> QWidget* {
                    w->ShowFindWindow();
                    return Find_Window::Existing();
                }),
        {QStringLiteral("SettingsWindow"),
         [&] {
             w->ShowSettingsWindow(-1);
             SettingsWindow* settings = SettingsWindow::existing();
             ASSERT_TRUE(settings);
             for (int page = 0; page < settings->TabPanel1()->count(); ++page) {
                 settings->TabPanel1()->setCurrentIndex(page);
                 settle(200);
                 checkWindow(QStringLiteral("SettingsWindow-page%1").arg(page), settings);
             }
             mChecked << QStringLiteral("SettingsWindow");
             closeWindow(settings);
         }},
        shownBy(QStringLiteral("About_Window"), [&]() -> QWidget* { return About_Window::ShowWindow(w); }),
        shownBy(QStringLiteral("Translate_Window"),
                [&]() -> QWidget* { return Translate_Window::ShowWindow(); }),
        shownBy(QStringLiteral("FindElement_Window"),
                [&]() -> QWidget* {
                    w->ShowFindElementWindow(10, 10, 100, 60);
                    return FindElement_Window::Existing();
                }),
        shownBy(QStringLiteral("RelativeSkin_Window"),
                [&]() -> QWidget* {
                    w->ShowRelativeSkinWindow();
                    return RelativeSkin_Window::Existing();
                }),
        shownBy(QStringLiteral("PictureHighlight_Window"),
                [&]() -> QWidget* {
                    w->ShowPictureHighlighter();
                    return PictureHighlight_Window::Existing();
                }),
        shownBy(QStringLiteral("CheckForUpdate_Window"),
                [&]() -> QWidget* {
                    CheckForUpdate_Window::ShowWindow();
                    return CheckForUpdate_Window::Instance();
                }),
        {QStringLiteral("ContactWindow"),
         [&] { checkModal(QStringLiteral("ContactWindow"), [] { ContactWindow::ShowWindow(); }); }},
        {QStringLiteral("Window1"),
         [&] {
             checkModal(QStringLiteral("Window1"),
                        [w] { Window1::Shared(w, w->document())->ShowModal(QString()); });
         }},
        {QStringLiteral("AttrGridWindow"),
         [&] {
             checkModal(QStringLiteral("AttrGridWindow"), [w] {
                 AttrGridWindow window(w->AttrGrid(), 0, QString(), 0);
                 Host::instance().runModal(window);
             });
         }},
        {QStringLiteral("SuggestionWindow"), [&] { checkCompletionList(*w); }},
        {QStringLiteral("Message_Window"),
         [&] {
             // The welcome notice, as the first start shows it.
             checkModal(
                 QStringLiteral("Message_Window"),
                 [w] { Message_Window::Show(Language::Messages[39], 1, 0, w); },
                 [](QWidget& window) {
                     auto* notice = dynamic_cast<Message_Window*>(&window);
                     EXPECT_TRUE(notice) << "not the welcome notice";
                     return notice ? noticeTexts(*notice) : widgetTexts(window);
                 });
         }},
        shownBy(QStringLiteral("WindowAttrGrid"),
                [&]() -> QWidget* {
                    WindowAttrGrid* floating = WindowAttrGrid::Shared(*w);
                    floating->show();
                    return floating;
                }),
        {QStringLiteral("AutoCompleteSuggestion"), [&] { checkActionEditorList(*w); }},
        {QStringLiteral("RibbonHelpWindow"), [&] { checkRibbonPopups(*w); }},
        {QStringLiteral("Qt's dialogs"), [&] { checkQtDialogs(*w); }},
        // Last: it opens a remote control's page in place of the skin.
        {QStringLiteral("SkinEmulator"), [&] { checkEmulator(*w); }},
    };
    QStringList unknown;
    for (const QString& name : classes) {
        const bool listed =
            std::any_of(table.begin(), table.end(), [&](const auto& row) { return row.first == name; });
        if (!listed)
            unknown << name;
    }
    EXPECT_TRUE(unknown.isEmpty()) << "window classes without a row in the table: "
                                   << unknown.join(QStringLiteral(", ")).toStdString();
    for (const auto& [name, how] : table) {
        SCOPED_TRACE(name.toStdString());
        how();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitForMainWindow(*w));
    }

    // A tiling window manager gives the main window its share of the screen: no user narrows it.
    if (WindowManager::tiling()) {
        expectAnswering(*w);
        return;
    }
    // 600 pixels wide, or as wide as the screen's free area leaves it, frame and all, where that
    // is narrower (at scale 2).
    w->showNormal();
    const int narrow = std::min(600, WindowFrame::inside(w->screen()->availableGeometry(), *w).width());
    w->resize(narrow, w->height());
    ASSERT_TRUE(waitFor(QStringLiteral("the window to be %1 pixels wide").arg(narrow),
                        [w, narrow] { return w->contentWidth() == narrow; }));
    settle(300);
    checkRibbon(*w, QStringLiteral("narrow"), true);
    if (HasFatalFailure())
        return;
    checkFoldedSections(*w);
    if (HasFatalFailure())
        return;
    checkGridAndStatus(*w, QStringLiteral("narrow"));
    expectAnswering(*w);
}

INSTANTIATE_TEST_SUITE_P(FontSize, FontSizeEveryWindow, ::testing::Values(8, 12, 16, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "points";
                         });
// The smallest and the largest size again under a window manager (openbox), which frames every
// window: each frame, title bar and all, lies on the screen's free area; and the usual font at
// device scale 2, where the screen is 512 x 350 points.
INSTANTIATE_TEST_SUITE_P(FontSizeWindowManager, FontSizeEveryWindow, ::testing::Values(8, 20, kAtScale2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kAtScale2 ? std::string("scale2")
                                                            : std::to_string(info.param) + "points";
                         });

// The usual font under a tiling window manager (i3), which lays a usual window beside the others:
// every window of the program floats over the main window, which keeps at least its least size.
INSTANTIATE_TEST_SUITE_P(TilingWindowManager, FontSizeEveryWindow, ::testing::Values(9),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "points";
                         });

// ---- Contact Me in a longer language, at the usual font and larger ----
//
// The window opened with real clicks on its ribbon button, in the language whose every text is
// longer than the English one: every line of its message shows on the screen, whole and above
// its buttons, as Qt's own label shows the message laid out at the same width with all the
// room it needs.

namespace {

// Each word of the line's text two fifths longer (its first letters once more); a placeholder,
// a line end ("\\n") and the key before "=" kept.
QString fortyPercentLonger(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    QString text = line.left(equals + 1);
    static const QRegularExpression word(QStringLiteral(R"((\\n|%\w+|\w+|\W))"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    for (auto match = word.globalMatch(line.mid(equals + 1)); match.hasNext();) {
        const QString piece = match.next().captured(1);
        text += piece;
        if (piece.size() > 1 && piece.at(0).isLetter())
            text += piece.left((piece.size() * 2 + 4) / 5);
    }
    return text;
}

class ContactInALongerLanguage : public FontSizeDpiWalks
{
protected:
    QString kind() const override { return QStringLiteral("contact"); }

    // The faults of the window as the screen shows it.
    QStringList contactFaults(ContactWindow& contact)
    {
        QStringList faults;
        QLabel& message = *contact.StaticText1();
        QLabel whole(message.text());
        whole.setTextFormat(Qt::PlainText);
        whole.setWordWrap(true);
        whole.setAlignment(message.alignment());
        whole.setFont(message.font());
        whole.setPalette(message.palette());
        whole.resize(message.width(), whole.heightForWidth(message.width()));
        const QImage expected = whole.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = ScreenGrab::area(message, QRect(QPoint(0, 0), whole.size()));
        if (shown != expected) {
            faults << QStringLiteral("the message (%1 pixels high laid out whole, from %2 in a window %3 "
                                     "high) does not show whole on the screen")
                          .arg(whole.height())
                          .arg(message.y())
                          .arg(contact.height());
            const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
            if (!folder.isEmpty()) {
                shown.save(folder + QStringLiteral("/%1-shown.png").arg(step(QStringLiteral("message"))));
                expected.save(folder + QStringLiteral("/%1-whole.png").arg(step(QStringLiteral("message"))));
            }
        }
        for (const QPushButton* button : {contact.Send_email_button(), contact.Close_Button()})
            if (!contact.rect().contains(button->geometry()))
                faults << QStringLiteral("the button \"%1\" reaches past the window").arg(button->text());
        return faults;
    }
};

} // namespace

TEST_P(ContactInALongerLanguage, EveryLineOfTheMessageShowsAboveTheButtons)
{
    ASSERT_TRUE(RealInput::available());
    if (!inFontSizeChild()) {
        runAtFontSize(GetParam());
        return;
    }
    writeLongerLanguage(QStringLiteral("Longer"));
    if (HasFatalFailure())
        return;
    // The message some 40 % longer, as a translation into a longer language makes it.
    const QString language = Folders::application() + QStringLiteral("/Longer.lng");
    QStringList lines = readText(language).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.startsWith(QLatin1String("Message(40)=")))
            line = fortyPercentLonger(line);
    TestFolders::writeFile(language, lines.join(QLatin1Char('\n')));
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    seedSettings();
    QString settings = readText(Folders::settingsFile());
    settings.replace(QStringLiteral("Lang=English"), QStringLiteral("Lang=Longer"));
    TestFolders::writeFile(Folders::settingsFile(), settings);
    MainWindow* w = start({skin});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor(QStringLiteral("the launch document to open"),
                        [&] { return w->Document == skin && !w->Skin_Canvas()->BackGround().isNull(); }));
    ASSERT_TRUE(waitForMainWindow(*w));
    ASSERT_TRUE(Language::Lng(QStringLiteral("Close")).endsWith(QStringLiteral(" Ωж")))
        << "the longer language is not loaded";

    CommandBand& ribbon = *w->Ribbon();
    const std::optional<QPoint> tab = ribbonTabPoint(*w, ribbon.TabCount() - 1);
    ASSERT_TRUE(tab);
    RealInput::click(&ribbon, *tab);
    ASSERT_TRUE(
        waitFor(QStringLiteral("the last tab"), [&] { return ribbon.Value() == ribbon.TabCount() - 1; }));
    settle(200);
    const std::optional<QPoint> button =
        ribbonButtonPoint(*w, QStringLiteral("Options"), QStringLiteral("Contact"));
    ASSERT_TRUE(button);
    bool seen = false;
    answers.add(QStringLiteral("Contact Me"), [&](QWidget* dialog) {
        auto* contact = dynamic_cast<ContactWindow*>(dialog->window());
        EXPECT_TRUE(contact) << "not Contact Me: " << ModalAnswers::describe(dialog).toStdString();
        if (contact) {
            seen = true;
            waitFor(QStringLiteral("Contact Me on the screen"),
                    [&] { return contact->windowHandle() && contact->windowHandle()->isExposed(); });
            settle(300);
            expectNone(QStringLiteral("ContactWindow"), contactFaults(*contact));
        }
        const QPointer<QWidget> shown(dialog);
        RealInput::key(Qt::Key_Escape);
        waitFor([&] { return !shown || !shown->isVisible(); });
    });
    RealInput::click(&ribbon, *button);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(seen);
    expectAnswering(*w);
}

// 9 points is the usual font (96 dots an inch).
INSTANTIATE_TEST_SUITE_P(FontSize, ContactInALongerLanguage, ::testing::Values(9, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "points";
                         });
