#pragma once

#include "editor/LineTable.h"
#include "editor/TextLine.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <vector>

class GapBuffer;

// The lines handed over in a "symbols removed" message; the message keeps them alive.
using TextLineList = QList<TextLinePtr>;
Q_DECLARE_METATYPE(TextLineList)

// The line index of the editor: an ordered table of lines that partitions the text storage,
// kept up to date after every edit, with the longest line, the document's line ending,
// folding and the mapping between visible rows and lines. Changes are reported as messages
// whose type and sender are the index itself.
class LineManager
{
public:
    // Message kinds (key 1).
    enum {
        LineCountChangedKind = 1,
        LineChangedRangeKind = 2,
        MaxLineLengthChangedKind = 3,
        LineSymbolsRemovedKind = 4
    };

    LineManager(GapBuffer* buffer, int tabWidth);
    ~LineManager();
    LineManager(const LineManager&) = delete;
    LineManager& operator=(const LineManager&) = delete;

    // The storage must already hold the new text when these are called.
    void setText(int length);
    void replace(int offset, int length, const QString& text);
    void insert(int offset, const QString& text) { replace(offset, 0, text); }
    void remove(int offset, int length) { replace(offset, length, QString()); }
    void clear();

    // Offsets of the lines below an edit are brought up to date when a line is read through
    // getLine or lineAt (an edit shifts them lazily), so read lines through these after edits.
    TextLine* getLine(int index) const;
    TextLinePtr lineAt(int index) const; // the shared line, null when out of range
    // Brings every line's Offset up to date, for code that walks the lines directly.
    void settleOffsets() const;
    int getLineNumberForOffset(int offset, int extra) const;
    int LongestLineIdx() const { return longestLineIndex; }
    TextLine* getLongestLine() const { return getLine(longestLineIndex); }
    void rescanLengths();
    void clearDirtyLines();
    void MarkAllLinesAsChanged();
    int Count() const { return lines.size(); }
    int TextLength() const;
    int TabWidth() const { return mTabwidth; }
    void setTabWidth(int value);

    // Folding and visible rows (LineManagerFolding.cpp).
    int toggleLineFolding(int line);
    void foldAll();
    void unfoldAll();
    // Folds the block from first to last again, as it was folded before its lines went (its
    // text given back as it was, before the highlighter marks it anew).
    void foldBlock(int first, int last);
    void revealLine(int line);
    int nextBlockEndLine(int line, bool force) const;
    int previousBlockStartLine(int line, bool force) const;
    int nextVisibleLine(int line);
    int previousVisibleLine(int line);
    int invisibleLines();
    int getNumberOfLinesNeededToView(int row);
    int getNumberOfVisibleLinesUpToLine(int line);

    // Every line break of a text (CR LF, CR, LF) as the given line ending: text that comes in
    // from outside (paste, drop, loading) takes the document's line ending.
    static QString NormalizeLineEndings(const QString& text, const QString& lineEnding);
    // How many characters Backspace before, or Delete after, an offset removes: a CR LF pair
    // is one line break and goes as a unit (2), anything else one character.
    int deleteLengthBefore(int offset) const;
    int deleteLengthAfter(int offset) const;

    QString lineEnding;

protected:
    int calcInvisibleLines();
    // Opens every collapsed block that hides, starts or ends among the lines first..last.
    void unfoldAround(int first, int last);
    // Carries out an edit that takes out or puts in whole lines at line g's start, false when
    // the edit is not of that kind.
    bool replaceWholeLines(int g, int offset, int length, const QString& text);
    void appendLine(const TextLinePtr& line);
    void insertLine(int index, const TextLinePtr& line);
    void removeLine(int index);
    void RemoveLineSlice(int from, int to);
    void RemoveLineSymbols(int first, int last);
    // Makes the lines of the text at offset and tells the listeners of them unless told not to
    // (a caller that still has to move the lines below tells them itself, once they are placed).
    int createLines(int lineIndex, int offset, int length, int indent, int continuedFromLine,
                    bool notify = true);
    void FindLineLengths(const QString& text, std::vector<int>& lengths, std::vector<int>& delimiterLengths);
    void FindLineLengths(QStringView first, QStringView second, std::vector<int>& lengths,
                         std::vector<int>& delimiterLengths);
    int findLineNumberForOffset(int offset) const;
    void fixOffsets(int fromLine, int offset);
    int getNumberOfAffectedLines(int line, int offset, int length) const;
    void NotifyLineChangedRange(int first, int count);
    void NotifyLineCountChanged();
    void NotifyMaxLineLengthChanged(int index);

    int currentInvisibleLines = -1;
    LineTable lines;
    int longestLineIndex = -1;
    int longestLineLength = 0;
    int mTabwidth = 0;
    QHash<int, int> neededCache; // visible row -> line
    bool needsLongestRescan = false;
    GapBuffer* TextStorage;
    QHash<int, int> visibleCache; // line -> visible row

private:
    TextLine* fresh(int index) const; // the line with its Offset brought up to date
    // Lines were added or dropped while some are hidden: the cached rows no longer hold.
    void forgetRows();

    void send(int kind, const QVariant& key2 = QVariant(), const QVariant& key3 = QVariant());
    void noteLongest(int index);
};
