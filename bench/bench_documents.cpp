/*
 * Times reading, writing and paginating skin text, and sets the skin reader against QPlainTextEdit
 * on equal text. Each case prepares its input before the loop, so only the call under test is
 * timed. The cases built on skinText() also report their size, from which the library fits a
 * linear cost.
 */
#include "document/ProjectFileFormat.h"
#include "document/SkinTextFile.h"
#include "main_window/SkinTextPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include "PublishedSkin.h"

namespace {

QString skinText(int lines)
{
    QStringList out{QStringLiteral("<?xml version=\"1.0\"?>"),
                    QStringLiteral("<skin name=\"Rock & Roll\" version=\"8\">")};
    // One arg() call fills both %1 marks, so button 7 gets deck="7" and x="7".
    for (int i = 0; i < lines; ++i)
        out << QStringLiteral(
                   "    <button action=\"play &amp; sync\" deck=\"%1\"><pos x=\"%1\" y=\"10\"/></button>")
                   .arg(i);
    // The empty last entry makes join() end the text with a newline: skinText(2) gives five lines,
    // each terminated.
    out << QStringLiteral("</skin>") << QString();
    return out.join(QLatin1Char('\n'));
}

void BM_ReadSkinFile(benchmark::State& state)
{
    const QString text = skinText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SkinTextFile::Read(text));
    // N counts the button lines only; the three lines around them do not matter at these sizes.
    state.SetComplexityN(state.range(0));
}

void BM_WriteSkinLines(benchmark::State& state)
{
    const QString text = SkinTextFile::Read(skinText(static_cast<int>(state.range(0)))).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SkinTextFile::FileText(SkinTextFile::WriteLines(text, false, false, QString())));
    state.SetComplexityN(state.range(0));
}

void BM_ReadProject(benchmark::State& state)
{
    ProjectFileFormat::Content content;
    content.skinText = SkinTextFile::Read(skinText(static_cast<int>(state.range(0)))).text;
    content.picturePath = QStringLiteral("/skins/a.png");
    // Written once, so the loop times reading alone; both calls get the same project path.
    const QString text =
        SkinTextFile::FileText(ProjectFileFormat::Write(content, QStringLiteral("/skins/a.vxproj"), false));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFileFormat::Read(text, QStringLiteral("/skins/a.vxproj"), {}, {}));
    state.SetComplexityN(state.range(0));
}

void BM_PaginateForPrinting(benchmark::State& state)
{
    // Constructed outside the loop, so whatever the constructor does with the text is not counted.
    const SkinTextPrinter printer(skinText(static_cast<int>(state.range(0))), true);
    const QFontMetricsF metrics(QFont(QStringLiteral("Monospace"), 10));
    for (auto _ : state)
        benchmark::DoNotOptimize(printer.Paginate(metrics, 500));
    state.SetComplexityN(state.range(0));
}

// Opening a published-style skin (about 4,800 lines, repeated 1, 10 and 50 times) against
// reading the same text into QPlainTextEdit, without colouring on either side.
void BM_OpenPublishedSkin(benchmark::State& state)
{
    const QString text = publishedSkin(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SkinTextFile::Read(text));
}

void BM_ReadIntoQPlainTextEdit(benchmark::State& state)
{
    const QString text = publishedSkin(static_cast<int>(state.range(0)));
    // One widget serves all passes, so from the second on the time includes discarding the
    // previous text. It is never shown, so no painting is timed.
    QPlainTextEdit edit;
    for (auto _ : state)
        edit.setPlainText(text);
}

} // namespace

BENCHMARK(BM_OpenPublishedSkin)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntoQPlainTextEdit)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
// The linear fit needs the SetComplexityN() call in each of these cases. If 50,000 lines take far
// more than ten times as long as 5,000, the reported RMS error grows.
BENCHMARK(BM_ReadSkinFile)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteSkinLines)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadProject)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PaginateForPrinting)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
