#include "grid/AttrGridBox.h"

#include <benchmark/benchmark.h>

namespace {

// A grid of `groups` headers of ten properties each, every other group collapsed.
void fill(AttrGridBox& grid, int groups)
{
    grid.Event_Open();
    grid.Hierarchical = true;
    for (int g = 0; g < groups; ++g) {
        auto header =
            std::make_shared<AttrGridLine>(QStringLiteral("Group%1").arg(g), QString(), true, false, 0);
        header->expanded = g % 2 == 0;
        grid.Lines.push_back(header);
        for (int p = 0; p < 10; ++p) {
            auto line = std::make_shared<AttrGridLine>(QStringLiteral("p%1").arg(p), QString(), p != 3, 3);
            line->Parent = header;
            line->Value = QString::number(p);
            grid.Lines.push_back(line);
        }
    }
    grid.LoadRows(false);
}

// The view maps a row to its line for every cell it paints.
void BM_TrueRowEveryRow(benchmark::State& state)
{
    AttrGridBox grid;
    fill(grid, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int sum = 0;
        for (int row = 0; row < grid.ListCount(); ++row)
            sum += grid.TrueRow(row, true);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * grid.ListCount());
}
BENCHMARK(BM_TrueRowEveryRow)->Arg(5)->Arg(20)->Arg(80);

void BM_CellValueQualified(benchmark::State& state)
{
    AttrGridBox grid;
    fill(grid, static_cast<int>(state.range(0)));
    const QString name = QStringLiteral("Group%1.p9").arg(state.range(0) - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.CellValue(name, true));
}
BENCHMARK(BM_CellValueQualified)->Arg(5)->Arg(80);

// Switching element types saves the grid and loads the next template.
void BM_SaveAndLoadTemplate(benchmark::State& state)
{
    // About the size of the largest shipped template.
    AttrGridBox source;
    fill(source, 12);
    const QString text = source.toXML(true, true, false);
    AttrGridBox grid;
    grid.Event_Open();
    for (auto _ : state) {
        grid.LoadFromXML(text, false, false);
        benchmark::DoNotOptimize(grid.toXML(true, true, false));
    }
}
BENCHMARK(BM_SaveAndLoadTemplate);

} // namespace
