#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace TextFile {

bool ReadText(const QString& path, QString& text, QString* error)
{
    // Opening a pipe or a device would wait for a writer, or read for ever.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        if (error)
            *error = QStringLiteral("it is not a regular file");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    text = Decode(file.readAll());
    return true;
}

QString Decode(const QByteArray& bytes)
{
    // Qt's UTF-8 decoder skips one leading byte-order mark itself.
    return QString::fromUtf8(bytes);
}

QList<QStringView> SplitLineViews(QStringView text)
{
    QList<QStringView> lines;
    const QChar* data = text.data();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < size && data[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    lines.append(text.mid(start));
    return lines;
}

QStringList SplitLines(const QString& text)
{
    const QList<QStringView> views = SplitLineViews(text);
    QStringList lines;
    lines.reserve(views.size());
    for (QStringView view : views)
        lines.append(view.toString());
    return lines;
}

} // namespace TextFile
