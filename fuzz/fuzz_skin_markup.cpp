// Reading the markup of a skin text that need not be well-formed: every "<" starts one markup,
// read in order with none passed over; a tag ends on its ">" or before the "<" that tells it lost
// it; values stand between their quotes; a closed markup reads alike whatever text follows it.

#include "FuzzSupport.h"

#include "support/SkinMarkupCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    const QString broken = SkinMarkupCheck::Check(text);
    FUZZ_CHECK(broken.isEmpty(), broken);
    return 0;
}
