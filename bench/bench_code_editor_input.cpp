// The code editor's scans over its text: bracket matching across a long skin, finding a text
// near the end, word-wise caret motion and deletion through the key handler, and a key typed
// into a skin saved as one line of five million characters.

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

// A key and its repaint on a skin of one five-megabyte line, shown 1024 pixels wide: the line is
// uncoloured and only what shows is measured and drawn (MainWindowDocumentsTest counts that work).
void BM_KeyOnAFiveMegabyteLine(benchmark::State& state)
{
    QString line = QStringLiteral("<skin name=\"one line\" version=\"8\">");
    const QString element =
        QStringLiteral("<button action=\"deck 1 play\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>");
    while (line.size() < 5 * 1000 * 1000)
        line += element;
    line += QStringLiteral("</skin>");
    auto editor = makeEditor(line);
    editor->resize(1024, 600);
    editor->show();
    QApplication::processEvents();
    editor->changeSelection(40, 0, false);
    QKeyEvent typeA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    bool add = true;
    for (auto _ : state) {
        // Typing and deleting in turn keeps the line's length.
        QApplication::sendEvent(editor.get(), add ? &typeA : &backspace);
        add = !add;
        QApplication::processEvents();
        editor->repaint();
    }
}
BENCHMARK(BM_KeyOnAFiveMegabyteLine)->Unit(benchmark::kMillisecond);

} // namespace
