// The code editor's scans over its text: bracket matching across a long skin, finding a text
// near the end, and word-wise caret motion and deletion through the key handler.

#include "editor/CodeEditField.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <memory>

namespace {

// A skin of 20,000 lines inside one outer pair of parentheses, with nested pairs on the way.
QString bracketedSkin()
{
    QString text = QStringLiteral("(");
    for (int i = 0; i < 20'000; ++i)
        text +=
            QStringLiteral("  <button action=\"deck %1 play (pause)\" x=\"%2\" />\n").arg(i % 2 + 1).arg(i);
    text += QStringLiteral("needle)");
    return text;
}

std::unique_ptr<CodeEditField> makeEditor(const QString& text)
{
    auto editor = std::make_unique<CodeEditField>();
    editor->resize(700, 900);
    editor->Event_Open();
    editor->setText(text);
    return editor;
}

void BM_MatchBracketAcrossTheText(benchmark::State& state)
{
    auto editor = makeEditor(bracketedSkin());
    for (auto _ : state) {
        QString partner;
        benchmark::DoNotOptimize(editor->NextBlockChar(QStringLiteral("("), 0, partner));
    }
}
BENCHMARK(BM_MatchBracketAcrossTheText)->Unit(benchmark::kMillisecond);

void BM_FindNearTheEnd(benchmark::State& state)
{
    auto editor = makeEditor(bracketedSkin());
    for (auto _ : state)
        benchmark::DoNotOptimize(editor->Find(QStringLiteral("NEEDLE"), true, false, false, 0));
}
BENCHMARK(BM_FindNearTheEnd)->Unit(benchmark::kMillisecond);

void BM_OptionRightThroughALine(benchmark::State& state)
{
    auto editor = makeEditor(bracketedSkin());
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
    for (auto _ : state) {
        editor->changeSelection(1, 0, false);
        for (int i = 0; i < 12; ++i)
            QApplication::sendEvent(editor.get(), &right);
    }
}
BENCHMARK(BM_OptionRightThroughALine)->Unit(benchmark::kMicrosecond);

void BM_OptionBackspaceAWord(benchmark::State& state)
{
    auto editor = makeEditor(bracketedSkin());
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::AltModifier);
    for (auto _ : state) {
        editor->changeSelection(40, 0, false);
        QApplication::sendEvent(editor.get(), &back);
        state.PauseTiming();
        editor->Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptionBackspaceAWord)->Unit(benchmark::kMicrosecond);

} // namespace
