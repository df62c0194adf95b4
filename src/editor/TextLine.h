#pragma once

#include "editor/CharSelection.h"
#include "editor/HighlightDefinition.h"
#include "editor/StyleRunList.h"
#include "editor/TextSegment.h"

#include <QImage>

class GapBuffer;
class Graphics;
class TextPlaceholder;

// One line of the editor's text: where it lies in the text storage (Offset, Length with its
// delimiter), its folding and block-marker state, its symbols and the styled segments (words)
// it is split into for measuring and painting.
class TextLine : public TextSegment
{
public:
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
    float TextWidth(const GapBuffer& buffer, Graphics& g, bool showInvisibles, int upTo);
    void Paint(const GapBuffer& buffer, Graphics& g, double x, double y, const QColor& textColor,
               bool showInvisibles, int selStart, int selLength, bool paintLeadingWhitespace);

    // Prints the line with its first row's baseline at y within a column of the given width,
    // breaking it into rows where a word does not fit (with wrap); returns the rows used.
    // Without draw it only counts the rows (see TextLinePrint.cpp).
    int PrinterPaint(const GapBuffer& buffer, Graphics& g, double x, double y, int width,
                     const QColor& defaultColor, bool showInvisibles, bool wrap, bool draw = true);

    HighlightContextPtr Context;
    int delimiterLength = 0;
    bool folded = false;
    QImage icon;
    bool isBlockEnd = false;
    bool isBlockStart = false;
    int isContinuedFromLine = -1;
    bool isDirty = false;
    // Coloured from a context that was only guessed (the lines above were not coloured yet),
    // guessedFrom being that context (compared, never followed): the background pass colours
    // the line again when the context it reaches the line with is another one.
    bool contextGuessed = false;
    const void* guessedFrom = nullptr;
    SymbolTable LineSymbols;
    bool visible = true;

    // The coloured runs in text order (offsets relative to the line); placeholders are runs
    // too, the n-th placeholder run standing for the n-th placeholder.
    StyleRunList runs;
    PlaceholderList placeholders;

private:
    // Splits again only the runs around the one edit noted since the runs were made; false when
    // the runs do not fit that edit (then the whole line is split).
    bool resplitAroundEdit(const GapBuffer& buffer, const QColor& color);
    struct NotedEdit
    {
        int at = -1; // -1: none; -2: more than one since the runs were made
        int removed = 0;
        int inserted = 0;
        int lengthBefore = 0;
    };
    NotedEdit mEdit;
    // The runs are a plain split (not colours): only those are split again around an edit.
    bool mRunsPlain = false;

public:
    // The runs as segment objects, for callers that read them one by one.
    SegmentList Segments() const { return runs.segments(placeholders); }
    // Replaces the runs (and placeholders) with the given segments.
    void setSegments(const SegmentList& segments);

    const QString& tabChar() const { return TABCHAR; }
    bool isHighlighted() const { return highlighted; }

protected:
    void Event_LengthChanged() override { isDirty = true; }

    bool highlighted = false;
    bool showInvisible = false;
    QString TABCHAR;
    // The font name and whole size the runs' widths were measured in.
    QString runsFont;
    int runsSize = -1;

private:
    const TextPlaceholder* placeholderAt(size_t index) const
    {
        return index < placeholders.size() ? placeholders[index].get() : nullptr;
    }
    // Marks the widths stale when the font changed.
    void useRunsFont(const QString& font, int size);

    int mIndent = 0;
};

using TextLinePtr = std::shared_ptr<TextLine>;
