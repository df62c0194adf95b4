#include "editor/HighlightDefinition.h"

#include "editor/TextSegment.h"

void HighlightDefinition::AppendPlainSegments(const QString& text, const QColor& color, SegmentList& words)
{
    const QColor black(Qt::black);
    const int n = static_cast<int>(text.size());
    int start = 0;
    auto addRun = [&](int from, int to) {
        if (to > from)
            words.push_back(std::make_shared<TextSegment>(from, to - from, TextSegment::TextRun, color, black,
                                                          false, false, false));
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        int type = -1;
        int len = 1;
        if (c == QLatin1Char(' '))
            type = TextSegment::Space;
        else if (c == QLatin1Char('\t'))
            type = TextSegment::Tab;
        else if (c == QLatin1Char('\n'))
            type = TextSegment::LineEnd;
        else if (c == QLatin1Char('\r')) {
            type = TextSegment::LineEnd;
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                len = 2;
        }
        if (type < 0)
            continue;
        addRun(start, i);
        words.push_back(std::make_shared<TextSegment>(i, len, type, color, black, false, false, false));
        i += len - 1;
        start = i + 1;
    }
    addRun(start, n);
}

HighlightContextPtr HighlightDefinition::Highlight(const QString& text, SegmentList& words, PlaceholderList&,
                                                   const HighlightContextPtr&)
{
    AppendPlainSegments(text, QColor(Qt::black), words);
    return nullptr;
}

int HighlightDefinition::IsBlockStart(const QString&) const
{
    return 0;
}

bool HighlightDefinition::IsBlockEnd(const QString&) const
{
    return false;
}

SymbolTable HighlightDefinition::ScanSymbols(const QString&) const
{
    return {};
}
