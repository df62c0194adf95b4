// The editor's look: each setter stores its value and asks for what that value changes,
// the rows painted again, the gutter measured again or the caret's remembered column.

#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Ticks.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPalette>

#include <algorithm>

void CodeEditField::setBackColor(const QColor& c)
{
    mBackColor = c;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setBorder(bool on)
{
    mDrawFrame = on;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setBorderColor(const QColor& c)
{
    mFrameColor = c;
    Redraw();
}

void CodeEditField::setCaretColor(const QColor& c)
{
    mCaretColor = c;
    Redraw();
}

void CodeEditField::setDirtyLinesColor(const QColor& c)
{
    mDirtylinescolor = c;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setDisplayDirtyLines(bool on)
{
    mDisplaydirtylines = on;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setDisplayInvisibleCharacters(bool on)
{
    mDisplayInvisibleCharacters = on;
    // The marks take room, so the column the caret aims for moves with them.
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setDisplayLineNumbers(bool on)
{
    mDisplayLineNumbers = on;
    // The gutter is measured again at its next use.
    mlineNumOffset = 0;
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setDisplayRightMarginMarker(bool on)
{
    mDisplayrightmarginmarker = on;
    Redraw();
}

void CodeEditField::setGutterBackgroundColor(const QColor& c)
{
    mGutterBackgroundColor = c;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setGutterSeparationLineColor(const QColor& c)
{
    mGutterSeparationLineColor = c;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setLeftMarginOffset(int px)
{
    mLeftMarginOffset = px;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setLineNumbersColor(const QColor& c)
{
    mLineNumbersColor = c;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setTextColor(const QColor& c)
{
    mTextColor = c;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setTextSelectionColor(const QColor& c)
{
    // Black cannot be the selection colour: it stands for "the system's own".
    mTextselectioncolor =
        c.rgb() == QColor(Qt::black).rgb() ? QGuiApplication::palette().color(QPalette::Highlight) : c;
}

int CodeEditField::RightMarginAtPixel()
{
    if (mRightmargin == 0) {
        // The printable width of a default page, in points: what a default printer set-up
        // reports as its page width.
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18));
        mRightmargin = static_cast<int>(layout.paintRect(QPageLayout::Point).width());
    }
    return mRightmargin;
}

void CodeEditField::setRightMarginAtPixel(int px)
{
    mRightmargin = px;
    Redraw();
}

void CodeEditField::setIndentVisually(bool on)
{
    if (on == mIndentVisually)
        return;
    // Visual indentation takes the text's whitespace away; its step is kept for the way back.
    if (on)
        mStepBeforeVisual = indentUnit();
    mIndentVisually = on;
    // The switch re-indents the whole text under the new rule as one undoable change of its
    // own: the history before it stays, and one undo brings the old whitespace back.
    CurrentEventID = static_cast<int>(std::max<qint64>(Ticks::ticks(), 1));
    if (!on)
        for (int i = 0; i < LineCount(); ++i)
            if (TextLine* line = lines()->getLine(i))
                line->setIndent(0);
    ReindentText();
    if (!on)
        mStepBeforeVisual.clear();
    CurrentEventID = 0;
    InvalidateAllLines();
    Redraw();
}
