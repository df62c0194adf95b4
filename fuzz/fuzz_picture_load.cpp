// Pictures from other people's skins, loaded through the program's own size limits, plain and
// as masked bitmaps (picture left, grey mask right).

#include "FuzzSupport.h"

#include "platform/Picture.h"

#include <QSize>

namespace {

// The largest picture the loader may hand back (its own limits).
bool withinLimits(const QSize& size)
{
    return size.width() <= 20000 && size.height() <= 20000 &&
           qint64(size.width()) * size.height() <= 100LL * 1000 * 1000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::WriteFile(QStringLiteral("pictures/input.bmp"), data, size);

    Picture::LoadFailure failure = Picture::LoadFailure::None;
    const Picture plain = Picture::load(path, &failure);
    FUZZ_CHECK(plain.isNull() == (failure != Picture::LoadFailure::None),
               QStringLiteral("the failure reason disagrees with the picture"));
    if (!plain.isNull()) {
        FUZZ_CHECK(withinLimits(plain.size()), QStringLiteral("a picture over the limits was loaded"));
        FUZZ_CHECK(plain.image().format() == QImage::Format_ARGB32, QStringLiteral("not ARGB32"));
        // Reading a corner pixel and the mask touches the whole picture's memory layout.
        (void)plain.pixel(plain.width() - 1, plain.height() - 1);
    }

    const Picture masked = Picture::loadMasked(path);
    if (!masked.isNull()) {
        FUZZ_CHECK(!plain.isNull(), QStringLiteral("a masked picture from a file that does not load"));
        FUZZ_CHECK(masked.width() == plain.width() / 2 && masked.height() == plain.height(),
                   QStringLiteral("the masked picture is not the left half"));
        const QImage mask = masked.mask();
        FUZZ_CHECK(mask.size() == masked.size(), QStringLiteral("the mask's size differs"));
    }
    return 0;
}
