#pragma once

#include "editor/DocumentSymbol.h"
#include "editor/HighlightContext.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class RegexScanner;
class StyleRunList;
class SymbolsDefinition;

// The editor's syntax definition: the contexts of a language joined into one alternation,
// cutting one line at a time into styled segments and placeholders and reporting the context
// still open at the line's end; the block and line-continuation markers that drive folding
// and indentation; and the patterns that find a line's symbols. Read from and written to the
// syntax definition XML (HighlightDefinitionXml.cpp).
class HighlightDefinition
{
public:
    HighlightDefinition();
    ~HighlightDefinition();
    HighlightDefinition(const HighlightDefinition&) = delete;
    HighlightDefinition& operator=(const HighlightDefinition&) = delete;

    // Appends the segments and placeholders of a line (whitespace and line ends as segments of
    // their own, a CR LF as one) and returns the context left open at its end, or null.
    HighlightContextPtr Highlight(const QString& text, StyleRunList& runs, PlaceholderList& placeholders,
                                  const HighlightContextPtr& openContext);
    // The same, appending segment objects.
    HighlightContextPtr Highlight(const QString& text, SegmentList& segments, PlaceholderList& placeholders,
                                  const HighlightContextPtr& openContext);
    // The marker tests use the first marker of each kind.
    int IsBlockStart(const QString& text) const; // the marker's indent, 0 when it does not match
    bool IsBlockEnd(const QString& text) const;
    int IsLineContinuation(const QString& text) const;
    int LineContinuationIndent() const;
    bool SupportsCodeBlocks() const;
    // The line's symbols by name; empty when there are none.
    SymbolTable ScanSymbols(const QString& text) const;

    // The contexts other than the built-in whitespace context.
    std::vector<HighlightContextPtr> Contexts() const;
    // Every keyword of every context, sorted.
    QStringList Keywords() const;
    // All context patterns as one group of alternatives.
    QString syntaxRegEx() const;

    bool CaseSensitive() const { return _caseSensitive; }
    void setCaseSensitive(bool value);
    const QColor& DefaultColor() const { return _defaultColor; }
    void setDefaultColor(const QColor& color) { _defaultColor = color; }
    const QString& Name() const { return _name; }
    void setName(const QString& name) { _name = name; }
    const HighlightContextPtr& PlaceholderContext() const { return PlaceholderContextDef; }

    // Null contexts and symbols are ignored. Each context added gets the placeholder context
    // the definition holds at that moment.
    void addContext(const HighlightContextPtr& context);
    void addSymbol(const std::shared_ptr<SymbolsDefinition>& symbol);
    // A marker of an existing pattern keeps its place and takes the new indent.
    void addBlockStartMarker(const QString& pattern, double indent);
    void addBlockEndMarker(const QString& pattern);
    void addLineContinuationMarker(const QString& pattern, double indent);

    // The syntax definition XML. Loading fills this definition as it is (pass a new one) and
    // answers false for a text that is refused; what was read before the failure stays.
    bool LoadFromXml(const QString& text);
    bool LoadFromXmlFile(const QString& path);
    QString ToXML() const;
    bool SaveAsXml(const QString& path) const;
    static QString bool2YN(bool value);
    static bool YN2Bool(const QString& text);

    // The plain split of a text, all in one colour: runs of text, single spaces and tabs, and
    // line ends (a CR LF as one).
    static void AppendPlainSegments(QStringView text, const QColor& color, StyleRunList& runs);
    static void AppendPlainSegments(const QString& text, const QColor& color, SegmentList& words);

    // For inspection (tests).
    struct Marker
    {
        QString pattern;
        double indent = 0;
    };
    const std::vector<Marker>& BlockStartMarkers() const { return blockStartDef; }
    const std::vector<Marker>& BlockEndMarkers() const { return blockEndDef; }
    const std::vector<Marker>& LineContinuationMarkers() const { return lineContinuationDef; }
    const std::vector<std::shared_ptr<SymbolsDefinition>>& SymbolDefinitions() const { return Symbols; }
    const std::vector<HighlightContextPtr>& allContexts() const { return subContexts; }
    const QString& searchPatternText() const { return searchPattern; }
    const std::vector<int>& subExpressionTable() const { return subExpressionIndex; }
    int subExpressionTotal() const { return subExpressionCount; }
    const QString& symbolPatternText() const { return symbolPattern; }

private:
    static void addMarker(std::vector<Marker>& table, const QString& pattern, double indent);
    bool firstMarkerMatches(const std::vector<Marker>& table, RegexScanner& tester,
                            const QString& text) const;
    void appendPlain(StyleRunList& runs, qsizetype from, qsizetype to);
    void readRoot(const XmlNode& root);

    std::vector<Marker> blockEndDef;
    std::vector<Marker> blockStartDef;
    std::vector<Marker> lineContinuationDef;
    HighlightContextPtr PlaceholderContextDef;
    std::unique_ptr<RegexScanner> scanner;
    QString searchPattern;
    std::vector<HighlightContextPtr> subContexts;
    int subExpressionCount = 0;
    std::vector<int> subExpressionIndex;
    std::vector<int> groupToContext; // group number -> position in subContexts, -1 for none
    int symbolCount = 0;
    std::vector<int> symbolIndex;
    std::vector<int> groupToSymbol;
    QString symbolPattern;
    std::vector<std::shared_ptr<SymbolsDefinition>> Symbols;
    bool _caseSensitive = false;
    QColor _defaultColor{0, 0, 0};
    QString _name;
    int mPlainStyle = -1; // the default colour's index in the style table

    // The marker tests and the symbol scan search with objects of their own, with the
    // engine's default options, so they share no search state with a line being coloured.
    std::unique_ptr<RegexScanner> blockStartTester;
    std::unique_ptr<RegexScanner> blockEndTester;
    std::unique_ptr<RegexScanner> continuationTester;
    std::unique_ptr<RegexScanner> symbolScanner;
};
