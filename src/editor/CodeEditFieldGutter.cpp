// The gutter: its picture, its cells (line number, caret emphasis, modification mark,
// bookmark, icon, fold marker), the bookmark set, line icons and the shared marker pictures.

#include "editor/CodeEditField.h"
#include "editor/EditFieldGlobals.h"
#include "editor/LineManager.h"
#include "platform/AppResources.h"
#include "platform/Graphics.h"

using EditFieldGlobals::DarkerColor;
using EditFieldGlobals::LighterColor;

namespace {

// A shared marker picture, made from its bundle bitmap at the first read that finds it.
QImage sharedPicture(QImage& cache, Picture* (*resource)())
{
    // A resource that is not found leaves the cache null, so the next call tries again; until then
    // callers receive a null image and must test for it.
    if (cache.isNull())
        if (const Picture* p = resource())
            cache = EditFieldGlobals::loadMaskedPicture(p->image());
    return cache;
}

} // namespace

QImage CodeEditField::BookmarkImage()
{
    // The static belongs to the method, so all editors share one loaded picture; the fold markers
    // below work the same way.
    static QImage picture;
    return sharedPicture(picture, &x_bookmarksimg::bookmarksimg);
}

QImage CodeEditField::BlockStartImage()
{
    static QImage picture;
    return sharedPicture(picture, &x_blockStartMarker::blockStartMarker);
}

QImage CodeEditField::BlockEndImage()
{
    static QImage picture;
    return sharedPicture(picture, &x_blockEndMarker::blockEndMarker);
}

QImage CodeEditField::BlockFoldedImage()
{
    static QImage picture;
    return sharedPicture(picture, &x_blockFoldedMarker::blockFoldedMarker);
}

QImage CodeEditField::RightMarginLineImage()
{
    // Red under a light grey mask: a faint, mostly transparent red line.
    static const QImage picture = [] {
        QImage p(1, 1, QImage::Format_ARGB32);
        // The mask covers 0xAA of 255, which leaves an alpha of 85, about a third of full
        // strength.
        p.setPixel(0, 0, qRgba(0xFF, 0, 0, 255 - 0xAA));
        return p;
    }();
    return picture;
}

// ---- Bookmarks and icons.

void CodeEditField::AddBookmark(int line)
{
    // Only the key matters; the value is left empty. Adding a line that is already marked keeps
    // one entry but still notifies the listener.
    mBookmarktable.insert(line, QVariant());
    InvalidateLine(line);
    Redraw();
    if (BookmarksChanged)
        BookmarksChanged();
}

void CodeEditField::ClearBookmark(int line)
{
    // A line without a bookmark causes neither a repaint nor a notification.
    if (mBookmarktable.remove(line) == 0)
        return;
    InvalidateLine(line);
    Redraw();
    if (BookmarksChanged)
        BookmarksChanged();
}

void CodeEditField::ClearBookmarks()
{
    mBookmarktable.clear();
    InvalidateAllLines();
    Redraw();
    if (BookmarksChanged)
        BookmarksChanged();
}

QList<int> CodeEditField::BookmarkList() const
{
    return mBookmarktable.keys();
}

QImage CodeEditField::LineIcon(int line)
{
    if (TextLine* l = lines()->getLine(line))
        return l->icon();
    return QImage();
}

void CodeEditField::setLineIcon(int line, const QImage& picture)
{
    // An index without a line is ignored. Setting a null picture removes the icon, and the cell
    // shows its line number again.
    TextLine* l = lines()->getLine(line);
    if (!l)
        return;
    l->setIcon(picture);
    InvalidateLine(line);
    Redraw();
}

void CodeEditField::ClearLineIcons()
{
    LineManager* lm = lines();
    for (int i = 0; i < lm->Count(); ++i)
        if (TextLine* l = lm->getLine(i))
            l->setIcon(QImage());
    // Unlike setLineIcon, this calls no Redraw itself.
    InvalidateAllLines();
}

// ---- Painting.

void CodeEditField::prepareGutter(Graphics& G)
{
    const int L = LineNumOffset();
    const int FO = FoldingOffset();
    // The gutter's picture has the ratio of the picture it is copied onto.
    const int h = G.surfaceSize().height();
    const qreal ratio = G.painter().device() ? G.painter().device()->devicePixelRatioF() : 1;
    // A gutter of no width still gets a picture one pixel wide, so that it is not null and rebuilt
    // at every call. A new picture has no cells in it, so fullRefresh is raised, which also gets
    // past the early return below.
    if (Gutter.isNull() || Gutter.devicePixelRatio() != ratio ||
        Graphics::logicalSize(&Gutter) != QSize(std::max(L, 1), h)) {
        Gutter = Graphics::screenPicture(std::max(L, 1), h, ratio, QImage::Format_ARGB32_Premultiplied);
        Gutter.fill(mGutterBackgroundColor);
        fullRefresh = true;
    }
    // At an unchanged scroll position the picture is kept as it is, and the cells painted into it
    // earlier remain.
    if (!fullRefresh && mscrollPosition == lastDrawnTopLine)
        return;
    Graphics H(&Gutter);
    const QSize gutter = H.surfaceSize();
    // The rightmost FO pixels form the lighter fold strip, and the separator goes on last, over
    // the fills. With L = 50 and FO = 12 the strip covers columns 38 to 49 and the line stands in
    // column 49.
    H.ForeColor = LighterColor(mGutterBackgroundColor, 10);
    H.FillRect(L - FO, 0, FO, gutter.height());
    H.ForeColor = mGutterBackgroundColor;
    H.FillRect(0, 0, gutter.width() - FO, gutter.height());
    H.ForeColor = mGutterSeparationLineColor;
    H.DrawLine(L - 1, 0, L - 1, gutter.height());
    lastDrawnTopLine = mscrollPosition;
}

// Paints one line's cell in layers: the backgrounds come first because they wipe what the cell
// held, then the marks on top. The cell starts at Y - F and is filled P pixels high. The fills end
// before column L - 1, so the separator drawn by prepareGutter survives a repaint of single cells.
void CodeEditField::paintGutterCell(Graphics& H, int i, TextLine* line, double Y, double F, int P)
{
    const int L = LineNumOffset();
    const int FO = FoldingOffset();
    const int top = static_cast<int>(Y - F);
    if (mEnablelinefoldings) {
        H.ForeColor = LighterColor(mGutterBackgroundColor, 10);
        H.FillRect(L - FO, top, FO - 1, P);
    }
    if (mCaretline == i) {
        H.ForeColor = DarkerColor(mGutterBackgroundColor, 20);
        H.FillRect(0, top, L - 1 - FO, P);
        // Set before the number is measured below, so the wider bold digits are still
        // right-aligned; it is switched off again at the end because H is used for other cells
        // too.
        H.Bold = true;
    } else {
        H.ForeColor = mGutterBackgroundColor;
        H.FillRect(0, top, L - 1 - FO, P);
    }
    if (mDisplaydirtylines && line->isDirty) {
        // Takes columns L - 4 to L - 2, just left of the separator. The fold marker is drawn later
        // and so lies over it.
        H.ForeColor = mDirtylinescolor;
        H.FillRect(L - 4, top, 3, P);
    }
    if (mBookmarktable.contains(i)) {
        // The callback may choose a picture for each line; a null answer falls back to the shared
        // bookmark, and if that is null too nothing is drawn.
        QImage pic = UseBookmarkIconForLine ? UseBookmarkIconForLine(i) : QImage();
        if (pic.isNull())
            pic = BookmarkImage();
        if (!pic.isNull())
            H.DrawPicture(pic, 0, static_cast<int>((Y - F) + (F - pic.height()) / 2));
    }
    // An icon takes the place of the line number, not a place beside it.
    if (const QImage icon = line->icon(); !icon.isNull()) {
        H.DrawPicture(icon, Graphics::logicalSize(&Gutter).width() - icon.width() - 2 - FO,
                      static_cast<int>((Y - F) + (F - icon.height()) / 2));
    } else {
        H.ForeColor = mLineNumbersColor;
        const QString s = QString::number(i + 1);
        // Right-aligned to end 2 pixels before the fold strip: with L = 50, FO = 12 and a number
        // 14 wide it starts at 22 and ends at 36. Lines count from zero inside and from one on
        // screen.
        H.DrawString(s, static_cast<int>((L - 2) - H.StringWidth(s) - FO),
                     static_cast<int>(Y - (P - H.TextAscent()) / 2));
    }
    // onFoldMark works out the same left edge for its hit test; a change to the position here must
    // be made there as well.
    if (const QImage marker = foldMark(*line); !marker.isNull())
        H.DrawPicture(marker, L - marker.width() - 1,
                      static_cast<int>((Y - P) + (P - marker.height()) / 2.0 + 1));
    H.Bold = false;
}

QImage CodeEditField::foldMark(const TextLine& line)
{
    if (!mEnablelinefoldings)
        return QImage();
    // The start is tested first, so a line that both opens and closes a block shows the marker
    // that can be folded.
    if (line.isBlockStart)
        return line.folded ? BlockFoldedImage() : BlockStartImage();
    if (line.isBlockEnd)
        return BlockEndImage();
    return QImage();
}

// Tests x only: the caller has already chosen the line, and the whole height of its row counts as
// the marker. Lines without a marker, and lines that do not exist, answer false.
bool CodeEditField::onFoldMark(int x, int line)
{
    const TextLine* l = lines()->getLine(line);
    const QImage marker = l ? foldMark(*l) : QImage();
    if (marker.isNull())
        return false;
    // Where the cell above draws it, the columns its mask hides left out.
    const int left = LineNumOffset() - marker.width() - 1;
    const QImage shown = marker.convertToFormat(QImage::Format_ARGB32);
    // Start values that no column can satisfy: if every pixel is transparent they stay as they
    // are, and the range tested at the end is empty.
    int first = marker.width();
    int last = -1;
    for (int column = 0; column < shown.width(); ++column)
        for (int row = 0; row < shown.height(); ++row)
            if (qAlpha(shown.pixel(column, row)) > 0) {
                first = std::min(first, column);
                last = std::max(last, column);
            }
    // A marker 11 wide in a gutter of 50 starts at 38; if its visible columns are 2 to 8, x from
    // 40 to 46 is a hit.
    return x >= left + first && x <= left + last;
}
