// The code editor's services over whole blocks and pages: the frame of the block under the
// pointer (run on every pointer move over the fold column) and one printed page.

#include "editor/CodeEditField.h"
#include "editor/CodeEditFieldPrinter.h"
#include "editor/DataRange.h"
#include "editor/HighlightDefinition.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

namespace {

QString skin(int panels)
{
    QStringList lines{QStringLiteral("<skin name=\"Bench & Co\">")};
    for (int n = 0; n < panels; ++n) {
        lines << QStringLiteral("\t<pannel id=\"p%1\">").arg(n);
        for (int k = 0; k < 8; ++k)
            lines << QStringLiteral(
                         "\t\t<button action=\"deck %1 play\" x=\"%2\" y=\"%3\" tooltip=\"a rather "
                         "long help text that wraps on a printed page of A4 width\"/>")
                         .arg(k % 2 + 1)
                         .arg(n)
                         .arg(k);
        lines << QStringLiteral("\t</pannel>");
    }
    lines << QStringLiteral("</skin>");
    return lines.join(u'\n');
}

std::unique_ptr<CodeEditField> editorWith(int panels)
{
    auto editor = std::make_unique<CodeEditField>();
    editor->resize(700, 900);
    editor->setTextSize(12);
    auto definition = std::make_shared<HighlightDefinition>();
    definition->LoadFromXmlFile(Folders::resources() + QStringLiteral("/Text/XmlHighlight.xml"));
    editor->setSyntaxDefinition(definition);
    editor->setText(skin(panels));
    editor->finishHighlighting();
    return editor;
}

void BM_BlockUnderThePointer(benchmark::State& state)
{
    auto editor = editorWith(500);
    int line = 2;
    for (auto _ : state) {
        // Moving down inside one block, then on to the next: mostly the unchanged case.
        editor->CreateMouseOverBlockHighlight(line);
        line = line + 1 > 4000 ? 2 : line + 1;
    }
}
BENCHMARK(BM_BlockUnderThePointer);

void BM_PrintOnePage(benchmark::State& state)
{
    auto editor = editorWith(500);
    QImage page(595, 842, QImage::Format_RGB32);
    QPainter painter(&page);
    Graphics g(&painter);
    auto printer = editor->CodeEditFieldPrinter(g);
    DataRange range(2000, 2000);
    for (auto _ : state) {
        page.fill(Qt::white);
        benchmark::DoNotOptimize(printer->DrawBlock(36, 36, 523, 770, &range, true, true));
    }
}
BENCHMARK(BM_PrintOnePage)->Unit(benchmark::kMillisecond);

} // namespace
