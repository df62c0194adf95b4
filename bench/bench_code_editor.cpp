// The code editor control against QPlainTextEdit with an XML QSyntaxHighlighter, side by
// side in one run on the same published-style skin of about 4,800 lines repeated 1, 10 and 50
// times (the argument), both 700 x 900 pixels and painted into a picture, like with like:
// - opening to the first coloured screen, against opening to the first screen (Qt colours the
//   whole document before it);
// - opening with the whole text coloured, against opening with the whole document laid out;
// - one keystroke in the middle with its repaint, a page down with its repaint;
// - find next of "color" from the middle, and jumping to the end right after opening to a
//   coloured screen;
// - scrolling to the end right after opening, by the End key (ScrollEnd), by the scroll bar and
//   by Ctrl+End, to the first coloured screen there, each against QPlainTextEdit doing the same
//   in the same run (counter ratio);
// - the heap each keeps per line of the opened, coloured text (counter bytes_per_line).

#include "editor/CodeEditField.h"
#include "editor/EditorWork.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineHighlighter.h"
#include "editor/LineManager.h"
#include "platform/Folders.h"
#include "skin/InitModule.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <algorithm>
#include <malloc.h>
#include <map>
#include <memory>

#include "PublishedSkin.h"
#include "XmlHighlighter.h"

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 900;

const QString& skinText(int times)
{
    static std::map<int, QString> texts;
    auto it = texts.find(times);
    if (it == texts.end())
        it = texts.emplace(times, publishedSkin(times)).first;
    return it->second;
}

// The shipped skin definition, read once.
std::shared_ptr<HighlightDefinition> definition()
{
    static const std::shared_ptr<HighlightDefinition> d = [] {
        auto loaded = std::make_shared<HighlightDefinition>();
        loaded->LoadFromXmlFile(Folders::resources() + QStringLiteral("/Text/XmlHighlight.xml"));
        return loaded;
    }();
    return d;
}

std::unique_ptr<CodeEditField> newEditor()
{
    auto editor = std::make_unique<CodeEditField>();
    editor->resize(kWidth, kHeight);
    editor->ApplyDefaults(InitModule::CodeEditFieldDefaults());
    editor->setSyntaxDefinition(definition());
    editor->show();
    editor->finishHighlighting();
    return editor;
}

// Runs the background highlighter until the lines on screen are coloured (an empty line has
// nothing to colour).
void colourScreen(CodeEditField& editor)
{
    const int last = editor.ScrollPosition() + editor.MaxVisibleLines();
    auto done = [&] {
        for (int i = editor.ScrollPosition(); i < last; ++i)
            if (TextLine* line = editor.lines()->getLine(i);
                line && line->Length() > 0 && !line->isHighlighted())
                return false;
        return true;
    };
    while (!done() && editor.highLighter()->IsRunning())
        QCoreApplication::processEvents();
}

void paint(QWidget& widget, QImage& image)
{
    widget.render(&image);
}

std::unique_ptr<QPlainTextEdit> newPlainEdit()
{
    auto edit = std::make_unique<QPlainTextEdit>();
    edit->resize(kWidth, kHeight);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    new XmlHighlighter(edit->document());
    edit->show();
    return edit;
}

void pressKey(QWidget& widget, Qt::Key key, const QString& text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
}

// The heap in use, for the memory counters.
size_t heapInUse()
{
    return mallinfo2().uordblks + mallinfo2().hblkhd;
}

int lineCount(const QString& text)
{
    return static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
}

// The whole document laid out, as QPlainTextEdit does it block by block when asked.
void layOutAll(QPlainTextEdit& edit)
{
    QAbstractTextDocumentLayout* layout = edit.document()->documentLayout();
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        benchmark::DoNotOptimize(layout->blockBoundingRect(block));
}

#define SKIN_SIZES ->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)

// Opening to the first coloured screen.
void BM_Open_CodeEditField(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto editor = newEditor();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        editor->setText(text);
        colourScreen(*editor);
        paint(*editor, image);
    }
}
BENCHMARK(BM_Open_CodeEditField) SKIN_SIZES;

// Opening to the first screen: the highlighter colours the whole document before it.
void BM_Open_QPlainTextEdit(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto edit = newPlainEdit();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        edit->setPlainText(text);
        paint(*edit, image);
    }
}
BENCHMARK(BM_Open_QPlainTextEdit) SKIN_SIZES;

// Opening and the whole background pass over the text.
void BM_OpenAndColourAll_CodeEditField(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto editor = newEditor();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        editor->setText(text);
        editor->finishHighlighting();
        paint(*editor, image);
    }
}
BENCHMARK(BM_OpenAndColourAll_CodeEditField) SKIN_SIZES;

// Opening with the whole document coloured and laid out.
void BM_OpenAndLayOutAll_QPlainTextEdit(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto edit = newPlainEdit();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        edit->setPlainText(text);
        layOutAll(*edit);
        paint(*edit, image);
    }
}
BENCHMARK(BM_OpenAndLayOutAll_QPlainTextEdit) SKIN_SIZES;

// Colouring alone: the editor's whole text against the highlighter's whole document.
void BM_ColourAll_CodeEditField(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto editor = newEditor();
    editor->setText(text);
    editor->finishHighlighting();
    for (auto _ : state) {
        editor->ReHighlight();
        editor->finishHighlighting();
    }
}
BENCHMARK(BM_ColourAll_CodeEditField) SKIN_SIZES;

void BM_ColourAll_QSyntaxHighlighter(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto edit = newPlainEdit();
    edit->setPlainText(text);
    auto* highlighter = edit->document()->findChild<QSyntaxHighlighter*>();
    for (auto _ : state)
        highlighter->rehighlight();
}
BENCHMARK(BM_ColourAll_QSyntaxHighlighter) SKIN_SIZES;

// Jumping to the end right after opening, to a coloured screen.
void BM_JumpToEnd_CodeEditField(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto editor = newEditor();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        editor->setText(text);
        colourScreen(*editor);
        paint(*editor, image);
        state.ResumeTiming();
        pressKey(*editor, Qt::Key_End, QString(), Qt::ControlModifier);
        colourScreen(*editor);
        paint(*editor, image);
    }
}
BENCHMARK(BM_JumpToEnd_CodeEditField) SKIN_SIZES->Iterations(10);

void BM_JumpToEnd_QPlainTextEdit(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto edit = newPlainEdit();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        edit->setPlainText(text);
        paint(*edit, image);
        state.ResumeTiming();
        pressKey(*edit, Qt::Key_End, QString(), Qt::ControlModifier);
        paint(*edit, image);
    }
}
BENCHMARK(BM_JumpToEnd_QPlainTextEdit) SKIN_SIZES->Iterations(10);

// Scrolling to the end right after opening (the open's own first screen coloured and painted,
// the background pass far from the end): 0 ScrollEnd (the key that scrolls to the end), 1 the
// scroll bar dragged to its end, 2 Ctrl+End; and 3 the open itself while the view stays at the
// end (a text put in place of another under the same rows), timed from the new text on. Timed
// to the first screen there with every line on it coloured and painted; QPlainTextEdit does the
// same in the same iteration (for 3: the new text and the move to its end), and ratio is ours
// over its.
void BM_ScrollToEndAfterOpen(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    const int how = static_cast<int>(state.range(1));
    auto editor = newEditor();
    QScrollBar bar(Qt::Vertical);
    editor->SetScrollbars(nullptr, &bar);
    QObject::connect(&bar, &QScrollBar::valueChanged, [&](int value) {
        if (value != editor->ScrollPosition())
            editor->setScrollPosition(value);
    });
    auto edit = newPlainEdit();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    double ours = 0;
    double theirs = 0;
    int middleColoured = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        if (how == 3) {
            editor->setText(text);
            editor->ScrollEnd();
            editor->finishHighlighting();
            paint(*editor, image);
            clock.start();
            editor->setText(text);
        } else {
            editor->setScrollPosition(0);
            editor->setText(text);
            colourScreen(*editor);
            paint(*editor, image);
            clock.start();
            if (how == 0)
                editor->ScrollEnd();
            else if (how == 1)
                bar.setValue(bar.maximum());
            else
                pressKey(*editor, Qt::Key_End, QString(), Qt::ControlModifier);
        }
        paint(*editor, image);
        colourScreen(*editor);
        paint(*editor, image);
        ours += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        middleColoured += editor->lines()->getLine(editor->LineCount() / 2)->isHighlighted() ? 1 : 0;

        edit->moveCursor(QTextCursor::Start);
        if (how == 3)
            clock.restart();
        edit->setPlainText(text);
        paint(*edit, image);
        if (how != 3)
            clock.restart();
        if (how == 1 || how == 3)
            edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
        else
            pressKey(*edit, Qt::Key_End, QString(), Qt::ControlModifier);
        paint(*edit, image);
        theirs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_coloured_screen_ms"] = ours / n;
    state.counters["plain_qt_ms"] = theirs / n;
    state.counters["ratio"] = ours / theirs;
    // How often the middle of the text was already coloured when the end's screen was: the
    // screen waited for the pass.
    state.counters["middle_coloured_first"] = middleColoured;
}
BENCHMARK(BM_ScrollToEndAfterOpen)
    ->ArgsProduct({{10, 50}, {0, 1, 2, 3}})
    ->ArgNames({"times", "how"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Find next of a frequent word, from the middle of the text on.
void BM_FindNext_CodeEditField(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto editor = newEditor();
    editor->setText(text);
    editor->finishHighlighting();
    const int middle = editor->lines()->getLine(editor->LineCount() / 2)->Offset();
    editor->setCaretPos(middle);
    for (auto _ : state)
        if (editor->Find(QStringLiteral("color"), false, false, false, -1) < 0)
            editor->setCaretPos(middle);
}
BENCHMARK(BM_FindNext_CodeEditField) SKIN_SIZES->Unit(benchmark::kMicrosecond);

void BM_FindNext_QPlainTextEdit(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    auto edit = newPlainEdit();
    edit->setPlainText(text);
    const QTextCursor middle(edit->document()->findBlockByNumber(edit->document()->blockCount() / 2));
    edit->setTextCursor(middle);
    // The search does not wrap: at the end it starts from the middle again.
    for (auto _ : state)
        if (!edit->find(QStringLiteral("color")))
            edit->setTextCursor(middle);
}
BENCHMARK(BM_FindNext_QPlainTextEdit) SKIN_SIZES->Unit(benchmark::kMicrosecond);

// The heap each keeps for the opened text, coloured and shown, per line.
void BM_Memory_CodeEditField(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = heapInUse();
        auto editor = newEditor();
        editor->setText(text);
        editor->finishHighlighting();
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        paint(*editor, image);
        const size_t after = heapInUse();
        state.counters["bytes_per_line"] =
            static_cast<double>(after - before) / static_cast<double>(lineCount(text));
        state.counters["heap_MB"] = static_cast<double>(after - before) / 1e6;
    }
}
BENCHMARK(BM_Memory_CodeEditField) SKIN_SIZES->Iterations(1);

void BM_Memory_QPlainTextEdit(benchmark::State& state)
{
    const QString& text = skinText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = heapInUse();
        auto edit = newPlainEdit();
        edit->setPlainText(text);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        paint(*edit, image);
        const size_t after = heapInUse();
        state.counters["bytes_per_line"] =
            static_cast<double>(after - before) / static_cast<double>(lineCount(text));
        state.counters["heap_MB"] = static_cast<double>(after - before) / 1e6;
    }
}
BENCHMARK(BM_Memory_QPlainTextEdit) SKIN_SIZES->Iterations(1);

void BM_Keystroke_CodeEditField(benchmark::State& state)
{
    auto editor = newEditor();
    editor->setText(skinText(static_cast<int>(state.range(0))));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    editor->setCaretPos(editor->lines()->getLine(editor->LineCount() / 2)->Offset() + 10);
    editor->finishHighlighting();
    paint(*editor, image);
    for (auto _ : state) {
        pressKey(*editor, Qt::Key_A, QStringLiteral("a"));
        editor->finishHighlighting();
        paint(*editor, image);
    }
}
BENCHMARK(BM_Keystroke_CodeEditField) SKIN_SIZES->Unit(benchmark::kMicrosecond);

void BM_Keystroke_QPlainTextEdit(benchmark::State& state)
{
    auto edit = newPlainEdit();
    edit->setPlainText(skinText(static_cast<int>(state.range(0))));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QTextCursor cursor(edit->document()->findBlockByNumber(edit->document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
    edit->setTextCursor(cursor);
    paint(*edit, image);
    for (auto _ : state) {
        pressKey(*edit, Qt::Key_A, QStringLiteral("a"));
        paint(*edit, image);
    }
}
BENCHMARK(BM_Keystroke_QPlainTextEdit) SKIN_SIZES->Unit(benchmark::kMicrosecond);

void BM_PageDown_CodeEditField(benchmark::State& state)
{
    auto editor = newEditor();
    editor->setText(skinText(static_cast<int>(state.range(0))));
    editor->finishHighlighting();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    paint(*editor, image);
    for (auto _ : state) {
        int next = editor->ScrollPosition() + editor->MaxVisibleLines() - 1;
        if (next > editor->LineCount() - 2 * editor->MaxVisibleLines())
            next = 0;
        editor->setScrollPosition(next);
        paint(*editor, image);
    }
}
BENCHMARK(BM_PageDown_CodeEditField) SKIN_SIZES->Unit(benchmark::kMicrosecond);

void BM_PageDown_QPlainTextEdit(benchmark::State& state)
{
    auto edit = newPlainEdit();
    edit->setPlainText(skinText(static_cast<int>(state.range(0))));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    paint(*edit, image);
    QScrollBar* bar = edit->verticalScrollBar();
    for (auto _ : state) {
        if (bar->value() > bar->maximum() - 2 * bar->pageStep())
            bar->setValue(0);
        else
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        paint(*edit, image);
    }
}
BENCHMARK(BM_PageDown_QPlainTextEdit) SKIN_SIZES->Unit(benchmark::kMicrosecond);

} // namespace

// A skin of one line of 2 and 20 MB (the first argument, in tenths of a megabyte) with the caret
// at its end: a key typed there, with its repaint. The second argument is what the line holds:
// 0 the elements of a skin, measured to the caret and painted from the view's left edge only at
// every keystroke; 1 one word of the letter a, whose width past the long-line limit is
// estimated, so a key costs what the screen shows.
void BM_KeystrokeAtTheEndOfALongLine_CodeEditField(benchmark::State& state)
{
    const qsizetype size = qsizetype(state.range(0)) * 1024 * 1024 / 10;
    QString text;
    if (state.range(1) == 1) {
        text = QString(size, QLatin1Char('a'));
    } else {
        text = skinText(1);
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        const QString unit = text;
        while (text.size() < size)
            text += unit;
    }
    auto editor = newEditor();
    editor->setText(text);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    editor->setCaretPos(editor->TextLength());
    paint(*editor, image);
    state.counters["lines"] = editor->LineCount();
    EditorWork& work = EditorWork::counters();
    work.reset();
    for (auto _ : state) {
        pressKey(*editor, Qt::Key_A, QStringLiteral("a"));
        paint(*editor, image);
    }
    state.counters["measured"] =
        benchmark::Counter(static_cast<double>(work.charactersMeasured), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeAtTheEndOfALongLine_CodeEditField)
    ->ArgsProduct({{20, 200}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A text of one word of 5 MB (the argument: 0 the letter a, 1 zero bytes, as a file cut short
// leaves them) put into the editor and its first screen painted: the line's width past the
// long-line limit is estimated, not measured a character at a time.
// Each round makes a new widget with make, puts the word in with put and paints it.
template <typename Make, typename Put> void openAHugeLine(benchmark::State& state, Make make, Put put)
{
    const QString text(5 * 1000 * 1000, state.range(0) == 0 ? QLatin1Char('a') : QChar(0));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        auto widget = make();
        put(*widget, text);
        paint(*widget, image);
    }
}

void BM_OpenAHugeLine_CodeEditField(benchmark::State& state)
{
    openAHugeLine(state, newEditor, [](CodeEditField& editor, const QString& text) { editor.setText(text); });
}
BENCHMARK(BM_OpenAHugeLine_CodeEditField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenAHugeLine_QPlainTextEdit(benchmark::State& state)
{
    openAHugeLine(state, newPlainEdit,
                  [](QPlainTextEdit& edit, const QString& text) { edit.setPlainText(text); });
}
BENCHMARK(BM_OpenAHugeLine_QPlainTextEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
