// The canvas's pointer work between repaints: hover over a canvas covered with click targets
// (one per highlighted skin element), and one drag step of an object that snaps to the
// others' guide lines. Both scan the object list; their cost should grow linearly with it.
#include "canvas/CanvasDesign.h"
#include "canvas/DisplayObjectInvisible.h"
#include "canvas/PanView.h"
#include "platform/Picture.h"
#include "skin/PictureSelection.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A skin-sized canvas with count click targets laid out in rows, a drawn selection and a
// picture, as the main window has it after the picture highlighter ran.
std::unique_ptr<PanView> coveredCanvas(int count)
{
    auto canvas = std::make_unique<PanView>();
    canvas->resize(1280, 800);
    CanvasDesign::applySkinCanvasValues(*canvas);
    canvas->Event_Open();
    canvas->setBackGround(Picture(1280, 800));
    canvas->AllowRefresh = true;
    for (int i = 0; i < count; ++i)
        canvas->AddObject(std::make_shared<DisplayObjectInvisible>((i * 37) % 1200, (i / 32) * 23 % 760, 30,
                                                                   18, QColor(0, 0, 0), QColor(0, 0, 0)));
    canvas->setSelection(std::make_shared<PictureSelection>(600, 300, 700, 350, false, QColor()));
    canvas->Selected = true;
    return canvas;
}

void BM_CanvasHover(benchmark::State& state)
{
    auto canvas = coveredCanvas(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        // Alternates between a point on the selection and one over the objects.
        const int x = (step & 1) ? 650 : 5 + step % 1000;
        canvas->Event_MouseMove(x, (step & 1) ? 320 : 700);
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasHover)->Arg(10)->Arg(100)->Arg(1000);

void BM_CanvasObjectDragStep(benchmark::State& state)
{
    auto canvas = coveredCanvas(int(state.range(0)));
    canvas->Selected = false;
    canvas->Event_MouseDown(10, 10);
    int x = 10;
    for (auto _ : state) {
        x = x == 10 ? 14 : 10;
        canvas->Event_MouseDrag(x, 10);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasObjectDragStep)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
