// The editor's text model against QTextDocument on the same work, side by side in one run:
// loading a 3 MB skin of 50,000 lines, 10,000 single-character edits at random places with
// the line of each edit looked up afterwards (the line index kept up to date), and bursts of
// typing with Backspace and Return at five places of the document. The last cases time the
// line index alone where a local edit used to cost in proportion to the document.

#include "editor/GapBuffer.h"
#include "editor/LineManager.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString& skinText()
{
    static const QString text = [] {
        QString s;
        s.reserve(3'200'000);
        s += "<skin name=\"Bench\" version=\"600\" width=\"1280\" height=\"800\">\n";
        int i = 1;
        while (i < 49'999) {
            s +=
                QString("  <button action=\"deck 1 play_pause\" x=\"%1\" y=\"%2\" width=\"40\" height=\"20\" "
                        "rightclick=\"cue_stop\">\n")
                    .arg(i % 1280)
                    .arg(i % 800);
            s += QStringLiteral(
                "    <off x=\"10\" y=\"20\"/><over x=\"60\" y=\"20\"/><down x=\"110\" y=\"20\"/>\n");
            s += QStringLiteral("  </button><!-- transport -->\n");
            i += 3;
        }
        s += "</skin>\n";
        return s;
    }();
    return text;
}

struct Edit
{
    int position; // fraction of the text, in millionths
    bool insert;
    QChar c;
};

const std::vector<Edit>& edits()
{
    static const std::vector<Edit> list = [] {
        QRandomGenerator rng(42);
        std::vector<Edit> v;
        const QString letters = "abcdefghij <>=\"/";
        for (int i = 0; i < 10'000; ++i) {
            const bool newline = rng.bounded(20) == 0;
            v.push_back({static_cast<int>(rng.bounded(1'000'000)), rng.bounded(2) == 0,
                         newline ? QChar('\n') : letters.at(rng.bounded(int(letters.size())))});
        }
        return v;
    }();
    return list;
}

// Edits clustered around a wandering caret, as typing produces them.
const std::vector<Edit>& typing()
{
    static const std::vector<Edit> list = [] {
        QRandomGenerator rng(7);
        std::vector<Edit> v;
        int at = 500'000;
        for (int i = 0; i < 10'000; ++i) {
            if (rng.bounded(50) == 0)
                at = static_cast<int>(rng.bounded(1'000'000));
            v.push_back({at, rng.bounded(4) != 0, QChar('a' + rng.bounded(26))});
        }
        return v;
    }();
    return list;
}

int place(const Edit& e, int length)
{
    return static_cast<int>(static_cast<qint64>(e.position) * length / 1'000'000);
}

void BM_Load_Model(benchmark::State& state)
{
    const QString& text = skinText();
    for (auto _ : state) {
        GapBuffer storage;
        LineManager lines(&storage, 4);
        storage.setText(text);
        lines.setText(storage.Length());
        benchmark::DoNotOptimize(lines.Count());
    }
    state.counters["lines"] = 50'000;
    state.counters["MB"] = text.toUtf8().size() / 1e6;
}

void BM_Load_QTextDocument(benchmark::State& state)
{
    const QString& text = skinText();
    for (auto _ : state) {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        doc.setPlainText(text);
        benchmark::DoNotOptimize(doc.blockCount());
    }
}

void runModelEdits(benchmark::State& state, const std::vector<Edit>& list, bool withLines = true)
{
    GapBuffer storage;
    LineManager lines(&storage, 4);
    for (auto _ : state) {
        state.PauseTiming();
        storage.setText(skinText());
        lines.setText(storage.Length());
        state.ResumeTiming();
        for (const Edit& e : list) {
            const int length = storage.Length();
            int at = place(e, length);
            if (e.insert || at >= length) {
                const QString c(e.c);
                storage.insert(at, c);
                if (withLines)
                    lines.insert(at, c);
            } else {
                storage.remove(at, 1);
                if (withLines)
                    lines.remove(at, 1);
            }
            if (withLines)
                benchmark::DoNotOptimize(lines.getLineNumberForOffset(at, 0));
        }
    }
}

void runDocumentEdits(benchmark::State& state, const std::vector<Edit>& list)
{
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        doc.setPlainText(skinText());
        QTextCursor cursor(&doc);
        state.ResumeTiming();
        for (const Edit& e : list) {
            // The document's own length counts one paragraph separator past the end.
            const int length = doc.characterCount() - 1;
            const int at = place(e, length);
            cursor.setPosition(at);
            if (e.insert || at >= length)
                cursor.insertText(QString(e.c));
            else
                cursor.deleteChar();
            benchmark::DoNotOptimize(doc.findBlock(at).blockNumber());
        }
    }
}

void BM_RandomEdits_Model(benchmark::State& state)
{
    runModelEdits(state, edits());
}
void BM_RandomEdits_QTextDocument(benchmark::State& state)
{
    runDocumentEdits(state, edits());
}
void BM_TypingEdits_Model(benchmark::State& state)
{
    runModelEdits(state, typing());
}
// The same edits on the text storage alone: the part of the work the line index does not add.
void BM_TypingEdits_StorageOnly(benchmark::State& state)
{
    runModelEdits(state, typing(), false);
}
void BM_TypingEdits_QTextDocument(benchmark::State& state)
{
    runDocumentEdits(state, typing());
}

// Bursts of 10..60 keys, 10 % Backspace and 5 % Return at five places spread over the
// document (near lines 40, 12,000, 25,000, 37,000 and 49,000), each burst a few lines from
// its place. Visited as someone editing several places types: 50 bursts at one place, then
// the next place (argument 0); or every burst at the next place in turn (argument 1), where
// moving the text storage's gap across the document for each burst outweighs the rest.
// With the second argument 1 the bursts are plain typing: letters only.
struct Key
{
    enum Kind { Letter, Backspace, Return } kind;
    QChar c;
};
struct Burst
{
    int line; // where the burst starts, at a column inside the line
    int column;
    std::vector<Key> keys;
};

std::vector<Burst> makeBursts(bool roundRobin, bool plain)
{
    QRandomGenerator rng(11);
    const int places[] = {40, 12'000, 25'000, 37'000, 49'000};
    std::vector<Burst> v;
    for (int b = 0; b < 250; ++b) {
        const int place = places[roundRobin ? b % 5 : b / 50];
        Burst burst{place + static_cast<int>(rng.bounded(20)), static_cast<int>(rng.bounded(30)), {}};
        const int n = 10 + static_cast<int>(rng.bounded(51));
        for (int k = 0; k < n; ++k) {
            const int r = plain ? 100 : static_cast<int>(rng.bounded(100));
            if (r < 10)
                burst.keys.push_back({Key::Backspace, QChar()});
            else if (r < 15)
                burst.keys.push_back({Key::Return, QChar('\n')});
            else
                burst.keys.push_back({Key::Letter, QChar('a' + rng.bounded(26))});
        }
        v.push_back(std::move(burst));
    }
    return v;
}

const std::vector<Burst>& bursts(const benchmark::State& state)
{
    static const std::vector<Burst> lists[2][2] = {{makeBursts(false, false), makeBursts(false, true)},
                                                   {makeBursts(true, false), makeBursts(true, true)}};
    return lists[state.range(0) ? 1 : 0][state.range(1) ? 1 : 0];
}

void BM_TypingBursts_Model(benchmark::State& state)
{
    GapBuffer storage;
    LineManager lines(&storage, 4);
    int keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        storage.setText(skinText());
        lines.setText(storage.Length());
        state.ResumeTiming();
        for (const Burst& b : bursts(state)) {
            const TextLine* line = lines.getLine(b.line);
            int caret = line->Offset() + std::min(b.column, line->Length() - line->delimiterLength);
            for (const Key& k : b.keys) {
                if (k.kind == Key::Backspace) {
                    if (caret == 0)
                        continue;
                    const int n = lines.deleteLengthBefore(caret);
                    caret -= n;
                    storage.remove(caret, n);
                    lines.remove(caret, n);
                } else {
                    // Return inserts the document's line ending.
                    const QString text = k.kind == Key::Return ? lines.lineEnding : QString(k.c);
                    storage.insert(caret, text);
                    lines.insert(caret, text);
                    caret += static_cast<int>(text.size());
                }
                benchmark::DoNotOptimize(lines.getLineNumberForOffset(caret, 0));
                ++keys;
            }
        }
    }
    state.counters["keys"] = benchmark::Counter(keys, benchmark::Counter::kIsRate);
}

// The same keys on the text storage alone: what the gap buffer costs of the bursts.
void BM_TypingBursts_StorageOnly(benchmark::State& state)
{
    GapBuffer storage;
    LineManager lines(&storage, 4);
    storage.setText(skinText());
    lines.setText(storage.Length());
    std::vector<int> starts; // where each burst starts, found once
    for (const Burst& b : bursts(state))
        starts.push_back(lines.getLine(b.line)->Offset() + b.column);
    for (auto _ : state) {
        state.PauseTiming();
        storage.setText(skinText());
        state.ResumeTiming();
        for (size_t i = 0; i < bursts(state).size(); ++i) {
            int caret = starts[i];
            for (const Key& k : bursts(state)[i].keys) {
                if (k.kind == Key::Backspace) {
                    storage.remove(--caret, 1);
                } else {
                    storage.insert(caret, QString(k.c));
                    ++caret;
                }
            }
        }
    }
}

void BM_TypingBursts_QTextDocument(benchmark::State& state)
{
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    int keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.setPlainText(skinText());
        QTextCursor cursor(&doc);
        state.ResumeTiming();
        for (const Burst& b : bursts(state)) {
            const QTextBlock block = doc.findBlockByNumber(b.line);
            cursor.setPosition(block.position() + std::min(b.column, block.length() - 1));
            for (const Key& k : b.keys) {
                if (k.kind == Key::Backspace)
                    cursor.deletePreviousChar();
                else if (k.kind == Key::Return)
                    cursor.insertBlock();
                else
                    cursor.insertText(QString(k.c));
                benchmark::DoNotOptimize(doc.findBlock(cursor.position()).blockNumber());
                ++keys;
            }
        }
    }
    state.counters["keys"] = benchmark::Counter(keys, benchmark::Counter::kIsRate);
}

// One Return and the Backspace that joins the lines again, near the top of 50,000 lines.
void BM_ReturnAndJoinNearTop_Model(benchmark::State& state)
{
    GapBuffer storage;
    LineManager lines(&storage, 4);
    storage.setText(skinText());
    lines.setText(storage.Length());
    const int at = lines.getLine(static_cast<int>(state.range(0)))->Offset() + 5;
    for (auto _ : state) {
        storage.insert(at, "\n");
        lines.insert(at, "\n");
        storage.remove(at, 1);
        lines.remove(at, 1);
    }
}

// Typing and deleting a character inside the longest line.
void BM_DeleteInLongestLine_Model(benchmark::State& state)
{
    GapBuffer storage;
    LineManager lines(&storage, 4);
    QString text = skinText();
    text.insert(text.indexOf('\n', text.size() / 2), QString(200, QChar('x')));
    storage.setText(text);
    lines.setText(storage.Length());
    const int at = lines.getLongestLine()->Offset() + 10;
    // Typed first, then deleted: the longest line grows and shrinks back, and the storage's
    // gap stays within its sizes, so the line index is what is timed.
    const QString c = "y";
    for (auto _ : state) {
        storage.insert(at, c);
        lines.insert(at, c);
        storage.remove(at, 1);
        lines.remove(at, 1);
    }
}

} // namespace

BENCHMARK(BM_Load_Model)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_QTextDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomEdits_Model)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomEdits_QTextDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingEdits_Model)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingEdits_StorageOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingEdits_QTextDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingBursts_Model)
    ->ArgNames({"roundRobin", "plain"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingBursts_StorageOnly)
    ->ArgNames({"roundRobin", "plain"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingBursts_QTextDocument)
    ->ArgNames({"roundRobin", "plain"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturnAndJoinNearTop_Model)->Arg(10)->Arg(49'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteInLongestLine_Model)->Unit(benchmark::kMicrosecond);
