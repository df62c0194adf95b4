#include "document/SkinDocument.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"
#include "skin/Module1.h"
#include "skin/XMLErrors.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// A skin of about `lines` lines: panels of ten buttons, comments and a browser block, one tag
// per line and no indentation, as a hand-written skin often is.
QString generatedSkin(int lines)
{
    QStringList out;
    out.reserve(lines + 64);
    out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
        << QStringLiteral("<skin name=\"Bench\" version=\"8\" nbdecks=\"2\" width=\"1024\" height=\"768\">")
        << QStringLiteral("<browser>") << QStringLiteral("<size width=\"600\" height=\"200\" />")
        << QStringLiteral("<text font=\"Arial\" size=\"12\" color=\"#FF8000\" selected=\"#112233\" />")
        << QStringLiteral("<widgets font=\"Verdana\" size=\"9\" color=\"#010101\" />")
        << QStringLiteral("</browser>");
    int panel = 0;
    while (out.size() < lines - 1) {
        out << QStringLiteral("<!-- panel %1 -->").arg(panel)
            << QStringLiteral("<pannel id=\"p%1\" visible=\"yes\">").arg(panel % 50);
        for (int b = 0; b < 10; ++b) {
            out << QStringLiteral("<button action=\"play\" deck=\"%1\">").arg(b % 2 + 1)
                << QStringLiteral("<size width=\"40\" height=\"20\" />")
                << QStringLiteral("<pos x=\"10+%1\" y=\"20*2\" />").arg(b)
                << QStringLiteral("<tooltip>Play</tooltip>") << QStringLiteral("</button>");
        }
        out << QStringLiteral("</pannel>");
        ++panel;
    }
    out << QStringLiteral("</skin>");
    return out.join(QLatin1Char('\n'));
}

void BM_Lecture(benchmark::State& state)
{
    const QString skin = generatedSkin(static_cast<int>(state.range(0)));
    SkinDocument document;
    for (auto _ : state)
        document.Lecture(skin);
    state.SetComplexityN(state.range(0));
}

void BM_ErrorCheck(benchmark::State& state)
{
    const QString skin = generatedSkin(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(XMLErrors::Check(skin));
    state.SetComplexityN(state.range(0));
}

void BM_FixIndention(benchmark::State& state)
{
    Indent::indentation = QStringLiteral("  ");
    const QString skin = generatedSkin(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Indent::FixIndention(skin));
    state.SetComplexityN(state.range(0));
}

// A product of many factors: each combination must not shift the rest of the list.
void BM_MathsValLongProduct(benchmark::State& state)
{
    QString expression = QStringLiteral("1");
    for (int k = 1; k < state.range(0); ++k)
        expression += QStringLiteral("*1");
    for (auto _ : state)
        benchmark::DoNotOptimize(Module1::MathsVal(expression));
    state.SetComplexityN(state.range(0));
}

// Browser lines that never close: each must not re-read the rest of the text.
void BM_LectureOpenBrowserLines(benchmark::State& state)
{
    QStringList out;
    out << QStringLiteral("<skin version=\"8\" nbdecks=\"2\" width=\"1024\" height=\"768\">");
    for (int k = 0; k < state.range(0); ++k)
        out << QStringLiteral("<browser x=\"%1\" />").arg(k);
    out << QStringLiteral("</skin>");
    const QString skin = out.join(QLatin1Char('\n'));
    SkinDocument document;
    for (auto _ : state)
        document.Lecture(skin);
    state.SetComplexityN(state.range(0));
}

// Every panel id twice: dropping each repeat must not shift the rest of the list.
void BM_LectureRepeatedPanelIds(benchmark::State& state)
{
    QStringList out;
    out << QStringLiteral("<skin version=\"8\" nbdecks=\"2\" width=\"1024\" height=\"768\">");
    for (int k = 0; k < state.range(0); ++k)
        out << QStringLiteral("<pannel id=\"p%1\" >").arg(k / 2) << QStringLiteral("</pannel>");
    out << QStringLiteral("</skin>");
    const QString skin = out.join(QLatin1Char('\n'));
    SkinDocument document;
    for (auto _ : state)
        document.Lecture(skin);
    state.SetComplexityN(state.range(0));
}

// A skin element with a 10 MB attribute, as an embedded picture makes one: read from its bytes,
// and the way files were read before, through one text of the whole file.
QByteArray largeAttributeDocument()
{
    return "<skin><picture data=\"" + QByteArray(10 * 1024 * 1024, 'A') + "\"/></skin>";
}

void BM_XmlNodeParseBytes(benchmark::State& state)
{
    const QByteArray bytes = largeAttributeDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlNode::parseUtf8(bytes));
}

void BM_XmlNodeParseWholeText(benchmark::State& state)
{
    const QByteArray bytes = largeAttributeDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlNode::parse(QString::fromUtf8(bytes)));
}

} // namespace

BENCHMARK(BM_XmlNodeParseBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlNodeParseWholeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MathsValLongProduct)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LectureOpenBrowserLines)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LectureRepeatedPanelIds)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Lecture)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ErrorCheck)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_FixIndention)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
