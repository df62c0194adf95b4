#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Re-indents skin XML written one tag per line: every line gets one `indentation` per
// enclosing element whose start tag stands alone on its line. Children of the root skin
// element stay at the margin.
namespace Indent {

// Put in front of a line for each enclosing element; two blanks after start-up.
extern QString indentation;
// The working copy of the lines during a call, the last call's lines afterwards.
extern QStringList lines;

// The re-indented text, joined with the platform line end.
QString FixIndention(const QString& text);

// Splits the text, whatever its line ends, into `lines`.
void LoadLines(const QString& text);
// Trims every line of `lines` and joins them into the text.
void DeIndent(QString& text);
// Indents `lines` by nesting.
void Indent();
// Exactly one "<" and one ">", and neither a processing instruction nor a one-line comment.
bool CheckFor1Tag(QStringView line);
// None of "</", "/>", "<!--" and "<Skin" (letter case ignored).
bool CheckForStartTag(QStringView line);
// Indents the lines from `first` up to (not including) the end tag of the start tag in `line`.
void IndentUpToEnd(int first, const QString& line);
QString IndentText(const QString& line);
// Joins `lines` into the text.
void SaveLines(QString& text);

} // namespace Indent
