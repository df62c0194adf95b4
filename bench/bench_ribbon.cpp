// The ribbon's drawing helpers run on every paint of the band and its items: the ramps over a
// band-sized surface, the shaded masks of highlights, grey copies of icons and the caption
// splitting of each large button's layout.
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ribbon/BuiltInPictures.h"
#include "ribbon/CaptionSplitting.h"
#include "ribbon/CommandBand.h"
#include "ribbon/Gradients.h"
#include "ribbon/IconText.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "ribbon/ShadedShapes.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <QtEndian>

#include <memory>

using namespace RibbonModule;

namespace {

void BM_GradientOverTheBand(benchmark::State& state)
{
    QImage surface(1280, 120, QImage::Format_ARGB32);
    for (auto _ : state) {
        Graphics g(&surface);
        RibbonModule::gradient(g, 0, 119, QColor(0xDFE9F5), QColor(0xC5C9CF), true);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

void BM_GradientExpOverTheBand(benchmark::State& state)
{
    QImage surface(1280, 120, QImage::Format_ARGB32);
    for (auto _ : state) {
        Graphics g(&surface);
        RibbonModule::gradientExp(g, 0, 119, QColor(0xFFFFFF), QColor(0xC5C9CF), true);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

// Args: picture width and height of a highlight mask.
void BM_RoundRectShade(benchmark::State& state)
{
    Picture mask(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        RibbonModule::RoundRectShade(mask, 6, 6, state.range(0) - 12, state.range(1) - 12, 2, 7,
                                     QColor(0, 0, 0), QColor(255, 255, 255));
        benchmark::DoNotOptimize(mask.image().constBits());
    }
}

void BM_OvalShade(benchmark::State& state)
{
    Picture mask(80, 22);
    for (auto _ : state) {
        RibbonModule::OvalShade(mask, 40, 11, 40, 11, QColor(0xEBEBEB), QColor(0xFFFFFF));
        benchmark::DoNotOptimize(mask.image().constBits());
    }
}

void BM_GreyCopyOfAnIcon(benchmark::State& state)
{
    const Picture icon = RibbonPictures::HouseIcon();
    for (auto _ : state)
        benchmark::DoNotOptimize(RibbonModule::ToGray(icon));
}

void BM_BestStringWidth(benchmark::State& state)
{
    const QString caption = QStringLiteral("Convert to format version 600");
    for (auto _ : state) {
        int split = 0;
        benchmark::DoNotOptimize(RibbonModule::BestStringWidth(caption, true, split, 36));
    }
}

void BM_DecodeBuiltInPicture(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RibbonPictures::GearIcon());
}

// An icon text whose PNG header declares 60000 x 60000 pixels is refused from its header alone
// (IconTextTest checks the refusal).
void BM_RefuseHugeDeclaredIcon(benchmark::State& state)
{
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    qToBigEndian<quint32>(60000, png.data() + 16);
    qToBigEndian<quint32>(60000, png.data() + 20);
    const QString text = EncodeIconText(png);
    for (auto _ : state)
        benchmark::DoNotOptimize(ToPicture(text));
}

} // namespace

BENCHMARK(BM_RefuseHugeDeclaredIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GradientOverTheBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GradientExpOverTheBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundRectShade)->Args({60, 66})->Args({400, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OvalShade)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GreyCopyOfAnIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BestStringWidth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeBuiltInPicture)->Unit(benchmark::kMicrosecond);

namespace {

// One paint of a style-3 tab body with three sections of five buttons each, at a fixed width
// (no new layout), as the band paints it whenever the mouse changes a button's state.
void BM_TabBodyPaint(benchmark::State& state)
{
    RibbonTab tab(QStringLiteral("Home"), QString(), true, Picture(), QString());
    for (int s = 0; s < 3; ++s) {
        auto section =
            std::make_shared<RibbonSection>(QStringLiteral("S%1").arg(s), QStringLiteral("Section"), 0, true,
                                            0, Picture(), true, true, QString(), Picture());
        for (int b = 0; b < 5; ++b)
            section->Buttons.append(std::make_shared<RibbonButton>(
                QStringLiteral("Button %1").arg(b), QString(), RibbonPictures::HouseIcon(), Picture(), 0,
                b > 0, false, true, true, QString(), Picture()));
        section->Buttons[1]->State = 1;
        tab.Sections.append(section);
    }
    tab.SetStyle(3, true);
    QImage surface(1280, 116, QImage::Format_ARGB32);
    for (auto _ : state) {
        Graphics g(&surface);
        tab.Draw(g, 0, 24, 0, 0, 1272, 0, false);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

} // namespace

BENCHMARK(BM_TabBodyPaint)->Unit(benchmark::kMicrosecond);

namespace {

// A command band of one tab with three sections of five buttons, opened and shown in a
// window of its own; the paints the mouse asks for most often.
struct ShownBand
{
    ShownBand()
    {
        window.resize(1280, 200);
        band = new CommandBand(&window);
        band->setGeometry(0, 0, 1280, 116);
        band->Open = [this] {
            auto tab = std::make_shared<RibbonTab>(QStringLiteral("Home"), QStringLiteral("&Home"), true,
                                                   Picture(), QString());
            for (int s = 0; s < 3; ++s) {
                auto section =
                    std::make_shared<RibbonSection>(QStringLiteral("S%1").arg(s), QStringLiteral("Section"),
                                                    0, true, 0, Picture(), true, true, QString(), Picture());
                for (int b = 0; b < 5; ++b)
                    section->Buttons.append(std::make_shared<RibbonButton>(
                        QStringLiteral("Button %1").arg(b), QString(), RibbonPictures::HouseIcon(), Picture(),
                        0, b > 0, false, true, true, QString(), Picture()));
                tab->Sections.append(section);
            }
            band->Tabs.append(tab);
            band->HideButtonLeft = 99999;
        };
        window.show();
        // A paint reaches the screen only once the window is exposed.
        for (int i = 0; i < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        band->Redisplay();
    }
    QWidget window;
    CommandBand* band = nullptr;
};

// One paint of the tab body (the mask a button's hover change asks for).
void BM_BandBodyPaint(benchmark::State& state)
{
    ShownBand shown;
    for (auto _ : state)
        shown.band->RequestRedraw(4);
}

// One paint of strip, body and borders (a tab change).
void BM_BandFullPaint(benchmark::State& state)
{
    ShownBand shown;
    for (auto _ : state)
        shown.band->RequestRedraw(22);
}

// Mouse moves across the body, with the hover tracking and the paints they cause.
void BM_BandMouseMove(benchmark::State& state)
{
    ShownBand shown;
    int x = 4;
    for (auto _ : state) {
        shown.band->Event_MouseMove(x, 60);
        x = x >= 1200 ? 4 : x + 7;
    }
}

} // namespace

BENCHMARK(BM_BandBodyPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandFullPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandMouseMove)->Unit(benchmark::kMicrosecond);

namespace {

// The application menu as the main window builds it: five options with icons and a full list
// of recent files, in style 3.
std::shared_ptr<RibbonMenu> benchMenu()
{
    auto menu = std::make_shared<RibbonMenu>(RibbonPictures::HouseIcon(), true, 660, -1, -1, 1, 17);
    menu->ShowFullPath = true;
    for (int i = 0; i < 5; ++i) {
        auto option = std::make_shared<RibbonMenuOption>(
            QStringLiteral("Option%1").arg(i), QStringLiteral("&Option %1").arg(i),
            RibbonPictures::HouseIcon(), i == 2, true, true, QString(), QStringLiteral("Sub"), false);
        if (i == 2)
            for (int j = 0; j < 3; ++j)
                option->SubOptions << std::make_shared<RibbonMenuOption>(
                    QStringLiteral("Sub%1").arg(j), QStringLiteral("&Sub %1").arg(j),
                    RibbonPictures::HouseIcon(), false, true, true, QString(), QStringLiteral("A sub-option"),
                    true);
        menu->Options << option;
    }
    for (int i = 0; i < 10; ++i)
        menu->RecentFiles << QStringLiteral("/home/someone/Documents/Skins/skin number %1.xml").arg(i);
    menu->SetStyle(3);
    menu->Height();
    return menu;
}

// A repaint of the open menu, which every hover change asks for, with a highlighted option and
// recent file.
void BM_OpenMenuPaint(benchmark::State& state)
{
    auto menu = benchMenu();
    QImage surface(menu->Width, menu->Height(), QImage::Format_ARGB32);
    menu->MouseMove(100, 40);
    menu->RecentOver = 1;
    for (auto _ : state) {
        Graphics g(&surface);
        menu->Draw(g, true, 0, 0);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

// The hover test of a mouse move over the open menu.
void BM_OpenMenuMouseMove(benchmark::State& state)
{
    auto menu = benchMenu();
    int y = 20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(menu->MouseMove(state.iterations() % 2 ? 100 : 400, y));
        y = y >= 200 ? 20 : y + 7;
    }
}

} // namespace

BENCHMARK(BM_OpenMenuPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenMenuMouseMove)->Unit(benchmark::kMicrosecond);
