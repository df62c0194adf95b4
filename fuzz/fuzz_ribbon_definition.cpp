// A ribbon definition as the ribbon reads it. Whatever the bytes, the load ends without a
// crash; a definition that loads is written again, and that text loads again into the same
// ribbon. The written style element follows the contents and restyles the menu read before
// it, so a menu whose metrics differ from its style's defaults changes once; from the second
// writing on, writing and reading give the same text. The program-text export runs on it too.

#include "FuzzSupport.h"

#include "ribbon/CommandBand.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <cstdint>

namespace {

void ensureApplication()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    FuzzSupport::EnsureApplication();
    // Icon files are looked up in a folder of the fuzzer's own.
    FuzzSupport::Folder();
}

QString shape(const CommandBand& band)
{
    QString text = QString::number(band.Tabs.size());
    for (const auto& tab : band.Tabs) {
        text += QLatin1Char('/') + QString::number(tab->Sections.size());
        for (const auto& section : tab->Sections)
            text += QLatin1Char(':') + QString::number(section->Buttons.size());
    }
    return text;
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
    CommandBand band;
    if (!band.LoadFromXML(text))
        return 0;
    (void)band.toSource(true, true);
    QString written;
    try {
        written = band.toXML(true, true, false, true);
    } catch (const std::exception&) {
        // A text XML cannot hold was read from character references; the writer refuses it.
        return 0;
    }
    CommandBand copy;
    FUZZ_CHECK(copy.LoadFromXML(written), written);
    FUZZ_CHECK(shape(copy) == shape(band), written);
    const QString again = copy.toXML(true, true, false, true);
    CommandBand third;
    FUZZ_CHECK(third.LoadFromXML(again), again);
    FUZZ_CHECK(shape(third) == shape(band), again);
    const QString thrice = third.toXML(true, true, false, true);
    FUZZ_CHECK(thrice == again, thrice);
    return 0;
}
