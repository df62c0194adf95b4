// The zoom label in the ribbon's top-right corner, fitted to its text and to the tab labels.
#include "main_window/MainWindow.h"

#include "ribbon/CommandBand.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// Room between the last tab label and the zoom text, and around the text inside the label.
constexpr int kZoomGap = 8;
constexpr int kZoomPadding = 4;
// The label's width in the window's design, which the text is right-aligned in.
constexpr int kZoomDesignWidth = 98;

} // namespace

void MainWindow::showZoomText(const QString& text)
{
    mZoomText = text;
    fitZoomLabel();
}

void MainWindow::fitZoomLabel()
{
    if (!mZoomStaticText || !mRibbon)
        return;
    // Measured in the label's own font, which is the one it draws in: a larger system font
    // makes the label wider to the left instead of cutting the text's first letters.
    const QFontMetrics metrics(mZoomStaticText->font());
    const QRect place = mZoomStaticText->geometry();
    const int right = place.x() + place.width();
    const int whole = metrics.horizontalAdvance(mZoomText) + kZoomPadding;
    const int left = std::max(0, mRibbon->TabsRight() + kZoomGap);
    const int room = std::max(0, right - left);
    const int width = std::min(std::max(whole, kZoomDesignWidth), room);
    // Where the tabs leave too little room the label shows the zoom's value alone, else its
    // text ends in "…", and it vanishes rather than overlapping a tab when not even that fits.
    QString shown = mZoomText;
    if (width < whole) {
        const QString value = mZoomText.section(QLatin1Char(' '), -1);
        if (metrics.horizontalAdvance(value) + kZoomPadding <= width)
            shown = value;
        else
            shown = metrics.elidedText(mZoomText, Qt::ElideRight, std::max(0, width - kZoomPadding));
    }
    const int height = std::max(place.height(), metrics.height());
    mZoomStaticText->setGeometry(right - width, place.y(), width, height);
    if (mZoomStaticText->text() != shown)
        mZoomStaticText->setText(shown);
    mZoomStaticText->setToolTip(shown == mZoomText ? QString() : mZoomText);
    mZoomStaticText->setHidden(shown.isEmpty());
}
