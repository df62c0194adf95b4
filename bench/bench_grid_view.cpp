#include "grid/AttrGridBox.h"
#include "grid/AttrGridModule.h"
#include "grid/AttrGridSuggestion.h"
#include "grid/AttrGridView.h"

#include <benchmark/benchmark.h>

#include <QPixmap>

namespace {

// A screenful of a template: eight groups of mixed cell types.
void fill(AttrGridView& view)
{
    AttrGridBox& grid = view.grid();
    grid.Hierarchical = true;
    const int types[] = {3, 12, 5, 6, 7, 2, 10, 4};
    for (int g = 0; g < 8; ++g) {
        auto header = std::make_shared<AttrGridLine>(QStringLiteral("Group%1").arg(g),
                                                     QStringLiteral("Group %1").arg(g), true, false, 0);
        header->expanded = true;
        grid.Lines.push_back(header);
        for (int p = 0; p < 6; ++p) {
            const int type = types[(g + p) % 8];
            auto line = std::make_shared<AttrGridLine>(QStringLiteral("p%1").arg(p),
                                                       QStringLiteral("Property %1").arg(p), true, type);
            line->Parent = header;
            line->Value = type == 7 ? QStringLiteral("#3366CC") : QString::number(p);
            grid.Lines.push_back(line);
        }
    }
    grid.LoadRows(false);
}

// Every cell of the visible rows, as one repaint of the grid draws them.
void BM_PaintGridView(benchmark::State& state)
{
    AttrGridView view;
    view.resize(320, 1100);
    view.openList();
    fill(view);
    QPixmap target(view.viewport()->size());
    for (auto _ : state) {
        view.viewport()->render(&target);
        benchmark::DoNotOptimize(target.cacheKey());
    }
    state.SetItemsProcessed(state.iterations() * view.grid().ListCount());
}
BENCHMARK(BM_PaintGridView);

// Each committed numeric cell is evaluated once.
void BM_MathsEvaluate(benchmark::State& state)
{
    const QString text = QStringLiteral("+12.5*4-2^3/8+1e2");
    for (auto _ : state)
        benchmark::DoNotOptimize(AttrGridModule::MathsEvaluate(text, QStringLiteral("0")));
}
BENCHMARK(BM_MathsEvaluate);

// Each key typed into an autocomplete cell reloads the pop-up with the narrowed options; an
// action list holds several hundred entries.
void BM_SuggestionReload(benchmark::State& state)
{
    AttrGridSuggestion popup;
    QStringList options;
    for (int i = 0; i < 600; ++i)
        options << QStringLiteral("action_%1 deck %2").arg(i).arg(i % 4);
    for (auto _ : state) {
        popup.loadSuggestions(options, true);
        benchmark::DoNotOptimize(popup.width());
    }
    state.SetItemsProcessed(state.iterations() * options.size());
}
BENCHMARK(BM_SuggestionReload);

} // namespace
