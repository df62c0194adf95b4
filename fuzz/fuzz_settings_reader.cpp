// The settings file "Config.ini" as the program reads it at start: from a file, through the
// settings reader and the file-based entry lookup in each encoding it may be asked for.

#include "FuzzSupport.h"

#include "settings/INI_Read_Write.h"
#include "settings/SettingsReader.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Folder();
    FuzzSupport::Host();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path =
        FuzzSupport::WriteFile(QStringLiteral("Preferences/Vexlor Tool/Config.ini"), data, size);

    INI_Read_Write::ResetToStartValues();
    SettingsReader reader;
    reader.setMainScreenSize(QSize(1920, 1080));
    const bool read = reader.read(path);
    FUZZ_CHECK(read, QStringLiteral("an existing file was refused: ") + reader.errorString());
    FUZZ_CHECK(reader.source() != SettingsTarget::Source::NoFile, QStringLiteral("the file was not seen"));

    const QFileInfo file(path);
    for (const auto encoding : {QStringConverter::Utf8, QStringConverter::Latin1, QStringConverter::Utf16})
        INI_Read_Write::GetConfigEntry(file, QStringLiteral("Lang"), QStringLiteral("Language"), encoding);
    FuzzSupport::ResetHost();
    return 0;
}
