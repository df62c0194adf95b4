/*
 * Splits a stretch of a line into coloured runs by walking a tree of contexts. Adding a
 * sub-context copies its pattern into the parent's combined search pattern and notes which
 * capturing group stands for it, so a child has to be complete before it is added. While
 * highlighting, the matching group picks the child, which colours its own part with the parent's
 * scanner as caller, and text between matches takes the parent's style. The same tree is read from
 * and written to XML.
 */
#include "editor/HighlightContext.h"

#include "editor/HighlightXml.h"
#include "editor/RegexScanner.h"
#include "editor/StyleRunList.h"
#include "editor/TextPlaceholder.h"
#include "editor/TextSegment.h"
#include "editor/TextStyleTable.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"

#include <QRegularExpression>

const QString HighlightContext::WhitespaceName = QStringLiteral("fieldwhitespace");
// One blank, a tab, a line feed, or a carriage return with an optional line feed after it.
const QString HighlightContext::WhitespacePattern = QStringLiteral("([ ]|\\t|\\x0A|(?:\\x0D\\x0A?))");

namespace {

// Ignores case, so a context from a definition whose name differs only in case also counts as the
// built-in one: it is left out of Contexts() and of the written XML.
bool isWhitespaceContext(const HighlightContext& context)
{
    return context.Name().compare(HighlightContext::WhitespaceName, Qt::CaseInsensitive) == 0;
}

// The result has no parentheses around it, so callers add their own; otherwise the bars would
// split whatever pattern it is put into.
QString alternation(const QStringList& items)
{
    return items.join(QLatin1Char('|'));
}

} // namespace

// The whitespace context goes in first, which makes it subContexts.front() and the first
// alternative of the search pattern. Other methods rely on that position.
HighlightContext::HighlightContext(bool caseSensitive, bool addWhitespaceContext)
    : scanner(std::make_unique<RegexScanner>(caseSensitive))
{
    if (addWhitespaceContext) {
        // The second false ends the recursion: a whitespace context holds no whitespace context of
        // its own. The entry pattern has to be set before addSubContext, which copies it.
        auto whitespace = std::make_shared<HighlightContext>(false, false);
        whitespace->setEntryRegEx(WhitespacePattern);
        whitespace->setName(WhitespaceName);
        addSubContext(whitespace);
    }
}

// Defined here because the header only declares RegexScanner, and the unique_ptr needs the whole
// type to delete it.
HighlightContext::~HighlightContext() = default;

bool HighlightContext::scannerCaseSensitive() const
{
    return scanner->CaseSensitive();
}

// Black stands for "no background": the colour is stored, but HasBackgroundColor() then answers
// false and the XML leaves it out.
void HighlightContext::setBackgroundColor(const QColor& color)
{
    mBackgroundcolor = color;
    forgetStyles();
    // Blanks are coloured by the whitespace context and not by this one, so without this they
    // would show as gaps in the background.
    if (!subContexts.empty() && subContexts.front()->Name() == WhitespaceName)
        subContexts.front()->setBackgroundColor(color);
    mHasbackgroundcolor = !HighlightXml::IsBlack(color);
}

// Both pattern setters work out mIsStartEnd anew, so they can be called in either order. A start
// pattern of blanks alone does not make a start-end context.
void HighlightContext::setStartRegEx(const QString& pattern)
{
    _startRegex = pattern;
    mIsStartEnd = !_startRegex.trimmed().isEmpty() && !_endRegex.isEmpty();
}

void HighlightContext::setEndRegEx(const QString& pattern)
{
    _endRegex = pattern;
    mIsStartEnd = !_startRegex.trimmed().isEmpty() && !_endRegex.isEmpty();
}

// Goes down the tree depth first. A context that already has a definition returns at once, and its
// sub-contexts are then not visited from here.
void HighlightContext::setPlaceholderContextDef(const HighlightContextPtr& context)
{
    if (mPlaceholderContextDef)
        return;
    mPlaceholderContextDef = context;
    addSubContext(context);
    for (size_t i = 0; i < subContexts.size(); ++i) {
        const HighlightContextPtr sub = subContexts[i];
        // The placeholder context has just become one of the sub-contexts. Without this test it
        // would be added to itself, and its shared pointer would keep it alive for good.
        if (sub != context)
            sub->setPlaceholderContextDef(context);
    }
}

// The first source that is filled wins: start pattern, entry pattern, kept pattern, keywords,
// expressions, sub-contexts. The keywords "if" and "else" give \b(if|else)\b. Once a built pattern
// is kept, keywords or expressions added later no longer change it, whereas a start or entry
// pattern still takes precedence.
QString HighlightContext::ContextRegEx()
{
    if (!_startRegex.isEmpty())
        return _startRegex;
    if (!_entryRegEx.isEmpty())
        return _entryRegEx;
    if (!_contextRegEx.isEmpty())
        return _contextRegEx;
    // Keywords are pattern text of their own and go in unescaped.
    if (!keywords.isEmpty())
        _contextRegEx = QStringLiteral("\\b(") + alternation(keywords) + QStringLiteral(")\\b");
    else if (!regexes.isEmpty())
        _contextRegEx = QLatin1Char('(') + alternation(regexes) + QLatin1Char(')');
    else
        _contextRegEx = subContextRegEx();
    return _contextRegEx;
}

// Kept after the first build, so sub-contexts added later do not appear in it. Without
// sub-contexts it stays empty.
QString HighlightContext::subContextRegEx()
{
    if (!_subContextRegEx.isEmpty() || subContexts.empty())
        return _subContextRegEx;
    QStringList patterns;
    for (const auto& sub : subContexts)
        patterns << sub->ContextRegEx();
    _subContextRegEx = QLatin1Char('(') + alternation(patterns) + QLatin1Char(')');
    return _subContextRegEx;
}

std::vector<HighlightContextPtr> HighlightContext::Contexts() const
{
    std::vector<HighlightContextPtr> list;
    for (const auto& sub : subContexts)
        if (!isWhitespaceContext(*sub))
            list.push_back(sub);
    return list;
}

void HighlightContext::ListKeywords(QStringList& list) const
{
    list += keywords;
    for (const auto& sub : subContexts)
        sub->ListKeywords(list);
}

void HighlightContext::addKeyword(const QString& keyword)
{
    if (!keyword.isEmpty())
        keywords << keyword;
}

void HighlightContext::addRegEx(const QString& expression)
{
    if (!expression.isEmpty())
        regexes << expression;
}

// Wraps the child's pattern in one more group and records that group's number. With the whitespace
// context first, its wrapper is group 1 and the group inside its pattern is group 2, so the next
// child gets group 3 and the table reads -1, 0, -1, 1. The pattern is copied here: later changes
// to the child do not reach searchPattern.
void HighlightContext::addSubContext(const HighlightContextPtr& context)
{
    if (!context)
        return;
    subContexts.push_back(context);
    ++subExpressionCount;
    subExpressionIndex.push_back(subExpressionCount);
    // New entries start at -1, which marks the groups inside the previous child's pattern as
    // belonging to no context.
    if (groupToContext.size() <= static_cast<size_t>(subExpressionCount))
        groupToContext.resize(static_cast<size_t>(subExpressionCount) + 1, -1);
    groupToContext[static_cast<size_t>(subExpressionCount)] = static_cast<int>(subContexts.size()) - 1;
    const QString pattern = context->ContextRegEx();
    if (!searchPattern.isEmpty())
        searchPattern += QLatin1Char('|');
    searchPattern += QLatin1Char('(') + pattern + QLatin1Char(')');
    // Has to follow the numbering above: the groups inside this pattern come after its wrapper and
    // shift the number of the next child.
    fixSubExpressionCount(pattern);
    // Worked out at each addition, so a second sub-context, such as a placeholder context, turns
    // the shortcut in highlight() off again.
    mOnlyWhitespaceSearch =
        subContexts.size() == 1 && searchPattern == QLatin1Char('(') + WhitespacePattern + QLatin1Char(')');
}

void HighlightContext::fixSubExpressionCount(const QString& pattern)
{
    subExpressionCount += CountCapturingGroups(pattern);
}

int HighlightContext::CountCapturingGroups(const QString& pattern)
{
    // The engine's own count keeps group numbers right for named groups and other capturing
    // forms that reading the parentheses misses; a pattern it rejects breaks the combined
    // pattern anyway, and is only counted so that the table stays consistent.
    const QRegularExpression expression(pattern);
    if (expression.isValid())
        return expression.captureCount();
    return CountGroupsByReading(pattern);
}

// Counts each opening parenthesis that is not escaped, not inside a character class and not
// followed by a question mark. For \((a) the first is escaped and the second counts, giving 1. A
// named group such as (?<n>a) is not counted here.
int HighlightContext::CountGroupsByReading(const QString& pattern)
{
    int count = 0;
    bool escaped = false;
    bool inClass = false;
    bool classJustOpened = false;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\')) {
            escaped = !escaped;
            classJustOpened = false;
        } else if (c == QLatin1Char('(')) {
            if (!inClass && !escaped && (i + 1 >= n || pattern.at(i + 1) != QLatin1Char('?')))
                ++count;
            escaped = false;
            classJustOpened = false;
        } else if (c == QLatin1Char('[')) {
            if (inClass || escaped) {
                escaped = false;
                classJustOpened = false;
            } else {
                inClass = true;
                classJustOpened = true;
            }
        } else if (c == QLatin1Char(']')) {
            if (escaped) {
                escaped = false;
            } else if (!classJustOpened) {
                // Not reached for a bracket directly behind the opening one, which is a literal
                // member: in [](] the parenthesis is still inside the class and is not counted.
                inClass = false;
            }
            classJustOpened = false;
        } else {
            escaped = false;
            classJustOpened = false;
        }
    }
    return count;
}

// Null for group 0, for a number outside the table and for a group inside a child's pattern. The
// pointer stays owned by subContexts.
HighlightContext* HighlightContext::contextForGroup(int group) const
{
    if (group <= 0 || static_cast<size_t>(group) >= groupToContext.size())
        return nullptr;
    const int k = groupToContext[static_cast<size_t>(group)];
    return k < 0 ? nullptr : subContexts[static_cast<size_t>(k)].get();
}

// Looked up at the first use and kept; -1 means not known yet. Each setter of a colour or font
// style has to call forgetStyles(), or runs would go on using the old style.
std::uint16_t HighlightContext::runStyle() const
{
    if (mRunStyle < 0)
        mRunStyle = TextStyleTable::indexOf(_color, mBackgroundcolor, mBold, mItalic, mUnderline);
    return static_cast<std::uint16_t>(mRunStyle);
}

// Blanks take the colours only, so an underlined context does not underline the spaces and tabs it
// colours itself.
std::uint16_t HighlightContext::blankStyle() const
{
    if (mBlankStyle < 0)
        mBlankStyle = TextStyleTable::indexOf(_color, mBackgroundcolor, false, false, false);
    return static_cast<std::uint16_t>(mBlankStyle);
}

void HighlightContext::appendRun(StyleRunList& runs, int offset, int length) const
{
    runs.add(offset, length, TextSegment::TextRun, runStyle());
}

// Turns a whole covered stretch into one run. Only a single blank, tab or line-end character, or
// the pair CR LF, gets a type of its own; two spaces together become an ordinary text run.
void HighlightContext::appendCoveredRun(QStringView covered, int charOffset, StyleRunList& runs) const
{
    // A pattern can match without taking any character; such a match leaves no run behind.
    if (covered.isEmpty())
        return;
    int type = -1;
    int length = 1;
    if (covered.size() == 1) {
        const QChar c = covered.at(0);
        if (c == QLatin1Char(' '))
            type = TextSegment::Space;
        else if (c == QLatin1Char('\t'))
            type = TextSegment::Tab;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            type = TextSegment::LineEnd;
    } else if (covered.size() == 2 && covered.at(0) == QLatin1Char('\r') &&
               covered.at(1) == QLatin1Char('\n')) {
        type = TextSegment::LineEnd;
        length = 2;
    }
    if (type >= 0) {
        runs.add(charOffset, length, type, blankStyle());
        return;
    }
    appendRun(runs, charOffset, static_cast<int>(covered.size()));
}

// The placeholder object keeps its colours; its run stands for it in the line.
void HighlightContext::appendPlaceholder(int start, int length, int labelStart, int labelLength,
                                         StyleRunList& runs, PlaceholderList& placeholders) const
{
    placeholders.push_back(std::make_shared<TextPlaceholder>(start, length, labelStart, labelLength, _color,
                                                             mBackgroundcolor, mBold, mItalic, mUnderline));
    runs.add(start, length, TextSegment::Placeholder, runStyle());
}

// Collects runs first and turns them into objects at the end. The placeholders of this call are
// kept apart until then, so that appendTo sees only those its runs belong to and not earlier ones
// in the caller's list.
bool HighlightContext::highlight(QStringView text, QStringView matchedText, int charOffset, int byteOffset,
                                 RegexScanner& caller, SegmentList& segments, PlaceholderList& placeholders)
{
    StyleRunList runs;
    PlaceholderList added;
    const bool open = highlight(text, matchedText, charOffset, byteOffset, caller, runs, added);
    runs.appendTo(segments, added);
    placeholders.insert(placeholders.end(), added.begin(), added.end());
    return open;
}

// Finds out how far the context reaches, then colours that stretch. Despite its name, byteOffset
// counts characters: it is the index of the match in text, while charOffset is the place of the
// same character in the line. Positions inside covered are therefore added to charOffset.
bool HighlightContext::highlight(QStringView text, QStringView matchedText, int charOffset, int byteOffset,
                                 RegexScanner& caller, StyleRunList& segments, PlaceholderList& placeholders)
{
    QStringView covered = matchedText;
    bool open = false;
    if (mIsStartEnd) {
        // The end is searched with the caller's search object, so with the caller's options,
        // and the caller goes on right after it.
        const QString callerPattern = caller.pattern();
        caller.setPattern(_endRegex);
        // The search starts behind the start match, so a quote that both opens and closes a string
        // does not end the string at once.
        const qsizetype from = byteOffset + matchedText.size();
        // The caller is part way through this very text: what it knows about it still holds.
        const bool sameText = caller.text().data() == text.data() && caller.text().size() == text.size();
        const bool found = sameText ? caller.searchFrom(from) : caller.search(text, from);
        // Put back on both outcomes, because the caller goes on with its own pattern. The search
        // position is read after this, so changing the pattern has to leave it alone.
        caller.setPattern(callerPattern);
        if (found) {
            // Includes both delimiters. In a "bc" d the start quote is at 2, the search begins at
            // 3 and stops behind the closing quote at 6, so 4 characters from 2 are covered.
            covered = text.mid(byteOffset, caller.searchStart() - byteOffset);
        } else {
            covered = text.mid(byteOffset);
            // The open context takes the rest of the text, so the caller must find nothing more in
            // it.
            caller.setSearchStart(text.size());
            open = true;
        }
    }

    // Without sub-contexts there is nothing to look for inside, and the stretch becomes a single
    // run.
    if (searchPattern.isEmpty()) {
        appendCoveredRun(covered, charOffset, segments);
        return open;
    }

    if (mOnlyWhitespaceSearch && !RegexScanner::engineOnly()) {
        HighlightContext* blank = subContexts.front().get();
        // The flag compares patterns only. A sub-context that is a placeholder, has sub-contexts
        // of its own or has an end pattern needs the full scan below.
        if (!blank->isPlaceholder && blank->searchPattern.isEmpty() && !blank->mIsStartEnd) {
            splitAtWhitespace(covered, charOffset, *blank, segments);
            return open;
        }
    }

    // This context's own scanner is used, not the caller's, so the caller's position in its text
    // survives the search inside the stretch.
    scanner->setPattern(searchPattern);
    bool found = scanner->search(covered, 0);
    qsizetype lastEnd = 0;
    while (found) {
        HighlightContext* sub = contextForGroup(scanner->groupOfWholeMatch());
        // Leaving the loop loses no text: what follows lastEnd is added as one run at the end.
        if (!sub)
            break;
        const qsizetype matchStart = scanner->groupStart(0);
        if (matchStart > lastEnd)
            appendRun(segments, charOffset + static_cast<int>(lastEnd),
                      static_cast<int>(matchStart - lastEnd));
        lastEnd = matchStart;
        // Taken before the child runs, because a start-end child searches with this same scanner
        // and replaces its match.
        const QStringView match = covered.mid(matchStart, scanner->groupLength(0));
        if (!sub->isPlaceholder) {
            // A nested context left open only runs to the end of this covered text.
            sub->highlight(covered, match, charOffset + static_cast<int>(lastEnd), static_cast<int>(lastEnd),
                           *scanner, segments, placeholders);
        } else {
            // The label is read from the last group of the whole combined pattern. The placeholder
            // context therefore has to be the last sub-context, with the label in its last group.
            const int label = scanner->groupCount() - 1;
            sub->appendPlaceholder(charOffset + static_cast<int>(lastEnd), static_cast<int>(match.size()),
                                   charOffset + static_cast<int>(scanner->groupStart(label)),
                                   static_cast<int>(scanner->groupLength(label)), segments, placeholders);
        }
        // A start-end child has moved the scanner behind its end match, so its whole stretch is
        // skipped and not just its start. The limits keep lastEnd from going back or past the
        // covered text.
        lastEnd = std::max(lastEnd, std::min(scanner->searchStart(), covered.size()));
        found = scanner->searchOn();
    }
    if (covered.size() > lastEnd)
        appendRun(segments, charOffset + static_cast<int>(lastEnd),
                  static_cast<int>(covered.size() - lastEnd));
    return open;
}

// What the scan does when the whitespace context is the only one to search for (the scanner
// finds blanks, tabs and line ends without the engine then), without the scanner: runs of this
// context between them, and each blank, tab or line end (CR LF as one) coloured by it.
void HighlightContext::splitAtWhitespace(QStringView covered, int charOffset, const HighlightContext& blank,
                                         StyleRunList& segments) const
{
    // For "a", CR, LF, "b" the runs are text at 0, a line end of length 2 at 1 and text at 3.
    const qsizetype size = covered.size();
    qsizetype lastEnd = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = covered.at(i);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            continue;
        const qsizetype length =
            (c == QLatin1Char('\r') && i + 1 < size && covered.at(i + 1) == QLatin1Char('\n')) ? 2 : 1;
        if (i > lastEnd)
            appendRun(segments, charOffset + static_cast<int>(lastEnd), static_cast<int>(i - lastEnd));
        blank.appendCoveredRun(covered.mid(i, length), charOffset + static_cast<int>(i), segments);
        // Steps over the LF of a CR LF pair, which would otherwise give a second line end; the
        // loop adds the remaining 1.
        i += length - 1;
        lastEnd = i + 1;
    }
    if (size > lastEnd)
        appendRun(segments, charOffset + static_cast<int>(lastEnd), static_cast<int>(size - lastEnd));
}

// Attributes that are absent leave background and font styles as they were, while name and
// highlight colour are set in any case. Keywords, expressions and nested contexts are added to
// those already there, so a second load into the same context would double them.
void HighlightContext::LoadFromXmlNode(const XmlNode& node)
{
    using namespace HighlightXml;
    setName(node.attribute(QStringLiteral("name")));
    setHighlightColor(ReadColor(node.attribute(QStringLiteral("highlightColor"))));
    const QString background = node.attribute(QStringLiteral("backgroundColor"));
    if (!background.isEmpty())
        setBackgroundColor(ReadColor(background));
    const QString bold = node.attribute(QStringLiteral("bold"));
    if (!bold.isEmpty())
        setBold(ReadFlag(bold));
    const QString italic = node.attribute(QStringLiteral("italic"));
    if (!italic.isEmpty())
        setItalic(ReadFlag(italic));
    const QString underline = node.attribute(QStringLiteral("underline"));
    if (!underline.isEmpty())
        setUnderline(ReadFlag(underline));

    for (int i = 0; i < node.childCount(); ++i) {
        const XmlNode& child = *node.child(i);
        if (!child.isElement())
            continue;
        // Lower case lets the mixed-case names that appendToXMLNode writes, such as startRegEx, be
        // recognised again.
        const QString name = child.name().toLower();
        if (name == QLatin1String("startregex")) {
            setStartRegEx(ElementText(child));
        } else if (name == QLatin1String("endregex")) {
            setEndRegEx(ElementText(child));
        } else if (name == QLatin1String("entryregex")) {
            setEntryRegEx(ElementText(child));
        } else if (name == QLatin1String("keywords") || name == QLatin1String("regexes")) {
            const bool isKeywords = name == QLatin1String("keywords");
            for (int k = 0; k < child.childCount(); ++k) {
                const XmlNode& item = *child.child(k);
                if (item.isComment())
                    continue;
                const QString text = ElementText(item);
                if (isKeywords)
                    addKeyword(text);
                else
                    addRegEx(text);
            }
        } else if (name == QLatin1String("highlightcontext")) {
            // Nested contexts take over this context's case sensitivity and get their own
            // whitespace context.
            auto nested = std::make_shared<HighlightContext>(scanner->CaseSensitive(), true);
            // Loading has to come before adding: addSubContext copies the child's pattern, which
            // would still be empty.
            nested->LoadFromXmlNode(child);
            addSubContext(nested);
        }
    }
}

// Writes only what differs from a new context's defaults, apart from name and highlight colour,
// which are written in any case. The depth grows by one per nested context and serves the
// indentation.
void HighlightContext::appendToXMLNode(XmlNode& parent, int depth) const
{
    using namespace HighlightXml;
    XmlNode* element = parent.appendElement(QStringLiteral("highlightContext"));
    element->setAttribute(QStringLiteral("name"), _name);
    element->setAttribute(QStringLiteral("highlightColor"), ColorText(_color));
    if (mHasbackgroundcolor)
        element->setAttribute(QStringLiteral("backgroundColor"), ColorText(mBackgroundcolor));
    if (mBold)
        element->setAttribute(QStringLiteral("bold"), QStringLiteral("true"));
    if (mItalic)
        element->setAttribute(QStringLiteral("italic"), QStringLiteral("true"));
    if (mUnderline)
        element->setAttribute(QStringLiteral("underline"), QStringLiteral("true"));

    const std::pair<const char*, const QString*> patterns[] = {
        {"startRegEx", &_startRegex}, {"endRegEx", &_endRegex}, {"entryRegEx", &_entryRegEx}};
    for (const auto& [name, value] : patterns) {
        if (value->isEmpty())
            continue;
        XmlNode* child = element->appendElement(QLatin1String(name));
        child->setInnerText(*value);
        IndentNode(*child, depth + 1, false);
    }
    const std::pair<const char*, const QStringList*> lists[] = {{"keywords", &keywords},
                                                                {"regExes", &regexes}};
    for (const auto& [name, items] : lists) {
        if (items->isEmpty())
            continue;
        XmlNode* list = element->appendElement(QLatin1String(name));
        for (const QString& item : *items) {
            XmlNode* string = list->appendElement(QStringLiteral("string"));
            string->setInnerText(item);
            IndentNode(*string, depth + 2, false);
        }
        // Runs after the items have been appended, as does the call for the context itself at the
        // end.
        IndentNode(*list, depth + 1, true);
    }
    // The constructor creates the whitespace context again on loading, so writing it would give
    // the reloaded context two. Placeholder contexts are handed in through
    // setPlaceholderContextDef and are not written either.
    for (const auto& sub : subContexts)
        if (!isWhitespaceContext(*sub) && !sub->isPlaceholder)
            sub->appendToXMLNode(*element, depth + 1);
    IndentNode(*element, depth, true);
}
