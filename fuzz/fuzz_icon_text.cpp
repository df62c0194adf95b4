// An icon text as a ribbon definition file holds it: Base64 of a PNG file in lines. Whatever
// the bytes, reading gives a picture of a sensible size or none, and a picture read back
// writes and reads again to the same pixels.

#include "platform/Picture.h"
#include "ribbon/IconText.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_icon_text: %s\n", what);
        std::abort();
    }
}

bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The colour of a hidden pixel carries nothing.
            if (qAlpha(p) != qAlpha(q) || (qAlpha(p) != 0 && p != q))
                return false;
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    bool ok = false;
    const QByteArray bytes = RibbonModule::DecodeIconText(text, &ok);
    if (ok) {
        bool again = false;
        check(RibbonModule::DecodeIconText(RibbonModule::EncodeIconText(bytes), &again) == bytes && again,
              "the bytes of an icon text do not survive writing them again");
    } else {
        check(bytes.isEmpty(), "a refused text still gives bytes");
    }

    const Picture picture = RibbonModule::ToPicture(text);
    if (picture.isNull())
        return 0;
    check(ok, "a picture from text that is no Base64");
    check(picture.width() > 0 && picture.height() > 0 && picture.width() <= 2048 && picture.height() <= 2048,
          "a picture of a size the reader should refuse");
    const QString written = RibbonModule::Icon2XML(picture);
    check(!written.isEmpty(), "a picture read cannot be written");
    const Picture back = RibbonModule::ToPicture(written);
    check(!back.isNull(), "a written picture cannot be read back");
    check(samePixels(picture.image(), back.image()), "a written picture reads back with other pixels");
    return 0;
}
