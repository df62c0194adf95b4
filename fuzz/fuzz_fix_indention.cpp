// Re-indenting skin text: only the blanks in front of each line may change, and re-indenting
// the result changes nothing.

#include "FuzzSupport.h"

#include "platform/TextFile.h"
#include "skin/Indent.h"
#include "skin/Module1.h"

#include <QStringList>

// Indents the input once and compares it with the original line by line, then indents that result
// again and compares the two results as whole strings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    // This setting outlives a single call, so only the first input finds it empty; it has to be
    // filled before FixIndention runs.
    if (Indent::indentation.isEmpty())
        Indent::indentation = QStringLiteral("  ");

    const QString once = Indent::FixIndention(text);
    const QStringList before = TextFile::SplitLines(text);
    const QStringList after = TextFile::SplitLines(once);
    // Equal counts come first because the loop indexes both lists with one counter.
    FUZZ_CHECK(before.size() == after.size(),
               QStringLiteral("%1 lines became %2").arg(before.size()).arg(after.size()));
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QString line = before.at(i).trimmed();
        // The second test also rules out blanks after the text: for "a " the result "  a" passes,
        // while "  a " trims to the same "a" but ends in a blank and fails.
        FUZZ_CHECK(after.at(i).trimmed() == line && QStringView(after.at(i)).right(line.size()) == line,
                   QStringLiteral("line %1 changed: \"%2\" became \"%3\"")
                       .arg(i + 1)
                       .arg(before.at(i), after.at(i)));
    }
    const QString twice = Indent::FixIndention(once);
    FUZZ_CHECK(twice == once, QStringLiteral("re-indenting the result changed it"));
    return 0;
}
