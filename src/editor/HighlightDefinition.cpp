/*
 * Colours a line with one regular expression joined from the context patterns, each wrapped in a
 * capturing group whose number leads back to its context. Adding a context extends the expression
 * and the group table together, so the two must stay in step. Highlighting walks from match to
 * match, writes the gaps in the default colour and lends the shared scanner to the matched
 * context; the context it returns is passed in again with the next line. Symbols use the same
 * numbering with tables and a scanner of their own, and the marker tests each search for one
 * pattern.
 */
#include "editor/HighlightDefinition.h"

#include "editor/RegexScanner.h"
#include "editor/StyleRunList.h"
#include "editor/SymbolsDefinition.h"
#include "editor/TextPlaceholder.h"
#include "editor/TextSegment.h"
#include "editor/TextStyleTable.h"
#include "platform/Strings.h"

#include <algorithm>

namespace {

// The comparison ignores case, so a loaded context that bears the built-in name in other letters
// counts as blank too.
bool isBlankContext(const HighlightContext& context)
{
    return context.Name().compare(HighlightContext::WhitespaceName, Qt::CaseInsensitive) == 0;
}

// Records that group `group` encloses the entry at `position`.
void noteGroup(std::vector<int>& table, int group, int position)
{
    // Growth fills with -1, which marks the groups inside a pattern: entries at groups 1 and 4
    // give the table -1, 0, -1, -1, 1.
    if (table.size() <= static_cast<size_t>(group))
        table.resize(static_cast<size_t>(group) + 1, -1);
    table[static_cast<size_t>(group)] = position;
}

int lookUp(const std::vector<int>& table, int group)
{
    // The table ends at the last outer group, so a group inside the last pattern lies past its end
    // and answers -1 like group 0.
    if (group <= 0 || static_cast<size_t>(group) >= table.size())
        return -1;
    return table[static_cast<size_t>(group)];
}

} // namespace

HighlightDefinition::HighlightDefinition()
    : scanner(std::make_unique<RegexScanner>(false, true)),
      blockStartTester(std::make_unique<RegexScanner>(true, false)),
      blockEndTester(std::make_unique<RegexScanner>(true, false)),
      continuationTester(std::make_unique<RegexScanner>(true, false)),
      symbolScanner(std::make_unique<RegexScanner>(true, false))
{
    auto whitespace = std::make_shared<HighlightContext>(false, false);
    // The pattern must be set before addContext, which copies it into the joined expression. As
    // the first context added, whitespace takes position 0 and group 1.
    whitespace->setEntryRegEx(HighlightContext::WhitespacePattern);
    whitespace->setName(HighlightContext::WhitespaceName);
    addContext(whitespace);
}

// Defined here because the header only declares RegexScanner, and unique_ptr needs the complete
// type to delete it.
HighlightDefinition::~HighlightDefinition() = default;

// Reaches only the line scanner. Contexts take the flag through their constructor, so it has to be
// set before they are created, as readRoot does.
void HighlightDefinition::setCaseSensitive(bool value)
{
    _caseSensitive = value;
    scanner->setCaseSensitive(value);
}

// Numbers the new outer group, then skips the groups inside its pattern. With the count at 1 and a
// pattern holding two groups of its own, the context gets group 2, the count becomes 4 and the
// next context gets group 5.
void HighlightDefinition::addContext(const HighlightContextPtr& context)
{
    if (!context)
        return;
    subContexts.push_back(context);
    if (context != PlaceholderContextDef)
        context->setPlaceholderContextDef(PlaceholderContextDef);
    ++subExpressionCount;
    subExpressionIndex.push_back(subExpressionCount);
    noteGroup(groupToContext, subExpressionCount, static_cast<int>(subContexts.size()) - 1);
    // One copy of the pattern serves both the joined expression and the group count. A pattern
    // changed on the context afterwards does not reach searchPattern.
    const QString pattern = context->ContextRegEx();
    if (!searchPattern.isEmpty())
        searchPattern += QLatin1Char('|');
    searchPattern += QLatin1Char('(') + pattern + QLatin1Char(')');
    subExpressionCount += HighlightContext::CountCapturingGroups(pattern);
    scanner->setPattern(searchPattern);
}

// Numbers groups as addContext does, but in the symbol tables; the symbol's entry pattern must be
// complete by now.
void HighlightDefinition::addSymbol(const std::shared_ptr<SymbolsDefinition>& symbol)
{
    if (!symbol)
        return;
    Symbols.push_back(symbol);
    ++symbolCount;
    symbolIndex.push_back(symbolCount);
    noteGroup(groupToSymbol, symbolCount, static_cast<int>(Symbols.size()) - 1);
    if (!symbolPattern.isEmpty())
        symbolPattern += QLatin1Char('|');
    symbolPattern += QLatin1Char('(') + symbol->EntryRegex() + QLatin1Char(')');
    symbolCount += HighlightContext::CountCapturingGroups(symbol->EntryRegex());
    symbolScanner->setPattern(symbolPattern);
}

// Patterns are compared exactly, letter case included. Since only the front entry is tested,
// adding A, B and then A again leaves A in use with its new indent.
void HighlightDefinition::addMarker(std::vector<Marker>& table, const QString& pattern, double indent)
{
    for (Marker& m : table) {
        if (m.pattern == pattern) {
            m.indent = indent;
            return;
        }
    }
    table.push_back({pattern, indent});
}

void HighlightDefinition::addBlockStartMarker(const QString& pattern, double indent)
{
    addMarker(blockStartDef, pattern, indent);
    // The tester gets the first marker's pattern, not necessarily the one just added;
    // firstMarkerMatches relies on this.
    blockStartTester->setPattern(blockStartDef.front().pattern);
}

void HighlightDefinition::addBlockEndMarker(const QString& pattern)
{
    addMarker(blockEndDef, pattern, 0);
    blockEndTester->setPattern(blockEndDef.front().pattern);
}

void HighlightDefinition::addLineContinuationMarker(const QString& pattern, double indent)
{
    addMarker(lineContinuationDef, pattern, indent);
    continuationTester->setPattern(lineContinuationDef.front().pattern);
}

void HighlightDefinition::appendPlain(StyleRunList& runs, qsizetype from, qsizetype to)
{
    // Matches that touch leave an empty gap, which must not produce a run.
    if (to <= from)
        return;
    // setDefaultColor does not reset the cached index, so the cached style's colour is compared
    // with the current one before it is used again.
    if (mPlainStyle < 0 ||
        TextStyleTable::style(static_cast<std::uint16_t>(mPlainStyle)).text != _defaultColor)
        mPlainStyle = TextStyleTable::indexOf(_defaultColor, QColor(0, 0, 0), false, false, false);
    runs.add(static_cast<int>(from), static_cast<int>(to - from), TextSegment::TextRun,
             static_cast<std::uint16_t>(mPlainStyle));
}

HighlightContextPtr HighlightDefinition::Highlight(const QString& text, SegmentList& segments,
                                                   PlaceholderList& placeholders,
                                                   const HighlightContextPtr& openContext)
{
    // The line's placeholders are gathered in a list of their own, so that appendTo gets only
    // these and not entries the caller already had.
    StyleRunList runs;
    PlaceholderList added;
    HighlightContextPtr open = Highlight(text, runs, added, openContext);
    runs.appendTo(segments, added);
    placeholders.insert(placeholders.end(), added.begin(), added.end());
    return open;
}

// Each pass handles either the context carried over from the previous line or one match of the
// joined pattern. If a match starts at 3 in a line of 10 and its context leaves the search at 6,
// the output is plain 0-3, the context's own runs, then plain 6-10.
HighlightContextPtr HighlightDefinition::Highlight(const QString& text, StyleRunList& segments,
                                                   PlaceholderList& placeholders,
                                                   const HighlightContextPtr& openContext)
{
    RegexScanner& sc = *scanner;
    const QStringView line(text);
    const qsizetype size = line.size();
    HighlightContextPtr result;
    HighlightContext* open = openContext.get();
    qsizetype lastEnd = 0;
    bool found = false;
    // The scanner may still hold a pattern set by a context, so the joined one is put in place
    // before the group numbers are used.
    sc.setPattern(searchPattern);
    if (open)
        sc.setText(line); // the open context's end search starts this line's scan
    else
        found = sc.search(line, 0);

    while (open || found) {
        HighlightContext* context = nullptr;
        const HighlightContextPtr* shared = nullptr;
        qsizetype matchStart = 0;
        QStringView matched;
        if (open) {
            context = open;
            shared = &openContext;
            // Cleared so that the carried-over context is handled once; from then on the loop runs
            // on found alone.
            open = nullptr;
        } else {
            // An unknown group ends the loop instead of returning, so the rest of the line is
            // still written as plain text and the scanner released.
            const int k = lookUp(groupToContext, sc.groupOfWholeMatch());
            if (k < 0)
                break;
            shared = &subContexts[static_cast<size_t>(k)];
            context = shared->get();
            matchStart = sc.groupStart(0);
            matched = line.mid(matchStart, sc.groupLength(0));
        }
        appendPlain(segments, lastEnd, matchStart);
        lastEnd = std::max(lastEnd, matchStart);
        // Only this branch can set the result, so a placeholder never stays open into the next
        // line.
        if (!context->isPlaceholder) {
            if (context->highlight(line, matched, static_cast<int>(lastEnd), static_cast<int>(lastEnd), sc,
                                   segments, placeholders))
                result = *shared;
        } else if (!matched.isEmpty()) {
            // The placeholder's label is the last group of its pattern that took part.
            const int label = sc.groupCount() - 1;
            context->appendPlaceholder(static_cast<int>(matchStart), static_cast<int>(matched.size()),
                                       static_cast<int>(sc.groupStart(label)),
                                       static_cast<int>(sc.groupLength(label)), segments, placeholders);
        }
        // Keeps the covered range from moving back, which would write text twice, or past the
        // line's end: a search position of 4 with lastEnd at 6 stays 6.
        lastEnd = std::clamp(sc.searchStart(), lastEnd, size);
        // The context was given this same scanner and may have changed its pattern; groupToContext
        // fits only the joined one.
        sc.setPattern(searchPattern);
        found = sc.searchOn();
    }
    appendPlain(segments, lastEnd, size);
    // The line is only a view of the caller's text, so the scanner lets go of it before returning.
    sc.releaseText();
    return result;
}

// The table only tells whether a marker exists; the pattern searched for is the one the add
// methods put into the tester. The match may lie anywhere in the text.
bool HighlightDefinition::firstMarkerMatches(const std::vector<Marker>& table, RegexScanner& tester,
                                             const QString& text) const
{
    if (table.empty())
        return false;
    const bool found = tester.search(text, 0);
    tester.releaseText();
    return found;
}

// A matching marker whose indent is 0 also answers 0.
int HighlightDefinition::IsBlockStart(const QString& text) const
{
    if (!firstMarkerMatches(blockStartDef, *blockStartTester, text))
        return 0;
    return Strings::ToInt(blockStartDef.front().indent);
}

bool HighlightDefinition::IsBlockEnd(const QString& text) const
{
    return firstMarkerMatches(blockEndDef, *blockEndTester, text);
}

int HighlightDefinition::IsLineContinuation(const QString& text) const
{
    if (!firstMarkerMatches(lineContinuationDef, *continuationTester, text))
        return 0;
    return Strings::ToInt(lineContinuationDef.front().indent);
}

int HighlightDefinition::LineContinuationIndent() const
{
    return lineContinuationDef.empty() ? 0 : Strings::ToInt(lineContinuationDef.front().indent);
}

bool HighlightDefinition::SupportsCodeBlocks() const
{
    return !blockStartDef.empty() && !blockEndDef.empty();
}

SymbolTable HighlightDefinition::ScanSymbols(const QString& text) const
{
    SymbolTable symbols;
    // An empty expression would match at every position, so without symbols no search is made.
    if (symbolPattern.isEmpty())
        return symbols;
    // The method is const, yet it moves this scanner's search state, so scans on one definition
    // must not overlap.
    RegexScanner& sc = *symbolScanner;
    bool found = sc.search(text, 0);
    while (found) {
        const int k = lookUp(groupToSymbol, sc.groupOfWholeMatch());
        if (k < 0)
            break;
        // The name is trimmed but the position is that of the whole match: "  foo" found at 4 is
        // stored as "foo" at 4.
        const QString name = sc.groupText(0).trimmed().toString();
        // A later symbol of the same name replaces the earlier one.
        if (!name.isEmpty())
            symbols.insert(name, DocumentSymbol(name, static_cast<int>(sc.groupStart(0)),
                                                Symbols[static_cast<size_t>(k)]->Type()));
        found = sc.searchOn();
    }
    sc.releaseText();
    return symbols;
}

// The placeholder context, if there is one, stays in the list.
std::vector<HighlightContextPtr> HighlightDefinition::Contexts() const
{
    std::vector<HighlightContextPtr> list;
    for (const auto& context : subContexts)
        if (!isBlankContext(*context))
            list.push_back(context);
    return list;
}

QStringList HighlightDefinition::Keywords() const
{
    QStringList list;
    for (const auto& context : subContexts)
        context->ListKeywords(list);
    // The sort is case-sensitive, so "Zeta" comes before "alpha".
    list.sort();
    return list;
}

// Reads the contexts' patterns at the time of the call and gives them no groups of their own, so
// group numbers in this expression do not fit groupToContext.
QString HighlightDefinition::syntaxRegEx() const
{
    QStringList patterns;
    for (const auto& context : subContexts)
        patterns << context->ContextRegEx();
    return QLatin1Char('(') + patterns.join(QLatin1Char('|')) + QLatin1Char(')');
}

void HighlightDefinition::AppendPlainSegments(const QString& text, const QColor& color, SegmentList& words)
{
    StyleRunList runs;
    AppendPlainSegments(QStringView(text), color, runs);
    runs.appendTo(words, PlaceholderList());
}

// Cuts at each separator, writing the text before it and then the separator. "a b\r\n" gives text
// 0-1, space 1-2, text 2-3, a line end of length 2 at 3, and a last text call of length 0.
void HighlightDefinition::AppendPlainSegments(QStringView text, const QColor& color, StyleRunList& runs)
{
    const std::uint16_t style = TextStyleTable::indexOf(color, QColor(Qt::black), false, false, false);
    const int n = static_cast<int>(text.size());
    int start = 0;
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
            // A lone CR is a line end of length 1; the bounds check comes first because CR may be
            // the last character.
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                len = 2;
        }
        if (type < 0)
            continue;
        runs.add(start, i - start, TextSegment::TextRun, style);
        runs.add(i, len, type, style);
        // Steps over the LF of a pair so that it is not counted as a second line end.
        i += len - 1;
        start = i + 1;
    }
    runs.add(start, n - start, TextSegment::TextRun, style);
}
