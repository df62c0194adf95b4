// One full repaint of the canvas, for a screen-sized and a very large picture at several
// zooms. The cost should follow the visible area, not the picture's size. Skin pictures are
// transparent where the application's own background shows, so the pictures here are too
// (half of their pixels see-through), which takes the canvas's blending path; one drawImage
// of the visible area is the reference a repaint that changes nothing should come close to.
#include "canvas/CanvasDesign.h"
#include "canvas/PanView.h"
#include "platform/Picture.h"
#include "skin/PictureSelection.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <map>
#include <memory>

namespace {

constexpr int kControlWidth = 1280;
constexpr int kControlHeight = 800;

const Picture& picture(int side)
{
    static std::map<int, Picture> cache;
    auto found = cache.find(side);
    if (found != cache.end())
        return found->second;
    const int width = side == 1280 ? 1280 : side;
    const int height = side == 1280 ? 800 : side;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = ((x / 16 + y / 16) % 2 == 0) ? qRgba(0, 0, 0, 0)
                                                   : qRgb((x * 7) & 255, (y * 3) & 255, ((x ^ y) * 5) & 255);
    }
    return cache.emplace(side, Picture(image)).first->second;
}

// Args: picture side (1280 stands for 1280 x 800, 8000 for 8000 x 8000), zoom percent.
void BM_CanvasFullPaint(benchmark::State& state)
{
    const int side = int(state.range(0));
    const int zoom = int(state.range(1));
    PanView canvas;
    canvas.resize(kControlWidth, kControlHeight);
    CanvasDesign::applySkinCanvasValues(canvas);
    canvas.Event_Open();
    canvas.LoadZoom(true);
    canvas.setBackGround(picture(side));
    canvas.AllowRefresh = true;
    canvas.setShowGrid(true);
    for (int guard = 0; guard < 20 && canvas.Zoom() != zoom; ++guard)
        canvas.ChangeZoom(canvas.Zoom() < zoom ? 1 : -1, 0, 0, false);
    // Look at the middle of the picture, with a selection in view.
    canvas.setScrollDeltaX(std::max(0, canvas.PicWidth() / 2 - kControlWidth / 2));
    canvas.setScrollDeltaY(std::max(0, canvas.PicHeight() / 2 - kControlHeight / 2));
    const int centreX = canvas.BackGround().width() / 2;
    const int centreY = canvas.BackGround().height() / 2;
    canvas.setSelection(std::make_shared<PictureSelection>(centreX - 20, centreY - 10, centreX + 20,
                                                           centreY + 10, false, QColor()));
    canvas.Selected = true;

    QImage surface(kControlWidth, kControlHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&surface);
        canvas.Redraw(&painter);
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.SetLabel(std::to_string(canvas.Zoom()) + "%");
}

// A repaint that changes nothing: the transparent picture over its background, without grid
// or selection. Args: zoom percent.
void BM_CanvasRepaint(benchmark::State& state)
{
    const int zoom = int(state.range(0));
    PanView canvas;
    canvas.resize(kControlWidth, kControlHeight);
    CanvasDesign::applySkinCanvasValues(canvas);
    canvas.Event_Open();
    canvas.LoadZoom(true);
    canvas.setBackGround(picture(8000));
    canvas.AllowRefresh = true;
    for (int guard = 0; guard < 20 && canvas.Zoom() != zoom; ++guard)
        canvas.ChangeZoom(canvas.Zoom() < zoom ? 1 : -1, 0, 0, false);
    canvas.setScrollDeltaX(std::max(0, canvas.PicWidth() / 2 - kControlWidth / 2));
    canvas.setScrollDeltaY(std::max(0, canvas.PicHeight() / 2 - kControlHeight / 2));
    QImage surface(kControlWidth, kControlHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&surface);
        canvas.Redraw(&painter);
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.SetLabel(std::to_string(canvas.Zoom()) + "%");
}

// The reference: one drawImage of a control-sized picture.
void BM_DrawImageOfTheVisibleArea(benchmark::State& state)
{
    QImage area(kControlWidth, kControlHeight, QImage::Format_ARGB32_Premultiplied);
    area.fill(Qt::gray);
    QImage surface(kControlWidth, kControlHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.drawImage(0, 0, area);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

} // namespace

BENCHMARK(BM_DrawImageOfTheVisibleArea)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasRepaint)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasFullPaint)
    ->ArgsProduct({{1280, 8000}, {10, 25, 100, 400, 1600}})
    ->Unit(benchmark::kMillisecond);
