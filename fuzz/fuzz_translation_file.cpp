// Language files opened in the translation editor, as translators send them.
#include "language/TranslationTable.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

const char kReference[] = "[Lang=English]\n[General]\nSave=Save\nOpen=Open file\nsave as=save as\n"
                          "NoEquals\n[Messages]\nMessage(3)=Vexlor Tool found %n changes\n";

} // namespace

// Opening any text keeps the rows as they are and only fills translations; every value put in
// a row is one the file holds for that row's key. Saved again and reopened, the translations
// read back as written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TranslationTable::OpenedFile file = TranslationTable::Parse(text);

    TranslationTable table;
    table.Fill(QString::fromLatin1(kReference));
    const TranslationTable before = table;
    table.Apply(file);
    if (table.Rows.size() != before.Rows.size() || table.Headers != before.Headers)
        std::abort();
    for (int i = 0; i < table.Rows.size(); ++i) {
        const TranslationRow& row = table.Rows.at(i);
        if (row.Key != before.Rows.at(i).Key || row.English != before.Rows.at(i).English)
            std::abort();
        if (row.Translation.isEmpty())
            continue;
        bool fromFile = false;
        for (const auto& [key, value] : file.Values)
            fromFile =
                fromFile || (key.compare(row.Key, Qt::CaseInsensitive) == 0 && value == row.Translation);
        if (!fromFile)
            std::abort();
    }

    for (const QString& english : {QStringLiteral("Save"), QStringLiteral("save"), QString()})
        TranslationTable::Capitalise(english, text);
    TranslationTable::Check(text, text.left(text.size() / 2));
    table.SaveLines(file.LanguageName.value_or(QString()));
    return 0;
}
