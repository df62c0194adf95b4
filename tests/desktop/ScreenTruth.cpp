#include "ScreenTruth.h"

#include "DesktopProgram.h"
#include "RealInput.h"
#include "ScreenGrab.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CaretBlinker.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <vector>

namespace ScreenTruth {

namespace {

struct Watched
{
    const char* name;
    QWidget* widget;
};

std::vector<Watched> watchedWidgets(MainWindow& window)
{
    std::vector<Watched> widgets;
    if (AttrGridView* grid = window.AttrGrid())
        widgets.push_back({"the grid", grid->viewport()});
    widgets.push_back({"the editor", window.Skin_EditField()});
    widgets.push_back({"the status strip", window.macBar()});
    widgets.push_back({"the canvas", window.Skin_Canvas()});
    return widgets;
}

// Nothing stands over the window that would be read from the screen instead of it.
bool windowAlone()
{
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
           QThread::currentThread()->loopLevel() == 0;
}

// The part of the widget that shows on the screen: its visible region less what other windows
// cover, in the widget's coordinates.
QRegion shownRegion(QWidget* widget, MainWindow& window)
{
    QRegion region = widget->visibleRegion();
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible())
            continue;
        const QRect frame = other->frameGeometry();
        region -= QRegion(QRect(widget->mapFromGlobal(frame.topLeft()), frame.size()));
    }
    return region;
}

// What the widget draws now, painted afresh: its back buffers are not trusted either (the
// editor's lines are drawn again). The editor's caret shows and hides at each paint, so it is
// painted twice, which leaves it as the last real paint drew it (and as it was left). The first
// paint draws every line afresh into the editor's back buffer and only turns the caret: it goes
// to a picture of one point. The second draws from that buffer.
QImage freshRendering(QWidget* widget, MainWindow& window)
{
    if (widget == window.Skin_EditField()) {
        CodeEditField& editor = *window.Skin_EditField();
        editor.InvalidateAllLines();
        static QImage turn;
        const qreal ratio = editor.devicePixelRatioF();
        if (turn.isNull() || turn.devicePixelRatio() != ratio) {
            const int side = int(std::ceil(ratio));
            turn = QImage(side, side, QImage::Format_RGB32);
            turn.setDevicePixelRatio(ratio);
        }
        editor.render(&turn, QPoint(), QRegion(0, 0, 1, 1));
    }
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Comparison
{
    QString widget;
    int differing = 0;
    QImage shown;
    QImage fresh;
};

// The first watched widget whose painted pixels differ from a fresh rendering, if any.
Comparison compare(MainWindow& window)
{
    // The caret's blink is the one thing that changes by itself: its timer stops.
    if (CaretBlinker* blinker = window.Skin_EditField()->caretBlinker())
        blinker->stop();
    QGuiApplication::sync();
    if (!window.screen())
        return {};
    // The window as the X server holds it: what was last painted and flushed.
    const QImage painted = ScreenGrab::window(window.windowHandle());
    const qreal ratio = painted.devicePixelRatio();
    for (const Watched& watched : watchedWidgets(window)) {
        QWidget* widget = watched.widget;
        if (!widget || !widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
            continue;
        const QRegion region = shownRegion(widget, window);
        if (region.isEmpty())
            continue;
        const QPoint origin = widget->mapTo(&window, QPoint(0, 0));
        const QRect place(origin * ratio, widget->size() * ratio);
        const QImage fresh = freshRendering(widget, window);
        if (place.size() != fresh.size())
            return {QString::fromLatin1(watched.name) + QStringLiteral(" (sizes differ)"), 1,
                    painted.copy(place), fresh};
        // The widget's pixels are read where they lie in the window's picture; a widget reaching
        // past the picture's edge is compared as cut out, its pixels beyond the edge black.
        const bool within = painted.rect().contains(place);
        const QImage cut = within ? QImage() : painted.copy(place);
        const int differing = within ? differingPixels(painted, place.topLeft(), fresh, region, ratio)
                                     : differingPixels(cut, QPoint(), fresh, region, ratio);
        if (differing > 0)
            return {QString::fromLatin1(watched.name), differing, painted.copy(place), fresh};
    }
    return {};
}

QString safeName(QString text)
{
    for (QChar& c : text)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    return text.left(60);
}

// Paints on their way reach the screen within this, however loaded the machine.
constexpr int kPaintsLimit = 60000;

// The first look comes once the paints on their way are made: the update requests posted are
// handled, each painting its window and sending the pixels to the server (which the look waits
// on before it reads them). A look after one that differed gives the program's later paints,
// those of its timers, a while to reach the screen first.
void awaitPaints(int attempt)
{
    if (attempt > 0) {
        QTest::qWait(150);
        return;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

int& checkCount()
{
    static int count = 0;
    return count;
}

} // namespace

// Rows are compared whole first: nearly all are alike.
int differingPixels(const QImage& painted, QPoint at, const QImage& fresh, const QRegion& region, qreal ratio)
{
    int differing = 0;
    for (const QRect& part : region) {
        const QRect pixels(part.topLeft() * ratio, part.size() * ratio);
        const QRect inside = pixels & fresh.rect();
        if (inside.isEmpty())
            continue;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(painted.constScanLine(y + at.y())) + at.x();
            const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
            if (std::memcmp(a + inside.left(), b + inside.left(), size_t(inside.width()) * sizeof(QRgb)) == 0)
                continue;
            for (int x = inside.left(); x <= inside.right(); ++x)
                if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF))
                    ++differing;
        }
    }
    return differing;
}

QString differences(MainWindow& window, const QString& step)
{
    if (!window.isVisible())
        return QString();
    // Idle: the window's own timers (the grid following the canvas a tenth of a second after a
    // change, the canvas's redraw) have run and their paints have reached the screen. A
    // difference that outlasts them is one the user would keep seeing.
    DesktopProgram::waitFor(QStringLiteral("the window's timers to run"), [&] {
        return !window.PropertyTimer()->isActive() && !window.Skin_Redraw_Timer()->isActive();
    });
    Comparison result;
    const QDeadlineTimer limit(kPaintsLimit);
    for (int attempt = 0; attempt == 0 || !limit.hasExpired(); ++attempt) {
        awaitPaints(attempt);
        if (!windowAlone())
            return QString();
        result = compare(window);
        if (result.differing == 0)
            return QString();
    }
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        const QString base = folder + QStringLiteral("/screen-truth-") + safeName(step);
        result.shown.save(base + QStringLiteral("-painted.png"));
        result.fresh.save(base + QStringLiteral("-fresh.png"));
    }
    return QStringLiteral("%1: %2 pixels painted differ from a fresh rendering")
        .arg(result.widget)
        .arg(result.differing);
}

QString widgetDifferences(QWidget& widget, const QString& step)
{
    const auto compareWidget = [&widget]() -> Comparison {
        QGuiApplication::sync();
        QWidget* window = widget.window();
        if (!window->screen() || !widget.isVisible())
            return {};
        const QImage painted = ScreenGrab::window(window->windowHandle());
        const qreal ratio = painted.devicePixelRatio();
        const QPoint origin = widget.mapTo(window, QPoint(0, 0));
        const QImage shown = painted.copy(QRect(origin * ratio, widget.size() * ratio));
        // Rendered afresh with its window, where it stands in it: at a fractional scale (1.5) a
        // widget rendered alone falls on the pixels differently.
        const QImage whole = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = whole.copy(QRect(origin * ratio, widget.size() * ratio));
        const QString name = widget.objectName().isEmpty()
                                 ? QString::fromLatin1(widget.metaObject()->className())
                                 : widget.objectName();
        if (shown.size() != fresh.size())
            return {name + QStringLiteral(" (sizes differ)"), 1, shown, fresh};
        return {name, differingPixels(shown, QPoint(), fresh, widget.visibleRegion(), ratio), shown, fresh};
    };
    // Paints still on their way get the time to reach the screen; a difference that outlasts
    // them is one the user would keep seeing.
    Comparison result;
    const QDeadlineTimer limit(kPaintsLimit);
    for (int attempt = 0; attempt == 0 || !limit.hasExpired(); ++attempt) {
        awaitPaints(attempt);
        result = compareWidget();
        if (result.differing == 0)
            return QString();
    }
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        const QString base = folder + QStringLiteral("/screen-truth-") + safeName(step);
        result.shown.save(base + QStringLiteral("-painted.png"));
        result.fresh.save(base + QStringLiteral("-fresh.png"));
    }
    return QStringLiteral("%1: %2 pixels painted differ from a fresh rendering")
        .arg(result.widget)
        .arg(result.differing);
}

Watch::Watch()
{
    checkCount() = 0;
    // A text field's cursor blinks by the application's flash time: none, and it stays shown.
    mFlashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    RealInput::setAfterGesture([](const QString& gesture) {
        MainWindow* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = dynamic_cast<MainWindow*>(top); main && main->isVisible())
                window = main;
        if (!window || !windowAlone())
            return;
        const int step = ++checkCount();
        const QString found = differences(*window, QStringLiteral("%1 %2").arg(step).arg(gesture));
        EXPECT_TRUE(found.isEmpty()) << "after step " << step << " (" << gesture.toStdString()
                                     << "): " << found.toStdString();
    });
}

Watch::~Watch()
{
    RealInput::setAfterGesture(nullptr);
    QApplication::setCursorFlashTime(mFlashTime);
}

int Watch::checks() const
{
    return checkCount();
}

} // namespace ScreenTruth
