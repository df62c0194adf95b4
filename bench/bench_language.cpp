#include "language/TranslationTable.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// A reference of `keys` key lines in sections of twenty, and a translation of every key.
QString reference(int keys, bool translated)
{
    QStringList lines;
    lines << (translated ? QStringLiteral("[Lang=Test]") : QStringLiteral("[Lang=English]"));
    for (int i = 0; i < keys; ++i) {
        if (i % 20 == 0)
            lines << QStringLiteral("[Section %1]").arg(i / 20);
        lines << QStringLiteral("Key number %1=%2 text of key %1")
                     .arg(i)
                     .arg(translated ? u"Translated" : u"English");
    }
    return lines.join(QLatin1Char('\n'));
}

// Opening a language file fills every row whose key the file holds.
void BM_OpenLanguageFile(benchmark::State& state)
{
    const int keys = int(state.range(0));
    TranslationTable table;
    table.Fill(reference(keys, false));
    const QString file = reference(keys, true);
    for (auto _ : state) {
        const TranslationTable::OpenedFile opened = TranslationTable::Parse(file);
        table.Apply(opened);
        benchmark::DoNotOptimize(table.Rows.data());
    }
    state.SetComplexityN(keys);
}
BENCHMARK(BM_OpenLanguageFile)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

// Saving builds every line with its capitalisation and restored words.
void BM_SaveLines(benchmark::State& state)
{
    const int keys = int(state.range(0));
    TranslationTable table;
    table.Fill(reference(keys, false));
    for (TranslationRow& row : table.Rows)
        if (!row.Key.isEmpty())
            row.Translation = QStringLiteral("le fichier xml de la page ") + row.Key;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.SaveLines(QStringLiteral("Test")));
    state.SetComplexityN(keys);
}
BENCHMARK(BM_SaveLines)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

} // namespace
