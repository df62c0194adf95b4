#pragma once

#include <QString>

// Re-indentation of a piece of skin text by the nesting of its tags, read as tags: a start tag
// wrapped over several lines, a ">" inside a quoted value and the tags inside comments are
// read for what they are. The piece keeps the indentation of its first line; each line gets one
// step more per element open above it and one less for an end tag it starts with. A line that
// goes on with a tag or a comment begun above it moves with the line where that began; blank
// lines and every byte after the indentation stay as they are.
namespace SelectionIndent {

// The step a skin text indents its elements by: the growth in indentation from a tag line to
// the next that occurs most often (one tab for tab indentation); empty when the text shows none.
QString Step(const QString& text);

// The text's own step, or failing one the step its indented lines show (a tab when they begin
// with a tab, else their least indentation); empty when no line of the text is indented.
QString IndentedStep(const QString& text);

// The step new indentation in the text is made of, wherever the program indents a line it
// writes: the text's own step; failing one, a tab when its indented lines begin with a tab, or
// its least indentation when they begin with blanks; the program's setting (two blanks when
// that is empty) only when no line of the text is indented.
QString NewStep(const QString& text);

// The piece re-indented by step (a piece that starts inside a line has no first-line
// indentation of its own and is re-indented from the margin).
QString Apply(const QString& piece, const QString& step);

} // namespace SelectionIndent
