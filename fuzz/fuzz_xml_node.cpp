// Reading XML into the ordered tree and writing it back: whatever parses writes out to text
// that parses again into the same tree, on one line and indented.

#include "FuzzSupport.h"

#include "platform/XmlNode.h"

#include <QStringDecoder>

namespace {

// XML 1.0 cannot hold these characters, and the writer leaves them out without saying so
// (control characters, U+FFFE, U+FFFF, lone surrogates). Trees that carry one are left out of
// the round trip until the writer reports such a loss.
bool writable(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

bool writable(const XmlNode& node)
{
    if (!writable(node.name()))
        return false;
    for (const auto& attribute : node.attributes())
        if (!writable(attribute.first) || !writable(attribute.second))
            return false;
    for (int i = 0; i < node.childCount(); ++i)
        if (!writable(*node.child(i)))
            return false;
    return true;
}

// Where two trees first differ, or empty when they are the same.
QString difference(const XmlNode& a, const XmlNode& b, const QString& where)
{
    if (a.kind() != b.kind())
        return where + QStringLiteral(": kind");
    if (a.name() != b.name())
        return where + QStringLiteral(": \"%1\" against \"%2\"").arg(a.name(), b.name());
    if (a.attributes() != b.attributes())
        return where + QStringLiteral(": attributes");
    if (a.childCount() != b.childCount())
        return where + QStringLiteral(": %1 children against %2").arg(a.childCount()).arg(b.childCount());
    for (int i = 0; i < a.childCount(); ++i) {
        const QString inner =
            difference(*a.child(i), *b.child(i), where + QLatin1Char('/') + QString::number(i));
        if (!inner.isEmpty())
            return inner;
    }
    return QString();
}

void roundTrip(const XmlNode& tree, int indent)
{
    const QString written = tree.toDocument(indent);
    XmlNode::ParseError error;
    const std::unique_ptr<XmlNode> again = XmlNode::parse(written, &error);
    FUZZ_CHECK(again, QStringLiteral("the written text does not parse (%1, line %2, column %3):\n%4")
                          .arg(error.message)
                          .arg(error.line)
                          .arg(error.column)
                          .arg(written));
    const QString diff = difference(tree, *again, QStringLiteral("root"));
    FUZZ_CHECK(diff.isEmpty(), QStringLiteral("indent %1, %2, written:\n%3").arg(indent).arg(diff, written));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // From a file, the bytes are refused as "not UTF-8" exactly when they are not UTF-8.
    {
        QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        QStringDecoder decoder(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(bytes);
        const bool utf8 = !decoder.hasError();
        XmlNode::ParseError fileError;
        XmlNode::parseFile(FuzzSupport::WriteFile(QStringLiteral("Documents/fuzz.xml"), data, size),
                           &fileError);
        const bool refusedAsNotUtf8 = fileError.message == QLatin1String("The file is not UTF-8 text.");
        FUZZ_CHECK(utf8 != refusedAsNotUtf8,
                   QStringLiteral("UTF-8 check: decoder says %1, file reader says %2")
                       .arg(utf8 ? "valid" : "invalid", fileError.message));
    }

    XmlNode::ParseError error;
    const std::unique_ptr<XmlNode> tree = XmlNode::parse(FuzzSupport::Text(data, size), &error);
    if (!tree) {
        FUZZ_CHECK(error.isError() && error.line >= 1 && error.column >= 1,
                   QStringLiteral("refused without a reason"));
        return 0;
    }
    FUZZ_CHECK(!error.isError(), error.message);
    const std::unique_ptr<XmlNode> copy = tree->clone();
    FUZZ_CHECK(difference(*tree, *copy, QStringLiteral("root")).isEmpty(),
               QStringLiteral("the copy differs"));
    if (!writable(*tree))
        return 0;
    roundTrip(*tree, -1);
    roundTrip(*tree, 2);
    return 0;
}
