#include "grid/AttrGridBox.h"
#include "grid/AttrGridModule.h"
#include "grid/AttrGridSuggestion.h"
#include "grid/AttrGridView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTreeWidget>

#include <chrono>
#include <utility>
#include <vector>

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

// ---- The grid against QTreeWidget with the same rows ---------------------------------------------

// A grid about as large as the one beside the canvas.
constexpr int ViewWidth = 320;
constexpr int ViewHeight = 700;

// The button template as the program ships it, beside the executable.
QString buttonTemplate()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Text/button.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The attributes of a typical button element, as the window writes them into the grid's rows.
const std::vector<std::pair<QString, QString>>& buttonElement()
{
    static const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("Type.Type"), QStringLiteral("Button")},
        {QStringLiteral("x"), QStringLiteral("412")},
        {QStringLiteral("y"), QStringLiteral("780")},
        {QStringLiteral("width"), QStringLiteral("64")},
        {QStringLiteral("height"), QStringLiteral("32")},
        {QStringLiteral("Pannel"), QStringLiteral("deck1_controls")},
        {QStringLiteral("action"), QStringLiteral("deck 1 play_pause")},
        {QStringLiteral("Deck"), QStringLiteral("1")},
        {QStringLiteral("Tooltip"), QStringLiteral("Play & pause the deck")},
        {QStringLiteral("rightclick"), QStringLiteral("deck 1 cue_stop")},
        {QStringLiteral("Up"), QStringLiteral("True")},
        {QStringLiteral("Over"), QStringLiteral("True")},
        {QStringLiteral("Down"), QStringLiteral("True")},
        {QStringLiteral("Selected"), QStringLiteral("True")},
    };
    return values;
}

// A tall grid: `groups` headers of fifteen properties of the template's cell types, a few of
// them with long values.
QString tallTemplate(int groups)
{
    static const char* const types[] = {"NumericUpDown", "Editable", "EditableList",
                                        "CheckBox",      "List",     "Color"};
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AttrGridBox "
                                  "version=\"1.6.0\">\n<name>Tall</name>\n<contents>\n");
    for (int g = 0; g < groups; ++g) {
        text += QStringLiteral("<header visible=\"True\" expanded=\"True\"><name>Group%1</name>"
                               "<caption>Group %1</caption>\n")
                    .arg(g);
        for (int p = 0; p < 15; ++p) {
            const QString type = QLatin1String(types[(g + p) % 6]);
            QString value = QString::number(g * 15 + p);
            if (type == QLatin1String("CheckBox"))
                value = p % 2 ? QStringLiteral("True") : QStringLiteral("False");
            else if (type == QLatin1String("Color"))
                value = QStringLiteral("#3366CC");
            else if (p % 4 == 1)
                value = QStringLiteral("deck %1 effect_select \"a long action value\" & more").arg(g % 4);
            text += QStringLiteral("<param type=\"%1\" visible=\"True\"><name>p%2</name><caption>Property "
                                   "%2</caption><value>%3</value></param>\n")
                        .arg(type)
                        .arg(p)
                        .arg(value.toHtmlEscaped());
        }
        text += QStringLiteral("</header>\n");
    }
    return text + QStringLiteral("</contents>\n</AttrGridBox>\n");
}

// The rows a grid shows, as texts: a header's caption, or a property's caption, value and check.
struct ShownRow
{
    bool header = false;
    QString name;
    QString value;
    int check = -1; // -1 no check box, else its state
};

std::vector<ShownRow> shownRows(const AttrGridBox& grid)
{
    std::vector<ShownRow> rows;
    for (int row = 0; row < grid.ListCount(); ++row) {
        ShownRow shown;
        const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
        shown.header = line && line->isHeader;
        shown.name = grid.CellText(row, 0);
        shown.value = grid.CellText(row, 1);
        if (grid.CellType(row, 1) == 2)
            shown.check = grid.CellCheck(row, 1) ? 1 : 0;
        rows.push_back(shown);
    }
    return rows;
}

// The peer: a two-column QTreeWidget filled with the same rows, headers as expanded parents.
void fillTree(QTreeWidget& tree, const std::vector<ShownRow>& rows)
{
    tree.clear();
    QList<QTreeWidgetItem*> top;
    QTreeWidgetItem* parent = nullptr;
    for (const ShownRow& row : rows) {
        if (row.header) {
            parent = new QTreeWidgetItem(QStringList{row.name});
            top.append(parent);
            continue;
        }
        auto* item = new QTreeWidgetItem(QStringList{row.name, row.value});
        if (row.check >= 0)
            item->setCheckState(1, row.check ? Qt::Checked : Qt::Unchecked);
        if (parent)
            parent->addChild(item);
        else
            top.append(item);
    }
    tree.addTopLevelItems(top);
    tree.expandAll();
}

void setUpTree(QTreeWidget& tree)
{
    tree.setColumnCount(2);
    tree.setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    tree.setUniformRowHeights(true);
    tree.resize(ViewWidth, ViewHeight);
    tree.show();
}

void setUpGrid(AttrGridView& view)
{
    view.grid().SetHasHeading(true);
    view.resize(ViewWidth, ViewHeight);
    view.show();
    view.grid().Hierarchical = true;
}

// Times the grid and its peer alternately in one run and reports each one's mean and the
// ratio, so the comparison never mixes two runs of a loaded machine.
template <class Grid, class Tree> void race(benchmark::State& state, Grid&& grid, Tree&& tree)
{
    using Clock = std::chrono::steady_clock;
    double gridTime = 0;
    double treeTime = 0;
    bool gridFirst = true;
    for (auto _ : state) {
        const auto timed = [](auto& work) {
            const auto start = Clock::now();
            work();
            return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        };
        if (gridFirst) {
            gridTime += timed(grid);
            treeTime += timed(tree);
        } else {
            treeTime += timed(tree);
            gridTime += timed(grid);
        }
        gridFirst = !gridFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["grid_us"] = gridTime / n;
    state.counters["tree_us"] = treeTime / n;
    state.counters["ratio"] = treeTime > 0 ? gridTime / treeTime : 0;
}

// Arg 0: the button template filled from a button element; Arg n: a tall grid of n groups.
QString templateFor(int groups)
{
    return groups == 0 ? buttonTemplate() : tallTemplate(groups);
}

void setValues(AttrGridBox& grid, int groups)
{
    if (groups == 0)
        for (const auto& [name, value] : buttonElement())
            grid.setCellValue(name, false, value, true);
}

// Showing an element: the rows are made from the template's lines, the element's values go
// into them, and the grid paints; the tree gets the same rows as new items and paints.
void BM_FillAndPaint_GridVsTree(benchmark::State& state)
{
    const int groups = static_cast<int>(state.range(0));
    AttrGridView view;
    setUpGrid(view);
    AttrGridBox& grid = view.grid();
    if (!grid.LoadFromXML(templateFor(groups), false, false) || grid.ListCount() == 0) {
        state.SkipWithError("the template did not load");
        return;
    }
    setValues(grid, groups);
    const std::vector<ShownRow> rows = shownRows(grid);
    QTreeWidget tree;
    setUpTree(tree);
    QImage gridImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage treeImage(tree.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    race(
        state,
        [&] {
            grid.LoadRows(false);
            setValues(grid, groups);
            view.viewport()->render(&gridImage);
        },
        [&] {
            fillTree(tree, rows);
            tree.viewport()->render(&treeImage);
        });
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_FillAndPaint_GridVsTree)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

// The same, with the grid reading its template first, as the window does when the element
// type changes; the tree still gets its rows ready made.
void BM_LoadTemplateFillAndPaint_GridVsTree(benchmark::State& state)
{
    const int groups = static_cast<int>(state.range(0));
    const QString text = templateFor(groups);
    AttrGridView view;
    setUpGrid(view);
    AttrGridBox& grid = view.grid();
    if (!grid.LoadFromXML(text, false, false) || grid.ListCount() == 0) {
        state.SkipWithError("the template did not load");
        return;
    }
    setValues(grid, groups);
    const std::vector<ShownRow> rows = shownRows(grid);
    QTreeWidget tree;
    setUpTree(tree);
    QImage gridImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage treeImage(tree.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    race(
        state,
        [&] {
            grid.LoadFromXML(text, false, false);
            setValues(grid, groups);
            view.viewport()->render(&gridImage);
        },
        [&] {
            fillTree(tree, rows);
            tree.viewport()->render(&treeImage);
        });
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_LoadTemplateFillAndPaint_GridVsTree)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

// A repaint of an unchanged screen, as after a window covering it moves away; with `scroll`,
// the screen moves a row down or back up before each repaint, as the wheel moves it.
void repaint(benchmark::State& state, bool scroll)
{
    const int groups = static_cast<int>(state.range(0));
    AttrGridView view;
    setUpGrid(view);
    AttrGridBox& grid = view.grid();
    if (!grid.LoadFromXML(templateFor(groups), false, false) || grid.ListCount() == 0) {
        state.SkipWithError("the template did not load");
        return;
    }
    setValues(grid, groups);
    QTreeWidget tree;
    setUpTree(tree);
    fillTree(tree, shownRows(grid));
    QImage gridImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage treeImage(tree.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&gridImage);
    tree.viewport()->render(&treeImage);
    QScrollBar* gridBar = view.verticalScrollBar();
    QScrollBar* treeBar = tree.verticalScrollBar();
    int gridStep = 1;
    int treeStep = 1;
    race(
        state,
        [&] {
            if (scroll)
                gridBar->setValue(gridBar->value() + gridStep);
            gridStep = -gridStep;
            view.viewport()->render(&gridImage);
        },
        [&] {
            if (scroll)
                treeBar->setValue(treeBar->value() + treeStep);
            treeStep = -treeStep;
            tree.viewport()->render(&treeImage);
        });
    state.counters["rows"] = static_cast<double>(grid.ListCount());
}

void BM_Repaint_GridVsTree(benchmark::State& state)
{
    repaint(state, false);
}
BENCHMARK(BM_Repaint_GridVsTree)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_ScrollAndPaint_GridVsTree(benchmark::State& state)
{
    repaint(state, true);
}
BENCHMARK(BM_ScrollAndPaint_GridVsTree)->Arg(40)->Unit(benchmark::kMicrosecond);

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
