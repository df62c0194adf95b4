#include "controls/BBCodeManager.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

// Feeds arbitrary bytes, read as UTF-8, to the markup parser as the label seeds it. Every word
// must be non-empty with a known type, and a text without tags must come back unchanged
// apart from its line ends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    BBCodeManager manager;
    manager.TextAlign.append(0);
    manager.textfont.append(QStringLiteral("System"));
    manager.TextSize.append(0);
    manager.setText(text, QColor(0, 0, 0));
    QString joined;
    for (const BBCodeStorage& word : manager.Words) {
        if (word.Text.isEmpty() || word.Type < 0 || word.Type > 3)
            std::abort();
        joined += word.Text;
    }
    if (!text.contains(QLatin1Char('['))) {
        QString expected = text;
        expected.replace(QLatin1String("\r\n"), QLatin1String("\r"))
            .replace(QLatin1Char('\n'), QLatin1Char('\r'));
        if (joined != expected)
            std::abort();
    }
    manager.setTabWidth(4);
    return 0;
}
