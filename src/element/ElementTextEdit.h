#pragma once

#include "element/ElementText.h"

#include <QList>
#include <QString>

class XmlNode;

// One replacement in a text: the characters [offset, offset + length) become text.
struct TextReplacement
{
    int offset = 0;
    int length = 0;
    QString text;

    bool operator==(const TextReplacement& other) const = default;
};

// The smallest replacements that make an element's text hold the values the element writer
// decided, leaving every byte the user did not change as the author wrote it: a changed value
// is replaced between its quotes, a new attribute is appended to its tag, a new child is added
// after the last child at the children's indentation, a child or attribute the user took away
// goes with its line or its blank. The text an element holds is never moved or changed but by a
// changed value of that text itself. Attribute order, quotes, expressions, comments, blank lines,
// indentation and whatever the writer does not know stay.
//
// What counts as changed comes from two builds of the writer: before (the element as the grid
// showed it when it was loaded) and after (as the grid holds it now). A value the user did not
// change is never written, so a difference between the writer's form and the author's
// (attribute order, a child the writer adds, a value read differently) never reaches the text.
// Without a before, every value of after is wanted, except that an empty value never replaces one
// the text has and a child of empty values is not added. An element whose type changed (after
// has another name and there is no before) is converted in place: its tags are renamed, and the
// attributes and children after has no place for go, while those both types have keep their bytes.
class ElementTextEdit
{
public:
    struct Options
    {
        // One level of indentation, for a child whose element has no child to copy it from.
        QString indentation = QStringLiteral("  ");
        QString lineEnd = QStringLiteral("\n");
        // Where the element's own part ends when only its first children are edited (the
        // skin's header children, before its elements): later children are neither matched
        // nor followed, and a new child goes after the last earlier one. -1: all children.
        int childrenEnd = -1;
        // Attribute names the skins spell two ways (the writer's name, the author's): a value
        // the text holds under the other name is changed there, not added beside it.
        QList<QPair<QString, QString>> aliases = {{QStringLiteral("size"), QStringLiteral("fontsize")}};
    };

    // The replacements, in the order of their offsets, against text, whose element starts at
    // element.start. An element that holds a text of its own (a copyright line's) takes no new
    // child: the child would stand in its text. Then nothing at all is written (no replacement)
    // and heldText, when given, gets the name of that element as written.
    static QList<TextReplacement> Edits(const QString& text, const ElementText::Node& element,
                                        const XmlNode* before, const XmlNode& after, const Options& options,
                                        QString* heldText = nullptr);
    static QList<TextReplacement> Edits(const QString& text, const ElementText::Node& element,
                                        const XmlNode* before, const XmlNode& after)
    {
        return Edits(text, element, before, after, Options());
    }

    static QString Apply(const QString& text, const QList<TextReplacement>& edits);

    // The replacements, in the order of their offsets, made one: from the first one's offset to
    // the end of the last, the text as they leave it. An editor takes it as one undo step.
    static TextReplacement Joined(const QString& text, const QList<TextReplacement>& edits);

    // A value as the row shows it stands for the text's value when both are the same, or when
    // the row holds the number the text's expression gives ("770" for "800-60+10+20"): the canvas
    // writes its rectangle into the rows as numbers.
    static bool SameValue(const QString& textValue, const QString& rowValue);

    // A new element as the program writes one: each child on a line of its own, one indentation
    // deeper than its parent, which starts at indent.
    static QString Write(const XmlNode& node, const QString& indent, const Options& options);
};
