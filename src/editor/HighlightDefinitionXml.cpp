// The syntax definition XML of HighlightDefinition: reading, writing and the value rules.
#include "editor/HighlightDefinition.h"

#include "editor/HighlightXml.h"
#include "editor/SymbolsDefinition.h"
#include "platform/FileWriter.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "platform/XmlNode.h"
#include "skin/Module1.h"

#include <QXmlStreamReader>

namespace {

// ToXML writes this name and startsWithRoot checks it. LoadFromXml repeats it as a literal, so the
// two must change together.
const QString RootName = QStringLiteral("highlightDefinition");
// The highest version accepted: 1.1 passes and 1.3 is refused. ToXML writes its version as
// separate text, which must not exceed this value or saved files could not be loaded.
constexpr double SupportedVersion = 1.2;

// The document's first node must be the root element: a comment or a processing instruction
// ahead of it makes the document one this reader refuses.
bool startsWithRoot(const QString& text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The qualified name includes any namespace prefix, so a prefixed root element does
            // not match.
            return reader.qualifiedName().compare(RootName, Qt::CaseInsensitive) == 0;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::Invalid:
            return false;
        // The start of the document, with its XML declaration, and a DTD are passed over; the
        // reader does not report the declaration as a processing instruction.
        default:
            break;
        }
    }
    return false;
}

// The element test keeps the text nodes used for indentation, and comments, from ever matching a
// name.
bool isNamed(const XmlNode& node, const char* name)
{
    return node.isElement() && node.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

// Used for caseSensitive. The placeholder flags are written as "true" and read by ReadFlag, so the
// two forms are not interchangeable.
QString HighlightDefinition::bool2YN(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// Any text but "yes", the empty one and "true" included, is false.
bool HighlightDefinition::YN2Bool(const QString& text)
{
    return text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// The root, parse and version checks all come before readRoot, so a text they refuse leaves the
// definition unchanged. Only an exception inside readRoot can leave it partly filled.
bool HighlightDefinition::LoadFromXml(const QString& text)
{
    try {
        if (!startsWithRoot(text))
            return false;
        const std::unique_ptr<XmlNode> root = XmlNode::parse(text);
        if (!root || !isNamed(*root, "highlightDefinition"))
            return false;
        if (Strings::Val(root->attribute(QStringLiteral("version"))) > SupportedVersion)
            return false;
        readRoot(*root);
        return true;
    } catch (...) {
        return false;
    }
}

// Takes the children in document order, which matters: addContext hands out the placeholder
// context known at that moment, so the placeholders element has to come before contexts, as ToXML
// writes it. Elements of other names are skipped; a second name replaces the first, while markers,
// symbols and contexts add up.
void HighlightDefinition::readRoot(const XmlNode& root)
{
    using namespace HighlightXml;
    for (int i = 0; i < root.childCount(); ++i) {
        const XmlNode& node = *root.child(i);
        if (isNamed(node, "name")) {
            setName(ElementText(node));
        } else if (isNamed(node, "blockStartMarker")) {
            addBlockStartMarker(ElementText(node), Strings::Val(node.attribute(QStringLiteral("indent"))));
        } else if (isNamed(node, "blockEndMarker")) {
            addBlockEndMarker(ElementText(node));
        } else if (isNamed(node, "lineContinuationMarker")) {
            addLineContinuationMarker(ElementText(node),
                                      Strings::Val(node.attribute(QStringLiteral("indent"))));
        } else if (isNamed(node, "symbols")) {
            // Only elements are entries: a comment here must not become a symbol without a pattern.
            for (int k = 0; k < node.childCount(); ++k) {
                if (!node.child(k)->isElement())
                    continue;
                auto symbol = std::make_shared<SymbolsDefinition>();
                symbol->loadFromXmlNode(*node.child(k));
                // Added only after loading, because addSymbol copies the entry pattern at once.
                addSymbol(symbol);
            }
        } else if (isNamed(node, "placeholders")) {
            auto placeholder = std::make_shared<HighlightContext>(false, false);
            // Set before addContext, which compares against it so as not to hand the placeholder
            // context to itself.
            PlaceholderContextDef = placeholder;
            placeholder->setEntryRegEx(ElementText(node));
            // Highlight uses this flag to treat a match as a placeholder, and ToXML to leave the
            // context out of the contexts element.
            placeholder->isPlaceholder = true;
            placeholder->setName(QStringLiteral("Placeholders"));
            const QString color = node.attribute(QStringLiteral("highlightColor"));
            // An empty attribute keeps the context's own default, since ReadColor would turn it
            // into black. The flags below are guarded likewise, as ReadFlag would turn an empty
            // text into false.
            if (!color.isEmpty())
                placeholder->setHighlightColor(ReadColor(color));
            const QString background = node.attribute(QStringLiteral("backgroundColor"));
            if (!background.isEmpty())
                placeholder->setBackgroundColor(ReadColor(background));
            const QString bold = node.attribute(QStringLiteral("bold"));
            if (!bold.isEmpty())
                placeholder->setBold(ReadFlag(bold));
            const QString italic = node.attribute(QStringLiteral("italic"));
            if (!italic.isEmpty())
                placeholder->setItalic(ReadFlag(italic));
            const QString underline = node.attribute(QStringLiteral("underline"));
            if (!underline.isEmpty())
                placeholder->setUnderline(ReadFlag(underline));
            addContext(placeholder);
        } else if (isNamed(node, "contexts")) {
            // There is no guard here: an empty value makes the default colour black.
            setDefaultColor(ReadColor(node.attribute(QStringLiteral("defaultColor"))));
            // Must come before the loop, which passes _caseSensitive to each context it creates.
            setCaseSensitive(YN2Bool(node.attribute(QStringLiteral("caseSensitive"))));
            for (int k = 0; k < node.childCount(); ++k) {
                if (!node.child(k)->isElement())
                    continue;
                auto context = std::make_shared<HighlightContext>(_caseSensitive, true);
                // Loading comes before addContext, which copies the pattern and counts its groups
                // only once.
                context->LoadFromXmlNode(*node.child(k));
                addContext(context);
            }
        }
    }
}

// An empty path, an unreadable file and a refused text all answer false alike.
bool HighlightDefinition::LoadFromXmlFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    QString text;
    if (!TextFile::ReadText(path, text))
        return false;
    return LoadFromXml(text);
}

// Builds the tree and adds its layout as text nodes. Each element is attached to its parent before
// IndentNode, which inserts in front of it there. Only the first marker of each kind is written,
// the one the tests use.
QString HighlightDefinition::ToXML() const
{
    using namespace HighlightXml;
    const auto root = XmlNode::element(RootName);
    root->setAttribute(QStringLiteral("version"), QStringLiteral("1.2"));

    XmlNode* name = root->appendElement(QStringLiteral("name"));
    name->setInnerText(_name);
    // Elements that hold a value get no closing indent, as the line end and tabs would be read
    // back as part of the value.
    IndentNode(*name, 1, false);

    if (!blockStartDef.empty()) {
        XmlNode* start = root->appendElement(QStringLiteral("blockStartMarker"));
        // NumberText rounds, so an indent of 1.4 is saved as 1.
        start->setAttribute(QStringLiteral("indent"), NumberText(blockStartDef.front().indent));
        start->setInnerText(blockStartDef.front().pattern);
        IndentNode(*start, 1, false);
        // An end marker is written only together with a start marker.
        if (!blockEndDef.empty()) {
            XmlNode* end = root->appendElement(QStringLiteral("blockEndMarker"));
            end->setInnerText(blockEndDef.front().pattern);
            IndentNode(*end, 1, false);
        }
    }
    if (!lineContinuationDef.empty()) {
        XmlNode* continuation = root->appendElement(QStringLiteral("lineContinuationMarker"));
        continuation->setAttribute(QStringLiteral("indent"), NumberText(lineContinuationDef.front().indent));
        continuation->setInnerText(lineContinuationDef.front().pattern);
        IndentNode(*continuation, 1, false);
    }

    XmlNode* symbols = root->appendElement(QStringLiteral("symbols"));
    for (const auto& symbol : Symbols)
        symbol->appendToXMLNode(*symbols, 2);
    // Called after the loop so that the closing indent ends up behind the last symbol.
    IndentNode(*symbols, 1, true);

    if (const HighlightContext* placeholder = PlaceholderContextDef.get()) {
        XmlNode* element = root->appendElement(QStringLiteral("placeholders"));
        element->setAttribute(QStringLiteral("highlightColor"), ColorText(placeholder->HighlightColor()));
        // Background and flags are written only when set; readRoot leaves the defaults in place
        // for the missing ones.
        if (placeholder->HasBackgroundColor())
            element->setAttribute(QStringLiteral("backgroundColor"),
                                  ColorText(placeholder->BackgroundColor()));
        if (placeholder->Bold())
            element->setAttribute(QStringLiteral("bold"), QStringLiteral("true"));
        if (placeholder->Italic())
            element->setAttribute(QStringLiteral("italic"), QStringLiteral("true"));
        if (placeholder->Underline())
            element->setAttribute(QStringLiteral("underline"), QStringLiteral("true"));
        element->setInnerText(placeholder->EntryRegEx());
        IndentNode(*element, 1, false);
    }

    XmlNode* contexts = root->appendElement(QStringLiteral("contexts"));
    contexts->setAttribute(QStringLiteral("defaultColor"), ColorText(_defaultColor));
    contexts->setAttribute(QStringLiteral("caseSensitive"), bool2YN(_caseSensitive));
    for (const auto& context : subContexts) {
        // The placeholder context has its own element above, and the constructor adds whitespace
        // to each new definition, so writing it would double it on loading.
        if (context->isPlaceholder ||
            context->Name().compare(HighlightContext::WhitespaceName, Qt::CaseInsensitive) == 0)
            continue;
        context->appendToXMLNode(*contexts, 2);
    }
    IndentNode(*contexts, 1, true);
    // The root has no parent, so this only puts a line end before its closing tag.
    IndentNode(*root, 0, true);

    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + Module1::RC + root->toString(-1);
}

bool HighlightDefinition::SaveAsXml(const QString& path) const
{
    if (path.isEmpty())
        return false;
    // The bytes must be UTF-8 because the declaration written by ToXML says so.
    return FileWriter::WriteAll(path, ToXML().toUtf8());
}
