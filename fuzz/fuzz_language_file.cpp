// A language file as the program reads it: the language name from its head, the whole text
// with uniform line ends, then its key and message lines.

#include "FuzzSupport.h"

#include "language/LangDictionary.h"
#include "language/LanguageFileReader.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::WriteFile(QStringLiteral("Application/Languages/Fuzz.lng"), data, size);

    LanguageFileReader reader;
    FUZZ_CHECK(reader.readName(path), reader.errorString());
    FUZZ_CHECK(reader.name() == reader.name().trimmed(), QStringLiteral("untrimmed name: ") + reader.name());

    for (const QString& lineEnd : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        QString text;
        FUZZ_CHECK(reader.readText(path, lineEnd, text), reader.errorString());
        if (lineEnd == QLatin1String("\n"))
            FUZZ_CHECK(!text.contains(QLatin1Char('\r')), QStringLiteral("a carriage return is left"));

        LangDictionary texts;
        std::array<QString, LanguageFileReader::MessageCount> messages;
        if (!reader.parse(text, lineEnd, texts, messages)) {
            FUZZ_CHECK(!reader.errorString().isEmpty(), QStringLiteral("a refused file gives no reason"));
            continue;
        }
        // Every key line of a fully read file can be looked up by its key.
        for (const QString& raw : text.split(lineEnd)) {
            const QString line = raw.trimmed();
            if (line.left(7).compare(QLatin1String("Message"), Qt::CaseInsensitive) == 0 ||
                line.startsWith(QLatin1Char('[')) || !line.contains(QLatin1Char('=')))
                continue;
            const QString key = line.left(line.indexOf(QLatin1Char('=')));
            FUZZ_CHECK(texts.contains(key), QStringLiteral("key not found: ") + key);
        }
    }
    return 0;
}
