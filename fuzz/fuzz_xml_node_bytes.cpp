// Reading XML from bytes gives what reading the same bytes as one text gives, and reading up to
// a fault agrees with the plain reading on whether and where the text is faulty.

#include "platform/XmlNode.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what, const QString& detail = QString())
{
    if (condition)
        return;
    std::fprintf(stderr, "%s %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    XmlNode::ParseError fromBytes;
    const std::unique_ptr<XmlNode> byBytes = XmlNode::parseUtf8(bytes, &fromBytes);

    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        check(!byBytes && fromBytes.isError(), "bytes that are not UTF-8 were read");
        return 0;
    }

    XmlNode::ParseError fromText;
    const std::unique_ptr<XmlNode> byText = XmlNode::parse(text, &fromText);
    check(bool(byBytes) == bool(byText), "bytes and text disagree on the outcome", fromBytes.message);
    if (byText)
        check(byBytes->toString(-1) == byText->toString(-1), "bytes and text give different trees");
    // Positions agree unless the declaration named another encoding (then the text is read
    // as UTF-8 all the same, through the text path).
    check(fromBytes.line == fromText.line && fromBytes.column == fromText.column,
          "bytes and text report different positions",
          QStringLiteral("%1:%2 against %3:%4")
              .arg(fromBytes.line)
              .arg(fromBytes.column)
              .arg(fromText.line)
              .arg(fromText.column));

    XmlNode::ParseError upTo;
    const std::unique_ptr<XmlNode> partial = XmlNode::parseUpToError(text, &upTo);
    check(upTo.isError() == fromText.isError(), "reading up to a fault disagrees on the fault");
    check(upTo.line == fromText.line && upTo.column == fromText.column,
          "reading up to a fault reports another position");
    if (byText)
        check(partial && partial->toString(-1) == byText->toString(-1),
              "a sound text read up to no fault differs");
    return 0;
}
