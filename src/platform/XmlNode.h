#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class QByteArray;
class QXmlStreamReader;

// An ordered XML tree: elements keep their attributes in the order they were set, text
// that is only white space is dropped (unless an enclosing element says xml:space="preserve"), the XML
// declaration is no node, comments are nodes of their own, and no DTD or external entity is ever loaded.
class XmlNode
{
public:
    enum class Kind { Element, Text, Comment };

    struct ParseError
    {
        QString message;
        int line = 0;   // 1-based
        int column = 0; // 1-based
        bool isError() const { return !message.isEmpty(); }
    };

    explicit XmlNode(Kind kind = Kind::Element, const QString& nameOrText = QString());
    ~XmlNode();

    static std::unique_ptr<XmlNode> element(const QString& name);
    static std::unique_ptr<XmlNode> text(const QString& value);
    static std::unique_ptr<XmlNode> comment(const QString& value);

    // Parses a document; returns its root element, or null with the error filled in.
    // Comments before and after the root are dropped.
    static std::unique_ptr<XmlNode> parse(const QString& xml, ParseError* error = nullptr);
    // The same from UTF-8 bytes (a byte-order mark is dropped), without first making one text
    // of them; bytes that are not UTF-8 are an error.
    static std::unique_ptr<XmlNode> parseUtf8(const QByteArray& bytes, ParseError* error = nullptr);
    static std::unique_ptr<XmlNode> parseFile(const QString& path, ParseError* error = nullptr);
    // Like parse, but a document that is not well formed still gives what was complete before
    // the fault (null when no element had started), with the error filled in: a text cut by the
    // fault is dropped, and so is the element it cut when that holds nothing else.
    static std::unique_ptr<XmlNode> parseUpToError(const QString& xml, ParseError* error);

    // Serialises the node and its subtree; indent < 0 writes everything on one line. A name,
    // value or text holding a character XML cannot hold (a control character, U+FFFE, U+FFFF,
    // a lone surrogate) gives the empty text and, when asked for, the reason: writing it would
    // give a different text or no XML at all.
    QString toString(int indent = 2, QString* error = nullptr) const;
    // Serialises with an XML declaration in front; empty on the same failure.
    QString toDocument(int indent = 2, QString* error = nullptr) const;

    Kind kind() const { return mKind; }
    bool isElement() const { return mKind == Kind::Element; }
    bool isComment() const { return mKind == Kind::Comment; }
    bool isText() const { return mKind == Kind::Text; }

    // Element name; for text and comment nodes, their text.
    const QString& name() const { return mName; }
    void setName(const QString& name) { mName = name; }
    // The text of a text or comment node.
    const QString& value() const { return mName; }
    void setValue(const QString& value) { mName = value; }

    // The concatenated text of the element's text children.
    QString innerText() const;
    // Replaces the element's text children with one text child (none when empty).
    void setInnerText(const QString& text);

    // Attributes in the order they were first set.
    const QList<QPair<QString, QString>>& attributes() const { return mAttributes; }
    bool hasAttribute(const QString& name) const;
    QString attribute(const QString& name, const QString& fallback = QString()) const;
    void setAttribute(const QString& name, const QString& value); // keeps its place when it exists
    void removeAttribute(const QString& name);
    int attributeCount() const { return static_cast<int>(mAttributes.size()); }

    // Children.
    int childCount() const { return static_cast<int>(mChildren.size()); }
    XmlNode* child(int index) const;
    XmlNode* firstChild(const QString& name) const; // first element child with that name
    QList<XmlNode*> children() const;
    QList<XmlNode*> elements(const QString& name = QString()) const; // element children
    XmlNode* parent() const { return mParent; }
    int indexInParent() const;

    XmlNode* appendChild(std::unique_ptr<XmlNode> node);
    XmlNode* appendElement(const QString& name);
    XmlNode* insertChild(int index, std::unique_ptr<XmlNode> node);
    XmlNode* insertBefore(std::unique_ptr<XmlNode> node, const XmlNode* before); // null appends
    std::unique_ptr<XmlNode> takeChild(int index);
    void removeChild(const XmlNode* node);
    void clearChildren();

    std::unique_ptr<XmlNode> clone() const; // deep copy without a parent

private:
    static std::unique_ptr<XmlNode> read(QXmlStreamReader& reader, ParseError* error, bool keepPartial);

    Kind mKind;
    QString mName;
    QList<QPair<QString, QString>> mAttributes;
    std::vector<std::unique_ptr<XmlNode>> mChildren;
    XmlNode* mParent = nullptr;
};
