// The skin text tools on any skin text: the conversion to format 600 keeps every line (it only
// adds comment lines), the comment toggle undoes itself, production writes no directive line,
// and the tutorial list never yields an address off the web.

#include "FuzzSupport.h"

#include "platform/TextFile.h"
#include "skintext/SkinConversion.h"
#include "skintext/SkinProduction.h"
#include "skintext/SkinTextTools.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);

    const qsizetype lines = TextFile::SplitLines(text).size();
    const SkinConversion::Result converted = SkinConversion::ConvertToV600(text);
    const qsizetype convertedLines = TextFile::SplitLines(converted.text).size();
    FUZZ_CHECK(convertedLines >= lines, QStringLiteral("%1 lines became %2").arg(lines).arg(convertedLines));
    SkinConversion::SkinVersion(text);

    // Switched on, the comment is one well-formed comment, whatever comments the text held,
    // and switching it off gives back the text.
    const QString commented = SkinTextTools::ToggleComment(text);
    if (commented.size() > text.size()) {
        // The comment closes before a final line end, which stays outside it.
        const qsizetype close = commented.lastIndexOf(QLatin1String("-->"));
        FUZZ_CHECK(commented.startsWith(QLatin1String("<!--")) && close >= 4,
                   QStringLiteral("the text is not one comment: ") + commented);
        const QString after = commented.mid(close + 3);
        FUZZ_CHECK(after.isEmpty() || after == QLatin1String("\n") || after == QLatin1String("\r\n") ||
                       after == QLatin1String("\r"),
                   QStringLiteral("more than a line end follows the comment: ") + commented);
        const QString inside = commented.mid(4, close - 4);
        FUZZ_CHECK(!inside.contains(QLatin1String("--")) && !inside.endsWith(QLatin1Char('-')),
                   QStringLiteral("the comment is ill-formed: ") + commented);
        FUZZ_CHECK(SkinTextTools::ToggleComment(commented) == text,
                   QStringLiteral("the comment did not come off"));
    }

    QStringList errors;
    const QMap<QString, QString> constants = {{QStringLiteral("A"), QStringLiteral("true")},
                                              {QStringLiteral("B"), QStringLiteral("10")}};
    for (const QString& line :
         SkinProduction::Lines(text, QStringLiteral("MacOS"), QStringLiteral("x.xml"), constants, errors))
        FUZZ_CHECK(!line.contains(QLatin1String("#end"), Qt::CaseInsensitive),
                   QStringLiteral("a directive was written: ") + line);

    const QUrl address(SkinTextTools::TutorialAddress(text, QStringLiteral("English"),
                                                      QStringLiteral("https://www.quorim.example")));
    const QString scheme = address.scheme().toLower();
    FUZZ_CHECK(scheme == QLatin1String("https") || scheme == QLatin1String("http"),
               QStringLiteral("opened ") + address.toString());
    return 0;
}
