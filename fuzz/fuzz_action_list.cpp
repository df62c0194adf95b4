// The DJ application's action list (its "English.xml" in the user's documents), which the
// program reads at start for the value lists of action attributes.

#include "FuzzSupport.h"

#include "platform/Strings.h"
#include "skin/Module1.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Folder();
    FuzzSupport::Host();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::WriteFile(QStringLiteral("Documents/VirtualDJ/Languages/English.xml"), data, size);
    Module1::Read_Actions();
    FuzzSupport::ResetHost();

    // Whatever the file holds, the list offers the three built-in words, sorted.
    const QStringList& list = Module1::Action_list;
    for (const char* word : {"deck", "temporary", "reset"})
        FUZZ_CHECK(list.contains(QLatin1String(word)), QStringLiteral("missing ") + QLatin1String(word));
    for (qsizetype k = 1; k < list.size(); ++k)
        FUZZ_CHECK(Strings::CompareCI(list.at(k - 1), list.at(k)) <= 0,
                   QStringLiteral("out of order: \"%1\" before \"%2\"").arg(list.at(k - 1), list.at(k)));
    return 0;
}
