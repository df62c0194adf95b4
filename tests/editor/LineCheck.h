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
        i += d - 1;
        result.push_back({i + 1 - start, d});
        start = i + 1;
    }
    result.push_back({n - start, 0});
    return result;
}

// Empty when the line table matches the text, otherwise what differs.
inline std::string lineTableProblem(const LineManager& lines, const QString& text)
{
    const auto expected = expectedLines(text);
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
    if ((l ? l->Length() : 0) != longest)
        return "longest line wrong: " + std::to_string(l ? l->Length() : -1) + " expected " +
               std::to_string(longest);
    return {};
}
