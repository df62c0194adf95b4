#pragma once

#include "element/ElementTextEdit.h"

#include <QList>
#include <QString>
#include <QStringList>

// The skin's header in the editor text: its start tag and the header children the skin grid
// writes (copyright, copyright2, tooltip, init) as far as they follow it. The text need not be
// well-formed; only tags are counted.
namespace SkinHeaderText {

struct Span
{
    // False when the text holds nothing but a skin header (see bare), or no skin start tag at
    // all: the start and the lengths are then those of the bare header, or zero.
    bool found = false;
    int start = 0;
    // From the start tag to the end of the last header child.
    int length = 0;
    // The start tag alone.
    int tagLength = 0;
    // The "<" of the last header child; -1 when the root has none.
    int lastChild = -1;
    // Stray text between the header's children (a letter typed between two lines): its offsets
    // and lengths, each run of it up to the next tag or comment.
    QList<QPair<int, int>> strays;
    // The root closes its own start tag ("<skin .../>"): it has no header children.
    bool selfClosing = false;
    // The text is nothing but the skin's header (blanks and the root's end tag aside): a
    // skeleton the skin grid wrote, or an author's header without elements.
    bool bare() const { return !found && tagLength > 0; }
    // The text holds no element but the root and its header children: a bare header, or one
    // with the XML declaration, comments, instructions or a document type beside it, as an
    // author's file starts. The skin grid shows its header for any caret.
    bool headerOnly = false;
};

Span Find(const QString& text);

// The attributes of the skin's start tag that the skin grid shows and writes, as the skins spell
// them: name, version, width, height, nbdecks (the deck count) and iremote (a remote's skin).
QStringList RootAttributes();

// How much of a text's beginning the window reads to tell most texts holding more than a header
// without reading them whole.
inline constexpr int QuickCheckLength = 4096;

// Whether the first start tag in a text's beginning is the skin's root (or it holds none, or one
// the beginning cuts short): a text whose first element is another holds more than a header,
// told without reading it whole.
bool RootComesFirst(const QString& head);

// Where the first element of a text that holds nothing but the skin's header goes when the caret
// stands where no element belongs (before the root, in its start tag, among its header children,
// after the root): inside the root, after its header children and whatever else it holds (blank
// lines, comments), on a line of its own. It is written as one replacement: `before`, the element
// (its later lines indented by `indent`) and `after` in place of the `length` characters at
// `offset`. A root that closes its own tag is opened for it: its "/" goes, with the blanks that set
// it apart on its line ("height="768" />" becomes "height="768">"), and the root's end tag follows
// the element.
struct FirstElementPlace
{
    // False when the text holds more than a header, or the caret stands inside the root after
    // the header, where a new element goes as in any text.
    bool found = false;
    int offset = 0;
    int length = 0;
    QString before;
    QString indent;
    QString after;
};

// What opens a root that closes its own tag ("<skin .../>"): its "/" goes, with the blanks that set
// it apart from the last value on its line ("height="768" />" becomes "height="768">"), a "/" on a
// line of its own keeping the line break before it. The replacement runs to the end of the start
// tag and puts ">" in its place; none (a length of zero) for a root with an end tag.
TextReplacement OpenRoot(const QString& text, const Span& span);

// The place of the first element for a caret at caret, before the root's end tag: at the
// indentation of the header's children where they begin their lines, else one step (the text's
// indentation unit) deeper than the root's start tag.
FirstElementPlace FirstElement(const QString& text, int caret, const QString& step, const QString& lineEnd);

// The replacements that give the skin's start tag the size of its picture where the size it
// holds is none of its own: a width or a height empty or "1" (the size of a rectangle never
// drawn), as the skin grid writes them before a picture is open. A size the author wrote stays,
// and so does a start tag without both a width and a height (the author's form).
QList<TextReplacement> PictureSize(const QString& text, int width, int height);

} // namespace SkinHeaderText
