#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

class HighlightContext;
class RegexScanner;
class StyleRunList;
class TextPlaceholder;
class TextSegment;
class XmlNode;

using HighlightContextPtr = std::shared_ptr<HighlightContext>;
using SegmentList = std::vector<std::shared_ptr<TextSegment>>;
using PlaceholderList = std::vector<std::shared_ptr<TextPlaceholder>>;

// One node of a syntax definition's tree of contexts: how a stretch of a line is recognised
// (a start and an end pattern, one entry pattern, keywords, expressions or its sub-contexts),
// its colours and font styles, and the nested contexts that colour parts of it. A context
// left open at the end of a line is also what the line stores and hands to the next line.
class HighlightContext
{
public:
    // The built-in context of blanks, tabs and line ends that every read context starts with.
    static const QString WhitespaceName; // "fieldwhitespace"
    static const QString WhitespacePattern;

    HighlightContext(bool caseSensitive, bool addWhitespaceContext);
    ~HighlightContext();
    HighlightContext(const HighlightContext&) = delete;
    HighlightContext& operator=(const HighlightContext&) = delete;

    // A match of a placeholder context becomes one placeholder run; it is never highlighted.
    bool isPlaceholder = false;

    const QColor& BackgroundColor() const { return mBackgroundcolor; }
    void setBackgroundColor(const QColor& color);
    bool HasBackgroundColor() const { return mHasbackgroundcolor; }
    const QColor& HighlightColor() const { return _color; }
    void setHighlightColor(const QColor& color)
    {
        _color = color;
        forgetStyles();
    }
    bool Bold() const { return mBold; }
    void setBold(bool value)
    {
        mBold = value;
        forgetStyles();
    }
    bool Italic() const { return mItalic; }
    void setItalic(bool value)
    {
        mItalic = value;
        forgetStyles();
    }
    bool Underline() const { return mUnderline; }
    void setUnderline(bool value)
    {
        mUnderline = value;
        forgetStyles();
    }
    const QString& Name() const { return _name; }
    void setName(const QString& name) { _name = name; }
    const QString& StartRegEx() const { return _startRegex; }
    void setStartRegEx(const QString& pattern);
    const QString& EndRegEx() const { return _endRegex; }
    void setEndRegEx(const QString& pattern);
    const QString& EntryRegEx() const { return _entryRegEx; }
    void setEntryRegEx(const QString& pattern) { _entryRegEx = pattern; }
    const HighlightContextPtr& PlaceholderContextDef() const { return mPlaceholderContextDef; }
    // Only the first placeholder context given is taken; it is handed down the whole tree.
    void setPlaceholderContextDef(const HighlightContextPtr& context);

    // The pattern that enters this context. One built from keywords, expressions or
    // sub-contexts is built at the first request and kept.
    QString ContextRegEx();
    // The sub-contexts other than the built-in whitespace context.
    std::vector<HighlightContextPtr> Contexts() const;
    // This context's keywords, then those of its sub-contexts, depth first.
    void ListKeywords(QStringList& list) const;

    // Empty texts are ignored, and so is a null context.
    void addKeyword(const QString& keyword);
    void addRegEx(const QString& expression);
    void addSubContext(const HighlightContextPtr& context);

    // Appends the runs of the stretch this context covers, starting at matchedText, which
    // lies at byteOffset in text and at charOffset in the line. A start-end context searches
    // its end with the caller's scanner and leaves the scanner where the caller goes on.
    // Returns true when the context is still open at the end of text.
    bool highlight(QStringView text, QStringView matchedText, int charOffset, int byteOffset,
                   RegexScanner& scanner, StyleRunList& runs, PlaceholderList& placeholders);
    // The same, appending segment objects.
    bool highlight(QStringView text, QStringView matchedText, int charOffset, int byteOffset,
                   RegexScanner& scanner, SegmentList& segments, PlaceholderList& placeholders);

    // Appends a placeholder in this context's colours over start..start+length, showing the
    // label at labelStart.
    void appendPlaceholder(int start, int length, int labelStart, int labelLength, StyleRunList& runs,
                           PlaceholderList& placeholders) const;

    // The syntax definition file form of one "highlightContext" element.
    void LoadFromXmlNode(const XmlNode& node);
    void appendToXMLNode(XmlNode& parent, int depth) const;

    // The number of capturing groups in a pattern, as the engine numbers them; a pattern the
    // engine rejects is counted by reading its parentheses.
    static int CountCapturingGroups(const QString& pattern);
    static int CountGroupsByReading(const QString& pattern);

    // For inspection (tests): the scanning pattern over the sub-contexts and its group table.
    const QString& searchPatternText() const { return searchPattern; }
    const std::vector<int>& subExpressionTable() const { return subExpressionIndex; }
    int subExpressionTotal() const { return subExpressionCount; }
    const std::vector<HighlightContextPtr>& allSubContexts() const { return subContexts; }
    const QStringList& keywordList() const { return keywords; }
    const QStringList& regExList() const { return regexes; }
    bool scannerCaseSensitive() const;

private:
    QString subContextRegEx();
    void fixSubExpressionCount(const QString& pattern);
    void appendRun(StyleRunList& runs, int offset, int length) const;
    void appendCoveredRun(QStringView covered, int charOffset, StyleRunList& runs) const;
    // This context's style in the style table, for its runs and for the blanks it colours.
    std::uint16_t runStyle() const;
    std::uint16_t blankStyle() const;
    void forgetStyles()
    {
        mRunStyle = -1;
        mBlankStyle = -1;
    }
    HighlightContext* contextForGroup(int group) const;
    void splitAtWhitespace(QStringView covered, int charOffset, const HighlightContext& blank,
                           StyleRunList& runs) const;

    QStringList keywords;
    QColor mBackgroundcolor{0, 0, 0};
    bool mBold = false;
    bool mHasbackgroundcolor = false;
    bool mItalic = false;
    HighlightContextPtr mPlaceholderContextDef;
    bool mUnderline = false;
    QStringList regexes;
    std::unique_ptr<RegexScanner> scanner;
    QString searchPattern;
    std::vector<HighlightContextPtr> subContexts;
    int subExpressionCount = 0;
    std::vector<int> subExpressionIndex;
    // Group number -> position in subContexts (-1 for groups inside an entry pattern), so the
    // matching group finds its context without a search.
    std::vector<int> groupToContext;
    QColor _color{0, 0, 0};
    QString _contextRegEx;
    QString _endRegex;
    QString _entryRegEx;
    QString _name;
    QString _startRegex;
    QString _subContextRegEx;
    bool mIsStartEnd = false; // a start pattern that is not blank, and an end pattern
    // The scanning pattern is the whitespace context's alone.
    bool mOnlyWhitespaceSearch = false;
    mutable int mRunStyle = -1;
    mutable int mBlankStyle = -1;
};
