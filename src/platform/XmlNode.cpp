#include "platform/XmlNode.h"

#include <QFile>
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

// Finds the first byte sequence that is not UTF-8; returns false and its 1-based line and
// column (counted in characters) when there is one.
bool checkUtf8(const QByteArray& bytes, int* line, int* column)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    int ln = 1;
    int col = 1;
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        int extra = 0;
        unsigned int code = 0;
        unsigned int minimum = 0;
        if (c < 0x80) {
            extra = 0;
            code = c;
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
            *line = ln;
            *column = col;
            return false;
        }
        if (i + extra >= n && extra > 0) {
            *line = ln;
            *column = col;
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80) {
                *line = ln;
                *column = col;
                return false;
            }
            code = (code << 6) | (cc & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            *line = ln;
            *column = col;
            return false;
        }
        i += extra + 1;
        if (code == '\n') {
            ++ln;
            col = 1;
        } else {
            ++col;
        }
    }
    return true;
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
    if (error)
        *error = ParseError();

    QXmlStreamReader reader(xml);
    // Names are kept as written; prefixes are not resolved, so "a:b" is simply a name.
    reader.setNamespaceProcessing(false);

    std::unique_ptr<XmlNode> root;
    XmlNode* current = nullptr;
    int depth = 0;
    QString pendingText;

    // Adjacent character runs (split by entities or CDATA sections) make one text node, and
    // white space counts as droppable only when the whole run is white space.
    const auto flushText = [&]() {
        if (current && !pendingText.isEmpty() && !isWhitespaceOnly(pendingText))
            current->appendChild(XmlNode::text(pendingText));
        pendingText.clear();
    };

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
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
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            error->message = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
            error->line = 0;
            error->column = 0;
        }
        return nullptr;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) {
            error->message = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
            error->line = 0;
            error->column = 0;
        }
        return nullptr;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    int line = 0;
    int column = 0;
    if (!checkUtf8(bytes, &line, &column)) {
        if (error) {
            error->message = QStringLiteral("The file is not UTF-8 text.");
            error->line = line;
            error->column = column;
        }
        return nullptr;
    }
    return parse(QString::fromUtf8(bytes), error);
}

QString XmlNode::toString(int indent) const
{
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

QString XmlNode::toDocument(int indent) const
{
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    const QString body = toString(indent);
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
