#include "ribbon/IconText.h"

#include "platform/Folders.h"
#include "platform/Picture.h"
#include "platform/XmlNode.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

namespace RibbonModule {

namespace {

constexpr int kLineLength = 76;

// Icon texts come from ribbon definition files, which anyone may write. A picture is decoded
// only as PNG, and only when its header declares a size no icon or help picture comes near,
// so a few hostile bytes cannot make the program allocate gigabytes.
constexpr int kMaxSide = 2048;
constexpr int kAllocationLimitMb = 32;
// A text beyond this cannot hold a picture of the largest accepted size.
constexpr qsizetype kMaxTextLength = 64 * 1024 * 1024;

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

bool isBlank(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u' ' || c == u'\t';
}

} // namespace

QString EncodeIconText(const QByteArray& bytes)
{
    const QByteArray base64 = bytes.toBase64();
    QString text;
    text.reserve(base64.size() + base64.size() / kLineLength);
    for (qsizetype i = 0; i < base64.size(); i += kLineLength) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += QLatin1String(base64.mid(i, kLineLength));
    }
    return text;
}

QByteArray DecodeIconText(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    if (text.size() > kMaxTextLength)
        return QByteArray();
    QByteArray base64;
    base64.reserve(text.size());
    for (const QChar c : text) {
        if (isBlank(c.unicode()))
            continue;
        // Anything outside ASCII is no Base64; the decoder below rejects the rest.
        if (c.unicode() > 127)
            return QByteArray();
        base64 += char(c.unicode());
    }
    auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::Base64Encoding |
                                                              QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QByteArray();
    if (ok)
        *ok = true;
    return *decoded;
}

QString Icon2XML(const Picture& picture)
{
    if (picture.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture.image()))
        return QString();
    return EncodeIconText(png);
}

Picture ToPicture(const QString& text)
{
    bool ok = false;
    QByteArray bytes = DecodeIconText(text, &ok);
    if (!ok || !bytes.startsWith(QByteArray(kPngSignature, 8)))
        return Picture();

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > kMaxSide || declared.height() > kMaxSide)
        return Picture();
    // The reader's own guard is process-wide: tighten it for this one read only.
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    const QImage image = reader.read();
    QImageReader::setAllocationLimit(previousLimit);
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide)
        return Picture();
    return Picture(image);
}

void AppendPictureElement(XmlNode& parent, const QString& element, const Picture& picture, QString& name,
                          const QString& mode, bool embedPictures)
{
    XmlNode* p = parent.appendElement(element);
    if (embedPictures) {
        p->setAttribute(QStringLiteral("mode"), QStringLiteral("binary"));
        p->appendChild(XmlNode::text(Icon2XML(picture)));
        return;
    }
    if (name.isEmpty())
        return;
    if (mode.compare(QLatin1String("FolderItem"), Qt::CaseInsensitive) == 0) {
        QString base = QDir(Folders::application()).absolutePath();
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        const QFileInfo file(QDir(base).absoluteFilePath(name));
        if (file.isFile()) {
            const QString absolute = file.absoluteFilePath();
            // Relative to the application's folder, without a leading separator, as the reader
            // resolves it.
            if (absolute.startsWith(base, Qt::CaseInsensitive))
                name = absolute.mid(base.size());
        }
    }
    p->setAttribute(QStringLiteral("mode"), mode);
    p->appendChild(XmlNode::text(name));
}

} // namespace RibbonModule
