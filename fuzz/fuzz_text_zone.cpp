// The text-zone resource ("textzone.xml"): its help text and its keyword list.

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
    FuzzSupport::WriteFile(QStringLiteral("Resources/textzone.xml"), data, size);
    Module1::TextzoneHelp.clear();
    Module1::Textzone_list.clear();
    Module1::Read_Textzone();
    FuzzSupport::ResetHost();

    // A keyword list is only taken together with its help text, and comes sorted.
    const QStringList& list = Module1::Textzone_list;
    FUZZ_CHECK(list.isEmpty() || !Module1::TextzoneHelp.isEmpty(), QStringLiteral("keywords without help"));
    for (qsizetype k = 1; k < list.size(); ++k)
        FUZZ_CHECK(Strings::CompareCI(list.at(k - 1), list.at(k)) <= 0,
                   QStringLiteral("out of order: \"%1\" before \"%2\"").arg(list.at(k - 1), list.at(k)));
    return 0;
}
