// The syntax definition reader: any text either loads or is refused without harm. A loaded
// definition is written, read back and written again (the writer's text must load, and its
// second writing is a fixed point), and it colours some lines, whose segments must cover each
// line exactly once.

#include "editor/HighlightDefinition.h"
#include "editor/TextPlaceholder.h"
#include "editor/TextSegment.h"

#include <QString>
#include <QStringList>

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace {

void checkCoverage(HighlightDefinition& definition, const QString& line)
{
    SegmentList segments;
    PlaceholderList placeholders;
    // The editor hands over a line with one carriage return added.
    const QString text = line + QLatin1Char('\r');
    definition.Highlight(text, segments, placeholders, nullptr);
    int covered = 0;
    for (const auto& segment : segments) {
        assert(segment->Offset() == covered);
        assert(segment->Length() >= 0);
        covered = segment->EndOffset();
    }
    assert(covered == text.size());
    for (const auto& placeholder : placeholders)
        assert(placeholder->Type == TextSegment::Placeholder);
    definition.IsBlockStart(line);
    definition.IsBlockEnd(line);
    definition.IsLineContinuation(line);
    definition.ScanSymbols(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    HighlightDefinition definition;
    if (!definition.LoadFromXml(text))
        return 0;

    const QString written = definition.ToXML();
    HighlightDefinition reread;
    const bool loadsAgain = reread.LoadFromXml(written);
    assert(loadsAgain);
    (void)loadsAgain;
    const QString second = reread.ToXML();
    HighlightDefinition third;
    const bool loadsThird = third.LoadFromXml(second);
    assert(loadsThird);
    (void)loadsThird;
    assert(third.ToXML() == second);

    QStringList lines = {QStringLiteral("<skin name=\"a & b\" x='1'>"), QStringLiteral("  <!-- c"),
                         QStringLiteral("d --> &amp; && <![CDATA[ e ]]>"), QString()};
    const QStringList own = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < own.size() && i < 16; ++i)
        lines << own.at(i).left(200);
    for (const QString& line : lines)
        checkCoverage(definition, line);
    return 0;
}
