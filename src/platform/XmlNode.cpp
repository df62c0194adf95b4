#include "platform/XmlNode.h"

#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// Deeper trees than this are refused: every walk over the tree (copy, write, destroy) recurses,
// and a hostile file must not be able to overflow the stack.
constexpr int MaxDepth = 1000;

bool isWhitespaceOnly(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            return false;
    }
    return true;
}

void fail(XmlNode::ParseError* error, const QString& message, qint64 line, qint64 column)
{
    if (!error)
        return;
    error->message = message;
    error->line = static_cast<int>(std::max<qint64>(1, line));
    error->column = static_cast<int>(std::max<qint64>(1, column));
}

// True when the reader, given these bytes, could take them for anything but UTF-8 or place a
// fault elsewhere than in their text: a zero byte among the first four makes it guess UTF-16
// or UTF-32, and a declaration can name another encoding. In doubt the answer is yes.
bool mayReadAsOtherEncoding(const QByteArray& bytes)
{
    // Fewer than four bytes are too few for the reader's guess.
    if (bytes.size() < 4 || bytes.left(4).contains('\0'))
        return true;
    // A second byte-order mark: the reader takes it for its own and then follows whatever
    // encoding the declaration behind it names.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    if (!bytes.startsWith("<?xml"))
        return false;
    const qsizetype end = bytes.indexOf("?>");
    const QByteArray declaration = bytes.left(end < 0 ? 256 : end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return false;
    at += 8;
    while (at < declaration.size() && (declaration.at(at) == ' ' || declaration.at(at) == '='))
        ++at;
    if (at >= declaration.size() || (declaration.at(at) != '"' && declaration.at(at) != '\''))
        return true;
    const qsizetype close = declaration.indexOf(declaration.at(at), at + 1);
    if (close < 0)
        return true;
    const QByteArray name = declaration.mid(at + 1, close - at - 1).toLower();
    return name != "utf-8" && name != "utf8";
}

// The characters of XML 1.0: tab, line feed, carriage return, and everything from the blank on
// except surrogates standing alone, U+FFFE and U+FFFF.
QString badCharacter(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    }
    return QString();
}

// Why the node or its subtree cannot be written as it stands; empty when it can.
QString unwritable(const XmlNode& node)
{
    const auto check = [](const QString& text, const QString& where) -> QString {
        const QString bad = badCharacter(text);
        if (bad.isEmpty())
            return QString();
        return QStringLiteral("%1 holds the character %2, which XML cannot hold.").arg(where, bad);
    };
    switch (node.kind()) {
    case XmlNode::Kind::Text:
        return check(node.value(), QStringLiteral("A text"));
    case XmlNode::Kind::Comment:
        return check(node.value(), QStringLiteral("A comment"));
    case XmlNode::Kind::Element:
        break;
    }
    QString fault = check(node.name(), QStringLiteral("An element name"));
    if (!fault.isEmpty())
        return fault;
    for (const auto& attribute : node.attributes()) {
        fault = check(attribute.first, QStringLiteral("An attribute name of <%1>").arg(node.name()));
        if (fault.isEmpty())
            fault = check(attribute.second,
                          QStringLiteral("The attribute %1 of <%2>").arg(attribute.first, node.name()));
        if (!fault.isEmpty())
            return fault;
    }
    for (int i = 0; i < node.childCount(); ++i) {
        fault = unwritable(*node.child(i));
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

void writeNode(QXmlStreamWriter& writer, const XmlNode& node)
{
    switch (node.kind()) {
    case XmlNode::Kind::Text: {
        // A reader turns a carriage return written as it is into a line feed; only a character
        // reference brings it back.
        const QString& text = node.value();
        qsizetype from = 0;
        for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0;
             cr = text.indexOf(QLatin1Char('\r'), from)) {
            if (cr > from)
                writer.writeCharacters(text.mid(from, cr - from));
            writer.writeEntityReference(QStringLiteral("#13"));
            from = cr + 1;
        }
        if (from < text.size())
            writer.writeCharacters(text.mid(from));
        break;
    }
    case XmlNode::Kind::Comment:
        writer.writeComment(node.value());
        break;
    case XmlNode::Kind::Element:
        writer.writeStartElement(node.name());
        for (const auto& attribute : node.attributes())
            writer.writeAttribute(attribute.first, attribute.second);
        for (int i = 0; i < node.childCount(); ++i)
            writeNode(writer, *node.child(i));
        writer.writeEndElement();
        break;
    }
}

} // namespace

XmlNode::XmlNode(Kind kind, const QString& nameOrText) : mKind(kind), mName(nameOrText) {}

XmlNode::~XmlNode() = default;

std::unique_ptr<XmlNode> XmlNode::element(const QString& name)
{
    return std::make_unique<XmlNode>(Kind::Element, name);
}

std::unique_ptr<XmlNode> XmlNode::text(const QString& value)
{
    return std::make_unique<XmlNode>(Kind::Text, value);
}

std::unique_ptr<XmlNode> XmlNode::comment(const QString& value)
{
    return std::make_unique<XmlNode>(Kind::Comment, value);
}

std::unique_ptr<XmlNode> XmlNode::parse(const QString& xml, ParseError* error)
{
    QXmlStreamReader reader(xml);
    return read(reader, error, false);
}

std::unique_ptr<XmlNode> XmlNode::parseUpToError(const QString& xml, ParseError* error)
{
    QXmlStreamReader reader(xml);
    return read(reader, error, true);
}

std::unique_ptr<XmlNode> XmlNode::parseUtf8(const QByteArray& input, ParseError* error)
{
    if (error)
        *error = ParseError();
    const QByteArray bytes = TextFile::WithoutByteOrderMark(input);
    int line = 0;
    int column = 0;
    if (!TextFile::IsUtf8(bytes, &line, &column)) {
        if (error) {
            error->message = QStringLiteral("The file is not UTF-8 text.");
            error->line = line;
            error->column = column;
        }
        return nullptr;
    }
    // Text is read as UTF-8 whatever its declaration names; the reader honours a declared or
    // guessed encoding only when it is given bytes.
    if (mayReadAsOtherEncoding(bytes))
        return parse(QString::fromUtf8(bytes), error);
    QXmlStreamReader reader(bytes);
    return read(reader, error, false);
}

std::unique_ptr<XmlNode> XmlNode::read(QXmlStreamReader& reader, ParseError* error, bool keepPartial)
{
    if (error)
        *error = ParseError();

    // Names are kept as written; prefixes are not resolved, so "a:b" is simply a name.
    reader.setNamespaceProcessing(false);

    std::unique_ptr<XmlNode> root;
    XmlNode* current = nullptr;
    int depth = 0;
    QString pendingText;
    // xml:space of each open element: "preserve" keeps white-space-only text inside it.
    std::vector<bool> preserveSpace;

    // Adjacent character runs (split by entities or CDATA sections) make one text node, and
    // white space counts as droppable only when the whole run is white space.
    const auto flushText = [&]() {
        const bool preserve = !preserveSpace.empty() && preserveSpace.back();
        if (current && !pendingText.isEmpty() && (preserve || !isWhitespaceOnly(pendingText)))
            current->appendChild(XmlNode::text(pendingText));
        pendingText.clear();
    };

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // A text cut short by a fault is not kept.
        if (token == QXmlStreamReader::Invalid)
            break;
        // Only what becomes a node or ends an element ends a text run. What is dropped (a
        // processing instruction, a stray document type) leaves the text around it one run, as it
        // is once the tree is written out again.
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement ||
            token == QXmlStreamReader::Comment)
            flushText();
        switch (token) {
        case QXmlStreamReader::DTD: {
            // The reader never fetches external entities; it silently drops their references.
            // A document that relies on one is refused rather than read with holes in it.
            const auto declarations = reader.entityDeclarations();
            for (const auto& declaration : declarations) {
                if (!declaration.systemId().isEmpty() || !declaration.publicId().isEmpty()) {
                    fail(error,
                         QStringLiteral("The document declares the external entity '%1', "
                                        "which is not loaded.")
                             .arg(declaration.name().toString()),
                         reader.lineNumber(), reader.columnNumber() + 1);
                    return nullptr;
                }
            }
            break;
        }
        case QXmlStreamReader::EntityReference:
            fail(error, QStringLiteral("The entity '%1' cannot be resolved.").arg(reader.name().toString()),
                 reader.lineNumber(), reader.columnNumber() + 1);
            return nullptr;
        case QXmlStreamReader::StartElement: {
            if (++depth > MaxDepth) {
                fail(error, QStringLiteral("Elements are nested too deeply."), reader.lineNumber(),
                     reader.columnNumber() + 1);
                return nullptr;
            }
            auto node = XmlNode::element(reader.qualifiedName().toString());
            const QXmlStreamAttributes attributes = reader.attributes();
            node->mAttributes.reserve(attributes.size());
            for (const QXmlStreamAttribute& attribute : attributes)
                node->mAttributes.append(
                    {attribute.qualifiedName().toString(), attribute.value().toString()});
            bool preserve = !preserveSpace.empty() && preserveSpace.back();
            const QString space = node->attribute(QStringLiteral("xml:space"));
            if (space == QLatin1String("preserve"))
                preserve = true;
            else if (space == QLatin1String("default"))
                preserve = false;
            preserveSpace.push_back(preserve);
            if (current) {
                current = current->appendChild(std::move(node));
            } else {
                root = std::move(node);
                current = root.get();
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            if (!preserveSpace.empty())
                preserveSpace.pop_back();
            if (current)
                current = current->parent();
            break;
        case QXmlStreamReader::Characters:
            pendingText += reader.text();
            break;
        case QXmlStreamReader::Comment:
            // Comments outside the root element belong to no element and are dropped.
            if (current)
                current->appendChild(XmlNode::comment(reader.text().toString()));
            break;
        default:
            break;
        }
    }

    if (reader.hasError()) {
        fail(error, reader.errorString(), reader.lineNumber(), reader.columnNumber() + 1);
        if (keepPartial) {
            // The element the fault cut short is kept only when it holds something complete.
            if (current && current != root.get() && current->childCount() == 0)
                current->parent()->removeChild(current);
            return root;
        }
        return nullptr;
    }
    if (!root) {
        fail(error, QStringLiteral("The document has no root element."), reader.lineNumber(),
             reader.columnNumber() + 1);
        return nullptr;
    }
    return root;
}

std::unique_ptr<XmlNode> XmlNode::parseFile(const QString& path, ParseError* error)
{
    if (error)
        *error = ParseError();
    QFile file(path);
    // Only a regular file: opening a pipe or a device could block for ever.
    const QFileInfo info(path);
    if ((info.exists() && !info.isFile()) || !file.open(QIODevice::ReadOnly)) {
        if (error) {
            error->message =
                QStringLiteral("Cannot read \"%1\": %2")
                    .arg(path, info.exists() && !info.isFile() ? QStringLiteral("it is not a regular file")
                                                               : file.errorString());
            error->line = 0;
            error->column = 0;
        }
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) {
            error->message = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
            error->line = 0;
            error->column = 0;
        }
        return nullptr;
    }
    return parseUtf8(bytes, error);
}

QString XmlNode::toString(int indent, QString* error) const
{
    if (error)
        error->clear();
    if (const QString fault = unwritable(*this); !fault.isEmpty()) {
        if (error)
            *error = fault;
        return QString();
    }
    QString out;
    QXmlStreamWriter writer(&out);
    if (indent >= 0) {
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(indent);
    }
    writeNode(writer, *this);
    // The writer starts a formatted fragment with a line break of its own.
    if (out.startsWith(QLatin1Char('\n')))
        out.remove(0, 1);
    return out;
}

QString XmlNode::toDocument(int indent, QString* error) const
{
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    const QString body = toString(indent, error);
    if (body.isEmpty())
        return QString();
    if (indent < 0)
        return declaration + body;
    return declaration + QLatin1Char('\n') + body + QLatin1Char('\n');
}

QString XmlNode::innerText() const
{
    QString text;
    for (const auto& child : mChildren) {
        if (child->isText())
            text += child->mName;
    }
    return text;
}

void XmlNode::setInnerText(const QString& text)
{
    int position = -1;
    for (int i = static_cast<int>(mChildren.size()) - 1; i >= 0; --i) {
        if (mChildren[i]->isText()) {
            position = i;
            mChildren.erase(mChildren.begin() + i);
        }
    }
    if (text.isEmpty())
        return;
    insertChild(position < 0 ? 0 : position, XmlNode::text(text));
}

bool XmlNode::hasAttribute(const QString& name) const
{
    return std::any_of(mAttributes.cbegin(), mAttributes.cend(),
                       [&](const auto& attribute) { return attribute.first == name; });
}

QString XmlNode::attribute(const QString& name, const QString& fallback) const
{
    for (const auto& attribute : mAttributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return fallback;
}

void XmlNode::setAttribute(const QString& name, const QString& value)
{
    for (auto& attribute : mAttributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    mAttributes.append({name, value});
}

void XmlNode::removeAttribute(const QString& name)
{
    mAttributes.removeIf([&](const auto& attribute) { return attribute.first == name; });
}

XmlNode* XmlNode::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return mChildren[static_cast<size_t>(index)].get();
}

XmlNode* XmlNode::firstChild(const QString& name) const
{
    for (const auto& child : mChildren) {
        if (child->isElement() && child->mName == name)
            return child.get();
    }
    return nullptr;
}

QList<XmlNode*> XmlNode::children() const
{
    QList<XmlNode*> list;
    list.reserve(static_cast<qsizetype>(mChildren.size()));
    for (const auto& child : mChildren)
        list.append(child.get());
    return list;
}

QList<XmlNode*> XmlNode::elements(const QString& name) const
{
    QList<XmlNode*> list;
    for (const auto& child : mChildren) {
        if (child->isElement() && (name.isEmpty() || child->mName == name))
            list.append(child.get());
    }
    return list;
}

int XmlNode::indexInParent() const
{
    if (!mParent)
        return -1;
    const auto& siblings = mParent->mChildren;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

XmlNode* XmlNode::appendChild(std::unique_ptr<XmlNode> node)
{
    return insertChild(childCount(), std::move(node));
}

XmlNode* XmlNode::appendElement(const QString& name)
{
    return appendChild(XmlNode::element(name));
}

XmlNode* XmlNode::insertChild(int index, std::unique_ptr<XmlNode> node)
{
    if (!node)
        return nullptr;
    index = std::clamp(index, 0, childCount());
    node->mParent = this;
    XmlNode* raw = node.get();
    mChildren.insert(mChildren.begin() + index, std::move(node));
    return raw;
}

XmlNode* XmlNode::insertBefore(std::unique_ptr<XmlNode> node, const XmlNode* before)
{
    if (before && before->mParent == this)
        return insertChild(before->indexInParent(), std::move(node));
    return appendChild(std::move(node));
}

std::unique_ptr<XmlNode> XmlNode::takeChild(int index)
{
    if (index < 0 || index >= childCount())
        return nullptr;
    std::unique_ptr<XmlNode> node = std::move(mChildren[static_cast<size_t>(index)]);
    mChildren.erase(mChildren.begin() + index);
    node->mParent = nullptr;
    return node;
}

void XmlNode::removeChild(const XmlNode* node)
{
    if (node && node->mParent == this)
        takeChild(node->indexInParent());
}

void XmlNode::clearChildren()
{
    mChildren.clear();
}

std::unique_ptr<XmlNode> XmlNode::clone() const
{
    auto copy = std::make_unique<XmlNode>(mKind, mName);
    copy->mAttributes = mAttributes;
    copy->mChildren.reserve(mChildren.size());
    for (const auto& child : mChildren)
        copy->appendChild(child->clone());
    return copy;
}
