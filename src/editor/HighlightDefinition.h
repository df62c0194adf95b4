#pragma once

#include "editor/DocumentSymbol.h"

#include <QString>

#include <memory>
#include <vector>

class HighlightContext;
class QColor;
class TextPlaceholder;
class TextSegment;

using HighlightContextPtr = std::shared_ptr<HighlightContext>;
using SegmentList = std::vector<std::shared_ptr<TextSegment>>;
using PlaceholderList = std::vector<std::shared_ptr<TextPlaceholder>>;

// The editor's syntax definition as the text lines use it: colouring a line's text into
// segments, recognising block markers and finding symbols. This base colours nothing and
// finds nothing; the syntax highlighter provides the real definition.
class HighlightDefinition
{
public:
    virtual ~HighlightDefinition() = default;

    // Appends segments covering the whole text (whitespace and the line end as their own
    // segments, a CR LF as one) and returns the context still open at its end.
    virtual HighlightContextPtr Highlight(const QString& text, SegmentList& words,
                                          PlaceholderList& placeholders, const HighlightContextPtr& context);
    virtual int IsBlockStart(const QString& text) const;
    virtual bool IsBlockEnd(const QString& text) const;
    virtual SymbolTable ScanSymbols(const QString& text) const;

    // The plain split of a text, all in one colour: runs of text, single spaces and tabs, and
    // line ends (a CR LF as one).
    static void AppendPlainSegments(const QString& text, const QColor& color, SegmentList& words);
};
