// Pictures from other people's skins, loaded through the program's own size limits, plain and
// as masked bitmaps (picture left, grey mask right).

#include "FuzzSupport.h"

#include "platform/Picture.h"

#include <QImageReader>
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

    // A legal picture of many megapixels decodes for seconds under the fuzzer's
    // instrumentation and says nothing new: those are left out. Sizes over the limits are kept,
    // since they must be refused before anything is decoded.
    QImageReader probe(path);
    probe.setDecideFormatFromContent(true);
    const QSize declared = probe.size();
    const qint64 pixels = declared.isValid() ? qint64(declared.width()) * declared.height() : 0;
    if (pixels > 4 * 1000 * 1000 && withinLimits(declared))
        return 0;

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

    // Pictures over a megapixel are legal, but the per-pixel work of splitting off their mask
    // only measures the fuzzer's instrumentation (seconds per input): their loading and size
    // checks above are what is tried.
    if (plain.isNull() || qint64(plain.width()) * plain.height() > 1000 * 1000)
        return 0;
    const Picture masked = Picture::loadMasked(path);
    FUZZ_CHECK(!masked.isNull() || plain.width() < 2,
               QStringLiteral("a picture that loads gives no masked picture"));
    if (!masked.isNull()) {
        FUZZ_CHECK(masked.width() == plain.width() / 2 && masked.height() == plain.height(),
                   QStringLiteral("the masked picture is not the left half"));
        const QImage mask = masked.mask();
        FUZZ_CHECK(mask.size() == masked.size(), QStringLiteral("the mask's size differs"));
        // Where the mask is black the picture shows: the alpha follows the mask's grey.
        const QRgb corner = mask.pixel(0, 0);
        FUZZ_CHECK(qAlpha(masked.image().pixel(0, 0)) == 255 - qGray(corner),
                   QStringLiteral("the mask and the picture's opacity disagree"));
    }
    return 0;
}
