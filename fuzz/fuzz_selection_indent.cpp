// Re-indenting a selection by its tags: only the blanks in front of each line may change,
// blank lines stay as they are, re-indenting the result changes nothing, and written in slices
// it is the same, of the size told before it was written.

#include "FuzzSupport.h"

#include "skintext/SelectionIndent.h"
#include "skintext/SelectionIndentJob.h"

#include <QStringList>

namespace {

QStringList linesOf(const QString& text)
{
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

QString withoutIndentation(const QString& line)
{
    qsizetype n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    return line.mid(n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    QString step = SelectionIndent::Step(text);
    if (step.isEmpty())
        step = QStringLiteral("    ");

    const QString once = SelectionIndent::Apply(text, step);
    // The size told before writing is the size written, slices or not.
    SelectionIndentJob sliced(text, step);
    const qint64 told = sliced.ResultSize();
    while (sliced.Advance(16)) {
    }
    FUZZ_CHECK(told == once.size() && sliced.Result() == once,
               QStringLiteral("told %1 characters, wrote %2").arg(told).arg(sliced.Result().size()));
    const QStringList before = linesOf(text);
    const QStringList after = linesOf(once);
    FUZZ_CHECK(before.size() == after.size(),
               QStringLiteral("%1 lines became %2").arg(before.size()).arg(after.size()));
    for (qsizetype i = 0; i < before.size(); ++i) {
        const bool blank = before.at(i).trimmed().isEmpty();
        FUZZ_CHECK(blank ? after.at(i) == before.at(i)
                         : withoutIndentation(after.at(i)) == withoutIndentation(before.at(i)),
                   QStringLiteral("line %1 changed: \"%2\" became \"%3\"")
                       .arg(i + 1)
                       .arg(before.at(i), after.at(i)));
    }
    FUZZ_CHECK(SelectionIndent::Apply(once, step) == once,
               QStringLiteral("re-indenting the result changed it"));
    return 0;
}
