#pragma once

#include <QString>

#include <optional>
#include <vector>

// One element of the skin text read with the place of every part, so that a change can be
// written into the bytes the author typed instead of printing the element again. The reading is
// lenient the way published skins need: bare "&" and "&&" in values, single or double quotes,
// start tags wrapped over several lines, comments anywhere between children.
class ElementText
{
public:
    struct Attribute
    {
        QString name;
        // The whole attribute (its name to just past its closing quote) and its value's
        // characters between the quotes; an unquoted value has no quotes around it.
        int start = 0;
        int end = 0;
        int valueStart = 0;
        int valueEnd = 0;
        QChar quote;
        // The value as a reader of the skin sees it: references decoded, a bare "&" kept.
        QString value;
        // The value's characters as written.
        QString raw;
    };

    struct Node
    {
        QString name;
        int start = 0;        // the "<" of the start tag
        int nameEnd = 0;      // just past the name
        int closeAt = 0;      // the ">" (or "/>") that closes the start tag
        int tagEnd = 0;       // just past the start tag
        int endTagStart = -1; // the "</" of the end tag; -1 when the start tag closes itself
        int end = 0;          // just past the whole element
        std::vector<Attribute> attributes;
        std::vector<Node> children;
        // Character data between the tags, as written, when the element holds no child element.
        QString rawText;
        // A text of its own stands between its tags (beside its children, comments aside): more
        // than blanks, or a CDATA section. A copyright line's text, a text's CDATA.
        bool holdsText = false;

        bool selfClosing() const { return endTagStart < 0; }
        const Attribute* attribute(const QString& name) const;
        // The text content as a reader sees it.
        QString text() const;
    };

    // The first element of text at or after from (declarations, comments and blanks before it
    // skipped); no value when the text holds no whole element there (a tag left open, an end
    // tag that closes another name, a quote never closed).
    static std::optional<Node> Read(const QString& text, int from = 0);

    // A value as a reader of the skin sees it: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and
    // character references decoded; an "&" that starts none of them is the character itself.
    static QString Decode(const QString& raw);
    // A value written between quotes of the given kind so that Decode gives it back. An "&"
    // stays bare (as the editor shows it) unless it would read as a reference, or the author
    // wrote the value's ampersands as "&amp;" (withEntities). "<" and ">" are always written as
    // references, so no line the program writes holds a bracket of no tag.
    static QString Encode(const QString& value, QChar quote, bool withEntities = false);
};
