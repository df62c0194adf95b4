// The editor's text model against QTextDocument on the same work, side by side in one run:
// loading a 3 MB skin of 50,000 lines, and 10,000 single-character edits at random places
// with the line of each edit looked up afterwards (the line index kept up to date).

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

void runModelEdits(benchmark::State& state, const std::vector<Edit>& list)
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
                lines.insert(at, c);
            } else {
                storage.remove(at, 1);
                lines.remove(at, 1);
            }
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
void BM_TypingEdits_QTextDocument(benchmark::State& state)
{
    runDocumentEdits(state, typing());
}

} // namespace

BENCHMARK(BM_Load_Model)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_QTextDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomEdits_Model)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomEdits_QTextDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingEdits_Model)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingEdits_QTextDocument)->Unit(benchmark::kMillisecond);
