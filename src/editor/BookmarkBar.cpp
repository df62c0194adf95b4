/*
 * Shows the bookmarked line numbers as a column with a sideways title at the bottom, and turns
 * clicks and hovering into line indexes. Painting and hit testing walk the same list, a snapshot
 * taken from the code field, so UpdateBookmarks has to run after the bookmarks change. The title
 * picture is built on the first paint that has a code field and reused until the width changes.
 */
#include "editor/BookmarkBar.h"

#include "editor/CodeEditField.h"
#include "platform/Graphics.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

BookmarkBar::BookmarkBar(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background of an opaque widget, so paintEvent has to fill the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held, and hovering would show no
    // tooltip.
    setMouseTracking(true);
}

void BookmarkBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (mOpened)
        return;
    // Set before the call, so that Open runs once even if it causes another show event.
    mOpened = true;
    if (Open)
        Open();
}

void BookmarkBar::UpdateBookmarks()
{
    Bookmarks.clear();
    if (cef)
        Bookmarks = cef->BookmarkList();
    update();
}

int BookmarkBar::rowHeight() const
{
    return cef ? cef->TextHeight() : 14;
}

void BookmarkBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Graphics g(&painter);
    const QColor background = cef ? cef->GutterBackgroundColor() : palette().color(QPalette::Window);
    g.ForeColor = background;
    g.FillRect(0, 0, width(), height());
    if (!cef)
        return;

    // The title is drawn level on a picture as high as the bar is wide, then turned so that it
    // fits the bar's width.
    if (Logo.isNull()) {
        const QString title = QStringLiteral("Bookmarks");
        const int w = static_cast<int>(g.StringWidth(title)) + 3;
        QImage picture(std::max(1, w), std::max(1, width()), QImage::Format_RGB32);
        picture.fill(background);
        {
            // The inner block ends both painters before Rotate reads the picture.
            QPainter pp(&picture);
            Graphics pg(&pp);
            pg.ForeColor = cef->LineNumbersColor();
            pg.TextFont = cef->LineNumbersTextFont();
            pg.TextSize = cef->LineNumbersTextSize();
            const int baseline = static_cast<int>(picture.height() - pg.TextHeight()) / 2 + pg.TextAscent();
            pg.DrawString(title, 2, baseline);
        }
        Logo = Rotate(picture, 270);
    }
    g.DrawPicture(Logo, 0, height() - Logo.height());
    g.ForeColor = cef->BorderColor();
    // The extra pixel of width puts the right edge outside the bar, where it is clipped.
    g.DrawRect(0, 0, width() + 1, height());

    g.ForeColor = cef->LineNumbersColor();
    g.TextFont = cef->LineNumbersTextFont();
    g.TextSize = cef->LineNumbersTextSize();
    const int th = rowHeight();
    const double ascent = g.TextAscent();
    const double h = g.TextHeight();
    // Lower edge of the current row. With a row height of 16 and an ascent of 12, the baselines
    // fall at 14, 30 and so on.
    int bottom = th;
    for (int line : Bookmarks) {
        g.DrawString(QString::number(line + 1), 2, static_cast<int>(bottom - (th - ascent) / 2));
        bottom += th;
        // The next number would reach the title.
        if (height() - Logo.height() < bottom - h)
            break;
    }
}

void BookmarkBar::resizeEvent(QResizeEvent* event)
{
    // The title's picture is as tall as the bar is wide: it is made again for a new width.
    if (event->size().width() != event->oldSize().width())
        Logo = QImage();
    QWidget::resizeEvent(event);
}

// Rows start 3 pixels down: at a row height of 16 the first covers y 3 to 18, the second 19 to 34.
// The walk stops once the next row would run more than 5 pixels into the title. Returns the
// zero-based line, or -1 for no row.
int BookmarkBar::BookMarkForXY(int, int y) const
{
    const int th = rowHeight();
    // Before the first paint the title has no height yet.
    const int logoHeight = Logo.isNull() ? 0 : Logo.height();
    int top = 3;
    for (int line : Bookmarks) {
        if (top <= y && y < top + th)
            return line;
        top += th;
        if (height() - logoHeight + 5 < top + th)
            return -1;
    }
    return -1;
}

void BookmarkBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int n = BookMarkForXY(p.x(), p.y());
    if (n >= 0) {
        if (SelectLine)
            SelectLine(n);
        event->accept();
        return;
    }
    // An ignored press goes on to the parent widget.
    event->ignore();
}

void BookmarkBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int n = BookMarkForXY(p.x(), p.y());
    if (n < 0) {
        if (!toolTip().isEmpty())
            setToolTip(QString());
    } else {
        const QString text = cef ? cef->GetLine(n) : QString();
        if (toolTip().compare(text, Qt::CaseInsensitive) != 0)
            setToolTip(text);
    }
    QWidget::mouseMoveEvent(event);
}

// Makes quarter turns only; other angles return the picture unchanged, and -90 counts as 270. At
// 270 a 60 by 20 picture becomes 20 by 60 and pixel (0, 0) moves to (0, 59), so the title reads
// upwards.
QImage BookmarkBar::Rotate(const QImage& picture, int degrees)
{
    if (degrees < 0)
        degrees += 360;
    if (picture.isNull())
        return QImage();
    if (degrees == 0 || degrees == 360)
        return picture;
    if (degrees != 90 && degrees != 270)
        return picture;
    const int sw = picture.width();
    const int sh = picture.height();
    QImage result(sh, sw, QImage::Format_RGB32);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const QRgb c = picture.pixel(x, y);
            if (degrees == 90)
                result.setPixel(sh - 1 - y, x, c);
            else
                result.setPixel(y, sw - 1 - x, c);
        }
    return result;
}
