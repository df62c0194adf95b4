#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where a tag of a skin text ends when its attributes continue over several lines: a tag runs
// from its "<" to the first ">" outside quoted values, whatever lines lie between.
namespace TagExtent {

// The position of the first ">" at or after `from` that stands outside a quoted value (either
// quote), or -1 when there is none; then `openQuote`, when given, is the quote of a value the
// text ends in (a null character when it ends outside any).
qsizetype CloseOf(const QString& text, qsizetype from, QChar* openQuote = nullptr);

// The text with every comment and CDATA section turned into blanks, line ends kept, so that
// lines and columns still point into the original. A "<!--" that nothing closes is kept.
QString BlankComments(const QString& text);

struct End
{
    int line;         // index of the line holding the tag's ">"
    qsizetype column; // position of that ">" in its line
    bool selfClosing; // the tag ends with "/>"
};

// The end of the tag whose "<" stands at `column` of `lines[line]`. None when the text ends
// first or another "<" comes first outside a quoted value (the tag lost its ">"). A quoted
// value ends on its own line: a quote left open there is read as a plain character.
std::optional<End> Find(const QStringList& lines, int line, qsizetype column);

} // namespace TagExtent
