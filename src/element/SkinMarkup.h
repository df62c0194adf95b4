#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The markup of a skin text as its author wrote it: where each start tag, end tag, tag that
// closes itself, comment, CDATA section, instruction and declaration stands, with the names and
// attributes of the tags. The text need not be well formed, and the reading never refuses it:
// - a tag may wrap over lines; it ends at the first ">" outside a quoted value;
// - a value is quoted with either quote and may hold the other quote, ">", a bare "&" or "&&";
//   a value without quotes runs to a blank, ">", "/>" or "<";
// - a value may hold "<" on its own line; once it has crossed a line end, a "<" tells that
//   its closing quote was lost, and so does the text's end: the tag then ends, unclosed,
//   before the value's first "<" (or where the value stopped when it holds none);
// - a "<" outside a quoted value before the tag's ">" tells that the tag lost its ">": it ends
//   before that "<", unclosed, and is no tag (it opens and closes nothing);
// - a comment, CDATA section or instruction that never ends runs to the end of the text, as an
//   XML reader takes it;
// - a "<" that starts nothing ("< ", "<1", a "<" last) is a stray character of the text.
// Every scanner of the element layer reads tags through this one reader.
class SkinMarkup
{
public:
    enum class Kind {
        StartTag,    // <name ...>
        EmptyTag,    // <name .../>
        EndTag,      // </name>
        Comment,     // <!-- ... -->
        CData,       // <![CDATA[ ... ]]>
        Instruction, // <? ... ?>, the XML declaration too
        Declaration, // <!DOCTYPE ...> and other "<!"
        Stray        // a "<" that starts no markup
    };

    struct Attribute
    {
        qsizetype start = 0;       // its name's first character
        qsizetype nameEnd = 0;     // just past its name
        qsizetype valueStart = -1; // its value's first character; -1 when there is no "="
        qsizetype valueEnd = -1;   // just past its value's last character (before the quote)
        qsizetype end = 0;         // just past the attribute (its closing quote)
        QChar quote;               // the quote around its value; null when there is none
    };

    struct Markup
    {
        Kind kind = Kind::Stray;
        qsizetype start = 0;     // its "<"
        qsizetype end = 0;       // just past its last character
        bool closed = false;     // its ">" ("-->", "]]>", "?>") was found
        qsizetype nameStart = 0; // a tag's name (an end tag's after its "/")
        qsizetype nameEnd = 0;
        qsizetype closeAt = -1; // the ">" or "/>" that closes a tag; -1 when unclosed
        // A start or empty tag's attributes, in the order written.
        std::vector<Attribute> attributes;
        // Nothing but "name=value" attributes and blanks stand in the tag (an end tag: blanks
        // only after its name), and every quote closes.
        bool clean = true;

        bool isTag() const
        {
            return kind == Kind::StartTag || kind == Kind::EmptyTag || kind == Kind::EndTag;
        }
        // A start tag that is closed: it opens an element.
        bool opens() const { return kind == Kind::StartTag && closed; }
        // A start or empty tag that is closed.
        bool startsElement() const { return (kind == Kind::StartTag || kind == Kind::EmptyTag) && closed; }
        // An end tag that is closed.
        bool ends() const { return kind == Kind::EndTag && closed; }
    };

    // Whether a tag's attributes are kept in its Markup. A walk over a whole text that needs
    // only where each markup stands, its kind and its name (what is open at a place) skips them
    // and reads the same extents faster.
    enum class Attributes { Kept, Skipped };

    explicit SkinMarkup(const QString& text, Attributes attributes = Attributes::Kept)
        : mText(text), mKeepAttributes(attributes == Attributes::Kept)
    {
    }

    // The markup that starts with the "<" at lt (a stray "<" when none starts there).
    Markup at(qsizetype lt) const;
    // The first markup whose "<" stands at or after from; none when no "<" follows.
    std::optional<Markup> next(qsizetype from) const;

    QStringView name(const Markup& markup) const;
    QStringView name(const Attribute& attribute) const;
    // A value's characters as written (empty without a value).
    QStringView raw(const Attribute& attribute) const;
    // The first attribute of the tag with that name, letter case ignored; null when none.
    const Attribute* attribute(const Markup& markup, QStringView name) const;
    // The value of that attribute as written; none when the tag has no such attribute with a value.
    std::optional<QString> value(const Markup& markup, QStringView name) const;

    // The text with every comment and CDATA section turned into blanks, line ends kept, so that
    // positions, lines and columns still point into the text. One that never ends is blanked to
    // the text's end; a "<!--" inside a quoted value starts none. Closed markups read alike in
    // it; one left unclosed before a comment may not, so read tags in the text itself.
    QString blankedComments() const;

    const QString& text() const { return mText; }

private:
    qsizetype readName(Markup& markup, qsizetype from) const;
    static void close(Markup& markup, qsizetype at, qsizetype length);
    void readTag(Markup& markup) const;
    void readEndTag(Markup& markup) const;
    void readTo(Markup& markup, QLatin1String open, QLatin1String close) const;
    bool readAttribute(qsizetype& i, Markup& markup) const;

    const QString& mText;
    bool mKeepAttributes = true;
};
