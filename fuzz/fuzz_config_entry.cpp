// The settings file's entry lookup on any text: never crashes, and an entry written in front
// of the text or behind it (when the text has no such section and key) is always found.

#include "FuzzSupport.h"

#include "settings/INI_Read_Write.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);

    // Keys the settings reader looks up, and a section and key named by the text itself.
    INI_Read_Write::GetConfigEntry(text, QStringLiteral("Maximize"), QStringLiteral("Position"));
    INI_Read_Write::GetConfigEntry(text, QStringLiteral("Lang"), QStringLiteral("Language"), std::nullopt,
                                   QStringLiteral("English"));
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        const QString head = text.left(bar);
        INI_Read_Write::GetConfigEntry(text.mid(bar + 1), head.section(QLatin1Char('.'), 1),
                                       head.section(QLatin1Char('.'), 0, 0));
    }

    // A value of one line: everything up to the first line end, with no leading blank (one
    // blank after "=" belongs to the layout "key = value").
    QString value = text.left(64);
    for (const QChar end : {QLatin1Char('\r'), QLatin1Char('\n')}) {
        const qsizetype at = value.indexOf(end);
        if (at >= 0)
            value.truncate(at);
    }
    while (value.startsWith(QLatin1Char(' ')))
        value.remove(0, 1);

    const QString front = QStringLiteral("[Fz]\nQk=") + value + QLatin1Char('\n') + text;
    const QString found = INI_Read_Write::GetConfigEntry(front, QStringLiteral("qk"), QStringLiteral("FZ"));
    FUZZ_CHECK(found == value,
               QStringLiteral("front entry read as \"%1\", written \"%2\"").arg(found, value));

    if (!text.contains(QLatin1String("fz"), Qt::CaseInsensitive) &&
        !text.contains(QLatin1String("qk"), Qt::CaseInsensitive)) {
        const QString back = text + QStringLiteral("\r\n[Fz]\r\nQk = ") + value;
        const QString last = INI_Read_Write::GetConfigEntry(back, QStringLiteral("Qk"), QStringLiteral("Fz"));
        FUZZ_CHECK(last == value,
                   QStringLiteral("last entry read as \"%1\", written \"%2\"").arg(last, value));
    }
    return 0;
}
