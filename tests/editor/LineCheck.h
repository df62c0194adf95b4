/*
 * Compares a line table with the text it should describe, and its folding state with its own block
 * markers. The expected lines come from a plain scan of the whole text that never consults the
 * table, so the two results are independent. Both checks stop at the first mismatch and return it
 * as a message, which lets a test compare the result with an empty string and print the reason.
 */
#pragma once

#include "editor/LineManager.h"

#include <QString>

#include <string>
#include <vector>

// The lines a text must have: (length with delimiter, delimiter length), CR LF one delimiter.
inline std::vector<std::pair<int, int>> expectedLines(const QString& text)
{
    std::vector<std::pair<int, int>> result;
    int start = 0;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        int d = 1;
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            d = 2;
        // Steps over the LF of a pair so that it is not counted as a second delimiter. For
        // "a\r\nb", i moves from 1 to 2, the line is (3,2) and the next one starts at 3.
        i += d - 1;
        result.push_back({i + 1 - start, d});
        start = i + 1;
    }
    // What follows the last delimiter is a line even when empty: "abc\r" gives (4,1) and (0,0),
    // and an empty text gives (0,0).
    result.push_back({n - start, 0});
    return result;
}

// Empty when the line table matches the text, otherwise what differs.
inline std::string lineTableProblem(const LineManager& lines, const QString& text)
{
    const auto expected = expectedLines(text);
    // The loop below indexes expected by the table's line numbers, so the counts must agree first.
    if (lines.Count() != static_cast<int>(expected.size()))
        return "count " + std::to_string(lines.Count()) + " expected " + std::to_string(expected.size());
    int offset = 0;
    int longest = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const TextLine* l = lines.getLine(i);
        if (l->Offset() != offset || l->Length() != expected[i].first ||
            l->delimiterLength != expected[i].second)
            return "line " + std::to_string(i) + " is (" + std::to_string(l->Offset()) + "," +
                   std::to_string(l->Length()) + "," + std::to_string(l->delimiterLength) + ") expected (" +
                   std::to_string(offset) + "," + std::to_string(expected[i].first) + "," +
                   std::to_string(expected[i].second) + ")";
        offset += expected[i].first;
        longest = std::max(longest, expected[i].first);
    }
    const TextLine* l = lines.getLongestLine();
    // Only the length is compared, so any of several equally long lines passes. A null line counts
    // as length 0.
    if ((l ? l->Length() : 0) != longest)
        return "longest line wrong: " + std::to_string(l ? l->Length() : -1) + " expected " +
               std::to_string(longest);
    return {};
}

// Empty when folding is consistent, otherwise what is wrong: every folded line opens a block
// that has an end (so it can be unfolded); exactly the lines inside collapsed blocks are
// hidden; the hidden count and both row<->line mappings agree with the lines.
inline std::string foldingProblem(LineManager& lines)
{
    const int count = lines.Count();
    std::vector<bool> hide(static_cast<size_t>(count), false);
    for (int f = 0; f < count; ++f) {
        const TextLine* l = lines.getLine(f);
        if (!l->folded)
            continue;
        const int end = l->isBlockStart ? lines.nextBlockEndLine(f, false) : -1;
        if (end < 0)
            return "line " + std::to_string(f) + " is folded but opens no block that ends";
        // The block's end line is hidden too, while the folded line stays shown unless another
        // fold covers it. Nested folds may mark a line twice.
        for (int i = f + 1; i <= end; ++i)
            hide[static_cast<size_t>(i)] = true;
    }
    int hidden = 0;
    std::vector<int> rowLines; // the line shown at each row
    for (int i = 0; i < count; ++i) {
        const bool visible = lines.getLine(i)->visible;
        if (visible == hide[static_cast<size_t>(i)])
            return "line " + std::to_string(i) +
                   (visible ? " is shown inside a collapsed block"
                            : " is hidden outside any collapsed block");
        if (!visible)
            ++hidden;
        else
            rowLines.push_back(i);
    }
    if (lines.invisibleLines() != hidden)
        return "hidden count " + std::to_string(lines.invisibleLines()) + " expected " +
               std::to_string(hidden);
    for (int i = 0, row = -1; i < count; ++i) {
        if (lines.getLine(i)->visible)
            ++row;
        if (row >= 0 && lines.getNumberOfVisibleLinesUpToLine(i) != row)
            return "line " + std::to_string(i) + " maps to row " +
                   std::to_string(lines.getNumberOfVisibleLinesUpToLine(i)) + " expected " +
                   std::to_string(row);
    }
    for (size_t row = 0; row < rowLines.size(); ++row)
        if (lines.getNumberOfLinesNeededToView(static_cast<int>(row)) != rowLines[row])
            return "row " + std::to_string(row) + " maps to line " +
                   std::to_string(lines.getNumberOfLinesNeededToView(static_cast<int>(row))) + " expected " +
                   std::to_string(rowLines[row]);
    // The last line is expected here even if it is itself hidden.
    if (hidden > 0 && lines.getNumberOfLinesNeededToView(static_cast<int>(rowLines.size())) != count - 1)
        return "the row past the last visible row does not give the last line";
    return {};
}
