#pragma once

#include "editor/CharSelection.h"
#include "editor/HighlightDefinition.h"
#include "editor/StyleRunList.h"
#include "editor/TextSegment.h"

#include <QImage>

#include <cstdint>
#include <memory>

class GapBuffer;
class Graphics;
class TextPlaceholder;

// One line of the editor's text: where it lies in the text storage (Offset, Length with its
// delimiter), its folding and block-marker state, its symbols and the styled segments (words)
// it is split into for measuring and painting. A skin of a million lines holds a million of
// these, so what every line would hold alike (the tab text, the font names) is shared, and
// what few lines have (an icon) is held only by those.
class TextLine : public DataRange
{
public:
    using enum TextSegment::Kind;

    TextLine(int offset, int length, int delimiterLength, int tabWidth, int indent, int continuedFromLine);
    // A new shared line from the line store, which keeps the memory of dropped lines for the
    // next ones: a document of 50,000 lines then needs a few hundred allocations.
    static std::shared_ptr<TextLine> create(int offset, int length, int delimiterLength, int tabWidth,
                                            int indent, int continuedFromLine);

    // Splits the line plainly into text runs, spaces, tabs and the line end.
    void ParseLine(const GapBuffer& buffer, const QColor& color);
    // One character typed or deleted at a position of the line, noted before the line's length
    // changes: a line too long to colour is then split again only around it.
    void noteEdit(int at, int removed, int inserted);
    // Lines longer than this stay plain: the scanner cannot pause inside one line, and a skin
    // saved as one line of megabytes would hold it for minutes with no answer to a key.
    static constexpr int LongLineLimit = 20000;
    HighlightContextPtr Highlight(HighlightDefinition* definition, const GapBuffer& buffer,
                                  const HighlightContextPtr& context, const QColor& color);
    bool HasPlaceholders() const { return !placeholders.empty(); }
    TextPlaceholder* PlaceholderForOffset(int offset) const;
    TextPlaceholder* NextPlaceholderFromOffset(int offset) const;
    void AppendHighlightedWords(CharSelectionList& selections, int lineIndex) const;
    QString CharToDisplayAt(const GapBuffer& buffer, int position, bool showLineEnds) const;
    // The segment under x, from the widths painting measured (a view of the run, or the
    // placeholder itself); the last one past the end, null for a line without runs.
    std::shared_ptr<TextSegment> LocalSegmentForXPos(int x) const;
    // Every run has its width measured in this font.
    bool RunsMeasured(const QString& font, int size) const;
    void setTabWidth(int n);
    int TotalWidth() const;
    int ScreenWidth() const { return TotalWidth(); }
    int indent() const { return mIndent; }
    void setIndent(int value) { mIndent = value; }

    // Measuring and painting (see TextLinePaint.cpp).
    // The width of the line's first upTo characters (all of them for a negative upTo).
    double TextWidth(const GapBuffer& buffer, Graphics& g, bool showInvisibles, int upTo);
    void Paint(const GapBuffer& buffer, Graphics& g, double x, double y, const QColor& textColor,
               bool showInvisibles, int selStart, int selLength, bool paintLeadingWhitespace);

    // Prints the line with its first row's baseline at y within a column of the given width,
    // breaking it into rows where a word does not fit (with wrap); returns the rows used.
    // Without draw it only counts the rows (see TextLinePrint.cpp).
    int PrinterPaint(const GapBuffer& buffer, Graphics& g, double x, double y, int width,
                     const QColor& defaultColor, bool showInvisibles, bool wrap, bool draw = true);

    HighlightContextPtr Context;
    // Coloured from a context that was only guessed (the lines above were not coloured yet),
    // guessedFrom being that context (compared, never followed): the background pass colours
    // the line again when the context it reaches the line with is another one.
    const void* guessedFrom = nullptr;
    SymbolTable LineSymbols;
    double Width = -1.0; // pixels of the whole line as last measured; negative means not measured
    bool folded : 1 = false;
    bool isBlockEnd : 1 = false;
    bool isBlockStart : 1 = false;
    bool isDirty : 1 = false;
    bool contextGuessed : 1 = false;
    bool visible : 1 = true;
    // Drawn in this style on top of the runs' own (the text after a folded block is italic).
    bool Bold : 1 = false;
    bool Italic : 1 = false;
    bool Underline : 1 = false;

protected:
    // Declared here, beside the flags above, so that they fill the same eight bytes.
    bool highlighted : 1 = false;
    bool showInvisible : 1 = false;
    // The runs are a plain split (not colours): only those are split again around an edit.
    bool runsPlain : 1 = false;
    // The one character removed or inserted at editAt (see noteEdit).
    bool editRemoved : 1 = false;
    bool editInserted : 1 = false;
    // The font name and whole size the line's width (last) and the runs' widths (runs) were
    // measured in; fonts by their number in a table all lines share, sizes in two bytes (see
    // storedSize), which leaves room for editAt below in the same bytes.
    std::uint16_t lastFontId = 0;
    std::uint16_t runsFontId = 0;
    std::int16_t lastSize = 0;
    std::int16_t runsSize = -1;
    int tabWidth = 0;

private:
    // Draws a word too long to lay out at once piece by piece from x, those pieces that show;
    // returns its width (known, when given, once the pieces pass the right edge).
    // lineX is where the line starts on screen.
    double paintLongWord(const GapBuffer& buffer, Graphics& g, int start, int length, double x, double y,
                         double areaWidth, double known, double lineX, bool showInvisibles);
    // Draws the characters from..end of a word past the long-line limit that show, each piece
    // where the estimate of the line's width puts it; returns where the word ends, from lineX.
    double paintPastLimit(const GapBuffer& buffer, Graphics& g, int from, int end, double y, double areaWidth,
                          double lineX, bool showInvisibles);
    // The line is longer than the long-line limit and a word too long to lay out at once runs
    // on past it (a word of megabytes, a run of zero bytes).
    bool longWordAtLimit() const;
    // The width of the line's first n characters (n past the long-line limit) of such a line:
    // its first LongLineLimit characters measured, the rest estimated at their average width.
    double widthPastLimit(const GapBuffer& buffer, Graphics& g, bool showInvisibles, int n);
    int mIndent = 0;
    // Where the one edit since the runs were made lies in the line: -1 none, -2 more than one
    // or runs that did not end at the line's end.
    int editAt = -1;

public:
    int delimiterLength = 0;
    int isContinuedFromLine = -1;

    // The picture the gutter shows instead of the line number; null when there is none.
    QImage icon() const { return mIcon ? *mIcon : QImage(); }
    void setIcon(const QImage& picture);

    // The coloured runs in text order (offsets relative to the line); placeholders are runs
    // too, the n-th placeholder run standing for the n-th placeholder.
    StyleRunList runs;
    // A line's placeholders; most lines have none and then hold only an empty pointer.
    class Placeholders
    {
    public:
        bool empty() const { return !list || list->empty(); }
        size_t size() const { return list ? list->size() : 0; }
        const std::shared_ptr<TextPlaceholder>& operator[](size_t i) const { return (*list)[i]; }
        const std::shared_ptr<TextPlaceholder>& back() const { return list->back(); }
        PlaceholderList::const_iterator begin() const { return all().begin(); }
        PlaceholderList::const_iterator end() const { return all().end(); }
        const PlaceholderList& all() const
        {
            static const PlaceholderList none;
            return list ? *list : none;
        }
        void clear() { list.reset(); }
        // Takes the given placeholders in place of the ones held.
        void take(PlaceholderList&& given)
        {
            if (given.empty())
                list.reset();
            else
                list = std::make_unique<PlaceholderList>(std::move(given));
        }

    private:
        std::unique_ptr<PlaceholderList> list;
    };
    Placeholders placeholders;

private:
    // Splits again only the runs around the one edit noted since the runs were made; false when
    // the runs do not fit that edit (then the whole line is split).
    bool resplitAroundEdit(const GapBuffer& buffer, const QColor& color);

public:
    // The runs as segment objects, for callers that read them one by one.
    SegmentList Segments() const { return runs.segments(placeholders.all()); }
    // Replaces the runs (and placeholders) with the given segments.
    void setSegments(const SegmentList& segments);

    // The text a tab is drawn as: as many blanks as the tab width.
    QString tabChar() const;
    bool isHighlighted() const { return highlighted; }
    // The font name the whole line's width was last measured in; empty before any measuring.
    QString lastFont() const;

protected:
    void Event_LengthChanged() override { isDirty = true; }

private:
    const TextPlaceholder* placeholderAt(size_t index) const
    {
        return index < placeholders.size() ? placeholders[index].get() : nullptr;
    }
    // A font name's number in the table all lines share, and back.
    static std::uint16_t fontId(const QString& font);
    static QString fontName(std::uint16_t id);
    // A whole font size as a line keeps it: a size beyond two bytes is kept as one no size
    // within them equals, so that it is only measured again each time, never taken for another.
    static std::int16_t storedSize(int size)
    {
        return size >= -0x7FFF && size <= 0x7FFF ? static_cast<std::int16_t>(size) : std::int16_t(-0x8000);
    }
    // Marks the widths stale when the font changed.
    void useRunsFont(const QString& font, int size);

    std::unique_ptr<QImage> mIcon;
};

using TextLinePtr = std::shared_ptr<TextLine>;
