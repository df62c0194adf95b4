#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace TextFile {

namespace {

// The offset of the first byte sequence that is not UTF-8, or -1. Runs of plain ASCII, the
// bulk of any skin, are skipped eight bytes at a time.
qsizetype firstInvalidUtf8(const unsigned char* p, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        int extra = 0;
        unsigned int code = 0;
        unsigned int minimum = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
            minimum = 0x10000;
        } else {
            return i;
        }
        if (i + extra >= n)
            return i;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (cc & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return -1;
}

} // namespace

bool IsUtf8(QByteArrayView bytes, int* line, int* column)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype bad = firstInvalidUtf8(p, bytes.size());
    if (bad < 0)
        return true;
    // Everything before the fault is UTF-8: count its lines and characters.
    int ln = 1;
    int col = 1;
    for (qsizetype i = 0; i < bad; ++i) {
        if (p[i] == '\n') {
            ++ln;
            col = 1;
        } else if ((p[i] & 0xC0) != 0x80) {
            ++col;
        }
    }
    if (line)
        *line = ln;
    if (column)
        *column = col;
    return false;
}

QByteArray WithoutByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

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
