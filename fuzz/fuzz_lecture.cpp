// The header scan that runs after every pause in typing, on any skin text, well-formed or not.

#include "FuzzSupport.h"

#include "document/SkinDocument.h"
#include "platform/Strings.h"

#include <QStringList>

namespace {

struct Scanned
{
    QString version;
    int decks = 0;
    int width = 0;
    int height = 0;
    QStringList pannel;
    bool browser = false;
    bool operator==(const Scanned&) const = default;
};

Scanned scanned(const SkinDocument& document)
{
    return {document.SkinVersion, document.nbdecks, document.Skin_Width,
            document.Skin_Height, document.Pannel,  document.BrowserInXML};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    SkinDocument document;
    document.Lecture(text);
    const Scanned first = scanned(document);

    // Panel ids come sorted without duplicates (letter case ignored).
    const QStringList& ids = document.Pannel;
    FUZZ_CHECK(!ids.isEmpty(), QStringLiteral("no panel list"));
    for (qsizetype k = 1; k < ids.size(); ++k)
        FUZZ_CHECK(
            Strings::CompareCI(ids.at(k - 1), ids.at(k)) < 0,
            QStringLiteral("panel ids out of order: \"%1\" before \"%2\"").arg(ids.at(k - 1), ids.at(k)));

    // What the scan finds depends on the text alone: scanning it again changes nothing.
    document.Lecture(text);
    FUZZ_CHECK(scanned(document) == first,
               QStringLiteral("a second scan of the same text found other values"));
    return 0;
}
