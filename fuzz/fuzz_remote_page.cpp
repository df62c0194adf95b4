// A remote-control page as the emulator reads it, line by line. Whatever the bytes, the load
// ends, every element it keeps was closed, and pressing anywhere on the page stays in bounds.

#include "FuzzSupport.h"

#include "platform/Picture.h"
#include "skin/IconsModule.h"
#include "tools/SkinEmulator.h"

#include <QImage>

#include <cstdint>

namespace {

void ensureApplication()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    FuzzSupport::EnsureApplication();
    FuzzSupport::Folder();
    // Small device pictures keep every input fast.
    QImage frame(64, 96, QImage::Format_ARGB32);
    frame.fill(Qt::black);
    IconsModule::IconList.insert(QStringLiteral("iphone"), Picture(frame));
    IconsModule::IconList.insert(QStringLiteral("ipad"), Picture(frame));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    const QString text = FuzzSupport::Text(data, size);
    QImage page(40, 30, QImage::Format_ARGB32);
    page.fill(Qt::white);
    SkinEmulator* emulator = SkinEmulator::Shared();
    emulator->Load(text, Picture(page), true);
    emulator->Redraw();
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 70; x += 7) {
            if (emulator->Event_MouseDown(x, y, (x + y) % 2 == 0))
                emulator->Event_MouseUp(x, y);
            if (!emulator->isVisible()) {
                delete emulator; // the home button closed it
                return 0;
            }
        }
    FUZZ_CHECK(emulator->Down == -1 && emulator->Selected == -1, text);
    // No window outlives the input: the application ends without one.
    delete emulator;
    return 0;
}
